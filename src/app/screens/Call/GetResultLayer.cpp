/*
 * Plays a draw's movement, then shows its rewards one cell at a time and ends with the buttons.
 * The constructor splits the rewards and fills the hidden cells, and onEnter() either starts the
 * draw's armature or goes straight to popNext(). When the movement ends, drawEnded() uncovers the
 * popup and starts the same chain. From there popNext() and onCellShown() call each other until
 * the pop order is used up, with a pet reveal able to hold the chain in between. The armatures are
 * held weakly, so each use has to lock them first.
 */
#include "app/screens/Call/GetResultLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/Call/LotteryRows.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Call/PetAppearAniLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

std::string slotName(int slot) { return "FileNode_reward_" + std::to_string(slot); }

// Counts as zero while there is no model, so a price above zero then shows as short.
std::int64_t heldItems(std::int64_t itemId) {
  auto* model = kitModel();
  return model ? model->bagData().itemNum(itemId, Define::Item_Type::ITEM) : 0;
}

}  // namespace

namespace {
constexpr const char* kChestMovement = "chest";

// The standing clip the machine of a draw rests on: each machine has its own.
const char* machineRestMovement(std::optional<int> tag) {
  // Everything but the two normal rows rests on the high clip, the limited rows included.
  const bool normal = tag && (*tag == lottery_row::kNormalOne || *tag == lottery_row::kNormalTen);
  return normal ? "stand_normal" : "stand_high";
}

// The missing tag is handled first because the comparisons below dereference it. A tag that
// matches no machine falls through to the chest, as a missing one does.
const char* drawMovement(std::optional<int> tag) {
  if (!tag) return kChestMovement;
  if (*tag == lottery_row::kNormalOne || *tag == lottery_row::kNormalTen) return "normal";
  if (*tag == lottery_row::kHighOne || *tag == lottery_row::kHighTen) return "high";
  if (lottery_row::isLimited(*tag)) return "limit";
  return kChestMovement;
}
constexpr std::uint8_t kBackdropOpacity = 200;
// Up to this many cells stand in one short row, which a narrower panel holds with the buttons.
constexpr std::size_t kShortRow = 3;
constexpr float kShortRowPanelWidth = 480;
}  // namespace

// The armatures are kept only as weak pointers, so the caller or the scene must own them while the
// popup is open. waiting_ is settled here, before onEnter(), so the first frame already has a
// clear backdrop and a hidden panel when a movement is to play.
GetResultLayer::GetResultLayer(std::vector<RewardInfo> rewards, Price price, std::optional<int> tag,
                               std::shared_ptr<engine::ArmatureNode> drawAnimation,
                               std::shared_ptr<engine::ArmatureNode> machineAnimation)
    : price_(std::move(price)), tag_(tag), chest_(drawAnimation), machine_(machineAnimation),
      waiting_(drawAnimation != nullptr) {
  // Only the backdrop fades: the layer's own opacity would cascade into every cell and button.
  setBackgroundOpacity(waiting_ ? 0 : kBackdropOpacity);
  buildLayout("Lucky_draw/Node_congratulations_obtain");
  if (waiting_ && uimap_.root()) uimap_.root()->setVisible(false);
  ButtonControl(false, false);
  ShowAgainButton(false);
  // Stays zero unless the tag is one of the two chest rows.
  std::int64_t chestGold = 0;
  if (tag && (*tag == lottery_row::kChestOne || *tag == lottery_row::kChestTen))
    chestGold = kitRow("st_lottery", *tag).integer("const_reward_num_1");
  // Only a draw keeps its gold apart in the label; a tag that only marks whose again button
  // this is (the worship's) shows every reward as a cell, as an untagged popup does.
  const std::optional<int> draw = tag && lottery_row::isDrawRow(*tag) ? tag : std::nullopt;
  // Has to come before placeCells(), which counts and fills the cells from split_.
  split_ = splitResult(rewards, draw, chestGold);
  if (auto* gold = dynamic_cast<engine::Text*>(uimap_.find("Text_congratulations_glod"))) {
    // The label's own text from the layout is the pattern that the gold amount is filled into.
    gold->setString(fillText(gold->string(), {static_cast<long long>(split_.gold)}));
    gold->setVisible(draw.has_value());
  }
  if (auto* icon = dynamic_cast<engine::ImageView*>(uimap_.find("Image_currency")))
    icon->setImage("UI/icon/daoju/" + std::to_string(price_.prop_id) + ".png");
  if (auto* cost = dynamic_cast<engine::Text*>(uimap_.find("Text_currency"))) {
    cost->setString(std::to_string(price_.need_num));
    // The colour goes by what the bag holds now, while again() tests the have_num that the caller
    // passed.
    const bool short_ = heldItems(price_.prop_id) < price_.need_num;
    cost->setTextColor(short_ ? engine::Color3B{255, 0, 0} : engine::Color3B{255, 255, 255});
  }
  for (const char* name : {"Button_confirm", "Button_confirm_2"})
    onRelease(uimap_.find(name), true, [this] {
      closeChest();
      close();
    });
  onRelease(uimap_.find("Button_again"), true, [this] { again(); });
  // The tutorial's draw: its result can only be left through the reveal and the pointer.
  if (tutorialStep() == kTutorialDrawStep)
    for (const char* name : {"Button_confirm", "Button_again"})
      if (auto* button = dynamic_cast<engine::Widget*>(uimap_.find(name))) button->setTouchEnabled(false);
  placeCells();
}

// started_ lets the sequence begin only once, so entering the stage again neither replays the
// movement nor pops a cell out of turn.
void GetResultLayer::onEnter() {
  UILayer::onEnter();
  if (started_) return;
  started_ = true;
  auto chest = chest_.lock();
  if (!chest) {
    waiting_ = false;
    return popNext();
  }
  // The callback holds the layer weakly: if the popup is gone before the movement ends, nothing
  // happens.
  std::weak_ptr<GetResultLayer> weak = std::static_pointer_cast<GetResultLayer>(shared_from_this());
  ModelLoader::playOnce(chest.get(), drawMovement(tag_), *this, kChestSeconds, [weak] {
    if (auto layer = weak.lock()) layer->drawEnded();
  });
}

// A popup without a tag counts as a chest, and so does a tag below kNormalOne or above
// kLimitedLast.
bool GetResultLayer::isChest() const {
  return !tag_ || *tag_ < lottery_row::kNormalOne || *tag_ > lottery_row::kLimitedLast;
}

// Clearing waiting_ first makes a second call return at once, so the pop chain can't be started
// twice.
void GetResultLayer::drawEnded() {
  if (!waiting_) return;
  waiting_ = false;
  if (!isChest()) {
    if (auto draw = chest_.lock()) draw->setVisible(false);
    if (auto machine = machine_.lock()) {
      // Playing and stopping at once leaves the machine still on the clip's first frame.
      machine->animation().play(machineRestMovement(tag_), 0);
      machine->animation().stop();
    }
  }
  setBackgroundOpacity(kBackdropOpacity);
  if (uimap_.root()) uimap_.root()->setVisible(true);
  popNext();
}

// Does nothing for a machine's draw, whose armature drawEnded() has already hidden, or when the
// armature no longer exists.
void GetResultLayer::closeChest() {
  auto chest = chest_.lock();
  if (!chest || !isChest()) return;
  // Back to the first frame of the opening: the chest stands closed again.
  chest->animation().play(kChestMovement, 0);
  chest->animation().stop();
}

// Fills the cells but leaves them hidden for popNext(). Call it once only, as the holder's offset
// is added to its current position and a second call would move it again.
void GetResultLayer::placeCells() {
  placement_ = placeResultCells(static_cast<int>(split_.cells.size()));
  // One element more than there are slots lets a slot number, which starts at 1, be the index;
  // element 0 stays unused. If the placement gave slots 5 and 6 to two cells, slotEntry_[5] would
  // be 0, slotEntry_[6] would be 1 and the rest -1.
  slotEntry_.assign(ResultPlacement::kSlots + 1, -1);
  for (std::size_t i = 0; i < placement_.slots.size(); ++i) slotEntry_[placement_.slots[i]] = static_cast<int>(i);
  if (auto* holder = uimap_.find("Node_reward")) holder->setPosition(holder->position() + engine::Vec2{placement_.dx, placement_.dy});
  // The panel is laid out for two full rows: a short row of cells sits in
  // one only as wide as the buttons under it need (a single draw, a worship).
  if (auto* panel = uimap_.find("Image_panel"); panel && split_.cells.size() <= kShortRow)
    panel->setContentSize({kShortRowPanelWidth, panel->contentSize().height});
  for (int slot = 1; slot <= ResultPlacement::kSlots; ++slot) {
    auto* node = uimap_.find(slotName(slot));
    if (!node) continue;
    node->setVisible(false);
    // A slot without a reward stays hidden for good, since the pop order is what makes cells
    // visible.
    if (slotEntry_[slot] < 0) continue;
    UiMap cell = CellHelper::initWithNode(node->shared_from_this());
    CellHelper::setReward(cell, split_.cells[static_cast<std::size_t>(slotEntry_[slot])], true);
    if (auto* bond = cell.find("Image_jiban")) bond->setVisible(false);
  }
}

// Gives 0 without a model, which matches none of the tutorial steps tested here.
std::int64_t GetResultLayer::tutorialStep() {
  auto* model = kitModel();
  return model ? model->roleData().player_info().guide : 0;
}

// Shows the next cell, or the buttons when none is left. The tutorial step is tested on each call
// because it can change while the cells come up. At step 19 the pointer is put on the confirm
// button, once thanks to pointed_, and its callback sets step 20 and enters the home scene.
void GetResultLayer::popNext() {
  if (tutorialStep() == kTutorialDrawStep + 1 && !pointed_) {
    pointed_ = true;
    NewGuildeLayer::show(uimap_.find("Button_confirm"), [] {
      if (auto* model = kitModel()) model->roleData().player_info().guide = kTutorialDrawStep + 2;
      kitEnterScene("HomeScene");
    });
  }
  if (next_ >= placement_.popOrder.size()) {
    // Every cell shown (or none to show): the buttons come.
    ButtonControl(showAgain_, showTip_);
    if (!showAgain_) ShowAgainButton(true);
    return;
  }
  // next_ moves on before the cell is animated, so the popNext() that follows the animation takes
  // the following slot.
  const int slot = placement_.popOrder[next_++];
  auto* node = uimap_.find(slotName(slot));
  // A slot that the layout lacks counts as shown at once; otherwise the chain would stop here and
  // the buttons would never come.
  if (!node) return onCellShown(slot);
  node->setScale(0);
  node->setVisible(true);
  kitSound("Effect_zhaohuanhuode");
  auto self = std::static_pointer_cast<GetResultLayer>(shared_from_this());
  std::weak_ptr<GetResultLayer> weak = self;
  // The next cell starts only after this one has grown to full size: ten cells without a reveal
  // take about 10 x 0.3 = 3 seconds.
  node->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopSeconds, 1.0f), engine::CallFunc::create([weak, slot] {
    if (auto layer = weak.lock()) layer->onCellShown(slot);
  })));
}

// The slot must hold a reward, as it does when it comes from the pop order: a -1 in slotEntry_
// would become a huge index here.
void GetResultLayer::onCellShown(int slot) {
  ++finished_;
  const RewardInfo& entry = split_.cells[static_cast<std::size_t>(slotEntry_[slot])];
  if (entry.reward_type == static_cast<int>(Define::Item_Type::PET)) {
    const Row pet = kitRow("st_hero", entry.item_id);
    if (pet && revealsPet(tag_, pet.whole("quality"), slot)) {
      std::weak_ptr<GetResultLayer> weak = std::static_pointer_cast<GetResultLayer>(shared_from_this());
      // The chain pauses at the return below, and closing the reveal resumes it through popNext().
      // Calling popNext() here as well would pop two cells for one.
      auto reveal = std::make_shared<PetAppearAniLayer>(pet, [weak] {
        if (auto layer = weak.lock()) layer->popNext();
      }, true);
      addChild(reveal, 10);
      return;
    }
  }
  popNext();
}

// With too few of the price item the hint is shown and the popup stays open, though the chest has
// by then been put back on its closed frame.
void GetResultLayer::again() {
  closeChest();
  if (price_.have_num < price_.need_num) {
    MoveMessage::show(price_.hint);
    return;
  }
  const std::optional<int> tag = tag_;
  // Holds a reference until the function ends, since close() may release the last other one. The
  // event goes out after closing and carries an empty std::any for a popup without a tag, so a
  // listener must check for a value before casting to int.
  auto keep = shared_from_this();
  close();
  engine::eventDispatcher().dispatchCustom(kOnceMore, tag ? std::any(*tag) : std::any());
}

void GetResultLayer::SetButtonName(const std::string& name) {
  if (auto* caption = dynamic_cast<engine::Text*>(uimap_.find("Text_again"))) caption->setString(name);
}

// Covers the usual set of buttons and the price; the lone confirm button is switched apart from
// it. The tips need both flags, so hiding the buttons hides the tips too.
void GetResultLayer::ButtonControl(bool isShow, bool showtip) {
  for (const char* name : {"Button_again", "Button_confirm", "Image_currency", "Text_currency"})
    if (auto* node = uimap_.find(name)) node->setVisible(isShow);
  if (auto* tips = uimap_.find("Text_tips")) tips->setVisible(isShow && showtip);
}

// Switches the lone confirm button, not the again button: popNext() shows it just when showAgain_
// is false.
void GetResultLayer::ShowAgainButton(bool show) {
  if (auto* lone = uimap_.find("Button_confirm_2")) lone->setVisible(show);
}

// Looks at the usual confirm button only, so it stays false when the popup ends with the lone one.
bool GetResultLayer::buttonsShown() const {
  auto* confirm = uimap_.find("Button_confirm");
  return confirm && confirm->isVisible();
}

}  // namespace app
