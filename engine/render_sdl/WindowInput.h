#pragma once

#include "engine/event/Events.h"
#include "engine/render_sdl/WindowEvent.h"

namespace engine {

// The engine's key for an SDL key code: Escape and the phone's back button are Back.
KeyCode keyCodeOf(int sdlKey);

// Hands a window event to the engine: touches (left mouse button) and the wheel (where the
// pointer is) go to the event dispatcher in design points, keys as key events, minimise/restore
// as background/foreground notices. Resize and quit are the caller's (the backend has already
// resized the frame).
void forwardToEngine(const WindowEvent& event);

}  // namespace engine
