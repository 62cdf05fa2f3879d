#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Language;
class ServerTime;
class DeviceClock;

// Channel rules of the build's channel number.
bool isChina(int platform);        // channels below 100
bool isShowLOGO(int platform);     // channels 0 and 117
inline bool isCantopup() { return true; }

// Short text of an amount: 萬/億 below channel 100, k/m from it on; the decimal is cut.
std::string getCurrencyString(long long amount, int platform);

// Attribute value text: ids 1 to 3 whole numbers, every other id a per-mille value as percent.
std::string getAttrString(int attributeId, long long value);
std::string getAttrStringAndDes(const Language& texts, int attributeId, long long value);

// How long ago `past` was, by the first calendar field that differs (device calendar).
std::string getBeforeTimeDes(const Language& texts, const DeviceClock& calendar, std::int64_t now, std::int64_t past);

std::string PetRomanNumber(int number);  // "" for 0 and numbers outside 1-9
long long getCritNumber(long long number, int critType);
engine::Color3B getCritColor(int critType);
// 0xRRGGBB; no number gives white.
engine::Color3B toColor3B(std::optional<long long> number);

// The 1-based index of the last element of an ascending list that is at most n; 1 when none.
int getArrayIndex(const std::vector<long long>& ascending, long long n);
std::vector<long long> strToArray(std::string_view commaSeparated);

}  // namespace app
