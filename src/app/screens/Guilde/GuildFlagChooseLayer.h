#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>
#include <map>

namespace app {

// The association's flag picker: ten flags, five a row, one marked; confirm hands the marked
// flag to the caller (also when it is the one it opened with), cancel hands nothing.
class GuildFlagChooseLayer : public UILayer {
 public:
  static constexpr int Max_Flag_Id = 10;
  static constexpr int Line_Cell_Nums = 5;
  static constexpr float CELL_W = 77, CELL_H = 70, CELL_LEFT = 50, CELL_TOP = 40;
  static constexpr float BOX_W = 408, BOX_H = 150;

  GuildFlagChooseLayer(int current_flag, std::function<void(int)> callback);

  void setSelected(int id);
  int selected() const { return select_id_; }
  UiMap& cell(int id) { return cells_.at(id); }
  void confirm();
  void cancel();

 private:
  UiMap createCell(int id);
  int select_id_ = 1;
  std::function<void(int)> callback_;
  std::map<int, UiMap> cells_;
};

}  // namespace app
