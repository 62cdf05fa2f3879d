/*
 * Lets the player pick a difficulty of one career stage and start it. The constructor prepares the
 * four cells, closes those not yet open and selects the highest open one. setLevelSelect writes
 * the chosen stage into the shared DyTollgate record, and the challenge and reward buttons read it
 * back from there, so the record links choice and action. The stage numbers and level limits come
 * from the gate type's configuration row.
 */
#include "app/screens/OlderStages/TollgateDailyLevelLayer.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/OlderStages/OlderStageRules.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/OlderStages/TollgateDailyRewardLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/StageBattleStart.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/VIPLayer.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

namespace kit = older_stage_kit;

using older_stage_kit::dailyTollgateText;

const engine::Color3B kCareerColour{255, 235, 34};
constexpr engine::Size kTipSize{254, 46};

Row gateRow(int gateType) {
  const ConfigData* config = kit::config();
  return config ? config->row("st_limit_gate", gateType) : Row();
}

}  // namespace

TollgateDailyLevelLayer::TollgateDailyLevelLayer(int career, int gateType) : career_(career), gateType_(gateType) {
  buildLayout("DailyCopyUIall/DailyCopyUIView_classBattle");
  if (auto* card = dynamic_cast<engine::ImageView*>(uimap_.find("Image_baseMap_05"))) card->setImage(IconPath::careerCard(career));
  buildTip();
  onRelease(uimap_.find("Button_X"), true, [this] { closeWithEffect(); });
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"))) {
    list->setDirection(engine::ScrollDirection::Horizontal);
    list->setInnerContainerSize({610, 233});
  }
  int highest = 0;
  for (int i = 1; i <= kDifficulties; ++i) {
    engine::Node* node = uimap_.find("ProjectNode_difficult_0" + std::to_string(i));
    UiMap cell(node ? node->shared_from_this() : nullptr, nullptr);
    // Stored even when the node is missing, so that cells_[i - 1] always belongs to difficulty i.
    // Users of cells_ must therefore allow for an empty root.
    cells_.push_back(cell);
    if (node == nullptr) continue;
    if (auto* label = dynamic_cast<engine::Text*>(findBelow(*node, "Text_difficulty")))
      label->setString(fillText(dailyTollgateText("difficulty"), {static_cast<long long>(i)}));
    auto* icon = dynamic_cast<engine::ImageView*>(findBelow(*node, "Image_icon"));
    if (icon) icon->setImage(IconPath::tollgateDailyLevelIcon(i));
    // The last cell has no neighbour after it, so its divider is hidden.
    if (i == kDifficulties)
      if (auto* divider = findBelow(*node, "Image_baseMap_02")) divider->setVisible(false);
    // The loop runs upwards, so the last open difficulty wins. With limits of 15, 30, 45 and 60
    // and a stage behind each, a level 40 player ends with 2.
    if (isOpen(i)) highest = i;
    auto* box = dynamic_cast<engine::CheckBox*>(findBelow(*node, "CheckBox"));
    if (box == nullptr) continue;
    // Lets a touch that starts on a box reach the list too, so the list can still be dragged from
    // there.
    box->setSwallowTouches(false);
    // Closed boxes get the listener as well; tapDifficulty answers them with the level they need.
    box->addEventListener([this, i](engine::CheckBox&, engine::CheckBoxEvent) { tapDifficulty(i); });
    if (isOpen(i)) continue;
    if (icon) setGray(*icon, true);
    auto grey = createCheckBoxGraySprite(*box);
    grey->setPosition(box->position());
    // The grey copy sits one step below the box, which is made fully transparent instead of
    // hidden. The player sees the copy while the real box still takes the taps.
    box->parent()->addChild(grey, box->localZOrder() - 1);
    box->setOpacity(0);
  }
  // With no difficulty open, nothing is selected and selected_ stays 0.
  if (highest > 0) {
    setLevelSelect(highest);
    scrollSelectedToCenter(highest);
  }
  DyTollgate* tollgate = kit::tollgate();
  const int most = tollgate ? tollgate->getDailyTollgateMaxTimes(gateType_) : 0;
  // Remaining tries are the maximum minus those used: 2 and 1 read "1/2", and without a record the
  // text is "0/0".
  const int left = most - (tollgate ? tollgate->getDailyTollgateTimes(gateType_) : 0);
  uimap_.at<engine::Text>("Text_remainTimes").setString(fillText("%d/%d", {static_cast<long long>(left), static_cast<long long>(most)}));
  onRelease(uimap_.find("Button_challenge"), true, [this] { challenge(); });
  onRelease(uimap_.find("Button_rewardView"), true, [this] {
    // The stage is read at the moment of the tap, so the rewards follow a difficulty chosen after
    // the layer opened. A stage of 0 opens nothing.
    if (DyTollgate* records = kit::tollgate(); records && records->current_tollgate_id != 0) showTollgateRewards(records->current_tollgate_id);
  });
  openEffect();
}

// Replaces the plain tip with a rich text in three pieces, so that the career name alone can have
// its own colour. The hidden original still supplies the font, size, position and parent.
void TollgateDailyLevelLayer::buildTip() {
  auto* tip = dynamic_cast<engine::Text*>(uimap_.find("Text_tip"));
  if (tip == nullptr || tip->parent() == nullptr) return;
  tip->setVisible(false);
  auto rich = engine::RichText::create();
  rich->setContentSize(kTipSize);
  const auto white = engine::Color3B::white();
  rich->pushBackElement(engine::RichElement::makeText(1, white, 255, dailyTollgateText("tollgate_buff_tips1"), tip->fontName(), tip->fontSize()));
  rich->pushBackElement(engine::RichElement::makeText(2, kCareerColour, 255, kitItem("chinese_career_name", career_), tip->fontName(), tip->fontSize()));
  rich->pushBackElement(engine::RichElement::makeText(3, white, 255, dailyTollgateText("tollgate_buff_tips2"), tip->fontName(), tip->fontSize()));
  rich->setAnchorPoint({0.5f, 0.5f});
  rich->setPosition(tip->position());
  tip->parent()->addChild(rich);
}

// The index becomes part of the column name: difficulty 2 reads min_level2 here and tollgate_id2
// in stageOf.
int TollgateDailyLevelLayer::minLevel(int index) const { return gateRow(gateType_).whole("min_level" + std::to_string(index)); }
int TollgateDailyLevelLayer::stageOf(int index) const { return gateRow(gateType_).whole("tollgate_id" + std::to_string(index)); }
// A stage number of 0 means the difficulty does not exist, so it stays closed at any level.
bool TollgateDailyLevelLayer::isOpen(int index) const { return stageOf(index) != 0 && kitPlayerLevel() >= minLevel(index); }

// A box reports its own flip; the picker decides what stays selected.
void TollgateDailyLevelLayer::tapDifficulty(int index) {
  // Selecting again also covers a tap on the chosen box: the tap has unticked it, and
  // setLevelSelect ticks it back.
  if (isOpen(index)) return setLevelSelect(index);
  // The tap has already ticked the closed box, so the tick is taken back; the current selection is
  // untouched. The index must be one whose cell exists, which holds for calls from the box
  // listeners.
  if (auto* box = dynamic_cast<engine::CheckBox*>(findBelow(*cells_[static_cast<std::size_t>(index - 1)].root(), "CheckBox"))) box->setSelected(false);
  MoveMessage::show(fillText(dailyTollgateText("careertollgate_level_short"), {static_cast<long long>(minLevel(index))}));
}

// Does not test whether the difficulty is open; the constructor and tapDifficulty do that before
// calling.
void TollgateDailyLevelLayer::setLevelSelect(int index) {
  selected_ = index;
  if (DyTollgate* tollgate = kit::tollgate()) tollgate->current_tollgate_id = stageOf(index);
  for (int i = 1; i <= kDifficulties; ++i) {
    const UiMap& cell = cells_[static_cast<std::size_t>(i - 1)];
    if (!cell.root()) continue;
    // Each box is set, not just the new one, so the previous choice loses its tick and one box
    // remains selected.
    if (auto* box = dynamic_cast<engine::CheckBox*>(findBelow(*cell.root(), "CheckBox"))) box->setSelected(i == index);
  }
}

void TollgateDailyLevelLayer::scrollSelectedToCenter(int index) {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  if (list == nullptr) return;
  const float x = older_stages::listOffsetFor(index, kDifficulties, list->innerContainerSize().width, list->contentSize().width, 0);
  // Just the horizontal position changes; the vertical one is passed back as it was.
  list->setInnerContainerPosition({x, list->innerContainerPosition().y});
}

// Works on the stage in the shared record and checks in a fixed order: energy first, then tries. A
// player short of both is therefore led to buying energy and does not see the message about tries.
void TollgateDailyLevelLayer::challenge() {
  DyTollgate* tollgate = kit::tollgate();
  const ConfigData* config = kit::config();
  if (tollgate == nullptr || config == nullptr) return;
  const int stage = tollgate->current_tollgate_id;
  const Row row = config->row("st_tollgate", stage);
  if (!row) return;
  // Having exactly the cost is enough: at a cost of 6, 6 energy goes on and 5 opens the purchase.
  if (kit::playerEnergy() < row.integer("energy")) return VIPLayer::checkBuyEnergy();
  if (tollgate->getDailyTollgateTimes(gateType_) >= tollgate->getDailyTollgateMaxTimes(gateType_)) return MoveMessage::show(dailyTollgateText("time_short"));
  // The career is copied into the callback, so it does not rely on this layer still existing when
  // the editor finishes.
  kit::throughLineupEditor(*this, [career = career_] { gotoCareerBattle(career); });
}

void TollgateDailyLevelLayer::showTollgateRewards(int stage) { addChild(std::make_shared<TollgateDailyRewardLayer>(stage)); }

}  // namespace app
