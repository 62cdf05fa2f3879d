// Requests that the data model names by command and fields.
#include "FakeSocket.h"
#include "NetTestSupport.h"
#include "packages/net/RequestByName.h"
#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"

#include <gtest/gtest.h>

using namespace nettest;

namespace {

// Drives a real NetEngine over a fake socket, so a request built from a command name and field
// pairs is judged by the bytes that reach the line. SetUp connects and answers the login; send()
// then passes the name and fields to sendRequestByName, and the tests read back the written
// requests, the engine's wait count and the error text. The engine, the line and the error string
// are shared by all sends within one test.
class RequestsByName : public ::testing::Test {
 protected:
  void SetUp() override {
    packages::net::NetEngine::Settings settings;
    settings.services = {fakeSockets(line), protocol(), {}, {}};
    net = std::make_unique<packages::net::NetEngine>(std::move(settings), host, scheduler);
    net->connect("game.example", 1);
    net->poll();
    line->reply(game_cmd::SLogin);
    net->poll();
    // Drops what connecting and logging in wrote, so requests() holds only what the test itself
    // sends.
    line->written.clear();
  }
  bool send(std::string_view name, std::vector<std::pair<std::string, std::int64_t>> fields) {
    return packages::net::sendRequestByName(*net, *protocol(), name, fields, true, &error);
  }

  std::shared_ptr<Line> line = std::make_shared<Line>();
  LoggedInHost host;
  engine::Scheduler scheduler;
  std::unique_ptr<packages::net::NetEngine> net;
  std::string error;
};

}  // namespace

TEST_F(RequestsByName, FieldsAreSetByNameAndTheRequestCounts) {
  ASSERT_TRUE(send("CSaveFormation", {{"position", 3}, {"hero_unique_id", 100000000042}})) << error;
  auto sent = line->requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, game_cmd::CSaveFormation);
  pro_formation::CSaveFormation msg;
  ASSERT_TRUE(msg.ParseFromString(sent[0].second));
  EXPECT_EQ(msg.position(), 3);
  EXPECT_EQ(msg.hero_unique_id(), 100000000042);
  EXPECT_EQ(net->impl().wait_count(), 1);
  EXPECT_TRUE(send("CItemData", {})) << error;
  EXPECT_EQ(line->commands().back(), game_cmd::CItemData);
}

TEST_F(RequestsByName, WhatTheMessageCannotTakeIsRefusedAndNothingIsSent) {
  struct Case {
    const char* command;
    std::vector<std::pair<std::string, std::int64_t>> fields;
    const char* reason;
  };
  // A server message's name is refused like an unknown one, and 1LL << 40 needs more than 32 bits.
  const Case cases[] = {
      {"CNoSuchRequest", {}, "no request named"},
      {"SItemData", {}, "no request named"},
      {"CSaveFormation", {{"slot", 1}}, "has no field slot"},
      {"CSaveFormation", {{"position", 1LL << 40}}, "cannot take"},
      {"CHeartBeat", {{"position", 1}}, "carries no fields"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, or an earlier case's reason could satisfy the search below.
    error.clear();
    EXPECT_FALSE(send(c.command, c.fields)) << c.command;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.command << ": " << error;
  }
  EXPECT_TRUE(line->requests().empty());
  EXPECT_EQ(net->impl().wait_count(), 0);
}
