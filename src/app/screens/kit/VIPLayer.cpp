/*
 * Sells energy, hidden-stage tries, war action points and maze points for diamonds. Every offer
 * takes the purchases already made, looks up the price of the next one in st_consume, checks it
 * against a VIP allowance and asks in a yes/no box. Only a yes builds the request and hands it to
 * sendPurchase together with a reply handler. Energy and maze points share offerStackPurchase,
 * while the other two make their own checks, limit before price. Answers and replies arrive
 * through callbacks, so code there that needs the player's data calls player() again instead of
 * keeping references.
 */
#include "app/screens/kit/VIPLayer.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/base/QelEventCenter/QelEvent.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DayStockPurchase.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/PurchaseRequest.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

#include <optional>

namespace app {
namespace {

using Define::Consume_Type;

// Borrowed references into the model, meant for the current call only. Callbacks capture plain
// values such as counts and prices, never a Player.
struct Player {
  const ConfigData& config;
  RoleData& role;
};

// Empty when the kit has no model. The callers then return without a box, so a purchase entry
// point does nothing in that state.
std::optional<Player> player() {
  DyDataManager* model = uiKit().model;
  if (model == nullptr) return std::nullopt;
  return Player{model->config(), model->roleData()};
}

int vipLimit(const Player& p, const char* column) { return DayStockPurchase::vipAllowance(p.role, p.config, column); }

// The price row of purchase number `n` (from 1) of the day; none past the end of the table.
Row priceRow(const Player& p, Consume_Type type, std::int64_t n) {
  // Because `n` counts from 1, a caller holding the number already bought passes that number plus
  // one: with 2 bought, row 3 holds the price.
  return p.config.GetDoubleArray("st_consume", static_cast<int>(type), n);
}

void okBox(const std::string& title, const std::string& text) { Alert::show(title, text, Alert::TYPE_OK); }

void yesNoBox(const std::string& title, const std::string& text, std::function<void()> onYes) {
  Alert::show(title, text, Alert::TYPE_YES_NO, [onYes = std::move(onYes)](std::optional<bool> answer) {
    // The answer is optional, and only an explicit true runs the action. A no and an empty answer
    // both end here without effect.
    if (answer == std::optional<bool>(true)) onYes();
  });
}

void payShowCheck() {
  // The hook may be unset, and calling an empty std::function throws, hence the test.
  if (uiKit().payShowCheck) uiKit().payShowCheck();
}

long long diamondOf(const Row& price) { return price.integer("diamond"); }

// A purchase of a stock with a ceiling (energy, maze points): refused near the ceiling, past
// the price table, short of diamonds (the prompt's own answer) or past the VIP allowance;
// otherwise the price and the purchases left are asked.
struct StackPurchase {
  std::string title;
  DayStockPurchase figures;
  std::string fullText;
  Consume_Type priceType;
  std::function<void()> onShortOfDiamonds;
  std::string limitText;
  std::string offerText;
  std::function<void(int bought)> send;
};

// The first check that fails decides the message, so their order matters. The price row must be
// tested before diamondOf reads it, and a player who is both short of diamonds and past the
// allowance gets the diamond prompt, not the VIP text.
void offerStackPurchase(const Player& p, const StackPurchase& offer) {
  const DayStockPurchase& figures = offer.figures;
  if (figures.full()) return okBox(offer.title, offer.fullText);
  const Row price = priceRow(p, offer.priceType, figures.next());
  if (!price) return okBox(offer.title, kitText("energyui", "buy_times_max"));
  if (p.role.player_info().diamond < diamondOf(price)) return offer.onShortOfDiamonds();
  if (figures.pastAllowance()) return okBox(offer.title, offer.limitText);
  // The values go in as price, purchases made, purchases left. A price of 50 with 2 made and 3
  // left passes {50, 2, 3}, so the text's placeholders have to follow that order.
  const std::string text = fillText(offer.offerText, {diamondOf(price), static_cast<long long>(figures.bought),
                                                      static_cast<long long>(figures.left())});
  // Copies the sender and the count, since `offer` is a temporary of the caller and may be gone
  // when the player answers. The count sent is therefore the one the box was opened with.
  yesNoBox(offer.title, text, [send = offer.send, bought = figures.bought] { send(bought); });
}

}  // namespace

void VIPLayer::checkBuyEnergy() {
  // Two boxes in a row: a yes here only opens the offer, which runs its own checks and asks again
  // with the price.
  yesNoBox(kitText("energyui", "not_enough_energy"), kitText("check_buy_energy"), [] { showBuyEnergy(); });
}

void VIPLayer::showBuyEnergy() {
  auto p = player();
  if (!p) return;
  // Filled by position in StackPurchase's member order. Four of the members are plain strings, so
  // swapping two texts would still compile and show the wrong message.
  offerStackPurchase(*p, {kitText("energyui", "buy_energy"), DayStockPurchase::energy(p->role, p->config),
                          kitText("energyui", "enough_energy"), Consume_Type::energy, payShowCheck,
                          kitText("energyui", "viplevel_not_get"), kitText("energyui", "diamond_spend_buy"),
                          [](int bought) {
                            pro_tollgate::CBuyEnergy request;
                            // Sends the count before this purchase: with 2 already made, the third
                            // sends 2.
                            request.set_buy_times(bought);
                            // The day's count is the client's own: the reply carries only
                            // its code, and the next offer names the purchases made so far.
                            sendPurchase<pro_tollgate::SBuyEnergy>(game_cmd::CBuyEnergy, request, game_cmd::SBuyEnergy, [] {
                              if (auto p = player()) p->role.vip_info().buy_energy_times += 1;
                            });
                          }});
}

void VIPLayer::checkBuyHideTollgateTimes(std::int64_t tollgateId) {
  auto p = player();
  if (!p) return;
  const std::string title = kitText("energyui", "buy_hide_tillgate_times");
  // Without the hook the count is taken as 0, so the offer is priced as a first purchase.
  const int bought = uiKit().hiddenTriesBought ? uiKit().hiddenTriesBought() : 0;
  const int limit = vipLimit(*p, "reset_times");
  // With a limit of 3, a count of 3 is refused, while a count of 2 goes on to price row 3 and is
  // offered with 1 left.
  if (bought >= limit) return okBox(title, kitText("energyui", "hide_tollgate_times_out"));
  const Row price = priceRow(*p, Consume_Type::hideTollgateTimes, bought + 1);
  if (!price) return okBox(title, kitText("energyui", "buy_times_max"));
  // A missing max_elite_times constant shows as 0 in the text instead of stopping the purchase.
  const std::string text = fillText(kitText("energyui", "hide_tollgate_times_alert"),
                                    {diamondOf(price), static_cast<long long>(constInteger(p->config, "max_elite_times").value_or(0)),
                                     static_cast<long long>(limit - bought)});
  yesNoBox(title, text, [tollgateId] {
    pro_tollgate::CBuyHidenTollgate request;
    request.set_tollgate_id(static_cast<std::int32_t>(tollgateId));
    sendPurchase<pro_tollgate::SBuyHidenTollgate>(game_cmd::CBuyHidenTollgate, request, game_cmd::SBuyHidenTollgate, [tollgateId] {
      // The hook runs before the event, so listeners of HideTollgateBuy already see what it
      // changed.
      if (uiKit().hiddenTriesPurchased) uiKit().hiddenTriesPurchased(tollgateId);
      kitEvent(QelEvent::HideTollgateBuy);
    });
  });
}

void VIPLayer::showBuyGuildWarActionPoint(std::function<void()> bought) {
  auto p = player();
  if (!p) return;
  // As with the hidden tries, an unset hook counts as 0 bought. The allowance is tested before the
  // price table, so a player past both sees the VIP text.
  const int times = uiKit().guildActionPointsBought ? uiKit().guildActionPointsBought() : 0;
  if (times >= vipLimit(*p, "buy_action_point_times")) return okBox("", kitText("guild_war", "vip_buy_action_time_max"));
  const Row price = priceRow(*p, Consume_Type::guildWar, times + 1);
  if (!price) return okBox("", kitText("guild_war", "buy_action_time_max"));
  const long long diamonds = diamondOf(price);
  yesNoBox(kitText("guild_war", "title_buy_action_point"), fillText(kitText("guild_war", "msg_buy_action_point"), {diamonds}),
           [times, diamonds, bought = std::move(bought)] {
             // The balance is checked only after the yes, on freshly fetched data but against the
             // price shown in the box. With 60 diamonds and a price of 80, the pay prompt opens
             // and nothing is sent.
             auto now = player();
             if (!now) return;
             if (now->role.player_info().diamond < diamonds) return payShowCheck();
             pro_tollgate::CBuyActionPoint request;
             request.set_buy_times(times);
             // The purchase's own reply handler is the only one of SBuyActionPoint: it would
             // replace any the screen registered.
             sendPurchase<pro_tollgate::SBuyActionPoint>(game_cmd::CBuyActionPoint, request, game_cmd::SBuyActionPoint, bought);
           });
}

// Follows the same path as energy with its own texts. The difference is the shortage of diamonds,
// which is first asked about in a box of its own; a yes there calls the payCheckToShow hook.
void PlayMaze::show() {
  auto p = player();
  if (!p) return;
  const std::string title = kitText("Labyrinthui", "buy_maze");
  offerStackPurchase(*p, {title, DayStockPurchase::mazePoints(p->role, p->config),
                          kitText("Labyrinthui", "buy_beat_maze"), Consume_Type::mazePoint,
                          [title] {
                            yesNoBox(title, kitText("energyui", "notenough_isbuy_diamond"), [] {
                              if (uiKit().payCheckToShow) uiKit().payCheckToShow();
                            });
                          },
                          kitText("Labyrinthui", "buy_maze_times_finish"), kitText("Labyrinthui", "diamond_spend_buymaze"),
                          [](int bought) {
                            pro_tollgate::CBuyMazePoint request;
                            request.set_buy_times(bought);
                            // Maze points are no item: the reply carries the server's new count,
                            // which the maze screens show, and the purchase counts toward today's.
                            sendPurchase<pro_tollgate::SBuyMazePoint>(
                                game_cmd::CBuyMazePoint, request, game_cmd::SBuyMazePoint,
                                [](const pro_tollgate::SBuyMazePoint& bought) {
                                  // `bought` is the reply message here, not the count of the
                                  // enclosing lambda. The day's count goes up by one, but maze
                                  // points and diamonds are overwritten with the reply's totals:
                                  // 200 points and a reply of 300 give 300, not 500. A field
                                  // absent from the reply leaves the old value.
                                  auto p = player();
                                  if (!p) return;
                                  p->role.vip_info().buy_maze_point_times += 1;
                                  if (bought.has_maze_point()) p->role.player_info().maze_point = bought.maze_point();
                                  if (bought.has_diamond()) p->role.player_info().diamond = bought.diamond();
                                });
                          }});
}

}  // namespace app
