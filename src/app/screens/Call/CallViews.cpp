#include "app/screens/Call/CallViews.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/Define.h"
#include "app/roads/CallRoads.h"
#include "app/roads/Roads.h"
#include "app/roads/ServantRoads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Call/AwakenChestLayer.h"
#include "app/screens/Call/AwakenChestScene.h"
#include "app/screens/Call/CallScene.h"
#include "app/screens/Call/EarnLayer.h"
#include "app/screens/Call/GetResultLayer.h"
#include "app/screens/Call/ThomasLayer.h"
#include "app/screens/Call/TwistedEggScene.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiKit.h"

#include <any>

namespace app {

void registerCallViews() {
  auto& views = ViewRegistry::shared();
  views.add<TwistedEggScene>("TwistedEggScene");
  // No road of the client leads here: the navigation table names the screen without a route.
  views.add<CallScene>("CallScene");
  views.add<AwakenChestScene>("AwakenChestScene");
  // The chest's popup form; no screen opens it.
  registerAwakenChestLayer();
  // The servant list's summon: the card alone; closing it lets the tutorial go on.
  Roads::shared().add(std::string(servant_road::EarnCardOnly), [](const std::any& args) -> std::any {
    const auto* card = std::any_cast<EarnCard>(&args);
    if (card == nullptr) return false;
    const bool master = card->reward_type == static_cast<int>(Define::Reward_Type::RW_MASTER);
    auto popup = UILayer::show<EarnCardLayer>(master ? 0 : card->item_id, [] { kitEvent(QelEvent::updateGuide); },
                                              EarnCardLayer::Type_CardOnly);
    if (popup) popup->cardData(card->reward_type, card->item_id);
    return popup != nullptr;
  });
  // The machines' popup form; no screen opens it either.
  registerThomasLayer();
  Roads::shared().add(std::string(call_road::MazeChestReveal), [](const std::any&) -> std::any {
    auto reveal = std::make_shared<EarnLayer>();
    reveal->mazeSotreBuySuccess();
    return engine::NodePtr(reveal);
  });
  Roads::shared().add(std::string(call_road::ResultPopupRoad), [](const std::any& args) -> std::any {
    const auto* request = std::any_cast<call_road::ResultPopup>(&args);
    if (!request) return {};
    auto popup = std::make_shared<GetResultLayer>(
        request->rewards, GetResultLayer::Price{request->propId, request->haveNum, request->needNum, request->hint}, request->tag);
    popup->setButtonsShown(request->showAgain, request->showTip);
    if (!request->againName.empty()) popup->SetButtonName(request->againName);
    return engine::NodePtr(popup);
  });
}

}  // namespace app
