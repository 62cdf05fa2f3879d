/*
 * Fills and runs the level-up popup, one link in a chain of popups tried one after another. show()
 * compares the recorded old level with the present one; the constructor fills the layout and then
 * starts the reveal. When the reveal is over, onOver() may start the soft-tutorial step that
 * belongs to the new level. Closing moves a waiting main tutorial step on and then tries the
 * raider popup. The tutorial step lives in the player's record and is shared by these stages, so
 * each of them fetches it anew through guide().
 */
#include "app/screens/kit/tipsLeveUpLayer.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/TutorialStageWait.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsKZRLayer.h"

#include <map>

namespace app {
namespace {

// Limits the entries of both levels together, and with them the numbered columns read from a row.
constexpr int kMaxFeatures = 4;

// What a tap on the guided button does: next is stored as the tutorial step, then scene is
// entered.
struct GuideJump {
  std::int64_t next;
  const char* scene;
};

// Player level to the soft step it starts. Levels missing here start none.
const std::map<int, int>& softSteps() {
  static const std::map<int, int> steps{{9, 142},  {10, 144}, {12, 166}, {13, 169}, {14, 173}, {15, 182},
                                        {20, 184}, {22, 191}, {24, 194}, {31, 197}, {32, 204}, {33, 205}};
  return steps;
}

// Keyed by the steps that softSteps() gives out. Level 9 starts 142; the tap stores 143 and enters
// TeamScene. Step 204 stores 0, which leaves no step standing.
const std::map<std::int64_t, GuideJump>& softJumps() {
  static const std::map<std::int64_t, GuideJump> jumps{
      {142, {143, "TeamScene"}},          {144, {145, "HomeScene"}},          {166, {167, "HomeScene"}},
      {169, {170, "HomeScene"}},          {173, {174, "OtherPKScene"}},       {182, {183, "TeamScene"}},
      {184, {185, "OtherPKScene"}},       {191, {192, "DailyTollgateScene"}}, {194, {195, "EliteTollgateScene"}},
      {197, {198, "FightBackScene"}},     {204, {0, "TeamScene"}},            {205, {206, "TeamScene"}}};
  return jumps;
}

// Points into the live record, so a write through it changes the player's step at once. Null
// without a model; callers check.
double* guide() {
  DyDataManager* model = kitModel();
  return model ? &model->roleData().player_info().guide : nullptr;
}

std::string slot(const char* format, int n) { return std::string(format) + std::to_string(n); }

// Columns are counted from 1 for each row, while the size of out limits the total: with three
// entries already there, a second row adds only its first.
void appendEntries(std::vector<tipsLeveUpLayer::Feature>& out, const Row& level, int levelNumber, bool openNow) {
  for (int n = 1; n <= kMaxFeatures && static_cast<int>(out.size()) < kMaxFeatures; ++n) {
    const std::string icon = level.text(slot("open_icon_", n));
    // The first empty or "0" icon ends the row, so a gap hides the columns behind it.
    if (icon.empty() || icon == "0") break;
    out.push_back({icon, level.text(slot("open_name_", n)), level.text(slot("open_desc_", n)), levelNumber, openNow});
  }
}

}  // namespace

// Arguments take the place of the recorded and the current level. A record of 9 at player level 10
// shows 9 to 10; a record of 0 means that no rise is waiting.
bool tipsLeveUpLayer::show(std::optional<int> frontLv, std::optional<int> curLv) {
  TollgateNotices& notices = TollgateNotices::shared();
  const int before = frontLv.value_or(notices.tollgate().nCurPlayerLv);
  const int now = curLv.value_or(kitPlayerLevel());
  if (before == 0 || now <= before) return false;
  // Cleared before the popup is built, so a later call without arguments finds nothing and the
  // same rise is not shown twice.
  notices.tollgate().nCurPlayerLv = 0;
  auto popup = std::make_shared<tipsLeveUpLayer>(before, now);
  return addToRunningScene(popup, popup->defaultZOrder());
}

int tipsLeveUpLayer::getGuildeId(int level) {
  if (kitIsIos()) return 0;
  auto it = softSteps().find(level);
  return it == softSteps().end() ? 0 : it->second;
}

// If level 10 has two entries, 11 none and 12 three, the result is both of level 10 and the first
// two of level 12, the latter marked as not open yet.
std::vector<tipsLeveUpLayer::Feature> tipsLeveUpLayer::features(int curLv) {
  std::vector<Feature> out;
  appendEntries(out, kitRow("st_player_level_config", curLv), curLv, true);
  if (out.size() >= kMaxFeatures) return out;
  const int top = kitConstInt("player_max_level");
  for (int level = curLv + 1; level <= top; ++level) {
    const Row row = kitRow("st_player_level_config", level);
    const std::string first = row.text("open_icon_1");
    // Levels without entries are passed over. The first one that has some ends the search, even if
    // places stay free.
    if (first.empty() || first == "0") continue;
    appendEntries(out, row, level, false);
    break;
  }
  return out;
}

tipsLeveUpLayer::tipsLeveUpLayer(int frontLv, int curLv) : NoticePopup("TollgateUIall/tips/tips_leveup") {
  kitSound("Effect_upgrade");
  cell::setVisible(uimap_, "Node_lv_st_eng", false);
  // Has to run before startFrame(), which needs the number of filled rows for the reveal and its
  // length: three entries give 5 * kSpaceTime.
  const int rows = setData(frontLv, curLv);
  startFrame({"TX_LEVEUP", "star", "Node_lv_st_eng", "Node_jieshao_%d", rows, (rows + 2) * kSpaceTime});
}

// Returns the number of entries shown. The record already holds the refilled amounts, so the old
// ones are worked out backwards: energy 120 with energy_recover 20 shows 100, then 120.
int tipsLeveUpLayer::setData(int frontLv, int curLv) {
  const Row cfg = kitRow("st_player_level_config", curLv);
  DyDataManager* model = kitModel();
  const std::int64_t energy = model ? model->roleData().player_info().energy : 0;
  const std::int64_t vigor = model ? model->roleData().player_info().vigor : 0;
  cell::setText(uimap_, "Text_lv_now", kitText("public", "lv") + std::to_string(frontLv));
  cell::setText(uimap_, "Text_lv_next", std::to_string(curLv));
  cell::setText(uimap_, "Text_tili_now", kitText("public", "TL") + std::to_string(energy - cfg.integer("energy_recover")));
  cell::setText(uimap_, "Text_tili_next", std::to_string(energy));
  cell::setText(uimap_, "Text_jingli_now", kitText("public", "JL") + std::to_string(vigor - cfg.integer("power_recover")));
  cell::setText(uimap_, "Text_jingli_next", std::to_string(vigor));

  const std::vector<Feature> entries = features(curLv);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Feature& entry = entries[i];
    const int n = static_cast<int>(i) + 1;
    cell::setImage(uimap_, slot("Image_icon_", n), entry.icon);
    cell::setText(uimap_, slot("Text_miaoshu_", n), entry.name);
    cell::setText(uimap_, slot("Text_neirong_", n), entry.desc);
    cell::setVisible(uimap_, slot("Text_tiaojian_", n), !entry.openNow);
    cell::setVisible(uimap_, slot("Image_kaiqi_", n), entry.openNow);
    if (!entry.openNow)
      cell::setText(uimap_, slot("Text_tiaojian_", n),
                    fillText(kitText("public", "x_lv_openEX"), {static_cast<long long>(entry.level)}));
  }
  jump_ = cfg.whole("jump_1");
  cell::setVisible(uimap_, "Button_go", jump_ != 0);
  if (jump_ != 0) {
    // The go button takes the place of the first entry's marks. This must follow the loop above,
    // which sets the visibility of both.
    cell::setVisible(uimap_, "Image_kaiqi_1", false);
    cell::setVisible(uimap_, "Text_tiaojian_1", false);
    onRelease(uimap_.find("Button_go"), true, [this] { onGo(); });
  }
  return static_cast<int>(entries.size());
}

// Ignores taps until the reveal is over and while a tutorial step stands, so that the jump does
// not pull the player out of a guided stretch.
void tipsLeveUpLayer::onGo() {
  double* step = guide();
  if (!isOver_ || (step && *step != 0)) return;
  kitDirectlyGoto(jump_);
}

void tipsLeveUpLayer::onOver() {
  double* step = guide();
  // A tutorial that waits at a lost stage starts no stretch of its own before it goes on.
  // Nor one whose hand was refused before (the next login resumes from the saved step).
  if (step && *step == 0 && TutorialStageWait::waitingAt() == 0 && !NewGuildeLayer::stoppedUntilLogin()) {
    *step = getGuildeId(kitPlayerLevel());
    // The step is already stored here; the hand is an extra that needs the button, a known jump
    // and the guide hook.
    engine::Node* go = uimap_.find("Button_go");
    auto jump = softJumps().find(*step);
    if (*step != 0 && go != nullptr && jump != softJumps().end() && uiKit().showGuide) {
      const GuideJump target = jump->second;
      uiKit().showGuide(*go, static_cast<int>(*step), [target] {
        // The tap comes later, so the record is fetched again. The next step is stored before the
        // scene changes, so that the new scene finds it.
        if (double* now = guide()) *now = target.next;
        kitEnterScene(target.scene);
      });
    }
  }
  NoticePopup::onOver();
}

void tipsLeveUpLayer::moveTutorialOn() {
  double* step = guide();
  if (step == nullptr) return;
  // 66.6 is the stage dialog's sub-step after the challenge of step 66; step 66 itself stays.
  static const std::map<double, double> toEvent{{12, 13}, {31, 32}, {49, 50}, {66.6, 67}, {92, 94}, {109, 110}};
  static const std::map<double, double> toHome{{76, 79}, {132, 133}};
  // Keys are matched as exact numbers. Step 12 becomes 13 and is announced by the event; 76
  // becomes 79 and leads to the home screen. The step is written first in both cases, so whoever
  // reacts reads the new one.
  if (auto it = toEvent.find(*step); it != toEvent.end()) {
    *step = it->second;
    kitEvent(QelEvent::updateGuide);
  } else if (auto home = toHome.find(*step); home != toHome.end()) {
    *step = home->second;
    kitEnterScene("HomeScene");
  }
}

// These steps are also keys in the maps of moveTutorialOn(); a change there has to be matched
// here.
bool tipsLeveUpLayer::movesTutorialAfterBattle(double step) { return step == 76 || step == 92 || step == 109; }

void tipsLeveUpLayer::onClose() {
  moveTutorialOn();
  close();
  tipsKZRLayer::show();
}

}  // namespace app
