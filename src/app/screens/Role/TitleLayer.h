#pragma once

#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/TimerHandle.h"

#include "pro_title.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class DyDataManager;

// Time left in its largest whole unit: days, else hours, else minutes, else seconds.
struct TitleTimeLeft {
  std::int64_t amount = 0;
  std::string unit;  // the key of the unit's text in the title texts: "day_X", "hours_X", ...
  bool operator==(const TitleTimeLeft&) const = default;
};
TitleTimeLeft titleTimeLeft(std::int64_t seconds);

// The titles: one row per line (group) with its lock, worn mark and red dot; for the selected
// line's current title its bonuses, the next level's gains, the materials of the next level (or
// of composing its activation item), the expiry, and the wear and upgrade / compose buttons.
class TitleLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 80;

  // `serverNow` is the server clock in epoch seconds.
  TitleLayer(DyDataManager* data, std::function<std::int64_t()> serverNow);
  ~TitleLayer() override;

  void updateAll();
  void select(std::size_t row);
  void tapWear();
  void tapAction();

  const std::vector<int>& groups() const { return groups_; }
  std::size_t selected() const { return selected_; }
  bool materialsHeld() const { return haveMaterials_; }

  void onEnter() override;

 private:
  void buildList();
  void refreshRows();
  void refreshMain();
  void refreshTime();
  void showAttrs(std::int64_t titleId, const std::string& prefix);
  void showGains(std::int64_t current, std::int64_t next);
  void showMaterials(std::int64_t titleId);
  // The reply to a wear, an upgrade (with the upgraded title) or a combination.
  void onReply(std::uint32_t cmd, int ret, const pro_title::STitleUpgrade* upgraded);
  int group() const;
  std::int64_t titleId() const;
  bool owned() const;

  DyDataManager* data_;
  std::function<std::int64_t()> serverNow_;
  std::vector<int> groups_;
  std::vector<UiMap> rows_;
  std::size_t selected_ = 0;
  bool haveMaterials_ = true;
  engine::TimerHandle timer_{};
};

}  // namespace app
