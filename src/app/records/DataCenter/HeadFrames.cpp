/*
 * Tracks owned frames as a flag per id, with a separate set for the new ones.
 */
#include "app/records/DataCenter/HeadFrames.h"

#include "app/records/DataCenter/ConfigData.h"

namespace app {

void HeadFrames::InitHeadFrame(const ConfigData& config, std::int64_t current_icon_frame,
                               const std::vector<std::int64_t>& actived_icon_frames) {
  current_icon_frame_ = current_icon_frame;
  actived_.clear();
  // Ids must run from 1 without a gap, as the first missing row ends the loop. Owned frames are
  // marked afterwards so this seeding cannot clear them.
  for (std::int64_t id = 1; config.row("st_head_icon_frame", id); ++id) actived_[id] = false;
  for (std::int64_t id : actived_icon_frames) actived_[id] = true;
}

void HeadFrames::AddHeadFrame(std::int64_t id) {
  actived_[id] = true;
  new_.insert(id);
}

bool HeadFrames::isActivedHeadFrame(std::int64_t id) const {
  auto it = actived_.find(id);
  return it != actived_.end() && it->second;
}

}  // namespace app
