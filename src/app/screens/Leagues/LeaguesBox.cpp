/*
 * Builds a popup for one donation chest: its rewards from the guild level table, and the day's
 * progress against the chest's threshold. All the work happens in the constructor, and a tap
 * closes the layer.
 */
#include "app/screens/Leagues/LeaguesBox.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/Leagues/LeaguesTables.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiKit.h"

#include <string>

namespace app {

LeaguesBox::LeaguesBox(int guildLevel, int chest, int progress) : UILayer(true) {
  setName("LeaguesBox");
  auto& map = buildLayout("TollgateUIall/tips/chest");
  social::setShown(map, "Image_star", false);
  for (int k = 1; k <= kCells; ++k) social::setShown(map, "FileNode_" + std::to_string(k), false);
  const GuildLevelRow* row = league_kit::tables().level(guildLevel);
  // Chests count from 1 and the row's arrays from 0, so this check guards both chest - 1 lookups,
  // here and in the progress text.
  const bool known = row && chest >= 1 && chest <= 4;
  if (known) {
    const auto rewards = league_kit::rewardRows(row->reward[chest - 1]);
    // The cells were all hidden above, so three rewards show FileNode_1 to FileNode_3 and leave
    // the fourth hidden.
    for (std::size_t i = 0; i < rewards.size() && i < kCells; ++i) {
      const std::string name = "FileNode_" + std::to_string(i + 1);
      engine::Node* node = map.find(name);
      if (!node) continue;
      UiMap cell = CellHelper::initWithNode(node->shared_from_this());
      CellHelper::setCell(cell, rewards[i].whole("reward_type"), rewards[i].integer("item_id"),
                          rewards[i].integer("number"));
      node->setVisible(true);
    }
  }
  social::setLabel(map, "Text_name", league_kit::text("BOX_" + std::to_string(chest)));
  social::setLabel(map, "Text_dadao_N", league_kit::text("DonationSchedule"));
  // The inner text is made first, such as "30/50", then placed in the outer one; an unknown chest
  // gives "30/0".
  social::setLabel(map, "Text_jindu_N",
                   fillText(kitText("public", "String_Get"),
                            {fillText("%d/%d", {static_cast<long long>(progress),
                                                static_cast<long long>(known ? row->progress[chest - 1] : 0)})}));
  onRelease(this, true, [this] { close(); });
  openEffect();
}

}  // namespace app
