#pragma once

#include <string_view>

namespace app {

// The named events between the league window and its war panels and popups (custom events of
// the engine's dispatcher, listened to at priority 1). Only "Message_ViewVideo" carries a
// payload: the record's `battle_record_id` (std::int64_t).
namespace league_war_event {
inline constexpr std::string_view TiaoZheng = "Message_TiaoZheng";
inline constexpr std::string_view ConfirmTiaoZheng = "Message_ConfirmTiaoZheng";
inline constexpr std::string_view LookFightRecord = "Message_LookFightRecord";
inline constexpr std::string_view ViewVideo = "Message_ViewVideo";
inline constexpr std::string_view LeaguesReward = "Message_LeaguesReward";
inline constexpr std::string_view OnUpdataLeaguesRedPoint = "Message_OnUpdataLeaguesRedPoint";
inline constexpr std::string_view UpDataPlayerList = "Message_UpDataPlayerList";
inline constexpr int kPriority = 1;
}  // namespace league_war_event

}  // namespace app
