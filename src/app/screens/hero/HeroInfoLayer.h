#pragma once

#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"
#include "pro_equip.pb.h"
#include "pro_guild.pb.h"
#include "pro_hero.pb.h"
#include "pro_treasure.pb.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class HeroAttrNode;
class HeroBaojuNode;
class HeroBreakThroughNode;
class HeroCardNode;
class HeroData;
class HeroGiftNode;
class HeroInfoNode;
class HeroRuneLeftNode;
class HeroRuneRightNode;
class HeroSkillListNode;
class QelCheckBoxGroup;

// The detail popup of one held servant of the earlier design (layout "HeroUIall/HeroUIView_servant").
// Four tab boxes choose the right panel (information, talents, runes, breakthrough); the right
// panel decides the left one (card, attribute details, skills, treasure, runes), except that the
// information tab's detail buttons choose it themselves. Arrows step through the servants in
// fight-power order, taken at opening. Hosted nodes are made on first use and then refreshed.
//
// The layer applies the replies of its nodes' requests to the servant record, by one step on
// success; a refusal shows its code and changes nothing. Every change fires HeroUpdate so the
// list behind refreshes.
class HeroInfoLayer : public UILayer {
 public:
  enum Left { LEFT_CARD = 1, LEFT_INFO = 2, LEFT_SKILL = 3, LEFT_TREASURE = 4, LEFT_RUNE = 5 };
  enum Right { RIGHT_INFO = 1, RIGHT_GIFT = 2, RIGHT_RUNE = 3, RIGHT_BREAK = 4, RIGHT_BAOJU_STRENGTHEN = 5, RIGHT_BAOJU_REFINE = 6 };

  // The servant by its static id.
  explicit HeroInfoLayer(std::int64_t servantId);

  void changeRightTab(int tab);
  void changeLeftTab(int tab);
  void updateUI();
  void moveLeft();
  void moveRight();
  void updateLeftRightBtn();
  void close();

  int leftTab() const { return left_tab_index; }
  int rightTab() const { return right_tab_index; }
  std::int64_t servantId() const { return heroId_; }
  int heroIndex() const { return hero_index; }
  HeroInfoNode* infoNode() const { return heroInfoNode.get(); }
  HeroAttrNode* attrNode() const { return heroAttrNode.get(); }
  HeroCardNode* cardNode() const { return heroCardNode.get(); }
  HeroSkillListNode* skillNode() const { return heroSkillList.get(); }
  HeroBaojuNode* baojuNode() const { return baoju_node.get(); }
  HeroGiftNode* giftNode() const { return heroGiftNode.get(); }
  HeroBreakThroughNode* breakNode() const { return breakThroughNode.get(); }
  HeroRuneLeftNode* leftRuneNode() const { return leftRune.get(); }
  HeroRuneRightNode* rightRuneNode() const { return rightRune.get(); }
  bool breakRedPointShown() const;

  void onEnter() override;

 private:
  const HeroData* herodata() const;
  HeroData* mutableHerodata();
  void updateCard();
  void updateInfo();
  void updateAttr();
  void updateSkill();
  void updateBaoju();
  void updateGift();
  void updateRune();
  void updateBreakThrough();
  void updateBreakRedPoint();
  // Places a hosted node into its panel the first time it is needed.
  template <class NodeT, class... Args>
  std::shared_ptr<NodeT> hosted(std::shared_ptr<NodeT>& slot, const char* panel, Args&&... args);
  void showPanel(const char* const* names, std::size_t count, const char* shown);
  void onPutOnEquip(const pro_equip::SPutOnEquip* msg);
  void onPutOnAllEquip(const pro_equip::SPutOnAllEquip* msg);
  void onAdvance(const pro_hero::SAdvance* msg);
  void onStar(const pro_hero::SUpdateHeroStar* msg);
  void onChangeSpecial(const pro_guild::SChangeSpecial* msg);
  void onUpdateSkill(const pro_hero::SUpdateSkill* msg);
  void onUpdateRune(const pro_equip::SUpdateRune* msg);
  void onPutOnTreasure(const pro_treasure::SPutOnTreasure* msg);
  void onHeroBreach(const pro_hero::SHeroBreach* msg);
  std::vector<double> finalAttr() const;

  std::int64_t heroId_ = 0;
  int left_tab_index = LEFT_CARD;
  int right_tab_index = RIGHT_INFO;
  std::vector<std::int64_t> heroes;
  int hero_index = 0;
  int hero_nums = 0;
  std::shared_ptr<QelCheckBoxGroup> tabs_;
  std::shared_ptr<engine::Node> break_red_img;
  std::shared_ptr<HeroCardNode> heroCardNode;
  std::shared_ptr<HeroInfoNode> heroInfoNode;
  std::shared_ptr<HeroAttrNode> heroAttrNode;
  std::shared_ptr<HeroSkillListNode> heroSkillList;
  std::shared_ptr<HeroGiftNode> heroGiftNode;
  std::shared_ptr<HeroBreakThroughNode> breakThroughNode;
  std::shared_ptr<HeroRuneLeftNode> leftRune;
  std::shared_ptr<HeroRuneRightNode> rightRune;
  std::shared_ptr<HeroBaojuNode> baoju_node;
};

}  // namespace app
