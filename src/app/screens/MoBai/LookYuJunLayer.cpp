/*
 * Shows a friend's line-up on two pages, the heads and a scrolling list of hero bonds. The
 * constructor must fill the list first: UpDataScroll counts the active bonds of each position into
 * counters_, and setFightPets then prints those counts beside the heads. Both pages are filled
 * once, and the toggle button only changes which page's nodes are visible.
 */
#include "app/screens/MoBai/LookYuJunLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/MoBai/MoBaiRules.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

using namespace social;

namespace {
// Positions 1 to 6 have bond labels and can appear in the bond list; positions 7 to 14 show only a
// head with a name.
constexpr int kPositions = 14;

Row heroRow(std::int64_t id) { return kitRow("st_hero", id); }
// A level of 3 gives "+3"; 0 or less gives an empty text, so no "+0" follows a name.
std::string plusText(int n) { return n > 0 ? "+" + std::to_string(n) : std::string(); }
void setNodeImage(engine::Node* node, const std::string& path) {
  if (auto* image = dynamic_cast<engine::ImageView*>(node)) image->setImage(path);
}
void hideBelow(engine::Node& holder, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (auto* node = findBelow(holder, name)) node->setVisible(false);
}
// A group of 0 stands for a hero without bonds. That case and a missing model both give an empty
// list, so callers can loop or count without a test.
std::vector<Row> bondsOf(std::int64_t group) {
  DyDataManager* model = kitModel();
  return model && group != 0 ? model->config().list("st_hero_combinationArray", group) : std::vector<Row>{};
}
}  // namespace

LookYuJunLayer::LookYuJunLayer(FriendInteractionData& record) : UILayer(true), record_(record) {
  setName("LookYuJunLayer");
  auto& map = buildLayout("JJC/squad/Node_squad_jiban");
  onRelease(map.find("Button_close"), true, [this] { OnExit(); });
  if (auto* toggle = map.find("Button_jiban")) {
    toggle->setTag(2);
    onRelease(toggle, true, [this] { showPage(page_ == 1 ? 2 : 1); });
  }
  // Labels of all six positions start hidden, and setFightPets shows them again for the positions
  // that hold a hero.
  for (int k = 1; k <= 6; ++k)
    for (const char* name : {"Text_Mrl_", "Text_jiban_", "Text_jiban_N_"}) setShown(map, name + std::to_string(k), false);
  UpDataScroll();
  for (int position = 1; position <= kPositions; ++position) {
    // The layout numbers its heads in two series: position 6 is FileNode_fight_6, position 7 is
    // FileNode_1 and position 14 is FileNode_8.
    const std::string name = position <= 6 ? "FileNode_fight_" + std::to_string(position) : "FileNode_" + std::to_string(position - 6);
    if (auto* head = map.find(name)) setFightPets(*head, position);
  }
  showPage(1);
  openEffect();
}

void LookYuJunLayer::OnExit() {
  // Keeps the layer alive until this method returns, even if close() drops the owner's reference.
  auto keep = shared_from_this();
  close();
}

void LookYuJunLayer::showPage(int page) {
  page_ = page;
  setShown(uimap_, "Node_34", page == 1);
  setShown(uimap_, "Text_jiban", page == 1);
  setShown(uimap_, "ScrollView_3", page == 2);
  setShown(uimap_, "Text_rentun", page == 2);
}

// Counts a line for each configured bond, active or not, since inactive ones are listed too. An
// empty position takes no height.
float LookYuJunLayer::GetCellHeight(int position) const {
  const FriendHeroRecord* pet = record_.GetHero(position);
  if (!pet) return 0;
  const std::size_t bonds = bondsOf(heroRow(pet->hero_id).integer("combination_id")).size();
  return kHeaderHeight + kLineHeight * static_cast<float>(bonds);
}

void LookYuJunLayer::UpDataScroll() {
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_3"));
  std::vector<int> listed;
  for (int position = 1; position <= 6; ++position)
    if (const FriendHeroRecord* pet = record_.GetHero(position); pet && heroRow(pet->hero_id).integer("combination_id") != 0)
      listed.push_back(position);
  float total = 0;
  for (int position : listed) total += GetCellHeight(position);
  ViewedPet viewed;
  for (int s : record_.heroSlots()) viewed.formation.insert(record_.GetHero(s)->hero_id);
  if (scroll) {
    scroll->innerContainer().removeAllChildren();
    // The container is at least as tall as the view, and total takes over that height so that a
    // short list still starts at the top: cells of 300 in a view of 400 are laid out from 400
    // down.
    const float height = std::max(total, scroll->contentSize().height);
    scroll->setInnerContainerSize({scroll->contentSize().width, height});
    // The y axis points up, so this offset brings the tops together: a view of 400 and a container
    // of 1000 give -600, and the list opens at its first cell.
    scroll->setInnerContainerPosition({0, scroll->contentSize().height - height});
    total = height;
  }
  const float width = scroll ? scroll->contentSize().width : 600;
  float above = 0;
  const engine::Color3B green{0, 255, 0}, white{255, 255, 255};
  for (int position : listed) {
    const FriendHeroRecord* pet = record_.GetHero(position);
    const Row row = heroRow(pet->hero_id);
    // above is the height taken by the cells already placed, so each header goes directly below
    // the previous cell.
    const float headerY = total - above - kHeaderHeight / 2;
    if (scroll) {
      auto header = engine::ImageView::create("UI/BagUI/hpbjui_di2.png");
      header->setContentSize({width - 20, kHeaderHeight - 6});
      header->setPosition(width / 2, headerY);
      scroll->innerContainer().addChild(header);
      // A hero id below 1000 is listed under the friend's name instead of the name in the hero's
      // row.
      auto name = engine::Text::create(pet->hero_id < 1000 ? record_.GetFriendInfo().name : row.text("name"), "SIMHEI.TTF", 18);
      name->setTextColor(kitQualityColor(row.whole("quality")));
      name->setPosition(width / 2, headerY);
      scroll->innerContainer().addChild(name);
    }
    viewed.pet = pet;
    viewed.equips = record_.GetEquip(position);
    viewed.treasures = record_.GetTreasure(position);
    int active = 0, line = 0;
    // Goes by group_seq and not by the order of the rows, so the lines come out sorted. A number
    // without a row is skipped and leaves no gap, because line only advances for a bond that was
    // found; of two rows with the same number, the later one is used.
    for (int seq = 1; seq <= 14; ++seq) {
      Row bond;
      for (const Row& r : bondsOf(row.integer("combination_id")))
        if (r.integer("group_seq") == seq) bond = r;
      if (!bond) continue;
      const bool on = IsActivate(bond, viewed);
      active += on;
      // Only the drawing depends on the scroll view. The counting goes on without it, since the
      // heads page and the total need the numbers too.
      if (scroll) {
        auto text = engine::Text::create(fillText("[%s],%s", {bond.text("name"), bond.text("desc")}), "SIMHEI.TTF", 18);
        text->setTextAreaSize({550, 20});
        text->setAnchorPoint({0, 1});
        text->setPosition(20, headerY - kHeaderHeight / 2 - kHeaderHeight / 4 - kLineHeight * static_cast<float>(line) + 10);
        text->setTextColor(on ? green : white);
        // Above the next cell's header, which the last line's descenders reach.
        scroll->innerContainer().addChild(text, 1);
      }
      ++line;
    }
    counters_[static_cast<std::size_t>(position - 1)] = active;
    above += GetCellHeight(position);
  }
  int sum = 0;
  for (int c : counters_) sum += c;
  setLabel(uimap_, "Text_jiban_total", fillText(kitText("Leagues", "Total_JiBan"), {static_cast<long long>(sum)}));
}

void LookYuJunLayer::setFightPets(engine::Node& head, int position) {
  hideBelow(head, {"Image_shengpin", "Image_wenhao"});
  auto* node = findBelow(head, "Node_head");
  auto* empty = findBelow(head, "Node_head_no");
  const FriendHeroRecord* pet = record_.GetHero(position);
  if (node) node->setVisible(pet != nullptr);
  if (empty) {
    empty->setVisible(pet == nullptr);
    if (auto* text = findBelow(*empty, "Text_3")) text->setVisible(false);
  }
  if (!pet) {
    // The cover marks a position the friend's level has not opened: with a required level of 30 it
    // shows at level 29 and is gone at level 30.
    const bool open = record_.GetFriendInfo().level >= kitRow("st_formation_active", position).integer("player_level");
    if (empty)
      if (auto* cover = findBelow(*empty, "Image_huidi")) cover->setVisible(!open);
    return;
  }
  if (node) hideBelow(*node, {"Text_num", "Image_shengji", "Image_suipian", "Text_1", "Image_select", "Image_new"});
  const Row row = heroRow(pet->hero_id);
  const engine::Color3B colour = kitQualityColor(row.whole("quality"));
  setNodeImage(findBelow(head, "Image_touxiang"), global::IconPath().heroHeadIcon(row.whole("icon_id")));
  setNodeImage(findBelow(head, "Image_border"), global::IconPath().cellQualityIcon(row.whole("quality")));
  auto* caption = dynamic_cast<engine::Text*>(findBelow(head, "Text_2"));
  // These positions carry their name on the head itself and return here, before the labels and
  // counters that exist for positions 1 to 6 only.
  if (position >= 7) {
    setNodeImage(findBelow(head, "Image_yuanfen"), "UI/gonggong/a42.png");
    if (caption) {
      caption->setVisible(true);
      caption->setString(row.text("name") + plusText(pet->breakup_level));
      caption->setTextColor(colour);
    }
    return;
  }
  setNodeImage(findBelow(head, "Image_yuanfen"), "UI/gonggong/a41.png");
  if (caption) caption->setVisible(false);
  const std::string k = std::to_string(position);
  for (const char* name : {"Text_Mrl_", "Text_jiban_", "Text_jiban_N_"}) setShown(uimap_, name + k, true);
  const Row owner = heroRow(record_.GetFriendInfo().hero_id);
  auto* label = dynamic_cast<engine::Text*>(uimap_.find("Text_Mrl_" + k));
  if (label) {
    // Position 1 shows the friend's own name, coloured by the quality of the hero in the friend's
    // info; the others use the name and colour of the hero placed there.
    label->setString((position == 1 ? record_.GetFriendInfo().name : row.text("name")) + plusText(pet->breakup_level));
    label->setTextColor(position == 1 ? kitQualityColor(owner.whole("quality")) : colour);
  }
  // Reads the count stored by UpDataScroll, which therefore has to run before this method.
  setLabel(uimap_, "Text_jiban_N_" + k, std::to_string(counters_[static_cast<std::size_t>(position - 1)]));
}

}  // namespace app
