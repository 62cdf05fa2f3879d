#pragma once

#include "engine/director/HookList.h"

namespace engine {

// Functions run once at the start of every frame, before timers and actions, also while the
// director is paused: platform services deliver their results here (HTTP replies, socket
// events) so that callbacks always run on the main thread. They get the frame's step: the
// measured time of a frame at the window, at most Director::kLongestStep.
using FrameHooks = HookList<float>;
using ScopedFrameHook = ScopedHook<FrameHooks>;

// Functions that drop cached data (pictures, animation descriptions) when the director is asked
// to purge its caches.
using PurgeHooks = HookList<>;
using ScopedPurgeHook = ScopedHook<PurgeHooks>;

}  // namespace engine
