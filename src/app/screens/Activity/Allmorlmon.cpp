/*
 * Runs a picker that offers reward rows in tabs and sends the ticked one as a claim. The
 * constructor sorts the rows into datatable_ by career, and PressCheckBox passes one tab's rows to
 * UpDataScroll, which rebuilds the grid and drops the former choice. choose keeps chosenAt_ (the
 * position) and choice_ (the `sub_id`) in step, and receive copies choice_ into the claim. The
 * event goes out only after the layer has closed.
 */
#include "app/screens/Activity/Allmorlmon.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/roads/BattleRoads.h"
#include "app/roads/Roads.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {
constexpr const char* kTicked = "UI/BagUI/hpscui_duihao2.png";
constexpr const char* kPlain = "UI/BagUI/hpcsui_di4.png";
}  // namespace

// Tab 4 is never the opening one: a career of 4 gives 1, like any other value outside 1 to 3.
int Allmorlmon::openingTab(std::optional<int> career) {
  if (!career) return 3;
  return *career >= 1 && *career <= 3 ? *career : 1;
}

Allmorlmon::Allmorlmon(long long propId, std::optional<int> career, MissionClaim claim) : UILayer(true), claim_(claim) {
  buildLayout("GeneralUIall/Allmorlmon/all");
  onRelease(uimap_.find("Button_no"), false, [this] { close(); });
  onRelease(uimap_.find("Button_recive"), true, [this] { receive(); });
  if (auto* model = kitModel())
    for (const Row& row : model->config().list("st_reward_choice", kitRow("st_prop", propId).integer("param1"))) {
      // Career c goes to slot c - 1; a row with a career outside 1 to 4 appears in no tab.
      const auto c = row.integer("career");
      if (c >= 1 && c <= kTabs) datatable_[c - 1].push_back(row);
    }
  for (int t = 1; t <= kTabs; ++t)
    if (auto* tabNode = uimap_.find("Node_checkbox_" + std::to_string(t)))
      onRelease(tabNode->childByTag(1), true, [this, t] { PressCheckBox(t); });
  // Must follow the filling of datatable_, which it draws from. It is silent because nobody has
  // tapped.
  PressCheckBox(openingTab(career), false);
  openEffect();
}

void Allmorlmon::PressCheckBox(int tab, bool withSound) {
  if (tab < 1 || tab > kTabs) return;
  if (withSound) {
    kitSound("touch_name");
    kitSound("Effect_qieye");
  }
  tab_ = tab;
  // Each tab node holds its plain look under tag 1 and its chosen look under tag 2; one of them
  // shows at a time.
  for (int t = 1; t <= kTabs; ++t)
    if (auto* tabNode = uimap_.find("Node_checkbox_" + std::to_string(t))) {
      if (auto* normal = tabNode->childByTag(1)) normal->setVisible(t != tab);
      if (auto* chosen = tabNode->childByTag(2)) chosen->setVisible(t == tab);
    }
  UpDataScroll(datatable_[tab - 1]);
}

// Takes the rows by value, so sorting them leaves datatable_ as it was loaded.
void Allmorlmon::UpDataScroll(std::vector<Row> rows) {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_all"));
  if (!list) return;
  list->removeAllChildren();
  cells_.clear();
  subIds_.clear();
  choice_ = 0;
  chosenAt_ = -1;
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.integer("sub_id") < b.integer("sub_id"); });
  // Rounds up: 9 rows give (9 + 3) / 4 = 3 lines, 546 high. The inner height is never less than
  // the view's, so a short list still starts at the top edge.
  const std::size_t lines = (rows.size() + kPerLine - 1) / kPerLine;
  const float inner = std::max(kLineHeight * static_cast<float>(lines), list->contentSize().height);
  list->setInnerContainerSize({list->contentSize().width, inner});
  for (std::size_t k = 0; k < rows.size(); ++k) {
    UiMap cell = UiBuilder::shared().createCellNode("GeneralUIall/Allmorlmon/node_all");
    if (!cell.root()) continue;
    // Cell centres, with y counted down from the inner top: k = 5 is the second cell of the second
    // line, at x = 170 * 1.5 = 255 and y = inner - 182 - 91.
    const float x = kCellWidth * (static_cast<float>(k % kPerLine) + 0.5f);
    const float y = inner - kLineHeight * static_cast<float>(k / kPerLine) - kLineHeight / 2;
    cell.root()->setPosition(x, y);
    list->addChild(cell.root());
    const Row& row = rows[k];
    const Row pet = kitRow("st_hero", row.integer("item_id"));
    // Both tests are needed: `item_id` is looked up in st_hero whatever the reward type, so
    // another kind of reward could share its number with a pet.
    const bool isPet = row.integer("reward_type") == static_cast<int>(Define::Reward_Type::RW_HERO) && pet.integer("is_pet") == 1;
    if (auto* node = cell.find("FileNode_1")) {
      UiMap item = CellHelper::initWithNode(node->sharedPtr());
      CellHelper::setCell(item, row.whole("reward_type"), row.integer("item_id"), row.integer("number"), !isPet);
      if (isPet)
        if (auto* icon = item.find("Image_itemIcon"))
          onRelease(icon, false, [hero = row.integer("item_id")] {
            Roads::shared().take(battle_road::PetAppear, PetPresentation{hero, {}, false});
          });
    }
    if (auto* name = dynamic_cast<engine::Text*>(cell.find("Text_43"))) {
      name->setString(pet.text("name"));
      name->setTextColor(kitQualityColor(pet.whole("quality")));
    }
    onRelease(cell.find("CheckBox_1"), true, [this, k] { choose(k); });
    // Filled together with cells_, so that one position reads both.
    subIds_.push_back(row.whole("sub_id"));
    cells_.push_back(std::move(cell));
  }
  list->jumpToTop();
}

void Allmorlmon::choose(std::size_t position) {
  if (position >= cells_.size()) return;
  // A second tap on the ticked cell clears it: with chosenAt_ at 2, position 2 gives -1 and
  // choice_ 0.
  const bool clear = chosenAt_ == static_cast<long long>(position);
  chosenAt_ = clear ? -1 : static_cast<long long>(position);
  choice_ = clear ? 0 : subIds_[position];
  for (std::size_t k = 0; k < cells_.size(); ++k)
    if (auto* box = dynamic_cast<engine::ImageView*>(cells_[k].find("CheckBox_1")))
      box->setImage(static_cast<long long>(k) == chosenAt_ ? kTicked : kPlain);
}

void Allmorlmon::receive() {
  if (choice_ == 0) return MoveMessage::show(kitText("Activity", "Activity_29_2"));
  MissionClaim claim = claim_;
  claim.sub_id = choice_;
  // Holds the layer until the end of the call, since closing may release its last other owner. The
  // claim is already a local copy, so sending it reads no member.
  auto keep = shared_from_this();
  close();
  engine::eventDispatcher().dispatchCustom(std::string(activity_notice::SendCFetchActiveMissionReward), claim);
}

}  // namespace app
