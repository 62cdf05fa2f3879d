#pragma once

#include "app/records/Launch/ServerList.h"

#include "engine/base/Color.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class ScrollView;
}

namespace app {

// 0xRRGGBB as a colour; no number is white.
engine::Color3B toColor3B(std::optional<std::uint32_t> rgb);

// Lays the notice blocks out in the scroll view, one under the other from the top, each as wide
// as the view and as high as its wrapped text; the inner height is at least the view's.
// Returns the inner height.
float layoutNotices(engine::ScrollView& view, const std::vector<NoticeBlock>& notices);

}  // namespace app
