#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"
#include "pro_hero.pb.h"

#include <functional>
#include <memory>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class ChurchBookLayer;
class ChurchEnhanceLayer;
class ChurchGiftLayer;
class PublicTopNode;

// The church (layout "ChurchUIall/ChurchUIView"): a hub with a switch panel of four tabs
// (enhancement, talents, collection book, church store) and the smelter button. Entered by name
// "ChurchScene"; the back action of the home tab returns home.
//
// The scene owns the replies to the enhancement and talent requests its tabs send: a success
// writes the church record and refreshes the tab; any other code shows through ErrMessage and
// changes nothing. One tab is open at a time; touch is locked while the panel or a tab moves.
class ChurchScene : public SceneView {
 public:
  enum TabType { TAB_TYPE_HOME = 1, TAB_TYPE_ENHANCE = 2, TAB_TYPE_GIFT = 3, TAB_TYPE_MAP = 4, TAB_TYPE_SHOP = 5 };
  static constexpr float kTabSlide = 0.3f, kPointerTurn = 0.1f, kPanelSlide = 0.3f;
  static constexpr float kPanelRest = 96.36f, kPanelStart = 45, kPanelAway = 450, kLayerPark = 1200;
  static constexpr float kMusicFade = 2;

  ChurchScene(MyApp& app, std::string name);
  ~ChurchScene() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  UiMap& uimap() { return uimap_; }
  // Hides the hub's own controls under an open tab layer, or shows them again.
  void coverHub(bool covered);
  UiMap& switchMap() { return switch_; }
  int tabType() const { return tab_type_; }

  void onBackTouch();
  void checkRedPoint();
  // Whether a tab's red point shows (tab 2 to 5).
  bool redPointShown(int tab) const;
  // The touch on a tab's normal image.
  void openTab(int tab);
  ChurchEnhanceLayer& getEnhanceLayer();
  ChurchGiftLayer& getGiftLayer();
  ChurchBookLayer& getBookLayer();
  void updateQH();
  void updateTF();
  void updateTJ();
  // Opens a tab at once, without its check or motion.
  void enterEnhance();
  void enterGift();
  void enterBook();
  void hideSwitch();
  void resetSwitchWithEffect();
  void showEnterEffect(engine::Node& layer);
  void showExitEffect(engine::Node& layer);
  void onStoreClose() { onBackTouch(); }

 // A tab of the switch panel.
  struct Tab;

 private:
  const Tab& tab(int type) const;
  engine::Node* layerOf(int type);
  // What opening the tab does once its motion ended.
  void showTab(int type);
  void onEnhance(const pro_hero::SEnhanceChurch* msg);
  void onConfirm(const pro_hero::SConfirmEnhanceChurch* msg);
  void onGiveUp(const pro_hero::SGiveUpEnhanceChurch* msg);
  void onTalent(const pro_hero::SUplevelChurchTalent* msg);
  void setRedPoint(int tab, bool shown);
  engine::Vec2 centre() const;
  float screenWidth() const;

  UiMap uimap_, switch_;
  int tab_type_ = TAB_TYPE_HOME;
  std::shared_ptr<PublicTopNode> top_;
  std::shared_ptr<ChurchEnhanceLayer> enhance_layer_;
  std::shared_ptr<ChurchGiftLayer> gift_layer_;
  std::shared_ptr<ChurchBookLayer> book_layer_;
  std::vector<std::function<void()>> stop_;
};

}  // namespace app
