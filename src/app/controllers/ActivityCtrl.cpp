/*
 * Fetches the state of the timed activities and turns it into the rows of the daily, deluxe and
 * limited windows. openWindow zeroes the counters, sends the requests that belong to its window
 * and adds up in _SendCountMsg how many replies to expect. The handlers set up by init store each
 * reply first and then go through countReplies, which opens the hub once _AcceptCountMsg has
 * caught up. The flag opening_ ties the two halves together: while it is false, replies only
 * update the stored data. The announced list has to be in place before a window can ask for
 * anything, since the requests are chosen by walking it.
 */
#include "app/controllers/ActivityCtrl.h"

#include "app/base/QelEventCenter/BuyGoldDataEvent.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/Activity/ActivityReplies.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "engine/base/Log.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"
#include "pro_active.pb.h"
#include "pro_active_level_pack.pb.h"
#include "pro_active_pay_addup_reward.pb.h"
#include "pro_active_pay_discount.pb.h"
#include "pro_active_super_sign_in.pb.h"
#include "pro_active_vip_daily_pack.pb.h"
#include "pro_buy_gold.pb.h"
#include "pro_dine.pb.h"
#include "pro_shop.pb.h"
#include "pro_signin.pb.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

// This kind has no entry in requestOf, so no reply ever brings its row; countReplies adds it.
constexpr int kGiftCode = 3;
constexpr int kLoginAddup = 15;

// The state request of each kind that has one, and the window that sends it. The kinds 25
// and 27 share a request that names the activity.
struct KindRequest {
  // Each row of the table sets exactly one of the three flags, so a kind is asked for by one
  // window only.
  int kind;
  bool daily, deluxe, limited;
  std::uint32_t request;
};

// Gives nullptr for a kind without a request, which callers must test. The table is static because
// the returned pointer leads into it.
const KindRequest* requestOf(int kind) {
  using namespace game_cmd;
  static const std::array<KindRequest, 17> table = {{
      {1, true, false, false, CGetSignInfo},          {2, true, false, false, CDineData},
      {5, true, false, false, CActiveLevelPackData},  {7, true, false, false, CFundData},
      {8, true, false, false, CVipDailyPackData},     {15, true, false, false, CLoginAddupData},
      {22, true, false, false, CBuyGoldData},         {12, false, true, false, CSuperSignInData},
      {13, false, true, false, CPayDiscountData},     {14, false, true, false, CPayAddupRewardData},
      {9, false, false, true, CPayOnceData},          {10, false, false, true, CPayAddupData},
      {11, false, false, true, CExchangeData},        {23, false, false, true, CPayContinueData},
      {24, false, false, true, CDoubleCardData},      {25, false, false, true, COpenServerSprintData},
      {27, false, false, true, COpenServerSprintData},
  }};
  auto it = std::find_if(table.begin(), table.end(), [kind](const KindRequest& r) { return r.kind == kind; });
  return it == table.end() ? nullptr : &*it;
}

// Kinds whose row the limited window shows without asking.
bool shownAtOnce(int kind) { return kind == 20 || kind == 21 || kind == 28; }

}  // namespace

// Registers a reply that is kept whole under its kind. A reply without a body is stored as a
// default message and still counted, since the hub would otherwise wait for it without end; the
// last argument tells onWholeReply that there was no body.
template <class Message>
void ActivityCtrl::onWhole(std::uint32_t cmd, int kind) {
  handlers_.on<Message>(cmd, [this, kind](const Message* msg) {
    onWholeReply(kind, std::make_shared<Message>(msg ? *msg : Message()), msg != nullptr);
  });
}

void ActivityCtrl::init() {
  using namespace game_cmd;
  handlers_.on<pro_active::SActiveList>(SActiveList, [this](const pro_active::SActiveList* msg) {
    if (!msg) return;
    std::vector<ActivityInfoPtr> announced;
    for (const auto& a : msg->actives())
      announced.push_back(std::make_shared<ActivityInfo>(a.active_id(), a.active_type(), a.last_change_time(), a.start_time()));
    // The new list replaces the old one in one step; a reply without a body has already returned
    // and leaves the old list standing.
    activities_.ReplaceOpenActivityList(std::move(announced));
    // A description still downloading gives its activity a kind only when it comes: the home
    // screen shows its activity buttons by kind, so it hears of each one that comes later.
    auto announcing = std::make_shared<bool>(true);
    // Callbacks that run inside this loop find the shared flag still true and stay silent, as the
    // single RedDot after the loop covers them. With three activities, two described at once and
    // one later, two events go out: one below and one when the third description comes. The weak
    // pointer keeps a late download from holding on to an entry that a newer list has dropped.
    for (const auto& info : activities_.GetOpenActivityList()) {
      std::weak_ptr<ActivityInfo> described = info;
      activities_.CheckAndLoadJson(info, [this, announcing, described] {
        const ActivityInfoPtr alive = described.lock();
        if (!*announcing && alive && alive->GetActiveType()) context_.events.DispichEvent(QelEvent::RedDot);
      });
    }
    *announcing = false;
    context_.events.DispichEvent(QelEvent::RedDot);
  });
  onWhole<pro_signin::SGetSignInfo>(SGetSignInfo, 1);
  onWhole<pro_dine::SDineData>(SDineData, 2);
  onWhole<pro_active_level_pack::SActiveLevelPackData>(SActiveLevelPackData, 5);
  handlers_.on<pro_shop::SFundData>(SFundData, [this](const pro_shop::SFundData* msg) {
    const auto fund = std::make_shared<pro_shop::SFundData>(msg ? *msg : pro_shop::SFundData());
    // The fund summary is filled before onWholeReply, because that call may open the hub at once.
    activities_.serverFund().initFundInfo(fund->is_buy_fund() ? 1 : 0, static_cast<std::uint32_t>(fund->fund_reward()),
                                          context_.data.config().load("st_fund").get());
    onWholeReply(7, fund, msg != nullptr);
  });
  onWhole<pro_active_vip_daily_pack::SVipDailyPackData>(SVipDailyPackData, 8);
  onWhole<pro_active_super_sign_in::SSuperSignInData>(SSuperSignInData, 12);
  onWhole<pro_active_pay_discount::SPayDiscountData>(SPayDiscountData, 13);
  onWhole<pro_active_pay_addup_reward::SPayAddupRewardData>(SPayAddupRewardData, 14);
  onWhole<pro_active_login_addup::SLoginAddupData>(SLoginAddupData, kLoginAddup);
  // The gold hand asks for the day's gold purchases too, and redraws on the event.
  handlers_.on<pro_buy_gold::SBuyGoldData>(SBuyGoldData, [this](const pro_buy_gold::SBuyGoldData* msg) {
    // The data is stored before the event goes out, so listeners that redraw on it read the new
    // values.
    onWholeReply(22, std::make_shared<pro_buy_gold::SBuyGoldData>(msg ? *msg : pro_buy_gold::SBuyGoldData()), msg != nullptr);
    context_.events.DispichEvent(QelEvent::BuyGoldData);
  });

  handlers_.on<pro_active_payonce::SPayOnceData>(SPayOnceData, [this](const pro_active_payonce::SPayOnceData* msg) {
    // In this and the following handlers the data is applied before counting, because the count
    // may open the hub. A null message is passed on and still counts as one reply.
    activity::applyPayOnce(activities_, msg);
    countReplies(1, 9);
  });
  handlers_.on<pro_active_payaddup::SPayAddupData>(SPayAddupData, [this](const pro_active_payaddup::SPayAddupData* msg) {
    activity::applyPayAddup(activities_, msg);
    countReplies(1, 10);
  });
  handlers_.on<pro_active_exchange::SExchangeData>(SExchangeData, [this](const pro_active_exchange::SExchangeData* msg) {
    activity::applyExchange(activities_, msg);
    countReplies(1, 11);
  });
  handlers_.on<pro_active_pay_continue::SPayContinueData>(
      SPayContinueData, [this](const pro_active_pay_continue::SPayContinueData* msg) {
        activity::applyPayContinue(activities_, msg);
        countReplies(1, 23);
      });
  handlers_.on<pro_active_doublecard::SDoubleCardData>(SDoubleCardData,
                                                       [this](const pro_active_doublecard::SDoubleCardData* msg) {
    activity::applyDoubleCard(activities_, msg);
    countReplies(1, 24);
  });
  handlers_.on<pro_active_open_server_sprint::SOpenServerSprintData>(
      SOpenServerSprintData, [this](const pro_active_open_server_sprint::SOpenServerSprintData* msg) {
        if (msg) activity::applySprint(activities_, *msg);
        // Two kinds share this reply, so the kind is taken from the message itself; without a body
        // it is 0.
        countReplies(1, msg ? msg->active_type() : 0);
      });
  handlers_.on<pro_active_mission::SActiveMissionData>(
      SActiveMissionData, [this](const pro_active_mission::SActiveMissionData* msg) {
        // One reply carries the records of several activities and counts once per record, matching
        // what openWindow expected. With two attempt-count activities and two other requests,
        // _SendCountMsg is 4: this reply adds 2 and the others 1 each.
        const int records = msg ? msg->active_mission_datas_size() : 0;
        if (msg)
          for (const auto& record : msg->active_mission_datas()) {
            if (activities_.GetTypeToId(record.active_id()) == 0)
              engine::logInfo("attempt counts for unknown activity " + std::to_string(record.active_id()));
            activity::applyMissionRecord(activities_, record);
          }
        countReplies(missionCountsOnce_ ? 1 : records, 0);
      });
}

void ActivityCtrl::SendDailyActivityMsg(std::optional<int> activeType) { openWindow(Window::Daily, activeType); }
void ActivityCtrl::SendDeluxeSignMsg(std::optional<int> activeType) { openWindow(Window::Deluxe, activeType); }
void ActivityCtrl::SendLimitMsg(std::optional<int>) { openWindow(Window::Limited, std::nullopt); }

void ActivityCtrl::askDayAgain() {
  // Several activities can share a kind, so the map limits the requests to one per kind: two
  // activities of kind 5 send CActiveLevelPackData once. Activities whose description has not
  // given them a kind are skipped.
  std::map<int, bool> asked;
  for (const auto& info : activities_.GetOpenActivityList()) {
    const std::optional<int> kind = info->GetActiveType();
    if (!kind || asked[*kind]) continue;
    asked[*kind] = true;
    const KindRequest* r = requestOf(*kind);
    if (r && (r->daily || r->deluxe)) context_.net.sendMessage(r->request, nullptr, true);
  }
}

void ActivityCtrl::openWindow(Window window, std::optional<int> activeType) {
  window_ = window;
  // This is a description id, not a row number; countReplies hands it to openActivity for the
  // daily and deluxe windows.
  _index = activeType ? activities_.GetActivityID(*activeType) : 1;
  _SendCountMsg = 0;
  _AcceptCountMsg = 0;
  _isSend.clear();
  opening_ = true;
  missionCountsOnce_ = false;
  // Rows of an earlier opening whose hub never opened must not show twice.
  activities_.ResetOpenActivityList();

  if (window == Window::Limited) {
    context_.net.sendMessage(game_cmd::CActiveMissionData, nullptr, true);
    // The expected count has to follow the same rule as the SActiveMissionData handler: one per
    // listed activity, or a single one when none is listed.
    const int counted = static_cast<int>(activities_.GetCountActivity().size());
    missionCountsOnce_ = counted == 0;
    _SendCountMsg += missionCountsOnce_ ? 1 : counted;
  }
  const auto walked = window == Window::Daily ? activities_.GetDailyActivity() : activities_.GetOpenActivityList();
  for (const auto& info : walked) {
    const std::optional<int> kind = info->GetActiveType();
    // The kind is marked before its window is checked, so only the first activity of a kind is
    // looked at, whether or not it leads to a request.
    if (!kind || _isSend[*kind]) continue;
    _isSend[*kind] = true;
    const KindRequest* r = requestOf(*kind);
    const bool ofWindow = r && ((window == Window::Daily && r->daily) || (window == Window::Deluxe && r->deluxe) ||
                                (window == Window::Limited && r->limited));
    if (ofWindow) {
      // Kinds 25 and 27 are marked separately but send the same command, so the request must carry
      // the activity id to tell them apart.
      if (r->request == game_cmd::COpenServerSprintData) {
        pro_active_open_server_sprint::COpenServerSprintData request;
        request.set_active_id(info->active_id);
        context_.net.sendMessage(r->request, &request, true);
      } else {
        context_.net.sendMessage(r->request, nullptr, true);
      }
      ++_SendCountMsg;
    } else if (window == Window::Limited && shownAtOnce(*kind)) {
      // These rows go in without adding to the count; the hub still waits for the attempt-count
      // reply, which the limited window always expects.
      activities_.AddActivityInfo(activities_.GetActivityToType(*kind));
    }
  }
  // Reached with zero only by the daily and deluxe windows. No reply is due then, so the opening
  // ends here without the hub, and later replies just store their data.
  if (_SendCountMsg == 0) opening_ = false;
}

// Order matters here: the data is stored, login rows are marked, the row is added, and only then
// is the reply counted, as counting may open the hub over these rows.
void ActivityCtrl::onWholeReply(int kind, std::shared_ptr<google::protobuf::Message> msg, bool hasBody) {
  activities_.SetActivityGameData(kind, msg);
  ActivityInfoPtr info = activities_.GetActivityToType(kind);
  // The cast holds because init registers this kind with SLoginAddupData alone. A default message
  // made for a missing body marks nothing.
  if (kind == kLoginAddup && info && hasBody)
    activity::markLoginRows(info->getreadendjsondata(),
                            static_cast<const pro_active_login_addup::SLoginAddupData&>(*msg));
  // Only an opening builds the window's rows; a reply outside one (a new day's, the gold hand's)
  // stores its data.
  if (opening_) activities_.AddActivityInfo(info);
  countReplies(1, kind);
}

void ActivityCtrl::countReplies(int handled, int kind) {
  // Replies outside an opening raise the counter too, which does no harm as openWindow zeroes it.
  // One call can add several, so the test below is for reaching the expected number, not for
  // equality.
  _AcceptCountMsg += handled;
  if (!opening_ || _AcceptCountMsg < _SendCountMsg) return;
  // Cleared before openActivity runs, so a further reply cannot open the hub a second time.
  opening_ = false;
  if (window_ == Window::Limited) {
    if (openActivity) openActivity(std::nullopt);
    return;
  }
  // The gift code row comes after the rows the replies brought. Whether it is added depends on the
  // kind of the reply that completed the count.
  if (ActivityData::IsDailyActivity(kind)) activities_.AddActivityInfo(activities_.GetActivityToType(kGiftCode));
  if (openActivity) openActivity(_index);
}

}  // namespace app
