#include "app/Bag/BagViews.h"

#include "app/Bag/BagScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerBagViews() {
  auto& views = ViewRegistry::shared();
  views.add<BagScene>("BagScene");
}

}  // namespace app
