#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace app {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// What the path rules read of the rest of the client. Kept as plain hooks so the rules stay
// testable without a logged-in player.
struct IconPathContext {
  std::function<bool()> isIos = [] { return false; };        // downloaded switch `is_ios`
  std::function<bool()> isBoy = [] { return true; };         // the player's gender
  std::function<int()> curMaxBadgeLv = [] { return 1; };     // the badge being earned, 1 to 17
  std::function<int(int chapterId)> chapterIconId = [](int) { return 0; };
};

// Turns ids, qualities, classes and names into image paths, and holds the quality and condition
// colours. Paths are relative and resolved through the resource search order.
class IconPath {
 public:
  explicit IconPath(IconPathContext context = {}) : context_(std::move(context)) {}
  // The running client fills the hooks once the tables are there.
  IconPathContext& context() { return context_; }

  // Icons by id.
  static std::string masterBigIcon(int id);
  static std::string heroBodyIcon(int id);
  static std::string masterBodyIcon(int id) { return heroBodyIcon(id); }
  static std::string equipIcon(int id);
  static std::string skillIcon(int id);
  static std::string churchTFIcon(int id) { return skillIcon(id); }
  static std::string itemIcon(int id);
  static std::string chipIcon(int id) { return itemIcon(id); }
  static std::string baojuIcon(int id);
  static std::string PetBallIcon(int id);
  static std::string DepartmentIcon(int career);
  static std::string runeIcon(int id);
  static std::string SuperSkillEffectHeroIcon(int petId);
  static std::string heroBattleIcon(int id);
  static std::string heroHeadRoundIcon(int id);
  static std::string heroCard(int id);
  static std::string tollgateLihui(int id) { return heroCard(id); }
  static std::string TollgateButtonImg(int id);
  static std::string activityIcon(int id);
  static std::string getBadgeIcon(bool active, int badge);
  std::string getCurBadgeIcon() const;
  std::string getChapterLandIcon(int chapterId) const;

  // Heads and figures with the alternative folders.
  std::string heroHeadIcon(int id) const;
  std::string heroHeadIconBZ(int id) const;
  static std::string heroHeadIconBZ_HY();
  std::string heroStoryIcon(int id) const;
  std::string setMainBodyIcon(bool boy) const;

  // Quality cells, frames and backgrounds.
  static std::string cellQualityIcon(int quality);
  static std::string cellQualityBg(int quality);
  static std::string cellBaojuIcon(int quality);
  static std::string cellGradeBg(int grade);
  static std::string headFrame(const std::string& name);
  static std::string heroHeadAdvanceUpIcon(int upper, int lower);
  static std::string heroHeadAdvanceDownIcon(int upper, int lower);
  static int getHeroAdvanceColor(int advance);
  static std::string HeroListAdvanceIcon(int advance);
  static std::string heroInfoAdvanceIcon(int advance);
  static std::string getHeroBreachLvIcon(int level);
  static std::string careerIcon(int career);
  static std::string careerCard(int career);
  static std::string churchCareerIcon(int index);
  static std::string payIcon(int id);
  static std::string tollgateDailyLevelIcon(int level);
  static std::string tollgateBtnIcon(int chapterIndex);
  static std::string guildFlagIcon(int flag);
  static std::string getGuildWarBuildingColor(int building, int side);
  static std::string getGuildWarMoveIconBg(bool redCamp);
  static std::string redPointIcon();

  // Lettering images.
  static std::string skillZi(const std::string& name);
  static std::string titleIcon(const std::string& name);
  static std::string getWinOrLose(bool win);
  static std::string masterPhaseImg(int phase);
  static std::string teamPhaseImg(int phase);
  static std::string getChapterNumIcon(int chapter);

  // Colours.
  static Rgb getQualityColor(int quality);
  static Rgb getMeetConditionsColor(bool met);

  // Model files, for the loaders.
  static std::string heroModelFile(int id);
  static std::string heroModelName(int id);
  std::string petSkeletonFile(int id, const char* extension) const;
  static std::string skillEffectFile(const std::string& name);
  static std::string cardEffectFile(const std::string& folder, const std::string& name);

  // "E" ... "S" for phases 0-6, "" outside.
  static const char* phaseLetter(int phase);

 private:
  const char* iconFolder() const;
  IconPathContext context_;
};

}  // namespace app
