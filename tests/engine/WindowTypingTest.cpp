#include <gmock/gmock.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/render_sdl/BuiltinGlyphs.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/render_sdl/WindowInput.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextField.h"

// The leak checker of the sanitizer build is told to pass over the system message bus library:
// SDL's video start opens a bus connection whose library keeps a little memory until the bus
// library is shut down, which nothing in a program that may still talk to the bus can do.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mods = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mods;
  return e;
}

SDL_Event textEvent(Uint32 type, const char* utf8) {
  SDL_Event e{};
  e.type = type;
  char* into = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
  std::strncpy(into, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
  return e;
}

SDL_Event buttonEvent(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// A real window on SDL's dummy video driver (no display needed), fed real SDL events through
// its queue. The field, four characters long at most, covers window pixels (100..300, 100..140).
class WindowTyping : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend = SdlBackend::start({false, 1024, 640, "typing"});
    ASSERT_TRUE(backend->hasWindow()) << SDL_GetError();
    pump();  // the window's own events of its start
    field = TextField::create("name", "", 20);
    field->setAnchorPoint({0, 0});
    field->setPosition(100, 500);
    field->setContentSize({200, 40});
    field->setMaxLength(4);
    field->addEventListener([this](TextField&, TextFieldEvent e) { fieldEvents.push_back(e); });
    scene->addChild(field);
    // Where the back key's listener stands: ahead of the scene, on the release.
    keys = director().events().addKey(-1000, KeyHandlers{
        [this](KeyCode k, EventControl&) { heard.push_back("down " + std::to_string(int(k))); },
        [this](KeyCode k, EventControl&) { heard.push_back("up " + std::to_string(int(k))); }});
  }
  void TearDown() override {
    keys.reset();
    field.reset();
    backend.reset();
    EngineTest::TearDown();
  }

  void pump() { backend->pollEvents(forwardToEngine); }
  void send(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    pump();
  }
  void press(SDL_Keycode key, Uint16 mods = KMOD_NONE) {
    send(keyEvent(SDL_KEYDOWN, key, mods));
    send(keyEvent(SDL_KEYUP, key, mods));
  }
  void tap(int x, int y) {
    send(buttonEvent(SDL_MOUSEBUTTONDOWN, x, y));
    send(buttonEvent(SDL_MOUSEBUTTONUP, x, y));
  }
  void tapField() { tap(150, 120); }
  void type(const char* utf8) { send(textEvent(SDL_TEXTINPUT, utf8)); }
  void compose(const char* utf8) { send(textEvent(SDL_TEXTEDITING, utf8)); }
  static std::string key(KeyCode k, bool down) { return (down ? "down " : "up ") + std::to_string(int(k)); }

  ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
  ScopedEnv display{"DISPLAY", ":typing"};  // the backend opens a window only where a display is named
  std::unique_ptr<SdlBackend> backend;
  std::shared_ptr<TextField> field;
  std::vector<TextFieldEvent> fieldEvents;
  std::vector<std::string> heard;
  ListenerRegistration keys;
};

TEST_F(WindowTyping, TypedAndComposedTextFillTheFieldWithinItsLimit) {
  EXPECT_FALSE(SDL_IsTextInputActive());  // SDL's own start of text input is undone
  type("x");                              // nobody is typing into anything yet
  EXPECT_EQ(field->string(), "");

  tapField();
  ASSERT_TRUE(field->isAttached());
  EXPECT_TRUE(SDL_IsTextInputActive());

  compose("\xe3\x84\x8b");  // a phonetic sign while the input method composes
  EXPECT_EQ(field->string(), "");
  EXPECT_EQ(field->composition(), "\xe3\x84\x8b");
  EXPECT_EQ(field->displayedText(), "");  // the placeholder makes way for the composition
  type("\xe4\xbd\xa0");                   // committed: one character
  EXPECT_EQ(field->string(), "\xe4\xbd\xa0");
  EXPECT_EQ(field->composition(), "");
  type("abcdef");  // cut to the four characters of the limit
  EXPECT_EQ(field->string(), "\xe4\xbd\xa0" "abc");
  compose("\xe5\xa5\xbd");  // a full field still shows what is being composed
  EXPECT_EQ(field->composition(), "\xe5\xa5\xbd");
  type("\xe5\xa5\xbd");  // but takes no more once it is committed
  EXPECT_EQ(field->string(), "\xe4\xbd\xa0" "abc");
  EXPECT_EQ(field->composition(), "");

  EXPECT_THAT(fieldEvents, ElementsAre(TextFieldEvent::AttachWithIme, TextFieldEvent::InsertText,
                                       TextFieldEvent::InsertText));
  EXPECT_THAT(heard, IsEmpty());  // typing is no key of the engine's
}

TEST_F(WindowTyping, BackspaceDeletesACharacterAndRepeatsWhileHeld) {
  tapField();
  type("ab\xe4\xbd\xa0" "d");
  send(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  EXPECT_EQ(field->string(), "ab\xe4\xbd\xa0");
  send(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE, 1));
  send(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE, 1));
  EXPECT_EQ(field->string(), "a");
  send(keyEvent(SDL_KEYUP, SDLK_BACKSPACE));
  compose("x");  // while composing, Backspace belongs to the input method
  press(SDLK_BACKSPACE);
  EXPECT_EQ(field->string(), "a");
  EXPECT_THAT(heard, IsEmpty());

  field->detachWithIME();
  press(SDLK_BACKSPACE);  // with no field attached it is a key as before
  EXPECT_THAT(heard, ElementsAre(key(KeyCode::Backspace, true), key(KeyCode::Backspace, false)));
  EXPECT_EQ(field->string(), "a");
}

TEST_F(WindowTyping, ReturnEndsTheEditingAsThePhoneKeyboardsReturnKeyDoes) {
  struct Case {
    SDL_Keycode key;
    Uint16 mods;
    bool ends;
  };
  for (const Case& c : {Case{SDLK_RETURN, KMOD_NONE, true}, Case{SDLK_KP_ENTER, KMOD_NONE, true},
                        Case{SDLK_RETURN, KMOD_LALT, false}}) {
    SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " mods " << c.mods);
    fieldEvents.clear();
    tapField();
    type("a");
    press(c.key, c.mods);
    EXPECT_EQ(field->isAttached(), !c.ends);
    EXPECT_EQ(SDL_IsTextInputActive(), c.ends ? SDL_FALSE : SDL_TRUE);
    EXPECT_EQ(fieldEvents.back(), c.ends ? TextFieldEvent::DetachWithIme : TextFieldEvent::InsertText);
    EXPECT_THAT(heard, IsEmpty());
    field->detachWithIME();
    field->setString("");
  }
}

TEST_F(WindowTyping, EscapeEndsTheEditingFirstAndOnlyThenIsTheBackKey) {
  tapField();
  compose("x");
  press(SDLK_ESCAPE);
  EXPECT_FALSE(field->isAttached());
  EXPECT_EQ(field->composition(), "");  // the unfinished text goes with the editing
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_THAT(heard, IsEmpty());  // neither the press nor the release reached the back key
  press(SDLK_ESCAPE);
  EXPECT_THAT(heard, ElementsAre(key(KeyCode::Back, true), key(KeyCode::Back, false)));
}

TEST_F(WindowTyping, CtrlVPastesTheClipboardCutToTheLimitWithoutLineBreaks) {
  ASSERT_EQ(SDL_SetClipboardText("ab\ncd\r\nef"), 0) << SDL_GetError();
  tapField();
  press(SDLK_v);  // a plain v is typed text, which comes as text
  EXPECT_EQ(field->string(), "");
  press(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(field->string(), "abcd");
  EXPECT_THAT(fieldEvents, ElementsAre(TextFieldEvent::AttachWithIme, TextFieldEvent::InsertText));
}

TEST_F(WindowTyping, ATapOutsideTheFieldEndsTheEditingAndATapOnItDoesNot) {
  tapField();
  tap(290, 105);  // the field's far corner
  EXPECT_TRUE(field->isAttached());
  tap(500, 400);
  EXPECT_FALSE(field->isAttached());
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_THAT(fieldEvents, ElementsAre(TextFieldEvent::AttachWithIme, TextFieldEvent::DetachWithIme));
}

TEST_F(WindowTyping, F11AndAltEnterSwitchFullScreenAndClosingEndsTheRun) {
  press(SDLK_F11);
  EXPECT_TRUE(backend->isFullscreen());
  press(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(backend->isFullscreen());
  press(SDLK_KP_ENTER, KMOD_RALT);
  EXPECT_TRUE(backend->isFullscreen());
  press(SDLK_F11);
  EXPECT_FALSE(backend->isFullscreen());
  EXPECT_THAT(heard, IsEmpty());  // the window's keys, not the engine's
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_FALSE(backend->pollEvents(forwardToEngine));
}

// The frame drawn: a white layer over the whole visible area on the black of the bars.
Bitmap drawnFrame(Scene& scene) {
  auto paper = ColorLayer::create({255, 255, 255, 255});
  paper->setContentSize(Director::instance().visibleSize());
  paper->setPosition(Director::instance().visibleOrigin());
  scene.addChild(paper);
  Director::instance().tick(enginetest::kFrame);
  paper->removeFromParent();
  auto* renderer = dynamic_cast<SdlRenderer*>(&Director::instance().renderer());
  return renderer ? renderer->readPixels() : Bitmap{};
}

TEST_F(WindowTyping, TheFrameTakesTheWindowsSizeOnEveryResizeAndInFullScreen) {
  SDL_SetWindowSize(backend->window(), 1280, 720);
  pump();
  ASSERT_NE(backend->renderer(), nullptr);
  EXPECT_EQ(backend->renderer()->width(), 1280);
  EXPECT_EQ(backend->renderer()->height(), 720);
  EXPECT_EQ(director().screen().frameSize, (Size{1280, 720}));
  const Bitmap wide = drawnFrame(*scene);
  ASSERT_EQ(wide.width, 1280);
  EXPECT_EQ(wide.at(0, 0), makePixel(255, 255, 255));  // the fixed height fills the window: no bars
  EXPECT_EQ(wide.at(1279, 719), makePixel(255, 255, 255));

  press(SDLK_F11);  // the dummy driver's screen is 1024 x 768
  ASSERT_TRUE(backend->isFullscreen());
  int width = 0, height = 0;
  SDL_GetWindowSize(backend->window(), &width, &height);
  EXPECT_EQ(backend->renderer()->width(), width);
  EXPECT_EQ(backend->renderer()->height(), height);
  press(SDLK_F11);
  ASSERT_FALSE(backend->isFullscreen());

  SDL_SetWindowSize(backend->window(), 800, 600);
  pump();
  const Bitmap narrow = drawnFrame(*scene);  // show-all: 800 x 500 with 50-pixel bars above and below
  ASSERT_EQ(narrow.width, 800);
  ASSERT_EQ(narrow.height, 600);
  for (int x : {0, 400, 799}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(narrow.at(x, 49), makePixel(0, 0, 0));
    EXPECT_EQ(narrow.at(x, 50), makePixel(255, 255, 255));
    EXPECT_EQ(narrow.at(x, 549), makePixel(255, 255, 255));
    EXPECT_EQ(narrow.at(x, 550), makePixel(0, 0, 0));
  }
}

// Where the window's OpenGL would draw on the processor, the frame is drawn in memory and copied to
// the window's surface: that picture takes the window's new size too.
TEST_F(WindowTyping, AFrameDrawnInMemoryTakesTheWindowsNewSize) {
  auto drawn = SdlRenderer::onWindowSurface(backend->window(), std::make_shared<BuiltinGlyphLibrary>(), ImageCache::shared());
  ASSERT_NE(drawn, nullptr);
  SDL_SetWindowSize(backend->window(), 1280, 720);
  drawn->fitWindow();
  EXPECT_EQ(drawn->width(), 1280);
  EXPECT_EQ(drawn->height(), 720);
}

TEST_F(WindowTyping, TheWheelScrollsTheListUnderThePointer) {
  auto list = ListView::create();
  list->setContentSize({200, 200});  // window pixels (500..700, 240..440)
  list->setPosition(500, 200);
  list->setAnchorPoint({0, 0});
  for (int i = 0; i < 10; ++i) {
    auto row = Panel::create();
    row->setContentSize({200, 100});
    list->pushBackCustomItem(row);
  }
  scene->addChild(list);
  const float top = list->innerContainerPosition().y;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  wheel.wheel.preciseY = -1.0f;  // one notch towards the user
  wheel.wheel.mouseX = 600;
  wheel.wheel.mouseY = 300;
  send(wheel);
  EXPECT_EQ(list->innerContainerPosition().y, top + ScrollView::kWheelStep);
  wheel.wheel.mouseX = 100;  // beside the list
  send(wheel);
  EXPECT_EQ(list->innerContainerPosition().y, top + ScrollView::kWheelStep);
}

}  // namespace
