#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

enum class ListGravity { Start, Center, End };  // across the list: left/centre/right or bottom/centre/top

// A scroll view whose items stand in a row: from the top down (vertical) or from the left
// (horizontal), `itemsMargin` apart. The inner container grows to hold them; every change of
// the items lays them out again at once.
class ListView : public ScrollView {
 public:
  ListView();
  static std::shared_ptr<ListView> create() { return makePooled<ListView>(); }

  void pushBackCustomItem(NodePtr item);
  // Inserts before `index`; an index past the end appends.
  void insertCustomItem(NodePtr item, std::size_t index);
  void removeItem(std::size_t index);
  void removeLastItem();
  void removeAllItems();
  Node* item(std::size_t index) const;
  const std::vector<NodePtr>& items() const { return items_; }
  // Index of an item, or -1.
  long indexOf(const Node* item) const;

  void setItemsMargin(float margin);
  float itemsMargin() const { return margin_; }
  void setGravity(ListGravity gravity);

  // Shows the item at the top (vertical) or left edge (horizontal), as far as the list can move.
  void jumpToItem(std::size_t index);
  // Lays the items out again (after an item changed its size).
  void refreshView();

  void setContentSize(Size size) override;

 private:
  std::vector<NodePtr> items_;
  float margin_ = 0.0f;
  ListGravity gravity_ = ListGravity::Start;
};

}  // namespace engine
