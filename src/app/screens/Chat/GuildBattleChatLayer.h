#pragma once

#include "app/roads/ChatRoads.h"
#include "app/screens/Chat/ChatContentNode.h"
#include "app/screens/kit/UILayer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class GuildChatContent;
class InputHelper;
struct DyChat;

// The text of one report: the win or loss text with the enemy's name.
std::string reportText(const GuildWarResult& result, int myCamp);

// The war reports as bubbles of the player; a tap on one chooses its replay. A result list that
// no longer extends the one shown (shorter, or different in what was shown) is rebuilt whole.
class GuildReportContent : public ChatContentNode {
 public:
  GuildReportContent(engine::ScrollView& placeholder, GuildWarReports reports);
  void addReports();
  void onEnter() override;
  void onExit() override;
  std::size_t chatNum = 0;

 private:
  GuildWarReports reports_;
  std::vector<GuildWarResult> shown_;
  std::function<void()> unlisten_;
};

// The side panel of the association war: tab 1 the reports, tab 2 the association chat with
// its input. It slides in and out; a blank line is not sent.
class GuildBattleChatLayer : public UILayer {
 public:
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kOutX = -771;

  GuildBattleChatLayer(DyChat& chat, GuildWarReports reports);
  void onEnter() override;
  void onExit() override;

  void showIn();
  void hideOut();
  void selectTab(int tab);
  void updateUI();
  void sendChatMsg();
  void checkChatRedPoint();
  int type() const { return type_; }
  GuildReportContent* reports() const { return guild_report_.get(); }
  GuildChatContent* chat() const { return guild_chat_.get(); }
  engine::Node* redPoint() const { return chat_red_point_.get(); }

 private:
  int type_ = 1;
  std::unique_ptr<InputHelper> inputer_;
  std::shared_ptr<GuildChatContent> guild_chat_;
  std::shared_ptr<GuildReportContent> guild_report_;
  std::shared_ptr<engine::Node> chat_red_point_;
  std::function<void()> unlisten_;
};

// Registers the road chat_road::WarPanelRoad to the association war's panel.
void registerGuildWarChatViews();

}  // namespace app
