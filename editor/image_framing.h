#pragma once

namespace vnk::editor {

// The icon editor's two images: which carry the frame that marks what the next render makes.
// With "Auto Generate Off Image?" ticked one render makes both, so both are framed; otherwise
// the one chosen as the target.
struct FramedImages {
    bool on = false;
    bool off = false;
};
FramedImages ImagesFramed(bool automatic, bool targetIsOn);

}  // namespace vnk::editor
