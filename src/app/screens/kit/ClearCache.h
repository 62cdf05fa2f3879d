#pragma once

namespace app {

// Frees cached graphics: the armature files the client registered, the parsed layouts and the
// engine's own caches (the pictures no node shows, the fonts' resolved names). Runs around
// battles, on entering the home screen and at restarts, against memory growth.
void clearCache();

}  // namespace app
