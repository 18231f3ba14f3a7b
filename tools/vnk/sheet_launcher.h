#pragma once

namespace vnk::tool {

// `vnk sheet ...`: runs vnk-sheet, found in the folder of the running vnk, with the arguments
// that follow "sheet". The sheet needs Qt; keeping it in its own program spares every other
// command Qt's start-up. Returns only when vnk-sheet cannot be started (3, with the reason).
int RunSheet(int argc, char** argv);

}  // namespace vnk::tool
