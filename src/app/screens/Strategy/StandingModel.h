#pragma once

namespace engine {
class Node;
}

namespace app {

// Puts the standing model of a picture id into `holder` in place of what it held: the pet's
// skeleton playing "stand", or the default stand-in when the id has no model of its own, so a
// card or popup never shows an empty place where its monster stands. Id 0 leaves it empty.
void showStandingModel(engine::Node* holder, int modelId);

}  // namespace app
