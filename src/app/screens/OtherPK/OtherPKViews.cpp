#include "app/screens/OtherPK/OtherPKViews.h"

#include "app/screens/OtherPK/OtherPKScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

void registerOtherPKViews() { ViewRegistry::shared().add<OtherPKScene>("OtherPKScene"); }

}  // namespace app
