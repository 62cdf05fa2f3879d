#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/UiMap.h"

#include "common.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <string>
#include <string_view>
#include <vector>

namespace app {

class ConfigData;
class DyDataManager;
class DyTollgate;
class CFightData;
class TowerData;
class MyApp;

// What the tower screens and popups reach: the tower and stage records of the current game
// link, the tables and the data model (installed by the client start with the battle
// services). Null pointers before the first install.
struct TowerUi {
  TowerData* tower = nullptr;
  DyTollgate* tollgate = nullptr;
  CFightData* fight = nullptr;
  const ConfigData* config = nullptr;
  DyDataManager* data = nullptr;

  static TowerUi current();
  bool ready() const { return tower && tollgate && fight && config && data; }
  MyApp* app() const;
  long long diamonds() const;
  int vipFunction(int function) const;
};

// A text of the tower group.
const std::string& towerText(std::string_view key);
// Sets a named text of the map; a missing node is reported by the map.
void setText(UiMap& map, std::string_view name, const std::string& text);
void setShown(UiMap& map, std::string_view name, bool shown);
// A button bright and touchable, or grey and untouchable.
void setButtonLive(UiMap& map, std::string_view name, bool live);
std::vector<RewardInfo> toRewards(const google::protobuf::RepeatedPtrField<pro_common::RewardInfo>& rewards);
// "name:value" of a buff, or "name:+value" for the sweep log.
std::string buffLine(int attrId, long long value, bool plus = false);

}  // namespace app
