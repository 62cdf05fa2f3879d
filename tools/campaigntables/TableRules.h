#pragma once

#include <string>
#include <vector>

namespace campaign {

// A broken rule of the tables: which rule, and what breaks it.
struct RuleBreak {
  std::string rule;
  std::string what;
};

// The rules the static tables keep, checked over a data folder (res/data) and the layouts folder
// (res/layouts) beside it:
// - "reference": an id in one table names a row of another that exists (stages' lairs, groups
//   and reward lists, lairs' chapters and stages, groups' monsters, monsters' kinds, kinds'
//   skills, chapters' chest rewards, the lists effect-6, 10 and 15 props open, groups' masters,
//   monsters' and kinds' specials, kinds' skills, talents and chips, talents' specials, stories'
//   stages, the daily stages' groups, the chapter tower floors' groups, chests and pools, and the reward lists of VIP levels, the handbook, strikes,
//   the world boss, gold, guilds, task points and decomposition, skills' buffs and states, and
//   the goods every reward, choice and pool row pays by its reward_type);
// - "column": a row carries the columns the screens and the server read (listed in the check);
// - "choice": an effect-15 prop's list holds 1 to 4 rows numbered 1 to n by sub_id (the
//   career-tabbed pet choice 30070 keeps its tabs);
// - "rising": a stage is stronger (side power, as the local server measures it) than the one
//   before it in its chapter (main and elite; chapter 1 excepted) or lair (trials, legend), an
//   association stage than the one before it of its boss row (weak, normal, boss), a daily
//   stage than the degree before it of its kind, a trial tower floor's bosses than its normal
//   places and these than the floor below's bosses, and a chapter tower monster floor than the
//   monster floor before it;
// - "badge": a chapter's badge lair holds its strongest stage;
// - "tutorial": no stage but the tutorial's two (40001, 40002), no daily stage and no trial or
//   chapter tower floor fights its groups 50001, 50002 or 50004;
// - "layout": a chapter's beijing_id names a background layout with a stage button for each of
//   its stages and a path table with a walk to each;
// - "growth": every fighting kind (is_pet 1) and the main pet have breakthrough and level rows
//   for their aptitude;
// - "skill": every st_hero_skill row's desc says what the skill does (neither empty nor its name);
// - "help": no st_activity row leaves a help field (desc1 to desc4) empty before a filled one;
// - "quality": at every level and breakthrough step no fighting kind is weaker (the pet power of
//   its own values) than one of lower quality.
// - "source": every chip and every prop but currencies and treasure fragments (effect 16) is
//   given by some table (reward and draw lists, choices, shops, packs, gifts, tasks, daily
//   stages, decomposition, the new player's gift);
// `serverData` is the local server's data folder (its stored battles and sample player, whose pet
// rates every pet fights with).
std::vector<RuleBreak> checkTables(const std::string& dataFolder, const std::string& layoutsFolder,
                                   const std::string& serverData);

}  // namespace campaign
