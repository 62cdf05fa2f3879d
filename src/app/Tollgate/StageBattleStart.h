#pragma once

namespace app {

// Starts an ordinary battle on a stage with the saved lineup: the stage becomes the battle under
// way, its gold and experience estimates and the level before the battle are kept for the result
// screens, and the stage controller is asked to start it.
void startStageBattle(int stage);

}  // namespace app
