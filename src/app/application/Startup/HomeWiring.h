#pragma once

#include <functional>

namespace app {

class GameLink;
class MyApp;

// Connects the home screen, the navigation and the tutorial overlay to the running game link:
// the data, the connection, the controllers' flags and the feature records they read, and the
// server's red points to the flags of the features that keep them.
void connectHome(GameLink& link, std::function<MyApp&()> app);

}  // namespace app
