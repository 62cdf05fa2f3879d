/*
 * Runs a ranking screen on local data alone, switching between a horizontal strip of player cards
 * and a vertical list. `onCreate` builds the shared layout, hides what belongs to the other
 * window, wires the buttons and fills the strip. The rank buttons bring the strip back and rebuild
 * it, while the "my rank" button swaps in the list, which is filled once and then kept. Both views
 * live in the same `ui_`, so each switch has to hide one and show the other.
 */
#include "app/screens/Ranking/RankScene.h"

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/MyApp.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/platform/Random.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <string>

namespace app {

namespace {

// The card layout is the strategy window's; its earlier face is the group `Node_earlierCard`.
void showEarlierFace(UiMap& card) {
  if (!card.root()) return;
  // Hide every child first and show the group afterwards: the group may itself be one of these
  // children, and the reverse order would hide it again.
  for (const auto& child : card.root()->children()) child->setVisible(false);
  cell::setVisible(card, "Node_earlierCard", true);
}

}  // namespace

RankScene::RankScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void RankScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("RankUIall/RankUIView");
  if (!ui_.root()) return;
  addChild(ui_.root());
  // The layout also holds the strategy rank window; this scene shows only its own part.
  for (const char* window : {"Text_title", "ScrollView_checkbox", "ScrollView_rankList", "ProjectNode_player", "Text_servantTip",
                             "Node_checkDayWeekReward"})
    cell::setVisible(ui_, window, false);
  cell::setVisible(ui_, "Node_earlier", true);
  cell::setVisible(ui_, "Node", false);
  // The list starts hidden and without the layout's sample rows; `showMyRank` fills it on the
  // first press.
  if (auto* list = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_rankList_vertical"))) {
    list->setVisible(false);
    list->removeAllChildren();
  }
  if (auto* strip = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_rankList_horizon"))) {
    // The shared pointer keeps the divider alive while the strip is emptied, and it goes back in
    // afterwards. The cards get a group of their own, so `initScrollView` can clear them again and
    // again without losing the divider.
    engine::NodePtr line = ui_.find("Image_line") ? ui_.find("Image_line")->shared_from_this() : nullptr;
    if (line) line->removeFromParent();
    strip->removeAllChildren();
    if (line) strip->addChild(line);
    group_ = std::make_shared<engine::Node>();
    group_->setName("Node_cards");
    strip->addChild(group_);
  }
  onRelease(ui_.find("Button_back"), true, [this] { this->app().enterScene("HomeScene"); });
  onRelease(ui_.find("Button_myRank"), true, [this] { showMyRank(); });
  // These buttons get a handler that does nothing.
  for (const char* idle : {"Button_checkReward", "Button_left", "Button_right"}) onRelease(ui_.find(idle), true, [] {});
  for (int n = 1; n <= 6; ++n) rankButton(n);
  initScrollView();
}

// The index only selects which button to wire. The handler doesn't capture it, so each of the six
// buttons does the same: it shows the strip and lays it out afresh.
void RankScene::rankButton(int index) {
  engine::Node* holder = ui_.find("ProjectNode_rankButton0" + std::to_string(index));
  engine::Node* button = holder ? findBelow(*holder, "Button_rankItem") : nullptr;
  onRelease(button, true, [this] {
    cell::setVisible(ui_, "ScrollView_rankList_vertical", false);
    cell::setVisible(ui_, "Node", false);
    cell::setVisible(ui_, "ScrollView_rankList_horizon", true);
    initScrollView();
  });
}

void RankScene::showMyRank() {
  cell::setVisible(ui_, "ScrollView_rankList_horizon", false);
  cell::setVisible(ui_, "ScrollView_rankList_vertical", true);
  cell::setVisible(ui_, "Node", true);
  // The flag makes the list fill once per scene, so the places drawn at random stay the same
  // however often the player switches back and forth.
  if (listFilled_) return;
  listFilled_ = true;
  initListScrollView();
}

void RankScene::initScrollView() {
  auto* strip = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_rankList_horizon"));
  if (strip == nullptr || !group_) return;
  group_->removeAllChildren();
  // If the player's own place fell within the first `kOthers`, one other card would be dropped to
  // make room. With place 51 and 50 others nothing is dropped, and the strip holds 51 cards.
  const int others = kOwnPlace <= kOthers ? kOthers - 1 : kOthers;
  engine::Node* line = ui_.find("Image_line");
  const float lineWidth = line ? line->contentSize().width : 0;
  const float height = strip->contentSize().height;
  UiMap mine = UiBuilder::shared().createCellNode("RankUIall/RankUIView_playerCard");
  if (mine.root()) {
    mine.root()->setPosition(kCardWidth / 2, height / 2);
    group_->addChild(mine.root());
    setMyCardCell(mine);
  }
  if (line) line->setPosition(kCardWidth + lineWidth / 2, height / 2);
  for (int n = 1; n <= others; ++n) {
    UiMap card = UiBuilder::shared().createCellNode("RankUIall/RankUIView_othersCard");
    if (!card.root()) continue;
    // The others start after the own card and the divider. With a divider 10 wide, card 1 centres
    // at 155 + 10 + 77.5 = 242.5 and card 2 at 397.5.
    card.root()->setPosition(kCardWidth * static_cast<float>(n) + lineWidth + kCardWidth / 2, height / 2);
    group_->addChild(card.root());
    setOtherCardCell(card, n);
  }
  // This counts the places laid out, whether or not a card's layout could be built. The container
  // width uses the same count: 51 × 155 = 7905 plus the divider.
  stripCards_ = others + 1;
  strip->setInnerContainerSize({static_cast<float>(others + 1) * kCardWidth + lineWidth, height});
  strip->jumpToLeft();
}

void RankScene::setMyCardCell(UiMap& card) {
  DyDataManager* model = kitModel();
  // Without a model the level and name texts are blanked, so the layout's sample text doesn't
  // show; the place is written regardless.
  const auto* info = model ? &model->roleData().player_info() : nullptr;
  cell::setText(card, "Text_playerLevel", info ? std::to_string(info->level) : "");
  cell::setText(card, "Text_playerName", info ? info->name : "");
  cell::setText(card, "Text_unionName", info ? info->name : "");
  cell::setText(card, "Text_zhanji", std::to_string(kOwnPlace));
}

// Each other card is filled from the local player's own record too; the place number is what tells
// the cards apart.
void RankScene::setOtherCardCell(UiMap& card, int place) {
  showEarlierFace(card);
  DyDataManager* model = kitModel();
  const auto* info = model ? &model->roleData().player_info() : nullptr;
  cell::setText(card, "Text_othersLevel", info ? std::to_string(info->level) : "");
  cell::setText(card, "Text_othersName", info ? info->name : "");
  cell::setText(card, "Text_unionName", info ? info->name : "");
  cell::setText(card, "Text_zhanji", std::to_string(place));
}

void RankScene::initListScrollView() {
  auto* list = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_rankList_vertical"));
  if (list == nullptr) return;
  list->removeAllChildren();
  listRows_.clear();
  const float content = kRowHeight * kListRows;
  const float view = list->contentSize().height;
  // Rows taller than the list stand from its bottom, otherwise from its top.
  const bool fromBottom = content > view;
  // Five rows need 250. In a view 200 high the first row centres at 225, in a view 400 high at
  // 375.
  const float top = fromBottom ? content : view;
  list->setInnerContainerSize({list->contentSize().width, content});
  for (int i = 0; i < kListRows; ++i) {
    UiMap row = UiBuilder::shared().createCellNode("RankUIall/RankUIView_list");
    if (!row.root()) continue;
    row.root()->setPosition(list->contentSize().width / 2, top - kRowHeight / 2 - kRowHeight * static_cast<float>(i));
    list->addChild(row.root());
    setListCell(row);
    listRows_.push_back(std::move(row));
  }
  list->jumpToTop();
}

void RankScene::setListCell(UiMap& row) {
  // The places are a mock-up: drawn from the presentation's random numbers, which a run can seed.
  const int place = engine::randomInt(1, 3);
  cell::setText(row, "Text_rankItemName_Y", "大亂鬥");
  cell::setText(row, "Text_rankItemNumber_Y", std::to_string(place));
  cell::setText(row, "Text_todayRewardNumber_Y", "99");
  // Each medal is set both ways, so the one that matches the place shows and the others are hidden
  // whatever the layout had.
  cell::setVisible(row, "Image_goldMedal", place == 1);
  cell::setVisible(row, "Image_silverMedal", place == 2);
  cell::setVisible(row, "Image_copperMedal", place == 3);
  if (auto* base = dynamic_cast<engine::Widget*>(row.find("Image_dadi"))) {
    base->setTouchEnabled(true);
    // The row's base takes touches without swallowing them, so a drag that starts on a row can
    // still reach the list behind it.
    base->setSwallowTouches(false);
  }
}

}  // namespace app
