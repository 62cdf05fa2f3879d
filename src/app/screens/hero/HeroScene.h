#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiMap.h"
#include "pro_item.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class PublicTopNode;

// The servant and master list of the earlier hero design (layout "HeroUIall/HeroUIView"),
// entered by name "HeroScene". Two tabs, each one horizontal strip of tall cards: the owned
// ones first, then a separator, then those that chips can still summon. An owned card opens
// the servant detail layer or the master screen; an unowned one shows its chips and, once
// enough are held, a summon button (CComposeChip). The back button returns home.
//
// Cards are created one every 0.1 s for the tab on show and refilled in place afterwards, so
// the strip is never built in one go. A servant is named by its static id (ServantIndex).
class HeroScene : public SceneView {
 public:
  static constexpr int HERO_TAB_HERO = 1;
  static constexpr int HERO_TAB_MASTER = 2;
  static constexpr float kCellWidth = 171;
  static constexpr float kStripHeight = 540;
  static constexpr float kLineWidth = 35;
  static constexpr float kLoadStep = 0.1f;
  static constexpr std::int64_t kLastServantId = 6200;  // ids from here on are not servants
  static constexpr int kRedPointTag = 559;

  HeroScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  struct Card {
    UiMap map;
    std::int64_t id = 0;  // servant static id or master id
  };

  void changeTab(int tab);
  int tab() const { return tab_type.value_or(0); }
  void initData();
  void updateHeroCells();
  void updateMasterCells();
  void loadOneCell();
  void compoundChip(std::int64_t chipId);
  void checkRedPoint();
  void checkGuide();
  void onBackHome();
  // Taps on a card, as its picture and press highlight answer them.
  void openCard(int tab, std::size_t index);

  const std::vector<std::int64_t>& ownHeroes() const { return ownHeroes_; }
  const std::vector<std::int64_t>& noneHeroes() const { return noneHeroes_; }
  const std::vector<std::int64_t>& ownMasters() const { return ownMasters_; }
  const std::vector<std::int64_t>& noneMasters() const { return noneMasters_; }
  const std::vector<Card>& heroCells() const { return hero_cells; }
  const std::vector<Card>& masterCells() const { return master_cells; }
  float linePosition(int tab) const { return tab == HERO_TAB_HERO ? hero_line_pos : master_line_pos; }
  UiMap& uimap() { return uimap_; }
  // The x of the card at a strip index, owned or not.
  static float cellX(std::size_t index, bool owned);

 private:
  struct Entry {
    std::int64_t id = 0;
    bool owned = false;
  };
  Entry entryAt(int tab, std::size_t index) const;
  void setCell(UiMap& cell, std::int64_t heroId, int star, int advance, bool isget);
  void setMasterCell(UiMap& cell, std::int64_t masterId, int star, bool isget);
  void fillCard(int tab, std::size_t index);
  void refreshCells(int tab);
  void place(engine::Node& node, std::size_t index, float x, bool slide);
  void setChipCounter(UiMap& cell, std::int64_t chipId, std::int64_t held, std::int64_t need, bool ready);
  void onCompose(const pro_item::SComposeChip* msg);
  void guideTap(engine::Node* target, float wait, std::int64_t next, std::function<void()> then);
  // Input stays locked for that long, or until the scene leaves.
  void holdInput(float seconds);

  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  std::optional<int> tab_type;
  std::vector<std::int64_t> ownHeroes_, noneHeroes_, ownMasters_, noneMasters_;
  float herogroupsize = 0, mastergroupsize = 0;
  float hero_line_pos = 0, master_line_pos = 0;
  std::vector<Card> hero_cells, master_cells;
  std::shared_ptr<engine::Node> heroGroup_, masterGroup_;
  std::shared_ptr<engine::Node> heroRedPoint_, masterRedPoint_;
  std::size_t hero_load_index = 0, master_load_index = 0;
  bool load_line_hero = false, load_line_master = false;
  float loadTimer_ = kLoadStep;
  std::int64_t first_hero_id = 0, first_none_hero_id = 0, first_master_id = 0;
  engine::Node* first_cell = nullptr;
  engine::Node* first_none_hero_cell = nullptr;
  engine::Node* first_master_cell = nullptr;
  std::int64_t target_chip_id = 0;
  std::optional<double> pointedStep_;  // the tutorial step whose pointer this scene has shown
  std::vector<std::function<void()>> stop_;
  std::vector<std::shared_ptr<TouchLock::Guard>> locks_;
};

}  // namespace app
