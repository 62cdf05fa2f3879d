/*
 * Shows the formation of the visited player, with the details of one selected pet, and lets the
 * player worship that pet. setData is the hub: it stores the selected slot, moves the heads, loads
 * the model and passes the pet to the methods that fill equipment, treasures, attributes, bonds
 * and the worship controls. Everything shown is read from the shared visited record, which can be
 * absent. sendWorship asks for the pet in the selected slot, and onWorship writes the result into
 * the shared records, redraws the controls and opens a result popup, from which a second worship
 * can be asked.
 */
#include "app/screens/MoBai/MoBaiLayer.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/records/MoBai/MoBaiRules.h"
#include "app/roads/CallRoads.h"
#include "app/roads/Roads.h"
#include "app/roads/SocialServices.h"
#include "app/screens/MoBai/LookYuJunLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardInfo.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_friend_visit.pb.h"

#include <algorithm>

namespace app {

using namespace social;

namespace {

// Tag of the mark below a head's frame; setMoBai switches it for the six lineup heads.
constexpr int kWorshipMark = 350;
// How far the selected head stands out to the right of its place in the layout.
constexpr float kShift = 30;
// Slots from this number on are reinforcements. The same number is the key of the
// st_formation_active row that tells from which player level they are open.
constexpr int kFirstReinforcement = 7;

Row hero(std::int64_t staticId) { return kitRow("st_hero", staticId); }
engine::Color3B qualityColour(const Row& row) { return kitQualityColor(row.whole("quality")); }

void setImage(engine::Node* node, const std::string& path) {
  if (auto* image = dynamic_cast<engine::ImageView*>(node)) image->setImage(path);
}
// With a holder only the nodes below it are searched, which is needed because the equipment and
// treasure cells repeat the same child names. A null holder searches the whole layout.
void setColouredLabel(UiMap& map, engine::Node* holder, std::string_view name, const std::string& text, engine::Color3B colour) {
  auto* label = dynamic_cast<engine::Text*>(holder ? findBelow(*holder, name) : map.find(name));
  if (!label) return;
  label->setString(text);
  label->setTextColor(colour);
}
// Zero and less give no text at all: a name with level 3 ends in "+3", with level 0 it stands
// alone.
std::string plus(int n) { return n > 0 ? "+" + std::to_string(n) : std::string(); }

}  // namespace

MoBaiLayer::MoBaiLayer(bool ismobai) : UILayer(true), ismobai_(ismobai) {
  setName("MoBaiLayer");
  auto& map = buildLayout("JJC/squad/Node_squad");
  if (auto* head = map.find("FileNode_head_1")) {
    const char* parts[] = {"Image_border_morlomon", "Image_huise_di", "Text_name"};
    // The resting places are read from the first head and used for all six, so the six must share
    // one inner layout. This has to happen before setData starts to move them.
    for (std::size_t k = 0; k < 3; ++k)
      if (auto* part = findBelow(*head, parts[k])) baseX_[k] = part->position().x;
  }
  // Both label texts are templates that later calls overwrite, so they are kept before the first
  // setData.
  if (auto* apt = dynamic_cast<engine::Text*>(map.find("Text_qianli"))) aptitudeFormat_ = apt->string();
  if (auto* count = dynamic_cast<engine::Text*>(map.find("Text_mobai_num_N"))) countFormat_ = count->string();
  onRelease(map.find("Button_close"), true, [this] { OnExit(); });
  onRelease(map.find("Button_mobai"), true, [this] { sendWorship(1); });
  // Runs before drawHeads and setData so that both read the record in its sorted state.
  if (FriendInteractionData* data = record()) sortByType(*data);
  drawHeads();
  setData(1);
  openEffect();
}

// Looked up at each call instead of being stored, so the view never holds on to an old pointer;
// callers must expect null.
FriendInteractionData* MoBaiLayer::record() const {
  auto& home = SocialServices::current();
  return home.visiting;
}

int MoBaiLayer::maxWorships() const { return kitConstInt("mobai_times"); }

void MoBaiLayer::onEnter() {
  whileShown([this] { return kitOnReply(game_cmd::SFriendCult, [this](const pro_friend_visit::SFriendCult* m) { onWorship(m); }); });
  // onceMore_ owns this listener, and OnExit lets it go before the layer closes, since the handler
  // captures this.
  onceMore_ = engine::eventDispatcher().addCustom("Message_OnceMore", [this](const engine::CustomEvent& e) {
    // Only this view's result popup asks for a diamond worship: another popup's again button
    // must not spend diamonds here.
    const int* tag = std::any_cast<int>(&e.payload);
    // The cast gives null when the payload is not an int, so such an event is ignored just like
    // one with another tag.
    if (!tag || *tag != kResultTag) return;
    // Type 2 is the diamond worship, while the button of this view sends type 1.
    sendWorship(2);
  });
  UILayer::onEnter();
}

void MoBaiLayer::OnExit() {
  kitEvent(QelEvent::RedDot);
  onceMore_.reset();
  kitEvent(QelEvent::MoBaiValue);
  // The record is emptied only outside worship mode; in worship mode it stays filled after the
  // view closes. Both events go out before the reset, so a listener that runs at once still finds
  // the data.
  if (!ismobai_)
    if (FriendInteractionData* data = record()) data->reset();
  // Holds the object until the method ends, as close() may release the last other reference.
  auto keep = shared_from_this();
  close();
}

// Each head is first set to its empty look and then filled if the slot has a pet, so a missing
// record gives six empty heads.
void MoBaiLayer::drawHeads() {
  FriendInteractionData* data = record();
  const std::string owner = data ? data->GetFriendInfo().name : std::string();
  for (int slot = 1; slot <= 6; ++slot) {
    engine::Node* head = uimap_.find("FileNode_head_" + std::to_string(slot));
    if (!head) continue;
    auto* frame = findBelow(*head, "Image_border_morlomon");
    auto* empty = findBelow(*head, "Node_no");
    if (frame) frame->setVisible(false);
    if (empty) {
      empty->setVisible(true);
      setImage(findBelow(*empty, "Image_mobai_back_no"), "UI/buzhentu/hpwmui_di1.png");
      if (auto* open = findBelow(*empty, "Text_kaiqi_N")) open->setVisible(false);
    }
    if (auto* grey = findBelow(*head, "Image_huise_di")) grey->setVisible(false);
    const FriendHeroRecord* pet = data ? data->GetHero(slot) : nullptr;
    auto* caption = dynamic_cast<engine::Text*>(findBelow(*head, "Text_name"));
    if (caption) caption->setVisible(pet != nullptr);
    if (!pet) continue;
    const Row row = hero(pet->hero_id);
    if (frame) {
      frame->setVisible(true);
      setImage(frame, "UI/buzhentu/hpwmui_di" + std::to_string(row.integer("quality")) + ".png");
    }
    if (empty) empty->setVisible(false);
    auto* icon = findBelow(*head, "Image_touxiang");
    setImage(icon, kitHeadIconBZ(row.whole("icon_id")));
    // An id below 10 is captioned with the name of the visited player instead of the name in the
    // table.
    if (caption) caption->setString(pet->hero_id < 10 ? owner : row.text("name"));
    // Only filled slots get a tap handler. A tap on the slot already selected does nothing, which
    // spares loading its model again.
    if (icon) onRelease(icon, true, [this, slot] { if (slot != slot_) setData(slot); });
  }
  // The reinforcement frame shows one of the reinforcements, and opens the bond view.
  engine::Node* reinforcement = uimap_.find("FileNode_head_yuanjun");
  // Without a record the reinforcement frame stays as the layout has it.
  if (!reinforcement || !data) return;
  const FriendHeroRecord* backup = nullptr;
  for (int slot : data->heroSlots())
    if (slot >= kFirstReinforcement) backup = data->GetHero(slot);
  auto* frame = findBelow(*reinforcement, "Image_border_morlomon");
  auto* empty = findBelow(*reinforcement, "Node_no");
  if (frame) frame->setVisible(backup != nullptr);
  if (empty) empty->setVisible(backup == nullptr);
  if (empty)
    if (auto* open = findBelow(*empty, "Text_kaiqi_N")) open->setVisible(false);
  if (auto* mark = frame ? frame->childByTag(kWorshipMark) : nullptr) mark->setVisible(false);
  if (backup) setImage(findBelow(*reinforcement, "Image_touxiang"), kitHeadIconBZ(hero(backup->hero_id).whole("icon_id")));
  // Measured by the level of the visited player, not by that of the player looking on.
  const bool open = data->GetFriendInfo().level >= kitRow("st_formation_active", kFirstReinforcement).integer("player_level");
  // The icon takes the tap when there is a reinforcement, otherwise the background of the empty
  // frame does, so the bond view can be opened in both cases.
  engine::Node* target = backup ? findBelow(*reinforcement, "Image_touxiang") : (empty ? findBelow(*empty, "Image_mobai_back_no") : nullptr);
  if (target && open)
    onRelease(target, true, [this] {
      // The record is looked up again at the tap, because LookYuJunLayer takes it by reference and
      // the pointer from drawing time may be outdated.
      if (FriendInteractionData* d = record()) addChild(std::make_shared<LookYuJunLayer>(*d), 10);
    });
}

// Selects a slot and redraws all that depends on it. slot_ is set first, as sendWorship and
// onWorship work on the slot it names.
void MoBaiLayer::setData(int slot) {
  slot_ = slot;
  FriendInteractionData* data = record();
  for (int k = 1; k <= 6; ++k) {
    engine::Node* head = uimap_.find("FileNode_head_" + std::to_string(k));
    if (!head) continue;
    const char* parts[] = {"Image_border_morlomon", "Image_huise_di", "Text_name"};
    for (std::size_t p = 0; p < 3; ++p)
      if (auto* part = findBelow(*head, parts[p])) {
        // A move still running from an earlier tap would pull against the new one.
        part->stopAllActions();
        // The goal is counted from the resting place and not from the present one, so quick
        // changes never add up: the chosen head goes to base + 30, the others to base.
        part->runAction(engine::MoveTo::create(0.2f, engine::Vec2{baseX_[p] + (k == slot ? kShift : 0.f), part->position().y}));
      }
  }
  const FriendHeroRecord* pet = data ? data->GetHero(slot) : nullptr;
  if (auto* panel = uimap_.find("Panel_jinglin")) {
    // Emptied before anything is loaded, so the former pet's model goes even if the slot is empty
    // or no model can be loaded.
    panel->removeAllChildren();
    if (pet) {
      auto model = ModelLoader::forClient().loadPetModleSp(hero(pet->hero_id).whole("icon_id"));
      if (model) {
        model->setPosition(panel->contentSize().width / 2, 20);
        ModelLoader::checkActionSp(*model, "stand");
        panel->addChild(model);
      }
    }
  }
  // An empty slot shows nothing of a pet and looks nothing up.
  const std::vector<std::string> petParts = {"Node_equip_info", "Node_attr", "Node_bonds"};
  for (const auto& part : petParts) setShown(uimap_, part, pet != nullptr);
  // setMoBai runs for an empty slot too, to hide the button and the counter and refresh the marks
  // on the heads.
  if (!pet) return setMoBai(nullptr, slot);
  setEquip(*pet, slot);
  setBaoju(slot);
  setAttribute(*pet, slot);
  setJiBan(*pet, slot);
  setMoBai(pet, slot);
}

void MoBaiLayer::setEquip(const FriendHeroRecord&, int slot) {
  FriendInteractionData* data = record();
  const auto* equips = data ? data->GetEquip(slot) : nullptr;
  DyDataManager* model = kitModel();
  for (int place = 1; place <= 4; ++place) {
    engine::Node* holder = uimap_.find("FileNode_equip_" + std::to_string(place));
    if (!holder) continue;
    auto* node = findBelow(*holder, "Node_equip");
    auto* none = findBelow(*holder, "Node_equip_no");
    // The list is filled by position, place 1 being index 0: with two entries, places 1 and 2 show
    // equipment and 3 and 4 the empty frame. No record means four empty frames.
    const bool present = equips && static_cast<int>(equips->size()) >= place;
    if (node) node->setVisible(present);
    if (none) none->setVisible(!present);
    if (!present || !node || !model) continue;
    for (const char* mark : {"Image_shengji", "Image_shengpin", "Image_select", "Image_huidi"})
      if (auto* m = findBelow(*node, mark)) m->setVisible(false);
    const FriendEquipRecord& e = (*equips)[static_cast<std::size_t>(place - 1)];
    // Two rows of the same equipment type are joined: the wakeup level gives the icon and the
    // name, the grade gives the name's suffix and the colour.
    const Row wake = model->config().GetDoubleArray("st_equip_wakeup", e.type, e.equip_wakeup_level);
    const Row grade = model->config().GetDoubleArray("st_equip_upgrade", e.type, e.equip_grade);
    setImage(findBelow(*node, "Image_equip"), "UI/icon/zhuangbei/" + std::to_string(wake.integer("icon_id")) + ".png");
    setColouredLabel(uimap_, node, "Text_name", wake.text("equip_name") + grade.text("equip_name_suffix"),
                     kitQualityColor(grade.whole("quality")));
    if (auto* level = dynamic_cast<engine::Text*>(findBelow(*node, "Text_num"))) level->setString("+" + std::to_string(e.equip_level));
    setImage(findBelow(*node, "Image_border"), "UI/GeneralUI/daojukuang/shengjie" + std::to_string(e.equip_grade) + ".png");
    // One wakeup level is turned into a number of stars and the picture they share; stars beyond
    // that number are hidden.
    const WakeMarks marks = wakeupMarks(e.equip_wakeup_level);
    for (int k = 1; k <= 5; ++k) {
      auto* star = findBelow(*node, "Image_jinglian_" + std::to_string(k));
      if (!star) continue;
      star->setVisible(k <= marks.count);
      if (k <= marks.count) setImage(star, marks.image);
    }
  }
}

// Works like setEquip with two places, but one table row gives icon, name and colour.
void MoBaiLayer::setBaoju(int slot) {
  FriendInteractionData* data = record();
  const auto* treasures = data ? data->GetTreasure(slot) : nullptr;
  for (int place = 1; place <= 2; ++place) {
    engine::Node* holder = uimap_.find("FileNode_baoju_" + std::to_string(place));
    if (!holder) continue;
    auto* node = findBelow(*holder, "Node_baoju");
    auto* none = findBelow(*holder, "Node_baoju_no");
    if (auto* red = findBelow(*holder, "Image_shengpin")) red->setVisible(false);
    const bool present = treasures && static_cast<int>(treasures->size()) >= place;
    if (node) node->setVisible(present);
    if (none) none->setVisible(!present);
    if (!present || !node) continue;
    for (const char* mark : {"Image_shengji", "Image_select", "Image_huidi", "Image_yuanfen"})
      if (auto* m = findBelow(*node, mark)) m->setVisible(false);
    const FriendTreasureRecord& t = (*treasures)[static_cast<std::size_t>(place - 1)];
    const Row row = kitRow("st_treasure", t.treasure_id);
    setImage(findBelow(*node, "Image_equip"), "UI/icon/baoju/" + std::to_string(row.integer("icon_id")) + ".png");
    // The refine level is left out at 0, whereas the treasure level below is written even then, as
    // "+0".
    setColouredLabel(uimap_, node, "Text_name", row.text("name") + plus(t.treasure_refine_level), qualityColour(row));
    if (auto* level = dynamic_cast<engine::Text*>(findBelow(*node, "Text_num"))) level->setString("+" + std::to_string(t.treasure_level));
    setImage(findBelow(*node, "Image_border"), "UI/GeneralUI/daojukuang/baoju" + std::to_string(row.integer("quality")) + ".png");
  }
}

void MoBaiLayer::setAttribute(const FriendHeroRecord& pet, int slot) {
  FriendInteractionData* data = record();
  const Row row = hero(pet.hero_id);
  const FriendHeroRecord* first = data ? data->GetHero(1) : nullptr;
  if (pet.hero_id <= 10 || !first)
    setLabel(uimap_, "Text_level_num_1_N", std::to_string(pet.hero_level));
  else
    setLabel(uimap_, "Text_level_num_1_N",
             fillText(kitText("Leagues", "LevelIs"), {static_cast<long long>(pet.hero_level), static_cast<long long>(first->hero_level)}));
  setLabel(uimap_, "Text_attack_num_1_N", std::to_string(pet.atk));
  setLabel(uimap_, "Text_del_num_1_N", std::to_string(pet.def));
  setLabel(uimap_, "Text_hp_num_1_N", std::to_string(pet.hp));
  // Slot 1 carries the name of the visited player, the other slots the name from the hero table.
  const std::string name = slot == 1 && data ? data->GetFriendInfo().name : row.text("name");
  setColouredLabel(uimap_, nullptr, "Text_morlomon_name", name + plus(pet.breakup_level), qualityColour(row));
  const std::int64_t ball = row.integer("morlball_id");
  // The two nodes exclude each other: a ball id of 0 or less shows the empty one and skips the
  // rest of the block.
  setShown(uimap_, "Node_JLQ", ball > 0);
  setShown(uimap_, "Node_JLQ_no", ball <= 0);
  if (ball > 0) {
    setShown(uimap_, "Image_shengji_ball", false);
    setShown(uimap_, "Image_tupo", false);
    if (auto* jlq = uimap_.find("Node_JLQ")) {
      if (auto* level = dynamic_cast<engine::Text*>(findBelow(*jlq, "Text_num"))) level->setString("+" + std::to_string(pet.morlball_level));
      // The wakeup level is the number of stars here: level 3 shows the first three.
      for (int k = 1; k <= 5; ++k)
        if (auto* star = findBelow(*jlq, "Image_jinglian_" + std::to_string(k))) star->setVisible(k <= pet.morlball_wakeup_level);
      setImage(findBelow(*jlq, "Image_equip"), "UI/icon/morloball_icon/" + std::to_string(kitRow("st_morlball", ball).integer("icon_id")) + ".png");
    }
  }
  // Filled from the kept template, because the label itself holds the numbers of the pet shown
  // before.
  setColouredLabel(uimap_, nullptr, "Text_qianli", fillText(aptitudeFormat_, {row.integer("aptitude")}), qualityColour(row));
  setShown(uimap_, "Image_xi", pet.hero_id >= 10);
  setImage(uimap_.find("Image_xi"), "UI/icon/department/" + std::to_string(row.integer("career")) + ".png");
}

// Writes the bond names into eight frames, active ones in green. Group 0 means no bonds: the note
// appears, the frames are hidden and nothing is looked up.
void MoBaiLayer::setJiBan(const FriendHeroRecord& pet, int slot) {
  FriendInteractionData* data = record();
  DyDataManager* model = kitModel();
  const std::int64_t group = hero(pet.hero_id).integer("combination_id");
  setShown(uimap_, "Text_no_lumo", group == 0);
  for (int k = 1; k <= 8; ++k) setShown(uimap_, "Image_lumo_" + std::to_string(k), group != 0);
  if (group == 0 || !data || !model) return;
  // Holds pointers into the record and is meant for this call only; a reset of the record would
  // leave them dangling.
  ViewedPet viewed{&pet, data->GetEquip(slot), data->GetTreasure(slot), {}};
  // Reinforcements count towards bonds as well, as all the slots are taken. The line relies on
  // heroSlots naming only slots for which GetHero finds a pet.
  for (int s : data->heroSlots()) viewed.formation.insert(data->GetHero(s)->hero_id);
  const auto& config = model->config();
  const engine::Color3B green{0, 255, 0}, white{255, 255, 255};
  for (int k = 1; k <= 8; ++k) {
    const Row bond = config.GetDoubleArray("st_hero_combination", k, group);
    if (!bond) continue;
    setColouredLabel(uimap_, nullptr, "Text_lumo_" + std::to_string(k) + "_N", bond.text("name"),
                     IsActivate(bond, viewed) ? green : white);
  }
  // The player character's group lets its later rows stand in for the first frames.
  if (group != 1111) return;
  // Runs after the first eight rows are written, since an active later row replaces the name in
  // its frame; an inactive one leaves the frame alone.
  for (int k = 9; k <= 14; ++k) {
    const Row bond = config.GetDoubleArray("st_hero_combination", k, group);
    if (!bond || !IsActivate(bond, viewed)) continue;
    // Rows 9 to 12 go to frames 1 to 4, rows 13 and 14 to frames 7 and 8. Frames 5 and 6 keep
    // their own rows.
    const int frame = k <= 12 ? k - 8 : k - 6;
    setColouredLabel(uimap_, nullptr, "Text_lumo_" + std::to_string(frame) + "_N", bond.text("name"), green);
  }
}

void MoBaiLayer::setMoBai(const FriendHeroRecord* pet, int slot) {
  FriendInteractionData* data = record();
  // Worship needs the worship mode, a pet, and a slot other than the first.
  const bool shown = ismobai_ && slot != 1 && pet != nullptr;
  setShown(uimap_, "Button_mobai", shown);
  setShown(uimap_, "Text_mobai_num_N", shown);
  const int max = maxWorships();
  if (shown && data) {
    if (auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_mobai")))
      button->setBright(data->GetHeroCanMoBai(pet->hero_unique_id, max));
    // With a maximum of 5 and 2 worships made, the text gets 3 and 5.
    setLabel(uimap_, "Text_mobai_num_N",
             fillText(countFormat_, {static_cast<long long>(max - data->GetMoBaiCount()), static_cast<long long>(max)}));
  }
  // All six marks are set on each call, whichever slot is selected, so that one worship also
  // updates the other heads.
  for (int k = 1; k <= 6; ++k) {
    engine::Node* head = uimap_.find("FileNode_head_" + std::to_string(k));
    auto* frame = head ? findBelow(*head, "Image_border_morlomon") : nullptr;
    auto* mark = frame ? frame->childByTag(kWorshipMark) : nullptr;
    if (!mark) continue;
    const FriendHeroRecord* p = data ? data->GetHero(k) : nullptr;
    mark->setVisible(ismobai_ && k != 1 && p && data->GetHeroCanMoBai(p->hero_unique_id, max));
  }
}

void MoBaiLayer::sendWorship(int type) {
  FriendInteractionData* data = record();
  const FriendHeroRecord* pet = data ? data->GetHero(slot_) : nullptr;
  // An empty slot has no pet to worship: nothing is asked.
  if (!pet) return;
  pro_friend_visit::CFriendCult msg;
  msg.set_friend_id(data->GetFriendId());
  // The unique id names this very pet of the friend; hero_id is only the key into the hero table.
  msg.set_hero_id(pet->hero_unique_id);
  msg.set_type(type);
  kitSend(game_cmd::CFriendCult, msg);
}

void MoBaiLayer::onWorship(const pro_friend_visit::SFriendCult* reply) {
  // No reply counts as a failure. After a failure only the message is shown and no record changes.
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
  FriendInteractionData* data = record();
  const FriendHeroRecord* pet = data ? data->GetHero(slot_) : nullptr;
  if (!pet) return;
  const auto state = data->GetHeroType(pet->hero_unique_id);
  // The first worship moves state 1 or 4 to 2 and uses up one of the count; the next moves 2 to 3
  // without counting. From state 1 with count 2, two worships end in state 3 with count 3.
  if (state == 1 || state == 4) {
    data->SetHeroType(pet->hero_unique_id, 2);
    data->AddMoBaiCount(1);
  } else if (state == 2) {
    data->SetHeroType(pet->hero_unique_id, 3);
  }
  // Two separate gains: this one belongs to the visited player's record, the next to the player's
  // own data.
  if (reply->has_target_add_prestige()) data->AddPrestige(reply->target_add_prestige());
  DyDataManager* model = kitModel();
  if (reply->has_add_prestige() && model) model->roleData().player_info().prestige += reply->add_prestige();
  // Has to follow the state and count changes, as button, counter and marks are computed from
  // them.
  setMoBai(pet, slot_);

  call_road::ResultPopup popup;
  popup.rewards = rewardsFromProto(reply->rewards());
  popup.propId = 2;
  popup.haveNum = model ? model->roleData().player_info().diamond : 0;
  // The price depends on the pet's breakup level, which is the key of the cost row.
  popup.needNum = kitRow("st_friend_cult", pet->breakup_level).integer("diamond_cult_cost");
  popup.hint = kitText("not_enough_diamond");
  // Comes back as the payload of Message_OnceMore, where the listener in onEnter compares it.
  popup.tag = kResultTag;
  // The state is read again because the local one is from before the change. A further worship is
  // offered until the pet reaches state 3.
  popup.showAgain = data->GetHeroType(pet->hero_unique_id) != 3;
  popup.showTip = true;
  popup.againName = kitText("Leagues", "DiamondWorship");
  // If no popup is provided the result is null and only the display is skipped; the friend list
  // below is still updated.
  auto node = Roads::shared().takeOr<engine::NodePtr>(call_road::ResultPopupRoad, popup, nullptr);
  if (node) addChild(node, 20);

  if (FriendsData* friends = SocialServices::current().friends) {
    friends->SetCanCult(data->GetFriendId(), false);
    // Once the count reaches the maximum no friend can be worshipped, so the flag is cleared for
    // the whole list, not just for this friend.
    if (data->GetMoBaiCount() >= maxWorships())
      for (auto& f : friends->friendList()) f.friend_can_cult = false;
  }
  kitEvent(QelEvent::RedDot);
}

}  // namespace app
