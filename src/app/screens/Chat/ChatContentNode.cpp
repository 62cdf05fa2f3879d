/*
 * Stacks chat lines in a scroll view that takes over the place and size of a layout's placeholder.
 * Each added line is built from a left or right cell layout, filled and measured by dialogText,
 * put into one shared group and then placed by resize, which also grows the scrolling area. The
 * running height in current_cell_h links one line to the next, so a cell has to be measured before
 * it is placed.
 */
#include "app/screens/Chat/ChatContentNode.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/screens/kit/RichTextHelper.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr float kReportX = 70, kReportY = 29;
}

ChatContentNode::ChatContentNode(engine::ScrollView& placeholder) {
  setName("ChatContentNode");
  const auto size = placeholder.contentSize();
  setPosition(placeholder.position());
  my_scroll_ = engine::ScrollView::create();
  my_scroll_->setContentSize(size);
  my_scroll_->setDirection(placeholder.direction());
  my_scroll_->setBounceEnabled(true);
  my_scroll_->setInnerContainerSize(size);
  addChild(my_scroll_);
  group_ = std::make_shared<engine::Node>();
  my_scroll_->innerContainer().addChild(group_);
}

// The list joins the placeholder's own parent, so the position copied in the constructor means the
// same spot. A placeholder without a parent leaves the list unattached.
void ChatContentNode::attach(const std::shared_ptr<ChatContentNode>& list, engine::ScrollView& placeholder) {
  if (auto* parent = placeholder.parent()) parent->addChild(list);
}

UiMap ChatContentNode::addLeftChatCell(const pro_chat::chat_message& line) {
  UiMap cell = UiBuilder::shared().createCellNode("ChatUIall/ChatUIView_Wenzileft");
  // A layout that cannot be built gives back the empty map, and the list and its running height
  // stay unchanged.
  if (!cell.root()) return cell;
  if (auto* report = cell.find("Button_report")) {
    report->setPosition(kReportX, kReportY);
    report->setVisible(false);
  }
  const float height = dialogText(cell, line, true);
  group_->addChild(cell.root());
  resize(*cell.root(), height);
  return cell;
}

UiMap ChatContentNode::addRightChatCell(const pro_chat::chat_message& line) {
  UiMap cell = UiBuilder::shared().createCellNode("ChatUIall/ChatUIView_Wenziright");
  if (!cell.root()) return cell;
  const float height = dialogText(cell, line, false);
  group_->addChild(cell.root());
  resize(*cell.root(), height);
  return cell;
}

// Fills one cell and returns the height it takes in the list, spacing included. The left and right
// forms differ only in which side of the head picture the parts hang from.
float ChatContentNode::dialogText(UiMap& cell, const pro_chat::chat_message& line, bool left) {
  auto* bubble = dynamic_cast<engine::ImageView*>(cell.find("Image_baseMap_02"));
  if (bubble) bubble->setImage(line.type() == 3 ? "UI/ChatUI/ChatUI_frame_chat_01.png" : "UI/ChatUI/ChatUI_frame_chat.png");
  auto* name = dynamic_cast<engine::Text*>(cell.find("Text_name"));
  if (name) name->setString(line.player_name());
  if (auto* head = dynamic_cast<engine::ImageView*>(cell.find("Image_headIcon")))
    head->setImage(global::IconPath().heroHeadRoundIcon(line.icon()));
  if (auto* vip = cell.find("Image_vipHeadFrame")) vip->setVisible(line.vip_level() > 0);
  auto* content = dynamic_cast<engine::Text*>(cell.find("Text_content"));
  const float fontSize = content ? content->fontSize() : 20;
  engine::NodePtr label;
  float h = 0;
  if (line.type() == 3) {
    auto rich = RichTextHelper::createRichTextElementCustomTalk(line.talk(), fontSize);
    auto node = engine::RichText::create();
    for (auto& element : rich.elements) node->pushBackElement(std::move(element));
    node->setWrapWidth(contentW);
    node->setContentSize(rich.size);
    h = rich.size.height;
    label = node;
  } else {
    auto text = engine::Text::create(line.talk(), content ? content->fontName() : std::string(), fontSize);
    // The width is fixed and the height left at 0, so the text wraps and its content height
    // becomes that of all its rows.
    text->setTextAreaSize({contentW, 0});
    h = text->contentSize().height;
    label = text;
  }
  label->setName("Label_content");
  label->setAnchorPoint({0.5f, 1});
  // The layout's own text only lends its font and its parent; it is emptied so that it does not
  // show beneath the new label.
  if (content) {
    content->setString("");
    if (auto* parent = content->parent()) parent->addChild(label);
  }
  const float nameBottom = name ? name->position().y - name->contentSize().height / 2 : 0;
  const float nameHeight = name ? name->contentSize().height : 0;
  engine::Node* frame = cell.find("Image_normalHeadframe");
  const float frameHalf = frame ? frame->contentSize().width / 2 : 38;
  const float frameX = frame ? frame->position().x : 0;
  // The edge of the head picture that faces the text. A frame at x 50 and 76 wide gives 88 for a
  // left line and 12 for a right one.
  const float x0 = left ? frameX + frameHalf : frameX - frameHalf;
  if (name) {
    name->setAnchorPoint({left ? 0.f : 1.f, 0.5f});
    name->setPositionX(x0 + (left ? 20 : -10));
  }
  if (bubble) {
    bubble->setAnchorPoint({left ? 0.f : 1.f, 1});
    bubble->setContentSize({contentW + 20, h});
    bubble->setPosition(x0 + (left ? 10 : -5), nameBottom);
  }
  // Centres the text in the bubble with 10 points free on either side. On the left the bubble
  // starts at x0 + 10 and the text at x0 + 20; on the right they end at x0 - 5 and x0 - 15.
  label->setPosition(left ? x0 + 20 + contentW / 2 : x0 - 10 - (contentW + 10) / 2, nameBottom);
  float height = kHeadFrameHeight + kSpacing;
  float divider = (frame ? frame->position().y - kHeadFrameHeight / 2 : -kHeadFrameHeight) - 5;
  // A short line is as tall as the head picture; once name and text together exceed it, they set
  // the height, and the divider moves to 5 below the text.
  if (nameHeight + h > kHeadFrameHeight) {
    height = nameHeight + h + kSpacing;
    divider = nameBottom - h - 5;
  }
  if (auto* line2 = cell.find("Image_line")) line2->setPositionY(divider);
  return height;
}

// The container's y is negative while newer lines lie below the view and 0 at the end; a bounce
// can carry it past 0.
bool ChatContentNode::checkScrollBottom() const { return my_scroll_->innerContainerPosition().y >= 0; }

void ChatContentNode::jumpToBottom() { my_scroll_->jumpToBottom(); }

void ChatContentNode::resize(engine::Node& cell, float height) {
  // Read before the container grows, since growing it changes what counts as the bottom. A reader
  // who has scrolled up to older lines is not pulled down.
  const bool atBottom = checkScrollBottom();
  float top = current_cell_h;
  // Cells hang downward from the group's origin and keep this position for good; later lines move
  // only the group.
  cell.setPosition(kCellX, -top);
  const float viewHeight = my_scroll_->contentSize().height;
  if (top + height > viewHeight) {
    my_scroll_->setInnerContainerSize({my_scroll_->contentSize().width, top + height});
  } else {
    // While the lines still fit, this puts the group at the top of the view. With a view of 500
    // and lines of 100, the third line gives 400 + 100, so the group stands at 500 less
    // kTopOffset; the sixth grows the container to 600 and the group rises to 600 less the same
    // offset.
    top = viewHeight - height;
  }
  current_cell_h += height;
  group_->setPositionY(top + height - kTopOffset);
  ++cells_;
  if (atBottom) my_scroll_->scrollToBottom(0.1f, false);
}

}  // namespace app
