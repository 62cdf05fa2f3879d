/*
 * Keeps the one set of developer services that the scenes share and registers those scenes under
 * their names.
 */
#include "app/application/views/DeveloperServices.h"

#include "app/application/views/CheatScene.h"
#include "app/application/views/SpaceCrackTestScene.h"
#include "app/application/views/TestBattleScene.h"
#include "app/application/views/TestScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

namespace {
// Built on first use, so current() before any install() gives null pointers and empty functions,
// apart from the default bench file path.
DeveloperServices& slot() {
  static DeveloperServices services;
  return services;
}
}  // namespace

DeveloperServices& DeveloperServices::current() { return slot(); }
void DeveloperServices::install(DeveloperServices services) { slot() = std::move(services); }

void registerDeveloperViews() {
  auto& views = ViewRegistry::shared();
  views.add<CheatScene>("CheatScene");
  views.add<TestBattleScene>("TestBattleScene");
  views.add<TestScene>("TestScene");
  views.add<SpaceCrackTestScene>("SpaceCrackTestScene");
}

}  // namespace app
