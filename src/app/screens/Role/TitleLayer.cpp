/*
 * Shows the player's titles as a list of groups beside a detail panel for the selected one, and
 * sends the wear, upgrade and compose requests. The panel is derived afresh from the role, bag and
 * config data on each refresh, so a reply first changes the title records and then redraws. The
 * selected row leads to a group, the group to its title entry, and the entry to the config row
 * that the panel reads. A timer started on entering keeps the expiry line current.
 */
#include "app/screens/Role/TitleLayer.h"

#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/scene/Scheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_title.pb.h"

#include <algorithm>

namespace app {
namespace {

using Item = Define::Item_Type;

void setTitleText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

// Without a running QelInit the bonus is formatted without its description, so the language table
// is not touched.
std::string titleAttrLine(int id, long long value) {
  if (!QelInit::isRunning()) return getAttrString(id, value);
  return getAttrStringAndDes(global::Language(), id, value);
}

const std::string& titleText(std::string_view key) { return kitText("Title", key); }

}  // namespace

// Takes the largest unit that fits at least once and drops the remainder: 90000 seconds give 1
// with "day_X", and 7199 give 1 with "hours_X". Below a minute the seconds are returned as they
// are, zero and negative values included.
TitleTimeLeft titleTimeLeft(std::int64_t seconds) {
  if (seconds >= 86400) return {seconds / 86400, "day_X"};
  if (seconds >= 3600) return {seconds / 3600, "hours_X"};
  if (seconds >= 60) return {seconds / 60, "minutes_X"};
  return {seconds, "seconds_X"};
}

TitleLayer::TitleLayer(DyDataManager* data, std::function<std::int64_t()> serverNow)
    : UILayer(true), data_(data), serverNow_(std::move(serverNow)) {
  setName("TitleLayer");
  auto& map = buildLayout("playermessage/Chenghao");
  onRelease(map.find("Button_back"), true, [this] { close(); });
  onRelease(map.find("Button_wear"), true, [this] { tapWear(); });
  onRelease(map.find("Button_action"), true, [this] { tapAction(); });
  whileShown([this] {
    return kitOnReply(game_cmd::SEquipTitle, [this](const pro_title::SEquipTitle* msg) {
      if (msg) onReply(game_cmd::SEquipTitle, msg->ret(), nullptr);
    });
  });
  // Of the replies handled here, only this one passes its message on, because onReply needs the
  // new title in it to replace the stored entry.
  whileShown([this] {
    return kitOnReply(game_cmd::STitleUpgrade, [this](const pro_title::STitleUpgrade* msg) {
      if (msg) onReply(game_cmd::STitleUpgrade, msg->ret(), msg);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SCombineTitle, [this](const pro_title::SCombineTitle* msg) {
      if (msg) onReply(game_cmd::SCombineTitle, msg->ret(), nullptr);
    });
  });
  whileShown([this] { return kitOnEvent(QelEvent::TitleChange, this, [this] { updateAll(); }); });
  // The list comes first because it fills groups_, from which the detail panel finds the selected
  // title.
  buildList();
  refreshMain();
}

TitleLayer::~TitleLayer() {
  // The timer's callback captures this layer, so it must not outlive it.
  if (timer_) engine::scheduler().cancel(timer_);
}

void TitleLayer::onEnter() {
  UILayer::onEnter();
  // The handle check keeps a second onEnter from starting another timer next to the first.
  if (!timer_) timer_ = engine::scheduler().everySecond([this](float) { refreshTime(); }, this);
}

// Yields 0 when the selection points past the list, as it does when there are no titles. The
// lookups below then depend on finding no entry for group 0.
int TitleLayer::group() const { return selected_ < groups_.size() ? groups_[selected_] : 0; }

// Yields 0 when there is no model or no entry for the group.
std::int64_t TitleLayer::titleId() const {
  const auto* entry = data_ ? data_->roleData().titles().getTitleToGroup(group()) : nullptr;
  return entry ? entry->title_id : 0;
}

// An entry alone does not mean ownership: the player can have a record of a title that is not
// active yet. This flag decides between the upgrade and the compose path throughout the layer.
bool TitleLayer::owned() const {
  const auto* entry = data_ ? data_->roleData().titles().getTitleToGroup(group()) : nullptr;
  return entry && entry->isAct;
}

void TitleLayer::buildList() {
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_titles"));
  if (!scroll || !data_) return;
  scroll->innerContainer().removeAllChildren();
  // Rows and groups are cleared together because they are used in parallel: index i in one belongs
  // to index i in the other.
  rows_.clear();
  groups_.clear();
  for (const auto& [group, entry] : data_->roleData().titles().entries()) groups_.push_back(group);
  // The inner area is at least as tall as the view, so a short list still starts at the top. With
  // 10 groups of 80 and a view of 400 the height is 800. Counting y from the bottom, row 0 is
  // centred at 760 and row 9 at 40.
  const float height = std::max(scroll->contentSize().height, kRowHeight * static_cast<float>(groups_.size()));
  scroll->setInnerContainerSize({scroll->contentSize().width, height});
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    UiMap row = UiBuilder::shared().createCellNode("playermessage/chongbang_checkbox");
    if (!row.root()) continue;
    row.root()->setPosition(scroll->contentSize().width / 2, height - kRowHeight / 2 - kRowHeight * static_cast<float>(i));
    scroll->innerContainer().addChild(row.root());
    // The row keeps the name the title had when the list opened.
    const auto* entry = data_->roleData().titles().getTitleToGroup(groups_[i]);
    setTitleText(row, "Text_row_name", data_->config().row("st_title", entry ? entry->title_id : 0).text("name"));
    // The handler captures the row index, not the group, so it holds only as long as the list is
    // not reordered. A tap on the row already selected does nothing.
    onRelease(row.find("Image_row"), true, [this, i] {
      if (i != selected_) select(i);
    });
    rows_.push_back(std::move(row));
  }
  refreshRows();
}

// Updates only the marks of existing rows. A title group that appears after buildList gets no row
// here, and the names are not touched either.
void TitleLayer::refreshRows() {
  if (!data_) return;
  const auto& titles = data_->roleData().titles();
  for (std::size_t i = 0; i < rows_.size() && i < groups_.size(); ++i) {
    const auto* entry = titles.getTitleToGroup(groups_[i]);
    rows_[i].at("Image_row_selected").setVisible(i == selected_);
    rows_[i].at("Image_row_lock").setVisible(!entry || !entry->isAct);
    rows_[i].at("Image_row_worn").setVisible(entry && entry->is_equipped);
    rows_[i].at("Image_row_red").setVisible(titles.isTitleRedToGroup(groups_[i]));
  }
}

void TitleLayer::select(std::size_t row) {
  // An index outside the list is ignored and the old selection stays.
  if (row >= groups_.size()) return;
  selected_ = row;
  refreshRows();
  refreshMain();
}

void TitleLayer::updateAll() {
  refreshRows();
  refreshMain();
}

// Fills up to three bonus lines, whose node names are the prefix plus 1 to 3. An attribute id of 0
// marks an unused slot, whose line is hidden.
void TitleLayer::showAttrs(std::int64_t id, const std::string& prefix) {
  const Row row = data_->config().row("st_title", id);
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    const auto attr = row.whole("attr_id_" + n);
    auto& line = uimap_.at(prefix + n);
    line.setVisible(attr != 0);
    if (attr != 0) setTitleText(uimap_, prefix + n, titleAttrLine(attr, row.integer("attr_value_" + n)));
  }
}

// Shows what the next level adds, slot by slot: 100 now and 150 next gives a gain of 50 with a
// plus sign. The values are subtracted by slot number, so both config rows must keep the same
// attribute in the same slot.
void TitleLayer::showGains(std::int64_t current, std::int64_t next) {
  const Row now = data_->config().row("st_title", current);
  const Row then = data_->config().row("st_title", next);
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    const auto attr = then.whole("attr_id_" + n);
    auto& gain = uimap_.at("Text_gain_" + n);
    gain.setVisible(attr != 0);
    if (attr != 0)
      setTitleText(uimap_, "Text_gain_" + n,
              "+" + getAttrString(attr, then.integer("attr_value_" + n) - now.integer("attr_value_" + n)));
  }
}

void TitleLayer::showMaterials(std::int64_t id) {
  const Row row = data_->config().row("st_title", id);
  // Starts true and is lowered by any slot that falls short, so a title with no materials
  // configured counts as affordable. tapAction relies on this result instead of counting again.
  haveMaterials_ = true;
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    const auto item = row.integer("material_id_" + n);
    auto& node = uimap_.at("Node_material_" + n);
    node.setVisible(item != 0);
    if (item == 0) continue;
    const auto need = row.integer("material_num_" + n);
    const auto held = data_->bagData().itemNum(item, Item::ITEM);
    // Holding 5 of 3 keeps the flag, while a following slot with 1 of 2 clears it for good and
    // shows "1/2" in red.
    haveMaterials_ = haveMaterials_ && held >= need;
    if (engine::Node* holder = findBelow(node, "ProjectNode_material")) {
      UiMap cell = CellHelper::initWithNode(holder->sharedPtr());
      const ItemData shown{Item::ITEM, item, held};
      CellHelper::setdata(cell, &shown, true);  // a tap opens where to get it
    }
    const FrameRecord frame = CellHelper::frameReward(static_cast<int>(Item::ITEM), item);
    if (auto* name = dynamic_cast<engine::Text*>(findBelow(node, "Text_material_name"))) {
      name->setString(frame.cfg.text("name"));
      const Rgb colour = IconPath::getQualityColor(frame.quality);
      name->setTextColor({colour.r, colour.g, colour.b});
    }
    if (auto* count = dynamic_cast<engine::Text*>(findBelow(node, "Text_material_num"))) {
      count->setString(std::to_string(held) + "/" + std::to_string(need));
      count->setTextColor(held >= need ? engine::Color3B{0, 255, 0} : engine::Color3B{255, 0, 0});
    }
  }
}

void TitleLayer::refreshMain() {
  if (!data_) return;
  const std::int64_t id = titleId();
  const Row row = data_->config().row("st_title", id);
  setTitleText(uimap_, "Text_title_name", row.text("name"));
  if (auto* banner = dynamic_cast<engine::ImageView*>(uimap_.find("Image_banner")))
    banner->setImage("UI/fanyi/playermessage/zi_" + std::to_string(row.integer("type")) + ".png");
  uimap_.at("Image_red").setVisible(data_->roleData().titles().isTitleRedToGroup(group()));
  // An upgrade id of 0 marks the top level of a title.
  const auto next = row.integer("upgrade_config_id");
  const bool own = owned();
  // Current and next level are shown side by side only for an owned title that can still rise.
  // Otherwise the single view is used.
  const bool pair = own && next != 0;
  uimap_.at("Node_single").setVisible(!pair);
  uimap_.at("Node_pair").setVisible(pair);
  auto cellOf = [this](std::string_view name, std::int64_t title) {
    if (engine::Node* holder = uimap_.find(name)) {
      UiMap cell = CellHelper::initWithNode(holder->sharedPtr());
      CellHelper::setTitle(cell, title);
    }
  };
  if (pair) {
    cellOf("ProjectNode_current", id);
    cellOf("ProjectNode_next", next);
    showAttrs(id, "Text_cur_attr_");
    showAttrs(next, "Text_next_attr_");
    showGains(id, next);
  } else {
    cellOf("ProjectNode_title", id);
    showAttrs(id, "Text_attr_");
  }
  setTitleText(uimap_, "Text_cost", titleText(own ? "UpgradeCost" : "SynthesisOfConsumption"));
  setTitleText(uimap_, "Text_action", titleText(own ? "Upgrade" : "synthetic"));
  // The lower part: the materials to list, or a line of text.
  std::string line;
  std::int64_t materialsOf = 0;
  // An owned title at its top level shows a line of text, an owned one below it lists the
  // materials of the next level, and an unowned one that can be composed lists its own. The
  // remaining case is an unowned title that cannot be composed, which shows its description.
  if (own && next == 0) line = row.integer("can_compose") == 1 ? row.text("desc") : titleText("titleReachedLevel");
  else if (own) materialsOf = next;
  else if (row.integer("can_compose") == 1) materialsOf = id;
  else line = row.text("desc");
  uimap_.at("Node_materials").setVisible(materialsOf != 0);
  setTitleText(uimap_, "Text_desc", line);
  // Nothing listed: nothing to upgrade or compose with, whatever the last list said.
  if (materialsOf != 0) showMaterials(materialsOf);
  else haveMaterials_ = false;
  const auto* entry = data_->roleData().titles().getTitleToGroup(group());
  const bool worn = entry && entry->is_equipped;
  // An unowned title can be activated once the bag holds the item that composing it yields. The id
  // is tested for 0 first, as 0 means the title has no such item.
  const bool activation = !own && row.integer("compose_target_item") != 0 &&
                          data_->bagData().itemNum(row.integer("compose_target_item"), Item::ITEM) > 0;
  uimap_.at("Image_worn").setVisible(own && worn);
  // The same button has two roles: wearing an owned title that is not worn yet, and activating an
  // unowned one whose item is held.
  uimap_.at("Button_wear").setVisible(own ? !worn : activation);
  uimap_.at("Button_action").setVisible(materialsOf != 0);
  refreshTime();
}

void TitleLayer::refreshTime() {
  const auto* entry = data_ ? data_->roleData().titles().getTitleToGroup(group()) : nullptr;
  // Without a clock the time counts as 0, so any positive expiry is then treated as still ahead.
  const std::int64_t now = serverNow_ ? serverNow_() : 0;
  std::string line;
  // An expiry of 0 or one already passed leaves the line empty, which also clears the text of the
  // title selected before.
  if (entry && entry->expiration_time > now) {
    const TitleTimeLeft left = titleTimeLeft(entry->expiration_time - now);
    line = kitText("thomas", "Residualtime") + fillText(titleText(left.unit), {static_cast<long long>(left.amount)});
  }
  setTitleText(uimap_, "Text_time", line);
}

void TitleLayer::tapWear() {
  if (!data_) return;
  const bool own = owned();
  const Row row = data_->config().row("st_title", titleId());
  const bool activation = !own && data_->bagData().itemNum(row.integer("compose_target_item"), Item::ITEM) > 0;
  // The id is fixed before the question is shown, so the answer applies to the title the player
  // was asked about.
  const std::int64_t id = titleId();
  std::weak_ptr<engine::Node> self = sharedPtr();
  Alert::show("", titleText(activation ? "wear1" : "wear2"), Alert::TYPE_YES_NO, [this, self, id](std::optional<bool> yes) {
    // The dialog can be answered after this layer is gone. The weak pointer is tested before any
    // member is used, and a dismissal without an answer counts as no.
    if (self.expired() || !yes.value_or(false)) return;
    // The power is recorded before the request goes out, since the gain is shown only after the
    // server has confirmed the change.
    TeamPower(*data_).recordPower();
    pro_title::CEquipTitle msg;
    msg.set_title_id(static_cast<int>(id));
    kitSend(game_cmd::CEquipTitle, msg);
  });
}

void TitleLayer::tapAction() {
  // Uses the flag left by the last refreshMain, which is false when no materials are listed.
  if (!haveMaterials_) return MoveMessage::show(kitText("public", "material_short"));
  if (!data_) return;
  const int id = static_cast<int>(titleId());
  if (owned()) {
    TeamPower(*data_).recordPower();
    pro_title::CTitleUpgrade msg;
    msg.set_title_id(id);
    return kitSend(game_cmd::CTitleUpgrade, msg);
  }
  pro_title::CCombineTitle msg;
  msg.set_title_id(id);
  kitSend(game_cmd::CCombineTitle, msg);
}

void TitleLayer::onReply(std::uint32_t cmd, int ret, const pro_title::STitleUpgrade* upgraded) {
  if (!data_) return;
  // A refused request shows its error and leaves the records and the panel as they were.
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  auto& titles = data_->roleData().titles();
  if (cmd == game_cmd::SEquipTitle) {
    titles.wearTitle(group());
  } else if (upgraded) {
    const auto& fresh = upgraded->new_title();
    // The group keeps its place while its entry is replaced by the next level, so the selected row
    // now resolves to the new title id.
    titles.TitleUpgrade(group(), {fresh.title_id(), fresh.is_equipped(), fresh.expiration_time()});
  }
  const std::int64_t composed = data_->config().row("st_title", titleId()).integer("compose_target_item");
  updateAll();
  if (cmd == game_cmd::SCombineTitle) {
    // Composing yields one activation item and not the title itself, so the reward is shown and
    // the power steps are skipped. With the item in the bag, refreshMain offers the activation
    // button.
    RewardAlert::show({RewardInfo{static_cast<int>(Item::ITEM), composed, 1}});
    return;
  }
  kitShowPowerGain();
  kitEvent(QelEvent::GCEchange);
}

}  // namespace app
