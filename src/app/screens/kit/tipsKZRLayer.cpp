/*
 * Announces a monster strike noted in TollgateNotices. show() takes the pending id, and the
 * constructor fills in the monster from the config tables and starts an entrance effect over it.
 * Image_floor stays hidden until the effect completes, or appears at once when the effect cannot
 * play.
 */
#include "app/screens/kit/tipsKZRLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

namespace app {
namespace {

ModelLoader loader() { return ModelLoader::forClient(); }

}  // namespace

bool tipsKZRLayer::show() {
  TollgateNotices& notices = TollgateNotices::shared();
  if (notices.tollgate().strike_config_id == 0) return false;
  const std::int64_t strike = notices.tollgate().strike_config_id;
  // Cleared before the popup is built, so one strike is offered once even if adding it to the
  // scene fails. The constructor gets the id as an argument for that reason.
  notices.tollgate().strike_config_id = 0;
  auto popup = std::make_shared<tipsKZRLayer>(strike);
  return addToRunningScene(popup, popup->defaultZOrder());
}

tipsKZRLayer::tipsKZRLayer(std::int64_t strikeConfigId) {
  buildLayout("TollgateUIall/tips/xijizhe");
  const Row strike = kitRow("st_monster_strike", strikeConfigId);
  // The strike row names the monster; name and icon come from the hero row, quality and level from
  // the strike.
  const Row hero = kitRow("st_hero", strike.integer("monster_id"));
  cell::setText(uimap_, "Text_name", hero.text("name"));
  cell::setTextColor(uimap_, "Text_name", kitQualityColor(strike.whole("quality")));
  cell::setText(uimap_, "Text_LV", "LV." + std::to_string(strike.integer("level")));
  engine::Node& panel = uimap_.at("Panel_morlmon");
  panel.removeAllChildren();
  if (auto model = loader().loadPetModleSp(hero.whole("icon_id"))) {
    // Bottom centre of the panel: a width of 300 puts it at x 150, y 0.
    model->setPosition({panel.contentSize().width / 2, 0});
    model->animation().play("stand", 1);
    panel.addChild(model);
  }
  cell::setVisible(uimap_, "Image_floor", false);

  auto effect = loader().loadUITX("TX_xijizhe", "TX/TX_xijizhe/TX_xijizhe.ExportJson");
  // A loaded effect without a playable Animation3 also takes the else branch; otherwise no
  // completion would ever reveal Image_floor.
  if (effect != nullptr && effect->animation().play("Animation3", 0)) {
    const engine::Size screen = engine::Director::instance().visibleSize();
    effect->setPosition({screen.width / 2, screen.height / 2});
    effect->animation().setMovementListener([this](engine::MovementEventType type, const std::string& movement) {
      if (type == engine::MovementEventType::Complete && movement == "Animation3") effectEnded();
    });
    addChild(effect, 1);
    // effectEnded looks the effect up by this name.
    effect->setName("TX_xijizhe");
  } else {
    cell::setVisible(uimap_, "Image_floor", true);
  }
  onRelease(uimap_.find("Button_go"), true, [] { kitEnterScene("RocketsScene"); });
  onRelease(uimap_.find("Button_return"), true, [this] { close(); });
}

// Called from the effect's own movement listener, so the effect is stopped and hidden rather than
// removed, which could destroy the callback while it runs.
void tipsKZRLayer::effectEnded() {
  if (engine::Node* effect = childByName("TX_xijizhe")) {
    if (auto* armature = dynamic_cast<engine::ArmatureNode*>(effect)) armature->animation().stop();
    effect->setVisible(false);
  }
  cell::setVisible(uimap_, "Image_floor", true);
}

}  // namespace app
