/*
 * Builds the message box from one layout that holds both button sets, shows the set its type asks
 * for and routes the taps into close. The newest box is remembered through a weak pointer, so
 * other code can reach its nodes without keeping it alive.
 */
#include "app/screens/kit/Alert.h"

#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

std::weak_ptr<Alert>& newestBox() {
  static std::weak_ptr<Alert> box;
  return box;
}

void outline(UiMap& map, const char* name, engine::Color3B color) {
  map.at<engine::Text>(name).enableOutline(engine::Color4B{color.r, color.g, color.b, 255}, 1);
}

}  // namespace

std::shared_ptr<Alert> Alert::show(const std::string& title, const std::string& msg, int type, Callback callback) {
  auto box = UILayer::show<Alert>(title, msg, type, std::move(callback));
  if (box) newestBox() = box;
  return box;
}

// The map belongs to the box, so the pointer is good only while the box lives; fetch it again
// rather than store it.
UiMap* Alert::curr_aler_uimap() {
  auto box = newestBox().lock();
  return box ? &box->uimap() : nullptr;
}

Alert::Alert(const std::string& title, const std::string& msg, int type, Callback callback)
    : callback_(std::move(callback)) {
  uimap_ = UiBuilder::shared().createNoneOutLineNode("GeneralUIall/AlertNode");
  const engine::Size size = contentSize();
  uimap_.root()->setPosition({size.width / 2, size.height / 2});
  addChild(uimap_.root());
  uimap_.at("Node_chongzhi").setVisible(false);
  uimap_.at<engine::Text>("Text_title").setString(title);
  uimap_.at<engine::Text>("Text_msg").setString(msg);

  // A type other than TYPE_YES_NO falls back to the single OK button.
  const bool yesNo = type == TYPE_YES_NO;
  uimap_.at("Button_OK").setVisible(!yesNo);
  uimap_.at("Text_OK").setVisible(!yesNo);
  uimap_.at("Node_yesno").setVisible(yesNo);
  if (yesNo) {
    uimap_.at<engine::Button>("Button_YES").addClickEventListener([this](engine::Widget&) { close(true); });
    uimap_.at<engine::Button>("Button_NO").addClickEventListener([this](engine::Widget&) { close(false); });
  } else {
    uimap_.at<engine::Button>("Button_OK").addClickEventListener([this](engine::Widget&) { close(std::nullopt); });
  }
  outline(uimap_, "Text_OK", {111, 129, 27});
  outline(uimap_, "Text_YES", {111, 129, 27});
  outline(uimap_, "Text_NO", {129, 56, 27});
  openEffect();
}

void Alert::close(std::optional<bool> answer) {
  if (closing_) return;  // a second tap while shrinking must not answer twice
  closing_ = true;
  newestBox().reset();
  // The callback is copied into the closure, so the answer does not depend on the box's members
  // once the shrinking is over.
  Callback callback = callback_;
  closeWithEffect([callback, answer] {
    if (callback) callback(answer);
  });
}

}  // namespace app
