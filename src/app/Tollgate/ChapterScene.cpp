/*
 * Shows a row of three chapter cards and turns touches into slides or into entering the map.
 * onCreate fixes the range from the campaign records and builds the cards; drags and side taps
 * then pass through onPlayActionL or onPlayActionR, which check the range before slide animates
 * the row. While moving_arm is set no other slide starts, and cell and curChaterIndex change only
 * in the slide's closing callback, so until then they describe the old row.
 */
#include "app/Tollgate/ChapterScene.h"

#include "app/Tollgate/CampaignState.h"

#include "app/Battle/BattleServices.h"
#include "app/IconPath.h"
#include "app/QelInit.h"
#include "app/MyApp.h"
#include "app/TextFormat.h"
#include "app/Tollgate/DyTollgate.h"
#include "app/Tollgate/TollgateScene.h"
#include "app/UiBuilder.h"
#include "app/public/KitData.h"
#include "app/public/KitRoutes.h"
#include "app/public/MoveMessage.h"
#include "app/public/PublicTopNode.h"
#include "app/public/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {

using campaign::records;

constexpr float kLongestSlide = 0.5f;
constexpr float kShortestSlide = 0.1f;
constexpr float kPressedScale = 1.1f;

engine::Vec2 slot(int i) {
  static constexpr float xs[] = {ChapterScene::kLeftX, ChapterScene::kMiddleX, ChapterScene::kRightX};
  return {xs[i], ChapterScene::kCardY};
}

}  // namespace

ChapterScene::ChapterScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

// The further the finger has gone, the quicker the slide: 40 points give 0.5 - 0.2 = 0.3 seconds,
// and from 80 points on it stays at 0.1. A tap, with hardly any distance, takes about the full
// 0.5.
float ChapterScene::slideSeconds(float distance) {
  return std::clamp(kLongestSlide - distance / 200.0f, kShortestSlide, kLongestSlide);
}

void ChapterScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("TollgateUIall/chapte_main");
  if (ui_.root()) addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { onBackHome(); });
  }
  DyTollgate& tollgate = records();
  // Below the first chapter's level there is no current chapter: the row starts at chapter 1.
  const int index = std::max(1, DyTollgate::getChapterIndex(tollgate.getCurtChapter()));
  // The row opens on the last chapter the player may use, so at first it can only slide back.
  curChaterIndex = CanUesMaxChaterIndex = index;
  MaxChaterIndex = std::max(1, static_cast<int>(kitConst("max_chapter")));
  buildCards();
  ui_.at<engine::Text>("Text_star_num").setString(kitText("public", "tota_number") + std::to_string(tollgate.getAllStarNumber()));
  if (auto* map = dynamic_cast<engine::Widget*>(ui_.find("Button_tzss")))
    map->addClickEventListener([](engine::Widget&) { kitEnterScene("TollgateScene"); });
  engine::TouchHandlers handlers;
  handlers.began = [this](const engine::Touch& touch, engine::EventControl&) { return touchBegan(touch.location); };
  handlers.moved = [this](const engine::Touch& touch, engine::EventControl&) { touchMoved(touch.location); };
  handlers.ended = [this](const engine::Touch& touch, engine::EventControl&) { touchEnded(touch.location); };
  handlers.swallow = true;
  touches_ = engine::eventDispatcher().addTouch(-1, std::move(handlers));
}

void ChapterScene::onExit() {
  // The handlers capture this, so the registration is dropped before the base class leaves the
  // scene.
  touches_.reset();
  SceneView::onExit();
}

void ChapterScene::onBackHome() { kitEnterScene("HomeScene"); }

void ChapterScene::buildCards() {
  engine::Node& land = ui_.at("Panel_land");
  land.removeAllChildren();
  for (int i = 0; i < 3; ++i) {
    // With chapter 1 in the middle the indexes are 0, 1 and 2; index 0 yields an empty node, so
    // the left slot stays blank.
    cell[static_cast<std::size_t>(i)] = getCellChapte(curChaterIndex - 1 + i);
    engine::Node& card = *cell[static_cast<std::size_t>(i)];
    card.setPosition(slot(i));
    card.setScale(i == 1 ? 1 : kSideScale);
    land.addChild(cell[static_cast<std::size_t>(i)], i == 1 ? 1 : 0);
  }
}

engine::NodePtr ChapterScene::getCellChapte(int index) {
  // An empty node rather than null, because callers position, scale and animate the result without
  // checking it.
  if (index <= 0 || index > MaxChaterIndex) return std::make_shared<engine::Node>();
  const DyTollgate& tollgate = records();
  const int chapter = tollgate.IndexToChapterID(index);
  // Only the chapter right after the last usable one counts as locked. Slides never bring a later
  // one into the row, since the middle card stops at the last usable chapter.
  const bool locked = index == CanUesMaxChaterIndex + 1;
  const int stars = tollgate.getChapterStarNum(chapter);
  const int most = tollgate.getChapterMaxStar(chapter);
  UiMap card = UiBuilder::shared().createCellNode("TollgateUIall/chapter");
  if (!card.root()) return std::make_shared<engine::Node>();
  // The star count gives way to the perfect mark once all stars are won. A chapter with a maximum
  // of 0 shows neither.
  const bool counting = stars < most && !locked;
  card.at<engine::Text>("Text_num_1_N").setString(fillText("%d/%d", {stars, most}));
  card.at("Text_num_1_N").setVisible(counting);
  card.at("Image_star").setVisible(counting);
  card.at("Image_perfect").setVisible(stars >= most && most > 0);
  card.at("Text_89_N").setVisible(locked);
  card.at("Image_2").setVisible(locked);
  const Row row = kitRow("st_chapter", chapter);
  card.at<engine::ImageView>("Image_1").setImage(global::IconPath().getChapterLandIcon(chapter));
  card.at<engine::Text>("Text_chapter_num_N").setString(row.text("chapter_num"));
  card.at("Image_promt").setVisible(tollgate.haveStarChest(chapter));
  card.root()->setName("Node_chapter_" + std::to_string(index));
  return card.root();
}

void ChapterScene::changeChapter(int index) {
  if (index == curChaterIndex) return;
  curChaterIndex = index;
  buildCards();
}

bool ChapterScene::hits(const engine::NodePtr& card, engine::Vec2 at) const {
  if (!card || card->parent() == nullptr) return false;
  const engine::Vec2 centre = card->parent()->convertToWorldSpace(card->position());
  // The box is centred on the card's position and ignores its scale, so a side card drawn at 0.8
  // still answers over the full width. The left box reaches x = 349 in the row while the middle
  // one begins at 314, which is why touchEnded tests the middle card first.
  return std::abs(at.x - centre.x) <= kCardWidth / 2 && std::abs(at.y - centre.y) <= kCardHeight / 2;
}

bool ChapterScene::touchBegan(engine::Vec2 at) {
  begainX = at.x;
  if (hits(cell[1], at)) cell[1]->setScale(kPressedScale);
  return true;
}

void ChapterScene::touchMoved(engine::Vec2 at) {
  // The distance is measured from begainX, which slide moves to the finger's place. A drag from
  // 400 starts a slide at 389, and a further one needs the finger below 379 once the first has
  // finished.
  if (begainX - at.x > kDragThreshold) onPlayActionL(at.x);
  else if (begainX - at.x < -kDragThreshold) onPlayActionR(at.x);
}

void ChapterScene::touchEnded(engine::Vec2 at) {
  if (!moving_arm) {
    if (hits(cell[1], at)) {
      const int chapter = records().IndexToChapterID(curChaterIndex);
      app().enterScene("TollgateScene");
      // The map becomes the current view only through the call above, so the chapter is handed
      // over afterwards; if another view is current, nothing is passed on.
      if (auto* map = dynamic_cast<TollgateScene*>(app().getCurrentView().get())) map->changeChapter(chapter);
      return;
    }
    if (hits(cell[0], at)) {
      onPlayActionR(at.x);
    } else if (hits(cell[2], at)) {
      // onPlayActionL refuses silently, so the range is checked here to tell the player why a
      // locked chapter does not open. Past the last chapter there is no message.
      if (isCanMoveL()) onPlayActionL(at.x);
      else if (curChaterIndex < MaxChaterIndex)
        MoveMessage::show(fillText(kitText("tollgate", "plotIsNotOpen"), {curChaterIndex}));
    }
  }
  if (cell[1]) cell[1]->setScale(1);
}

void ChapterScene::onPlayActionL(float x) {
  if (moving_arm || !isCanMoveL()) return;
  slide(true, x);
}

void ChapterScene::onPlayActionR(float x) {
  if (moving_arm || !isCanMoveR()) return;
  slide(false, x);
}

void ChapterScene::slide(bool toNext, float x) {
  const float t = slideSeconds(toNext ? begainX - x : x - begainX);
  moving_arm = true;
  begainX = x;
  engine::Node& land = ui_.at("Panel_land");
  const int incoming = toNext ? 2 : 0;    // the side the row moves away from
  const int outgoing = toNext ? 0 : 2;
  // Lifts the card above the middle one, which it passes on its way to the centre.
  cell[static_cast<std::size_t>(incoming)]->setLocalZOrder(2);
  // The new card is two away from the old middle: going on from chapter 3 brings in 5, the right
  // neighbour of 4. It grows from nothing in the slot the incoming card leaves.
  auto fresh = getCellChapte(toNext ? curChaterIndex + 2 : curChaterIndex - 2);
  fresh->setPosition(slot(incoming));
  fresh->setScale(0);
  land.addChild(fresh);
  fresh->runAction(engine::ScaleTo::create(t, kSideScale));
  cell[static_cast<std::size_t>(outgoing)]->runAction(engine::ScaleTo::create(t, 0));
  cell[static_cast<std::size_t>(incoming)]->runAction(engine::ScaleTo::create(t, 1));
  cell[static_cast<std::size_t>(incoming)]->runAction(engine::MoveTo::create(t, slot(1)));
  cell[1]->runAction(engine::ScaleTo::create(t, kSideScale));
  // All the actions last t seconds, so one callback, on the middle card, ends the whole slide.
  cell[1]->runAction(engine::Sequence::create(engine::MoveTo::create(t, slot(outgoing)), engine::CallFunc::create([this, toNext, fresh] {
    const std::size_t out = toNext ? 0 : 2;
    const std::size_t in = toNext ? 2 : 0;
    cell[out]->removeFromParent();
    // The order matters, as each step overwrites a pointer the step before has already copied or
    // removed. Going on from 3, the cells 2, 3, 4 and the fresh 5 become 3, 4, 5.
    cell[out] = cell[1];
    cell[1] = cell[in];
    cell[in] = fresh;
    cell[out]->setLocalZOrder(0);
    cell[1]->setLocalZOrder(1);
    curChaterIndex += toNext ? 1 : -1;
    // Cleared last, when cells, stacking order and index agree again and another slide may start.
    moving_arm = false;
  })));
}

}  // namespace app
