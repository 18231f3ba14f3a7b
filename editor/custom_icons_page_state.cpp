// What the "Custom Icons" page shows: the icon editor's square and images, and the collection.
#include "editing_session.h"
#include "editor_texts.h"
#include "icon_set.h"

namespace vnk::editor {

CustomIconsPageState EditingSession::customIconsPage() const {
    CustomIconsPageState state;
    state.previewSide = IconEditor::kPreviewSide;
    state.crop = iconEditor_.crop();
    state.automaticOffImage = iconEditor_.automatic();
    state.targetIsOn = iconEditor_.targetIsOn();
    state.onImageReady = iconEditor_.ready(true);
    state.offImageReady = iconEditor_.ready(false);
    state.canAdd = state.onImageReady && state.offImageReady;
    state.canRemove = selection_.customIcon >= 0;
    state.customIconCount = configuration_.buttonPadSettings.icons.CustomCount();
    state.maxCustomIcons = kMaxCustomIcons;
    for (int slot = 0; slot < state.customIconCount; ++slot)
        state.tiles.push_back({slot, CustomIconTileName(slot), slot == selection_.customIcon});
    state.selectedSlot = selection_.customIcon;
    return state;
}

}  // namespace vnk::editor
