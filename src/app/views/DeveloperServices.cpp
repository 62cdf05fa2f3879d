/*
 * Holds the one set of services the developer screens use and registers those screens by name.
 */
#include "app/views/DeveloperServices.h"

#include "app/roads/ViewRegistry.h"
#include "app/views/CheatScene.h"
#include "app/views/SpaceCrackTestScene.h"
#include "app/views/TestBattleScene.h"
#include "app/views/TestScene.h"

namespace app {

namespace {
DeveloperServices& slot() {
  static DeveloperServices services;
  return services;
}
}  // namespace

DeveloperServices& DeveloperServices::current() { return slot(); }
// Overwrites the shared object in place, so references obtained earlier from current() stay valid
// and see the new services.
void DeveloperServices::install(DeveloperServices services) { slot() = std::move(services); }

void registerDeveloperViews() {
  auto& views = ViewRegistry::shared();
  views.add<CheatScene>("CheatScene");
  views.add<TestBattleScene>("TestBattleScene");
  views.add<TestScene>("TestScene");
  views.add<SpaceCrackTestScene>("SpaceCrackTestScene");
}

}  // namespace app
