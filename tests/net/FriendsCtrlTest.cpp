// The friends controller: the initial lists, the pushes that keep them current, and the way
// into the friends screen.
#include "ControllerFixture.h"
#include "app/controllers/FriendsCtrl.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendsData.h"
#include "pro_friend.pb.h"

using namespace nettest;

namespace {

// Runs the controller against a real FriendsData and records what it sends towards the screens:
// custom messages go into custom, and requests to open the friends screen go into opened as tab
// and mode.
class Friends : public ControllerTest {
 protected:
  // The controller is built from friends, so friends has to stay declared before ctrl; members are
  // constructed in declaration order.
  Friends() : ctrl(*context, friends) {
    context->hooks.dispatchCustom = [this](std::string_view name, std::any payload) {
      custom.emplace_back(name, std::move(payload));
    };
    ctrl.openFriendLayer = [this](int tab, int mode) { opened.emplace_back(tab, mode); };
    // Makes player 1 the own player; a notice carrying id 1 is therefore about the player himself.
    data->roleData().player_info().player_id = 1;
    ctrl.init();
    record({app::QelEvent::RedDot});
  }
  // Keeps the order of arrival and drops the payloads, because std::any values cannot be compared
  // with each other. Tests that care about a payload cast it separately.
  std::vector<std::string> customNames() const {
    std::vector<std::string> names;
    for (const auto& [name, payload] : custom) names.push_back(name);
    return names;
  }
  app::FriendsData friends;
  app::FriendsCtrl ctrl;
  std::vector<std::pair<std::string, std::any>> custom;
  std::vector<std::pair<int, int>> opened;
};

// Fills one list entry. Both flags are written even when false, and canCult is off unless a test
// asks for it.
void fillEntry(pro_friend::FriendEntry* e, std::int64_t id, bool getVigor, bool canCult = false) {
  e->mutable_player_info()->set_player_id(id);
  e->mutable_player_info()->set_name("friend");
  e->set_get_vigor(getVigor);
  e->set_friend_can_cult(canCult);
}

// Works for notify messages that have both a player_id and a friends list. The id goes into both
// places, so the message and its single entry name the same player.
template <class Notify>
Notify notice(std::int64_t id, bool getVigor = false) {
  Notify msg;
  msg.set_player_id(id);
  fillEntry(msg.add_friends(), id, getVigor);
  return msg;
}

}  // namespace

TEST_F(Friends, TheInitialListsFillFriendsBlocksVigorAndRequests) {
  pro_friend::SFriendList list;
  fillEntry(list.add_friends(), 10, false, true);
  fillEntry(list.add_friends(), 11, true);
  // Both flags are set on the blocked player on purpose: he must still be absent from the vigor
  // list, which ends up with player 11 alone, and his cult flag must read false.
  fillEntry(list.add_black_list(), 20, true, true);
  // Differs from the number of givers in the list, which is one, so the check below shows that the
  // value is taken from the message and not counted.
  list.set_get_vigor_num(4);
  receive(game_cmd::SFriendList, list);
  pro_friend::SFriendRequestList requests;
  fillEntry(requests.add_friends(), 30, false);
  // The same applicant twice: three entries go in, two come out, and 31 moves up to index 1.
  fillEntry(requests.add_friends(), 30, false);
  fillEntry(requests.add_friends(), 31, false);
  receive(game_cmd::SFriendRequestList, requests);

  ASSERT_EQ(friends.GetFriendList().size(), 2u);
  EXPECT_TRUE(friends.GetFriendList()[0].friend_can_cult);
  ASSERT_EQ(friends.GetVigorList().size(), 1u);
  EXPECT_EQ(friends.GetVigorList()[0].player_id, 11);
  ASSERT_EQ(friends.GetBlockList().size(), 1u);
  // A blocked player is kept by his card only: no red-point flags.
  EXPECT_FALSE(friends.GetBlockList()[0].friend_can_cult);
  EXPECT_EQ(friends.GetVigorNum(), 4);
  ASSERT_EQ(friends.GetApplicationList().size(), 2u);
  EXPECT_EQ(friends.GetApplicationList()[1].player_id, 31);
  // Filling the lists from the initial replies raises no red dot event; the pushes in the next
  // test do.
  EXPECT_TRUE(events.empty());
}

TEST_F(Friends, PushesChangeTheListsOnlyForPlayersTheyMayConcern) {
  pro_friend::SFriendList list;
  fillEntry(list.add_friends(), 10, false);
  receive(game_cmd::SFriendList, list);

  // The own player and a listed friend are no news; a new friend with a gift is.
  receive(game_cmd::SFriendAddNotify, notice<pro_friend::SFriendAddNotify>(1));
  // Player 10 is already in the list, so only the notice for 12 adds anyone: two friends in all,
  // and one giver, because only that notice carries a gift.
  receive(game_cmd::SFriendAddNotify, notice<pro_friend::SFriendAddNotify>(10));
  receive(game_cmd::SFriendAddNotify, notice<pro_friend::SFriendAddNotify>(12, true));
  EXPECT_EQ(friends.GetFriendList().size(), 2u);
  EXPECT_EQ(friends.GetVigorList().size(), 1u);

  pro_friend::SFriendGiveVigorNotify gift;
  gift.set_player_id(99);  // not a friend
  receive(game_cmd::SFriendGiveVigorNotify, gift);
  gift.set_player_id(10);
  receive(game_cmd::SFriendGiveVigorNotify, gift);
  EXPECT_EQ(friends.GetFriendList()[0].get_vigor, 1);
  // The new giver is appended behind player 12, who came with a gift earlier.
  EXPECT_EQ(friends.GetVigorList().back().player_id, 10);

  receive(game_cmd::SFriendRequestNotify, notice<pro_friend::SFriendRequestNotify>(40));
  receive(game_cmd::SFriendRequestNotify, notice<pro_friend::SFriendRequestNotify>(40));
  // A notice without content adds no applicant, just as the repeated one for player 40 does not.
  receiveEmpty(game_cmd::SFriendRequestNotify);
  EXPECT_EQ(friends.GetApplicationList().size(), 1u);

  // Eight notices came in, but only three changed a list, and only those three reach the screens,
  // in the order they arrived.
  EXPECT_EQ(customNames(), (std::vector<std::string>{"Message_AddNewPlayer", "Message_FriendGiveVigorNotify",
                                                     "Message_FriendRequestNotify"}));
  // any_cast needs the exact stored type and throws on any other, so these lines also fix the
  // payload types: a PlayerCard for a new friend, a FriendInfo for a gift.
  EXPECT_EQ(std::any_cast<pro_common::PlayerCard>(custom[0].second).player_id(), 12);
  EXPECT_EQ(std::any_cast<app::FriendInfo>(custom[1].second).player_id, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"RedDot", "RedDot"}));
  // Pushes are not answers to a request, so handling them must leave the count of waiting requests
  // at zero.
  EXPECT_EQ(net->impl().wait_count(), 0);
}

TEST_F(Friends, ASecondListReplyReplacesTheListsAndARepeatedGiftListsTheGiverOnce) {
  pro_friend::SFriendList list;
  fillEntry(list.add_friends(), 10, true);
  fillEntry(list.add_friends(), 11, false);
  fillEntry(list.add_black_list(), 20, false);
  receive(game_cmd::SFriendList, list);
  receive(game_cmd::SFriendList, list);  // a re-login in the same session
  EXPECT_EQ(friends.GetFriendList().size(), 2u);
  EXPECT_EQ(friends.GetBlockList().size(), 1u);
  // Player 10 came with a gift in both replies and is still listed as a giver only once.
  EXPECT_EQ(friends.GetVigorList().size(), 1u);

  pro_friend::SFriendGiveVigorNotify gift;
  gift.set_player_id(11);
  receive(game_cmd::SFriendGiveVigorNotify, gift);
  receive(game_cmd::SFriendGiveVigorNotify, gift);
  receive(game_cmd::SFriendGiveVigorNotify, gift);
  // Player 10 from the list reply plus player 11 from three equal notices makes two.
  EXPECT_EQ(friends.GetVigorList().size(), 2u) << "each giver is listed once, however often the notice comes";
  EXPECT_EQ(friends.friendById(11)->get_vigor, 1);

  // A removed friend cannot be received from any more.
  friends.RemoveFriend(10);
  ASSERT_EQ(friends.GetVigorList().size(), 1u);
  EXPECT_EQ(friends.GetVigorList()[0].player_id, 11);
}

TEST_F(Friends, EveryRequestReplyReachesTheScreensWithItsOwnResult) {
  pro_friend::SFriendRequest refused;
  refused.set_ret(7);
  receive(game_cmd::SFriendRequest, refused);
  receiveEmpty(game_cmd::SFriendRequest);
  // Must stop the test on a mismatch, because the next lines index both elements.
  ASSERT_EQ(customNames(), (std::vector<std::string>{"Message_Addfriend", "Message_Addfriend"}));
  EXPECT_EQ(std::any_cast<std::shared_ptr<const pro_friend::SFriendRequest>>(custom[0].second)->ret(), 7);
  // A reply without content still gives the screens a message. Its payload holds the same
  // shared_ptr type, but a null one, so a receiver has to test the pointer before reading ret.
  EXPECT_FALSE(std::any_cast<std::shared_ptr<const pro_friend::SFriendRequest>>(custom[1].second));
}

TEST_F(Friends, OpeningRefreshesRedPointsThenOpensTheScreenTheIdNames) {
  pro_friend::SFriendList list;
  fillEntry(list.add_friends(), 10, false);
  receive(game_cmd::SFriendList, list);
  pro_friend::SFriendHaveRedPoint points;
  auto* p = points.add_friend_red_point();
  p->set_friend_id(10);
  p->set_friend_can_visit(true);
  points.add_friend_red_point()->set_friend_id(77);  // names no friend

  receive(game_cmd::SFriendHaveRedPoint, points);  // no SendMsg yet: nothing opens
  EXPECT_TRUE(opened.empty());
  // The flags are stored even though no screen was asked for; refreshing and opening are separate
  // effects of the same reply.
  EXPECT_TRUE(friends.GetFriendList()[0].friend_can_visit);

  // Pairs each screen id with the tab and mode expected from it. For 160 nothing opens, yet the
  // red points are requested all the same.
  const std::vector<std::pair<int, std::vector<std::pair<int, int>>>> cases = {
      {app::FriendsCtrl::kFriendsLayer, {{1, 2}}}, {app::FriendsCtrl::kFriendsList, {{2, 1}}}, {160, {}}};
  for (const auto& [type, expected] : cases) {
    opened.clear();
    // Clears the earlier traffic so that the comparison below sees only the request of this round.
    line->written.clear();
    ctrl.SendMsg(type);
    EXPECT_EQ(line->commands(), std::vector<std::uint32_t>{game_cmd::CFriendHaveRedPoint});
    // The opening is checked after this reply. It has no content, so a screen opens even when
    // there are no red points to apply.
    receiveEmpty(game_cmd::SFriendHaveRedPoint);
    EXPECT_EQ(opened, expected) << type;
  }
}
