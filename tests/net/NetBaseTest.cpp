// The connection base as the game protocol uses it: pairing by count, the offline queue, the
// receive rules and their faults, against a scripted socket.
#include "FakeSocket.h"
#include "MessageFields.h"
#include "NetTestSupport.h"
#include "login.pb.h"
#include "packages/net/NetImpl.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "packages/proto/ReplyRanges.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"
#include "pro_treasure.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace nettest;
using packages::net::NetImpl;
using packages::net::OverlayType;

namespace {

// Puts a real NetImpl on fake sockets that share `line` with the test. A test scripts the server
// by putting frames on the line and then calls serve(), which lets the link read and dispatch
// them; what the client sent is read back from the same line.
class GameConnection : public ::testing::Test {
 protected:
  GameConnection() {
    // The closing `true` turns on the check for duplicate handlers, which
    // ASecondHandlerIsRefusedExceptForTheBeat depends on.
    net = std::make_unique<NetImpl>(
        NetImpl::Services{fakeSockets(line), protocol(), overlay,
                          [this](int type, const std::string& text) { remoteLogs.emplace_back(type, text); }},
        true);
  }

  // The link counts as open only after a poll, hence the one here. A failed ASSERT returns from
  // this helper alone, so the calling test would still run on.
  void connect() {
    net->connect("game.example", 7001);
    net->poll();
    ASSERT_TRUE(net->isConnected());
  }

  // One poll of the link. Several replies put on the line beforehand are handled together, in the
  // order they were put there.
  void serve() { net->poll(); }

  // These members are initialised before the constructor body that passes them to the link. `net`
  // stands last so that it is destroyed first, while `remoteLogs`, which its log callback writes
  // to, is still alive.
  std::shared_ptr<Line> line = std::make_shared<Line>();
  std::shared_ptr<RecordingOverlay> overlay = std::make_shared<RecordingOverlay>();
  std::vector<std::pair<int, std::string>> remoteLogs;
  std::unique_ptr<NetImpl> net;
};

// Encodes a reply with a single item, whose id lets a test tell which of several replies arrived.
std::string itemBody(int itemId) {
  pro_item::SItemData data;
  data.add_item_datas()->set_item_id(itemId);
  return data.SerializeAsString();
}

}  // namespace

TEST_F(GameConnection, OverlayShowsAtTheFirstAwaitedReplyAndGoesWithTheLast) {
  connect();
  net->sendMessage(game_cmd::CItemData);
  net->sendMessage(game_cmd::CCheckName);
  net->sendMessage(game_cmd::CChapterData);
  // The `false` marks a request nobody waits for, so four requests give a count of 3.
  net->sendMessage(game_cmd::CGuideCount, nullptr, false);
  EXPECT_EQ(net->wait_count(), 3);
  EXPECT_EQ(overlay->shown, std::vector<OverlayType>{OverlayType::TYPE_CONNECT_ING});

  // A push, a reply without a handler, and a reply with an error code: only the push keeps the count.
  line->reply(game_cmd::SNewHero);
  line->reply(game_cmd::SItemData);
  login::SCheckName failed;
  failed.set_ret(error_message::NAME_ERROR);
  line->reply(game_cmd::SCheckName, failed.SerializeAsString());
  // One poll takes all three frames: the push leaves 3, the item reply makes it 2 although no
  // handler is registered, and the failed name check makes it 1.
  serve();
  EXPECT_EQ(net->wait_count(), 1);
  EXPECT_TRUE(overlay->visible);
  line->reply(game_cmd::SChapterData);
  serve();
  EXPECT_EQ(net->wait_count(), 0);
  EXPECT_FALSE(overlay->visible);

  // A reply nobody waits for leaves the count at 0.
  line->reply(game_cmd::SItemData);
  serve();
  EXPECT_EQ(net->wait_count(), 0);
  // `shown` keeps a record of every display, so a size of 1 also proves that the stray reply did
  // not bring the overlay up again.
  EXPECT_EQ(overlay->shown.size(), 1u);
}

// A handler registered through typed() has to expect nullptr: a reply with no body bytes still
// calls it, but hands it no message to read fields from.
TEST_F(GameConnection, EmptyBodiesReachTheHandlerAsAbsentMessages) {
  connect();
  int calls = 0;
  bool absent = false;
  net->registerCallback(game_cmd::SHerosData, packages::net::typed<pro_hero::SHerosData>([&](const pro_hero::SHerosData* msg) {
                          ++calls;
                          absent = msg == nullptr;
                        }));
  // A record that encodes to nothing travels as the bare head.
  pro_hero::SHerosData empty;
  net->sendMessage(game_cmd::CHerosData);
  // A request sent without a record goes out as its command and an empty body, the same form the
  // empty reply below takes.
  EXPECT_EQ(line->requests().back(), std::make_pair(game_cmd::CHerosData, std::string()));
  line->reply(game_cmd::SHerosData, empty.SerializeAsString());
  serve();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(absent);
  // The wait ends for an empty reply as it does for a full one.
  EXPECT_EQ(net->wait_count(), 0);
}

TEST_F(GameConnection, OfflineRequestsGoOutOldestFirstExactlyOnceAndCountOnlyThen) {
  login::CCheckName a;
  a.set_name("first");
  net->sendMessage(game_cmd::CCheckName, &a);
  // The record is changed while its request is still queued. The name parsed from the sent bytes
  // below must be the earlier one, so a queue holding only a pointer to the caller's record would
  // fail.
  a.set_name("changed after queueing");  // the queue keeps what was asked
  net->sendMessage(game_cmd::CItemData);
  net->sendMessage(game_cmd::CGuideCount, nullptr, false);
  // A queued request is not yet awaited: counting it here would show the overlay for something
  // that never left the client.
  EXPECT_EQ(net->wait_count(), 0);
  EXPECT_TRUE(overlay->shown.empty());
  EXPECT_EQ(net->queuedRequests(), 3u);

  net->checkMsgPool();  // not connected: nothing moves
  EXPECT_EQ(net->queuedRequests(), 3u);

  connect();
  net->checkMsgPool();
  // The second call must find the queue empty. Had the first left its requests in place, six would
  // be on the line instead of three.
  net->checkMsgPool();
  auto sent = line->requests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].first, game_cmd::CCheckName);
  login::CCheckName first;
  ASSERT_TRUE(first.ParseFromString(sent[0].second));
  EXPECT_EQ(first.name(), "first");
  EXPECT_EQ(sent[1].first, game_cmd::CItemData);
  EXPECT_EQ(sent[2].first, game_cmd::CGuideCount);
  // Two of the three are awaited, because the `false` given with CGuideCount is kept through the
  // queue. The overlay again comes up once, not once per request.
  EXPECT_EQ(net->wait_count(), 2);
  EXPECT_EQ(overlay->shown, std::vector<OverlayType>{OverlayType::TYPE_CONNECT_ING});
}

TEST_F(GameConnection, TimedOutLinkQueuesInsteadOfSending) {
  connect();
  // The socket stays connected here, so the timeout flag alone is what diverts the request into
  // the queue. Once the flag is cleared, checkMsgPool() sends it.
  net->setTimeout(true);
  net->sendMessage(game_cmd::CItemData);
  EXPECT_TRUE(line->requests().empty());
  net->setTimeout(false);
  net->checkMsgPool();
  EXPECT_EQ(line->commands(), std::vector<std::uint32_t>{game_cmd::CItemData});
}

TEST_F(GameConnection, ARefusedHeadEndsTheLinkAndNothingAfterItIsHandled) {
  connect();
  int handled = 0, protocolErrors = 0;
  net->registerCallback(game_cmd::SItemData, packages::net::typed<pro_item::SItemData>([&](const pro_item::SItemData*) { ++handled; }));
  net->registerProtocolErrorCallback([&] { ++protocolErrors; });
  std::string bad = packages::net::encodeFrame(game_cmd::SItemData, "");
  // The length is stored from byte 4, low byte first: 0x07D001 is 7 * 65536 + 208 * 256 + 1 =
  // 458752 + 53248 + 1 = 512001.
  bad[4] = '\x01';  // length 512001
  bad[5] = '\xD0';
  bad[6] = '\x07';
  // The valid frame directly behind the bad one must stay unhandled too: with a length that cannot
  // be believed, there is no telling where the next head starts.
  line->toClient.push_back(bad + packages::net::encodeFrame(game_cmd::SItemData, itemBody(1)));
  serve();
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(protocolErrors, 1);
  ASSERT_EQ(remoteLogs.size(), 1u);
  EXPECT_EQ(remoteLogs[0], std::make_pair(1, std::string("msg cmd or len err==>cmd:") +
                                                 std::to_string(game_cmd::SItemData) + ",\tlen:512001"));
  // The link is down as soon as the poll has met the bad head; the test does not have to close it.
  EXPECT_FALSE(net->isConnected());
}

TEST_F(GameConnection, AnUnknownCommandIsRefusedButTheBeatIsKnown) {
  connect();
  int protocolErrors = 0;
  net->registerProtocolErrorCallback([&] { ++protocolErrors; });
  // The beat's reply names no message type, yet its head must pass the command check, or every
  // answered beat would end the link.
  line->reply(game_cmd::SHeartBeat);
  serve();
  EXPECT_EQ(protocolErrors, 0);
  line->reply(game_cmd::HERO_BEGIN);  // a block marker is no command
  serve();
  EXPECT_EQ(protocolErrors, 1);
}

TEST_F(GameConnection, BytesOfTheOldStreamAreDroppedOnReconnect) {
  connect();
  std::vector<int> seen;
  net->registerCallback(game_cmd::SItemData, packages::net::typed<pro_item::SItemData>([&](const pro_item::SItemData* msg) {
                          seen.push_back(msg ? msg->item_datas(0).item_id() : 0);
                        }));
  const std::string stale = packages::net::encodeFrame(game_cmd::SItemData, itemBody(1));
  // Two bytes short, the frame is incomplete and waits in the receive buffer for its end.
  line->toClient.push_back(stale.substr(0, stale.size() - 2));
  serve();
  // If the leftover bytes survived this call, the first two bytes of the next frame would be taken
  // as the end of the old one, and every head after that would be read from the wrong place.
  net->reConnect();
  serve();
  line->reply(game_cmd::SItemData, itemBody(2));
  serve();
  // Item 1 never shows up, and item 2 is read from a clean frame start.
  EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(GameConnection, BadBodiesAndFailingHandlersAreSkippedOnce) {
  connect();
  LogCapture log;
  int itemCalls = 0, treasureCalls = 0;
  net->registerCallback(game_cmd::SItemData, packages::net::typed<pro_item::SItemData>([&](const pro_item::SItemData*) { ++itemCalls; }));
  net->registerCallback(game_cmd::STreasureData,
                        packages::net::typed<pro_treasure::STreasureData>([&](const pro_treasure::STreasureData*) {
                          ++treasureCalls;
                          throw std::runtime_error("broken record");
                        }));
  // Three requests are awaited, one for each reply below, so the final count shows whether a reply
  // that fails still releases its wait.
  net->sendMessage(game_cmd::CItemData);
  net->sendMessage(game_cmd::CTreasureData);
  net->sendMessage(game_cmd::CItemData);
  // 0x0a opens field 1 as a length-delimited value and 0x7f announces 127 bytes, of which none
  // follow, so the body cannot be parsed and the handler is not called.
  line->reply(game_cmd::SItemData, std::string("\x0a\x7f", 2));  // runs past its end
  // Field 1 with length 0 is a valid body holding one empty element, so this handler does run and
  // then throws. The explicit size of 2 keeps the zero byte, at which a plain C string would end.
  line->reply(game_cmd::STreasureData, std::string("\x0a\x00", 2));
  line->reply(game_cmd::SItemData, itemBody(5));
  serve();
  // A second poll shows that neither the bad body nor the throwing handler's reply is kept and
  // tried again.
  serve();
  // Only the third reply, with item 5, gets through; the failures before it in the same poll do
  // not stop it.
  EXPECT_EQ(itemCalls, 1);
  EXPECT_EQ(treasureCalls, 1);
  EXPECT_EQ(net->wait_count(), 0);
  EXPECT_TRUE(log.contains("pro_item.SItemData"));
  EXPECT_TRUE(log.contains("broken record"));
}

// A reply observer sees what the handler takes, which it leaves in place, and not the refused reply.
TEST_F(GameConnection, AReplyOutsideItsRangesIsLoggedCountedAndHandedToNoHandlerNorObserver) {
  connect();
  LogCapture log;
  std::vector<int> levels, observed;
  std::vector<std::pair<std::uint32_t, std::string>> refused;
  net->registerCallback(game_cmd::SHerosData, packages::net::typed<pro_hero::SHerosData>([&](const pro_hero::SHerosData* msg) {
                          levels.push_back(msg->hero(0).breakup_level());
                        }));
  net->setReplyObserver([&](std::uint32_t cmd, const google::protobuf::Message& msg) {
    // The observer is called for replies of any command, so it checks both the type and the
    // command before reading a hero.
    if (const auto* heroes = dynamic_cast<const pro_hero::SHerosData*>(&msg); heroes && cmd == game_cmd::SHerosData)
      observed.push_back(heroes->hero(0).breakup_level());
  });
  net->registerRefusalCallback([&](std::uint32_t cmd, const packages::proto::ReplyRanges::Refusal& refusal) {
    refused.emplace_back(cmd, refusal.field + "=" + refusal.value);
  });
  auto heroes = [](int breakup) {
    pro_hero::SHerosData data;
    data.add_hero()->set_breakup_level(breakup);
    return data.SerializeAsString();
  };
  net->sendMessage(game_cmd::CHerosData);
  net->sendMessage(game_cmd::CHerosData);
  // The first value is one above the upper bound of 1000000 and the second is exactly on it, so
  // the pair pins the limit as inclusive.
  line->reply(game_cmd::SHerosData, heroes(1000001));
  line->reply(game_cmd::SHerosData, heroes(1000000));
  serve();
  EXPECT_EQ(levels, std::vector<int>{1000000});
  // Equal lists mean the observer saw the accepted reply once and the refused one not at all.
  EXPECT_EQ(observed, levels);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0], std::make_pair(game_cmd::SHerosData, std::string("hero[0].breakup_level=1000001")));
  EXPECT_EQ(net->refusedReplies(), 1);
  // Counted like a reply: the one after it pairs with the second request.
  EXPECT_EQ(net->wait_count(), 0);
  // The same text goes to the local log and to the remote one, with the path to the field, its
  // value and the allowed range.
  const std::string line0 = "refused reply: pro_hero.SHerosData hero[0].breakup_level = 1000001 (range 0..1000000)";
  EXPECT_TRUE(log.contains(line0)) << log.all();
  ASSERT_EQ(remoteLogs.size(), 1u);
  EXPECT_EQ(remoteLogs[0].second, line0);
}

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// A reply of `cmd` whose one nested message on `path` carries `value` in field `number`.
std::string replyWith(const Message& prototype, const std::vector<const FieldDescriptor*>& path, int number, std::int64_t value) {
  // New() gives an empty message of the prototype's own type and hands over its ownership, so the
  // prototype stays untouched and serves for every value.
  std::unique_ptr<Message> reply(prototype.New());
  // With an empty path the reply itself holds the field; a repeated field on the path gets one
  // element.
  nettest::setWhole(nettest::makePath(*reply, path), number, value);
  return reply->SerializeAsString();
}

}  // namespace

// Every declared field, carried by a reply of the game protocol, as frames through the
// connection: its bounds reach the handler, the first value past each (where the field's type
// holds it) is refused and reaches none.
TEST_F(GameConnection, EveryDeclaredBoundReachesTheHandlerAndTheFirstValuePastItNone) {
  connect();
  for (const auto& range : packages::proto::ReplyRanges::declared()) {
    SCOPED_TRACE(range.message + " field " + std::to_string(range.field));
    std::uint32_t carrier = 0;
    std::vector<const FieldDescriptor*> path;
    std::unique_ptr<Message> prototype;
    // Takes the lowest command whose reply holds the range's message, directly or nested. The scan
    // stops at the first hit, since one carrier is enough to prove the bound.
    for (std::uint32_t cmd = 1; cmd < 20000 && !carrier; ++cmd) {
      const std::string_view name = net->getCMDName(cmd);
      // Replies are told from requests by their name: "pro_item.SItemData" contains ".S",
      // "login.CCheckName" does not. Numbers without a command give an empty name.
      if (name.empty() || name.find(".S") == std::string_view::npos) continue;
      auto message = protocol()->newMessage(name);
      if (!message) continue;
      // The search goes three levels down by default, so a range on a message nested deeper finds
      // no carrier and fails the assertion below.
      if (auto found = nettest::pathTo(message->GetDescriptor(), range.message)) {
        carrier = cmd;
        path = *found;
        prototype = std::move(message);
      }
    }
    ASSERT_NE(carrier, 0u) << "no reply carries it";
    int handled = 0, refused = 0;
    // A second handler for a command is refused, so the command has to be free before the counting
    // handler goes in.
    net->unregisterCallback(carrier);
    // The handler counts calls without looking at the message, so a bound that encodes to an empty
    // body, and arrives as nullptr, counts as well.
    net->registerCallback(carrier, packages::net::NetBase::Handler([&](const Message*) { ++handled; }, prototype->GetDescriptor()->full_name()));
    const int listener = net->registerRefusalCallback([&](std::uint32_t, const packages::proto::ReplyRanges::Refusal&) { ++refused; });
    // The field belongs to the last message on the path, or to the reply itself when the path is
    // empty.
    const auto* target = path.empty() ? prototype->GetDescriptor() : path.back()->message_type();
    const bool int32 = target->FindFieldByNumber(range.field)->cpp_type() == FieldDescriptor::CPPTYPE_INT32;
    std::vector<std::int64_t> past;
    // A value that an int32 field cannot hold is left out, because setWhole() would cut it to 32
    // bits: 2147483648 would become -2147483648 and test a different value. `past` therefore holds
    // two, one or no values.
    for (std::int64_t value : {range.lowest - 1, range.highest + 1})
      if (!int32 || (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()))
        past.push_back(value);
    for (std::int64_t value : {range.lowest, range.highest}) line->reply(carrier, replyWith(*prototype, path, range.field, value));
    for (std::int64_t value : past) line->reply(carrier, replyWith(*prototype, path, range.field, value));
    serve();
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(refused, static_cast<int>(past.size()));
    // Both callbacks refer to counters local to this round of the loop, so both have to go before
    // it ends. The next range may also use the same carrier.
    net->unregisterRefusalCallback(listener);
    net->unregisterCallback(carrier);
  }
}

TEST_F(GameConnection, HandlersMayReplaceThemselvesWhileRunning) {
  connect();
  std::vector<std::string> calls;
  net->registerCallback(game_cmd::SItemData, packages::net::typed<pro_item::SItemData>([&](const pro_item::SItemData*) {
                          calls.push_back("first");
                          // Has to come before the new registration, which would otherwise be
                          // refused as a duplicate. The closure goes on using its captures after
                          // removing itself, so the link must keep a running handler alive until
                          // it returns.
                          net->unregisterCallback(game_cmd::SItemData);
                          net->registerCallback(game_cmd::SItemData, packages::net::typed<pro_item::SItemData>([&](const pro_item::SItemData*) { calls.push_back("second"); }));
                        }));
  // Both frames arrive in one piece and are handled in one poll, so the link has to look the
  // handler up anew for each frame; one looked up once would run "first" twice.
  line->toClient.push_back(packages::net::encodeFrame(game_cmd::SItemData, "") +
                           packages::net::encodeFrame(game_cmd::SItemData, ""));
  serve();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(GameConnection, ASecondHandlerIsRefusedExceptForTheBeat) {
  LogCapture log;
  int which = 0;
  EXPECT_TRUE(net->registerCallback(game_cmd::SItemData, packages::net::typed<pro_item::SItemData>([&](const pro_item::SItemData*) { which = 1; })));
  EXPECT_FALSE(net->registerCallback(game_cmd::SItemData, packages::net::typed<pro_item::SItemData>([&](const pro_item::SItemData*) { which = 2; })));
  // The logged text says that this message is already registered, followed by its name.
  EXPECT_TRUE(log.contains("此消息已注册pro_item.SItemData"));
  // The beat is the exception: its second registration is accepted even with the duplicate check
  // on.
  EXPECT_TRUE(net->registerCallback(game_cmd::SHeartBeat, packages::net::NetBase::Handler::untyped([](const google::protobuf::Message*) {})));
  EXPECT_TRUE(net->registerCallback(game_cmd::SHeartBeat, packages::net::NetBase::Handler::untyped([](const google::protobuf::Message*) {})));
  connect();
  line->reply(game_cmd::SItemData);
  serve();
  // The refused registration left the first handler in place, and the reply goes to it.
  EXPECT_EQ(which, 1);
}

// A handler reads the message of its command: whatever the duplicate check, a handler of another
// message, or one that names none for a command that carries one, is refused naming both and
// never runs; the heart-beat reply alone takes an untyped handler.
TEST_F(GameConnection, AHandlerOfAnotherMessageIsRefusedInEveryBuild) {
  using packages::net::NetBase;
  using packages::net::typed;
  // One registration attempt: `logged` is a piece of the expected refusal text, or nullptr where
  // the handler is accepted.
  struct Case {
    const char* name;
    std::uint32_t cmd;
    NetBase::Handler handler;
    bool accepted;
    const char* logged;
  };
  int ran = 0;
  // The generic parameter lets one counter serve as handler for different message classes.
  const auto count = [&ran](const auto*) { ++ran; };
  const Case cases[] = {
      {"its own message", game_cmd::SItemData, typed<pro_item::SItemData>(count), true, nullptr},
      {"another command's message", game_cmd::SItemData, typed<pro_treasure::STreasureData>(count), false,
       "refused a handler of pro_treasure.STreasureData for command"},
      {"no message", game_cmd::SItemData, NetBase::Handler::untyped([&](const google::protobuf::Message*) { ++ran; }), false,
       "a handler of no message for command"},
      {"the beat, untyped", game_cmd::SHeartBeat, NetBase::Handler::untyped([](const google::protobuf::Message*) {}), true,
       nullptr},
      {"the beat, typed", game_cmd::SHeartBeat, typed<pro_item::SItemData>(count), false, "which carries no message"},
  };
  // The type check must not hang on the duplicate check, so each case runs with it on and off.
  for (const bool duplicateCheck : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (duplicateCheck ? " (debug)" : " (release)"));
      // Each case gets its own link. On a shared one, the item handler accepted first would make
      // the later item cases fail as duplicates and hide the reason under test.
      auto link = std::make_unique<NetImpl>(NetImpl::Services{fakeSockets(line), protocol(), overlay, {}}, duplicateCheck);
      LogCapture log;
      EXPECT_EQ(link->registerCallback(c.cmd, c.handler), c.accepted);
      EXPECT_EQ(link->hasCallback(c.cmd), c.accepted);
      if (c.logged) {
        EXPECT_TRUE(log.contains(c.logged)) << log.all();
      }
      // The beat carries no message, so only refusals for the item command can name the type it
      // expected.
      if (c.logged && c.cmd == game_cmd::SItemData) {
        EXPECT_TRUE(log.contains("which carries pro_item.SItemData")) << log.all();
      }
    }
  }
  // A refused handler leaves the command free, and a refused one never runs.
  ASSERT_FALSE(net->registerCallback(game_cmd::SItemData, typed<pro_treasure::STreasureData>(count)));
  connect();
  line->reply(game_cmd::SItemData, itemBody(3));
  serve();
  // The reply arrived while only the refused handler had been offered, and nothing ran.
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(net->registerCallback(game_cmd::SItemData, typed<pro_item::SItemData>(count)));
  line->reply(game_cmd::SItemData, itemBody(4));
  serve();
  EXPECT_EQ(ran, 1);
}

TEST_F(GameConnection, SendingRefusesARecordOfAnotherCommand) {
  connect();
  LogCapture log;
  login::CCheckName name;
  // A name-check record under the item command: its type does not match the message the command
  // stands for.
  net->sendMessage(game_cmd::CItemData, &name);
  // A block marker has no message of its own. The log text expected below says that the cmd of the
  // message being sent is empty.
  net->sendMessage(game_cmd::LOGIN_END);
  EXPECT_TRUE(line->requests().empty());
  // A refused send must not be counted, as no reply would ever come to take the wait away again.
  EXPECT_EQ(net->wait_count(), 0);
  EXPECT_TRUE(log.contains("发送的消息cmd为空"));
}

TEST_F(GameConnection, SecretsNeverReachTheLog) {
  connect();
  LogCapture log;
  login::CLogin msg;
  msg.set_user_id("player-one");
  msg.set_magic("0123456789abcdef0123456789abcdef");
  msg.set_pass_code("pass-secret");
  net->sendMessage(game_cmd::CLogin, &msg);
  login::CReconnect again;
  again.set_session_token("token-secret");
  net->sendMessage(game_cmd::CReconnect, &again);
  // Finding the user id proves that the login was logged at all; without it, the checks below
  // would also pass on an empty log.
  EXPECT_TRUE(log.contains("player-one"));
  // Searches for the first half of the value only, so a shortened print of it would be caught too.
  EXPECT_FALSE(log.contains("0123456789abcdef")) << log.all();
  EXPECT_FALSE(log.contains("pass-secret")) << log.all();
  EXPECT_FALSE(log.contains("token-secret")) << log.all();
}

// A typed handler names its class's message and reads what it is handed as that class: the
// generated object itself, a message decoded from downloaded descriptors of the same name
// re-read, an absent body as nullptr, and never a message of another name.
TEST(TypedHandler, ReadsItsOwnMessageWhateverItsObjectAndNoOther) {
  std::vector<int> seen;
  const auto handler = packages::net::typed<pro_item::SItemData>(
      [&seen](const pro_item::SItemData* msg) { seen.push_back(msg ? msg->item_datas(0).item_id() : 0); });
  EXPECT_EQ(handler.messageName(), "pro_item.SItemData");

  pro_item::SItemData generated;
  generated.add_item_datas()->set_item_id(7);
  // Declared before `downloaded` and therefore destroyed after it: a message built from loaded
  // descriptors depends on the registry that holds them.
  packages::proto::ProtoRegistry dynamicOnly;
  ASSERT_TRUE(dynamicOnly.load({"", {testsupport::protoDescRoot()}}).empty());
  // Makes the registry build messages from the loaded descriptors even though a generated class of
  // that name is linked in.
  dynamicOnly.setDecodeMode(packages::proto::ProtoRegistry::DecodeMode::DynamicOnly);
  std::string error;
  const auto downloaded = dynamicOnly.decode("pro_item.SItemData", itemBody(8), &error);
  ASSERT_TRUE(downloaded) << error;
  // Guards the premise of the test: the object is not of the generated class, so the handler can
  // get at its data only by reading it again, not by a cast.
  ASSERT_EQ(dynamic_cast<const pro_item::SItemData*>(downloaded.get()), nullptr);
  pro_treasure::STreasureData other;
  other.add_data();

  LogCapture log;
  handler(&generated);
  handler(downloaded.get());
  handler(nullptr);
  handler(&other);
  // Four calls leave three entries: 7 from the generated object, 8 from the one read again, and 0
  // for nullptr. The treasure message adds none and appears only in the log.
  EXPECT_EQ(seen, (std::vector<int>{7, 8, 0}));
  EXPECT_TRUE(log.contains("cannot read pro_treasure.STreasureData as pro_item.SItemData")) << log.all();
}
