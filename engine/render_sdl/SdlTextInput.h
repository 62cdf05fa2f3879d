#pragma once

#include <set>

#include "engine/ui/TextInputHost.h"

union SDL_Event;

namespace engine {

// The window's keyboard and input method as the text fields' text input. Attaching a field
// starts SDL's text input with the field's rectangle (where an input method puts its
// candidates); detaching stops it. While a field is attached, `handle` takes the events that
// belong to the editing: typed text goes into the field, the input method's unfinished text
// shows in it, Backspace deletes a character (its key repeats too), Enter and keypad Enter end
// the editing as a phone keyboard's return key does, Escape ends it and goes no further (the
// back key's meaning waits until no field is attached), and Ctrl+V pastes the clipboard's text
// without its line breaks. The releases of the keys it took are taken as well, so listeners
// never hear a release without its press.
class SdlTextInput : public TextInputHost {
 public:
  void startTextInput(const Rect& fieldInDesignPoints) override;
  void stopTextInput() override;

  // True when the event was the text field's (nothing else should act on it).
  bool handle(const SDL_Event& event);

 private:
  bool keyPressed(const SDL_Event& event);

  std::set<int> takenPresses_;  // key codes whose release is the field's
};

}  // namespace engine
