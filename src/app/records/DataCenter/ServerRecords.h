#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Plain records of what the server's messages carry, as the data model takes them. The protocol
// layer fills them from its decoded messages.
namespace app {

struct AttrEntry {
  int attr_id = 0;
  double attr_value = 0;
  bool operator==(const AttrEntry&) const = default;
};

struct MorlballInfo {
  std::int64_t morlball_id = 0;
  int level = 0;
  std::int64_t exp = 0;
  int wakeup_level = 0;
  bool operator==(const MorlballInfo&) const = default;
};

struct CultivateInfo {
  int cultivate_level = 0;
  std::int64_t cultivate_exp = 0;
  bool operator==(const CultivateInfo&) const = default;
};

// The server's pet entry: `id` is the unique id, `hero_id` the static id.
struct ProtoHero {
  std::int64_t id = 0;
  std::int64_t hero_id = 0;
  std::int64_t hero_exp = 0;
  int hero_level = 1;
  int breakup_level = 0;
  int position = 0;
  std::optional<MorlballInfo> morlball_info;
  std::optional<CultivateInfo> cultivate_info;
  std::vector<std::int64_t> special;
  std::vector<AttrEntry> attrs;
  // The earlier servant design's growth; absent in the live pet messages.
  std::optional<int> star{}, advance{}, equips{};
  std::optional<int> treasure_id{}, treasure_enhance_level{}, treasure_refine_level{};
  std::optional<int> hero_breach_level{}, hero_breach_time{}, special_change{};
  struct Rune {
    int pos = 0;
    int level = 0;
    std::int64_t exp = 0;
  };
  std::vector<Rune> runes{};
  std::vector<int> skill_levels{};  // slots 1 to 4 in order
};

// One equipment entry of a formation position.
struct EquipEntry {
  int equip_type = 0;
  int level = 0;
  int grade = 0;
  int wakeup_level = 0;
  std::vector<AttrEntry> attrs;
  bool operator==(const EquipEntry&) const = default;
};

// One formation position as the server sends it; the slot record is a copy of it.
struct ProtoFormation {
  int position = 0;
  int battle_position = 0;
  std::int64_t hero_unique_id = 0;
  std::int64_t atk_treasure_unique_id = 0;
  std::int64_t def_treasure_unique_id = 0;
  std::vector<EquipEntry> equip_info;
  bool operator==(const ProtoFormation&) const = default;
};

// One treasure the player holds (`bjdata`).
struct TreasureRecord {
  std::int64_t treasure_id = 0;
  int position = 0;  // 0 idle, else the formation position wearing it
  int level = 1;
  std::int64_t exp = 0;
  int refine_level = 0;
  std::vector<AttrEntry> attrs;
  bool operator==(const TreasureRecord&) const = default;
};

// The server's treasure entry: the record with its unique id.
struct ProtoTreasure : TreasureRecord {
  std::optional<std::int64_t> id;
};

struct ProtoPayData {
  int product_id = 0;
  int times = 0;
  int month_card_day = 0;
  bool is_got = false;
  bool operator==(const ProtoPayData&) const = default;
};

struct ProtoTask {
  std::int64_t mission_id = 0;
  int status = 0;
  std::int64_t finish = 0;
};

struct ProtoTitle {
  std::int64_t title_id = 0;
  bool is_equipped = false;
  std::int64_t expiration_time = 0;
};

struct NotifyEntry {
  int type = 1;
  int priority = 0;
  std::string content;
  std::vector<std::string> params;
  std::int64_t color_rgb = 0xFFFFFF;
  double duration = 0;
  int repeat_times = 1;
  double delay = 0;
  bool operator==(const NotifyEntry&) const = default;
};

// One red-point report; `type` is the member name of the protocol enum.
struct RedPointReport {
  std::string type;
  bool have_red_point = false;
};

struct RobTaskEntry {
  std::int64_t config_id = 0;
  std::int64_t current_num = 0;
  bool operator==(const RobTaskEntry&) const = default;
};

}  // namespace app
