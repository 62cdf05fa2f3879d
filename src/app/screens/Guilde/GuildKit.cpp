/*
 * Gives the association's screens their access to the current GuildServices, their texts and
 * tolerant setters for layout widgets. Every accessor looks its service up anew and answers with
 * an empty object or 0 when it is not set, so the screens need no null checks. The setters look a
 * widget up by name and do nothing if it is missing or, where the type matters, of another type.
 */
#include "app/screens/Guilde/GuildKit.h"

#include "app/base/IconPath.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/DyGuildWar.h"
#include "app/records/DataCenter/GuildNameRule.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/GuildServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UTF8String.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"

#include <cctype>
#include <charconv>

namespace app::guild_kit {

namespace {
// The object is shared and writable and lives until the program ends: what is written while no
// guild is set stays in it and is read back by later calls.
DyGuild& fallbackGuild() {
  static DyGuild empty;
  return empty;
}
DyGuildWar& fallbackWar() {
  static DyGuildWar empty;
  return empty;
}
}  // namespace

// The reference belongs to the services current at the call. Fetch it again rather than keeping
// it, since a later change of services would not reach a kept one.
DyGuild& guild() {
  auto* g = GuildServices::current().guild;
  return g ? *g : fallbackGuild();
}

DyGuildWar& war() {
  auto* w = GuildServices::current().war;
  return w ? *w : fallbackWar();
}

const GuildTables& tables() {
  static const GuildTables empty;
  const auto* t = GuildServices::current().tables;
  return t ? *t : empty;
}

// An unset clock gives 0, which callers cannot tell from a real time of 0. The same holds for the
// other number getters below.
std::int64_t now() {
  const auto& f = GuildServices::current().serverNow;
  return f ? f() : 0;
}
int weekday() {
  const auto& f = GuildServices::current().serverWeekday;
  return f ? f() : 0;
}
int hour() {
  const auto& f = GuildServices::current().serverHour;
  return f ? f() : 0;
}
std::int64_t deviceNow() {
  const auto& f = GuildServices::current().deviceNow;
  return f ? f() : 0;
}
std::int64_t battleNow() {
  const auto& f = GuildServices::current().battleNow;
  return f ? f() : 0;
}
std::int64_t playerId() {
  const auto& f = GuildServices::current().playerId;
  return f ? f() : 0;
}
// Reads the role data of the model instead of a service hook, and gives an empty name without a
// model.
std::string playerName() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().name : std::string();
}
int diamonds() {
  const auto& f = GuildServices::current().playerDiamonds;
  return f ? f() : 0;
}

std::string text(std::string_view key, std::initializer_list<TextArg> values) {
  return fillText(kitText("guild", key), values);
}

std::string warText(std::string_view key, std::initializer_list<TextArg> values) {
  return fillText(kitText("guild_war", key), values);
}

void showRefusal(int ret) { kitShowError(ret); }

// The cast of a null pointer is null again, so one test covers both a missing name and a widget
// that is not a Text.
void setLabel(UiMap& map, std::string_view name, const std::string& value) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(value);
}

void setShown(UiMap& map, std::string_view name, bool visible) {
  if (auto* node = map.find(name)) node->setVisible(visible);
}

void setImage(UiMap& map, std::string_view name, const std::string& image) {
  if (auto* view = dynamic_cast<engine::ImageView*>(map.find(name))) view->setImage(image);
}

void setEnabled(UiMap& map, std::string_view name, bool on) {
  if (auto* widget = dynamic_cast<engine::Widget*>(map.find(name))) {
    widget->setTouchEnabled(on);
    widget->setBright(on);
  }
}

// The value is passed on without clamping; the caller has to keep it between 0 and 100.
void setPercent(UiMap& map, std::string_view name, double percent) {
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(map.find(name))) bar->setPercent(static_cast<float>(percent));
}

std::string flagIcon(int flag) { return IconPath::guildFlagIcon(flag); }

bool checkGuildName(const std::string& name) {
  switch (guildNameFault(name)) {
    case GuildNameFault::Number: MoveMessage::show(text("name_number_err")); return false;
    case GuildNameFault::Empty: MoveMessage::show(text("name_err")); return false;
    case GuildNameFault::None: return true;
  }
  // Reached only by a value outside the three cases above, which lets the name pass.
  return true;
}

std::vector<RewardInfo> rewards(std::int64_t rewardId, std::size_t most) {
  std::vector<RewardInfo> out;
  DyDataManager* model = kitModel();
  if (!model) return out;
  for (const Row& row : model->config().list("st_reward", rewardId)) {
    // Tested before a row is added, so a limit of 0 gives an empty list, and with a limit of 3 and
    // five rows the first three are returned in table order.
    if (out.size() >= most) break;
    out.push_back({row.whole("reward_type"), row.integer("item_id"), row.integer("number")});
  }
  return out;
}

std::size_t letters(std::string_view value) { return static_cast<std::size_t>(UTF8String::len(value)); }

// Letters are counted from 1 here, not from 0.
std::string firstLetters(std::string_view value, std::size_t count) {
  return UTF8String::sub(value, 1, static_cast<int>(count));
}

}  // namespace app::guild_kit
