#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <memory>
#include <random>
#include <vector>

namespace app {

// The earliest ranking scene, a mock-up that asks the server nothing: a strip of cards led by
// the player's own (at the fixed place 51) and, behind the "my rank" button, a list of five
// rows with a place drawn at random. Nothing in the client enters it.
class RankScene : public SceneView {
 public:
  static constexpr float kCardWidth = 155;
  static constexpr float kCardHeight = 544;
  static constexpr float kRowWidth = 450;
  static constexpr float kRowHeight = 50;
  static constexpr int kOwnPlace = 51;
  static constexpr int kOthers = 50;
  static constexpr int kListRows = 5;

  RankScene(MyApp& app, std::string name);

  void onCreate() override;

  void rankButton(int index);
  void showMyRank();
  int stripCards() const { return stripCards_; }
  const std::vector<UiMap>& listRows() const { return listRows_; }
  UiMap& uimap() { return ui_; }

 private:
  void initScrollView();
  void setMyCardCell(UiMap& card);
  void setOtherCardCell(UiMap& card, int place);
  void initListScrollView();
  void setListCell(UiMap& row);

  UiMap ui_;
  std::shared_ptr<engine::Node> group_;
  int stripCards_ = 0;
  bool listFilled_ = false;
  std::vector<UiMap> listRows_;
  std::minstd_rand random_{std::random_device{}()};
};

}  // namespace app
