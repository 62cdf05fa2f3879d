#pragma once

#include "app/records/DataCenter/DyGuild.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

class GuildInfoLayer;
class GuildMemberCheckLayer;
class QelCheckBoxGroup;

// The association's management popup: tab 1 its information, tab 2 the members with their
// positions, online state, contributions and the actions the viewer's position allows, tab 3
// the join requests (chairman and vice chairmen only). The chest opens the contribution
// rewards and carries their red point.
class GuildHallLayer : public UILayer {
 public:
  static constexpr float kTopMargin = 45, kFoldedBottom = 45, kOpenBottom = 96;
  static constexpr std::int64_t kDay = 86400;

  struct MemberCell {
    UiMap map;
    GuildMemberRecord member;
    std::int64_t offlineDays = 0;
    bool open = false;
  };

  GuildHallLayer();
  void onEnter() override;

  void tabChange(int index);
  void updateInfo();
  void updateCheckLayer();
  void updateMemberList();
  void updateMemberListPos();
  void updateBox();
  void changeChairman(std::int64_t player_id);
  void changePosition(std::int64_t player_id, std::string_view position);
  void kickMember(std::int64_t player_id);
  void ReplaceChairman();
  void tapPromote(std::int64_t player_id);
  void tapSnatch(const MemberCell& cell);
  void toggle(MemberCell& cell);

  // Which action group (1 to 4) a viewer sees on a member's cell; 0 for none (no toggle).
  static int actionGroup(std::string_view viewer, std::string_view member);
  // The list's order: chairman, vice chairmen, members; higher level first; smaller id first.
  static bool listsBefore(const GuildMemberRecord& a, const GuildMemberRecord& b);

  int tab() const { return curt_tab_index_; }
  std::vector<std::unique_ptr<MemberCell>>& cells() { return cells_; }
  GuildInfoLayer* infoLayer() const { return info_.get(); }
  GuildMemberCheckLayer* checkLayer() const { return check_.get(); }
  engine::Node* boxRed() const { return boxRed_; }

 private:
  std::unique_ptr<MemberCell> createCell(const GuildMemberRecord& member);

  std::shared_ptr<QelCheckBoxGroup> tabs_;
  std::shared_ptr<engine::Node> infoNode_, checkNode_;
  std::shared_ptr<GuildInfoLayer> info_;
  std::shared_ptr<GuildMemberCheckLayer> check_;
  std::shared_ptr<engine::Node> container_;
  std::vector<std::unique_ptr<MemberCell>> cells_;
  engine::Node* boxRed_ = nullptr;
  int curt_tab_index_ = 1;
  std::int64_t target_id_ = 0;
  std::string target_position_;
};

}  // namespace app
