/*
 * Draws bond entries into cells and lays a whole bond group out as a grid in a scroll view.
 * layBondCells reads the group from the config, sizes the inner container, then creates a cell per
 * entry and passes it to fillBondCell, which picks the inner cell, the name and the touch action
 * by entry type. The touch handlers capture ids by value, because the entry list is local and gone
 * by the time a touch arrives.
 */
#include "app/screens/Handbook/BondCell.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

namespace app {

namespace {
using Kind = Define::Item_Type;

// Keys of the "Formation" texts, indexed by equipment kind minus one: kind 3 reads "helmet".
const char* const kEquipNames[] = {"sword", "clothes", "helmet", "shoes"};

void openGetWay(std::int64_t id, Kind kind) {
  if (uiKit().openGetWay) uiKit().openGetWay(id, static_cast<int>(kind));
}

// Emptying the holder first keeps a refilled cell from stacking inner cells. Without a holder the
// inner cell is still returned, so callers can fill it, but it is attached to nothing.
UiMap placeCell(UiMap& cell, UiMap inner) {
  if (engine::Node* holder = cell.find("Node_cell"); holder && inner.root()) {
    holder->removeAllChildren();
    holder->addChild(inner.root());
  }
  return inner;
}
}  // namespace

void fillBondCell(UiMap& cell, const BondEntry& entry, const BondCellNames& names) {
  cell::setText(cell, names.count, fillText(kitText("public", names.countText), {static_cast<long long>(entry.number)}));
  const std::int64_t icon = entry.icon;
  std::string name;
  int quality = 0;
  switch (entry.type) {
    case 1: {
      UiMap head = placeCell(cell, HeadUIHelper::createOneCell());
      HeadUIHelper::setStaticCell(head, icon);
      onRelease(head.root().get(), true, [icon] { openGetWay(icon, Kind::PET); });
      name = kitRow("st_hero", icon).text("name");
      quality = kitRow("st_hero", icon).whole("quality");
      break;
    }
    case 2:
    case 3:
    case 4: {
      UiMap equip = placeCell(cell, EquipUIHelper::createOneCell(Kind::EQUIP));
      // Here the icon is an equipment kind, not a config id. Quality stays 0 in this branch, so
      // the name keeps its colour even when qualityColour is set.
      const int kind = static_cast<int>(icon);
      EquipUIHelper::setEquipCell_YF(equip, kind, 0, 1, 0);
      onRelease(equip.root().get(), true, [] { MoveMessage::show(kitText("public", "noAccessEquip")); });
      if (kind >= 1 && kind <= 4) name = kitText("Formation", kEquipNames[kind - 1]);
      break;
    }
    case 5:
    case 6:
    case 7: {
      UiMap treasure = placeCell(cell, EquipUIHelper::createOneCell(Kind::TREASURE));
      EquipUIHelper::setBaojuCell_YF(treasure, 0, icon);
      onRelease(treasure.root().get(), true, [icon] { openGetWay(icon, Kind::TREASURE); });
      name = kitRow("st_treasure", icon).text("name");
      quality = kitRow("st_treasure", icon).whole("quality");
      break;
    }
    case 8:
    case 9: {
      // A ball's bond form is drawn in a treasure cell.
      UiMap ball = placeCell(cell, EquipUIHelper::createOneCell(Kind::TREASURE));
      EquipUIHelper::setBallCell_YF(ball, 1, icon);
      onRelease(ball.root().get(), true, [icon] { openGetWay(icon, Kind::PET_BALL); });
      name = kitRow("st_morlball", icon).text("name");
      quality = kitRow("st_morlball", icon).whole("quality");
      break;
    }
    // An unlisted type leaves the holder as it is; the count is already written and the name
    // becomes empty.
    default:
      break;
  }
  cell::setText(cell, names.name, name);
  if (names.qualityColour && quality > 0) cell::setTextColor(cell, names.name, kitQualityColor(quality));
}

int layBondCells(engine::ScrollView& view, std::int64_t combinationId, const BondList& list) {
  DyDataManager* model = kitModel();
  view.removeAllChildren();
  if (!model) return 0;
  const auto entries = groupBonds(model->config().list("st_hero_combinationArray", combinationId));
  // The height must be known before placing, since each cell's y is worked out from it.
  const float height = list.grid.contentHeight(static_cast<int>(entries.size()), view.contentSize().height);
  view.setInnerContainerSize({view.contentSize().width, height});
  int laid = 0;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    UiMap cell = UiBuilder::shared().createCellNode(list.layout);
    if (!cell.root()) continue;
    // Grid places count from 1 and follow the entry index, so a cell that could not be created
    // leaves its place empty and is not counted in the result.
    const int i = static_cast<int>(k) + 1;
    cell.root()->setScale(list.scale);
    cell.root()->setPosition({list.grid.x(i), list.grid.y(i, height)});
    view.addChild(cell.root());
    fillBondCell(cell, entries[k], list.names);
    ++laid;
  }
  view.jumpToTop();
  return laid;
}

}  // namespace app
