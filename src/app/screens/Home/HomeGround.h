#pragma once

#include "app/records/Friends/FriendInteractionData.h"

#include <memory>
#include <vector>

namespace app {

class DyDataManager;
class HomeBGLayer;
class HomePetLayer;

// The living parts of the home screen's ground, built from the running client: the walking
// pets of the own home (lineup and idle pets) or of a visited friend's lineup, and the sky.
std::shared_ptr<HomePetLayer> makeOwnPetLayer(const DyDataManager& model);
std::shared_ptr<HomePetLayer> makeFriendPetLayer(const DyDataManager* model, const std::vector<FriendHeroRecord>& lineup);
// The sky of the server's month and hour; it follows the server hour from then on.
std::shared_ptr<HomeBGLayer> makeHomeBackground();

}  // namespace app
