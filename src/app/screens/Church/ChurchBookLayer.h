#pragma once

#include "app/records/DataCenter/Table.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"
#include "pro_hero.pb.h"

#include <functional>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

// The church's collection book (layout "ChurchUIall/ChurchUIView_book"): the hero groups of
// st_hero_group by id, each with up to five members to own at an advance and a star count, a
// group to activate (level 0 to 1) and strengthen up to level 10 for its two costs, the bonus
// of the current and the next level, and an info tip summing the bonuses of the active groups.
// The book handles its own reply: a success raises the group of the last request by one.
class ChurchBookLayer : public engine::Node {
 public:
  static constexpr float kRowHeight = 58;
  static constexpr float kMemberStep = 152, kMemberBase = 76;

  ChurchBookLayer();

  void onEnter() override;
  void onExit() override;

  void updateUI();
  void setPageIndex(int index);
  void updateNameCells();
  // The local tests of the shown group before a request.
  void checkBookCanUp(const Row& group);
  void enhanceOne(int groupId);
  const Row* getCurrentData() const;
  // The info tip's text.
  std::string infoText() const;

  UiMap& uimap() { return uimap_; }
  UiMap& nameCell(int index) { return name_cells_[static_cast<std::size_t>(index - 1)]; }
  int groupCount() const { return static_cast<int>(datas_.size()); }
  int currentIndex() const { return current_index_; }
  int targetGroup() const { return target_group_; }

 private:
  void initBookItems();
  void setOneNameCell(UiMap& cell, const Row& group);
  void setNameCellState(int index);
  void onReply(const pro_hero::SEnhanceHeroGroup* msg);

  UiMap uimap_;
  std::vector<Row> datas_;
  std::vector<UiMap> name_cells_;
  UiMap ppmap1_, ppmap2_;
  int current_index_ = 1;
  int target_group_ = 0;
  std::vector<std::function<void()>> stop_;
};

}  // namespace app
