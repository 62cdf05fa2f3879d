/*
 * Shows one meal by the server hour and takes it on a tap. setData passes the hour and the day's
 * flags through mealAt and draws the result with setlunch, which also stores the meal in the
 * button's tag. take sends the request for that tag, and OnSendMsg sets the matching flag in the
 * shared state and calls setData to draw again.
 */
#include "app/screens/Activity/Activity_2.h"

#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityData.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_dine.pb.h"

namespace app {

namespace {
std::shared_ptr<pro_dine::SDineData> dineState(ActivityData* data, int type) {
  return data ? std::dynamic_pointer_cast<pro_dine::SDineData>(data->GetActivityGameData(type)) : nullptr;
}
}  // namespace

// Returns a Meal and a State. Hour 13 with lunch taken gives {1, 3}, hour 15 gives {2, 1}, and
// hours 23 and 0 to 11 fall through to {1, 1}, the next lunch.
std::pair<int, int> Activity_2::mealAt(int hour, bool lunch, bool supper, bool snack) {
  if (hour >= 12 && hour < 14) return {kLunch, lunch ? kTaken : kOpen};
  if (hour >= 14 && hour < 18) return {kSupper, kNotOpen};
  if (hour >= 18 && hour < 20) return {kSupper, supper ? kTaken : kOpen};
  if (hour == 20) return {kSnack, kNotOpen};
  if (hour >= 21 && hour < 23) return {kSnack, snack ? kTaken : kOpen};
  return {kLunch, kNotOpen};
}

engine::NodePtr Activity_2::create(ActivityData& data, int type, PublicTopNode*, int) {
  data_ = &data;
  type_ = type;
  map_ = UiBuilder::shared().createCellNode("Activity/Food");
  onRelease(map_.find("Button_receive"), true, [this] { take(); });
  return map_.root();
}

void Activity_2::setData() {
  const auto state = dineState(data_, type_);
  // Without a clock the hour is 0, which shows lunch as not open; without a state the flags count
  // as not taken.
  const int hour = serverHour_ ? serverHour_() : 0;
  const auto [meal, shown] = mealAt(hour, state && state->have_lunch(), state && state->have_supper(),
                                    state && state->have_midnight_snack());
  setlunch(meal, shown);
}

void Activity_2::setlunch(int meal, int state) {
  map_.at<engine::ImageView>("Image_food_text")
      .setImage(fillText("UI/fanyi/Activity/hphdqiandao3ui_zi%d.png", {static_cast<long long>(meal)}));
  map_.at<engine::Text>("Text_food_time_N").setString(kitItem("Food", std::to_string(meal), state));
  if (auto* button = dynamic_cast<engine::Widget*>(map_.find("Button_receive"))) {
    button->setVisible(state == kOpen);
    button->setTouchEnabled(state == kOpen);
    // The tag fixes the meal at drawing time, so a tap after the hour has changed still asks for
    // the meal on screen.
    button->setTag(meal);
  }
}

void Activity_2::take() {
  auto* button = map_.find("Button_receive");
  switch (button ? button->tag() : 0) {
    case kLunch: return kitSend(game_cmd::CHaveLunch, pro_dine::CHaveLunch());
    case kSupper: return kitSend(game_cmd::CHaveSupper, pro_dine::CHaveSupper());
    case kSnack: return kitSend(game_cmd::CHaveMidnightSnack, pro_dine::CHaveMidnightSnack());
    default: return;
  }
}

void Activity_2::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg)) return;
  const auto state = dineState(data_, type_);
  std::int64_t diamond = 0;
  // Both the message type and the command must match; a reply that fits none of the three meals
  // leaves without a redraw.
  if (const auto* r = msg.as<pro_dine::SHaveLunch>(); r && cmd == game_cmd::SHaveLunch) {
    if (state) state->set_have_lunch(true);
    diamond = r->diamond();
  } else if (const auto* s = msg.as<pro_dine::SHaveSupper>(); s && cmd == game_cmd::SHaveSupper) {
    if (state) state->set_have_supper(true);
    diamond = s->diamond();
  } else if (const auto* n = msg.as<pro_dine::SHaveMidnightSnack>();
             n && cmd == game_cmd::SHaveMidnightSnack) {
    if (state) state->set_have_midnight_snack(true);
    diamond = n->diamond();
  } else {
    return;
  }
  // A reply without diamonds still took the meal, so only the message shown differs.
  if (diamond > 0) RewardTip::addToShow(1, std::int64_t{2}, diamond);
  else MoveMessage::show(kitText("public", "get_success"));
  setData();
}

void Activity_2::OnExit() {
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
