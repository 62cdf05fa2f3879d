/*
 * Shows the week of daily stages and opens the gold or career dialog for today. The week plan is
 * built once from the configuration; after that the display depends on two numbers, the selected
 * tab and the server's weekday. A tab tap changes the first, a DayChange event refreshes the
 * second, and both lead to updateCareerTollgate, which redraws the panels. The tap handlers repeat
 * the day and level checks, because the panels stay tappable when they are grey.
 */
#include "app/screens/OlderStages/TollgateDailyLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/OlderStages/GoldTollgateInfoLayer.h"
#include "app/screens/OlderStages/TollgateDailyLevelLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

namespace kit = older_stage_kit;
using older_stages::kGoldGate;

using older_stage_kit::dailyTollgateText;

// Day 1 stands in while the game itself is not running.
int todayOnServer() { return QelInit::isRunning() ? global::ServerTime().dayOfToday() : 1; }

// Without a record no tries are reported, so the marks that depend on this stay hidden.
bool triesLeft(int gateType) {
  DyTollgate* tollgate = kit::tollgate();
  return tollgate && tollgate->getDailyTollgateTimes(gateType) < tollgate->getDailyTollgateMaxTimes(gateType);
}

// "Monday、Thursday opens": the first two weekdays of the type.
std::string openDaysText(const std::vector<int>& days) {
  // The size check gives an empty name for a day that is not there, so a type with fewer than two
  // days does not read past its list.
  const auto dayName = [&days](std::size_t i) { return i < days.size() ? kitItem("week_day_name", days[i]) : std::string(); };
  return fillText(dailyTollgateText("tollgate_open_time"), {dayName(0) + dailyTollgateText("week_point") + dayName(1)});
}

}  // namespace

TollgateDailyLayer::TollgateDailyLayer() {
  buildLayout("DailyCopyUIall/DailyCopyUIView");
  // Without a configuration the plan stays empty, and typeOnPanel then answers 0 for each panel.
  if (const ConfigData* config = kit::config()) plan_ = older_stages::buildWeekPlan(*config);
  std::vector<engine::CheckBox*> boxes;
  for (int day = 1; day <= 7; ++day)
    if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_" + std::to_string(day)))) boxes.push_back(box);
  tabs_ = QelCheckBoxGroup::create(boxes, [] { kitUISound("tab"); });
  addChild(tabs_);
  tabs_->addSubChangeCallback([this](int day) { selectDay(day); });
  onRelease(uimap_.find("Image_baseMap_07"), true, [this] { tapGold(); });
  onRelease(uimap_.find("Image_baseMap_08"), true, [this] { selectCareerTollgate(1); });
  onRelease(uimap_.find("Image_baseMap_09"), true, [this] { selectCareerTollgate(2); });
  onRelease(uimap_.find("Button_X"), true, [this] { closeWithEffect(); });
  whileShown([this] { return kitOnEvent(QelEvent::DayChange, this, [this] { updateUI(); }); });
  whileShown([this] { return kitOnEvent(QelEvent::GoldRewardDataChange, this, [this] { updateUI(); }); });
  // Both days are set before the first drawing, because the panels are drawn by comparing them.
  // The layer therefore opens on today's tab.
  wday_of_today_ = todayOnServer();
  select_day_ = wday_of_today_;
  tabs_->setSelect(wday_of_today_);
  updateUI();
  openEffect();
}

void TollgateDailyLayer::selectDay(int day) {
  select_day_ = day;
  updateCareerTollgate();
}

void TollgateDailyLayer::updateUI() {
  // Only today is read again; the selected tab stays. If tab 3 is open when the day turns from 3
  // to 4, isToday becomes false, and the panels turn grey and show their opening days.
  wday_of_today_ = todayOnServer();
  updateCareerTollgate();
  DyTollgate* tollgate = kit::tollgate();
  if (auto* title = uimap_.find("Text_battle_gold_N")) kit::redPoint(*title)->setVisible(tollgate && tollgate->canGetGoldReward());
}

// Panels count from 1 while the list counts from 0. For a day with the types {5, 7}, index 1 gives
// 5, index 2 gives 7, and index 0 or 3 gives 0.
int TollgateDailyLayer::typeOnPanel(int index) const {
  const auto day = plan_.typesOfDay.find(select_day_);
  if (day == plan_.typesOfDay.end() || index < 1 || static_cast<std::size_t>(index) > day->second.size()) return 0;
  return day->second[static_cast<std::size_t>(index - 1)];
}

void TollgateDailyLayer::updateCareerTollgate() {
  const bool today = isToday();
  const bool opened = kitPlayerLevel() >= kCareerOpenLevel;
  const ConfigData* config = kit::config();
  for (int k = 1; k <= 2; ++k) {
    const std::string n = "0" + std::to_string(k);
    const int type = typeOnPanel(k);
    const Row row = config ? config->row("st_limit_gate", type) : Row();
    uimap_.at<engine::Text>("Text_battle_" + n + "_N")
        .setString(type != 0 ? kitItem("daily_tollgate", "tollgate_type_name", older_stages::careerOfGate(type)) : "");
    kit::standModel(uimap_.find("Node_armature_" + n), row.whole("icon_id"));
    // The panel's mark is Image_baseMap_14 for the first and Image_baseMap_15 for the second;
    // number 13 belongs to the gold stage below. It shows if the panel can be played now: right
    // day, level reached, a type present and tries left.
    kit::setShown(uimap_, "Image_baseMap_" + std::to_string(13 + k), today && opened && type != 0 && triesLeft(type));
    kit::setShown(uimap_, "Text_tip_" + n, !today || !opened);
    const auto days = plan_.daysOfType.find(type);
    // On today's tab the tip is visible just when the level is too low, so it names the level. On
    // other tabs it names the opening days, even if the level is too low as well.
    uimap_.at<engine::Text>("Text_tip_" + n)
        .setString(today ? kitText("tollgate", "daily_career_tollgate_open_level")
                         : openDaysText(days == plan_.daysOfType.end() ? std::vector<int>{} : days->second));
  }
  // The gold stage has no level condition here, unlike the career panels.
  kit::setShown(uimap_, "Image_baseMap_13", today && triesLeft(kGoldGate));
  // Grey depends on the day alone; a career panel closed by level keeps its colours today and
  // explains itself through the tip.
  for (const char* panel : {"Image_baseMap_07", "Image_baseMap_08", "Image_baseMap_09"})
    if (auto* node = uimap_.find(panel)) setGray(*node, !today);
}

void TollgateDailyLayer::tapGold() {
  // Greying a panel does not remove its tap handler, so the day is checked here.
  if (!isToday()) return MoveMessage::show(dailyTollgateText("tollgate_not_open"));
  addChild(std::make_shared<GoldTollgateInfoLayer>(plan_.goldStage));
}

void TollgateDailyLayer::selectCareerTollgate(int index) {
  if (!isToday()) return MoveMessage::show(dailyTollgateText("tollgate_not_open"));
  if (kitPlayerLevel() < kCareerOpenLevel) return MoveMessage::show(kitText("not_enough_level"));
  const int type = typeOnPanel(index);
  // The day has no stage type on this panel, so the tap does nothing.
  if (type == 0) return;
  addChild(std::make_shared<TollgateDailyLevelLayer>(older_stages::careerOfGate(type), type));
}

}  // namespace app
