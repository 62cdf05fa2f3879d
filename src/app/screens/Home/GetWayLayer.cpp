/*
 * Shows an item and the places it can be obtained from, with a button to go to each. The
 * constructor builds the layout, fills the header and then the list. For the list, stageFacts
 * gathers the player's progress, getWaySources combines it with the drop table into sources_, and
 * each source becomes one row. isOpen decides whether a row gets a button or a closed label, and
 * goTo carries out the jump. Both the player data and the stage records may be null, which leaves
 * out the parts that need them.
 */
#include "app/screens/Home/GetWayLayer.h"

#include "app/base/FastGoIds.h"
#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/DropSources.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

constexpr int kGoldHandActivity = 22;
constexpr float kInnerWidth = 480;

// Returns a reference, so the fallback is a static string that outlives the call. The language
// table is read only while QelInit reports running; otherwise the text is empty.
const std::string& getway(std::string_view list, int kind) {
  static const std::string none;
  return QelInit::isRunning() ? global::Language().item("getway", list, kind) : none;
}

void setText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

}  // namespace

GetWayLayer::GetWayLayer(DyDataManager* data, const DyTollgate* stages, std::int64_t itemId, int kind,
                         std::optional<int> gotoType)
    : UILayer(true), data_(data), stages_(stages), item_id(itemId), reward_type(kind), gotoType_(gotoType) {
  setName("GetWayLayer");
  // Must come before fillHeader and fillList, which look up their nodes in uimap_.
  auto& map = buildLayout("GeneralUIall/huoqucailiao");
  fillHeader();
  fillList();
  onRelease(map.find("Button_close"), true, [this] { closeWithEffect(); });
  openEffect();
}

void GetWayLayer::fillHeader() {
  engine::Node* icon = uimap_.find("FileNode_icon");
  // The layout may lack the icon node, and then a null pointer is passed on. The record returned
  // by setCell below also supplies the name, quality and description of the header.
  UiMap cell = CellHelper::initWithNode(icon ? icon->sharedPtr() : nullptr);
  const FrameRecord record = CellHelper::setCell(cell, reward_type, item_id, "");
  if (auto* name = dynamic_cast<engine::Text*>(uimap_.find("Text_name"))) {
    name->setString(record.cfg.text("name"));
    const Rgb colour = IconPath::getQualityColor(record.quality);
    name->setTextColor({colour.r, colour.g, colour.b});
  }
  setText(uimap_, "Text_use_N", record.cfg.text("desc"));
  auto& have = uimap_.at("Text_have_num_N");
  // No held count is shown for pet balls: the label is hidden and the bag is not asked.
  const bool ball = reward_type == static_cast<int>(Define::Item_Type::PET_BALL);
  have.setVisible(!ball);
  if (!ball && data_) {
    const auto held = data_->bagData().itemNum(item_id, static_cast<Define::Item_Type>(reward_type));
    setText(uimap_, "Text_have_num_N", fillText(kitText("bag", "have"), {static_cast<long long>(held)}));
  }
}

// Packs the player's progress into plain values and callbacks. The callbacks capture this and read
// stages_ when called, so the result must not outlive the layer; fillList uses it only as a
// temporary.
StageFacts GetWayLayer::stageFacts() const {
  StageFacts facts;
  // Without stage records the three callbacks keep the defaults of StageFacts.
  if (stages_) {
    facts.won = [this](int stage) { return stages_->hasWinTollgate(stage); };
    facts.triesLeft = [this](int stage) { return stages_->getCanPkTimes(stage); };
    facts.resetsMade = [this](int stage) { return stages_->getTollgateResetTimes(stage); };
  }
  if (!data_) return facts;
  facts.resetsPerDay = data_->roleData().getCurVipFunctionValue(Define::VIP_OpenFunctionType::MainDaily);
  facts.diamonds = data_->roleData().player_info().diamond;
  // The constant is a list of numbers; each one is appended as a reset price, in the order given.
  for (long long price : strToArray(data_->config().constText("price_fubenchongzhi"))) facts.resetPrices.push_back(price);
  return facts;
}

void GetWayLayer::fillList() {
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_gain"));
  // Old rows are removed before the sources are worked out again, so a repeated fill does not
  // stack them.
  if (scroll) scroll->innerContainer().removeAllChildren();
  const std::vector<Row> rows =
      data_ ? data_->config().typeList("st_drop_show", getWayIndex(reward_type), item_id) : std::vector<Row>{};
  sources_ = getWaySources(rows, stageFacts());
  // This node stands in for the list when there is no source at all. It is set before the check
  // for the scroll view, so it is right even without one.
  uimap_.at("Node_yincang").setVisible(sources_.empty());
  if (!scroll) return;
  const float height = getWayListHeight(sources_.size());
  scroll->setInnerContainerSize({kInnerWidth, height});
  scroll->jumpToTop();
  // Counts from 1 because getWayRowY takes the row number that way; the source itself is at i - 1.
  for (std::size_t i = 1; i <= sources_.size(); ++i) {
    // A copy, which the button's handler captures in turn, so a tap does not depend on sources_
    // staying unchanged.
    const DropSource drop = sources_[i - 1];
    UiMap row = UiBuilder::shared().createCellNode("GeneralUIall/Node_gain");
    if (!row.root()) continue;
    row.root()->setPosition(kInnerWidth / 2, getWayRowY(i, height));
    scroll->innerContainer().addChild(row.root());
    if (auto* picture = dynamic_cast<engine::ImageView*>(row.find("Image_way")))
      picture->setImage(drop_sources::picture(drop.kind));
    setText(row, "Text_way_N", getway("name", drop.kind));
    setText(row, "Text_introduce_N", getDes(drop));
    auto& tries = row.at("Text_way_num_N");
    // Only a source that names a particular stage has a number of tries. With arg 0 there is no
    // stage row to read battle_times from, so the label stays hidden.
    const bool stage = drop.kind == DropSource::Stage && drop.arg != 0 && data_;
    tries.setVisible(stage);
    // Tries from the source over the battle_times of the stage: 2 tries of 5 read "2/5".
    if (stage)
      setText(row, "Text_way_num_N",
              std::to_string(drop.tries) + "/" +
                  std::to_string(data_->config().row("st_tollgate", drop.arg).integer("battle_times")));
    const bool open = isOpen(drop);
    row.at("Text_close").setVisible(!open);
    row.at("Button_gain").setVisible(open);
    // A closed source gets no handler, and its button is hidden as well.
    if (open) onRelease(row.find("Button_gain"), true, [this, drop] { goTo(drop); });
  }
}

std::string GetWayLayer::getDes(const DropSource& drop) const {
  const bool stage = data_ && drop.kind == DropSource::Stage && drop.arg != 0;
  const std::string stageName = stage ? data_->config().row("st_tollgate", drop.arg).text("name") : std::string();
  // The item's name is looked up for every source, while the stage name stays empty unless the
  // source names a stage.
  const std::string itemName = CellHelper::frameReward(reward_type, item_id).cfg.text("name");
  return drop_sources::description(drop.kind, drop.arg, stageName, itemName);
}

bool GetWayLayer::isOpen(const DropSource& drop) const {
  // Without player data no level can be checked, and the source counts as open.
  auto levelOpen = [this](int id) { return !data_ || data_->roleData().getOpenLvAndIsOpen(id).open; };
  switch (drop.kind) {
    // A particular stage is open only once it has been won; a stage source with arg 0 names none
    // and is always open.
    case DropSource::Stage: return drop.arg == 0 || drop.won;
    case DropSource::Daily: return levelOpen(FastGoIds::UI_ID_DailyTollgate);
    case DropSource::Rob: return levelOpen(FastGoIds::UI_ID_RobLayer);
    case DropSource::AwakenChest: return levelOpen(FastGoIds::UI_ID_AwakenChestScene);
    default: return true;
  }
}

void GetWayLayer::goTo(const DropSource& drop) {
  auto& go = FastGoHelper::shared();
  // Clears the navigation record before any of the branches below, so no jump starts with the
  // record of an earlier one.
  go.clearRecord();
  // A material's stage remembers the growth page it came from, for the stage dialog's back.
  if (drop.kind == DropSource::Stage && drop.arg != 0 && reward_type == static_cast<int>(Define::Item_Type::EQUIP_UP))
    return go.Goto(FastGoIds::UI_ID_TollgateScene, gotoType_, static_cast<int>(drop.arg));
  // The gold hand has no page to jump to here: the activity message is sent if its hook is set,
  // and this popup closes.
  if (drop.kind == DropSource::GoldHand) {
    if (kitRoutes().sendDailyActivityMsg) kitRoutes().sendDailyActivityMsg(kGoldHandActivity);
    return closeWithEffect();
  }
  // Everything else, including stages of items that are not EQUIP_UP, takes the common jump
  // without gotoType_.
  drop_sources::jump(drop.kind, drop.arg);
}

}  // namespace app
