/*
 * Copies decoded protobuf messages field by field into the data model's own records. The hero,
 * treasure and equipment converters share attrsOf for their attribute lists, and toProtoFormation
 * builds a slot's equipment through toEquipEntry. A copy guarded by a has_ check leaves the
 * record's initial value in place when the message does not carry the field; an unguarded copy
 * takes the protobuf default instead, so adding or dropping a guard changes what an absent field
 * means.
 */
#include "app/records/DataCenter/ProtoRecords.h"

namespace app {

namespace {
// Takes any list whose entries offer attr_id() and attr_value(), as each message type has its own.
// Values become double, which holds whole numbers exactly up to 2^53.
template <class List>
std::vector<AttrEntry> attrsOf(const List& list) {
  std::vector<AttrEntry> out;
  for (const auto& attr : list) out.push_back({attr.attr_id(), static_cast<double>(attr.attr_value())});
  return out;
}
}  // namespace

ProtoHero toProtoHero(const pro_hero::heroProto& m) {
  ProtoHero hero;
  hero.id = m.id();
  hero.hero_id = m.hero_id();
  hero.hero_exp = m.hero_exp();
  // An unset level keeps the one ProtoHero starts with, rather than protobuf's default.
  hero.hero_level = m.has_hero_level() ? m.hero_level() : hero.hero_level;
  hero.breakup_level = m.breakup_level();
  hero.position = m.position();
  // Without this check a hero lacking the sub-message would get a MorlballInfo filled with default
  // values, which could not be told from one that was sent.
  if (m.has_morlball_info()) {
    const auto& ball = m.morlball_info();
    hero.morlball_info = MorlballInfo{ball.morlball_id(), ball.level(), ball.exp(), ball.wakeup_level()};
  }
  if (m.has_cultivate_info())
    hero.cultivate_info = CultivateInfo{m.cultivate_info().cultivate_level(), m.cultivate_info().cultivate_exp()};
  hero.special.assign(m.special().begin(), m.special().end());
  hero.attrs = attrsOf(m.attrs());
  if (m.has_star()) hero.star = m.star();
  if (m.has_advance()) hero.advance = m.advance();
  if (m.has_equips()) hero.equips = m.equips();
  if (m.has_treasure_id()) hero.treasure_id = m.treasure_id();
  if (m.has_treasure_enhance_level()) hero.treasure_enhance_level = m.treasure_enhance_level();
  if (m.has_treasure_refine_level()) hero.treasure_refine_level = m.treasure_refine_level();
  if (m.has_hero_breach_level()) hero.hero_breach_level = m.hero_breach_level();
  if (m.has_hero_breach_time()) hero.hero_breach_time = m.hero_breach_time();
  if (m.has_special_change()) hero.special_change = m.special_change();
  for (const auto& rune : m.runes()) hero.runes.push_back({rune.rune_pos(), rune.rune_level(), rune.rune_exp()});
  hero.skill_levels.assign(m.skill_levels().begin(), m.skill_levels().end());
  return hero;
}

ProtoTreasure toProtoTreasure(const pro_treasure::bjdata& m) {
  ProtoTreasure t;
  if (m.has_id()) t.id = m.id();
  t.treasure_id = m.treasure_id();
  t.position = m.position();
  if (m.has_level()) t.level = m.level();
  t.exp = m.exp();
  t.refine_level = m.refine_level();
  t.attrs = attrsOf(m.attrs());
  return t;
}

EquipEntry toEquipEntry(const pro_formation::EquipInfo& m) {
  // The values are matched to EquipEntry by position, so their order here must follow the order of
  // its members.
  return EquipEntry{m.equip_type(), m.level(), m.grade(), m.wakeup_level(), attrsOf(m.attrs())};
}

ProtoFormation toProtoFormation(const pro_formation::TFData& m) {
  ProtoFormation slot;
  slot.position = m.position();
  slot.battle_position = m.battle_position();
  slot.hero_unique_id = m.hero_unique_id();
  slot.atk_treasure_unique_id = m.atk_treasure_unique_id();
  slot.def_treasure_unique_id = m.def_treasure_unique_id();
  for (const auto& equip : m.equip_info()) slot.equip_info.push_back(toEquipEntry(equip));
  return slot;
}

NotifyEntry toNotifyEntry(const pro_player::NotifyData& m) {
  NotifyEntry notice;
  if (m.has_type()) notice.type = m.type();
  notice.priority = m.priority();
  notice.content = m.content();
  notice.params.assign(m.params().begin(), m.params().end());
  if (m.has_color_rgb()) notice.color_rgb = m.color_rgb();
  notice.duration = m.duration();
  if (m.has_repeat_times()) notice.repeat_times = m.repeat_times();
  notice.delay = m.delay();
  return notice;
}

ProtoTitle toProtoTitle(const pro_title::TitleData& m) {
  return ProtoTitle{m.title_id(), m.is_equipped(), m.expiration_time()};
}

RedPointReport toRedPointReport(const pro_red_point::RedPointData& m) {
  // A report without a type gets an empty name, which matches no route in RoleData::setUserRed and
  // so changes nothing.
  return RedPointReport{m.has_type() ? pro_enum::RedPointType_Name(m.type()) : std::string(), m.have_red_point()};
}

}  // namespace app
