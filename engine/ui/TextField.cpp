#include "engine/ui/TextField.h"

#include "engine/text/Utf8.h"

namespace engine {

TextField* TextField::attached_ = nullptr;

TextField::TextField() : renderer_(Text::create()) {
  setTouchEnabled(true);
  renderer_->setAnchorPoint({0, 0});
  addChild(renderer_);
  refresh();
}

TextField::TextField(std::string placeholder, std::string font, float size) : TextField() {
  placeholder_ = std::move(placeholder);
  renderer_->setFontName(std::move(font));
  renderer_->setFontSize(size);
  refresh();
}

TextField::~TextField() {
  if (attached_ == this) attached_ = nullptr;
}

void TextField::setString(std::string text) {
  const auto codepoints = decodeUtf8(text);
  if (maxLength_ > 0 && codepoints.size() > maxLength_) {
    text.clear();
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
  renderer_->setFontName(std::move(font));
  refresh();
}

void TextField::setFontSize(float size) {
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
  if (attached_) attached_->detachWithIME();
  attached_ = this;
  emitEvent(TextFieldEvent::AttachWithIme);
}

void TextField::detachWithIME() {
  if (attached_ != this) return;
  attached_ = nullptr;
  emitEvent(TextFieldEvent::DetachWithIme);
}

void TextField::insertText(std::string_view utf8) {
  if (!isAttached() || utf8.empty()) return;
  std::u32string typed = decodeUtf8(utf8);
  if (maxLength_ > 0) {
    const std::size_t have = decodeUtf8(text_).size();
    if (have >= maxLength_) return;
    if (typed.size() > maxLength_ - have) typed.resize(maxLength_ - have);
  }
  for (char32_t c : typed) appendUtf8(text_, c);
  refresh();
  emitEvent(TextFieldEvent::InsertText);
}

void TextField::deleteBackward() {
  if (!isAttached() || text_.empty()) return;
  auto codepoints = decodeUtf8(text_);
  codepoints.pop_back();
  text_.clear();
  for (char32_t c : codepoints) appendUtf8(text_, c);
  refresh();
  emitEvent(TextFieldEvent::DeleteBackward);
}

void TextField::onExit() {
  detachWithIME();
  Widget::onExit();
}

void TextField::refresh() {
  std::string shown;
  if (text_.empty()) {
    shown = placeholder_;
  } else if (password_) {
    for (std::size_t i = decodeUtf8(text_).size(); i > 0; --i) shown += passwordChar_;
  } else {
    shown = text_;
  }
  renderer_->setString(std::move(shown));
  renderer_->setTextColor(text_.empty() ? placeholderColor_ : textColor_);
  if (ownSize_) {
    renderer_->setTextAreaSize({contentSize().width, 0});
    const float spare = contentSize().height - renderer_->contentSize().height;
    renderer_->setPosition(0, spare > 0 ? spare / 2 : 0);  // one line sits in the middle
  } else {
    renderer_->setPosition(0, 0);
    Node::setContentSize(renderer_->contentSize());
  }
}

void TextField::emitEvent(TextFieldEvent event) {
  if (!callback_) return;
  auto callback = callback_;
  callback(*this, event);
}

}  // namespace engine
