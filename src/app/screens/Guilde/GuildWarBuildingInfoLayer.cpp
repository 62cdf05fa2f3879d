/*
 * Shows who holds a war building and what the building is worth. The window is made once and
 * reused: showInfo fills it for the building given and makes it visible, and a tap outside its
 * panel hides it again. Player rows form a pool in rows_ under group_, which setShowCellsNum grows
 * and places before setOneCellData fills the rows.
 */
#include "app/screens/Guilde/GuildWarBuildingInfoLayer.h"

#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/ScrollView.h"

#include <cmath>

namespace app {

GuildWarBuildingInfoLayer::GuildWarBuildingInfoLayer() : UILayer(true) {
  setName("GuildWarBuildingInfoLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_fight_buildingInfo");
  onRelease(map.find("Image_baseMap_01"), true, [] {});
  // The layer is hidden, not closed, which keeps its rows for the next showInfo.
  onRelease(this, true, [this] { setVisible(false); });
  // The group is made even when the list view is missing, so adding rows to it never meets a null
  // pointer.
  group_ = std::make_shared<engine::Node>();
  if (auto* view = dynamic_cast<engine::ScrollView*>(map.find("ScrollView_playerList"))) view->innerContainer().addChild(group_);
}

// The pool grows but does not shrink: after 5 players, a building with 3 keeps five rows and hides
// the last two. Rows hang downward from the group's origin, so only the group moves when the
// height changes. With a cell height of 100, a box of 300 and 5 players, the height is 500, the
// group sits at 450 and the last row at 50.
void GuildWarBuildingInfoLayer::setShowCellsNum(std::size_t n) {
  while (rows_.size() < n) {
    UiMap row = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_fight_buildingInfo_item");
    if (row.root()) {
      row.root()->setPosition(0, -static_cast<float>(rows_.size()) * cell_h);
      group_->addChild(row.root());
    }
    rows_.push_back(std::move(row));
  }
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].root()) rows_[i].root()->setVisible(i < n);
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_playerList"));
  if (!view) return;
  const float height = std::max(cell_h * static_cast<float>(n), box_h);
  view->setInnerContainerSize({box_w, height});
  group_->setPosition(box_w / 2, height - cell_h / 2);
}

void GuildWarBuildingInfoLayer::setOneCellData(UiMap& row, const WarFortPlayer& p) {
  const DyGuildWar& war = guild_kit::war();
  guild_kit::setLabel(row, "Text_associationName_N",
                      p.guild_id == war.enemy_guild_id ? war.enemy_guild_name : guild_kit::guild().guild_info.name);
  guild_kit::setLabel(row, "Text_playerName_N", p.name);
  guild_kit::setLabel(row, "Text_fightPower_N", guild_kit::warText("fight_power_str", {static_cast<long long>(p.power)}));
  guild_kit::setLabel(row, "Text_vatility_N", std::to_string(p.vigor) + "/100");
  // Vigor is out of 100, as in the label, so 73 fills 73 percent of the bar.
  guild_kit::setPercent(row, "LoadingBar_vatility", std::floor(p.vigor * 100.0 / 100.0));
  if (auto* head = row.find("FileNode_headIcon")) HeadUIHelper::setMaster(*head, p.master_id, false);
  guild_kit::setShown(row, "Image_select", p.player_id == guild_kit::playerId());
}

void GuildWarBuildingInfoLayer::showInfo(const WarBuildingInfo& info) {
  guild_kit::setLabel(uimap_, "Text_buildingName_N", info.cfg.name);
  // The cast drops the fraction: a weight of 15 with a factor of 1.5 gives 22.5 and shows 22.
  guild_kit::setLabel(uimap_, "Text_occupyReward_N", std::to_string(static_cast<long long>(info.cfg.weight * guild_kit::tables().gvgFact)));
  // This must come before the loop, which indexes rows_ up to the number of players.
  setShowCellsNum(info.players.size());
  for (std::size_t i = 0; i < info.players.size(); ++i) setOneCellData(rows_[i], info.players[i]);
  // The list is reused, so it goes back to the top instead of keeping the last building's scroll
  // position.
  if (auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_playerList"))) view->jumpToTop();
  setVisible(true);
}

}  // namespace app
