#pragma once

#include <span>
#include <string>

#include "fight/FightPack.h"

namespace fight {

// JSON text of packs, with a fixed key order per kind so that dumps compare byte for byte.
void AppendNumberJson(std::string& out, double value);
void AppendPackJson(std::string& out, const FightPack& pack);
std::string PacksToJson(std::span<const FightPack> packs);

}  // namespace fight
