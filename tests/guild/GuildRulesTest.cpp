// The association state's shared rules: who may do what by position, position changes and the
// take-over, the claimed-reward bits and the red points, the war weekday; and the reply that
// fills it.
#include "app/controllers/GuildCtrl.h"
#include "app/records/DataCenter/DyGuild.h"

#include "pro_guild.pb.h"

#include <gtest/gtest.h>

namespace {

using app::DyGuild;
using app::GuildMemberRecord;
namespace Pos = app::Define::Guild_Position;

// The viewing player's id. The fixture's first service returns it, so adding a member with id 100
// is what gives the guild an own record for findMySelf.
constexpr std::int64_t kMe = 100;

// The guild under test with its outside world in plain fields. The services capture this and read
// hour, weekday and rows at each call, so a test may change them after construction; a copied or
// moved fixture would leave the guild reading the old object.
struct GuildFixture {
  int hour = 12;
  int weekday = 1;
  std::vector<app::GuildRewardRow> rows;
  DyGuild guild{{[] { return kMe; }, [] { return std::int64_t{0}; }, [this] { return weekday; }, [this] { return hour; },
                 [this]() -> const std::vector<app::GuildRewardRow>& { return rows; }}};

  // Adds a member named "p" plus the id, so 7 becomes "p7". Adding kMe creates the player's own
  // record; without it the guild has members but nobody the player acts as.
  void member(std::int64_t id, std::string_view position, int level = 30, std::int64_t offline = 0) {
    GuildMemberRecord m;
    m.player_id = id;
    m.position = std::string(position);
    m.level = level;
    m.name = "p" + std::to_string(id);
    m.last_offline_time = offline;
    guild.addMemberProto(m);
  }
};

TEST(GuildPositions, EachCheckFollowsThePlayersOwnPosition) {
  struct Case {
    std::string_view position;
    bool notice, name, dismiss, accept, exit, autoAccept, war;
  };
  const Case cases[] = {
      {Pos::CHAIRMAN, true, true, true, true, false, true, true},
      {Pos::VICE_CHAIRMAN, true, false, false, true, true, false, true},
      {Pos::MEMBER, false, false, false, false, true, false, false},
      {"", false, false, false, false, false, false, false},  // no own record: nothing allowed
  };
  for (const auto& c : cases) {
    GuildFixture f;
    // A foreign chairman is present in every case, so a right can't come from there merely being a
    // chairman: it has to come from the own record.
    f.member(1, Pos::CHAIRMAN);
    if (!c.position.empty()) f.member(kMe, c.position);
    SCOPED_TRACE(std::string(c.position.empty() ? "no own record" : c.position));
    EXPECT_EQ(f.guild.canIchangeNotice(), c.notice);
    EXPECT_EQ(f.guild.canIchangeName(), c.name);
    EXPECT_EQ(f.guild.canIdismissGuild(), c.dismiss);
    EXPECT_EQ(f.guild.canIaccpetMember(), c.accept);
    EXPECT_EQ(f.guild.canIexitGuild(), c.exit);
    EXPECT_EQ(f.guild.canIsetAutoAccept(), c.autoAccept);
    EXPECT_EQ(f.guild.canIOpenWar(), c.war);
  }
}

TEST(GuildPositions, HandingOverTheChairMakesThePlayerViceAndFollowsTheNewChairman) {
  GuildFixture f;
  f.member(kMe, Pos::CHAIRMAN, 40);
  f.member(7, Pos::MEMBER, 33);
  f.guild.guild_info.chairman_id = kMe;
  // One call has to change two members. The chair goes to 7, the old holder drops to vice
  // chairman, and the id, name and level of the chairman in the guild record are copied from 7.
  f.guild.changePosition(7, Pos::CHAIRMAN);
  EXPECT_EQ(f.guild.members.at(7).position, Pos::CHAIRMAN);
  EXPECT_EQ(f.guild.findMySelf()->position, Pos::VICE_CHAIRMAN);
  EXPECT_EQ(f.guild.guild_info.chairman_id, 7);
  EXPECT_EQ(f.guild.guild_info.chairman_name, "p7");
  EXPECT_EQ(f.guild.guild_info.chairman_level, 33);
  EXPECT_TRUE(f.guild.canIexitGuild());
}

TEST(GuildPositions, TakeOverDemotesTheOldChairmanAndKickCountsDown) {
  GuildFixture f;
  f.member(1, Pos::CHAIRMAN);
  f.member(kMe, Pos::VICE_CHAIRMAN, 45);
  f.guild.guild_info.chairman_id = 1;
  f.guild.guild_info.member_number = 2;
  // Unlike a hand-over, a take-over leaves the old chairman a plain member instead of a vice
  // chairman.
  f.guild.beChairman();
  EXPECT_EQ(f.guild.members.at(1).position, Pos::MEMBER);
  EXPECT_EQ(f.guild.findMySelf()->position, Pos::CHAIRMAN);
  EXPECT_EQ(f.guild.guild_info.chairman_id, kMe);
  f.guild.kickMember(1);
  EXPECT_EQ(f.guild.members.count(1), 0u);
  EXPECT_EQ(f.guild.guild_info.member_number, 1);
}

TEST(GuildRewards, BossBitsFlipAndTheRedPointWaitsForEveryReachedLevel) {
  GuildFixture f;
  f.guild.guild_info.max_boss_config_id = 3;
  // Level n is bit n-1, so 0b011 means levels 1 and 2 are claimed. With level 3 reached and its
  // bit clear, the red point shows.
  f.guild.got_boss_reward = 0b011;
  EXPECT_TRUE(f.guild.checkBossRedPoint());
  // Flips bit 2, 0b011 to 0b111. It is a toggle and not a set, so it must run once per claim.
  f.guild.setBossReward(3);
  EXPECT_TRUE(f.guild.isGetBossReward(3));
  EXPECT_FALSE(f.guild.checkBossRedPoint());
  f.guild.setBossReward(3);
  EXPECT_FALSE(f.guild.isGetBossReward(3)) << "a second flip clears the bit again";
  f.guild.guild_info.max_boss_config_id = 0;
  f.guild.got_boss_reward = 0;
  EXPECT_FALSE(f.guild.checkBossRedPoint());
  f.guild.setBossReward(32);
  EXPECT_TRUE(f.guild.isGetBossReward(32)) << "level 32 is the sign bit";
}

TEST(GuildRewards, ContributionRedPointCountsTheThresholdAsReached) {
  GuildFixture f;
  f.rows = {{100, 1, 1}, {300, 2, 2}};
  // Exactly the first threshold. A strict comparison would leave this tier unreached and the red
  // point off.
  f.guild.guild_info.dialy_contribution = 100;
  EXPECT_TRUE(f.guild.checkContributeRedPoint());
  f.guild.got_reward = 1;
  EXPECT_FALSE(f.guild.checkContributeRedPoint()) << "the reached tier is claimed, the other not reached";
  // Now the second tier is reached too, and got_reward 1 covers only the first, so the point
  // returns.
  f.guild.guild_info.dialy_contribution = 300;
  EXPECT_TRUE(f.guild.checkContributeRedPoint());
}

TEST(GuildRewards, BossStagesArePlayableFromTenUntilTenAtNight) {
  struct Case {
    int hour, plays;
    bool on;
  };
  // The window includes 10 and excludes 22, so 21 is the last playable hour. Two plays use up the
  // day even at noon.
  const Case cases[] = {{9, 0, false}, {10, 0, true}, {21, 1, true}, {22, 0, false}, {12, 2, false}};
  for (const auto& c : cases) {
    GuildFixture f;
    f.hour = c.hour;
    f.guild.play_guild_boss_times = c.plays;
    EXPECT_EQ(f.guild.checkGuildTollageRedPoint(), c.on) << c.hour << ":00 after " << c.plays << " plays";
  }
}

TEST(GuildRewards, TheWholeRedPointNeedsAnAssociation) {
  GuildFixture f;
  // Three at night keeps the boss stages closed, and rows is empty, so the missing sign-in is the
  // only thing left that can raise the point.
  f.hour = 3;
  EXPECT_FALSE(f.guild.checkRedPoint()) << "no association, even unsigned";
  f.guild.guild_info.guild_id = 9;
  EXPECT_TRUE(f.guild.checkRedPoint()) << "not signed in";
  f.guild.is_signed = true;
  EXPECT_FALSE(f.guild.checkRedPoint());
  f.hour = 11;
  EXPECT_TRUE(f.guild.checkRedPoint()) << "boss stages playable";
}

TEST(GuildWarDay, SignUpOnMondayAndWednesdayWarOnTuesdayAndThursday) {
  using T = app::Define::Guild_War_Day_Type;
  // Indexed by weekday minus one: Monday is 1 and Sunday is 7, not 0.
  const T expected[] = {T::Can_Sign, T::War_Day, T::Can_Sign, T::War_Day, T::Not_Open, T::Not_Open, T::Not_Open};
  for (int day = 1; day <= 7; ++day) {
    GuildFixture f;
    f.weekday = day;
    EXPECT_EQ(f.guild.getTodyWarType(), expected[day - 1]) << "weekday " << day;
  }
}

TEST(GuildReply, FillsRecordMembersAndFlagsAndAnEmptyReplyLeavesNoAssociation) {
  GuildFixture f;
  // A leftover member that the reply doesn't list; it has to vanish when the reply is applied.
  f.member(55, Pos::MEMBER);
  pro_guild::SGuildInfo reply;
  auto* g = reply.mutable_guild_info();
  g->set_guild_id(7001);
  g->set_name("晨星");
  g->set_guild_flag(4);
  g->set_max_boss_config_id(2);
  auto* m = reply.add_members();
  m->set_player_id(kMe);
  m->set_position("CHAIRMAN");
  m->set_energy_contrib(5);
  m->set_arena_contrib(6);
  m->set_guild_pve_contrib(7);
  reply.set_is_signed(true);
  reply.set_got_boss_reward(1);
  reply.set_last_join_guild_time(123);
  app::GuildCtrl::applyGuildInfo(f.guild, reply);
  EXPECT_EQ(f.guild.guild_info.guild_id, 7001);
  EXPECT_EQ(f.guild.guild_info.guild_flag, 4);
  EXPECT_EQ(f.guild.guild_info.dialy_contribution, 0) << "absent daily contribution";
  EXPECT_EQ(f.guild.guild_info.auto_accept_level, -1);
  EXPECT_EQ(f.guild.members.size(), 1u) << "the list is replaced whole";
  EXPECT_EQ(DyGuild::getContrib(f.guild.findMySelf()), 18);
  EXPECT_TRUE(f.guild.canIdismissGuild());
  EXPECT_TRUE(f.guild.is_signed);
  EXPECT_EQ(f.guild.last_join_guild_time, 123);

  // A reply with nothing set must clear the previous association, not merge into it: the id
  // returns to 0 and the members go.
  app::GuildCtrl::applyGuildInfo(f.guild, pro_guild::SGuildInfo());
  EXPECT_EQ(f.guild.guild_info.guild_id, 0);
  EXPECT_TRUE(f.guild.members.empty());
  EXPECT_FALSE(f.guild.checkRedPoint());
}

}  // namespace
