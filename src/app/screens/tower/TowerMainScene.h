#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include "common.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class PublicTopNode;

// The chapter tower's home: the chapters as a tower of cells (chapter 1 at the bottom), the
// selected chapter's numbers, chests and offer, and the buttons to enter or resume a chapter,
// buy tries, sweep three-star floors and reach the shops and the ranking. Entered after a run,
// it first shows that run's summary.
class TowerMainScene : public SceneView {
 public:
  static constexpr float kCellHeight = 210;

  TowerMainScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  int selectedChapter() const { return selected_; }
  void selectChapter(int chapter);
  void challenge();
  void sweepEntry();
  void claimClearChest();
  void claimStarChest(int chapter);
  void showAllReward();
  UiMap& uimap() { return uimap_; }
  UiMap* cell(int chapter);

 private:
  void buildList();
  void scrollToSelected();
  void refreshPanel();
  void enterChapter();
  void askBuyTry();
  void startSweeping();
  // Registers the reply of `cmd`, of class `Reply`, for onReply.
  template <class Reply>
  std::function<void()> listenToReply(std::uint32_t cmd);
  // A reply of the tower: its code and the rewards it carries (none for most).
  void onReply(std::uint32_t cmd, int ret, const google::protobuf::RepeatedPtrField<pro_common::RewardInfo>& rewards);

  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  std::map<int, UiMap> cells_;
  int selected_ = 1;
  int rewardChapter_ = 0;
  bool sweeping_ = false;
  std::vector<std::function<void()>> stop_;
};

}  // namespace app
