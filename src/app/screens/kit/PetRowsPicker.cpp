/*
 * Shows a list of pets and builds its rows one per frame, which spreads the layout work over
 * frames. Entering takes the ids, sizes the content for every row at once and schedules the first
 * row. Each built row then schedules the next, until the ids run out or the picker exits.
 */
#include "app/screens/kit/PetRowsPicker.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Tweens.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace app {

namespace {
constexpr float kColumnX = 250;
constexpr float kFirstRowY = 60;
constexpr float kSlideFrom = 100;
constexpr float kSlideSeconds = 0.1f;
}  // namespace

PetRowsPicker::PetRowsPicker() {
  buildLayout("buzhentu/xuanze_sj");
  onRelease(uimap_.find("Button_close"), true, [this] { close(); });
}

void PetRowsPicker::onEnter() {
  UILayer::onEnter();
  open_ = true;
  auto& list = uimap_.at<engine::ScrollView>("ScrollView_sj");
  list.innerContainer().removeAllChildren();
  pets_ = listedPets();
  // Five pets give 110 x 4 + 120 = 560; three give 340, which is raised to 478. The size becomes a
  // float before 1 is taken off, so an empty list gives 10 and not a wrapped unsigned number.
  const float height = std::max(kRowStep * (static_cast<float>(pets_.size()) - 1) + 120, kMinInnerHeight);
  list.setInnerContainerSize({list.contentSize().width, height});
  list.jumpToTop();
  curIndex_ = 0;
  std::weak_ptr<engine::Node> weak = shared_from_this();
  engine::scheduler().once(0, [weak, this](float) {
    if (weak.lock()) addCell();
  });
}

void PetRowsPicker::onExit() {
  open_ = false;
  UILayer::onExit();
}

void PetRowsPicker::addCell() {
  // A call scheduled before the picker left ends the chain here, as does the row after the last.
  if (!open_ || curIndex_ >= static_cast<int>(pets_.size())) return;
  createCell(pets_[curIndex_], curIndex_);
  ++curIndex_;
  std::weak_ptr<engine::Node> weak = shared_from_this();
  engine::scheduler().once(0, [weak, this](float) {
    if (weak.lock()) addCell();
  });
}

void PetRowsPicker::createCell(std::int64_t id, int index) {
  DyDataManager* model = kitModel();
  const HeroData* pet = model ? model->dyHero().getHero(id) : nullptr;
  // A pet that is gone leaves a gap: addCell counts its index all the same.
  if (!pet) return;
  UiMap cell = UiBuilder::shared().createCellNode("buzhentu/shenjiang");
  if (!cell.root()) return;
  auto& list = uimap_.at<engine::ScrollView>("ScrollView_sj");
  // Rows are placed down from the top of the content: with a height of 560, row 0 stands at 500
  // and row 4 at 60.
  const float y = list.innerContainerSize().height - kFirstRowY - kRowStep * static_cast<float>(index);
  cell.root()->setPosition({kColumnX - kSlideFrom, y});
  list.innerContainer().addChild(cell.root());
  cell.root()->runAction(engine::MoveTo::create(kSlideSeconds, {kColumnX, y}));

  const Row cfg = kitRow("st_hero", pet->id);
  if (engine::Node* head = cell.find("FileNode_shangzhen_1")) {
    UiMap headCell = HeadUIHelper::initWithNode(head->shared_from_this());
    HeadUIHelper::setCell(headCell, id, false, false);
  }
  cell::setText(cell, "Text_name_1_N", cfg.text("name") + "+" + std::to_string(pet->breakup_level));
  cell::setTextColor(cell, "Text_name_1_N", kitQualityColor(cfg.whole("quality")));
  cell::setText(cell, "Text_level_1_N", fillText(kitText("public", "public_LV"), {static_cast<long long>(pet->level)}));
  fillRow(cell, id, index);
}

}  // namespace app
