#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <string>
#include <vector>

namespace app {

// The developers' cheat console (layout "test/CheatView"): item, equipment, pet, player and
// master cheats and the pet change go out without waiting at the moment of the tap; the
// attribute check of a held pet goes out with waiting and its reply appends the verdict to the
// status text. Registered only in developer builds.
class CheatScene : public SceneView {
 public:
  static constexpr float kPanelSlideSeconds = 0.3f;
  static constexpr float kPanelHiddenY = 700;

  CheatScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  UiMap& view() { return view_; }
  // The pets of the attribute-check list, in list order (static ids).
  const std::vector<long long>& listedPets() const { return listedPets_; }
  void openAttributeCheck();
  void verifyPet(long long petId);

 private:
  std::string field(const char* name);
  void sendItem();
  void sendAllEquipment();
  void sendPet();
  void sendAllPets();
  void sendPlayer();
  void sendMaster();
  void changeHero();
  void onVerified(int ret);

  UiMap view_;
  std::vector<long long> listedPets_;
};

}  // namespace app
