#pragma once

#include "engine/scene/Node.h"

#include <google/protobuf/message.h>

#include <optional>

namespace app {

// Adds a popup of a page over the whole activity window, as a child of the window (the popup
// base above `from`), so that it covers the screen and goes when the window goes. Without a
// window above, the popup goes to the running scene.
void addOverWindow(engine::Node& from, const engine::NodePtr& popup, int z = 10);

// The result code of a reply (its `ret`, or `result` for the replies that name it so); nothing
// when the message has neither as a whole number.
std::optional<int> resultOf(const google::protobuf::Message& msg);
// Shows a refused reply's code through the result-code display; true when it was refused.
bool reportRefusal(const google::protobuf::Message& msg);

}  // namespace app
