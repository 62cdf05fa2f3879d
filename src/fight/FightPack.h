#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace fight {

// A fighter as a pack names it: position and camp.
struct FighterRef {
  int id = 0;
  int camp = 0;
  bool operator==(const FighterRef&) const = default;
};

// The kind-specific fields of a fight pack; each is a small value type so that recording a
// pack never allocates.
struct ReleaseSkillData {
  int is_first_skill = 0;
  int partner_id = 0;  // 0: absent from the pack
  int skill_id = 0;
  int release_num = 0;
  int target_count = 0;
  std::array<FighterRef, 6> targets{};  // main targets come from one camp
};

struct SubHpData {
  double sub_hp = 0;
  bool is_crit = false;
  int hit_count = 0;
  int effect_type = 0;
  int skill_or_buff = 0;
  int id = 0;
  double cur_hp = 0;
  bool is_gedang = false;
};

// The source fields of a heal are absent when the caller did not give them.
struct AddHpData {
  double add_hp = 0;
  std::optional<int> id{};
  std::optional<int> skill_or_buff{};
  std::optional<bool> is_crit{};
};

struct BuffIdData {
  int buff_id = 0;
};

struct BuffChangeData {
  int buff_id = 0;
  int buff_count = 0;
  int buff_overlay = 0;
};

struct AngerData {
  double amount = 0;  // sub_anger or add_anger
  double cur_anger = 0;
};

struct AbsorbData {
  double num = 0;
};

struct TransformData {
  bool transform = false;
};

struct BallStateData {
  int id_2 = 0;
  int state = 0;
};

struct ComboData {
  int combo = 0;
  double total_damage = 0;
};

struct NoData {};

// The kinds below come only from older battle records: this engine never emits them, but the
// presentation shows them when a record carries them.
struct AttrChangeData {
  int attr_type = 0;
  double attr_num = 0;
  double cur_num = 0;
};

struct BossHpData {
  double cur_hp = 0;
  double base_hp = 0;
};

struct StepData {
  int num = 0;
};

struct AuraData {
  int aura_id = 0;
};

using PackData = std::variant<NoData, ReleaseSkillData, SubHpData, AddHpData, BuffIdData, BuffChangeData,
                              AngerData, AbsorbData, TransformData, BallStateData, ComboData, AttrChangeData,
                              BossHpData, StepData, AuraData>;

// One battle event for playback. COMBO carries no fighter (id and camp stay 0).
struct FightPack {
  int cmd = 0;
  int id = 0;
  int camp = 0;
  PackData data;
};

}  // namespace fight
