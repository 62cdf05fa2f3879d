#include "app/Call/CallViews.h"

#include "app/Call/AwakenChestLayer.h"
#include "app/Call/AwakenChestScene.h"
#include "app/Call/CallScene.h"
#include "app/Call/ThomasLayer.h"
#include "app/Call/TwistedEggScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerCallViews() {
  auto& views = ViewRegistry::shared();
  views.add<TwistedEggScene>("TwistedEggScene");
  // No road of the client leads here: the navigation table names the screen without a route.
  views.add<CallScene>("CallScene");
  views.add<AwakenChestScene>("AwakenChestScene");
  // The chest's popup form; no screen opens it.
  registerAwakenChestLayer();
  // The machines' popup form; no screen opens it either.
  registerThomasLayer();
}

}  // namespace app
