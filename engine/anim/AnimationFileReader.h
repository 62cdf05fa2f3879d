#pragma once

#include <memory>
#include <string>

#include "engine/anim/ArmatureData.h"

namespace engine {

// Reads an animation description (the JSON format of FORMAT.md beside this file). Returns
// nullptr and fills `error` with the reason (path and the offending element) on bad input.
std::shared_ptr<const AnimationFile> readAnimationFile(const std::string& text, const std::string& path,
                                                       std::string& error);

}  // namespace engine
