/*
 * Builds the home's pet layers and its sky. The own home's cast is drawn from the lineup slots and
 * the owned pets, a friend's from the received lineup alone; both layers get the same options,
 * which turn a pet id into a model by way of its icon id. The sky is matched to the server hour
 * once when it is made and then by a timer of its own.
 */
#include "app/screens/Home/HomeGround.h"

#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/screens/Home/HomeBGLayer.h"
#include "app/screens/Home/HomePetLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"

#include "engine/platform/Random.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {

constexpr float kSkyCheckSeconds = 60;
constexpr float kStandInFace = 90;

// A pet whose model files are missing still shows where it walks: its head picture stands in.
std::shared_ptr<engine::SkeletonNode> withStandInFace(std::shared_ptr<engine::SkeletonNode> model, int icon) {
  if (!model || !model->isStandIn()) return model;
  auto face = std::make_shared<engine::ImageView>(kitHeadIcon(icon));
  face->setContentSize({kStandInFace, kStandInFace});
  // Anchored at its bottom middle, so the picture stands on the model's origin.
  face->setAnchorPoint({0.5f, 0});
  model->addChild(face);
  // The picture is a child, so it fades with the model only with this set.
  model->setCascadeOpacityEnabled(true);
  return model;
}

HomePetLayer::Options petOptions(const DyDataManager* model) {
  HomePetLayer::Options options;
  // Keeps the raw pointer, so the data manager must outlive the layer. Without data or a row, the
  // pet id itself serves as icon id.
  options.modelOf = [model](int petId) {
    const Row row = model ? model->config().row("st_hero", petId) : Row();
    const int icon = row ? row.whole("icon_id") : petId;
    return withStandInFace(ModelLoader::forClient().loadPetModleSp(icon), icon);
  };
  options.deviceSeconds = [] { return global::ServerTime().deviceNow(); };
  return options;
}

}  // namespace

std::shared_ptr<HomePetLayer> makeOwnPetLayer(const DyDataManager& model) {
  const TeamFormationData& lineup = model.teamFormationData();
  std::vector<HomePetCast::Slot> slots;
  // Positions count from 1, and the first null slot ends the lineup.
  for (int position = 1; const TFData* slot = lineup.getData(position); ++position)
    slots.push_back({position, static_cast<int>(lineup.petStaticId(*slot))});
  std::vector<HomePetCast::Owned> owned;
  for (const auto& [uniqueId, pet] : model.dyHero().heroes()) owned.push_back({pet.position, static_cast<int>(pet.id)});
  const ConfigData& config = model.config();
  std::mt19937 random{engine::randomSeed()};
  HomePetCast cast = HomePetCast::own(slots, owned, [&config](int petId) {
    const Row row = config.row("st_hero", petId);
    return HomePetCast::Row{row.whole("icon_id"), row.whole("type")};
  }, random);
  return std::make_shared<HomePetLayer>(std::move(cast), petOptions(&model));
}

std::shared_ptr<HomePetLayer> makeFriendPetLayer(const DyDataManager* model, const std::vector<FriendHeroRecord>& lineup) {
  std::vector<int> ids;
  for (const FriendHeroRecord& pet : lineup) ids.push_back(pet.hero_id);
  return std::make_shared<HomePetLayer>(HomePetCast::ofFriend(ids), petOptions(model));
}

std::shared_ptr<HomeBGLayer> makeHomeBackground() {
  // Without a running client the sky is made for month 1 and its hour is never set.
  const bool running = QelInit::isRunning();
  auto sky = std::make_shared<HomeBGLayer>(running ? global::ServerTime().mouthOfYear() : 1);
  auto follow = [raw = sky.get(), running](float) {
    if (running) raw->updateBG(global::ServerTime().hourOfNow());
  };
  // Called once by hand, so the sky need not wait for the timer's first call.
  follow(0);
  sky->schedule(follow, {kSkyCheckSeconds});
  return sky;
}

}  // namespace app
