/*
 * Shows two popups: the level-up notice and a stack of activity pictures. The notice is driven by
 * comparing the player's level with the last one recorded, and reads both from the model while it
 * is being built. The stack makes one picture per activity type and uses the close button's tag to
 * find what to remove.
 */
#include "app/screens/kit/RoleLevelUpLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace app {
namespace {
constexpr engine::Size kPictureFallback{640, 400};
constexpr engine::Size kButtonFallback{64, 64};
}  // namespace

void RoleLevelUpLayer::check() {
  DyDataManager* model = uiKit().model;
  if (model == nullptr) return;
  RoleData& role = model->roleData();
  // An equal or lower level shows nothing and leaves the record untouched.
  if (role.player_info().level <= role.state().last_level) return;
  show();
  // Recording has to come after show(), because the constructor reads last_level as the old level.
  // Recorded first, a rise from 7 to 8 would read as 8 to 8.
  role.state().last_level = role.player_info().level;
}

std::shared_ptr<RoleLevelUpLayer> RoleLevelUpLayer::show() {
  auto popup = std::make_shared<RoleLevelUpLayer>();
  return addToRunningScene(popup) ? popup : nullptr;
}

RoleLevelUpLayer::RoleLevelUpLayer() {
  buildLayout("GeneralUIall/MoveMessageNode");
  // The exit prompt shares the layout; the level-up parts show only here.
  for (const char* name : {"Image", "AtlasLabel_oldLevel", "Text_arrow", "AtlasLabel_newLevel"}) cell::setVisible(uimap_, name, true);
  DyDataManager* model = uiKit().model;
  // Without a model the popup still opens and can be closed; its texts just keep what the layout
  // holds.
  if (model != nullptr) {
    const RoleData& role = model->roleData();
    const PlayerInfo& info = role.player_info();
    cell::setText(uimap_, "AtlasLabel_oldLevel", std::to_string(role.state().last_level));
    cell::setText(uimap_, "AtlasLabel_newLevel", std::to_string(info.level));
    const long long before = role.energyBeforeLevelUpGift();
    cell::setText(uimap_, "Text", fillText(kitText("role_level_up_enegry"), {before, static_cast<long long>(info.energy)}));
  }
  // The picture takes touches itself, so that a tap on it does not reach the layer's listener and
  // close the popup.
  if (auto* picture = dynamic_cast<engine::Widget*>(uimap_.find("Image"))) {
    picture->setTouchEnabled(true);
    picture->setSwallowTouches(true);
  }
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing_) return;
    closing_ = true;
    closeWithEffect();
  });
  kitUISound("UI_shengji");
  openEffect();
}

std::shared_ptr<ShowActivity> ShowActivity::create(const std::vector<int>& activeTypes) {
  if (activeTypes.empty()) return nullptr;
  return std::make_shared<ShowActivity>(activeTypes);
}

ShowActivity::ShowActivity(const std::vector<int>& activeTypes) {
  // Pictures are added in list order, so index 0 lies at the bottom and later ones cover it.
  setName("ShowActivity");
  const engine::Size screen = contentSize();
  for (std::size_t k = 0; k < activeTypes.size(); ++k) {
    auto picture = engine::ImageView::create("UI/fanyi/Activity/huodong/" + std::to_string(activeTypes[k]) + ".png");
    picture->setPosition({screen.width / 2, screen.height / 2});
    // A picture not downloaded yet still gets a box and a button to close it.
    if (picture->contentSize().width <= 0) picture->setContentSize(kPictureFallback);
    auto close = engine::Button::create(kCloseButton, kCloseButton);
    if (close->contentSize().width <= 0) close->setContentSize(kButtonFallback);
    const engine::Size size = picture->contentSize();
    close->setPosition({size.width, size.height});
    // The tag is the index into pictures_, which is how closePicture finds the picture again.
    close->setTag(static_cast<int>(k));
    close->addClickEventListener([this](engine::Widget& sender) { closePicture(sender.tag()); });
    picture->addChild(close);
    addChild(picture);
    // Only a weak reference is kept: the node tree owns the pictures, and one that is closed can
    // go away. Entries are not erased, so the remaining tags stay valid as indices and
    // pictureCount() still includes closed pictures.
    pictures_.push_back(picture);
  }
}

void ShowActivity::closePicture(int tag) {
  if (tag == 0) {
    // The flag is cleared before the layer leaves its parent, as removal may release this object;
    // nothing after it may touch members.
    if (DyDataManager* model = uiKit().model) model->roleData().player_info().show_active_introduce = false;
    removeFromParent();
    return;
  }
  if (auto picture = pictures_[static_cast<std::size_t>(tag)].lock()) picture->removeFromParent();
}

}  // namespace app
