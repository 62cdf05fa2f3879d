/*
 * Keeps the data records of the client under fixed names, some built and owned here, others joined
 * through attach() as callbacks. Two name tables drive the work: registrationOrder() decides which
 * names attach() accepts, and resetOrder() decides what reset() visits and in which sequence.
 * reset() sends a name either to an owned record or to its attached callback, so a feature has to
 * attach before the reset that should reach it. init() is a separate step that runs the callbacks
 * of two names.
 */
#include "app/records/DataCenter/DyDataManager.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/DyTask.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <string>

namespace app {

// Members are built in the order the header declares them, so config_ and services_ are ready
// before the first record receives *this. The later records are still null at that point: a
// record's constructor may keep the reference but must not reach a record declared after it.
DyDataManager::DyDataManager(const ConfigData& config, DataServices services)
    : config_(config),
      services_(std::move(services)),
      role_(std::make_unique<RoleData>(*this)),
      hero_(std::make_unique<DyHero>(*this)),
      bag_(std::make_unique<BagData>(*this)),
      treasure_(std::make_unique<TreasureData>(*this)),
      task_(std::make_unique<DyTask>(config)),
      store_(std::make_unique<DyStore>(*this)),
      pay_(std::make_unique<DyPay>()),
      team_(std::make_unique<TeamFormationData>(*this)) {}

// Defined here because the header only forward-declares the record types, and unique_ptr needs the
// complete types to delete them.
DyDataManager::~DyDataManager() = default;

const std::vector<std::string_view>& DyDataManager::registrationOrder() {
  static const std::vector<std::string_view> order = {
      "RoleData", "CFightData", "DyHero", "DyTollgate", "BagData", "TreasureData", "DyTask",
      "DyStory", "DyChat", "DyStore", "DyPay", "StrategyData", "TowerData", "DyMaze",
      "RemainsData", "DyRaider", "WorldBossData", "DyGuild", "DyGuildWar", "TeamFormationData", "FriendInfo",
      "FriendsData", "FriendInteractionData", "LeaguesInfo", "LeaguesData", "LeaguesListData",
      "LeaguesMemberInfor", "LeaguesFightInfo", "LeaguesFightData", "ActivityInfo", "ActivityData"};
  return order;
}

// Not a copy of the registration order: DyStore and DyRaider are absent, and FriendInfo comes
// after FriendInteractionData. A name has to stand in this table for reset() to visit it.
const std::vector<std::string_view>& DyDataManager::resetOrder() {
  static const std::vector<std::string_view> order = {
      "RoleData", "CFightData", "DyHero", "DyTollgate", "BagData", "TreasureData", "DyTask",
      "DyStory", "DyChat", "DyPay", "StrategyData", "TowerData", "DyMaze", "RemainsData",
      "WorldBossData", "DyGuild", "DyGuildWar", "TeamFormationData", "FriendsData", "FriendInteractionData",
      "FriendInfo", "LeaguesInfo", "LeaguesData", "LeaguesListData", "LeaguesMemberInfor",
      "LeaguesFightInfo", "LeaguesFightData", "ActivityInfo", "ActivityData"};
  return order;
}

namespace {

// These names must match the unique_ptr members. attach() refuses them and unattached() skips
// them, so a new owned record needs an entry here as well as its own branch in reset().
constexpr std::string_view kOwned[] = {"RoleData", "DyHero", "BagData", "TreasureData",
                                       "DyTask", "DyStore", "DyPay", "TeamFormationData"};

// Record types: one entry of a list, whose defaults are those of the type.
constexpr std::string_view kRecordTypes[] = {"FriendInfo", "LeaguesInfo", "LeaguesMemberInfor", "LeaguesFightInfo",
                                             "ActivityInfo"};

template <std::size_t N>
bool listed(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool owned(std::string_view name) { return listed(kOwned, name); }

}  // namespace

// Attaching a name again replaces both callbacks in its existing entry, so leaving out init the
// second time drops the earlier one. The callbacks are kept as long as the manager, so whatever
// they capture has to live that long or be replaced first.
bool DyDataManager::attach(std::string_view name, std::function<void()> reset, std::function<void()> init) {
  const auto& order = registrationOrder();
  if (owned(name) || std::find(order.begin(), order.end(), name) == order.end()) return false;
  auto it = std::find_if(attached_.begin(), attached_.end(), [&](const Attached& a) { return a.name == name; });
  if (it == attached_.end()) it = attached_.insert(attached_.end(), Attached{std::string(name), {}, {}});
  it->reset = std::move(reset);
  it->init = std::move(init);
  return true;
}

// The pointer leads into the attached_ vector and can dangle once attach() adds another entry; use
// it at once and do not store it.
const DyDataManager::Attached* DyDataManager::attached(std::string_view name) const {
  auto it = std::find_if(attached_.begin(), attached_.end(), [&](const Attached& a) { return a.name == name; });
  return it == attached_.end() ? nullptr : &*it;
}

std::vector<std::string_view> DyDataManager::unattached() const {
  std::vector<std::string_view> names;
  for (std::string_view name : resetOrder()) {
    if (owned(name) || listed(kRecordTypes, name)) continue;
    // An entry attached with an empty reset function still counts as unattached, since reset()
    // would have nothing to call.
    if (const Attached* other = attached(name); !other || !other->reset) names.push_back(name);
  }
  return names;
}

void DyDataManager::reset() {
  // Names without a reset are only reported; the loop below still runs for the others.
  if (const auto missing = unattached(); !missing.empty()) {
    std::string names;
    for (std::string_view name : missing) names += (names.empty() ? "" : ", ") + std::string(name);
    engine::logOnce(engine::LogLevel::Info, "data-reset-unattached", "data model: nothing to reset yet for " + names);
  }
  for (std::string_view name : resetOrder()) {
    if (name == "RoleData") role_->reset();
    else if (name == "DyHero") hero_->reset();
    else if (name == "BagData") bag_->reset();
    else if (name == "TreasureData") treasure_->reset();
    else if (name == "DyTask") task_->reset();
    else if (name == "DyPay") pay_->reset();
    else if (name == "TeamFormationData") team_->reset();
    else if (const Attached* other = attached(name); other && other->reset) other->reset();
  }
}

// Runs DyTollgate before DyStory and passes over one that has no init. An init attached under
// another name is stored but not called from here.
void DyDataManager::init() {
  for (std::string_view name : {std::string_view("DyTollgate"), std::string_view("DyStory")})
    if (const Attached* other = attached(name); other && other->init) other->init();
}

}  // namespace app
