#pragma once

#include "app/records/DataCenter/Team_Data.h"
#include "app/roads/TeamRoads.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/PageView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class HeroData;
class QelCheckBoxGroup;
struct MasterInfo;

// The lineup editor of the earlier hero design (layout "LineupUIall/LineupUIView"): one master,
// servants in six slots (at most five placed by picking), and a link between the master and one
// placed servant. It shows the master's phase grade for the seven careers and the lineup's
// power; placed servants are dragged between slots. A confirmation that passes its checks hands
// the lineup to the opener's callback; the popup then closes, except in the PVE type, where the
// opener goes on to the battle. The popup itself never talks to the server.
//
// Servants are named by static pet id throughout (ServantIndex gives the held pet). The master
// list is built at construction and the servant list at its first showing; neither follows
// later data changes while the popup is open.
class TeamLayer : public UILayer {
 public:
  static constexpr int Type_PVE = team_road::Type_PVE;
  static constexpr int Type_PVP = team_road::Type_PVP;
  static constexpr int Type_Tower = team_road::Type_Tower;
  static constexpr int Type_Mine = team_road::Type_Mine;
  static constexpr int CBSTATE_MASTER = 1;
  static constexpr int CBSTATE_HERO = 2;
  static constexpr int MAX_NUM_ONE_PAGE = 8;
  static constexpr float CELL_WIDTH = 97, LEFT_POS = 60, CELL_HEIGHT = 100, TOP_POS = 154;
  static constexpr float kArmOffsetY = -25;
  static constexpr int kSlots = 6;
  static constexpr int kMaxPicked = 5;
  static constexpr float kNewTagAbove = 37;

  struct Extra {
    std::vector<std::int64_t> ext_heroes;  // static ids of the allowed servants
    std::vector<int> ext_masters;          // ids of the allowed masters (held ones are listed)
  };
  using Callback = std::function<void(const Team_Data&)>;

  TeamLayer(const Team_Data& cache, Callback callback, int type, std::optional<Extra> paramas = std::nullopt);

  // Empties the lineup and places what the record names; a record naming a servant or a master
  // that is not held (or no master) is dropped whole and leaves the lineup empty.
  void setTeamData(const Team_Data& record);
  Team_Data getTeamData() const;
  void clearTeam();
  void selectMaster(const MasterInfo& master);
  void removeMaster();
  // Nothing when a servant of that id is placed already.
  void addHero(std::int64_t servant, int slot);
  // By slot, or without one (0) by the servant's id; nothing when neither names a placed one.
  void removeHero(std::int64_t servant, int slot);
  void changeHeroPos(int a, int b);
  void addHeroPos(int a, int b);
  void connectLink(int slot);
  void connectMaster();
  void disconnectLink();
  // Links the placed servant of greatest power (above 0); the smaller slot among equals.
  void autoLink();
  void updateLinkBtn();
  void onMasterBtnTouch();
  void onServentLinkTouch(int slot);
  void clearLinkImgs();
  void updatePhase(const MasterInfo* master);
  void updatePower();
  void initHeroGroup();
  // The arrows for the master list (1), the servant list (2) or, without an argument, the one
  // on show.
  void checkTurnBtn(std::optional<int> list = std::nullopt);
  void updateCells();
  void setHeroInfo(int slot);
  void setHeroVisible(int slot, bool visible);
  bool checkHeroExist(std::int64_t servant) const { return findHeroIndex(servant) != 0; }
  int findHeroIndex(std::int64_t servant) const;
  int findSpace() const;
  bool hasSelectedHero() const { return !selected_heroes_.empty(); }
  int selectNum() const { return static_cast<int>(selected_heroes_.size()); }
  // Both confirm buttons: the checks in order, the callback, the new marks cleared and the
  // close (not for PVE); the battle sound whatever the outcome.
  void confirm();
  // The back button: new marks cleared, closed without the callback.
  void back();
  // Shows the master list (1) or the servant list (2), as the tabs do.
  void showList(int list);
  // The power of one servant as the lineup counts it: its final attributes, raised by the
  // placed master's phase bonus for its career.
  double heroPower(std::int64_t servant) const;

  int type() const { return type_; }
  std::optional<int> link() const { return link_; }
  bool linkMode() const { return master_isBattle_; }
  int cbState() const { return cb_state_; }
  int heroIndex() const { return hero_index_; }
  int masterPages() const { return master_pages_; }
  int heroPages() const { return hero_pages_; }
  engine::PageView* masterList() const { return masterList_; }
  engine::PageView* heroList() const { return heroList_.get(); }
  // The list cells by master id and by servant id.
  UiMap* masterCell(int masterId);
  UiMap* heroCell(std::int64_t servant);
  engine::Node* floatingModel() const { return floating_.get(); }
  engine::Node* slotModel(int slot) const;

  void onExit() override;

 private:
  struct HeroCell {
    UiMap map;
    std::int64_t servant = 0;
    int hp = 100;
  };

  void initPhase();
  void initMasterGroup();
  void initTabs();
  void initSlots();
  void initDrag();
  // A page of a list at place p of its entries, made when p starts a page.
  engine::Widget* pageFor(engine::PageView& list, int index);
  void placeCell(engine::PageView& list, engine::Node& cell, int index);
  void onMasterCellTouch(int masterId);
  void onHeroCellTouch(std::int64_t servant);
  const HeroData* servantRecord(std::int64_t servant) const;
  std::shared_ptr<engine::Node> modelOf(int modelId) const;
  engine::Vec2 slotPlace(int slot) const;
  void setServantBright(int slot, bool bright);
  engine::Node* slotPanel(int slot) const;
  // The drag listener.
  bool dragBegan(engine::Vec2 at);
  void dragMoved(engine::Vec2 at);
  void dragEnded(std::optional<engine::Vec2> at);

  int type_ = Type_PVE;
  std::optional<Extra> extra_;
  Callback callback_;
  engine::Node* center_ = nullptr;
  std::map<int, std::int64_t> selected_heroes_;
  std::map<int, std::shared_ptr<engine::Node>> on_armatures_;
  int hero_index_ = 1;
  std::optional<int> on_master_id_;
  std::shared_ptr<engine::Node> on_master_;
  std::optional<int> link_;
  bool master_isBattle_ = false;
  int cb_state_ = CBSTATE_MASTER;
  int arm_index_ = 1;
  int master_pages_ = 0, hero_pages_ = 0;
  std::map<int, UiMap> master_cells_;
  std::map<std::int64_t, HeroCell> hero_cells_;
  bool is_init_hero_ = false;
  std::vector<UiMap> phase_cells_;
  UiMap linkMasterHead_, linkServantHead_;
  engine::PageView* masterList_ = nullptr;
  std::shared_ptr<engine::PageView> heroList_;
  std::shared_ptr<QelCheckBoxGroup> tabs_;
  std::shared_ptr<engine::Node> floating_;
  engine::ListenerRegistration drag_;
};

}  // namespace app
