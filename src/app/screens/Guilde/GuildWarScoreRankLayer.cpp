/*
 * Builds the two popups that close the war: the score ranking, with one row per player and the
 * diamonds of the rank, and the settlement report, a single text that sorts the forts by owner.
 * Both take their data once, in the constructor, and read the two associations' names from the
 * guild and war records at that moment, so those must be filled before a popup is made.
 */
#include "app/screens/Guilde/GuildWarScoreRankLayer.h"

#include "app/base/IconPath.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/DyGuildWar.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/roads/GuildServices.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardCells.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/ScrollView.h"

#include <ctime>

namespace app {

// Rank counts from 1: rank 1 gives 600, rank 5 gives 200, and 0 or 6 fall outside the table and
// give 0.
int GuildWarScoreRankLayer::diamondsOfRank(int rank) {
  static const int kDiamonds[] = {600, 500, 400, 300, 200};
  return rank >= 1 && rank <= 5 ? kDiamonds[rank - 1] : 0;
}

namespace {
// Two associations fight a war, so an id that isn't the enemy's gets the player's own association
// name.
std::string associationName(std::int64_t guild_id) {
  const DyGuildWar& war = guild_kit::war();
  return guild_id == war.enemy_guild_id ? war.enemy_guild_name : guild_kit::guild().guild_info.name;
}
}  // namespace

GuildWarScoreRankLayer::GuildWarScoreRankLayer(const std::vector<GuildWarRankEntry>& rankInfos) : UILayer(true) {
  setName("GuildWarScoreRankLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_fight_rank");
  // The empty handler gives the panel a tap target of its own, apart from the layer's handler
  // below, which closes the popup.
  onRelease(map.find("Image_baseMap_00"), true, [] {});
  onRelease(this, true, [this] { close(); });
  auto* view = dynamic_cast<engine::ScrollView*>(map.find("ScrollView_list"));
  if (!view) return;
  view->innerContainer().removeAllChildren();
  // The container holds at least five rows of 90, or 450, and takes the view's height where that
  // is larger, so the rows hang from the top edge.
  const float height = std::max(view->contentSize().height, kShown * CELL_H);
  view->setInnerContainerSize({view->contentSize().width, height});
  view->jumpToTop();
  for (int rank = 1; rank <= kShown && rank <= static_cast<int>(rankInfos.size()); ++rank) {
    const auto& entry = rankInfos[static_cast<std::size_t>(rank - 1)];
    UiMap row = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_fight_rank_item");
    if (!row.root()) continue;
    // Positions are measured from the container's bottom. At a height of 450, rank 1 sits at y
    // 400, rank 2 at 310 and rank 5 at 40.
    row.root()->setPosition(310, height - 45 - (rank - 1) * CELL_H - 5);
    view->innerContainer().addChild(row.root());
    guild_kit::setImage(row, "Image_headIcon", IconPath::heroHeadRoundIcon(static_cast<int>(entry.icon_id)));
    guild_kit::setLabel(row, "Text_playerName_N", entry.player_name);
    guild_kit::setLabel(row, "Text_associationName_N", guild_kit::warText("guild_name", {associationName(entry.guild_id)}));
    guild_kit::setLabel(row, "Text_score_N", guild_kit::warText("war_score", {static_cast<long long>(entry.score)}));
    guild_kit::setLabel(row, "Text_rank_N", std::to_string(rank));
    // A rank pays one reward, so the second and third cells of the row are hidden and the call
    // below fills the first.
    guild_kit::setShown(row, "FileNode_reward_02", false);
    guild_kit::setShown(row, "FileNode_reward_03", false);
    fillFixedRewardCells(row, "FileNode_reward_0",
                         {{static_cast<int>(Define::Reward_Type::RW_PROP), Define::Special_Item_Id::diamond, diamondsOfRank(rank)}});
    rows_.push_back(std::move(row));
  }
}

std::string GuildWarTimeResult::reportText(const std::vector<Fort>& fort_infos) {
  const DyGuildWar& war = guild_kit::war();
  const std::int64_t mine = guild_kit::guild().guild_info.guild_id;
  std::string own, enemy;
  for (const auto& f : fort_infos) {
    // A fort without a table row is named by its number, so it still appears in the report.
    const auto* row = guild_kit::tables().fort(f.fort_id);
    const std::string name = (row ? row->name : std::to_string(f.fort_id)) + " ";
    // A fort held by neither association is left out of both lists.
    if (f.guild_id == mine) own += name;
    else if (f.guild_id == war.enemy_guild_id) enemy += name;
  }
  // The date of the guild-battle clock, UTC+8, with 30 in place of the minutes.
  const std::time_t t = static_cast<std::time_t>(guild_kit::battleNow() + ServerTime::kServerZoneOffset);
  std::tm date{};
  // The zone offset is already added to the seconds, so the UTC conversion yields the server's
  // date whatever the device's time zone. At 12:31 on that clock the line ends in 12:30. The tm
  // fields count years from 1900 and months from 0, hence the two additions below.
  gmtime_r(&t, &date);
  const std::string first = fillText("%d.%d.%d %02d:%02d", {static_cast<long long>(date.tm_year + 1900),
                                                            static_cast<long long>(date.tm_mon + 1), static_cast<long long>(date.tm_mday),
                                                            static_cast<long long>(date.tm_hour), 30LL});
  return first + "\n" + guild_kit::warText("hold_forts", {guild_kit::guild().guild_info.name}) + own + "\n" +
         guild_kit::warText("hold_forts", {war.enemy_guild_name}) + enemy + "\n" + guild_kit::warText("reward_has_send_by_mail");
}

GuildWarTimeResult::GuildWarTimeResult(const std::vector<Fort>& fort_infos) : UILayer(true) {
  setName("GuildWarTimeResult");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_fight_report");
  onRelease(map.find("Image_baseMap_01"), true, [] {});
  onRelease(this, true, [this] { close(); });
  // A tap outside is the report's way out; the close button and the hint under the lines show it.
  onRelease(map.find("Button_close"), true, [this] { close(); });
  guild_kit::setLabel(map, "Text_report_N", reportText(fort_infos));
}

}  // namespace app
