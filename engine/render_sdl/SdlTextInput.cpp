/*
 * Turns SDL's keyboard and input method events into edits of the attached text field. Text events
 * change the field directly, while key presses are sorted into those that edit and those left to
 * other listeners. A taken press is remembered until its release, because the press itself may
 * detach the field.
 */
#include "engine/render_sdl/SdlTextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/director/Director.h"
#include "engine/ui/TextField.h"

namespace engine {

void SdlTextInput::startTextInput(const Rect& field) {
  const ScreenLayout& screen = Director::instance().screen();
  // Design y runs up and frame y runs down, so the top-left corner comes from minX and maxY.
  const Vec2 topLeft = screen.designToFrame({field.minX(), field.maxY()});
  const Vec2 bottomRight = screen.designToFrame({field.maxX(), field.minY()});
  SDL_Rect rect{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
                static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

void SdlTextInput::stopTextInput() { SDL_StopTextInput(); }

bool SdlTextInput::handle(const SDL_Event& event) {
  TextField* field = TextField::attachedField();
  switch (event.type) {
    case SDL_TEXTINPUT:
      if (!field) return false;
      // The finished text replaces the unfinished one, so the composition is emptied before the
      // insertion.
      field->setComposition({});
      field->insertText(event.text.text);
      return true;
    case SDL_TEXTEDITING:
      if (!field) return false;
      field->setComposition(event.edit.text);
      return true;
    case SDL_TEXTEDITING_EXT:
      // SDL owns the text of this event until it is freed, whoever takes the event.
      if (field) field->setComposition(event.editExt.text ? event.editExt.text : "");
      SDL_free(event.editExt.text);
      return field != nullptr;
    case SDL_KEYDOWN:
      return keyPressed(event);
    case SDL_KEYUP:
      // Asks the remembered presses and not the field: Escape has already detached it when its
      // release arrives. Erasing returns 1 for a taken key and forgets it.
      return takenPresses_.erase(event.key.keysym.sym) > 0;
    default:
      return false;
  }
}

bool SdlTextInput::keyPressed(const SDL_Event& event) {
  TextField* field = TextField::attachedField();
  const SDL_Keycode key = event.key.keysym.sym;
  const Uint16 mods = event.key.keysym.mod;
  // Held keys repeat; only Backspace acts on its repeats (deleting on while held).
  if (!field || (event.key.repeat && key != SDLK_BACKSPACE)) return false;
  // While the input method composes, the editing keys are its own.
  const bool composing = !field->composition().empty();
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      field->detachWithIME();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Returning here skips the insert below, so the release is passed on as well.
      if (mods & KMOD_ALT) return false;  // the window's own (full screen)
      if (!composing) field->detachWithIME();
      break;
    case SDLK_BACKSPACE:
      // During composition the press does nothing to the field but still counts as taken.
      if (!composing) field->deleteBackward();
      break;
    case SDLK_v: {
      if (!(mods & KMOD_CTRL)) return false;
      char* clip = SDL_GetClipboardText();
      std::string text = clip ? clip : "";
      // SDL hands over ownership of the clipboard text, so it is freed once copied.
      SDL_free(clip);
      std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
      field->insertText(text);
      break;
    }
    default:
      return false;
  }
  takenPresses_.insert(key);
  return true;
}

}  // namespace engine
