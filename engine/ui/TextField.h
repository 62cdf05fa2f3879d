#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ColorLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class TextFieldEvent { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };

// A one-field text editor. A touch ending on it attaches the keyboard (input method): the
// platform's text input (TextInputHost) starts with the field's rectangle, and a touch beginning
// anywhere outside the field detaches it again. Typed text arrives through insertText and
// deleteBackward, which the platform's text input sends to the attached field. While an input
// method composes, its unfinished text shows underlined after the typed text (setComposition);
// it is not part of the string and does not count against the limit until the input method
// commits it through insertText. The maximum length counts characters (code points), not bytes;
// 0 means none. In password mode each character shows as the password character. An empty field
// shows its placeholder in the placeholder colour.
//
// A field given a size draws nothing outside it. One no higher than two lines of its font keeps
// its text on one line; while attached the line slides left so that its end, the composition and
// the caret stay inside, and once the field lets go it shows its start again. A taller field
// wraps at its width and, when its lines overflow its height, shows the last of them while
// attached and the first ones otherwise. An attached field shows a caret after the text and the
// composition, on for kCaretBlink seconds of the scheduler's time from the attach, then off as
// long, and so on.
//
// A field may show what it holds through another text laid over it (showTextIn): its own text is
// then drawn fully transparent, and the composition and the caret follow the end of that text.
class TextField : public Widget {
 public:
  using Callback = std::function<void(TextField& sender, TextFieldEvent event)>;
  static constexpr float kCaretBlink = 0.5f;

  TextField();
  TextField(std::string placeholder, std::string font, float size);
  ~TextField() override;
  static std::shared_ptr<TextField> create(std::string placeholder = {}, std::string font = {}, float size = 20.0f) {
    return makePooled<TextField>(std::move(placeholder), std::move(font), size);
  }

  // Cut to the maximum length.
  void setString(std::string text);
  const std::string& string() const { return text_; }
  void setPlaceholder(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholderColor(Color3B color);
  void setTextColor(Color3B color);
  void setFontName(std::string font);
  void setFontSize(float size);
  const std::string& fontName() const { return renderer_->fontName(); }
  float fontSize() const { return renderer_->fontSize(); }

  // Shorter text already in the field is kept; the limit applies to what comes next.
  void setMaxLength(std::size_t length) { maxLength_ = length; }
  std::size_t maxLength() const { return maxLength_; }
  void setPasswordEnabled(bool on);
  bool isPasswordEnabled() const { return password_; }
  void setPasswordStyleText(std::string character);

  void attachWithIME();
  void detachWithIME();
  bool isAttached() const { return attached_ == this; }
  // The field the keyboard types into now, if any.
  static TextField* attachedField() { return attached_; }

  // Input from the keyboard; ignored while not attached.
  void insertText(std::string_view utf8);
  void deleteBackward();
  // The input method's unfinished text; empty when it composes nothing. Ignored while not
  // attached; detaching drops it.
  void setComposition(std::string utf8);
  const std::string& composition() const { return composition_; }

  void addEventListener(Callback callback) { callback_ = std::move(callback); }

  // From now on `shown`, a text of the same parent, shows what the field holds (its password
  // form in password mode; nothing while it is empty) however it wraps and aligns. The field
  // does not keep it alive.
  void showTextIn(const std::shared_ptr<Text>& shown);

  // What is drawn: the placeholder, the text or its password form.
  const std::string& displayedText() const { return renderer_->string(); }
  // Whether the caret shows now.
  bool caretShown() const { return caret_->isVisible(); }

  void setContentSize(Size size) override;
  void onExit() override;
  void visit(Renderer& renderer, const DrawContext& parent) override;

 protected:
  void onReleasedInside() override { attachWithIME(); }

 private:
  void refresh();
  // Places the text in the field's box, then the composition and the caret after it.
  void placeText();
  void placeCompositionAndCaret();
  // Where the next character goes: the bottom-left corner of its line, in the field's space.
  Vec2 textEnd() const;
  float lineHeight() const;
  void startBlinking();
  void emitEvent(TextFieldEvent event);
  // The rectangle the field covers on the screen, in design points.
  Rect worldRect() const;

  static TextField* attached_;

  std::shared_ptr<Text> renderer_;
  std::shared_ptr<Text> composing_;        // the composition, after the text
  std::shared_ptr<ColorLayer> underline_;  // under the composition
  std::shared_ptr<ColorLayer> caret_;
  std::weak_ptr<Text> shownIn_;            // another text showing what the field holds
  TimerHandle blink_;
  ListenerRegistration outsideTouches_;    // while attached
  std::string text_;
  std::string composition_;
  std::string placeholder_;
  std::string passwordChar_ = "*";
  Color3B textColor_ = Color3B::white();
  Color3B placeholderColor_{166, 166, 166};
  std::size_t maxLength_ = 0;
  bool password_ = false;
  bool ownSize_ = false;
  Callback callback_;
};

}  // namespace engine
