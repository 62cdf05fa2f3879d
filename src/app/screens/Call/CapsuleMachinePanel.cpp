/*
 * Shows the capsule machines and carries their draws. A press goes to CapsuleMachines, whose
 * verdict either sends the draw or shows the player a message or question; the reply is handed to
 * the same object through apply, after which the panel pops up the result and redraws its labels
 * from the records. A one-second timer counts down the free draws and the limited window. The
 * order of use is init, listen, stopListening: init binds the buttons and starts the timer, listen
 * adds the reply and event listeners, and stopListening drops both listeners and timer.
 */
#include "app/screens/Call/CapsuleMachinePanel.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Call/CallServices.h"
#include "app/screens/Call/GetResultLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

namespace app {

namespace {

// From this player level on, a free draw is marked with red dots.
constexpr int kDotLevel = 9;

// Gives the text key for the limited machine's row of the day; rows outside 5 to 8 have an empty
// one.
const char* elementKey(int row) {
  switch (row) {
    case 5: return "Natural_System";
    case 6: return "Lava_System";
    case 7: return "Rapid_System";
    case 8: return "Power_System";
    default: return "";
  }
}

// Null for rows outside 5 to 8 tells init to leave the layout's own image in place.
const char* badgeImage(int row) {
  switch (row) {
    case 5: return "designer/UI/Lucky_draw/hpndui_zi8.png";
    case 6: return "designer/UI/Lucky_draw/hpndui_zi7.png";
    case 7: return "designer/UI/Lucky_draw/hpndui_zi6.png";
    case 8: return "designer/UI/Lucky_draw/hpndui_zi5.png";
    default: return nullptr;
  }
}

std::string itemIcon(std::int64_t id) { return "UI/icon/daoju/" + std::to_string(id) + ".png"; }

// Negative time left (a window already over on entry) shows as 00:00:00.
std::string clock(std::int64_t seconds) { return ServerTime::secondToHHMMSS(std::max<std::int64_t>(seconds, 0)); }

}  // namespace

// The machines are built here because init already reads the limited record for its badge and
// buttons. The tables and the clock are fetched once and may be null while no client runs.
CapsuleMachinePanel::CapsuleMachinePanel(Host host, pro_lottery::SLotteryData* state) : host_(std::move(host)) {
  setName("CapsuleMachinePanel");
  uimap_ = UiBuilder::shared().createSceneNode("Lucky_draw/Lucky_draw_main");
  if (uimap_.root()) addChild(uimap_.root());
  CapsuleMachines::Services services;
  services.config = callTables();
  services.serverTime = callServerTime();
  services.held = heldItem;
  services.shortageText = shortageText;
  machines_ = std::make_unique<CapsuleMachines>(services);
  machines_->build(state);
}

void CapsuleMachinePanel::init() {
  // Without the layout there is nothing to bind, and the countdown timer isn't started either.
  if (!uimap_.root()) return;
  onRelease(uimap_.find("Button_help"), true, [this] {
    if (auto help = PopupRegistry::shared().create("DecHelpLayer", static_cast<int>(Define::Help::NDJ))) host_.addPopup(help, 30);
  });
  if (auto* bar = uimap_.find("FileNode_1")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] {
      if (host_.back) host_.back();
    });
  }
  // Hidden until drawAnimations shows it for a result.
  if (auto* draw = uimap_.find("ArmatureNode_lucky_draw")) draw->setVisible(false);
  // The label's text in the layout is a template with a place for a number. It has to be saved
  // before the first open, which writes the filled text over it.
  strCount_ = uimap_.at<engine::Text>("Text_remain_num_high").string();
  // Read once, for both the badge and the row that the limited button will press.
  const int offered = machines_->limited().today_lottery_id;
  if (const char* badge = badgeImage(offered))
    if (auto* image = dynamic_cast<engine::ImageView*>(uimap_.find("Image_morlmon_limit"))) image->setImage(badge);

  onRelease(uimap_.find("Panel_luck_draw_normal"), false, [this] { open(Machine::Normal); });
  onRelease(uimap_.find("Panel_luck_draw_high"), false, [this] { open(Machine::High); });
  onRelease(uimap_.find("Panel_morlmon"), false, [this] { open(Machine::Limited); });
  onRelease(uimap_.find("Button_tujian"), true, [] { PopupRegistry::shared().show("handbookLayerNew"); });
  // Two buttons press row 3: they are the paid and the free form of the high machine's single
  // draw, and OperatioHighOfThomas shows one of them at a time.
  const std::pair<const char*, int> buttons[] = {{"Button_draw_1", 1},      {"Button_draw_10", 2},
                                                 {"Button_draw_1_high", 3}, {"Button_draw_first_high", 3},
                                                 {"Button_draw_10_high", 4}};
  // row = row copies the number into the handler, which outlives the loop.
  for (auto [name, row] : buttons) onRelease(uimap_.find(name), true, [this, row = row] { OnButtonTag(row); });
  if (machines_->limited().havedata)
    onRelease(uimap_.find("Button_draw_1_limit"), true, [this, offered] { OnButtonTag(offered); });

  // The machines' countdowns keep real time: a long frame counts each of its seconds.
  schedule([this](float) { updatetime(); }, {.interval = 1, .realTime = true});
  const bool limitedOpen = machines_->limited().havedata;
  uimap_.at("Image_morlmon_limit").setVisible(limitedOpen);
  uimap_.at("Text_max_limit").setVisible(limitedOpen);
  showCountdowns();
  // showCountdowns leaves this label alone while the limited machine is closed, so the text set
  // here stays.
  if (!limitedOpen) uimap_.at<engine::Text>("Text_remain_limit").setString(thomasText("ToyLimitedNotOpen"));
  // All three start closed; the normal one opens first, as a player's first look.
  open(Machine::Normal);
  setData();
}

// Leads the tutorial through two presses, first the high machine's panel and then its free-draw
// button, with the step at kGuideOpenHigh + 1 after the first and + 2 after the second. The
// callbacks run later, so they fetch the model again and give up if it is gone.
void CapsuleMachinePanel::checkGuide() {
  auto* model = kitModel();
  if (!model || model->roleData().player_info().guide != kGuideOpenHigh) return;
  NewGuildeLayer::show(uimap_.find("Panel_luck_draw_high"), [this] {
    auto* m = kitModel();
    if (!m) return;
    m->roleData().player_info().guide = kGuideOpenHigh + 1;
    // The free-draw button shows whatever the real record says; the press follows the real one.
    MachineRecord shown = machines_->high();
    // Works on a copy, so the real record keeps its values. A next_free_time of 0 brings up the
    // free button, and a total of 10 sets the counter: with a cycle of 30, for example, it would
    // show 20.
    shown.next_free_time = 0;
    shown.total_number = 10;
    open(Machine::High, &shown);
    NewGuildeLayer::show(uimap_.find("Button_draw_first_high"), [this] {
      auto* mm = kitModel();
      if (!mm) return;
      mm->roleData().player_info().guide = kGuideOpenHigh + 2;
      OnButtonTag(lottery_row::kHighOne);
      NewGuildeLayer::sendCurGuideCount();
      kitEvent(QelEvent::updateGuide);
    });
  });
}

void CapsuleMachinePanel::listen() {
  stopReply_ = kitOnReply(game_cmd::SLottery, [this](const pro_lottery::SLottery* reply) {
    if (reply) onDrawReply(*reply);
  });
  stopRedDot_ = kitOnEvent(QelEvent::RedDot, this, [this] { updateRed(); });
  // The result popup sends the row to draw again as an int; a payload of another type is ignored.
  onceMore_ = engine::eventDispatcher().addCustom(GetResultLayer::kOnceMore, [this](const engine::CustomEvent& event) {
    if (const int* row = std::any_cast<int>(&event.payload)) OnButtonTag(*row);
  });
  // The pointer waits for its target to be on stage.
  checkGuide();
}

void CapsuleMachinePanel::stopListening() {
  if (stopReply_) stopReply_();
  if (stopRedDot_) stopRedDot_();
  // Emptied so that a second stopListening doesn't call them again.
  stopReply_ = stopRedDot_ = nullptr;
  onceMore_.reset();
  unscheduleAll();
}

// highShown replaces the high machine's record for this one drawing, and null means the real
// record. A closed limited machine is refused before opened_ changes, so the machine that was open
// stays open.
void CapsuleMachinePanel::open(Machine machine, const MachineRecord* highShown) {
  if (machine == Machine::Limited && !machines_->limited().havedata) {
    MoveMessage::show(thomasText("ToyLimitedNotOpen"));
    return;
  }
  opened_ = machine;
  uimap_.at("Node_draw_normal_N").setVisible(machine != Machine::Normal);
  uimap_.at("Node_draw_normal_P").setVisible(machine == Machine::Normal);
  uimap_.at("Node_draw_limit_N").setVisible(machine != Machine::Limited);
  uimap_.at("Node_draw_limit_P").setVisible(machine == Machine::Limited);
  // Runs for the other machines too, with false, which is what closes the high one.
  OperatioHighOfThomas(machine == Machine::High, highShown);
  if (machine == Machine::Normal) setNordinaryOfThomasData();
  if (machine == Machine::Limited) setTimeLimitOfThomasData();
}

void CapsuleMachinePanel::setNordinaryOfThomasData() {
  const MachineRecord& normal = machines_->normal();
  const bool free = machines_->normalFreeNow();
  // This label stands for no free draw being left: next_free_time is -1, or it is 0 while
  // today_free_number has run out.
  uimap_.at("Text_num_chongzhi")
      .setVisible(normal.next_free_time == -1 || (normal.next_free_time == 0 && normal.today_free_number <= 0));
  auto& left = uimap_.at<engine::Text>("Text_draw_num");
  left.setVisible(free);
  // With 2 free draws left this ends in 2/3; the 3 is fixed in the format and doesn't come from
  // the table.
  left.setString(thomasText("freetimes") + fillText("%d/3", {static_cast<long long>(normal.today_free_number)}));
  uimap_.at<engine::Text>("Text_draw_1").setString(thomasText(free ? "freethis" : "thomaone"));
  const bool dots = free && playerLevel() >= kDotLevel;
  uimap_.at("Image_hongdian_lucky_draw_1").setVisible(dots);
  uimap_.at("Image_hongdian_lucky_draw_3").setVisible(dots);
  // Lets listeners follow the change in the free draw. The panel hears the event too, through
  // updateRed, which raises nothing itself and so causes no loop.
  kitEvent(QelEvent::RedDot);
}

void CapsuleMachinePanel::OperatioHighOfThomas(bool open, const MachineRecord* shown) {
  highOpen_ = open;
  uimap_.at("Node_draw_high_N").setVisible(!open);
  uimap_.at("Node_draw_high_P").setVisible(open);
  const MachineRecord& high = shown ? *shown : machines_->high();
  // With a shown record the free state comes from that record, so the tutorial can bring up the
  // free button when the real draw isn't free.
  const bool free = shown ? shown->next_free_time == 0 : machines_->highFreeNow();
  uimap_.at("Button_draw_first_high").setVisible(open && free);
  uimap_.at("Text_draw_num_high").setVisible(open && free);
  uimap_.at("Button_draw_1_high").setVisible(open && !free);
  uimap_.at("Button_draw_10_high").setVisible(open && !free);
  uimap_.at("Text_num_chongzhi_high").setVisible(open && high.next_free_time == -1);
  // The counter runs down to the end of a cycle: with a cycle of 10 and 23 draws made it shows 10
  // - 3 = 7, and at 30 draws it is back at 10. A cycle of 0 is skipped, since the remainder would
  // divide by zero.
  const int cycle = machines_->row(lottery_row::kHighOne).special_num_1;
  if (cycle > 0)
    uimap_.at<engine::Text>("Text_remain_num_high")
        .setString(fillText(strCount_, {static_cast<long long>(cycle - high.total_number % cycle)}));
  const bool dots = free && playerLevel() >= kDotLevel;
  uimap_.at("Image_hongdian_lucky_draw_1_0").setVisible(open && dots);
  uimap_.at("Image_hongdian_lucky_draw_3_0").setVisible(open && dots);
}

// Expects the limited machine to have data, which open checks before coming here.
void CapsuleMachinePanel::setTimeLimitOfThomasData() {
  const MachineRecord& limited = machines_->limited();
  const int row = limited.today_lottery_id;
  const LotteryRow& r = machines_->row(row);
  uimap_.at<engine::Text>("Text_draw_xi").setString(thomasText("ToyLimited") + thomasText(elementKey(row)));
  for (int i = 0; i < 3; ++i) {
    auto* node = uimap_.find("FileNode_morlmon_" + std::to_string(i + 1));
    // A zero in res is an empty slot, and its cell keeps what the layout shows.
    if (!node || r.res[static_cast<std::size_t>(i)] == 0) continue;
    UiMap cell = CellHelper::initWithNode(node->shared_from_this());
    CellHelper::setCell(cell, static_cast<int>(Define::Item_Type::PET), r.res[static_cast<std::size_t>(i)], "", true);
  }
  // With a diamond_limit of 10 and 3 draws made today this reads 7/10.
  uimap_.at<engine::Text>("Text_draw_num_limit")
      .setString(thomasText("TodayResidualtimes") +
                 fillText("%d/%d", {static_cast<long long>(r.diamond_limit - limited.today_number),
                                    static_cast<long long>(r.diamond_limit)}));
  auto& price = uimap_.at<engine::Text>("Text_diamond_1_limit");
  price.setString(std::to_string(machines_->limitedLabelPrice()));
  // Holding exactly the price counts as payable, so red begins one diamond below it.
  price.setTextColor(heldItem(kDiamondItem) < machines_->limitedLabelPrice() ? kShortPrice : kPayablePrice);
}

void CapsuleMachinePanel::setData() {
  const LotteryRow& one = machines_->row(lottery_row::kNormalOne);
  const LotteryRow& ten = machines_->row(lottery_row::kNormalTen);
  const bool free = machines_->normalFreeNow();
  // A free single draw hides its ticket image and count, while the ten draw's count stays in view.
  uimap_.at("Image_quan_1").setVisible(!free);
  uimap_.at("Text_quan_1").setVisible(!free);
  uimap_.at<engine::Text>("Text_quan_1")
      .setString(fillText("%d/%d", {static_cast<long long>(heldItem(one.prop_id)), static_cast<long long>(one.prop_number)}));
  uimap_.at<engine::Text>("Text_quan_10")
      .setString(fillText("%d/%d", {static_cast<long long>(heldItem(ten.prop_id)), static_cast<long long>(ten.prop_number)}));
  const std::pair<int, const char*> highRows[] = {{lottery_row::kHighOne, "1"}, {lottery_row::kHighTen, "10"}};
  // The suffix completes the widget names, so 10 leads to Image_diamond_10_high and
  // Text_diamond_10_high.
  for (auto [id, suffix] : highRows) {
    const LotteryRow& r = machines_->row(id);
    auto& icon = uimap_.at<engine::ImageView>(std::string("Image_diamond_") + suffix + "_high");
    auto& cost = uimap_.at<engine::Text>(std::string("Text_diamond_") + suffix + "_high");
    const std::int64_t tickets = heldItem(r.prop_id);
    // Too few tickets switches the label to the diamond price. If a draw needs 10 tickets, holding
    // 9 shows diamonds, and holding 10 shows 10/10 beside the ticket's own icon.
    if (tickets < r.prop_number) {
      icon.setImage("UI/icon/daoju/39002.png");
      cost.setString(std::to_string(r.diamond_num));
      cost.setTextColor(heldItem(kDiamondItem) < r.diamond_num ? kShortPrice : kPayablePrice);
    } else {
      icon.setImage(itemIcon(r.prop_id));
      cost.setString(fillText("%d/%d", {static_cast<long long>(tickets), static_cast<long long>(r.prop_number)}));
      cost.setTextColor(kPayablePrice);
    }
  }
  updateRed();
}

void CapsuleMachinePanel::updateRed() {
  DyDataManager* model = kitModel();
  // Without a model both marks are hidden.
  uimap_.at("Image_tujian_hongdian").setVisible(model && model->dyHero().isHaveHandBookReward());
  uimap_.at("Image_new").setVisible(model && model->dyHero().isHaveNewHandBookHeroe());
}

void CapsuleMachinePanel::showCountdowns() {
  const MachineRecord& normal = machines_->normal();
  auto& next = uimap_.at<engine::Text>("Text_draw_normol_time");
  // Hidden at 0, when the draw is free, and at -1. The text is written all the same, with clock
  // raising a negative value to 0.
  next.setVisible(normal.next_free_time > 0);
  next.setString(thomasText("nextfreetimes") + clock(normal.next_free_time));
  // Despite its name, limit_lottery_begin is used here as the seconds left in the window.
  const std::string window = thomasText("Residualtime") + clock(machines_->limited().limit_lottery_begin);
  uimap_.at<engine::Text>("Text_remain_limit_P").setString(window);
  if (machines_->limited().havedata) uimap_.at<engine::Text>("Text_remain_limit").setString(window);
}

void CapsuleMachinePanel::updatetime() {
  // Read before the tick, which may change it. A countdown going from 1 to 0 thus still gets the
  // redraw that shows the free draw, while a value of -1 skips the redraw.
  const bool wasCounting = machines_->normal().next_free_time >= 0;
  machines_->tick();
  showCountdowns();
  if (wasCounting && opened_ == Machine::Normal) setNordinaryOfThomasData();
  if (wasCounting) setData();
}

// Buttons, the tutorial and the once-more event all come through here, so the machines' rules are
// applied to each of them before a draw is sent.
void CapsuleMachinePanel::OnButtonTag(int row) { answer(machines_->press(row)); }

void CapsuleMachinePanel::answer(CapsuleMachines::Verdict verdict) {
  using V = CapsuleMachines::Verdict;
  switch (verdict) {
    case V::Send: {
      pro_lottery::CLottery msg;
      // The row is taken from lastPress, so answer has to follow the press it belongs to.
      msg.set_lottery_config_id(machines_->lastPress().row);
      kitSend(game_cmd::CLottery, msg, true);
      break;
    }
    case V::ShortageToast: MoveMessage::show(machines_->lastPress().hint); break;
    case V::DiamondQuestion: askRecharge(); break;
    case V::DailyCapReached: MoveMessage::show(thomasText("MaxNumberOfTimes")); break;
    case V::LimitedNotOpen: MoveMessage::show(thomasText("ToyLimitedNotOpen")); break;
    case V::Ignored: break;
  }
}

void CapsuleMachinePanel::askRecharge() {
  // An empty answer counts as no, and the payment hook may be unset.
  Alert::show("", thomasText("DiamondIsNotAndRecharge"), Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
    if (yes.value_or(false) && uiKit().payCheckToShow) uiKit().payCheckToShow();
  });
}

// The draw's armature shown for the popup to play, and for the normal and high machines their
// own armature playing its standing movement once.
std::pair<std::shared_ptr<engine::ArmatureNode>, std::shared_ptr<engine::ArmatureNode>> CapsuleMachinePanel::drawAnimations(
    int row) {
  // An armature that the layout lacks comes back null and is passed on as such; limited rows also
  // leave the second one null.
  auto armature = [this](const char* name) { return uimap_.shared<engine::ArmatureNode>(name); };
  auto draw = armature("ArmatureNode_lucky_draw");
  if (draw) draw->setVisible(true);
  std::shared_ptr<engine::ArmatureNode> machine;
  if (row == lottery_row::kNormalOne || row == lottery_row::kNormalTen) {
    machine = armature("ArmatureNode_lucky_draw_normal");
    if (machine) machine->animation().play("stand_normal", 0);
  } else if (row == lottery_row::kHighOne || row == lottery_row::kHighTen) {
    machine = armature("ArmatureNode_lucky_draw_high");
    if (machine) machine->animation().play("stand_high", 0);
  }
  return {std::move(draw), std::move(machine)};
}

// Turns a reply into the popup and the redraw. The order matters: the press is copied, apply
// updates the records, and the labels are then drawn from them.
void CapsuleMachinePanel::onDrawReply(const pro_lottery::SLottery& reply) {
  // Kept apart from other refusals because the machines turn it into a verdict, so the player gets
  // the same kind of answer as for a press refused before sending.
  if (reply.ret() == error_message::PROP_NOTENOUGH) return answer(machines_->onNotEnough());
  if (reply.ret() != error_message::SUCCESS) return host_.alertRefusals ? ErrMessage::show(reply.ret()) : MoveMessage::showret(reply.ret());
  const int row = reply.lottery_config_id();
  // Copied before apply, so the popup keeps the currency, amounts and hint of this press whatever
  // apply does to the machines' state.
  const CapsuleMachines::Press press = machines_->lastPress();
  // When apply declines the reply there is no sound, popup or redraw.
  if (!machines_->apply(reply)) return;
  kitSound("Effect_Thomas");
  GetResultLayer::Price price{press.currency, press.held, press.need, press.hint};
  // The limited price depends on the day's count, so it is worked out again from the reply's
  // today_number and may differ from the price of the press.
  if (lottery_row::isLimited(row)) {
    price = {kDiamondItem, heldItem(kDiamondItem), limitedDrawPrice(reply.today_number()), shortageText(kDiamondItem)};
  }
  std::vector<RewardInfo> rewards;
  for (const auto& r : reply.rewards()) rewards.push_back(RewardInfo::fromProto(r));
  auto [draw, machine] = drawAnimations(row);
  host_.addPopup(std::make_shared<GetResultLayer>(std::move(rewards), price, row, std::move(draw), std::move(machine)), 20);
  // The machine drawn from is redrawn by its own method; the high one goes through open, which
  // also chooses again between its free and paid buttons.
  if (row <= lottery_row::kNormalTen) setNordinaryOfThomasData();
  if (row == lottery_row::kHighOne || row == lottery_row::kHighTen) open(Machine::High);
  if (lottery_row::isLimited(row)) setTimeLimitOfThomasData();
  showCountdowns();
  setData();
  // The normal machine's redraw raises RedDot itself, but the limited one's doesn't, so it is
  // raised here.
  if (lottery_row::isLimited(row)) kitEvent(QelEvent::RedDot);
}

}  // namespace app
