/*
 * Reads and merges a sparse map of attribute numbers, where a kind's bonus sits under an offset
 * key of its own; reading a missing key does not create it.
 */
#include "app/records/DataCenter/Attr.h"

#include "app/records/DataCenter/Define.h"

#include <cmath>
#include <cstdio>

namespace app {

double Attr::get(int type) const {
  auto it = data_.find(type);
  return it == data_.end() ? 0.0 : it->second;
}

void Attr::addAttr(const Attr& other) {
  for (const auto& [type, value] : other.data_) add(type, value);
}

double Attr::getAttrValue(int type) const {
  // A value of 200 with a bonus of 150 gives 200 * 1150 / 1000 = 230.
  return std::floor(get(type) * (1000 + get(Define::Attr_Type::kBonusBase + type)) / 1000);
}

std::string Attr::getStr(int type) const {
  namespace A = Define::Attr_Type;
  char buffer[32];
  // The value is already floored, so "%.0f" cannot round it up.
  std::snprintf(buffer, sizeof buffer, "%.0f", getAttrValue(type));
  std::string text = buffer;
  switch (type) {
    case A::CRITICAL_ADD:
    case A::TENACITY:
    case A::HURT_ADD:
    case A::HURT_REDUCE:
    case A::SUPER_SKILL_RATE:
    case A::PVP_ADD:
    case A::PVP_REDUCE: text += "%"; break;
    default: break;
  }
  return text;
}

std::vector<double> Attr::getFinalAttr() const {
  std::vector<double> out;
  out.reserve(Define::Attr_Type::kFighterSlots);
  for (int t = 1; t <= Define::Attr_Type::kFighterSlots; ++t) out.push_back(getAttrValue(t));
  return out;
}

}  // namespace app
