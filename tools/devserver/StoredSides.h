#pragma once

#include "fight/HeroRecord.h"

#include <string>
#include <vector>

namespace devserver {

// The sides of a stored battle as the client reads them back: the attacker as
// {"heros": [...]}, the defender as a list of such waves. Fields a record does not give are
// left out.
std::string attackerText(const std::vector<fight::HeroRecord>& side);
std::string defenderText(const std::vector<std::vector<fight::HeroRecord>>& waves);

}  // namespace devserver
