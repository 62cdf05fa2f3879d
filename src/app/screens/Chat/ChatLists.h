#pragma once

#include "app/screens/Chat/ChatContentNode.h"

#include "engine/event/EventDispatcher.h"

#include <functional>
#include <vector>

namespace app {

struct DyChat;

// The world lines of DyChat as bubbles: each line not yet handled once (`chatNum` counts them,
// shown or not). A muted sender's type-1 line reads as muted; a type-3 line is a shared summon;
// other types show nothing. Other players' cells carry the report button.
class ChatWorldContent : public ChatContentNode {
 public:
  ChatWorldContent(engine::ScrollView& placeholder, DyChat& chat, std::function<std::int64_t()> now,
                   bool reportsAllowed);
  void addMessage();
  void onEnter() override;
  void onExit() override;
  std::size_t chatNum = 0;

 private:
  void initLeftCellTouch(UiMap& cell, const pro_chat::chat_message& line);

  DyChat& chat_;
  std::function<std::int64_t()> now_;
  bool reportsAllowed_;
  std::function<void()> unlisten_;
};

// The association lines of DyChat: type-1 lines only, without report wiring.
class GuildChatContent : public ChatContentNode {
 public:
  GuildChatContent(engine::ScrollView& placeholder, DyChat& chat);
  void addMessage();
  void onEnter() override;
  void onExit() override;
  std::size_t chatNum = 0;

 private:
  DyChat& chat_;
  std::function<void()> unlisten_;
};

}  // namespace app
