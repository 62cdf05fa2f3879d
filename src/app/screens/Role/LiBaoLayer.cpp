/*
 * Shows a gift-code field whose confirm button complains about an empty entry and otherwise does
 * nothing.
 */
#include "app/screens/Role/LiBaoLayer.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"

#include "engine/ui/TextField.h"

namespace app {

LiBaoLayer::LiBaoLayer() : UILayer(true) {
  setName("LiBaoLayer");
  auto& map = buildLayout("RoleUIall/RoleUIView_libao");
  onRelease(map.find("Button_confirm"), true, [this] { confirm(); });
  onRelease(map.find("Button_close"), true, [this] { closeWithEffect(); });
  openEffect();
}

// A layout without the field reads as an empty code, so confirm() then shows the same alert as for
// a blank entry.
std::string LiBaoLayer::code() const {
  auto* field = dynamic_cast<engine::TextField*>(uimap_.find("TextField_code"));
  return field ? field->string() : std::string();
}

void LiBaoLayer::confirm() {
  if (!code().empty()) return;
  const auto& texts = global::Language();
  Alert::show(texts.text("giftCode", "title"), texts.text("giftCode", "empty"), Alert::TYPE_OK);
}

}  // namespace app
