/*
 * Lays out the pets that rebirthCandidates returns as a scrolling grid and hands the tapped pet's
 * id to the callback given at construction. The close button leaves without calling it.
 */
#include "app/Bag/RebirthPickerLayer.h"

#include "app/Bag/DecomposeRules.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/DyHero.h"
#include "app/public/CellHelper.h"
#include "app/public/KitData.h"

#include "engine/ui/ScrollView.h"

namespace app {

RebirthPickerLayer::RebirthPickerLayer(std::function<void(std::int64_t)> chosen) : chosen_(std::move(chosen)) {
  buildLayout("fenjieqi/picker");
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_pets"));
  auto* model = kitModel();
  if (list && model) {
    const auto candidates = rebirthCandidates(*model);
    constexpr int kColumns = 5;
    constexpr float kCell = 110;
    // The integer division rounds rows up: 11 pets give (11 + 4) / 5 = 3 rows, 330 high. The
    // list's own height is the minimum.
    const float height = std::max(list->contentSize().height, kCell * static_cast<float>((candidates.size() + kColumns - 1) / kColumns));
    list->setInnerContainerSize({list->contentSize().width, height});
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      UiMap cell = CellHelper::createOneCell();
      // A skipped cell leaves a gap, as positions follow the index.
      if (!cell.root()) continue;
      CellHelper::setPetdata(cell, model->dyHero().heroes().at(candidates[i]).id);
      cell.root()->setName("Cell_pet_" + std::to_string(candidates[i]));
      // Rows run down from the top: index 6 is column 1, row 1, so x is 165 and y is height - 165.
      cell.root()->setPosition({kCell / 2 + kCell * static_cast<float>(i % kColumns),
                                height - kCell / 2 - kCell * static_cast<float>(i / kColumns)});
      const std::int64_t id = candidates[i];
      onRelease(cell.find("Image_itemIcon"), true, [this, id] {
        auto chosen = std::move(chosen_);
        // Closing may release the layer and this handler with its captured id, so the layer is
        // held until the callback returns.
        auto keep = shared_from_this();
        close();
        if (chosen) chosen(id);
      });
      list->addChild(cell.root());
    }
  }
  onRelease(uimap_.find("Button_close"), true, [this] { close(); });
  openEffect();
}

}  // namespace app
