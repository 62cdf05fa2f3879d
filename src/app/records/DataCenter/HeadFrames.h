#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace app {

class ConfigData;

// The head frames the player owns, the one worn, and those gained since last looked at.
class HeadFrames {
 public:
  void InitHeadFrame(const ConfigData& config, std::int64_t current_icon_frame,
                     const std::vector<std::int64_t>& actived_icon_frames);
  // A frame the static table lacks is still owned and marked new.
  void AddHeadFrame(std::int64_t id);
  void OnWearHeadFrame(std::int64_t id) { current_icon_frame_ = id; }
  void clearNewHeadFrame() { new_.clear(); }
  bool isNewHeadFrame(std::int64_t id) const { return new_.count(id) > 0; }
  bool isActivedHeadFrame(std::int64_t id) const;
  bool isWearHeadFrame(std::int64_t id) const { return current_icon_frame_ == id; }
  bool ishaveNewHeadFrame() const { return !new_.empty(); }
  std::int64_t current() const { return current_icon_frame_; }
  const std::map<std::int64_t, bool>& datas() const { return actived_; }
  void clear() { *this = HeadFrames(); }
  bool operator==(const HeadFrames&) const = default;

 private:
  std::int64_t current_icon_frame_ = 0;
  std::map<std::int64_t, bool> actived_;  // frame id -> isactived
  std::set<std::int64_t> new_;
};

}  // namespace app
