// The server's messages through the client's real handlers: the standing controllers over one
// connection and one set of records, as a login builds them. An input is a run of messages, each
// a command and a body that the connection decodes as that command's message, so the fuzzer
// spends its inputs on field values (numbers at their extremes, lists of any length) rather than
// on the framing the frame target covers. The seeds are the sample player's replies and those
// replies with their numbers set to the extremes an outside server could send, and each declared
// range's bounds and the first value past each. After each input the checks the screens run on
// the records run too: the lineup's red points for every battle slot, the energy and maze-point
// purchase figures and the level-up gift.
#include "app/base/DeviceClock.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/ServerTime.h"
#include "app/controllers/ActivityCtrl.h"
#include "app/controllers/BagCtrl.h"
#include "app/controllers/FriendsCtrl.h"
#include "app/controllers/HeroCtrl.h"
#include "app/controllers/LeaguesCtrl.h"
#include "app/controllers/LoginCtrl.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/controllers/ModelsManager.h"
#include "app/controllers/PayStoreTaskCtrl.h"
#include "app/controllers/PlayerCtrl.h"
#include "app/controllers/StrategyHubCtrl.h"
#include "app/controllers/TeamCtrl.h"
#include "app/controllers/TollgateCtrl.h"
#include "app/controllers/TrialTowerCtrl.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DayStockPurchase.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/records/Friends/FriendsData.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Strategy/TrialTowerData.h"
#include "app/records/Tollgate/StageRecords.h"

#include "packages/net/FrameReader.h"
#include "packages/net/NetEngine.h"
#include "packages/net/NetEngineHost.h"
#include "packages/net/NetFrame.h"
#include "packages/net/WaitingOverlay.h"
#include "packages/proto/GameCmd.h"
#include "packages/proto/ProtoRegistry.h"
#include "packages/proto/ReplyRanges.h"

#include "net/FakeSocket.h"
#include "net/MessageFields.h"

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"

#include "FuzzSeeds.h"

#include "login.pb.h"
#include "support/TestFolders.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

class QuietOverlay : public packages::net::WaitingOverlay {
 public:
  void show(packages::net::OverlayType, std::function<void()>) override {}
  void hide() override {}
};

class FuzzHost : public packages::net::NetEngineHost {
 public:
  packages::net::LoginAccount account() const override { return {"fuzz", 0, 1, "", "", "fuzz-device", "", 0}; }
  void setPlatform(int) override {}
  bool hasLogin() const override { return true; }
  bool allowHeartBeat() override { return true; }
  void restart() override {}
  std::int64_t deviceSeconds() const override { return 0; }
};

struct Shared {
  std::shared_ptr<packages::proto::ProtoRegistry> registry = std::make_shared<packages::proto::ProtoRegistry>();
  app::ConfigData tables;
  app::Language language;
  std::vector<std::uint32_t> commands;  // the server's messages, in the protocol's order
};
Shared* shared = nullptr;

// One login's worth of client: the connection, the records and every standing controller.
struct Client {
  explicit Client(const Shared& s)
      : line(std::make_shared<nettest::Line>()),
        serverTime(std::make_shared<app::SystemClock>(), &s.language),
        data(s.tables),
        net(settings(s, line), host, scheduler),
        context{net, data, events, serverTime, s.language, {}} {
    stage.attachTo(data);
    context.hooks.messageBox = [](const std::string&, const std::string&, std::function<void()>) {};
    context.hooks.showError = [](int) {};
    context.hooks.restart = [] {};
    add<app::LoginCtrl>();
    add<app::PlayerCtrl>();
    add<app::HeroCtrl>();
    add<app::BagCtrl>();
    add<app::TeamCtrl>();
    add<app::PayCtrl>();
    add<app::StoreCtrl>();
    add<app::TaskCtrl>();
    add<app::MailCtrl>();
    add<app::CallCtrl>();
    add<app::StrategyCtrl>();
    models.add(std::make_unique<app::TollgateCtrl>(context, stage, spaceCrack));
    models.add(std::make_unique<app::TowerCtrl>(context, stage));
    models.add(std::make_unique<app::LeaguesCtrl>(context, leagues));
    models.add(std::make_unique<app::FriendsCtrl>(context, friends));
    models.add(std::make_unique<app::ActivityCtrl>(context, activity));
    models.add(std::make_unique<app::StrategyHubCtrl>(context, strategy, stage));
    models.add(std::make_unique<app::TrialTowerCtrl>(context, trialTower, stage.tower));
    models.init();
  }
  ~Client() { models.clean(); }

  static packages::net::NetEngine::Settings settings(const Shared& s, const std::shared_ptr<nettest::Line>& line) {
    packages::net::NetEngine::Settings out;
    out.services = {nettest::fakeSockets(line), s.registry, std::make_shared<QuietOverlay>(), {}};
    out.loginDigestKey = "fuzz";
    return out;
  }
  template <class Ctrl>
  void add() {
    models.add(std::make_unique<Ctrl>(context));
  }

  std::shared_ptr<nettest::Line> line;
  app::QelEventCenter events;
  app::ServerTime serverTime;
  app::DyDataManager data;
  engine::Scheduler scheduler;
  FuzzHost host;
  packages::net::NetEngine net;
  app::ControllerContext context;
  app::ModelsManager models;
  app::StageRecords stage;
  app::SpaceCrackData spaceCrack;
  app::LeaguesData leagues;
  app::FriendsData friends;
  app::ActivityData activity;
  app::StrategyData strategy;
  app::TrialTowerData trialTower;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The input's messages: each a command (two bytes, an index into the server's commands) and a
// body (two bytes of length, then the body, cut at the input's end).
struct Reply {
  std::uint32_t command;
  std::string body;
};

std::vector<std::uint32_t> serverCommands() {
  std::vector<std::uint32_t> out;
  for (const auto& command : packages::proto::gameCommands().all())
    if (!command.name.empty() && command.name.front() == 'S') out.push_back(command.number);
  return out;
}

std::vector<Reply> readReplies(const std::uint8_t* data, std::size_t size, const std::vector<std::uint32_t>& commands) {
  std::vector<Reply> out;
  std::size_t at = 0;
  while (at + 4 <= size) {
    const std::size_t index = (std::size_t{data[at]} << 8 | data[at + 1]) % commands.size();
    const std::size_t length = std::min<std::size_t>(std::size_t{data[at + 2]} << 8 | data[at + 3], size - at - 4);
    out.push_back({commands[index], std::string(reinterpret_cast<const char*>(data) + at + 4, length)});
    at += 4 + length;
  }
  return out;
}

std::string writeReplies(const std::vector<Reply>& replies, const std::vector<std::uint32_t>& commands) {
  std::string out;
  for (const Reply& reply : replies) {
    const auto index = static_cast<std::size_t>(std::find(commands.begin(), commands.end(), reply.command) - commands.begin());
    const std::size_t length = std::min<std::size_t>(reply.body.size(), 0xffff);
    out += {static_cast<char>(index >> 8), static_cast<char>(index & 0xff), static_cast<char>(length >> 8),
            static_cast<char>(length & 0xff)};
    out.append(reply.body, 0, length);
  }
  return out;
}

// For each declared range, its lowest and highest value and the first value past each (where
// the field's type holds it): the sample login's replies with every copy of the field set to the
// value, or, when none of them holds the field, those replies and behind them the first server
// message that carries it; all behind a login.
std::vector<std::string> boundSeeds(const packages::proto::ProtoRegistry& registry, const std::vector<std::uint32_t>& commands,
                                    const std::vector<Reply>& sample) {
  std::vector<std::string> seeds;
  // A login ahead of the data replies, at a level past the red points' gate, so that the checks
  // run after the input go into every growth track.
  login::SLogin login;
  login.set_ret(0);
  login.set_server_time(1798387200);
  login.mutable_player_info()->set_level(35);
  login.mutable_player_info()->set_gold(10000000);
  std::vector<Reply> loggedIn{{game_cmd::SLogin, login.SerializeAsString()}};
  loggedIn.insert(loggedIn.end(), sample.begin(), sample.end());
  for (const auto& range : packages::proto::ReplyRanges::declared()) {
    std::vector<std::int64_t> values{range.lowest, range.highest};
    for (std::int64_t past : {range.lowest - 1, range.highest + 1}) values.push_back(past);
    for (std::int64_t value : values) {
      std::vector<Reply> replies = loggedIn;
      bool carried = false;
      for (Reply& reply : replies) {
        const auto* info = packages::proto::gameCommands().byNumber(reply.command);
        auto message = info ? registry.newMessage(info->fullMessageName) : nullptr;
        if (!message || !message->ParseFromString(reply.body)) continue;
        if (!nettest::setEverywhere(*message, range.message, range.field, value)) continue;
        reply.body = message->SerializeAsString();
        carried = true;
      }
      for (std::size_t i = 0; !carried && i < commands.size(); ++i) {
        const auto* info = packages::proto::gameCommands().byNumber(commands[i]);
        auto message = info ? registry.newMessage(info->fullMessageName) : nullptr;
        if (!message) continue;
        auto path = nettest::pathTo(message->GetDescriptor(), range.message);
        if (!path) continue;
        nettest::setWhole(nettest::makePath(*message, *path), range.field, value);
        replies.push_back({commands[i], message->SerializeAsString()});
        carried = true;
      }
      if (carried) seeds.push_back(writeReplies(replies, commands));
    }
  }
  return seeds;
}

// The sample player's replies of the frame target's seeds, and login replies with the numbers
// an outside server could send at their extremes.
std::vector<std::string> replySeeds(const packages::proto::ProtoRegistry& registry, const std::vector<std::uint32_t>& commands) {
  std::vector<std::string> seeds;
  std::vector<Reply> sampleReplies;  // the largest frame seed's: a whole login's data
  for (const auto& file : std::filesystem::directory_iterator(testsupport::sourceDir() + "/fuzz/seeds/frames")) {
    const std::string stream = readFile(file.path().string());
    if (stream.empty()) continue;
    packages::net::FrameReader reader([](std::uint32_t) { return true; });
    reader.append(std::string_view(stream).substr(1));  // after the frame target's shape byte
    std::vector<Reply> replies;
    packages::net::FrameReader::Frame frame;
    while (reader.next(frame) == packages::net::FrameReader::Result::Frame)
      if (std::find(commands.begin(), commands.end(), frame.cmd) != commands.end())
        replies.push_back({frame.cmd, std::string(frame.body)});
    seeds.push_back(writeReplies(replies, commands));
    if (replies.size() > sampleReplies.size()) sampleReplies = replies;
  }
  constexpr auto kInt64 = std::numeric_limits<std::int64_t>::max();
  constexpr auto kInt32 = std::numeric_limits<std::int32_t>::max();
  for (const auto& [time, level] : std::vector<std::pair<std::int64_t, std::int32_t>>{
           {kInt64, 35}, {-kInt64 - 1, 35}, {253402300800, 35}, {-1, 35}, {1798387200, kInt32}, {1798387200, -kInt32 - 1}, {1798387200, 0}}) {
    login::SLogin reply;
    reply.set_ret(0);
    reply.set_server_time(time);
    reply.mutable_player_info()->set_level(level);
    reply.mutable_vip_info()->set_vip_level(kInt32);
    reply.mutable_vip_info()->set_buy_energy_times(kInt32);
    reply.mutable_vip_info()->set_buy_maze_point_times(-kInt32 - 1);
    seeds.push_back(writeReplies({{game_cmd::SLogin, reply.SerializeAsString()}}, commands));
  }
  for (std::string& seed : boundSeeds(registry, commands, sampleReplies)) seeds.push_back(std::move(seed));
  return seeds;
}

// What the screens compute from the records a run of replies left: the home's and the lineup's
// red points for every battle slot, the purchase prompts' figures and the level-up popup's gift.
volatile std::int64_t sink = 0;  // keeps the checks' results live

void runScreenChecks(const app::DyDataManager& data) {
  const app::TeamGrowthChecks checks(data);
  std::int64_t seen = checks.isShowTeamRed() ? 1 : 0;
  for (const auto& [position, slot] : data.teamFormationData().data)
    if (position <= app::TeamFormationData::kBattleSlots) seen += checks.isShowPetRed(slot.hero_unique_id) ? 1 : 0;
  for (const auto& purchase : {app::DayStockPurchase::energy(data.roleData(), data.config()),
                               app::DayStockPurchase::mazePoints(data.roleData(), data.config())})
    seen ^= (purchase.full() ? 1 : 0) ^ (purchase.pastAllowance() ? 2 : 0) ^ purchase.next() ^ purchase.left();
  sink = seen ^ data.roleData().energyBeforeLevelUpGift();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::None);
  shared = new Shared;
  shared->registry->load({"", {testsupport::protoDescRoot()}});
  shared->tables.setLoadWorkers(1);
  if (!shared->tables.init(app::folderSource(testsupport::sourceDir() + "/res/data")).ok) std::abort();
  shared->language.load(readFile(testsupport::sourceDir() + "/res/texts/Language.json"), nullptr);
  shared->commands = serverCommands();
  petfuzz::writeSeedsIfAsked(replySeeds(*shared->registry, shared->commands));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Client client(*shared);
  client.net.connect("fuzz.example", 1);
  client.net.poll();
  for (const Reply& reply : readReplies(data, size, shared->commands)) {
    client.line->toClient.push_back(packages::net::encodeFrame(reply.command, reply.body));
    client.net.poll();
  }
  runScreenChecks(client.data);
  return 0;
}
