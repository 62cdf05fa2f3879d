/*
 * Runs the daily stages: a request is checked against its table row and the player's progress, the
 * battle callback decides the outcome, and a win moves progress_ and gives the rewards. Both the
 * progress report and the request handler begin the new day first, so neither sees yesterday's
 * remaining attempts.
 */
#include "DailyStageService.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

namespace devserver {

DailyStageService::DailyStageService(PlayerGoods& goods, const std::string& tablesFolder, std::function<int()> playerLevel,
                                     Battle battle, std::function<std::int64_t()> nextSeed)
    : goods_(goods),
      dailyTable_(readTable(tablesFolder, "st_daily_tollgate")),
      playerLevel_(std::move(playerLevel)),
      battle_(std::move(battle)),
      nextSeed_(std::move(nextSeed)) {}

void DailyStageService::addProgressTo(pro_tollgate::STollgateData& data) {
  startDayIfNew();
  for (const auto& [type, progress] : progress_) {
    auto* entry = data.add_daily_tollgate();
    entry->set_type(type);
    entry->set_remain_times(progress.remain_times);
    entry->set_last_finished_tollgate(progress.last_finished_tollgate);
  }
}

void DailyStageService::startDayIfNew() {
  if (!day_.turned()) return;
  // The count returns to the default of Progress, while the last finished stage is kept across
  // days.
  for (auto& [type, progress] : progress_) progress.remain_times = Progress{}.remain_times;
}

bool DailyStageService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd != game_cmd::CStartDailyTollgate) return false;
  startDayIfNew();
  start(body, send);
  return true;
}

void DailyStageService::start(std::string_view body, const Send& send) {
  pro_tollgate::CStartDailyTollgate msg;
  pro_tollgate::SStartDailyTollgate reply;
  const auto refuse = [&](int ret) {
    reply.set_ret(ret);
    send(game_cmd::SStartDailyTollgate, &reply);
  };
  const nlohmann::json* row = parse(msg, body) ? findRow(dailyTable_, "config_id", msg.daily_tollgate_id()) : nullptr;
  if (row == nullptr) return refuse(error_message::ERROR_REQ_ID);
  const int id = msg.daily_tollgate_id();
  // The hundreds of the id are the stage type, which keys the progress: 203 belongs to type 2.
  Progress& progress = progress_[id / 100];
  if (playerLevel_() < number(*row, "player_level")) return refuse(error_message::LEVEL_NOTENOUGH);
  const bool cleared = progress.last_finished_tollgate != 0 && id <= progress.last_finished_tollgate;
  // With nothing finished in type 2 only 201 is open; after 203, stages up to 203 are repeats and
  // 204 is the next new one.
  const int playable = progress.last_finished_tollgate == 0 ? id / 100 * 100 + 1 : progress.last_finished_tollgate + 1;
  if (!cleared && id != playable) return refuse(error_message::ERROR_REQ_ID);
  // An attempt must be left for a new stage too, although only a won repeat uses one up.
  if (progress.remain_times <= 0) return refuse(error_message::TIME_EXCEED);
  const std::int64_t seed = nextSeed_();
  // No battle callback, or one without a result, refuses before any progress changes. The client
  // receives the same seed the battle ran on.
  const std::optional<bool> won = battle_ ? battle_(static_cast<int>(number(*row, "monst_group_id")), seed) : std::nullopt;
  if (!won) return refuse(error_message::CONFIG_ERROR);
  reply.set_ret(error_message::SUCCESS);
  reply.set_seed(seed);
  reply.set_win(*won ? 1 : 0);
  // A lost battle is still a successful reply, with win 0; it costs no attempt and gives no
  // reward.
  if (*won) {
    if (cleared) {
      --progress.remain_times;
    } else {
      progress.last_finished_tollgate = id;
      reply.set_first_finish_add_times(1);
    }
    for (const char* slot : {"1", "2"}) {
      const std::int64_t item = number(*row, (std::string("reward_id_") + slot).c_str());
      if (item == 0) continue;
      const auto granted = reward(number(*row, (std::string("reward_type_") + slot).c_str()), item,
                                  number(*row, (std::string("reward_max_value_") + slot).c_str()));
      goods_.give(granted, send);
      *reply.add_rewards() = granted;
    }
  }
  send(game_cmd::SStartDailyTollgate, &reply);
}

}  // namespace devserver
