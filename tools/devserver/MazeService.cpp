/*
 * Runs one maze walk for one player, from the start node over single steps to an end or until the
 * time is up. The walk is held in a few members: the maze, the node, the step count, the start
 * time and the shop offer, where a start time of 0 means that no walk is running. handle() first
 * resets the day's purchases if the day has turned, then passes the command to its handler, which
 * sends its own reply. Goods and maze points are changed on the player's shared records, so their
 * pushes come before the reply.
 */
#include "MazeService.h"
#include "ItemIds.h"
#include "ServerRules.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

#include <vector>

namespace devserver {

namespace {

// Values of the event column in st_maze; a start node has 1, which startNode() looks for.
constexpr int kCorrectEnd = 2;
constexpr int kWrongEnd = 3;
constexpr int kRewardNode = 4;
constexpr int kMazePointPrices = 103;  // st_consume: maze points bought with diamonds

}  // namespace

// day_ is built from the member clock_, as the parameter has been moved away by then, so clock_
// must stay declared before day_.
MazeService::MazeService(pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
                         const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock,
                         std::function<std::int64_t()> nextSeed)
    : player_(player),
      vip_(vip),
      goods_(goods),
      nodes_(readTable(tablesFolder, "st_maze")),
      shop_(readTable(tablesFolder, "st_maze_shop")),
      clock_(std::move(clock)),
      nextSeed_(std::move(nextSeed)),
      day_(clock_),
      boughtToday_(vip.buy_maze_point_times()),
      pointPrices_(tablesFolder, kMazePointPrices, "buy_maze_point_times"),
      pointsPerPurchase_(rules["maze_points_per_purchase"]),
      walkSeconds_(rules["maze_walk_seconds"]) {}

const nlohmann::json* MazeService::row(int node) const { return findRow(nodes_, "config_id", node); }

// Gives 0 for a maze without a start node, which start() takes as an unknown maze.
int MazeService::startNode(int maze) const {
  for (const auto& r : nodes_)
    if (number(r, "maze_id") == maze && number(r, "event") == 1) return static_cast<int>(number(r, "config_id"));
  return 0;
}

// The limit itself counts as over: with walkSeconds_ 7200, a walk begun at 1000 is up at 8200.
// Without a clock a walk never runs out.
bool MazeService::timeUp() const { return start_ != 0 && clock_ && clock_() - start_ >= walkSeconds_; }

// Clears the start time, so the finish is announced once. Maze, node and step keep their last
// values.
void MazeService::endIfTimeUp(const Send& send) {
  if (!timeUp()) return;
  start_ = 0;
  offer_ = 0;
  pro_tollgate::SMazeFinish push;
  send(game_cmd::SMazeFinish, &push);
}

void MazeService::setPoints(int points) { player_.set_maze_point(points); }

bool MazeService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  // Foreign commands leave before the day is looked at.
  if (cmd != game_cmd::CMazeData && cmd != game_cmd::CStartMaze && cmd != game_cmd::CMoveToNext &&
      cmd != game_cmd::CBuyMazeItem && cmd != game_cmd::CBuyMazePoint)
    return false;
  if (day_.turned()) boughtToday_ = 0;
  if (cmd == game_cmd::CMazeData) data(send);
  if (cmd == game_cmd::CStartMaze) start(body, send);
  if (cmd == game_cmd::CMoveToNext) move(body, send);
  if (cmd == game_cmd::CBuyMazeItem) buyItem(send);
  if (cmd == game_cmd::CBuyMazePoint) buyPoints(body, send);
  return true;
}

void MazeService::data(const Send& send) {
  // Here the client learns of the end from the start time of 0 in the answer, so no SMazeFinish is
  // sent, and none follows on a later move.
  if (timeUp()) {
    start_ = 0;
    offer_ = 0;
  }
  pro_tollgate::SMazeData answer;
  answer.set_config_id(node_);
  answer.set_maze_id(maze_);
  answer.set_step(step_);
  answer.set_shop_config_id(offer_);
  answer.set_start_time(start_);
  send(game_cmd::SMazeData, &answer);
}

void MazeService::start(std::string_view body, const Send& send) {
  pro_tollgate::CStartMaze msg;
  pro_tollgate::SStartMaze answer;
  // A body that can't be parsed ends up like an unknown maze: first is 0 and the request is
  // refused.
  const int first = parse(msg, body) ? startNode(msg.maze_id()) : 0;
  const auto* at = row(node_);
  // Reaching an end doesn't clear start_, so the node has to tell whether the walk is done. Before
  // the first walk there may be no row, hence the check for null.
  const bool atEnd = at && (number(*at, "event") == kCorrectEnd || number(*at, "event") == kWrongEnd);
  // A walk under way in another maze must end first.
  const bool busy = start_ != 0 && !timeUp() && !atEnd && maze_ != msg.maze_id();
  // The same maze may be started again at any time, which puts the walk back to its first node
  // with fresh time. A refusal leaves the present walk untouched.
  if (first == 0 || busy) {
    answer.set_ret(error_message::ERROR_REQ_ID);
    return send(game_cmd::SStartMaze, &answer);
  }
  maze_ = msg.maze_id();
  node_ = first;
  step_ = 0;
  // Without a clock the start is 1, because 0 would mean that no walk is running.
  start_ = clock_ ? clock_() : 1;
  offer_ = 0;
  answer.set_ret(error_message::SUCCESS);
  answer.set_config_id(first);
  send(game_cmd::SStartMaze, &answer);
}

void MazeService::move(std::string_view body, const Send& send) {
  pro_tollgate::CMoveToNext msg;
  pro_tollgate::SMoveToNext answer;
  // Each refusal carries the current maze points, so the client's count stays right.
  auto refuse = [&](int ret) {
    answer.set_ret(ret);
    answer.set_maze_point(player_.maze_point());
    send(game_cmd::SMoveToNext, &answer);
  };
  // Must come before the check of start_: a walk that has run out is closed here, and the move is
  // then refused with TIME_EXCEED.
  endIfTimeUp(send);
  if (!parse(msg, body) || start_ == 0) return refuse(error_message::TIME_EXCEED);
  const auto* at = row(node_);
  // Cost and pay come from the maze's start row, not from the node the player stands on, so they
  // are the same for every step of a maze.
  const auto* first = row(startNode(maze_));
  if (!at || !first) return refuse(error_message::CONFIG_ERROR);
  const int event = static_cast<int>(number(*at, "event"));
  if (event == kCorrectEnd || event == kWrongEnd) return refuse(error_message::ERROR_REQ_ID);
  // With arg 6 a step costs 12 points and pays 30 of the energy item and, at level 20, 600 gold.
  const int cost = static_cast<int>(2 * number(*first, "arg"));
  if (player_.maze_point() < cost) return refuse(error_message::MAZE_POINT_NOTENOUGH);
  struct Way {
    const char* dir;
    int next;
  };
  // The ways that lead somewhere, a 0 in the table meaning none. Their order, left, right,
  // straight, decides which one the die picks.
  std::vector<Way> open;
  for (const Way way : {Way{"LEFT", static_cast<int>(number(*at, "next_left"))}, Way{"RIGHT", static_cast<int>(number(*at, "next_right"))},
                        Way{"STRAIGHT", static_cast<int>(number(*at, "next_straight"))}})
    if (way.next != 0) open.push_back(way);
  if (open.empty()) return refuse(error_message::CONFIG_ERROR);
  int next = 0;
  if (msg.dir() == "RANDOM") {
    if (msg.buy_road()) {
      if (goods_.count(PlayerGoods::kItem, kDice) < 1) return refuse(error_message::PROP_NOTENOUGH);
      goods_.add(PlayerGoods::kItem, kDice, -1, send);
      // The die shows the way that does not end the walk wrongly, where there is one.
      next = open.front().next;
      // Looks just one node ahead, so the way shown can still lead to a wrong end later. If no way
      // passes, the first open one stays chosen.
      for (const Way& way : open) {
        const auto* to = row(way.next);
        if (to && number(*to, "event") != kWrongEnd) {
          next = way.next;
          break;
        }
      }
    } else {
      // The remainder of a negative draw is negative, so the size is added and the remainder taken
      // again: -7 with three ways gives -1, then 2, the third way. Without a seed source it is the
      // first way.
      const std::int64_t draw = nextSeed_ ? nextSeed_() : 0;
      next = open[static_cast<std::size_t>((draw % static_cast<std::int64_t>(open.size()) + static_cast<std::int64_t>(open.size())) %
                                           static_cast<std::int64_t>(open.size()))]
                 .next;
    }
  } else {
    // The direction must match one of the three words exactly; a closed way is not in the list, so
    // next stays 0.
    for (const Way& way : open)
      if (msg.dir() == way.dir) next = way.next;
    if (next == 0) return refuse(error_message::ERROR_REQ_ID);
  }
  const auto* to = row(next);
  // Checked before the points are taken and the walk moves on, so the player can't land on a node
  // without a row.
  if (!to) return refuse(error_message::CONFIG_ERROR);
  setPoints(player_.maze_point() - cost);
  node_ = next;
  step_ += 1;
  // What the walk screen announces for every step: the base of item 3 and level times it in gold.
  const std::int64_t base = 5 * number(*first, "arg");
  goods_.add(PlayerGoods::kItem, kEnergyItem, base, send);
  goods_.add(PlayerGoods::kItem, kGoldItem, base * player_.level(), send);
  const int arrived = static_cast<int>(number(*to, "event"));
  // The rewards in the answer are only for show; the goods are added separately, so both must name
  // the same items and amounts.
  if (arrived == kRewardNode) {
    *answer.add_rewards() = reward(PlayerGoods::kItem, 30046, 2);
    goods_.add(PlayerGoods::kItem, 30046, 2, send);
    if (offer_ == 0 && !shop_.empty()) {
      // The step count, already raised, picks the offer and wraps round the shop: step 7 with five
      // rows gives index 2. An offer not yet bought stays and isn't replaced.
      offer_ = static_cast<int>(number(shop_[static_cast<std::size_t>(step_) % shop_.size()], "config_id"));
      pro_tollgate::SMazeShopItem push;
      push.set_config_id(offer_);
      send(game_cmd::SMazeShopItem, &push);
    }
  } else if (arrived == kCorrectEnd) {
    *answer.add_rewards() = reward(PlayerGoods::kItem, kGoldItem, 5000);
    *answer.add_rewards() = reward(PlayerGoods::kItem, kDice, 1);
    goods_.add(PlayerGoods::kItem, kGoldItem, 5000, send);
    goods_.add(PlayerGoods::kItem, kDice, 1, send);
  }

  answer.set_ret(error_message::SUCCESS);
  answer.set_config_id(next);
  answer.set_maze_point(player_.maze_point());
  send(game_cmd::SMoveToNext, &answer);
}

void MazeService::buyItem(const Send& send) {
  pro_tollgate::SBuyMazeItem answer;
  const auto* offer = findRow(shop_, "config_id", offer_);
  int ret = error_message::SUCCESS;
  if (!offer || start_ == 0) {
    ret = error_message::ERROR_REQ_ID;
  } else {
    const std::int64_t currency = number(*offer, "price_type");
    const std::int64_t price = number(*offer, "present_price");
    if (goods_.count(PlayerGoods::kItem, currency) < price) {
      // Any currency other than diamonds is reported as too little gold.
      ret = currency == kDiamondItem ? error_message::DIAMOND_NOTENOUGH : error_message::GOLD_NOTENOUGH;
    } else {
      goods_.add(PlayerGoods::kItem, currency, -price, send);
      goods_.add(PlayerGoods::kindOfColumn(number(*offer, "item_type")), number(*offer, "item_id"), number(*offer, "item_number"), send);
      // Clearing the offer makes it good for one purchase and lets the next reward node make a new
      // one.
      offer_ = 0;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SBuyMazeItem, &answer);
}

void MazeService::buyPoints(std::string_view body, const Send& send) {
  pro_tollgate::CBuyMazePoint msg;
  pro_tollgate::SBuyMazePoint answer;
  // The price of the next purchase: after two today, that of the third. It is empty when the list
  // has none, which refuses the purchase below.
  const std::optional<std::int64_t> price = pointPrices_.price(boughtToday_ + 1);
  int ret = error_message::SUCCESS;
  // The client sends how many purchases it believes were made today. A request repeated after a
  // success no longer matches, so it can't pay twice.
  if (!parse(msg, body) || msg.buy_times() != boughtToday_) ret = error_message::ERROR_NUMBER;
  else if (boughtToday_ >= pointPrices_.allowed(vip_.vip_level()) || !price) ret = error_message::TIME_EXCEED;
  else if (goods_.count(PlayerGoods::kItem, kDiamondItem) < *price) ret = error_message::DIAMOND_NOTENOUGH;
  if (ret == error_message::SUCCESS) {
    goods_.add(PlayerGoods::kItem, kDiamondItem, -*price, send);
    setPoints(player_.maze_point() + pointsPerPurchase_);
    boughtToday_ += 1;
  }
  answer.set_ret(ret);
  answer.set_maze_point(player_.maze_point());
  // Read after the payment, so the client sees what is left.
  answer.set_diamond(goods_.count(PlayerGoods::kItem, kDiamondItem));
  send(game_cmd::SBuyMazePoint, &answer);
}

}  // namespace devserver
