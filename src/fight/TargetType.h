/*
 * Groups the integer target types into an enemy band and a friend band and offers two tests that
 * tell which band a value falls in. The four bounds belong to neither group, so a new type needs a
 * free number inside its band, such as 117 to 198 for enemies or 216 to 298 for friends.
 */
#pragma once

namespace fight {

// Target types of skills and traits. Enemy types lie strictly between ENEMY_BEGIN and
// ENEMY_END, friend types strictly between FRIEND_BEGIN and FRIEND_END.
namespace TARGET_TYPE {
inline constexpr int ENEMY_BEGIN = 100;
inline constexpr int ENEMY_FRONTROW_MULTI = 101;
inline constexpr int ENEMY_BACKROW_MULTI = 102;
inline constexpr int ENEMY_COLUMN_MULTI = 103;
inline constexpr int ENEMY_ALL_MULTI = 104;
inline constexpr int ENEMYR_ANDOMTHREE_MULTI = 105;
inline constexpr int ENEMY_FRONTNEIGHBOR_MULTI = 106;
inline constexpr int ENEMY_BACK_SINGLE = 107;
inline constexpr int ENEMY_FRONT_SINGLE = 108;
inline constexpr int ENEMY_RANDOM_BUFF_SINGLE = 109;
inline constexpr int ENEMY_RANDOM_BUFF_TWO = 110;
inline constexpr int ENEMY_HPPERCENTLOWEST_SINGLE = 111;
inline constexpr int ENEMY_HPPERCENTHIGHTEST_SINGLE = 112;
inline constexpr int ENEMY_ANGERMOST_SINGLE = 113;
inline constexpr int ENEMY_ANGERLESS_SINGLE = 114;
inline constexpr int ENEMY_ATK_HIGHEST_SINGLE = 115;
inline constexpr int ENEMY_RANDOM_SINGLE = 116;
inline constexpr int ENEMY_END = 199;
inline constexpr int FRIEND_BEGIN = 200;
inline constexpr int FRIEND_HPPERCENTLOWEST_SINGLE = 201;
inline constexpr int FRIEND_HPPERCENTHIGHTEST_SINGLE = 202;
inline constexpr int FRIEND_CASTERSELF_SINGLE = 203;
inline constexpr int FRIEND_ANGERMOST_SINGLE = 204;
inline constexpr int FRIEND_ANGERLESS_SINGLE = 205;
inline constexpr int FRIEND_RANDOMONE_SINGLE = 206;
inline constexpr int FRIEND_RANDOMTWO_SINGLE = 207;
inline constexpr int FRIEND_RANDOMTHREE_SINGLE = 208;
inline constexpr int FRIEND_FRONTROW_MULTI = 209;
inline constexpr int FRIEND_BACKROW_MULTI = 210;
inline constexpr int FRIEND_ALL_MULTI = 211;
inline constexpr int FRIEND_RANDOM_DEBUFF_SINGLE = 212;
inline constexpr int FRIEND_RANDOM_DEBUFF_TWO = 213;
inline constexpr int FRIEND_ATK_HIGHEST_SINGLE = 214;
inline constexpr int FRIEND_EXCEPT_SELF_MULTI = 215;
inline constexpr int FRIEND_END = 299;
// Lies above both bands, so IsEnemyTargetType and IsFriendTargetType both return false for 300 and
// up.
inline constexpr int OTHER_HERO_ID_BEGIN = 300;
}  // namespace TARGET_TYPE

// Both ends are exclusive: 100 and 199 give false, while 101 and 198 give true. Numbers without a
// name, such as 150, pass as well.
inline bool IsEnemyTargetType(int type) {
  return type > TARGET_TYPE::ENEMY_BEGIN && type < TARGET_TYPE::ENEMY_END;
}

// Not the negation of IsEnemyTargetType: 0, 200 and 300 fail both tests, so code that branches on
// one test must allow for neither being true.
inline bool IsFriendTargetType(int type) {
  return type > TARGET_TYPE::FRIEND_BEGIN && type < TARGET_TYPE::FRIEND_END;
}

}  // namespace fight
