/*
 * Keeps the controllers in one fixed order, whatever order they are added in, and runs their init
 * and clean as a whole. A name's position in order() is its rank, which add uses both to place a
 * controller and to refuse duplicates. One table pairs the initial requests with their replies;
 * requestInit sends the one side, and LoginCtrl checks refused replies against the other.
 */
#include "app/controllers/ModelsManager.h"

#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"

#include <algorithm>

namespace app {

const std::vector<std::string_view>& ModelsManager::order() {
  static const std::vector<std::string_view> names = {
      "LoginCtrl", "HeroCtrl",  "TollgateCtrl", "BagCtrl",      "PlayerCtrl",  "TaskCtrl",
      "CallCtrl",  "ChatCtrl",  "StrategyCtrl", "PayCtrl",      "StoreCtrl",   "MailCtrl",
      "TowerCtrl", "LeaguesCtrl", "SevenDayCtrl", "FriendsCtrl", "ActivityCtrl", "TeamCtrl"};
  return names;
}

namespace {
// The initial data: each request with its reply, in the order they leave.
struct InitialExchange {
  std::uint32_t request;
  std::uint32_t reply;
};

const std::vector<InitialExchange>& initialExchanges() {
  using namespace game_cmd;
  // SHerosData has to stay last, since its handler announces LoginSuccess. A new pair belongs
  // before it.
  static const std::vector<InitialExchange> exchanges = {
      {CActiveList, SActiveList},           {CItemData, SItemData},
      {CTreasureData, STreasureData},       {CTreasureRewardList, STreasureRewardList},
      {CChapterData, SChapterData},         {CTollgateData, STollgateData},
      {CLotteryData, SLotteryData},         {CFriendList, SFriendList},
      {CFriendRequestList, SFriendRequestList}, {CPayData, SPayData},
      {CGetTowerInfo, SGetTowerInfo},       {CHandbookData, SHandbookData},
      {CFormationData, SFormationData},     {CHaveRedPoint, SHaveRedPoint},
      {CGetActiveOpenStatus, SGetActiveOpenStatus}, {CShopBuyCondition, SShopBuyCondition},
      {CGetHelperData, SGetHelperData},     {CGetTitleData, SGetTitleData},
      {CGetHeadIconFrames, SGetHeadIconFrames}, {CHerosData, SHerosData}};
  return exchanges;
}

// The pointer to member picks which side of each pair is copied, so both lists come from one table
// and keep the same order.
std::vector<std::uint32_t> column(std::uint32_t InitialExchange::*side) {
  std::vector<std::uint32_t> out;
  for (const InitialExchange& exchange : initialExchanges()) out.push_back(exchange.*side);
  return out;
}
}  // namespace

const std::vector<std::uint32_t>& ModelsManager::initialRequests() {
  static const std::vector<std::uint32_t> requests = column(&InitialExchange::request);
  return requests;
}

const std::vector<std::uint32_t>& ModelsManager::initialReplies() {
  static const std::vector<std::uint32_t> replies = column(&InitialExchange::reply);
  return replies;
}

bool ModelsManager::add(std::unique_ptr<Controller> controller) {
  const auto& names = order();
  // A name that is not listed gets names.size() as its rank, which the check below turns into a
  // refusal. The controller is dereferenced here, so it must not be null.
  auto rank = [&names](const Controller& c) { return std::find(names.begin(), names.end(), c.name()) - names.begin(); };
  const auto place = rank(*controller);
  if (place == static_cast<long>(names.size())) return false;
  // Finds the first controller of equal or higher rank. With LoginCtrl (0) and BagCtrl (3) held,
  // HeroCtrl (1) stops at BagCtrl and goes in before it; an equal rank means the name is taken.
  auto it = std::find_if(models_.begin(), models_.end(), [&](const auto& c) { return rank(*c) >= place; });
  if (it != models_.end() && rank(**it) == place) return false;
  models_.insert(it, std::move(controller));
  return true;
}

bool ModelsManager::addOutside(std::unique_ptr<Controller> controller) {
  const auto& names = order();
  // Reads the name through the controller's pointer, so it may be used only before the move below.
  const auto same = [&](const auto& c) { return c->name() == controller->name(); };
  if (std::find(names.begin(), names.end(), controller->name()) != names.end()) return false;
  if (std::any_of(outside_.begin(), outside_.end(), same)) return false;
  outside_.push_back(std::move(controller));
  return true;
}

void ModelsManager::init() {
  for (auto& controller : models_) controller->init();
  for (auto& controller : outside_) controller->init();
}

void ModelsManager::clean() {
  for (auto& controller : models_) controller->clean();
  for (auto& controller : outside_) controller->clean();
}

void ModelsManager::requestInit(packages::net::NetEngine& net) {
  for (std::uint32_t cmd : initialRequests()) net.sendMessage(cmd, nullptr, true);
}

}  // namespace app
