#include "app/Call/CallViews.h"

#include "app/Call/TwistedEggScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerCallViews() {
  auto& views = ViewRegistry::shared();
  views.add<TwistedEggScene>("TwistedEggScene");
}

}  // namespace app
