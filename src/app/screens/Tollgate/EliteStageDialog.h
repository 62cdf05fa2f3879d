#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <string>

namespace app {

class DyTollgate;

// What the two dialogs of an elite chapter's stages share: the stage named by
// `current_tollgate_id`, its name and boss, the close button (which forgets a viewed first
// kill), the lineup button, the player's values before the battle for the result screen, and the
// start of the ordinary stage battle.
class EliteStageDialog : public UILayer {
 public:
  int stage() const { return stage_; }

 protected:
  explicit EliteStageDialog(const std::string& layout);
  void startBattle(std::int64_t exp, std::int64_t gold);

  int stage_ = 0;
};

// The dialog of one of the four elite stages of a chapter: the three star conditions with a
// reward each and which are met, the stage's own tries today, its energy, the coins and exp it
// gives, the boss and the first kill. The challenge checks the day's tries (the stage's and the
// elite allowance), then the energy, and starts only outside the tutorial.
class TollgateEliteMessageLayer : public EliteStageDialog {
 public:
  TollgateEliteMessageLayer();

  enum class Challenge { NoTries, NoEnergy, Tutorial, Start };
  // What the challenge button does for `stage` with the tutorial step `guide`.
  static Challenge challengeOf(const DyTollgate& tollgate, int stage, std::int64_t guide);
  // A star condition's text from its entry `format` of the condition list: condition 1 takes no
  // parameter, the others are filled with theirs.
  static std::string conditionText(const std::string& format, int condition, std::int64_t param);

  void onEnter() override;
  void updateTL();
  void OnChallenge();

 private:
  void fillConditions();
  void onChallengeTap();
};

// The dialog of a chapter's hidden stage: its first-clear rewards and boss; the challenge starts
// at once, whatever the tries and energy, and the result screen shows no exp or gold.
class TollgateEliteYCMessageLayer : public EliteStageDialog {
 public:
  TollgateEliteYCMessageLayer();
  void OnChallenge();
};

}  // namespace app
