#pragma once

#include "app/UILayer.h"

#include "engine/scene/TimerHandle.h"

#include <array>
#include <memory>
#include <cstdint>
#include <string>

namespace app {

// A refilling resource's countdown: the next point's server time, 0 when none runs. At the cap
// nothing runs; a passed end time rolls on by the recovery interval without asking the server.
struct RefillCountdown {
  std::int64_t endTime = 0;
  // The time left as "HH:MM:SS", or empty when full; advances `endTime` once it has passed.
  std::string tick(std::int64_t now, std::int64_t value, std::int64_t cap, std::int64_t interval);
};

// The player's profile card: name, level and experience, VIP, power, currencies, the three
// refilling resources with their countdowns, server and id, the server clock, and the roads to
// rename, head frames, titles, recharge, gold buying, the refills and the account switch.
class RoleInfoLayer : public UILayer {
 public:
  RoleInfoLayer();
  ~RoleInfoLayer() override;

  void updateContent();
  void updateTime();
  const std::array<RefillCountdown, 3>& countdowns() const { return times_; }

  void onEnter() override;
  void onExit() override;

 private:
  std::array<RefillCountdown, 3> times_{};
  engine::TimerHandle timer_{};
};

// Renaming for 100 diamonds; the server decides on the name.
class ChangeNameLayer : public UILayer {
 public:
  static constexpr std::int64_t kPrice = 100;
  static constexpr int kMaxNameLength = 8;

  ChangeNameLayer();
  // After the confirmation: too few diamonds or an empty name are refused here, else the
  // request goes out.
  void confirmed(const std::string& name);
  void changeName(const std::string& name);

  void onEnter() override;
  void onExit() override;

 private:
  void onReply(int ret);
  std::string sentName_;
};

// Music, sound and the three notification switches, kept in device storage.
class SystemSettingLayer : public UILayer {
 public:
  SystemSettingLayer();
  void changeTab(int index);

 private:
  std::shared_ptr<engine::Node> tabs_;  // the tab group, kept with the popup
};

// Registers the profile, rename and settings popups by name.
void registerRoleViews();

}  // namespace app
