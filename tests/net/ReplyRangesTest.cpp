// The declared ranges of the server's numbers: every bound of the table and the first value past
// it, nested and repeated fields, absent fields, and the same refusal whichever descriptors
// decoded the message.
#include "NetTestSupport.h"
#include "login.pb.h"
#include "packages/proto/ReplyRanges.h"
#include "player.pb.h"
#include "pro_hero.pb.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using packages::proto::ReplyRanges;

namespace {

// Sets one declared field of an empty message of its type; false when the value does not fit.
bool setWhole(Message& message, const FieldDescriptor* field, std::int64_t value) {
  // Works through reflection because the message may be a generated class or one built from loaded
  // descriptors, and the latter has no typed setters.
  const auto* r = message.GetReflection();
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      // Refuses a value that the cast below would change, so the caller can skip a bound that lies
      // at the edge of the type itself.
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return false;
      r->SetInt32(&message, field, static_cast<std::int32_t>(value));
      return true;
    case FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&message, field, value); return true;
    // The bounds are signed 64-bit numbers, so a range declared on a field of another type is a
    // mistake in the table and fails the test that tried it.
    default: ADD_FAILURE() << field->full_name() << " is not a signed whole number"; return false;
  }
}

}  // namespace

// Walks the table itself, so a new range is tested without a change here. For 0..1000000 it
// expects 0 and 1000000 to pass and -1 and 1000001 to be refused.
TEST(ReplyRanges, EveryDeclaredFieldAcceptsItsBoundsAndRefusesTheFirstValuePastEach) {
  auto registry = nettest::protocol();
  // With an empty table the loop would check nothing and the test would still pass.
  ASSERT_FALSE(ReplyRanges::declared().empty());
  for (const ReplyRanges::Range& range : ReplyRanges::declared()) {
    // Adds the message and field number to each failure inside the loop, since the assertions
    // alone print little more than a value.
    SCOPED_TRACE(range.message + " field " + std::to_string(range.field));
    ASSERT_NE(registry->newMessage(range.message), nullptr) << "no such message";
    // The field of the class the message is made of (generated and loaded descriptors differ).
    const FieldDescriptor* field = registry->newMessage(range.message)->GetDescriptor()->FindFieldByNumber(range.field);
    ASSERT_NE(field, nullptr) << "no such field";
    ASSERT_LE(range.lowest, range.highest);
    for (std::int64_t value : {range.lowest, range.highest}) {
      auto message = registry->newMessage(range.message);
      ASSERT_TRUE(setWhole(*message, field, value));
      // check() gives back a refusal, or nothing when the message is acceptable, so false means
      // accepted.
      EXPECT_FALSE(ReplyRanges::check(*message)) << value;
    }
    for (std::int64_t value : {range.lowest - 1, range.highest + 1}) {
      auto message = registry->newMessage(range.message);
      if (!setWhole(*message, field, value)) continue;  // the type itself holds the bound
      auto refusal = ReplyRanges::check(*message);
      ASSERT_TRUE(refusal) << value;
      // The field sits directly in the checked message, so its path is just its name; nested
      // fields get a longer path, as tested below.
      EXPECT_EQ(refusal->field, field->name());
      EXPECT_EQ(refusal->value, std::to_string(value));
    }
  }
}

TEST(ReplyRanges, TheDeclaredBoundsAreTheOnesTheClientNeeds) {
  // A changed bound fails here, not only at the edges the table above derives from it.
  struct Expected {
    const char* message;
    int field;
    std::int64_t lowest, highest;
  };
  // The last bound shifts a 64-bit 1, because shifting a 32-bit int by 53 is undefined.
  const Expected expected[] = {
      {"login.SLogin", 4, 0, 253402300799},              {"pro_common.PlayerInfo", 3, 1, 1000000},
      {"pro_player.SLevelup", 1, 1, 1000000},
      {"pro_common.VipInfo", 3, 0, 1000000},             {"pro_common.VipInfo", 4, 0, 1000000},
      {"pro_formation.EquipInfo", 2, 0, 1000000},        {"pro_formation.EquipInfo", 3, 0, 1000000},
      {"pro_formation.EquipInfo", 4, 0, 1000000},        {"pro_treasure.bjdata", 4, 0, 1000000},
      {"pro_treasure.bjdata", 6, 0, 1000000},            {"pro_hero.heroProto", 5, 0, 1000000},
      {"pro_hero.heroProto", 16, 0, 1000000},            {"pro_hero.MorlballInfo", 1, 0, 1000000},
      {"pro_hero.MorlballInfo", 2, 0, 1000000},          {"pro_morlball.SMorlballUplevel", 3, 0, 1000000},
      {"pro_item.SPropChange", 2, 0, std::int64_t{1} << 53},
  };
  for (const Expected& e : expected) {
    // A null result means that the range was dropped from the table. A range that is declared but
    // not listed above passes unnoticed, so a new one should get a row here too.
    const ReplyRanges::Range* range = ReplyRanges::find(e.message, e.field);
    ASSERT_NE(range, nullptr) << e.message << " " << e.field;
    EXPECT_EQ(range->lowest, e.lowest) << e.message << " " << e.field;
    EXPECT_EQ(range->highest, e.highest) << e.message << " " << e.field;
  }
}

TEST(ReplyRanges, AFieldThatMayCarryMinusOneKeepsItInRangeIfDeclared) {
  // These are bare field names, so a name applies in whichever message it occurs.
  const std::set<std::string> minusOne = {"next_free_time", "guild_id", "auto_accept_level", "repeat_times",
                                          "chapter_award_rewarded", "chapter_star_award_rewarded"};
  auto registry = nettest::protocol();
  for (const ReplyRanges::Range& range : ReplyRanges::declared()) {
    const auto* type = registry->findMessage(range.message);
    ASSERT_NE(type, nullptr) << range.message;
    const FieldDescriptor* field = type->FindFieldByNumber(range.field);
    ASSERT_NE(field, nullptr) << range.message << " " << range.field;
    // The loop visits declared ranges, so a listed field without a range is not touched. Once one
    // is declared, a lowest bound of 0 would refuse the -1 it may carry.
    if (minusOne.count(std::string(field->name()))) {
      EXPECT_LE(range.lowest, -1) << field->full_name();
    }
  }
}

TEST(ReplyRanges, NestedAndRepeatedFieldsAreCheckedAndAbsentOnesNeverRefused) {
  pro_hero::SHerosData heroes;
  // The first pet is within range, so the refusal has to name index 1, which shows that the path
  // points at the element at fault.
  heroes.add_hero()->mutable_morlball_info()->set_level(3);
  auto* second = heroes.add_hero();
  second->mutable_morlball_info()->set_level(1000001);
  auto refusal = ReplyRanges::check(heroes);
  ASSERT_TRUE(refusal);
  // Names the message that was checked, although the range is declared on the nested
  // pro_hero.MorlballInfo; the path leads from one to the other.
  EXPECT_EQ(refusal->message, "pro_hero.SHerosData");
  EXPECT_EQ(refusal->field, "hero[1].morlball_info.level");
  EXPECT_EQ(refusal->value, "1000001");
  EXPECT_EQ(refusal->describe(),
            "refused reply: pro_hero.SHerosData hero[1].morlball_info.level = 1000001 (range 0..1000000)");

  // A level-up push without its level, and a login of a new player without a player.
  EXPECT_FALSE(ReplyRanges::check(pro_player::SLevelup()));
  // The range of a level-up's level starts at 1, so reading an absent level as its default 0 would
  // refuse the push. The check has to go by presence. The login here likewise has no player_info
  // to descend into.
  login::SLogin newPlayer;
  newPlayer.set_ret(1);
  EXPECT_FALSE(ReplyRanges::check(newPlayer));
  // An undeclared whole number keeps its type's range.
  login::SLogin extremes;
  extremes.set_icon_id(std::numeric_limits<std::int32_t>::min());
  extremes.mutable_player_info()->set_gold(std::numeric_limits<std::int64_t>::max());
  // A valid level, which leaves the icon id and the gold as the two extreme values under test.
  extremes.mutable_player_info()->set_level(1);
  EXPECT_FALSE(ReplyRanges::check(extremes));
}

TEST(ReplyRanges, UndeclaredFloatingFieldsAcceptFiniteValuesOnly) {
  // Size does not matter as long as the value is finite: from the smallest positive double up to
  // 1e300, and negative numbers too.
  for (double value : {0.0, -1e300, 1e300, std::numeric_limits<double>::denorm_min()}) {
    pro_player::SNotify notify;
    notify.add_notify_datas()->set_duration(value);
    EXPECT_FALSE(ReplyRanges::check(notify)) << value;
  }
  // NaN compares false with every bound, so a plain test for below the lowest or above the highest
  // would let it through; finiteness has to be tested for itself.
  for (double value : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    pro_player::SNotify notify;
    notify.add_notify_datas()->set_delay(value);
    auto refusal = ReplyRanges::check(notify);
    ASSERT_TRUE(refusal) << value;
    EXPECT_EQ(refusal->field, "notify_datas[0].delay");
    EXPECT_EQ(refusal->range, "finite");
  }
}

TEST(ReplyRanges, AMessageDecodedFromDownloadedDescriptorsIsRefusedTheSameWay) {
  pro_hero::SHerosData heroes;
  heroes.add_hero()->set_breakup_level(-1);
  const std::string bytes = heroes.SerializeAsString();
  std::vector<std::string> seen;
  // Entry 0 is the generated class and entry 1 is built from the loaded descriptors. check()
  // receives both through their common Message base.
  const auto decoded = nettest::decodedBothWays("pro_hero.SHerosData", bytes);
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(dynamic_cast<const pro_hero::SHerosData*>(decoded[1].get()), nullptr) << "built from the descriptors";
  for (const auto& message : decoded) {
    auto refusal = ReplyRanges::check(*message);
    ASSERT_TRUE(refusal);
    seen.push_back(refusal->describe());
  }
  // Equal texts mean that message, path, value and range agree for both kinds. The literal below
  // is still needed, since two equally wrong texts would also match.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], "refused reply: pro_hero.SHerosData hero[0].breakup_level = -1 (range 0..1000000)");
}
