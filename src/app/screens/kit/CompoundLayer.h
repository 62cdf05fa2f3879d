#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace app {

// How an equipment piece or a treasure is made, and the button that makes it: the target on
// top, its materials below with held/needed counters and the gold cost. A material that can be
// composed itself opens one level deeper; a breadcrumb of up to five items leads back. The
// popup form sits on a dark layer that a tap closes; the embedded form closes itself once it
// has composed the item it was opened for, announcing it with `CompoundClose`.
class CompoundLayer : public engine::Node {
 public:
  static constexpr std::size_t kMaxDepth = 5;

  static std::shared_ptr<CompoundLayer> createWithBg();
  static std::shared_ptr<CompoundLayer> createWithoutBg();
  explicit CompoundLayer(bool withBackground);

  void setEquip(std::int64_t equipId);
  void setBaoju(std::int64_t treasureId);
  void topCellTouch(std::size_t index);
  void treeNodeTouch(std::size_t index);
  void compoundTouch();

  const std::vector<std::int64_t>& top_datas() const { return top_datas_; }
  Define::Item_Type item_type() const { return item_type_; }
  UiMap& uimap() { return uimap_; }
  UiMap& topCell(std::size_t index) { return top_cells_[index - 1]; }
  // Material cell j (from 1) of group n (from 1).
  UiMap& treeCell(std::size_t group, std::size_t j);

  void onEnter() override;
  void onExit() override;

 private:
  void showItem(std::int64_t id);
  void pushTop(std::int64_t id);
  void updateTopArrow();
  void setCase(std::size_t group);
  // The chip that composes `target` as the one material; false (and reported) when none does.
  bool showChip(std::int64_t target, Define::Chip_Type type, const char* missing);
  void compoundOne();
  void onBagUpdate();
  void onComposeReply(int ret);

  UiMap uimap_;
  std::shared_ptr<engine::Node> bg_;
  Define::Item_Type item_type_ = Define::Item_Type::EQUIP;
  std::vector<std::int64_t> top_datas_;
  std::vector<UiMap> top_cells_;
  UiMap tree_top_cell_;
  std::vector<std::vector<UiMap>> tree_nodes_;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
