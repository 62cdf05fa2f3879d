/*
 * Ties the play hub's scene class to the string that the shared view registry knows it by.
 */
#include "app/screens/OtherPK/OtherPKViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/screens/OtherPK/OtherPKScene.h"

namespace app {

void registerOtherPKViews() { ViewRegistry::shared().add<OtherPKScene>("OtherPKScene"); }

}  // namespace app
