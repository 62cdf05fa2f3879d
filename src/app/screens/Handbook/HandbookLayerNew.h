#pragma once

#include "app/records/Handbook/HandbookRules.h"
#include "app/screens/kit/UILayer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {

// The pet handbook: every collectable pet with the player's collection, filtered by collection
// state, career and quality, a profile of the selected pet (a silhouette and its habitat while
// it is not collected), a details page on four tabs and the collection rewards. New marks stay
// until the handbook closes.
class HandbookLayerNew : public UILayer {
 public:
  static std::shared_ptr<HandbookLayerNew> showhandbook();
  HandbookLayerNew();
  void onEnter() override;
  void onExit() override;

  // The list page's controls.
  void selectTypeBox(int box);
  void selectColor(int button);
  void toggleColorMenu();
  void selectPet(std::int64_t staticId);
  // The details page on tab t; false (with the tab's toast) for a tab the pet cannot use.
  bool openDetails(int tab);
  void back();

  const std::vector<std::int64_t>& shownPets() const { return showPets_; }
  std::optional<std::int64_t> selectedPet() const { return selected_; }
  int typeBox() const { return typeBox_; }
  int colorButton() const { return colorButton_; }
  int detailsTab() const { return desTab_; }
  bool onDetailsPage() const { return details_; }
  // Draws the cells of the rows in view (all cells when forced).
  void drawCells(bool force);
  int firstDrawnRow() const { return lastLine_; }

 private:
  void loadPets();
  void applyFilters();
  void showPage(bool details);
  bool tabUsable(int tab) const;
  void fillDetails();
  void fillBonds(std::int64_t combinationId);
  void updateRedDot();

  std::vector<handbook::BookPet> allPets_;
  std::vector<std::int64_t> showPets_;
  std::array<UiMap, handbook::kCells> cells_;
  int lastLine_ = -1;
  int typeBox_ = 2;
  int colorButton_ = 1;
  int desTab_ = 1;
  std::optional<std::int64_t> selected_;
  bool details_ = false;
  bool menuOpen_ = false;
};

}  // namespace app
