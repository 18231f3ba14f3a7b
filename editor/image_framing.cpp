#include "image_framing.h"

namespace vnk::editor {

FramedImages ImagesFramed(bool automatic, bool targetIsOn) {
    return {automatic || targetIsOn, automatic || !targetIsOn};
}

}  // namespace vnk::editor
