/*
 * Builds the stage rows of one elite chapter and turns taps on them into dialogs, a toast or a
 * chest claim. The constructor reads the hidden-stage flag before fillList, because makeRow and
 * later tapRow both pass it to elite::rowLook, which decides how a row looks and what its tap
 * does. The order of stages_ is the row numbering, so row 1 is stages_[0]. The chosen stage is
 * left in records().current_tollgate_id before a dialog is shown. A chest claim leaves its stage
 * in the static claimedStage_, which the scene's reply handler reads.
 */
#include "app/screens/Elite/EliteTollgateLayer.h"

#include "app/records/Elite/EliteRules.h"
#include "app/roads/BattleServices.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/CampaignState.h"
#include "app/screens/kit/ChestEffect.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

namespace app {

namespace {

using campaign::records;
using campaign::role;

constexpr int kGuideRow = 196;
constexpr const char* kFloor = "UI/Copy/hpjyfb4ui_di3.png";

const ConfigData& config() { return *BattleServices::current().config; }

}  // namespace

std::shared_ptr<EliteTollgateLayer> EliteTollgateLayer::show(int chapter) { return UILayer::show<EliteTollgateLayer>(chapter); }

EliteTollgateLayer::EliteTollgateLayer(int chapter) : chapter_(chapter) {
  buildLayout("Copy_of__elite/Node_Checkpoint");
  uimap_.at<engine::Text>("Text_title").setString(kitRow("st_chapter", chapter_).text("name"));
  uimap_.at<engine::Button>("Button_close").addClickEventListener([this](engine::Widget&) { closeWithEffect(); });
  ishaveHidden = records().haveHiddenTollgate(chapter_);
  fillList();
  openEffect();
}

void EliteTollgateLayer::fillList() {
  auto& list = uimap_.at<engine::ScrollView>("ScrollView_checkpoint");
  list.removeAllChildren();
  stages_ = elite::shownStages(records(), chapter_);
  const engine::Size view = list.contentSize();
  // The inner area is at least as tall as the view, so a short list still starts at the top.
  // Heights count up from the bottom: with five rows and an inner height of 550, row 1 is centred
  // at 550 - 55 = 495 and row 5 at 55.
  const float inner = std::max(view.height, CELL_H * static_cast<float>(stages_.size()));
  list.setInnerContainerSize({view.width, inner});
  for (std::size_t i = 0; i < stages_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    engine::NodePtr cell = makeRow(row, stages_[i]);
    cell->setPosition({view.width / 2, inner - CELL_H / 2 - static_cast<float>(i) * CELL_H});
    list.addChild(cell);
  }
}

engine::NodePtr EliteTollgateLayer::makeRow(int row, int stage) {
  UiMap cell = UiBuilder::shared().createCellNode("Copy_of__elite/Node_task");
  engine::NodePtr root = cell.root();
  root->setName("Node_task_" + std::to_string(row));
  const elite::RowLook look = elite::rowLook(records(), config(), row, stage, ishaveHidden);
  for (int k = 1; k <= 3; ++k) cell.at("Image_star_" + std::to_string(k)).setVisible(look.stars >= k);
  cell.at("Button_chest").setVisible(look.chest);
  cell.at("Node_chest").setVisible(false);
  if (look.chest) {
    // The listener outlives this call, so it holds its own copy of the map; openChest needs that
    // map to find the row's chest nodes.
    auto shared = std::make_shared<UiMap>(cell);
    cell.at<engine::Button>("Button_chest").addClickEventListener([this, stage, shared](engine::Widget&) { openChest(stage, *shared); });
  }
  cell.at("Image_select").setVisible(look.marker);
  const auto icon = kitRow("st_tollgate", stage).integer("icon_id");
  cell.at<engine::ImageView>("Image_picture").setImage("battle/elitebg/" + std::to_string(icon) + ".png");
  if (row < 5) cell.at<engine::ImageView>("Image_floor_task").setImage(kFloor);
  cell.at("Image_stroke").setVisible(row == 5);
  cell.at<engine::Text>("Text_checkpoint_num").setString(std::to_string(row));
  if (look.grey) {
    engine::Node& panel = cell.at("Panel_checkpoint");
    panel.setCascadeColorEnabled(true);
    panel.setColor(getgrayColor());
  }
  auto& picture = cell.at<engine::ImageView>("Image_picture");
  // Row 1 stays touchable while the tutorial points at it, even when its look offers no tap.
  picture.setTouchEnabled(look.tap != elite::RowTap::None || (row == 1 && campaign::guideStep() == kGuideRow));
  picture.addClickEventListener([this, row](engine::Widget&) { tapRow(row); });
  if (row == 1) checkGuide(picture);
  return root;
}

void EliteTollgateLayer::tapRow(int row) {
  // Rows count from 1, so this check keeps the index row - 1 inside stages_.
  if (row < 1 || row > static_cast<int>(stages_.size())) return;
  const int stage = stages_[static_cast<std::size_t>(row - 1)];
  // The look is worked out afresh from the records at each tap, but with the ishaveHidden value
  // read at construction.
  switch (elite::rowLook(records(), config(), row, stage, ishaveHidden).tap) {
    case elite::RowTap::None: return;
    case elite::RowTap::FinishedToast: return MoveMessage::show(kitText("tollgate", "finishedToKill"));
    case elite::RowTap::HiddenDialog:
      records().current_tollgate_id = stage;
      PopupRegistry::shared().show("TollgateEliteYCMessageLayer");
      return;
    case elite::RowTap::EliteDialog:
      records().current_tollgate_id = stage;
      PopupRegistry::shared().show("TollgateEliteMessageLayer");
      return;
  }
}

// The chest is claimed locally when its opening ends, then asked for; the chapter screen below
// shows the reply's rewards.
void EliteTollgateLayer::openChest(int stage, UiMap& cell) {
  // Hidden before the effect starts, so the same chest cannot be tapped again while it opens.
  cell.at("Button_chest").setVisible(false);
  engine::Node& chest = cell.at("Node_chest");
  chest.setVisible(true);
  ChestEffect::open(&chest, "chest_4", chest, [&chest, stage] {
    chest.setVisible(false);
    records().setOtherBoxState(stage);
    // Kept for the scene, which makes this stage's chest claimable again if the server refuses.
    claimedStage_ = stage;
    pro_tollgate::CGetTollgateExtraReward request;
    request.set_tollgate_id(stage);
    kitSend(game_cmd::CGetTollgateExtraReward, request);
  });
}

// The tutorial callback opens the first stage's dialog directly, without asking rowLook as tapRow
// does, and sets the guide step to 0 first.
void EliteTollgateLayer::checkGuide(engine::Node& firstPicture) {
  if (campaign::guideStep() != kGuideRow || stages_.empty()) return;
  NewGuildeLayer::show(&firstPicture, [this] {
    if (RoleData* player = role()) player->player_info().guide = 0;
    records().current_tollgate_id = stages_.front();
    PopupRegistry::shared().show("TollgateEliteMessageLayer");
  });
}

}  // namespace app
