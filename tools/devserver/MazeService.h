#pragma once

#include "DailyPurchasePrices.h"
#include "PlayerGoods.h"
#include "ServerDay.h"
#include "ServerRules.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace devserver {

// The strategy hub's maze: one walk at a time through the nodes of st_maze (the server's own
// columns next_left, next_right and next_straight say where each way leads), two hours long.
// A step costs twice the start row's arg in maze points (kept on the player record) and pays
// what the walk screen announces (5 x arg talent points and 5 x arg x level gold); a divined
// step (buy_road) costs a pointer die and avoids a wrong end where it can. The reward nodes and
// the correct end carry items, and the step onto a reward node offers one item of st_maze_shop
// (pushed as SMazeShopItem before the move's reply); the walk's end is pushed as SMazeFinish.
// Maze points are bought 100 at a time for diamonds at the prices of st_consume's maze-point list,
// one purchase more a server day than the VIP level's `buy_maze_point_times`, as the client offers;
// the day the server starts counts those the player's record holds as made already.
class MazeService {
 public:
  static constexpr std::int64_t kDice = 30030;

  MazeService(pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules,
              std::function<std::int64_t()> clock, std::function<std::int64_t()> nextSeed);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  int node() const { return node_; }
  int mazeId() const { return maze_; }
  int step() const { return step_; }
  std::int64_t startTime() const { return start_; }
  int shopOffer() const { return offer_; }
  void setStartTime(std::int64_t start) { start_ = start; }
  // The maze-point purchases of the server's day.
  int pointsBoughtToday() {
    if (day_.turned()) boughtToday_ = 0;
    return boughtToday_;
  }

 private:
  const nlohmann::json* row(int node) const;
  int startNode(int maze) const;
  bool timeUp() const;
  void endIfTimeUp(const Send& send);
  void data(const Send& send);
  void start(std::string_view body, const Send& send);
  void move(std::string_view body, const Send& send);
  void buyItem(const Send& send);
  void buyPoints(std::string_view body, const Send& send);
  void setPoints(int points);

  pro_common::PlayerInfo& player_;
  const pro_common::VipInfo& vip_;
  PlayerGoods& goods_;
  nlohmann::json nodes_;
  nlohmann::json shop_;
  std::function<std::int64_t()> clock_;
  std::function<std::int64_t()> nextSeed_;
  ServerDay day_;
  int maze_ = 0;
  int node_ = 0;
  int step_ = 0;
  std::int64_t start_ = 0;
  int offer_ = 0;
  int boughtToday_ = 0;
  DailyPurchasePrices pointPrices_;
  std::int64_t pointsPerPurchase_ = 0;  // st_server_rules
  std::int64_t walkSeconds_ = 0;        // st_server_rules: how long a walk lasts
};

}  // namespace devserver
