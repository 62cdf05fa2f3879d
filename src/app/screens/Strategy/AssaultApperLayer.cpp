/*
 * Plays the arrival banner for the strike named by the hub's `add_strike_id` and fills in its
 * details halfway through. The constructor wires both buttons and starts the action sequence,
 * whose first callback runs `showDetails`. That lookup needs `add_strike_id` still set, and the
 * buttons are what clear it here.
 */
#include "app/screens/Strategy/AssaultApperLayer.h"

#include "app/records/Strategy/AssaultRules.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Strategy/StandingModel.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

void letItGo() {
  if (StrategyData* hub = BattleServices::current().strategy) hub->add_strike_id = 0;
}

}  // namespace

AssaultApperLayer::AssaultApperLayer() {
  setName("AssaultApperLayer");
  buildLayout("StrategyUIall/StrategyUIView_Assault_appear");
  // Hidden until `showDetails` has filled in the name, level and model.
  if (engine::Node* pick = uimap_.find("Node_pick")) pick->setVisible(false);
  onRelease(uimap_.find("Button_giveUp"), true, [this] {
    letItGo();
    close();
  });
  onRelease(uimap_.find("Button_fight"), true, [this] {
    letItGo();
    close();
    // The attackers page is the hub's attackers mode: the hub reopens it on entry.
    if (StrategyData* hub = BattleServices::current().strategy) hub->map_type = StrategyData::MAP_TYPE_ASSAULT;
    kitEnterScene("StrategyScene");
  });
  if (engine::Node* banner = uimap_.find("Image_word_appear")) {
    const float width = engine::Director::instance().visibleSize().width;
    const engine::Vec2 centre = banner->position();
    // Starts one screen width left of its layout place: with a width of 1000 and a centre at 500
    // it runs from -500 through 500 to 1500.
    banner->setPosition(centre.x - width, centre.y);
    banner->runAction(engine::Sequence::create(
        engine::MoveTo::create(Move_Time, centre), engine::CallFunc::create([this] { showDetails(); }),
        engine::DelayTime::create(Stay_Time), engine::MoveTo::create(Move_Time, {centre.x + width, centre.y}),
        engine::Hide::create()));  // swept off the screen, it is put away
  }
}

void AssaultApperLayer::showDetails() {
  const StrategyData* hub = BattleServices::current().strategy;
  const StrikeRecord* record = nullptr;
  if (hub)
    for (const auto& r : hub->strike_data)
      if (r.strike_id == hub->add_strike_id) record = &r;
  // When no strike matches, row 0 is asked for; a row that isn't found gives an empty name.
  const Row row = kitRow("st_monster_strike", record ? record->config_id : 0);
  if (auto* name = dynamic_cast<engine::Text*>(uimap_.find("Text_name_N"))) {
    name->setString(row ? row.text("name") : std::string());
    // A quality without a colour of its own falls back to white.
    name->setColor(assault_rules::qualityColour(row.whole("quality")).value_or(engine::Color3B{255, 255, 255}));
  }
  if (auto* level = dynamic_cast<engine::Text*>(uimap_.find("Text_level_N"))) level->setString("LV " + std::to_string(row.integer("level_min")));
  showStandingModel(uimap_.find("Node_armature"), kitRow("st_hero", row.integer("monster_id")).whole("icon_id"));
  if (engine::Node* pick = uimap_.find("Node_pick")) pick->setVisible(true);
}

}  // namespace app
