// The desktop editor's artwork, used where it lies; Vite fingerprints each picture into the build.
// Each URL is written out whole so that the bundler can find it.
export const artwork = {
  backgroundOptions: new URL('../../resources/ui/background_options.png', import.meta.url).href,
  backgroundPad: new URL('../../resources/ui/background_pad.png', import.meta.url).href,
  backgroundCustomIcons: new URL(
    '../../resources/ui/background_custom_icons.png',
    import.meta.url,
  ).href,
  backgroundOutputs: new URL('../../resources/ui/background_outputs.png', import.meta.url).href,
  menuButton: new URL('../../resources/ui/menu_button.png', import.meta.url).href,
  menuButtonPressed: new URL('../../resources/ui/menu_button_pressed.png', import.meta.url).href,
  smallButton: new URL('../../resources/ui/small_button.png', import.meta.url).href,
  smallButtonPressed: new URL('../../resources/ui/small_button_pressed.png', import.meta.url).href,
  minus: new URL('../../resources/ui/minus.png', import.meta.url).href,
  minusPressed: new URL('../../resources/ui/minus_pressed.png', import.meta.url).href,
  plus: new URL('../../resources/ui/plus.png', import.meta.url).href,
  plusPressed: new URL('../../resources/ui/plus_pressed.png', import.meta.url).href,
  tileHigh: new URL('../../resources/ui/tile_high.png', import.meta.url).href,
  tileHighSelected: new URL('../../resources/ui/tile_high_selected.png', import.meta.url).href,
  tileLow: new URL('../../resources/ui/tile_low.png', import.meta.url).href,
  tileLowSelected: new URL('../../resources/ui/tile_low_selected.png', import.meta.url).href,
  arrowUp: new URL('../../resources/ui/arrow_up.png', import.meta.url).href,
  arrowDown: new URL('../../resources/ui/arrow_down.png', import.meta.url).href,
  decoration: new URL('../../resources/ui/decoration.png', import.meta.url).href,
  // In the order of the presets: UTV, Boat, On-Road.
  vehicles: [
    {
      normal: new URL('../../resources/ui/vehicle_utv.png', import.meta.url).href,
      selected: new URL('../../resources/ui/vehicle_utv_selected.png', import.meta.url).href,
    },
    {
      normal: new URL('../../resources/ui/vehicle_boat.png', import.meta.url).href,
      selected: new URL('../../resources/ui/vehicle_boat_selected.png', import.meta.url).href,
    },
    {
      normal: new URL('../../resources/ui/vehicle_onroad.png', import.meta.url).href,
      selected: new URL('../../resources/ui/vehicle_onroad_selected.png', import.meta.url).href,
    },
  ],
};
