/*
 * Shows the lineup of a ranked player, drawn in full by the constructor from the team message it
 * is handed. Names come from the local `st_master` and `st_hero` tables by id, while levels, stars
 * and advance come from the message. The message is read only during construction and nothing
 * keeps a reference to it, so the caller may drop it once the popup is open.
 */
#include "app/screens/Ranking/RankTeamLayer.h"

#include "app/screens/Ranking/HeroStarRow.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"

#include <string>

namespace app {

namespace {

// A head layout without a star row is left as it is.
void drawStars(engine::Node& head, int stars) {
  if (engine::Node* row = findBelow(head, "ProjectNode_star")) setHeroStars(*row, stars);
}

}  // namespace

RankTeamLayer::RankTeamLayer(const pro_rank::RankTeam& team) {
  setName("RankTeamLayer");
  buildLayout("RankUIall/RankUIView_viewLineUp");
  if (engine::Node* master = uimap_.find("ProjectNode_master")) {
    HeadUIHelper::setMaster(*master, team.master_id(), false);
    drawStars(*master, team.star());
  }
  cell::setText(uimap_, "Text_name_N", kitRow("st_master", team.master_id()).text("name"));
  for (int n = 1; n <= kServantSlots; ++n) {
    const std::string slot = "0" + std::to_string(n);
    engine::Node* head = uimap_.find("ProjectNode_servant_" + slot);
    // Servants fill the slots in message order. With three servants, slots 4 and 5 lose their
    // head, level and name; servants past the fifth aren't drawn.
    const bool filled = n <= team.servant_datas_size();
    for (const std::string& name : {"ProjectNode_servant_" + slot, "Text_level_" + slot + "_N", "Text_name_" + slot + "_N"})
      cell::setVisible(uimap_, name, filled);
    // This check must come before the message is read, since `servant_datas(n - 1)` needs an index
    // below the message's size.
    if (!filled || head == nullptr) continue;
    const pro_rank::RankServant& servant = team.servant_datas(n - 1);
    HeadUIHelper::setHero(*head, servant.servant_id(), servant.servant_advance(), false, false);
    drawStars(*head, servant.servant_star());
    cell::setText(uimap_, "Text_level_" + slot + "_N", "LV" + std::to_string(servant.servant_level()));
    cell::setText(uimap_, "Text_name_" + slot + "_N", kitRow("st_hero", servant.servant_id()).text("name"));
  }
  onRelease(this, true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Panel_lineup"), true, [this] { closeWithEffect(); });
  openEffect();
}

std::shared_ptr<RankTeamLayer> RankTeamLayer::showOver(engine::Node& parent, const pro_rank::RankTeam& team) {
  auto popup = std::make_shared<RankTeamLayer>(team);
  parent.addChild(popup, 10);
  return popup;
}

}  // namespace app
