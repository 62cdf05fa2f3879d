#pragma once

#include "app/screens/kit/UILayer.h"

#include "engine/event/EventDispatcher.h"
#include "pro_friend_visit.pb.h"

#include <google/protobuf/message.h>

#include <array>
#include <string>

namespace app {

class FriendInteractionData;
struct FriendHeroRecord;

// Another player's lineup from the visited-player data: six lineup heads, the reinforcement
// frame (its bond view), and for the selected pet its model, equipment, treasures, ball,
// attributes and bonds. Worship mode (a friend's home) adds the worship button, the count left
// today and the marks of the pets still open; the result popup then offers the diamond worship
// of the same pet. View mode (the arena) has none of it and clears the data on closing.
class MoBaiLayer : public UILayer {
 public:
  // The tag of this view's result popup: only its again button asks for a diamond worship.
  static constexpr int kResultTag = 100156;

  explicit MoBaiLayer(bool ismobai = false);

  void onEnter() override;
  void OnExit();
  // Selects a lineup slot (1 to 6) and shows its pet.
  void setData(int slot);

  int selectedSlot() const { return slot_; }
  bool worshipMode() const { return ismobai_; }

 private:
  FriendInteractionData* record() const;
  void drawHeads();
  void setEquip(const FriendHeroRecord& pet, int slot);
  void setBaoju(int slot);
  void setAttribute(const FriendHeroRecord& pet, int slot);
  void setJiBan(const FriendHeroRecord& pet, int slot);
  void setMoBai(const FriendHeroRecord* pet, int slot);
  void sendWorship(int type);
  void onWorship(const pro_friend_visit::SFriendCult* msg);
  int maxWorships() const;

  bool ismobai_ = false;
  int slot_ = 0;
  std::array<float, 3> baseX_{};
  std::string aptitudeFormat_, countFormat_;
  engine::ListenerRegistration onceMore_;
};

}  // namespace app
