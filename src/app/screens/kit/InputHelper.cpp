/*
 * Shows what is typed in a text field through a separate wrapping label inside a clip. Field
 * events hand the field's string to setInputContent, which fills the label and decides whether the
 * field itself can be seen.
 */
#include "app/screens/kit/InputHelper.h"

#include "engine/ui/ClippingNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace app {

InputHelper::InputHelper(engine::TextField& messageEdit) : messageEdit_(messageEdit) {
  messageEdit_.setOpacity(0);
  messageEdit_.setMaxLength(kMaxLength);
  const auto size = messageEdit_.contentSize();
  content_txt_ = engine::Text::create("", messageEdit_.fontName(), messageEdit_.fontSize());
  // Height 0 leaves the label free to grow with its wrapped lines; the lower left anchor keeps the
  // last line at the clip's bottom.
  content_txt_->setTextAreaSize({size.width, 0});
  content_txt_->setAnchorPoint({0, 0});
  auto clip = engine::ClippingNode::create();
  clip->setContentSize(size);
  const auto at = messageEdit_.position();
  const auto anchor = messageEdit_.anchorPoint();
  // Takes the field's anchor out: a field 200 wide at x 300 with anchor 0.5 puts the clip at x
  // 200.
  clip->setPosition(at.x - size.width * anchor.x, at.y - size.height * anchor.y);
  clip->addChild(content_txt_);
  if (auto* parent = messageEdit_.parent()) parent->addChild(clip);
  messageEdit_.addEventListener([this](engine::TextField& field, engine::TextFieldEvent) { setInputContent(field.string()); });
  setInputContent("");
}

void InputHelper::setInputContent(const std::string& str) {
  if (str.empty()) {
    // With no text the field becomes visible again, so that its placeholder shows.
    messageEdit_.setOpacity(255);
    messageEdit_.setString("");
  } else {
    messageEdit_.setOpacity(0);
  }
  content_txt_->setString(str);
}

const std::string& InputHelper::getContentText() const { return content_txt_->string(); }

void InputHelper::setPlaceHolder(const std::string& holder) { messageEdit_.setPlaceholder(holder); }

void InputHelper::setMaxLength(std::size_t num) { messageEdit_.setMaxLength(num); }

}  // namespace app
