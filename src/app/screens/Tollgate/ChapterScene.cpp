/*
 * Builds the row of chapter cards and leads from a picked card to the map. onCreate works out the
 * starting index from the records and hands the carousel two callbacks: getCellChapte makes a card
 * for an index, and openMiddle acts on the middle one. Cards are addressed by their index in the
 * row, which IndexToChapterID turns into a chapter id wherever records or tables are read.
 */
#include "app/screens/Tollgate/ChapterScene.h"
#include "app/screens/kit/KitConst.h"

#include "app/screens/kit/CampaignState.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/Tollgate/TollgateScene.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {

using campaign::records;

}  // namespace

ChapterScene::ChapterScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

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
  carousel_.attach(ui_.at("Panel_land"), {[this](int i) { return getCellChapte(i); }, [this] { openMiddle(); }, {}});
  carousel_.setRange(index, index, kitConstInt("max_chapter"));
  carousel_.build();
  ui_.at<engine::Text>("Text_star_num").setString(kitText("public", "tota_number") + std::to_string(tollgate.getAllStarNumber()));
  if (auto* map = dynamic_cast<engine::Widget*>(ui_.find("Button_tzss")))
    map->addClickEventListener([](engine::Widget&) { kitEnterScene("TollgateScene"); });
  carousel_.listen(-1, true);
}

void ChapterScene::onExit() {
  // The carousel's callbacks point at this scene, so it stops listening before the scene goes on
  // with its own exit.
  carousel_.stopListening();
  SceneView::onExit();
}

void ChapterScene::onBackHome() { kitEnterScene("HomeScene"); }

engine::NodePtr ChapterScene::getCellChapte(int index) {
  // An index outside the row still gets a node, an empty one, so the carousel has something to
  // place beside the first or last card.
  if (index <= 0 || index > carousel_.maxIndex()) return std::make_shared<engine::Node>();
  const DyTollgate& tollgate = records();
  const int chapter = tollgate.IndexToChapterID(index);
  // Only the card right after the last usable one is locked: with 3 usable chapters that is index
  // 4.
  const bool locked = index == carousel_.usableMax() + 1;
  const int stars = tollgate.getChapterStarNum(chapter);
  const int most = tollgate.getChapterMaxStar(chapter);
  UiMap card = UiBuilder::shared().createCellNode("TollgateUIall/chapter");
  if (!card.root()) return std::make_shared<engine::Node>();
  // A card shows a count, the perfect mark or neither: 12 of 18 stars shows the count, 18 of 18
  // the mark. A chapter with 0 of 0 shows neither, because the mark also needs a maximum above
  // zero.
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

void ChapterScene::changeChapter(int index) { carousel_.jumpTo(index); }

void ChapterScene::openMiddle() {
  // The chapter is read before enterScene changes the current view. The map must be entered first,
  // since changeChapter is called on the view that is current afterwards; if that is not a
  // TollgateScene, the call is left out.
  const int chapter = records().IndexToChapterID(carousel_.currentIndex());
  app().enterScene("TollgateScene");
  if (auto* map = dynamic_cast<TollgateScene*>(app().getCurrentView().get())) map->changeChapter(chapter);
}

}  // namespace app
