#pragma once

#include "app/Chat/ChatContentNode.h"
#include "app/UILayer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class GuildChatContent;
class InputHelper;
struct DyChat;

// One result of the association war as the war screen keeps it.
struct GuildWarResult {
  std::int64_t replay_id = 0;
  std::string red_player_name, blue_player_name;
  int win_camp = 0;  // Define.Guild_War_Camp: 0 none, 1 red, 2 blue
  int def_camp = 0;
};

// What the panel reads of the war screen: the player's camp and results, and where it writes
// the replay chosen (id, left and right names) before it fires "GuildBattleWeatchReplay".
struct GuildWarReports {
  std::function<int()> myCamp;
  std::function<const std::vector<GuildWarResult>&()> results;
  std::function<void(std::int64_t replayId, const std::string& left, const std::string& right)> target;
};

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

}  // namespace app
