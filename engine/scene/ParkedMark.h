#pragma once

namespace engine {

// Kept in the user data of a widget its screen holds off the screen until it slides in (a folded
// panel), so that a check of the screen passes it where a widget off the screen is a fault.
struct ParkedMark {};

}  // namespace engine
