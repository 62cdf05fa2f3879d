/*
 * Shows the daily meal, signs the player in and opens the luxury dinner. The shared association
 * record decides what is drawn: amounts reads the level and the doubling from it, and
 * updateBtnState copies its sign-in flag to the check box. Taps only send requests; the record
 * changes when a successful reply reaches the handlers set in onEnter. A sign-in also fires the
 * update event, on which the home scene redraws its red points.
 */
#include "app/screens/Guilde/GuildSignLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardCells.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_dine.pb.h"
#include "pro_guild.pb.h"

namespace app {

namespace {
constexpr int kProp = static_cast<int>(Define::Reward_Type::RW_PROP);
}

std::pair<long long, long long> GuildSignLayer::amounts() {
  const DyGuild& g = guild_kit::guild();
  const auto* row = guild_kit::tables().level(g.guild_info.level);
  if (!row) return {0, 0};
  // A level row of 50 energy and 300 coins gives {50, 300} in a plain week and {100, 600} in a
  // luxury one.
  const long long times = g.isBigMeal() ? 2 : 1;
  return {row->sign_energy * times, row->sign_coin * times};
}

GuildSignLayer::GuildSignLayer() : UILayer(true) {
  setName("GuildSignLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_meal");
  fillCells();
  if (auto* box = dynamic_cast<engine::CheckBox*>(map.find("CheckBox_eat")))
    box->addEventListener([this](engine::CheckBox&, engine::CheckBoxEvent event) {
      // Ticking sends the request, then the box is set back to the record's state at once, so the
      // tick stays only after the server has agreed. Unticking sends nothing and is undone the
      // same way.
      if (event == engine::CheckBoxEvent::Selected) askSign();
      updateBtnState();
    });
  updateBtnState();
  onRelease(map.find("Button_X"), true, [this] { closeWithEffect(); });
  if (auto* dinner = dynamic_cast<engine::Button*>(map.find("Button_bigMeal"))) {
    dinner->setTitleText("");
    guild_kit::setShown(map, "Image_press", false);
    dinner->addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
      // The pressed picture follows the finger: it shows on Began and Moved and hides on the other
      // events, while Ended alone counts as a tap.
      guild_kit::setShown(uimap_, "Image_press", type == engine::TouchEventType::Began || type == engine::TouchEventType::Moved);
      if (type == engine::TouchEventType::Ended) tapDinner();
    });
  }
  openEffect();
}

void GuildSignLayer::fillCells() {
  const auto [energy, coins] = amounts();
  fillFixedRewardCells(uimap_, "ProjectNode_meal_0",
                       {{kProp, Define::Special_Item_Id::energy, energy}, {kProp, Define::Special_Item_Id::guildPoint, coins}});
}

void GuildSignLayer::updateBtnState() {
  if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_eat"))) box->setSelected(guild_kit::guild().is_signed);
}

void GuildSignLayer::askSign() { kitSend(game_cmd::CGuildSignin, pro_guild::CGuildSignin()); }

void GuildSignLayer::tapDinner() {
  // Day 7 is Sunday here. Both refusals are settled before the question is asked, so the box
  // appears only when the dinner can still be opened.
  if (guild_kit::weekday() != 7) return MoveMessage::show(guild_kit::text("big_meall_sunday_only"));
  if (guild_kit::guild().isOpenBigMeal()) return MoveMessage::show(guild_kit::text("big_meal_is_open"));
  Alert::show("", guild_kit::text("big_meal_alert"), Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
    // A box closed without an answer gives an empty optional, which counts as no.
    if (yes.value_or(false)) kitSend(game_cmd::COpenRitzyDinner, pro_dine::COpenRitzyDinner());
  });
}

void GuildSignLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    return kitOnReply(game_cmd::SGuildSignin, [this](const pro_guild::SGuildSignin* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      // The amounts are read again at the reply, so the tips and the refilled cells agree even if
      // the level or the luxury week changed while the window was open.
      const auto [energy, coins] = amounts();
      fillCells();
      RewardTip::addToShow(RewardInfo{kProp, Define::Special_Item_Id::energy, energy});
      RewardTip::addToShow(RewardInfo{kProp, Define::Special_Item_Id::guildPoint, coins});
      // The flag is set before updateBtnState and the event, since the box and the scene's sign-in
      // red point are both drawn from it.
      guild_kit::guild().is_signed = true;
      updateBtnState();
      kitEvent(QelEvent::updateGuildInfo);
    });
  });
  whileShown([] {
    return kitOnReply(game_cmd::SOpenRitzyDinner, [](const pro_dine::SOpenRitzyDinner* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      // This marks the coming week's dinner, not the current one, so the meal amounts on show are
      // left as they are.
      guild_kit::guild().guild_info.next_ritzy_dinner_open = true;
      RewardTip::addToShow(RewardInfo{kProp, Define::Special_Item_Id::guildPoint, kDinnerCoins});
    });
  });
}

}  // namespace app
