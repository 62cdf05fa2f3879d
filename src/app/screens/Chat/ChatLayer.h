#pragma once

#include "app/screens/kit/UILayer.h"

#include "engine/scene/TimerHandle.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

class ChatWorldContent;
class GuildChatContent;
class InputHelper;
struct DyChat;

// What the first-generation window needs beyond the kit: the chat data, the server clock, the
// player's association id (0 when there is none or the association data is absent) and the
// developer switch that forbids reports.
struct ChatLayerContext {
  DyChat* chat = nullptr;
  std::function<std::int64_t()> now;
  std::function<std::int64_t()> associationId;
  bool reportsForbidden = false;
  // The analytics report of a virtual purchase (item, count, price); may stay empty.
  std::function<void(const std::string& item, int number, double price)> onPurchase;
};

// The first-generation chat window: a slide-out panel with a world tab (bubbles with reports,
// the barrage switch and its opacity) and an association tab. No road of the client opens it.
class ChatLayer : public UILayer {
 public:
  ChatLayer(ChatLayerContext context);
  ~ChatLayer() override;

  void onEnter() override;
  void onExit() override;

  void selectTab(int index);
  void sendContentMessage();
  void notVipSendContent();
  void updatePlaceHolder();
  void talkCd();
  void clearScheduler();
  // The send button's release.
  void send();

  bool isWorldLayer() const { return isWroldLayer_; }
  ChatWorldContent* worldNode() const { return worldNode_.get(); }
  GuildChatContent* societyNode() const { return societyNode_.get(); }
  InputHelper* inputer() const { return inputer_.get(); }

 private:
  void close();
  ChatLayerContext context_;
  bool isWroldLayer_ = true;
  std::unique_ptr<InputHelper> inputer_;
  std::shared_ptr<ChatWorldContent> worldNode_;
  std::shared_ptr<GuildChatContent> societyNode_;
  engine::TimerHandle sch_{};
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
