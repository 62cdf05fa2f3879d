/*
 * Registers the OtherPKScene type with the shared view registry under "OtherPKScene".
 */
#include "app/OtherPK/OtherPKViews.h"

#include "app/OtherPK/OtherPKScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerOtherPKViews() { ViewRegistry::shared().add<OtherPKScene>("OtherPKScene"); }

}  // namespace app
