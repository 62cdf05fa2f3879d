/*
 * Runs a handbook: a column of categories, one of which can unfold its sub-entries, and a text
 * area with jump buttons. chooseCategory folds what is open, unfolds the new category and shows
 * its text; toggleCategory folds or unfolds the current one, and chooseSubEntry changes only the
 * marked entry and the text. index_, sub_ and open_ hold the state between taps, while subset_ is
 * filled by unfold and emptied by fold. Both animate with movetime_ and derive their targets from
 * restY.
 */
#include "app/screens/Activity/RaiderLayer.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RichTextHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr float kTextWidth = 681, kTextHeight = 375, kRichWidth = 679, kFontSize = 24;
constexpr float kColumnWidth = 208, kSubWidth = 161;
constexpr const char* kBackdrop = "UI/GeneralUI/baseMap/baseMap_011.png";

// Resting height of category k, counted from 1, relative to bigButton_: the first is at -40, each
// next one kCategoryStep lower.
float restY(int k) { return -40 - RaiderLayer::kCategoryStep * static_cast<float>(k - 1); }
void look(UiMap& cell, const char* normal, const char* pressed, bool chosen) {
  if (auto* n = cell.find(normal)) n->setVisible(!chosen);
  if (auto* p = cell.find(pressed)) p->setVisible(chosen);
}
}  // namespace

std::string DyRaider::checkboxName(int k) { return kitItem("raiderui", "checkboxName", k); }

std::vector<std::string> DyRaider::subsetName(int k) {
  std::vector<std::string> names;
  for (int s = 1;; ++s) {
    // The table key counts categories from 0, so category 3 reads subsetName2. Its entries count
    // from 1 and end at the first empty name.
    const std::string& name = kitItem("raiderui", "subsetName" + std::to_string(k - 1), s);
    if (name.empty()) break;
    names.push_back(name);
  }
  return names;
}

std::string DyRaider::layerName(int id) { return kitItem("raiderui", "layerName", id); }

// Picks button slots by the number of targets: one uses slot 2, two use 4 and 5, three use 1 to 3.
// Any other count gives no slots, which leaves all the buttons hidden.
std::vector<int> RaiderLayer::slotsFor(std::size_t ids) {
  switch (ids) {
    case 1: return {2};
    case 2: return {4, 5};
    case 3: return {1, 2, 3};
    default: return {};
  }
}

RaiderLayer::RaiderLayer(int index) : UILayer(true) {
  buildLayout("GeneralUIall/GeneralUIView_newHandBook/GeneralUIView_newHandBook");
  if (auto* title = dynamic_cast<engine::Text*>(uimap_.find("Text_illustrate_N"))) title->setString("");
  onRelease(uimap_.find("Button_back"), true, [this] { closeWithEffect(); });
  auto& column = uimap_.at<engine::ScrollView>("ScrollView_checkbox");
  column.removeAllChildren();
  // Categories, sub-entries and backdrop hang under this one node at the column's top edge, so
  // their heights are negative offsets. When the column grows, moving this node carries them all.
  bigButton_ = std::make_shared<engine::Node>();
  bigButton_->setName("Node_bigButton");
  bigButton_->setPosition(kColumnWidth / 2, kColumnHeight);
  column.addChild(bigButton_);
  uimap_.at<engine::ScrollView>("ScrollView_text").setBounceEnabled(true);
  for (int k = 1; k <= kCategories; ++k) {
    UiMap cell = UiBuilder::shared().createCellNode("GeneralUIall/GeneralUIView_newHandBook/GeneralUIView_checkbox");
    if (!cell.root()) continue;
    cell.root()->setPosition(0, restY(k));
    // Layer 1 lies above the sub-entries (0) and the backdrop (-1), so the entries slide out from
    // behind their category.
    bigButton_->addChild(cell.root(), 1);
    if (auto* name = dynamic_cast<engine::Text*>(cell.find("Text_button_name_N"))) name->setString(DyRaider::checkboxName(k));
    onRelease(cell.find("Image_button_normal"), true, [this, k] { chooseCategory(k); });
    onRelease(cell.find("Image_button_press"), true, [this] { toggleCategory(); });
    checkbox_.push_back(std::move(cell));
  }
  for (int slot = 1; slot <= 5; ++slot)
    if (auto* button = uimap_.find("Button_skip_0" + std::to_string(slot))) {
      button->setVisible(false);
      onRelease(button, true, [this, slot] {
        // The target is read at the tap, not captured, because showText refills jumps_ for each
        // text.
        if (jumps_[static_cast<std::size_t>(slot - 1)] != 0) FastGoHelper::shared().OpenScene(jumps_[static_cast<std::size_t>(slot - 1)]);
      });
    }
  index_ = index >= 1 && index <= kCategories ? index : 1;
  // The animations read this member, so the longer time covers only the opening call below; later
  // taps use 0.1.
  movetime_ = index_ != 1 ? 0.3f : 0.1f;
  chooseCategory(index_);
  movetime_ = 0.1f;
  openEffect();
}

void RaiderLayer::restCategories() {
  for (int k = 1; k <= static_cast<int>(checkbox_.size()); ++k) {
    auto& cell = *checkbox_[static_cast<std::size_t>(k - 1)].root();
    // A slide still running would compete with the new one. The target is absolute, so an
    // interrupted cell still ends at its rest.
    cell.stopAllActions();
    cell.runAction(engine::MoveTo::create(movetime_, {0, restY(k)}));
  }
  auto& column = uimap_.at<engine::ScrollView>("ScrollView_checkbox");
  column.setInnerContainerSize({kColumnWidth, kColumnHeight});
  bigButton_->setPosition(kColumnWidth / 2, kColumnHeight);
  column.scrollToTop(movetime_, false);
}

void RaiderLayer::fold() {
  for (std::size_t s = 0; s < subset_.size(); ++s) {
    auto node = subset_[s].root();
    node->stopAllActions();
    // Each entry goes back up as far as it came down, 3 * kStep for the third, and then removes
    // itself. The callback holds the node, so it survives the clearing of subset_.
    const float up = kStep * static_cast<float>(s + 1);
    node->runAction(engine::Sequence::create(engine::MoveBy::create(movetime_, {0, up}),
                                             engine::CallFunc::create([node] { node->removeFromParent(); })));
  }
  // Emptied at once, while the old cells still slide, so that unfold can fill it for the next
  // category.
  subset_.clear();
  if (backgroup_) backgroup_->removeFromParent();
  backgroup_.reset();
  restCategories();
}

void RaiderLayer::unfold(int k) {
  const auto names = DyRaider::subsetName(k);
  const float n = static_cast<float>(names.size());
  // Only categories below k make room: with k = 2 and three names, the third and later ones go 3 *
  // kStep lower. Stopping their actions also ends the return slide that fold may just have
  // started.
  for (int j = k + 1; j <= static_cast<int>(checkbox_.size()); ++j) {
    auto& cell = *checkbox_[static_cast<std::size_t>(j - 1)].root();
    cell.stopAllActions();
    cell.runAction(engine::MoveTo::create(movetime_, {0, restY(j) - n * kStep}));
  }
  auto& column = uimap_.at<engine::ScrollView>("ScrollView_checkbox");
  // The inner height and bigButton_ rise by the same amount, which keeps the first category at the
  // top edge.
  column.setInnerContainerSize({kColumnWidth, kColumnHeight + n * kStep});
  bigButton_->setPosition(kColumnWidth / 2, kColumnHeight + n * kStep);
  column.scrollToTop(movetime_, false);
  if (names.empty()) return;
  const float y = restY(k);
  auto backdrop = std::make_shared<engine::ImageView>();
  backdrop->setImage(kBackdrop);
  backdrop->setContentSize({kSubWidth, n * kStep});
  // Centred on the entries: with two names the centre is y - 1.5 * kStep, midway between the
  // entries at y - kStep and y - 2 * kStep.
  backdrop->setPosition(0, y - n * kStep / 2 - kStep / 2);
  bigButton_->addChild(backdrop, -1);
  backgroup_ = backdrop;
  for (std::size_t s = 0; s < names.size(); ++s) {
    UiMap cell = UiBuilder::shared().createCellNode("GeneralUIall/GeneralUIView_newHandBook/GeneralUIView_checkbox_subset");
    if (!cell.root()) continue;
    // Starts at the category's own height; the move below takes entry number sub down by sub
    // steps.
    cell.root()->setPosition(0, y);
    bigButton_->addChild(cell.root(), 0);
    if (auto* name = dynamic_cast<engine::Text*>(cell.find("Text_subset_button_name_N"))) name->setString(names[s]);
    look(cell, "Image_subset_button_normal", "Image_subset_button_press", false);
    const int sub = static_cast<int>(s) + 1;
    onRelease(cell.find("Image_subset_button_normal"), true, [this, sub] { chooseSubEntry(sub); });
    cell.root()->runAction(engine::MoveBy::create(movetime_, {0, -kStep * static_cast<float>(sub)}));
    subset_.push_back(std::move(cell));
  }
}

void RaiderLayer::chooseCategory(int k) {
  if (k < 1 || k > kCategories) return;
  // Must run before index_ changes and unfold refills subset_, or the old entries would stay in
  // the column.
  if (!subset_.empty() || backgroup_) fold();
  index_ = k;
  sub_ = 0;
  for (int j = 1; j <= static_cast<int>(checkbox_.size()); ++j) {
    look(checkbox_[static_cast<std::size_t>(j - 1)], "Image_button_normal", "Image_button_press", j == k);
    open_[static_cast<std::size_t>(j - 1)] = j == k;
  }
  unfold(k);
  showText(k, 0);
}

void RaiderLayer::toggleCategory() {
  // The index is in range because the constructor and chooseCategory only set index_ to 1 up to
  // kCategories.
  auto& open = open_[static_cast<std::size_t>(index_ - 1)];
  if (open) fold();
  else unfold(index_);
  open = !open;
  sub_ = 0;
  showText(index_, 0);
}

void RaiderLayer::chooseSubEntry(int s) {
  // After a fold subset_ is empty, so a tap on an entry that is still sliding away does nothing.
  if (s < 1 || s > static_cast<int>(subset_.size())) return;
  sub_ = s;
  for (std::size_t j = 0; j < subset_.size(); ++j)
    look(subset_[j], "Image_subset_button_normal", "Image_subset_button_press", static_cast<int>(j) + 1 == s);
  showText(index_, s);
}

void RaiderLayer::showText(int k, int s) {
  Row row;
  if (auto* model = kitModel())
    for (const Row& r : model->config().list("st_newhand_content", 1000 + k))
      if (r.integer("sub_id") == 10000 + 10 * k + s) row = r;
  auto& area = uimap_.at<engine::ScrollView>("ScrollView_text");
  area.removeAllChildren();
  auto rich = engine::RichText::create();
  for (auto& element : RichTextHelper::createRichTextEnums(row.text("desc"), kFontSize)) rich->pushBackElement(std::move(element));
  rich->setContentSize({kRichWidth, 0});
  // Pins the top left corner to the top of the area, so the text runs downwards from there.
  rich->setAnchorPoint({0, 1});
  rich->setPosition(1, kTextHeight);
  area.addChild(rich);
  area.setInnerContainerSize({kTextWidth, kTextHeight});
  area.jumpToTop();
  std::vector<int> ids;
  for (const char* column : {"ui_id_01", "ui_id_02", "ui_id_03"})
    if (const auto id = row.integer(column); id != 0) ids.push_back(static_cast<int>(id));
  // Cleared first, so that a slot this text does not use keeps no target from the one before.
  jumps_ = {};
  const auto slots = slotsFor(ids.size());
  for (std::size_t i = 0; i < slots.size(); ++i) jumps_[static_cast<std::size_t>(slots[i] - 1)] = ids[i];
  for (int slot = 1; slot <= 5; ++slot) {
    const int id = jumps_[static_cast<std::size_t>(slot - 1)];
    if (auto* button = uimap_.find("Button_skip_0" + std::to_string(slot))) button->setVisible(id != 0);
    if (auto* label = dynamic_cast<engine::Text*>(uimap_.find("Text_buttonText_0" + std::to_string(slot))))
      label->setString(id != 0 ? DyRaider::layerName(id) : "");
  }
}

}  // namespace app
