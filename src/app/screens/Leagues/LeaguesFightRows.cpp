/*
 * Builds the list of registered fighters for the panels that show it. For each entry a cell is
 * made from a layout, filled in, and handed to league_kit::fillRows, which clears the old rows and
 * stacks the new ones. The maps of the built cells are returned, so the caller can still reach
 * their widgets. A fighter's place is its position in `players` plus one.
 */
#include "app/screens/Leagues/LeaguesFightRows.h"

#include "app/base/TextFormat.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <string>

namespace app {

namespace {
constexpr float kFightRowHeight = 91;
}

std::vector<UiMap> drawFighters(engine::ScrollView& list, const std::vector<LeaguesFightInfo>& players,
                                std::int64_t ownId, const std::function<void(int place)>& onMoveUp) {
  std::vector<UiMap> rows;
  league_kit::fillRows(list, static_cast<int>(players.size()), kFightRowHeight, [&](int i) -> engine::NodePtr {
    const LeaguesFightInfo& p = players[static_cast<std::size_t>(i)];
    const int place = i + 1;
    UiMap row = UiBuilder::shared().createCellNode("League/league_war/Node_zhandou");
    // fillRows skips a null row but leaves its slot blank, and no map is added to `rows` for it.
    if (!row.root()) return nullptr;
    social::setLabel(row, "Text_player_name_N", p.name);
    social::setLabel(row, "Text_player_dengji_N", fillText(kitText("public", "public_LV_1"), {static_cast<long long>(p.level)}));
    social::setLabel(row, "Text_player_power_N", std::to_string(p.power));
    if (auto* number = dynamic_cast<engine::AtlasLabel*>(row.find("AtlasLabel_1"))) number->setString(std::to_string(place));
    if (p.hero_config_id != 0)
      if (engine::Node* head = row.find("FileNode_player_head")) {
        UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
        HeadUIHelper::setStaticCell(cell, p.hero_config_id);
      }
    if (p.player_id == ownId) {
      league_kit::setImage(row, "Image_zhandou_floor_2", "UI/League/league_blue.png");
    } else {
      // Place 2 shows the shaded floor and place 3 hides it; the player's own row leaves the
      // visibility as the layout has it.
      social::setShown(row, "Image_zhandou_floor_2", place % 2 == 0);
      league_kit::setImage(row, "Image_zhandou_floor_2", "UI/League/hplm2ui_di.png");
    }
    if (auto* floor = dynamic_cast<engine::Widget*>(row.find("Image_zhandou_floor_2"))) floor->setTouchEnabled(false);
    // The first place has nobody above it to pass, and an empty `onMoveUp` counts as false.
    const bool button = onMoveUp && place > 1;
    social::setShown(row, "Button_tiaozheng_zd", button);
    // Captured by value because a press comes after this function has returned.
    if (button) onRelease(row.find("Button_tiaozheng_zd"), true, [onMoveUp, place] { onMoveUp(place); });
    rows.push_back(row);
    return row.root();
  });
  return rows;
}

}  // namespace app
