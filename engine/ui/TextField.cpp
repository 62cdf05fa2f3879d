/*
 * Edits one string through the keyboard, which one field at a time holds; the static attached_
 * points to it. Attaching makes the previous holder let go, then sets up the outside-touch
 * listener, the platform's text input and the blinking caret; detaching, which onExit also does,
 * takes them down. Changes to the text, the composition or the look go through refresh, which
 * picks the string to show, places it in the box and puts the composition and the caret at its
 * end.
 */
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/text/Utf8.h"
#include "engine/ui/TextInputHost.h"

namespace engine {
namespace {

// Ahead of every other touch listener: a touch anywhere else ends the editing before it reaches
// what it touches, as tapping beside a phone's keyboard does.
constexpr int kOutsideTouchPriority = std::numeric_limits<int>::min();

// Grows with the font but never falls below 1: size 36 gives 3.
float caretWidth(const Text& text) { return std::max(1.0f, std::round(text.fontSize() / 12.0f)); }

// The bottom-left corner of the place after a text's last line, in the text's own space.
Vec2 afterLastLine(const Text& text) {
  const TextLayout& layout = text.textLayout();
  if (layout.lines.empty()) return {0, 0};
  const LayoutLine& last = layout.lines.back();
  return {last.x + last.width, text.contentSize().height - last.y - layout.lineHeight};
}

}  // namespace

TextField* TextField::attached_ = nullptr;

TextField::TextField()
    : renderer_(Text::create()),
      composing_(Text::create()),
      underline_(ColorLayer::create({255, 255, 255, 255})),
      caret_(ColorLayer::create({255, 255, 255, 255})) {
  setTouchEnabled(true);
  renderer_->setAnchorPoint({0, 0});
  addChild(renderer_);
  composing_->setAnchorPoint({0, 0});
  composing_->setVisible(false);
  addChild(composing_);
  underline_->setAnchorPoint({0, 0});
  underline_->setVisible(false);
  addChild(underline_);
  caret_->setAnchorPoint({0, 0});
  caret_->setVisible(false);
  addChild(caret_);
  refresh();
}

TextField::TextField(std::string placeholder, std::string font, float size) : TextField() {
  placeholder_ = std::move(placeholder);
  renderer_->setFontName(std::move(font));
  renderer_->setFontSize(size);
  refresh();
}

TextField::~TextField() {
  // The static pointer must not outlive the field. No event is sent, since a listener would
  // receive a field already being destroyed.
  if (attached_ != this) return;
  attached_ = nullptr;
  if (TextInputHost* host = textInputHost()) host->stopTextInput();
}

void TextField::setString(std::string text) {
  const auto codepoints = decodeUtf8(text);
  if (maxLength_ > 0 && codepoints.size() > maxLength_) {
    text.clear();
    // Cutting by code points keeps multi-byte characters whole.
    for (std::size_t i = 0; i < maxLength_; ++i) appendUtf8(text, codepoints[i]);
  }
  text_ = std::move(text);
  refresh();
}

void TextField::setPlaceholder(std::string text) {
  placeholder_ = std::move(text);
  refresh();
}

void TextField::setPlaceholderColor(Color3B color) {
  placeholderColor_ = color;
  refresh();
}

void TextField::setTextColor(Color3B color) {
  textColor_ = color;
  refresh();
}

void TextField::setFontName(std::string font) {
  // The composition's text takes its copy first, because the move below gives the string away.
  composing_->setFontName(font);
  renderer_->setFontName(std::move(font));
  refresh();
}

void TextField::setFontSize(float size) {
  composing_->setFontSize(size);
  renderer_->setFontSize(size);
  refresh();
}

void TextField::setPasswordEnabled(bool on) {
  password_ = on;
  refresh();
}

void TextField::setPasswordStyleText(std::string character) {
  if (!character.empty()) passwordChar_ = std::move(character);
  refresh();
}

void TextField::setContentSize(Size size) {
  ownSize_ = true;
  Node::setContentSize(size);
  refresh();
}

void TextField::attachWithIME() {
  if (attached_ == this) return;
  // The old field must let go before attached_ changes: its detachWithIME returns early unless
  // attached_ still points to it. This also puts its stopTextInput ahead of the new
  // startTextInput.
  if (attached_) attached_->detachWithIME();
  attached_ = this;
  TouchHandlers touches;
  touches.began = [this](const Touch& touch, EventControl&) {
    if (!hitTest(touch.location)) detachWithIME();
    // The touch is only watched, not claimed, so it still goes on to what it touches.
    return false;
  };
  outsideTouches_ = eventDispatcher().addTouch(kOutsideTouchPriority, std::move(touches));
  if (TextInputHost* host = textInputHost()) host->startTextInput(worldRect());
  startBlinking();
  refresh();
  // Whoever drives the window from outside types only once a field takes the keys; the line
  // names the field, never what it holds.
  logInfo("text field took the keyboard: " + (name().empty() ? std::string("(unnamed)") : name()));
  emitEvent(TextFieldEvent::AttachWithIme);
}

void TextField::detachWithIME() {
  if (attached_ != this) return;
  // Cleared first, so that refresh already sees a field that is not attached, hides the caret and
  // returns the line to its start. A second call from the listener returns at once.
  attached_ = nullptr;
  outsideTouches_.reset();
  unschedule(blink_);
  blink_ = {};
  composition_.clear();
  refresh();
  if (TextInputHost* host = textInputHost()) host->stopTextInput();
  emitEvent(TextFieldEvent::DetachWithIme);
}

Rect TextField::worldRect() const { return nodeToWorldTransform().apply(Rect{{0, 0}, contentSize()}); }

void TextField::setComposition(std::string utf8) {
  if (!isAttached() || utf8 == composition_) return;
  composition_ = std::move(utf8);
  refresh();
}

void TextField::insertText(std::string_view utf8) {
  if (!isAttached() || utf8.empty()) return;
  std::u32string typed = decodeUtf8(utf8);
  if (maxLength_ > 0) {
    const std::size_t have = decodeUtf8(text_).size();
    // The string can be longer than a limit lowered later; returning here keeps the subtraction
    // below from wrapping around. With a limit of 10, 8 characters held and 5 typed, the first 2
    // go in.
    if (have >= maxLength_) return;
    if (typed.size() > maxLength_ - have) typed.resize(maxLength_ - have);
  }
  for (char32_t c : typed) appendUtf8(text_, c);
  refresh();
  emitEvent(TextFieldEvent::InsertText);
}

void TextField::deleteBackward() {
  if (!isAttached() || text_.empty()) return;
  // Removes one code point, not one byte; a letter followed by a separate combining mark loses
  // just the mark.
  auto codepoints = decodeUtf8(text_);
  codepoints.pop_back();
  text_.clear();
  for (char32_t c : codepoints) appendUtf8(text_, c);
  refresh();
  emitEvent(TextFieldEvent::DeleteBackward);
}

void TextField::showTextIn(const std::shared_ptr<Text>& shown) {
  shownIn_ = shown;
  refresh();
}

// Runs on attaching only. Typing does not restart the rhythm, so text may arrive while the caret
// is in its off half.
void TextField::startBlinking() {
  unschedule(blink_);
  caret_->setVisible(true);
  Scheduler::Options every;
  every.interval = kCaretBlink;
  every.scaled = false;  // the game's speed is not the person's
  blink_ = schedule([this](float) { caret_->setVisible(!caret_->isVisible() && isAttached()); }, every);
}

void TextField::visit(Renderer& renderer, const DrawContext& parent) {
  // Without a size of its own the field takes the size of its text, which leaves out the caret and
  // the composition; clipping to it would cut them off.
  if (!ownSize_ || !isVisible()) {
    Widget::visit(renderer, parent);
    return;
  }
  renderer.pushClip(contextFor(parent).world, {0, 0, contentSize().width, contentSize().height});
  Widget::visit(renderer, parent);
  renderer.popClip();
}

void TextField::onExit() {
  detachWithIME();
  Widget::onExit();
}

void TextField::refresh() {
  std::string shown;
  if (text_.empty() && !composition_.empty()) {
    // The composition stands where the text goes; the placeholder would sit under it.
  } else if (text_.empty()) {
    shown = placeholder_;
  } else if (password_) {
    // One password character for each code point, so "é" shows as one although it takes two bytes.
    for (std::size_t i = decodeUtf8(text_).size(); i > 0; --i) shown += passwordChar_;
  } else {
    shown = text_;
  }
  // The other text must have its new string before the placing below, as textEnd reads that text's
  // layout. It must also come before shown is moved away.
  if (auto other = shownIn_.lock()) other->setString(text_.empty() ? std::string() : shown);
  renderer_->setString(std::move(shown));
  renderer_->setTextColor(text_.empty() ? placeholderColor_ : textColor_);
  renderer_->setOpacity(shownIn_.expired() ? 255 : 0);
  composing_->setString(composition_);
  composing_->setTextColor(textColor_);
  // The order matters: placeText measures the strings set above, and the caret then follows the
  // text from where placeText left it.
  placeText();
  placeCompositionAndCaret();
}

// Measures a single letter in the field's style without wrapping or a fixed height, so the result
// does not depend on what the field holds.
float TextField::lineHeight() const {
  TextStyle oneLine = renderer_->style();
  oneLine.wrapWidth = 0;
  oneLine.boxHeight = 0;
  const float height = layoutText("A", oneLine).lineHeight;
  return height > 0 ? height : renderer_->fontSize();
}

void TextField::placeText() {
  if (!ownSize_) {
    renderer_->setTextAreaSize({0, 0});
    renderer_->setPosition(0, 0);
    // The field's own setContentSize would set ownSize_ and call refresh again, without end.
    Node::setContentSize(renderer_->contentSize());
    return;
  }
  const Size box = contentSize();
  // With a line height of 24, a box 47 high keeps one line and a box 48 high wraps.
  const bool oneLine = box.height < 2 * lineHeight();
  renderer_->setTextAreaSize({oneLine ? 0.0f : box.width, 0});
  // Put back to 0 before measuring, because textEnd adds this position; a slide left from the last
  // call would distort the new one.
  renderer_->setPosition(0, 0);
  const Size text = renderer_->contentSize();
  // Negative when the lines overflow: a box of 50 and a text of 80 give -30. At y = -30 the tops
  // meet and the first lines show; at y = 0 the bottoms meet and the last ones show.
  const float spare = box.height - text.height;
  if (oneLine) {
    const float composed = composition_.empty() ? 0.0f : composing_->contentSize().width;
    const float end = textEnd().x + composed + (isAttached() ? caretWidth(*renderer_) : 0.0f);
    // A box 100 wide with text 110, composition 20 and caret 2 has its end at 132, so the line
    // moves to x = -32.
    const float x = isAttached() && end > box.width ? box.width - end : 0.0f;
    renderer_->setPosition(x, spare > 0 ? spare / 2 : 0);  // the line sits in the middle
  } else if (spare >= 0) {
    renderer_->setPosition(0, spare / 2);
  } else {
    // Overflowing lines: the last ones while typing, the first ones otherwise.
    renderer_->setPosition(0, isAttached() ? 0.0f : spare);
  }
}

Vec2 TextField::textEnd() const {
  if (auto other = shownIn_.lock()) {
    // Both lie in one parent: from the other text's space through the parent's into the field's.
    const Vec2 inParent = other->nodeToParentTransform().apply(afterLastLine(*other));
    return nodeToParentTransform().inverse().apply(inParent);
  }
  const Vec2 base = renderer_->position();
  // For an empty string the renderer may hold the placeholder, whose end is not where typing
  // starts. The caret goes to the line's start instead, centred in a sized box: height 60 and line
  // height 24 give y = 18.
  if (text_.empty() || renderer_->textLayout().lines.empty())
    return {base.x, ownSize_ ? std::max(0.0f, (contentSize().height - lineHeight()) / 2) : 0.0f};
  return base + afterLastLine(*renderer_);
}

void TextField::placeCompositionAndCaret() {
  const Vec2 at = textEnd();
  const bool composing = !composition_.empty();
  composing_->setVisible(composing);
  underline_->setVisible(composing);
  const float width = composing ? composing_->contentSize().width : 0.0f;
  if (composing) {
    composing_->setPosition(at);
    const float thickness = std::max(1.0f, composing_->fontSize() / 16.0f);
    underline_->setColor(textColor_);
    underline_->setContentSize({width, thickness});
    underline_->setPosition(at.x, at.y);
  }
  caret_->setColor(textColor_);
  caret_->setContentSize({caretWidth(*renderer_), lineHeight()});
  caret_->setPosition(at.x + width, at.y);
  // Only hides the caret; showing it is left to the blinking, so a refresh does not light it
  // during its off half.
  if (!isAttached()) caret_->setVisible(false);
}

void TextField::emitEvent(TextFieldEvent event) {
  if (!callback_) return;
  // The copy stays alive even if the listener sets another callback while it runs.
  auto callback = callback_;
  callback(*this, event);
}

}  // namespace engine
