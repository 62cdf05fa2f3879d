#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include "pro_chat.pb.h"

#include <memory>

namespace engine {
class ScrollView;
}

namespace app {

// A list of chat bubbles over a placeholder list view of a layout (which the caller removes):
// cells stack downwards, oldest first, and the view follows new ones only while it is at the
// bottom. Type-3 lines are rich text through the strict colour-markup parser; every other line
// is a plain label, so what a player types is never markup.
class ChatContentNode : public engine::Node {
 public:
  static constexpr float kCellX = 302.24f;
  static constexpr float kHeadFrameHeight = 76;
  static constexpr float kSpacing = 10;
  static constexpr float kTopOffset = 45;

  // Takes the placeholder's size, position and direction; `attach` then adds the list beside it.
  explicit ChatContentNode(engine::ScrollView& placeholder);
  static void attach(const std::shared_ptr<ChatContentNode>& list, engine::ScrollView& placeholder);

  // A cell of another player (left, with its hidden report button) or of the player (right).
  UiMap addLeftChatCell(const pro_chat::chat_message& line);
  UiMap addRightChatCell(const pro_chat::chat_message& line);
  // Fills one bubble and answers the cell's height.
  float dialogText(UiMap& cell, const pro_chat::chat_message& line, bool left);
  bool checkScrollBottom() const;
  void jumpToBottom();

  float contentW = 300;
  float current_cell_h = 0;
  engine::ScrollView& scroll() { return *my_scroll_; }
  int cellCount() const { return cells_; }

 private:
  void resize(engine::Node& cell, float height);

  std::shared_ptr<engine::ScrollView> my_scroll_;
  std::shared_ptr<engine::Node> group_;
  int cells_ = 0;
};

}  // namespace app
