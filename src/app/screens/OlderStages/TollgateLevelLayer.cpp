/*
 * Lists the stages of one lair and leads from a tapped row to that stage's dialog. It uses the
 * stage dialog's layout with the star row and detail panel hidden and the pick list shown. The
 * constructor reads the lair's first stage and stage count, which fix first_ and boss_, and draws
 * each row's state once. A tap goes through tapRow, which turns away won story stages, then
 * openTollgate, which turns away locked ones.
 */
#include "app/screens/OlderStages/TollgateLevelLayer.h"

#include "app/base/IconPath.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/OlderStages/OlderStageRules.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/OlderStages/TollgateInfoLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

namespace kit = older_stage_kit;

using older_stage_kit::tollgateText;

}  // namespace

TollgateLevelLayer::TollgateLevelLayer(int lair) {
  buildLayout("TollgateUIall/Tollgate_tiaozhanUI");
  const ConfigData* config = kit::config();
  DyTollgate* tollgate = kit::tollgate();
  const Row lairRow = config ? config->row("st_lair", lair) : Row();
  const int icon = lairRow.whole("icon_id");
  kit::setShown(uimap_, "Button_help", false);
  kit::clipPicture(uimap_, "Image_lihui", "Sprite_black", IconPath::tollgateLihui(icon));
  uimap_.at<engine::Text>("Text_name").setString(kit::petName(icon));
  kit::setShown(uimap_, "ProjectNode_star", false);
  kit::setShown(uimap_, "Node_tollgateDetail", false);
  onRelease(uimap_.find("Button_guanbianniu"), true, [this] { close(); });
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_tollgatePick"));
  // Without the list or the stage records the picker still opens, with portrait, name and close
  // button but no rows.
  if (list == nullptr || tollgate == nullptr) {
    openEffect();
    return;
  }
  list->setVisible(true);
  list->removeAllChildren();
  list->setBounceEnabled(true);
  const int count = lairRow.whole("tollgate_num");
  first_ = lairRow.whole("start_tollgate");
  // The boss is the lair's last stage: a start of 101 with 5 stages gives 105.
  boss_ = first_ + count - 1;
  const float width = list->contentSize().width;
  const float inner = older_stages::innerHeightFor(count, kRowHeight, list->contentSize().height);
  list->setInnerContainerSize({width, inner});
  for (int i = 1; i <= count; ++i) {
    const int stage = first_ + i - 1;
    const Row stageRow = config->row("st_tollgate", stage);
    UiMap cell = UiBuilder::shared().createCellNode("TollgateUIall/Tollgate_tollgatePick");
    if (!cell.root()) continue;
    // Y grows upwards, so row 1 goes to the top. With an inner height of 645 for 5 rows it is
    // centred at 645 + 64.5 - 129 = 580.5, and row 5 at 64.5.
    kit::centreCell(cell, {width / 2, inner + kRowHeight / 2 - kRowHeight * static_cast<float>(i)}, {415, kRowHeight});
    if (auto* picture = dynamic_cast<engine::ImageView*>(cell.find("Image_tollgatePicture"))) {
      picture->setImage(IconPath::TollgateButtonImg(stageRow.whole("icon_id")));
      onRelease(picture, false, [this, stage] { tapRow(stage); });
    }
    cell.at<engine::Text>("Text_tollgateName").setString(stageRow.text("name"));
    const bool isBoss = stage == boss_;
    // The boss is left out because it can be played again after a win, so its pass mark is hidden
    // even when it is won.
    const bool playedStory = !isBoss && tollgate->hasWinTollgate(stage);
    kit::setShown(cell, "Image_blackCover", false);
    if (!playedStory) kit::setShown(cell, "Image_pass", false);
    kit::setShown(cell, "Image_normal", !isBoss);
    kit::setShown(cell, "Image_boss", isBoss);
    kit::setShown(cell, "Image_story", !isBoss);
    kit::setShown(cell, "Image_bossTollgate", isBoss);
    const bool open = tollgate->canEnterTollgate(stage);
    if (auto* picture = cell.find("Image_tollgatePicture")) setGray(*picture, !open);
    kit::setShown(cell, "Image_unOpen", !open);
    list->addChild(cell.root());
    rows_.push_back(std::move(cell));
  }
  openEffect();
}

// A stage outside the rows gives a shared empty map. The test against first_ comes first because a
// negative difference wraps round in the unsigned index.
UiMap& TollgateLevelLayer::row(int stage) {
  static UiMap none;
  const auto at = static_cast<std::size_t>(stage - first_);
  return stage >= first_ && at < rows_.size() ? rows_[at] : none;
}

void TollgateLevelLayer::tapRow(int stage) {
  DyTollgate* tollgate = kit::tollgate();
  if (tollgate == nullptr) return;
  if (stage != boss_ && tollgate->hasWinTollgate(stage)) return MoveMessage::show(tollgateText("msg_story_node_once"));
  openTollgate(stage);
}

void TollgateLevelLayer::openTollgate(int stage) {
  DyTollgate* tollgate = kit::tollgate();
  if (tollgate == nullptr) return;
  if (!tollgate->canEnterTollgate(stage)) return MoveMessage::show(tollgateText("msg_level_not_open"));
  // The dialog is not added as a child of the picker, since the picker closes next and would take
  // it along.
  UILayer::show<TollgateInfoLayer>(stage);
  close();
}

void TollgateLevelLayer::close() { closeWithEffect(); }

}  // namespace app
