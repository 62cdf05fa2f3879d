/*
 * Sends hand-built window events through forwardToEngine and checks what reaches listeners
 * registered with the director's dispatcher. Touch, key and app handlers append short strings to
 * one shared list. A single comparison at the end therefore covers the converted coordinates, the
 * key mapping and the order of arrival, and it also shows that an unmapped key leaves no entry.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "EngineFixture.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render_sdl/WindowInput.h"

namespace {

using engine::WindowEvent;
using Kind = engine::WindowEvent::Kind;

class WindowInputTest : public enginetest::EngineTest {};

TEST_F(WindowInputTest, TouchesArriveInDesignPointsAndKeysAsEngineKeys) {
  director().setFrameSize({512, 320});  // half size: one pixel is two points, y turned up
  // The handlers hold this list by reference, so it is declared before the registrations and
  // outlives them.
  std::vector<std::string> heard;
  auto touches = director().events().addTouch(-1, engine::TouchHandlers{
      [&](const engine::Touch& t, engine::EventControl&) {
        heard.push_back("began " + std::to_string(int(t.location.x)) + "," + std::to_string(int(t.location.y)));
        return true;
      },
      [&](const engine::Touch& t, engine::EventControl&) { heard.push_back("moved " + std::to_string(int(t.location.x))); },
      [&](const engine::Touch&, engine::EventControl&) { heard.push_back("ended"); },
      nullptr});
  auto keys = director().events().addKey(-1, engine::KeyHandlers{
      [&](engine::KeyCode k, engine::EventControl&) { heard.push_back("down " + std::to_string(int(k))); },
      [&](engine::KeyCode k, engine::EventControl&) { heard.push_back("up " + std::to_string(int(k))); }});
  auto notices = director().events().addApp([&](engine::AppEvent e) {
    heard.push_back(e == engine::AppEvent::EnterBackground ? "background" : "foreground");
  });

  // Pixel (10, 300) lies 20 pixels above the bottom edge of the 320-pixel frame; doubled, that is
  // the point (20, 40).
  engine::forwardToEngine(WindowEvent{Kind::TouchBegan, {10, 300}});
  engine::forwardToEngine(WindowEvent{Kind::TouchMoved, {20, 300}});
  engine::forwardToEngine(WindowEvent{Kind::TouchEnded, {20, 300}});
  engine::forwardToEngine(WindowEvent{Kind::KeyPressed, {}, SDLK_ESCAPE});
  engine::forwardToEngine(WindowEvent{Kind::KeyReleased, {}, SDLK_ESCAPE});
  engine::forwardToEngine(WindowEvent{Kind::KeyPressed, {}, SDLK_F5});  // not a key of the engine
  engine::forwardToEngine(WindowEvent{Kind::Background});
  engine::forwardToEngine(WindowEvent{Kind::Foreground});

  // Taken from the enum, so the expectation holds whatever number Back has.
  const std::string back = std::to_string(int(engine::KeyCode::Back));
  EXPECT_EQ(heard, (std::vector<std::string>{"began 20,40", "moved 40", "ended", "down " + back, "up " + back,
                                            "background", "foreground"}));
}

}  // namespace
