#pragma once

#include <string>

#include "fight/ResultDetail.h"

namespace fight {

// {"our":{...},"peer":{...}} with the keys damage, heal, hp_percent, dead_count, team.
std::string ResultDetailToJson(const ResultDetail& detail);

}  // namespace fight
