/*
 * Binds TollgateScene to its name in the shared view registry.
 */
#include "app/Tollgate/CampaignViews.h"

#include "app/Tollgate/TollgateScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerCampaignViews() { ViewRegistry::shared().add<TollgateScene>("TollgateScene"); }

}  // namespace app
