#pragma once

#include "cheat.pb.h"
#include "pro_hero.pb.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The cheat console's requests, built from the texts of its fields at the moment of the tap. A
// text that does not read as a whole number leaves its field unset.
namespace cheat {

std::optional<int> number(const std::string& text);

// One item; an index outside 1-8 (or no number) leaves the kind unset.
pro_cheat::CCheatGenerateItems oneItem(const std::string& index, const std::string& itemId, const std::string& count);
// Every equipment id, as equipment, in requests of at most 10 items.
std::vector<pro_cheat::CCheatGenerateItems> allEquipment(const std::vector<int>& equipIds, const std::string& count);
// One new-pet request per pet kind below 6200 that the player does not hold.
std::vector<pro_cheat::CCheatNewHero> allPets(const std::vector<int>& petIds, const std::function<bool(int)>& held,
                                              const std::string& star, const std::string& stage);

struct HeroChange {
  std::string id, level, star, stage, exp, breakthrough;
  bool equipTicked = false;
  std::array<bool, 6> slots{};  // slot boxes 1-6
  bool specialTicked = false;
  std::array<std::string, 4> specials;  // "a" or "b" per special 1-4
};
pro_cheat::CCheatUpdateHero changeHero(const HeroChange& change);

// The attribute check of one held pet: its id and 34 attribute values, no skills.
pro_hero::CVerifyHeroAttr verifyHero(int petId, const std::vector<double>& attributes);

}  // namespace cheat
}  // namespace app
