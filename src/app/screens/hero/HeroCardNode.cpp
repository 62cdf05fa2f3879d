/*
 * Provides two panels about a servant: a card that can be enlarged and a scrolling list of
 * attributes. Both build their layout once and then fill it through updateUI, which can be called
 * again for another servant. The card keeps the servant id and picture path from the last update,
 * so its tap handlers act on what is shown. The attribute panel creates its text lines up front
 * and afterwards only replaces their strings.
 */
#include "app/screens/hero/HeroCardNode.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/roads/ServantServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MaskedPicture.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr float kCardScale = 1.5f;
constexpr float kCardWidth = 200, kCardHeight = 280;  // the card layout's size

// Gives an empty Row when no config is loaded, so callers need no check of their own.
Row heroRow(std::int64_t id) {
  const ConfigData* c = ServantServices::current().config;
  return c ? c->row("st_hero", id) : Row();
}

}  // namespace

HeroCardNode::HeroCardNode(const HeroData& herodata) {
  uimap_ = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_card");
  if (!uimap_.root()) return;
  // The size is set by hand so that the centre anchor falls in the middle of the card. Scaled by
  // 1.5, the 200 x 280 card covers 300 x 420.
  uimap_.root()->setContentSize({kCardWidth, kCardHeight});
  uimap_.root()->setAnchorPoint({0.5f, 0.5f});
  uimap_.root()->setScale(kCardScale);
  addChild(uimap_.root());
  maskPicture(uimap_.find("Image_card"), uimap_.find("Sprite_black"), ServantUi::kCardMaskAlpha);
  // The frame picture belongs to the scratch scene's use of the layout.
  if (engine::Node* frame = uimap_.find("Image_black")) frame->setVisible(false);
  // Drawn above its siblings in the layout, since the card cover is a tap target as well.
  if (engine::Node* trumpet = uimap_.find("Button_trumpet")) trumpet->setLocalZOrder(10);
  onRelease(uimap_.find("Button_trumpet"), true, [this] {
    if (heroId_ != 0 && QelInit::isRunning()) global::QelSound().playGetHeroSound(static_cast<int>(heroId_));
  });
  onRelease(uimap_.find("Image_blackCover"), true, [this] { showFullCard(); });
  updateUI(herodata);
}

void HeroCardNode::updateUI(const HeroData& herodata) {
  heroId_ = herodata.id;
  // Kept in a member because showFullCard builds its sprite from the same picture.
  picture_ = IconPath::heroCard(heroRow(herodata.id).whole("icon_id"));
  if (auto* card = dynamic_cast<engine::ImageView*>(uimap_.find("Image_card"))) card->setImage(picture_);
  if (auto* name = dynamic_cast<engine::Text*>(uimap_.find("Text_name"))) name->setString(heroRow(herodata.id).text("name"));
}

void HeroCardNode::showFullCard() {
  engine::Node* cover = uimap_.find("Image_blackCover");
  if (cover == nullptr) return;
  auto layer = std::make_shared<UILayer>(false);
  auto sprite = engine::Sprite::create(picture_);
  sprite->setContentSize(cover->contentSize());
  // The sprite goes on a separate layer, so the cover's middle is converted to world coordinates.
  // With the cover's size and the card's scale, the enlarged view starts out on top of the card.
  const engine::Vec2 at = cover->convertToWorldSpace({cover->contentSize().width / 2, cover->contentSize().height / 2});
  sprite->setPosition(at);
  sprite->setScale(kCardScale);
  layer->addChild(sprite);
  const engine::Size screen = engine::Director::instance().visibleSize();
  // Shared by the end of the animation and the tap handler, both of which run after this function
  // has returned.
  auto turned = std::make_shared<bool>(false);
  sprite->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(kTurnSeconds, {screen.width / 2, screen.height / 2}),
                            engine::ScaleTo::create(kTurnSeconds, 1.0f), engine::RotateTo::create(kTurnSeconds, -90)),
      engine::CallFunc::create([turned] { *turned = true; })));
  // The handler is stored on the layer itself, so a strong pointer in it would keep the layer
  // alive for ever.
  std::weak_ptr<UILayer> weak = layer;
  onRelease(layer.get(), true, [weak, turned] {
    // Taps during the half-second turn are ignored.
    if (!*turned) return;
    if (auto alive = weak.lock()) alive->close();
  });
  addToRunningScene(layer, 20);
}

HeroAttrNode::HeroAttrNode(const HeroData& herodata) {
  uimap_ = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_servantIllustrate");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"))) {
    view->removeAllChildren();
    // 22 lines of 27 make an inner height of 594.
    view->setInnerContainerSize({view->contentSize().width, kLines * kLineHeight});
    for (int i = 0; i < kLines; ++i) {
      auto cell = crateAttrCell("");
      cell->setPosition({5, (static_cast<float>(kLines - i) - 0.5f) * kLineHeight});
      view->addChild(cell);
      lines_.push_back(cell);
    }
    view->jumpToTop();
  }
  updateUI(herodata);
}

std::shared_ptr<engine::Node> HeroAttrNode::crateAttrCell(const std::string& txt) {
  auto text = std::make_shared<engine::Text>();
  text->setFontName("SIMHEI.TTF");
  text->setFontSize(20);
  text->setColor({0x3C, 0x20, 0x0A});
  // Anchored at the left middle, so the x of 5 is the left edge of the text whatever its length.
  text->setAnchorPoint({0, 0.5f});
  text->setString(txt);
  return text;
}

void HeroAttrNode::updateUI(const HeroData& herodata) {
  const Row hero = heroRow(herodata.id);
  if (auto* desc = dynamic_cast<engine::Text*>(uimap_.find("Text_servantIllustrate_N"))) desc->setString(hero.text("desc"));
  // The attributes are worked out on a copy, which leaves the caller's record untouched. Without
  // config the copy keeps the values it came with.
  HeroData copy = herodata;
  const ConfigData* config = ServantServices::current().config;
  if (config != nullptr) copy.getOurAttr(*config);
  // Does nothing for a line that was not created, as when the layout has no scroll view.
  auto set = [this](int i, const std::string& value) {
    if (auto* text = dynamic_cast<engine::Text*>(i < static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(i)].get() : nullptr))
      text->setString(value);
  };
  set(0, kitText("str_career") + ":" + kitItem("chinese_career_name", hero.integer("career")));
  // From 1 on, the line number is also the attribute number, so the order of the lines is the
  // order of the attribute types.
  for (int i = 1; i < kLines; ++i) set(i, kitItem("Attr_Name", i) + ":" + copy.attr.getStr(i));
}

std::string HeroAttrNode::line(int i) const {
  // A negative or too large index gives an empty string.
  auto* text = dynamic_cast<engine::Text*>(i >= 0 && i < static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(i)].get() : nullptr);
  return text ? text->string() : "";
}

}  // namespace app
