/*
 * Turns one window event into at most one call on the director's event dispatcher. Pointer
 * positions pass through the director's screen first, so the dispatcher is not handed window
 * pixels, and key codes pass through the switch below, which decides whether a key is sent on. No
 * state is kept between events: a press and its release are translated independently.
 */
#include "engine/render_sdl/WindowInput.h"

#include <SDL_keycode.h>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

KeyCode keyCodeOf(int sdlKey) {
  switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return KeyCode::Unknown;
  }
}

void forwardToEngine(const WindowEvent& event) {
  Director& director = Director::instance();
  EventDispatcher& events = director.events();
  using Kind = WindowEvent::Kind;
  switch (event.kind) {
    case Kind::TouchBegan:
      // All three touch phases pass the same 0, as one mouse button can only be one finger.
      events.dispatchTouch(TouchPhase::Began, 0, director.screen().frameToDesign(event.pixel));
      break;
    case Kind::TouchMoved:
      events.dispatchTouch(TouchPhase::Moved, 0, director.screen().frameToDesign(event.pixel));
      break;
    case Kind::TouchEnded:
      events.dispatchTouch(TouchPhase::Ended, 0, director.screen().frameToDesign(event.pixel));
      break;
    case Kind::Wheel:
      events.dispatchWheel(director.screen().frameToDesign(event.pixel), event.notches);
      break;
    case Kind::KeyPressed:
    case Kind::KeyReleased:
      // Unknown drops the press and the release alike: F1, for example, dispatches nothing either
      // time.
      if (const KeyCode key = keyCodeOf(event.key); key != KeyCode::Unknown)
        events.dispatchKey(key, event.kind == Kind::KeyPressed);
      break;
    case Kind::Background:
      events.notifyApp(AppEvent::EnterBackground);
      break;
    case Kind::Foreground:
      events.notifyApp(AppEvent::EnterForeground);
      break;
    case Kind::Resized:
    case Kind::Quit:
      break;
  }
}

}  // namespace engine
