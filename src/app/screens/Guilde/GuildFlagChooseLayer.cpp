/*
 * Lays out the flags as a grid of cells and keeps one of them marked. A tap on a cell goes to
 * setSelected, which stores the id and redraws the marks of all cells. The stored id leaves only
 * through confirm, once the window has closed.
 */
#include "app/screens/Guilde/GuildFlagChooseLayer.h"

#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/ScrollView.h"

#include <cmath>

namespace app {

GuildFlagChooseLayer::GuildFlagChooseLayer(int current_flag, std::function<void(int)> callback)
    : UILayer(true), callback_(std::move(callback)) {
  setName("GuildFlagChooseLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_associationIconPick");
  auto* view = dynamic_cast<engine::ScrollView*>(map.find("ScrollView"));
  // Rounds up to whole rows: (10 + 4) / 5 = 2. The height is then max(150, 70 + 80) = 150, so
  // these two rows just fill the box.
  const int rows = (Max_Flag_Id + Line_Cell_Nums - 1) / Line_Cell_Nums;
  const float height = std::max(BOX_H, (rows - 1) * CELL_H + 2 * CELL_TOP);
  if (view) view->setInnerContainerSize({BOX_W, height});
  for (int i = 1; i <= Max_Flag_Id; ++i) {
    UiMap cell = createCell(i);
    if (cell.root() && view) {
      // Rows count from 1, columns from 0. Flag 7 gets row 11 / 5 = 2 and column 6 % 5 = 1, so x =
      // 50 + 77 = 127 and y = 150 - 40 - 70 = 40.
      const int row = (i + Line_Cell_Nums - 1) / Line_Cell_Nums;
      cell.root()->setPosition(CELL_LEFT + CELL_W * static_cast<float>((i - 1) % Line_Cell_Nums),
                               height - CELL_TOP - CELL_H * static_cast<float>(row - 1));
      view->innerContainer().addChild(cell.root());
    }
    cells_[i] = std::move(cell);
  }
  if (view) view->jumpToTop();
  onRelease(map.find("Button_cancel"), true, [this] { cancel(); });
  onRelease(map.find("Button_confirm"), true, [this] { confirm(); });
  // A flag outside 1 to 10 has no cell to mark, so the first one is taken.
  setSelected(current_flag >= 1 && current_flag <= Max_Flag_Id ? current_flag : 1);
  openEffect();
}

UiMap GuildFlagChooseLayer::createCell(int id) {
  UiMap cell = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_icon");
  guild_kit::setShown(cell, "Image_headIcon", false);
  guild_kit::setImage(cell, "Image_associationIcon", guild_kit::flagIcon(id));
  guild_kit::setShown(cell, "Image_select", false);
  onRelease(cell.find("Image_baseMap_01"), true, [this, id] { setSelected(id); });
  return cell;
}

void GuildFlagChooseLayer::setSelected(int id) {
  select_id_ = id;
  for (auto& [flag, cell] : cells_) guild_kit::setShown(cell, "Image_select", flag == id);
}

void GuildFlagChooseLayer::confirm() {
  // Copied out so that the closing step does not depend on this layer's members.
  auto callback = callback_;
  const int chosen = select_id_;
  closeWithEffect([callback, chosen] {
    if (callback) callback(chosen);
  });
}

void GuildFlagChooseLayer::cancel() { closeWithEffect(); }

}  // namespace app
