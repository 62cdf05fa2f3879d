// Decoding and dispatching the login burst: the replies of the first pack and of the 20 initial
// requests for a player with 200 pets and 500 items, through the game connection's receive path
// (reassembly, head check, decode, count step, handler). Goal: under 1 ms.
#include "SamplePlayer.h"
#include "app/base/DeviceClock.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/ServerTime.h"
#include "app/controllers/BagCtrl.h"
#include "app/controllers/HeroCtrl.h"
#include "app/controllers/LoginCtrl.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/controllers/ModelsManager.h"
#include "app/controllers/PayStoreTaskCtrl.h"
#include "app/controllers/PlayerCtrl.h"
#include "app/controllers/TeamCtrl.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "packages/net/NetEngine.h"
#include "packages/net/NetFrame.h"
#include "packages/net/NetImpl.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"
#include "support/TestFolders.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using packages::net::NetImpl;
using packages::proto::ProtoRegistry;

// Measures how long one login burst takes from raw bytes to handlers. The replies to these
// requests are framed once into a shared byte string, and BurstSocket replays the whole string on
// each poll, so one benchmark iteration is one poll. runBurst receives it through a bare NetImpl
// with small handlers, in either decode mode, while the controllers' benchmark receives it through
// a NetEngine and fills the real data objects. Checks after the timed loops turn a run with
// missing replies, pets or items into an error.
const std::vector<std::uint32_t> kRequests = {
    game_cmd::CFirstPack,         game_cmd::CActiveList,     game_cmd::CItemData,         game_cmd::CTreasureData,
    game_cmd::CTreasureRewardList, game_cmd::CChapterData,   game_cmd::CTollgateData,     game_cmd::CLotteryData,
    game_cmd::CFriendList,        game_cmd::CFriendRequestList, game_cmd::CPayData,       game_cmd::CGetTowerInfo,
    game_cmd::CHandbookData,      game_cmd::CFormationData,  game_cmd::CHaveRedPoint,     game_cmd::CGetActiveOpenStatus,
    game_cmd::CShopBuyCondition,  game_cmd::CGetHelperData,  game_cmd::CGetTitleData,     game_cmd::CGetHeadIconFrames,
    game_cmd::CHerosData};

// Finds a reply by name: the request's first letter gives way to S, so CItemData leads to
// SItemData. Both lookups are dereferenced untested, so each request listed above needs a reply of
// the matching name in the command table.
std::uint32_t replyOf(std::uint32_t request) {
  const auto& table = packages::proto::gameCommands();
  std::string name = "S";
  name.append(table.byNumber(request)->name.substr(1));
  return table.byName(name)->number;
}

// The burst as the server writes it, and the commands of its frames.
struct Burst {
  std::string bytes;
  // One entry per frame, in frame order; runBurst registers its counters from this list.
  std::vector<std::uint32_t> replies;
};

// Built on the first call and then shared, so both chunk sizes and both decode modes work on
// identical bytes.
const Burst& loginBurst() {
  static const Burst burst = [] {
    Burst b;
    const auto player = devserver::SamplePlayer::make(200, 500);
    for (std::uint32_t request : kRequests) {
      auto msg = player.dataReply(request);
      b.replies.push_back(replyOf(request));
      // A request with no reply message still gets a frame, with an empty body, so the number of
      // frames equals the number of requests.
      packages::net::appendFrame(b.bytes, b.replies.back(), msg ? msg->SerializeAsString() : std::string());
    }
    return b;
  }();
  return burst;
}

// Hands the burst over in pieces of `chunk` bytes, one data event each, as socket reads do.
class BurstSocket : public packages::net::Socket {
 public:
  // The chunk must be above zero, or the loop in poll would never advance.
  explicit BurstSocket(std::size_t chunk) : chunk_(chunk) {}
  // The handler is dropped because this socket raises no connection events; isConnected answers
  // true from the start instead.
  void setEventHandler(EventHandler) override {}
  void setDataHandler(DataHandler h) override { onData_ = std::move(h); }
  void connect(const std::string&, int) override {}
  // Outgoing data is discarded but reported as sent, so whatever the connection writes has no
  // effect on the burst.
  bool send(std::string_view) override { return true; }
  void disconnect() override {}
  void close() override {}
  bool isConnected() const override { return true; }
  // Starts again at the first byte on each call. With chunks of 4096, a burst of 10,000 bytes
  // arrives as 4096, 4096 and 1808, since substr cuts the last piece short. Frames may be split
  // across pieces, which makes the receiver reassemble them. The views point into the static
  // burst, so nothing is copied here.
  void poll() override {
    const std::string& bytes = loginBurst().bytes;
    for (std::size_t at = 0; at < bytes.size(); at += chunk_)
      onData_(std::string_view(bytes).substr(at, chunk_));
  }

 private:
  std::size_t chunk_;
  DataHandler onData_;
};

// What the controllers keep of the two big replies; the rest are read field by field.
struct PetRow {
  std::int64_t uniqueId;
  int staticId, level;
  std::int64_t attrSum;
};

// Sets up a connection in the given decode mode, gives every reply a handler and times the polls.
// The counter and both lists start afresh within each burst, so the checks at the end describe the
// last iteration, not a total.
void runBurst(benchmark::State& state, ProtoRegistry::DecodeMode mode) {
  auto registry = std::make_shared<ProtoRegistry>();
  registry->load({"", {testsupport::protoDescRoot()}});
  registry->setDecodeMode(mode);
  const std::size_t chunk = static_cast<std::size_t>(state.range(0));
  NetImpl net({[chunk] { return std::make_unique<BurstSocket>(chunk); }, registry, {}, {}}, true);
  net.connect("burst", 1);

  std::vector<PetRow> pets;
  std::vector<std::pair<int, std::int64_t>> items;
  int handled = 0;
  // A counter reads every reply of the burst, whatever its class, under the reply's own name.
  for (std::uint32_t reply : loginBurst().replies)
    net.registerCallback(reply, packages::net::NetBase::Handler([&handled](const google::protobuf::Message*) { ++handled; },
                                                                std::string(net.getCMDName(reply))));
  // The two big replies swap their plain counters for the typed handlers below, which count for
  // themselves. Each reply must raise the counter exactly once for the final comparison to hold.
  net.unregisterCallback(game_cmd::SHerosData);
  net.unregisterCallback(game_cmd::SItemData);
  net.registerCallback(game_cmd::SHerosData, packages::net::typed<pro_hero::SHerosData>([&](const pro_hero::SHerosData* msg) {
    pets.clear();
    for (const auto& hero : msg->hero()) {
      // Summing makes the handler read every attribute of every pet, as a real consumer would.
      std::int64_t sum = 0;
      for (const auto& attr : hero.attrs()) sum += attr.attr_value();
      pets.push_back({hero.id(), hero.hero_id(), hero.hero_level(), sum});
    }
    ++handled;
  }));
  net.registerCallback(game_cmd::SItemData, packages::net::typed<pro_item::SItemData>([&](const pro_item::SItemData* msg) {
    // Without the clear, the list would grow by 500 with each burst and the size check would fail.
    items.clear();
    for (const auto& item : msg->item_datas()) items.emplace_back(item.item_id(), item.number());
    ++handled;
  }));

  for (auto _ : state) {
    handled = 0;
    net.poll();
    benchmark::DoNotOptimize(handled);
  }
  if (handled != static_cast<int>(kRequests.size())) state.SkipWithError("not every reply was handled");
  // These sizes repeat the arguments of SamplePlayer::make in loginBurst; change them together.
  if (pets.size() != 200 || items.size() != 500) state.SkipWithError("pets or items missing");
  state.counters["bytes"] = static_cast<double>(loginBurst().bytes.size());
  state.counters["frames"] = static_cast<double>(kRequests.size());
}

// Gives the engine constant answers: login present, heartbeats allowed, device time standing at
// zero. Restart and platform changes do nothing.
class QuietHost : public packages::net::NetEngineHost {
 public:
  packages::net::LoginAccount account() const override { return {}; }
  void setPlatform(int) override {}
  bool hasLogin() const override { return true; }
  bool allowHeartBeat() override { return true; }
  void restart() override {}
  std::int64_t deviceSeconds() const override { return 0; }
};

// The burst dispatched to the live controllers, which fill the data singletons.
void BM_LoginBurst_Controllers(benchmark::State& state) {
  auto registry = std::make_shared<ProtoRegistry>();
  registry->load({"", {testsupport::protoDescRoot()}});
  app::ConfigData tables;
  tables.init(app::layeredSource({app::folderSource(testsupport::sourceDir() + "/tests/app/data"),
                                  app::folderSource(testsupport::sourceDir() + "/res/data")}));
  app::DyDataManager data(tables);
  QuietHost host;
  engine::Scheduler scheduler;
  const std::size_t chunk = static_cast<std::size_t>(state.range(0));
  packages::net::NetEngine::Settings settings;
  settings.services = {[chunk] { return std::make_unique<BurstSocket>(chunk); }, registry, {}, {}};
  // The host and the scheduler are declared before the engine and so are destroyed after it.
  packages::net::NetEngine net(std::move(settings), host, scheduler);
  net.connect("burst", 1);
  app::QelEventCenter events;
  app::Language texts;
  app::ServerTime clock(std::make_shared<app::FixedZoneClock>(1700000000, 0), &texts);
  app::ControllerContext context{net, data, events, clock, texts, {}};
  app::ModelsManager models;
  models.add(std::make_unique<app::LoginCtrl>(context));
  models.add(std::make_unique<app::HeroCtrl>(context));
  models.add(std::make_unique<app::BagCtrl>(context));
  models.add(std::make_unique<app::PlayerCtrl>(context));
  models.add(std::make_unique<app::TaskCtrl>(context));
  models.add(std::make_unique<app::CallCtrl>(context));
  models.add(std::make_unique<app::PayCtrl>(context));
  models.add(std::make_unique<app::StoreCtrl>(context));
  models.add(std::make_unique<app::MailCtrl>(context));
  models.add(std::make_unique<app::TeamCtrl>(context));
  // All controllers are added before this call, and it comes before the first poll, so they are
  // set up when the first reply arrives.
  models.init();
  int logins = 0;
  events.RegisterEvent("Login.LoginSuccess", &logins, [&logins] { ++logins; });
  for (auto _ : state) net.poll();
  // Each burst must raise the login event exactly once: 1000 iterations need 1000 events.
  if (logins != static_cast<int>(state.iterations())) state.SkipWithError("the pets' reply did not end the login");
  // Still 200 after many bursts, so a repeated pets' reply has to replace the earlier pets rather
  // than add to them.
  if (data.dyHero().heroes().size() != 200) state.SkipWithError("pets missing");
  models.clean();
}

void BM_LoginBurst_Generated(benchmark::State& state) { runBurst(state, ProtoRegistry::DecodeMode::PreferGenerated); }
void BM_LoginBurst_Dynamic(benchmark::State& state) { runBurst(state, ProtoRegistry::DecodeMode::DynamicOnly); }

}  // namespace

// One data event for the whole burst, and socket-sized reads.
BENCHMARK(BM_LoginBurst_Generated)->Arg(1 << 20)->Arg(4096)->Unit(benchmark::kMicrosecond);
// The larger argument is 1,048,576 bytes; a burst longer than that would arrive in more than one
// event.
BENCHMARK(BM_LoginBurst_Dynamic)->Arg(1 << 20)->Arg(4096)->Unit(benchmark::kMicrosecond);
// Compare this with the 4096 rows of the other two, which get the same pieces but do less work in
// their handlers.
BENCHMARK(BM_LoginBurst_Controllers)->Arg(4096)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
