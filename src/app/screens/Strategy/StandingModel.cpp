/*
 * Empties the holder before anything else, so id 0 or a failed load leaves it bare; without a
 * holder nothing happens.
 */
#include "app/screens/Strategy/StandingModel.h"

#include "app/screens/kit/ModelLoader.h"

#include "engine/scene/Node.h"

namespace app {

void showStandingModel(engine::Node* holder, int modelId) {
  if (holder == nullptr) return;
  holder->removeAllChildren();
  if (modelId == 0) return;
  auto model = ModelLoader::forClient().loadPetModleSp(modelId);
  if (!model) return;
  ModelLoader::checkActionSp(*model, "stand");
  holder->addChild(model);
}

}  // namespace app
