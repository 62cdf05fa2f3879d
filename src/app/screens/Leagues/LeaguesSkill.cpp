/*
 * Shows up to three league skills in one of two views, learning for the member's own level and
 * research for the league's maximum level. setData draws a view from the shared league data and
 * the skill tables, and press sends the matching request. The requests change nothing locally:
 * press remembers the skill and view, and the two message methods later use them to book the level
 * and the cost and to redraw. The costs they book come from the same table columns that setData
 * displays.
 */
#include "app/screens/Leagues/LeaguesSkill.h"

#include "app/base/TextFormat.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesTables.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <string>

namespace app {

namespace {
constexpr int kLearn = 1, kResearch = 3;
constexpr int kRows = 3;
std::string numbered(const char* format, int k) { return fillText(format, {static_cast<long long>(k)}); }
}  // namespace

// Wires the buttons once and then draws the learning view. The tags come from the layout and are
// read here, so a button's meaning is fixed at creation: the row buttons pass their tag to press,
// the two buttons numbered 4 pass theirs to setData and so only switch the view.
engine::NodePtr LeaguesSkill::create() {
  map_ = UiBuilder::shared().createCellNode("League/Node_league_skill");
  for (int k = 1; k <= kRows; ++k)
    for (const char* format : {"Button_Skill_LevelUp_%d", "Button_Skill_President_%d"})
      if (engine::Node* button = map_.find(numbered(format, k)))
        onRelease(button, true, [this, k, tag = button->tag()] { press(k, tag); });
  for (const char* name : {"Button_Skill_President_4", "Button_Skill_LevelUp_4"})
    if (engine::Node* button = map_.find(name)) onRelease(button, true, [this, tag = button->tag()] { setData(tag); });
  setData(kLearn);
  return map_.root();
}

void LeaguesSkill::setData(int view) {
  // Every value other than 3 falls back to the learning view, so view_ holds just 1 or 3.
  view_ = view == kResearch ? kResearch : kLearn;
  LeaguesData& data = league_kit::data();
  const LeaguesTables& tables = league_kit::tables();
  const bool chairman = data.GetMyPermission() == league_rank::Chairman;
  const bool research = view_ == kResearch;
  social::setLabel(map_, "Text_skill_contribution_N",
                   fillText(league_kit::text("PersonalContribution"),
                            {league_kit::text(research ? "leagues" : "MySelf"),
                             static_cast<long long>(research ? data.GetLeaguesTotalContribution() : data.GetMyTotalContribution())}));
  const auto& skills = data.GetLeaguesSkillList();
  for (int k = 1; k <= kRows; ++k) {
    // The list may have fewer than three skills. With two, k = 3 fails the test, its panel is
    // hidden, and the index k - 1 stays inside the list.
    const bool filled = static_cast<std::size_t>(k) <= skills.size();
    social::setShown(map_, numbered("Image_skill_message_floor_%d", k), filled);
    if (!filled) continue;
    const GuildSkillLevel& skill = skills[static_cast<std::size_t>(k - 1)];
    const int c = tables.GetConfigId(skill.skill_id, skill.current_level);
    // These lookups can give null, for instance when there is no further level; the labels below
    // then show an empty text or a cost of 0.
    const GuildSkillRow* learned = tables.skill(c);
    const GuildSkillRow* cap = tables.skill(tables.GetConfigId(skill.skill_id, skill.max_level));
    const GuildSkillRow* next = tables.nextSkill(c);
    social::setLabel(map_, numbered("Text_message_%d_N", k), learned ? learned->skill_name : std::string());
    // The pair is level and limit. A skill at current_level 3 and max_level 5 reads 3 and 5 when
    // learning; in research it reads 5 and the limit GetMaxLeaguesLevelUp gives for the league's
    // level.
    const long long shownLevel = research ? skill.max_level : skill.current_level;
    const long long shownCap = research ? tables.GetMaxLeaguesLevelUp(skill.skill_id, data.Getlevel()) : skill.max_level;
    social::setLabel(map_, numbered("Text_leve_%d_N", k), fillText(league_kit::text("CurrentLevel"), {shownLevel, shownCap}));
    social::setLabel(map_, numbered("Text_Current_Attribute_%d_N", k),
                     fillText(league_kit::text("CurrentAttribute"), {learned ? learned->skill_desc : std::string()}));
    social::setLabel(map_, numbered("Text_Next_Attribute_%d_N", k),
                     fillText(league_kit::text("NextAttribute"), {next ? next->skill_desc : std::string()}));
    // Research is priced by the guild_donation of the max_level row and paid by the league;
    // learning by the gold and donation of the current_level row and paid by the member.
    if (research)
      social::setLabel(map_, numbered("Text_Consume_%d_N", k),
                       fillText(league_kit::text("Consume1"), {league_kit::text("leagues"),
                                                               static_cast<long long>(cap ? cap->guild_donation : 0)}));
    else
      social::setLabel(map_, numbered("Text_Consume_%d_N", k),
                       fillText(league_kit::text("Consume"), {static_cast<long long>(learned ? learned->gold : 0),
                                                              league_kit::text("MySelf"),
                                                              static_cast<long long>(learned ? learned->donation : 0)}));
    social::setShown(map_, numbered("Button_Skill_LevelUp_%d", k), !research);
    social::setShown(map_, numbered("Button_Skill_President_%d", k), research && chairman);
  }
  // The switch buttons cross over: the learning view offers the one to research, the research view
  // the one back, and both appear for the chairman only.
  social::setShown(map_, "Button_Skill_President_4", chairman && !research);
  social::setShown(map_, "Button_Skill_LevelUp_4", chairman && research);
}

void LeaguesSkill::press(int row, int tag) {
  LeaguesData& data = league_kit::data();
  const auto& skills = data.GetLeaguesSkillList();
  // Rows count from 1, and the list is read again at the press, so a row beyond its present end is
  // ignored.
  if (row < 1 || static_cast<std::size_t>(row) > skills.size()) return;
  const GuildSkillLevel& skill = skills[static_cast<std::size_t>(row - 1)];
  // Kept before sending, because the message methods receive no skill id and look up the skill by
  // this field.
  skillClass_ = skill.skill_id;
  pressedView_ = tag == kResearch ? kResearch : kLearn;
  if (pressedView_ == kLearn) {
    pro_guild::CLearnGuildSkill msg;
    msg.set_skill_class(skill.skill_id);
    return kitSend(game_cmd::CLearnGuildSkill, msg);
  }
  // The next level's row says which league level may research it.
  const LeaguesTables& tables = league_kit::tables();
  // Research raises max_level by one, so with max_level 5 the row of level 6 decides. If that row
  // asks for guild_level 4 and the league is at 3, the player is told 4 and nothing is sent.
  // Without such a row the request goes out unchecked.
  const GuildSkillRow* next = tables.skill(tables.GetConfigId(skill.skill_id, skill.max_level + 1));
  if (next && data.Getlevel() < next->guild_level)
    return MoveMessage::show(fillText(league_kit::text("Can_YanJiu"), {static_cast<long long>(next->guild_level)}));
  pro_guild::CUpgradeGuildSkill msg;
  msg.set_skill_class(skill.skill_id);
  kitSend(game_cmd::CUpgradeGuildSkill, msg);
}

void LeaguesSkill::GetLearnGuildSkillMsg(bool shown) {
  LeaguesData& data = league_kit::data();
  const LeaguesTables& tables = league_kit::tables();
  for (const auto& skill : data.GetLeaguesSkillList()) {
    if (skill.skill_id != skillClass_) continue;
    const GuildSkillRow* learned = tables.skill(tables.GetConfigId(skill.skill_id, skill.current_level));
    // Read before the level is updated, since the price of a step stands in the row of the level
    // it starts from.
    const std::int64_t cost = learned ? learned->donation : 0;
    data.UpgradeLeaguesSkill(skill.skill_id, skill.current_level);
    data.AddMyTotalContribution(-cost);
    // Leaves the loop right after the update, so the iteration does not go on over a list that the
    // update may have changed.
    break;
  }
  // The data is booked whether or not the tab is visible; only the redraw depends on shown.
  if (shown) setData(pressedView_);
}

// The counterpart for research: it raises the maximum level instead of the member's own and takes
// the cost from the league's contribution.
void LeaguesSkill::GetUpgradeGuildSkillMsg(bool shown) {
  LeaguesData& data = league_kit::data();
  const LeaguesTables& tables = league_kit::tables();
  for (const auto& skill : data.GetLeaguesSkillList()) {
    if (skill.skill_id != skillClass_) continue;
    const GuildSkillRow* cap = tables.skill(tables.GetConfigId(skill.skill_id, skill.max_level));
    const std::int64_t cost = cap ? cap->guild_donation : 0;
    data.UpgradeLeaguesMaxSkill(skill.skill_id, skill.max_level);
    data.AddLeaguesTotalContribution(-cost);
    break;
  }
  if (shown) setData(pressedView_);
}

}  // namespace app
