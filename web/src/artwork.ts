// The desktop editor's artwork as the web has it (resources/web/, written from the desktop's
// pictures by scripts/make-web-artwork); Vite fingerprints each picture into the build. Each URL
// is written out whole so that the bundler can find it.
export const artwork = {
  // The carbon panel behind the tabs, and each tab's red accent along its bottom edge: a picture
  // of the panel's size, transparent above the accent, laid over it.
  backgroundTexture: new URL('../../resources/web/background_texture.webp', import.meta.url).href,
  accentOptions: new URL('../../resources/web/background_accent_options.webp', import.meta.url)
    .href,
  accentOutputs: new URL('../../resources/web/background_accent_outputs.webp', import.meta.url)
    .href,
  accentPad: new URL('../../resources/web/background_accent_pad.webp', import.meta.url).href,
  accentCustomIcons: new URL(
    '../../resources/web/background_accent_custom_icons.webp',
    import.meta.url,
  ).href,
  menuButton: new URL('../../resources/web/menu_button.webp', import.meta.url).href,
  menuButtonPressed: new URL('../../resources/web/menu_button_pressed.webp', import.meta.url).href,
  smallButton: new URL('../../resources/web/small_button.webp', import.meta.url).href,
  smallButtonPressed: new URL('../../resources/web/small_button_pressed.webp', import.meta.url).href,
  minus: new URL('../../resources/web/minus.webp', import.meta.url).href,
  minusPressed: new URL('../../resources/web/minus_pressed.webp', import.meta.url).href,
  plus: new URL('../../resources/web/plus.webp', import.meta.url).href,
  plusPressed: new URL('../../resources/web/plus_pressed.webp', import.meta.url).href,
  tileHigh: new URL('../../resources/web/tile_high.webp', import.meta.url).href,
  tileHighSelected: new URL('../../resources/web/tile_high_selected.webp', import.meta.url).href,
  tileLow: new URL('../../resources/web/tile_low.webp', import.meta.url).href,
  tileLowSelected: new URL('../../resources/web/tile_low_selected.webp', import.meta.url).href,
  arrowUp: new URL('../../resources/web/arrow_up.webp', import.meta.url).href,
  arrowDown: new URL('../../resources/web/arrow_down.webp', import.meta.url).href,
  decoration: new URL('../../resources/web/decoration.webp', import.meta.url).href,
  // In the order of the presets: UTV, Boat, On-Road.
  vehicles: [
    {
      normal: new URL('../../resources/web/vehicle_utv.webp', import.meta.url).href,
      selected: new URL('../../resources/web/vehicle_utv_selected.webp', import.meta.url).href,
    },
    {
      normal: new URL('../../resources/web/vehicle_boat.webp', import.meta.url).href,
      selected: new URL('../../resources/web/vehicle_boat_selected.webp', import.meta.url).href,
    },
    {
      normal: new URL('../../resources/web/vehicle_onroad.webp', import.meta.url).href,
      selected: new URL('../../resources/web/vehicle_onroad_selected.webp', import.meta.url).href,
    },
  ],
};
