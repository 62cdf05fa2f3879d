#pragma once

#include <string>

namespace engine {
class Node;
}

namespace app::HeroEffect {

// The effect armatures of the servant tabs rest hidden and stopped; played, one shows its
// movement once and hides and stops again at the end. Nothing happens for a missing node.
void rest(engine::Node* effect);
void playOnce(engine::Node* effect, const std::string& movement);
// Shows the movement and keeps the effect on screen after it ends.
void playAndStay(engine::Node* effect, const std::string& movement);

}  // namespace app::HeroEffect
