/*
 * Puts a network engine on a fake line, past its login, and wires real data records, an event
 * centre and packaged texts into one controller context. A derived fixture builds its controller
 * from that context, calls init and names the events to record. Each received message is framed
 * onto the line and polled through the engine, so its effects can be checked as soon as the call
 * returns. What controllers show or fire is collected in plain vectors, which keep growing until a
 * test clears them.
 */
#pragma once

// The controllers over a scripted socket: messages go in as the server would frame them, and
// the test reads the data singletons and the events that were fired.
#include "FakeSocket.h"
#include "NetTestSupport.h"
#include "app/base/DeviceClock.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/ServerTime.h"
#include "app/controllers/ControllerContext.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace nettest {

// Loaded once per process and never freed, so references to it hold across tests. A load error is
// reported in the test that asks first.
inline const app::ConfigData& sampleTables() {
  static const app::ConfigData* config = [] {
    auto* c = new app::ConfigData;
    // The packaged tables, with the battle tables of the data-model tests in front.
    app::LoadResult result = c->init(app::layeredSource(
        {app::folderSource(testsupport::sourceDir() + "/tests/app/data"), app::folderSource(testsupport::sourceDir() + "/res/data")}));
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

inline app::Language packagedTexts() {
  app::Language texts;
  std::ifstream in(testsupport::sourceDir() + "/res/texts/Language.json");
  std::stringstream json;
  json << in.rdbuf();
  std::string error;
  EXPECT_TRUE(texts.load(json.str(), &error)) << error;
  return texts;
}

class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() {
    packages::net::NetEngine::Settings settings;
    settings.services = {fakeSockets(line), protocol(), {}, {}};
    net = std::make_unique<packages::net::NetEngine>(std::move(settings), host, scheduler);
    // The engine has to be connected and logged in before a test starts. What this writes is then
    // dropped, so that a test sees the requests of its controller alone.
    net->connect("game.example", 1);
    net->poll();
    line->reply(game_cmd::SLogin);
    net->poll();
    line->written.clear();
    app::DataServices services;
    // Events fired by the records go straight into the list and not through the centre, so
    // handlers registered there do not run for them.
    services.fireEvent = [this](std::string_view e) { events.emplace_back(e); };
    data = std::make_unique<app::DyDataManager>(sampleTables(), services);
    context = std::make_unique<app::ControllerContext>(app::ControllerContext{*net, *data, center, serverTime, texts, {}});
    context->hooks.showError = [this](int ret) { errors.push_back(ret); };
    context->hooks.toast = [this](const std::string& t) { toasts.push_back(t); };
    context->hooks.showRewards = [this](const std::vector<app::RewardEntry>& r) { rewardPopups.push_back(r); };
    context->hooks.queueRewardTip = [this](const app::RewardEntry& r) { rewardTips.push_back(r); };
    // Keeps the text and drops the callback, so nothing a box would confirm ever runs.
    context->hooks.messageBox = [this](const std::string&, const std::string& text, std::function<void()>) {
      boxes.push_back(text);
    };
  }

  // Records these events as they are fired through the event centre.
  void record(std::initializer_list<std::string_view> names) {
    // The handlers keep a view of each name, so the text behind it must outlive them, as the event
    // constants do.
    for (std::string_view name : names)
      center.RegisterEvent(name, this, [this, name] { events.emplace_back(name); });
  }

  template <class Message>
  void receive(std::uint32_t cmd, const Message& msg) {
    line->reply(cmd, msg.SerializeAsString());
    net->poll();
  }
  void receiveEmpty(std::uint32_t cmd) {
    line->reply(cmd);
    net->poll();
  }

  std::shared_ptr<Line> line = std::make_shared<Line>();
  LoggedInHost host;
  engine::Scheduler scheduler;
  std::unique_ptr<packages::net::NetEngine> net;
  app::QelEventCenter center;
  std::shared_ptr<app::FixedZoneClock> clock = std::make_shared<app::FixedZoneClock>(1700000000, 0);
  app::Language texts = packagedTexts();
  // Built from clock and texts, so it must stay declared below both.
  app::ServerTime serverTime{clock, &texts};
  std::unique_ptr<app::DyDataManager> data;
  std::unique_ptr<app::ControllerContext> context;
  std::vector<std::string> events, toasts, boxes;
  std::vector<int> errors;
  std::vector<std::vector<app::RewardEntry>> rewardPopups;
  std::vector<app::RewardEntry> rewardTips;
};

}  // namespace nettest
