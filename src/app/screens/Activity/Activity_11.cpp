/*
 * Draws the exchange listings in the record's order and sends one exchange at a time. A tap greys
 * all rows and keeps the listing in pressed_; the SExchange reply is matched to it by id. Both a
 * refusal and a counted success end in setData, which sets each button again from its listing's
 * count.
 */
#include "app/screens/Activity/Activity_11.h"

#include "app/base/TextFormat.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_active_exchange.pb.h"

namespace app {

// A missing or non-array list becomes null here, so fillRow is not fed from malformed data.
nlohmann::json Activity_11::orderedSteps() {
  const auto& r = record();
  auto it = r.find("rechargeType");
  return it == r.end() || !it->is_array() ? nlohmann::json() : *it;
}

void Activity_11::fillRow(UiMap&, engine::Node& floor, const nlohmann::json& step) {
  // A listing carries its item in its own fields, so they are packed as a one-element reward list
  // for the shared cell helper.
  const nlohmann::json item = {{"rewardType", wholeField(step, "rewardType")},
                               {"rewardID", wholeField(step, "rewardID")},
                               {"number", wholeField(step, "number")}};
  showRewardCells(&floor, nlohmann::json::array({item}), "FileNode_reward_", 5);
  if (auto* mark = findBelow(floor, "Image_receive")) mark->setVisible(false);
  const auto frame = CellHelper::frameReward(static_cast<int>(wholeField(step, "rewardType")), wholeField(step, "rewardID"));
  if (auto* title = dynamic_cast<engine::Text*>(findBelow(floor, "Text_logn_day_N")))
    title->setString(fillText(kitText("Activity", "Activity_11_1"), {frame.cfg.text("name")}));
  const long long made = wholeField(step, "exchange_times"), limit = wholeField(step, "remaintimes");
  if (auto* progress = dynamic_cast<engine::Text*>(findBelow(floor, "Text_jindu_N"))) {
    progress->setVisible(true);
    progress->setString(fillText(kitText("Activity", "Activity_11_2"), {made, limit}));
  }
  if (auto* icon = findBelow(floor, "Image_diamondIcon")) icon->setVisible(true);
  if (auto* price = dynamic_cast<engine::Text*>(findBelow(floor, "Text_zuanshi_N"))) {
    price->setVisible(true);
    price->setString(std::to_string(wholeField(step, "diamond")));
  }
  if (auto* button = dynamic_cast<engine::Widget*>(findBelow(floor, "Button_receive"))) {
    button->setVisible(true);
    if (auto* face = dynamic_cast<engine::Button*>(button)) face->setTitleText(kitText("Activity", "ActivityButton_6"));
    // With a limit of 3 the button is open at 2 exchanges made and closed at 3.
    const bool open = made < limit;
    button->setBright(open);
    button->setTouchEnabled(open);
    onRelease(button, true, [this, step] {
      // Comes before the send, so no second exchange can be tapped on any row while the reply is
      // pending; pressed_ holds just one listing.
      greyAll();
      pressed_ = step;
      pro_active_exchange::CExchange msg;
      msg.set_active_id(activeId_);
      msg.set_id(static_cast<std::int32_t>(wholeField(step, "id")));
      kitSend(game_cmd::CExchange, msg);
    });
  }
}

// Touches only the widgets, not the record, which is why a redraw is enough to undo it.
void Activity_11::greyAll() {
  for (const auto& row : cells())
    if (auto* button = dynamic_cast<engine::Widget*>(row.find("Button_receive"))) {
      button->setBright(false);
      button->setTouchEnabled(false);
    }
}

void Activity_11::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  // Checked before the refusal, unlike on the recharge page: a reply to another command must
  // neither drop pressed_ nor open the greyed rows.
  if (cmd != game_cmd::SExchange) return;
  if (reportRefusal(msg)) {
    pressed_ = nullptr;
    // The counts are unchanged, so the redraw reopens the rows that still have exchanges left.
    return setData();
  }
  if (!pressed_.is_object()) return;
  const long long id = wholeField(pressed_, "id");
  pressed_ = nullptr;
  auto& steps = record()["rechargeType"];
  if (!steps.is_array()) return;
  for (auto& step : steps)
    if (wholeField(step, "id") == id) {
      // The count is raised in the record before setData reads it: a listing at 2 of 3 is redrawn
      // as 3 of 3 and closed.
      step["exchange_times"] = wholeField(step, "exchange_times") + 1;
      setData();
      // The outer braces are the argument list, the middle pair is one object and the inner ones
      // are its key and value pairs.
      toastRewards(nlohmann::json::array(
          {{{"rewardType", step["rewardType"]}, {"rewardID", step["rewardID"]}, {"number", step["number"]}}}));
      // Ids are taken as unique: the first match ends the search.
      return;
    }
}

}  // namespace app
