/*
 * Draws the day's contribution tiers as a scrolling list and claims them from the server. The
 * constructor sorts the tiers once and builds a cell for each, keeping tiers_ and rows_ in step by
 * index so that updateCells can pair them. A tap goes to getReward, which remembers the tier and
 * sends the request. The reply, handled in onEnter, marks that tier in the shared association
 * record, redraws the cells and announces the change.
 */
#include "app/screens/Guilde/GuildRewardLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardCells.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <algorithm>

namespace app {

std::vector<GuildRewardRow> GuildRewardLayer::getRewardData() {
  std::vector<GuildRewardRow> rows = guild_kit::tables().rewards;
  // The rows are sorted in a copy, so the shared table keeps its own order, and tiers with equal
  // thresholds stay in table order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.contribute < b.contribute; });
  return rows;
}

GuildRewardLayer::GuildRewardLayer() : UILayer(true) {
  setName("GuildRewardLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_attributeReward");
  guild_kit::setLabel(map, "Text_attribute_N",
                      guild_kit::text("reward_contribute_str", {static_cast<long long>(guild_kit::guild().guild_info.dialy_contribution)}));
  onRelease(map.find("Button_X"), true, [this] { closeWithEffect(); });
  tiers_ = getRewardData();
  if (auto* view = dynamic_cast<engine::ScrollView*>(map.find("ScrollView"))) {
    // Ten tiers need 66 * 10 = 660, and their centres run from 660 - 33 = 627 down to 33; a short
    // list takes the view's own height and so still starts at the top.
    const float height = std::max(kRowH * static_cast<float>(tiers_.size()), view->contentSize().height);
    view->setInnerContainerSize({view->contentSize().width, height});
    for (std::size_t i = 0; i < tiers_.size(); ++i) {
      UiMap row = createCell(tiers_[i], static_cast<int>(i) + 1);
      if (row.root()) {
        row.root()->setPosition(view->contentSize().width / 2, height - kRowTop - kRowH * static_cast<float>(i));
        view->innerContainer().addChild(row.root());
      }
      // A row without a root is stored too, otherwise later rows would show the state of the wrong
      // tier.
      rows_.push_back(std::move(row));
    }
    view->jumpToTop();
  }
  updateCells();
  openEffect();
}

UiMap GuildRewardLayer::createCell(const GuildRewardRow& cfg, int index) {
  UiMap row = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_attributeReward_item");
  guild_kit::setLabel(row, "Text_attribute_N", std::to_string(cfg.contribute));
  fillFixedRewardCells(row, "ProjectNode_reward_0", guild_kit::rewards(cfg.reward_id));
  onRelease(row.find("Button_get"), true, [this, index, c = cfg.contribute] { getReward(index, c); });
  return row;
}

void GuildRewardLayer::updateCells() {
  const DyGuild& g = guild_kit::guild();
  for (std::size_t i = 0; i < rows_.size() && i < tiers_.size(); ++i) {
    // The three flags exclude one another, so exactly one state is asked for in a row: claimed
    // wins, then reached decides between the button and the unachieved picture.
    const bool claimed = g.isGetContributeReward(tiers_[i].mark);
    const bool reached = g.guild_info.dialy_contribution >= tiers_[i].contribute;
    guild_kit::setShown(rows_[i], "Image_got", claimed);
    guild_kit::setShown(rows_[i], "Button_get", !claimed && reached);
    guild_kit::setShown(rows_[i], "Image_unAchieve", !claimed && !reached);
  }
}

void GuildRewardLayer::getReward(int index, std::int64_t contribute) {
  // The place is 1-based, so the initial 0 means that nothing was asked and the reply handler's
  // range check rejects it.
  reward_index_ = index;
  pro_guild::CFetchGuildReward msg;
  msg.set_contribute(contribute);
  kitSend(game_cmd::CFetchGuildReward, msg);
}

void GuildRewardLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    return kitOnReply(game_cmd::SFetchGuildReward, [this](const pro_guild::SFetchGuildReward* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      // The claimed tier's own mark goes into the bits, whatever place it has in the list.
      if (reward_index_ >= 1 && reward_index_ <= static_cast<int>(tiers_.size()))
        guild_kit::guild().got_reward |= tiers_[reward_index_ - 1].mark;
      updateCells();
      kitEvent(QelEvent::updateGuildInfo);
    });
  });
}

}  // namespace app
