/*
 * Asks a yes/no question in one of two picture variants and passes the answer to a callback.
 * askGold and askDiamonds are ready-made questions whose yes opens a popup or takes a road, while
 * their no does nothing further. Both buttons end in answer(), which lets a single answer through.
 */
#include "app/screens/kit/ImageAlert.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Gives an empty string while the app is not running, so the box can be built without the language
// tables.
std::string text(const char* group, const char* key) {
  return QelInit::isRunning() ? global::Language().text(group, key) : std::string();
}

}  // namespace

std::shared_ptr<ImageAlert> ImageAlert::show(int type, Callback callback) {
  return UILayer::show<ImageAlert>(type, std::move(callback));
}

void ImageAlert::askGold() {
  show(Type_Gold, [](bool yes) {
    if (yes) PopupRegistry::shared().show("GoldhandLayer");
  });
}

void ImageAlert::askDiamonds() {
  show(Type_Diamond, [](bool yes) {
    if (yes) Roads::shared().take("PayUIlayer");
  });
}

// Both pictures are in the layout and the unwanted one is hidden. Any type other than Type_Gold
// gets the diamond variant, which keeps the button labels of the layout.
ImageAlert::ImageAlert(int type, Callback callback) : callback_(std::move(callback)) {
  buildLayout("GeneralUIall/GenaralUIView_confirm_DiamondGold");
  if (type == Type_Gold) {
    uimap_.at("Image_baseMap_03").setVisible(false);
    uimap_.at<engine::Text>("Text_tip_N").setString(text("goldui", "check_open_str"));
    uimap_.at<engine::Text>("Text_Y_N").setString(text("goldui", "yes_btn_name"));
    uimap_.at<engine::Text>("Text_N_N").setString(text("goldui", "no_btn_name"));
  } else {
    uimap_.at("Image_baseMap_02").setVisible(false);
    uimap_.at<engine::Text>("Text_tip_N").setString(text("vipui", "check_open_str"));
  }
  uimap_.at<engine::Button>("Button_Y").addClickEventListener([this](engine::Widget&) { answer(true); });
  uimap_.at<engine::Button>("Button_N").addClickEventListener([this](engine::Widget&) { answer(false); });
  openEffect();
}

// The flag is set before anything else, so a second press during the closing effect is ignored.
// The callback is copied to a local first, so the call after closeWithEffect does not depend on
// this object's member.
void ImageAlert::answer(bool yes) {
  if (answered_) return;
  answered_ = true;
  Callback callback = callback_;
  closeWithEffect();
  if (callback) callback(yes);
}

}  // namespace app
