#pragma once

#include <cstddef>
#include <cstdint>

namespace app {

// The world chat's rules, which the chat window and the local server keep alike: a line holds at
// most 120 characters (the input field takes no more), and a second line within 10 seconds of
// the last goes out only as a paid line of 2 diamonds, which the refusal's text names.
inline constexpr std::size_t kWorldTalkMaxLetters = 120;
inline constexpr std::int64_t kWorldTalkPauseSeconds = 10;
inline constexpr std::int64_t kPaidWorldTalkDiamonds = 2;

}  // namespace app
