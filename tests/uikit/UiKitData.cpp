/*
 * Builds a client without a server for tests of the kit's popups. SetUp gives each test its own
 * data model over one shared set of packaged tables, and fills the kit's services with lambdas
 * that append to the fixture's lists and counters. A popup's request lands in sent and its reply
 * handler in handlers; reply() then runs that handler as if the answer had arrived. placePet() and
 * hold() write to the model directly, with no message in between.
 */
#include "UiKitData.h"

#include "app/base/DeviceClock.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/screens/kit/AttrChangeTip.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/TipUIHelper.h"

#include "engine/platform/FileUtils.h"
#include "packages/proto/GameCmd.h"
#include "support/TestFolders.h"

#include <unistd.h>

namespace uikit {

// Loaded on the first call and kept until the process ends, so the returned reference stays valid.
// A failed load fails the test that asked first; later callers get the same object with no new
// failure.
const app::ConfigData& packagedConfig() {
  static const app::ConfigData* config = [] {
    auto* c = new app::ConfigData;
    // The battle tables the client downloads come from the data model's test folder.
    app::LoadResult result = c->init(app::layeredSource(
        {app::folderSource(testsupport::sourceDir() + "/tests/app/data"), app::folderSource(testsupport::sourceDir() + "/res/data")}));
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

UiKitDataTest::UiKitDataTest() = default;

void UiKitDataTest::SetUp() {
  UiKitTest::SetUp();
  // The process id keeps test programs running side by side apart. Tests within one process share
  // the name, which works because TearDown removes the folder.
  dir_ = std::filesystem::temp_directory_path() / ("uikit-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir_);
  storage_ = std::make_unique<engine::KeyValueStore>((dir_ / "store.json").string());
  auto& files = engine::FileUtils::shared();
  files.setWritablePath(dir_.string());
  app::QelInit::run({files, *storage_, http_, audio_, std::make_shared<app::FixedZoneClock>(1700000000, 0)}, {});

  model = std::make_unique<app::DyDataManager>(packagedConfig());
  app::UiKitServices& kit = app::uiKit();
  // The services object is shared by the whole program: emptied first, a service not set below
  // holds its default and not what an earlier test left.
  kit = {};
  kit.model = model.get();
  kit.send = [this](std::uint32_t cmd, const google::protobuf::Message& msg, bool waiting) {
    sent.push_back({cmd, msg.ShortDebugString(), waiting});
  };
  // As the game link does, a handler of another message than its command's is refused (and a
  // screen that registers one fails its test).
  kit.listen = [this](std::uint32_t cmd, app::UiKitServices::ReplyHandler handler) {
    const packages::proto::CommandInfo* info = packages::proto::gameCommands().byNumber(cmd);
    // A command the table does not know expects an empty name, so a handler that names a message
    // is refused there too.
    const std::string expected = info ? info->fullMessageName : std::string();
    if (handler.messageName() != expected) {
      ADD_FAILURE() << "a handler of " << handler.messageName() << " for command " << cmd << ", which carries " << expected;
      return std::function<void()>();
    }
    handlers[cmd] = std::move(handler);
    return std::function<void()>([this, cmd] { handlers.erase(cmd); });
  };
  kit.showError = [this](int ret) { errors.push_back(ret); };
  kit.openGetWay = [this](std::int64_t id, int kind) { getWays.emplace_back(id, kind); };
  kit.payShowCheck = [this] { ++payChecks; };
  kit.payCheckToShow = [this] { ++payScreens; };
  app::RewardTip::reset();
  app::AttrChangeTip::reset();
  app::TipUIHelper::removeShownTip();
}

void UiKitDataTest::TearDown() {
  app::TipUIHelper::removeShownTip();
  app::RewardTip::reset();
  app::AttrChangeTip::reset();
  // The scene goes first, while services and model still exist: kit.model is a raw pointer that
  // dangles once the model is reset.
  scene.reset();
  engine::Director::instance().reset();
  app::uiKit() = {};
  app::QelInit::shutdown();
  model.reset();
  UiKitTest::TearDown();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

bool UiKitDataTest::reply(std::uint32_t cmd, const google::protobuf::Message& msg) {
  auto it = handlers.find(cmd);
  if (it == handlers.end()) return false;
  // Copied before the call, since the handler may end its own registration and so destroy the
  // map's entry while it runs.
  auto handler = it->second;
  handler(&msg);
  return true;
}

std::string UiKitDataTest::text(const std::string& group, const std::string& key) {
  return group.empty() ? app::global::Language().text(key) : app::global::Language().text(group, key);
}

void UiKitDataTest::placePet(std::int64_t uniqueId, std::int64_t staticId, int slot) {
  app::ProtoHero pet;
  pet.id = uniqueId;
  pet.hero_id = staticId;
  pet.position = slot;
  model->dyHero().addProtoHero(pet);
  app::ProtoFormation place;
  place.position = slot;
  place.battle_position = slot;
  place.hero_unique_id = uniqueId;
  model->teamFormationData().setTeamFormationData(place);
  model->dyHero().updataPosition(uniqueId, slot);
}

void UiKitDataTest::hold(int kind, std::int64_t id, std::int64_t number) {
  model->bagData().addItem({static_cast<app::Define::Item_Type>(kind), id, number});
}

void UiKitDataTest::listenTo(std::string_view event) {
  // The lambda needs its own copy of the name: the view's text may be gone when the event fires.
  const std::string name(event);
  app::global::QelEventCenter().RegisterEvent(event, &listenerTag_, [this, name] { events.push_back(name); });
}

}  // namespace uikit
