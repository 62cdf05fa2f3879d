#pragma once

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/ReplyCode.h"
#include "app/screens/kit/UiMap.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class DyGuild;
class DyGuildWar;
struct GuildTables;

// Small reads and writes the association's screens share.
namespace guild_kit {

DyGuild& guild();
DyGuildWar& war();
const GuildTables& tables();
std::int64_t now();
int weekday();
int hour();
std::int64_t deviceNow();
std::int64_t battleNow();
int diamonds();
std::int64_t playerId();
std::string playerName();

// A text of the "guild" or the "guild_war" group, filled with its values.
std::string text(std::string_view key, std::initializer_list<TextArg> values = {});
std::string warText(std::string_view key, std::initializer_list<TextArg> values = {});
using app::retOf;
// Shows a refused reply's code; GUILD_NOT_EXIST shows `guild_has_out` and leads home.
void showRefusal(int ret);

void setLabel(UiMap& map, std::string_view name, const std::string& value);
void setShown(UiMap& map, std::string_view name, bool visible);
void setImage(UiMap& map, std::string_view name, const std::string& image);
void setEnabled(UiMap& map, std::string_view name, bool on);  // touchable and bright, or grey
void setPercent(UiMap& map, std::string_view name, double percent);
std::string flagIcon(int flag);
// The name rule of creating and renaming: a number or an empty name is refused with its toast.
bool checkGuildName(const std::string& name);
// The first `most` rewards of a reward id (st_reward).
std::vector<RewardInfo> rewards(std::int64_t rewardId, std::size_t most = 3);

// Letters of a UTF-8 text, and the text cut to its first `count` letters.
std::size_t letters(std::string_view text);
std::string firstLetters(std::string_view text, std::size_t count);

}  // namespace guild_kit
}  // namespace app
