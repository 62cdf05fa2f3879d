/*
 * Sells the single offer named by the maze's `store_id` and reports its closing as an event. The
 * constructor fills the panel, puts a story behind it and listens for the purchase reply while
 * shown. A tap on buy sends one request and holds the window open until that reply arrives. The
 * story's end, the countdown and a successful purchase lead to the same closing method, which
 * checks two flags to decide whether it may act.
 */
#include "app/screens/Strategy/LabyrinthBuyLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/DyStory.h"
#include "app/records/Strategy/DyMaze.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/StoryNode.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

namespace app {

namespace {

constexpr int kOfferStory = 203;

}  // namespace

LabyrinthBuyLayer::LabyrinthBuyLayer(bool isClick) : UILayer(true), isClick_(isClick) {
  setName("LabyrinthBuyLayer");
  setBackgroundOpacity(0);
  buildLayout("StrategyUIall/StrategyUIView_Labyrinth_buy");
  if (engine::Node* talk = uimap_.find("ProjectNode_talk")) talk->removeFromParent();
  // The story behind the panel: read through, it closes the shop.
  auto story = std::make_shared<StoryNode>();
  addChild(story, -1);
  DyStory* stories = BattleServices::current().stories;
  // Without a story record the node gets an empty list of rows, with the same closing callback.
  story->showEndStorys(stories ? stories->addStorys(kOfferStory) : std::vector<StoryRow>{}, [this] { closeLabyrinthBuy(); });
  onRelease(uimap_.find("Image_baseMap_01"), true, [] {});
  cell::setVisible(uimap_, "Text_time_N", false);
  const DyMaze* maze = BattleServices::current().maze;
  // With no maze the offer is 0. If the table has no row for the offer, the panel keeps the
  // layout's own contents.
  updataUI(maze ? maze->store_id : 0);
  whileShown([this] {
    return kitOnReply(game_cmd::SBuyMazeItem, [this](const pro_tollgate::SBuyMazeItem* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      // Cleared before anything else, because closeLabyrinthBuy refuses to act while the flag is
      // set. On an error the window stays open and keeps its offer, so buy can be tapped again.
      is_send_netEngine_ = false;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      DyMaze* m = BattleServices::current().maze;
      // The row is read before `store_id` goes to 0, since the reward tip below still needs it.
      // The id is cleared before closing so that listeners of the close event already find the
      // offer gone.
      const Row row = m ? kitRow("st_maze_shop", m->store_id) : Row();
      if (m) m->store_id = 0;
      if (row)
        RewardTip::addToShow(row.whole("item_type"), row.integer("item_id"), row.integer("item_number"));
      closeLabyrinthBuy();
    });
  });
  // One timer on real time for the second before the count and the count itself, so that a
  // long frame counts each of its seconds.
  if (!isClick_) {
    // The count starts one higher than the first number shown. With countdown_time 3, left_ is 4:
    // the ticks show 3, 2 and 1, and the fourth brings 0 and closes.
    left_ = countdown_time + 1;
    countdown_ = schedule([this](float) { countdownClose(left_ - 1); }, {.interval = 1, .realTime = true});
  }
  openEffect();
}

// Returns early on an unknown offer, so the buy button then gets no handler either.
void LabyrinthBuyLayer::updataUI(int offer) {
  const Row row = kitRow("st_maze_shop", offer);
  if (!row) return;
  const int type = row.whole("item_type");
  const std::int64_t item = row.integer("item_id");
  const FrameRecord frame = CellHelper::frameReward(type, item);
  cell::setText(uimap_, "Text_itemName_N", frame.cfg ? frame.cfg.text("name") : std::string());
  if (engine::Node* holder = uimap_.find("ProjectNode_item")) {
    UiMap itemCell = createMap(holder->shared_from_this());
    CellHelper::setCell(itemCell, type, item, row.integer("item_number"));
    if (engine::Node* icon = itemCell.find("Image_itemIcon")) TipUIHelper::registTip(type, item, *icon);
  }
  // The icon's number is not in the offer's row: the text template is filled with the price type,
  // and the result is parsed as the item icon id.
  const std::string iconId = fillText(kitText("storeui", "item_iconid"), {row.integer("price_type")});
  cell::setImage(uimap_, "Image_baseMap_07", IconPath::itemIcon(std::atoi(iconId.c_str())));
  cell::setText(uimap_, "Text_beforePrice_N", std::to_string(row.integer("original_price")));
  cell::setImage(uimap_, "Image_baseMap_06", "");
  cell::setText(uimap_, "Text_currentPrice_N", std::to_string(row.integer("present_price")));
  onRelease(uimap_.find("Button_buy"), true, [this] { tapBuy(); });
}

// The offer is looked up again through the maze instead of being kept from updataUI, so a cleared
// `store_id` makes the tap do nothing. The request carries no offer id. `is_send_netEngine_` drops
// further taps until the reply.
void LabyrinthBuyLayer::tapBuy() {
  const DyMaze* maze = BattleServices::current().maze;
  const Row row = maze ? kitRow("st_maze_shop", maze->store_id) : Row();
  DyDataManager* model = kitModel();
  if (!row || model == nullptr || is_send_netEngine_) return;
  if (DyStore::isEnoughFunds(*model, row.integer("price_type"), row.integer("present_price"))) {
    is_send_netEngine_ = true;
    kitSend(game_cmd::CBuyMazeItem, pro_tollgate::CBuyMazeItem());
  } else if (uiKit().payShowCheck) {
    // Short of whatever currency, the buy-diamonds prompt asks first.
    uiKit().payShowCheck();
  }
}

// The value is stored before it is shown because the timer derives the next one from left_. The
// label, hidden by the constructor, appears with the first positive number.
void LabyrinthBuyLayer::countdownClose(int seconds) {
  left_ = seconds;
  if (seconds > 0) {
    cell::setVisible(uimap_, "Text_time_N", true);
    cell::setText(uimap_, "Text_time_N", std::to_string(seconds));
    return;
  }
  // std::exchange empties the handle as it stops the timer, so it cannot be unscheduled twice.
  if (countdown_) unschedule(std::exchange(countdown_, {}));
  closeLabyrinthBuy();
}

// Several paths can arrive here, even in the same moment. `isclose_` is set before the effect
// starts, so a later call cannot start another or fire the event again.
void LabyrinthBuyLayer::closeLabyrinthBuy() {
  if (isclose_ || is_send_netEngine_) return;
  isclose_ = true;
  closeWithEffect([] { kitEvent(QelEvent::MazeStoreClose); });
}

}  // namespace app
