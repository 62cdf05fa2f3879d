#pragma once

#include <span>
#include <string>

#include "fight/FightPack.h"

namespace fight {

// JSON text of packs, with a fixed key order per kind so that dumps compare byte for byte.
// Numbers that are whole print without a fraction; others print in their shortest exact form.
void AppendNumberJson(std::string& out, double value);
void AppendPackJson(std::string& out, const FightPack& pack);
std::string PacksToJson(std::span<const FightPack> packs);

}  // namespace fight
