/*
 * Copies protobuf messages into the client's own plain records, which then stand apart from the
 * message. Where a has_ check guards a field, an absent value keeps the record's own default or is
 * left unset; the other fields take the protobuf default.
 */
#include "app/models/ProtoRecords.h"

namespace app {

ProtoHero toProtoHero(const pro_hero::heroProto& m) {
  ProtoHero hero;
  hero.id = m.id();
  hero.hero_id = m.hero_id();
  hero.hero_exp = m.hero_exp();
  // An absent level keeps the one ProtoHero starts with instead of protobuf's default.
  hero.hero_level = m.has_hero_level() ? m.hero_level() : hero.hero_level;
  hero.breakup_level = m.breakup_level();
  hero.position = m.position();
  if (m.has_morlball_info()) {
    const auto& ball = m.morlball_info();
    // Filled by position, so the order here must follow the member order of MorlballInfo.
    hero.morlball_info = MorlballInfo{ball.morlball_id(), ball.level(), ball.exp(), ball.wakeup_level()};
  }
  if (m.has_cultivate_info())
    hero.cultivate_info = CultivateInfo{m.cultivate_info().cultivate_level(), m.cultivate_info().cultivate_exp()};
  hero.special.assign(m.special().begin(), m.special().end());
  for (const auto& attr : m.attrs()) hero.attrs.push_back({attr.attr_id(), static_cast<double>(attr.attr_value())});
  return hero;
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
  // The type is passed on by its enum name, and an absent type gives an empty name.
  return RedPointReport{m.has_type() ? pro_enum::RedPointType_Name(m.type()) : std::string(), m.have_red_point()};
}

}  // namespace app
