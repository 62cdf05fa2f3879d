// The leagues controller: the league war's opening at login, the join-request dot, and the
// three replies that open the league window.
#include "ControllerFixture.h"
#include "app/controllers/LeaguesCtrl.h"
#include "app/records/Leagues/LeaguesData.h"
#include "pro_guild.pb.h"
#include "pro_guild_fight.pb.h"

using namespace nettest;

namespace {

// Feeds replies to the leagues controller and checks the league records, the red dot and the
// window it opens. SendMsg() asks for the league, its members and its join requests, and the
// window opens once all three replies have come, on the asked tab for a member or as the league
// list for a player without a league. Both ways of opening write to one list, so a test sees which
// window came and how often. The war's opening arrives in a reply of its own and has to outlast
// the reset that a new opening brings.
class Leagues : public ControllerTest {
 protected:
  Leagues() : ctrl(*context, leagues) {
    // The league window by its tab; 0 stands for the league list.
    ctrl.openLeaguesLayer = [this](int tab) { opened.push_back(tab); };
    ctrl.openLeaguesAppLayer = [this] { opened.push_back(0); };
    ctrl.init();
    record({app::QelEvent::RedDot});
  }
  // Builds the reply for a member of the given league. A reply without my_guild_info stands for a
  // player who has none.
  pro_guild::SGuildInfo inLeague(std::int64_t id) {
    pro_guild::SGuildInfo info;
    auto* mine = info.mutable_my_guild_info();
    mine->mutable_guild_info()->set_guild_id(id);
    mine->mutable_guild_info()->set_name("Owls");
    mine->set_permission(pro_enum::VICE_CHAIRMAN);
    mine->set_personal_contribution(55);
    return info;
  }
  // Declared before ctrl, which is constructed with a reference to it.
  app::LeaguesData leagues;
  app::LeaguesCtrl ctrl;
  std::vector<int> opened;
};

}  // namespace

TEST_F(Leagues, TheOpenStatusSetsTheWarClockAndKeepsTheIdOnMinusOne) {
  pro_guild_fight::SGetActiveOpenStatus status;
  status.set_is_open(true);
  // The reply carries a point in time, while GetOpenTime() gives the seconds left: now + 600 reads
  // as 600.
  status.set_open_time(serverTime.getTime() + 600);
  status.set_guild_id(8);
  receive(game_cmd::SGetActiveOpenStatus, status);
  EXPECT_EQ(leagues.GetOpenTime(), 600);
  EXPECT_TRUE(leagues.GetIsOpen());
  EXPECT_EQ(leagues.Getid(), 8);

  // Five seconds in the past would be -5, but the time left stops at 0. The id of -1 leaves the
  // stored 8 in place.
  status.set_open_time(serverTime.getTime() - 5);
  status.set_guild_id(-1);
  receive(game_cmd::SGetActiveOpenStatus, status);
  EXPECT_EQ(leagues.GetOpenTime(), 0);
  EXPECT_EQ(leagues.Getid(), 8);
}

TEST_F(Leagues, ThreeRepliesOpenTheWindowForAMemberOnTheTabAsked) {
  ctrl.SendMsg(6);
  EXPECT_EQ(line->commands(),
            (std::vector<std::uint32_t>{game_cmd::CGuildInfo, game_cmd::CGuildMemberList, game_cmd::CRequestJoinList}));
  receive(game_cmd::SGuildInfo, inLeague(5));
  pro_guild::SGuildMemberList members;
  auto* m = members.add_members();
  m->mutable_player_info()->set_player_id(3);
  m->set_permission(pro_enum::CHAIRMAN);
  m->set_total_contribution(900);
  receive(game_cmd::SGuildMemberList, members);
  // Two of the three replies are in, so the window still waits.
  EXPECT_TRUE(opened.empty());
  // No join request pending: the empty list comes without a body and still counts.
  receiveEmpty(game_cmd::SRequestJoinList);
  EXPECT_EQ(opened, std::vector<int>{6});

  EXPECT_EQ(leagues.permission, "VICE_CHAIRMAN");
  EXPECT_EQ(leagues.personal_contribution, 55);
  EXPECT_EQ(leagues.GetLeaguesName(), "Owls");
  // The reply set no accept level, and the record shows that as -1.
  EXPECT_EQ(leagues.info->auto_accept_level, -1);
  // No donation reward was reported, so the four places are filled with 0.
  EXPECT_EQ(leagues.donate_info.donate_award_rewarded_ids, (std::vector<int>{0, 0, 0, 0}));
  ASSERT_EQ(leagues.members.size(), 1u);
  EXPECT_EQ(leagues.members[0].permission, "CHAIRMAN");
  EXPECT_EQ(leagues.members[0].total_contribution, 900);
  EXPECT_TRUE(leagues.joinRequests.empty());

  // A later reply (after creating a league) is stored but opens nothing.
  receive(game_cmd::SGuildInfo, inLeague(5));
  // The count of three was used up by the first opening, and without a new SendMsg() a lone reply
  // does not start another.
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Leagues, APlayerWithoutALeagueGetsTheLeagueListEvenWithEmptyReplies) {
  ctrl.SendMsg();
  pro_guild::SGuildInfo none;
  none.set_last_leave_guild_time(1234);
  receive(game_cmd::SGuildInfo, none);
  receiveEmpty(game_cmd::SGuildMemberList);
  receiveEmpty(game_cmd::SRequestJoinList);
  // 0 is the league list, chosen because the reply names no league, whatever the other two hold.
  EXPECT_EQ(opened, std::vector<int>{0});
  EXPECT_EQ(leagues.last_leave_guild_time, 1234);
}

TEST_F(Leagues, AJoinRequestSetsTheDotAndTheNextOpeningClearsIt) {
  pro_guild_fight::SGetActiveOpenStatus status;
  status.set_is_open(true);
  status.set_open_time(serverTime.getTime() + 60);
  receive(game_cmd::SGetActiveOpenStatus, status);
  receiveEmpty(game_cmd::SHaveJoinGuildRequestNotify);
  EXPECT_TRUE(leagues.isHaveRedPoint);
  EXPECT_EQ(events, std::vector<std::string>{"RedDot"});
  // The notice was not asked for, so it must leave no wait behind.
  EXPECT_EQ(net->impl().wait_count(), 0);

  ctrl.SendMsg();
  pro_guild::SRequestJoinList requests;
  requests.add_player_info()->set_player_id(44);
  receive(game_cmd::SGuildInfo, inLeague(5));
  // The dot goes with the league reply, before the other two have arrived.
  EXPECT_FALSE(leagues.isHaveRedPoint);
  EXPECT_TRUE(leagues.GetIsOpen());  // the war's opening survives the reset
  EXPECT_EQ(leagues.GetOpenTime(), 60);
  receive(game_cmd::SRequestJoinList, requests);
  // The request carried no permission, which is stored as the text "null".
  EXPECT_EQ(leagues.joinRequests.at(0).permission, "null");
}
