#pragma once

#include <string>

namespace app {

// How the treasure tabs name and show a treasure's two attributes: attack treasures (type 1)
// carry attack and an attack bonus, defence treasures (type 2) HP and an HP bonus; other kinds
// name none. The second is per mille and shows in percent in its shortest form (125 as 12.5%).
namespace treasureText {

std::string attrName(long long type, int index);
std::string attrValue(int index, double value);
// Name and value together, as a line reads.
std::string attrLine(long long type, int index, double value);

}  // namespace treasureText

}  // namespace app
