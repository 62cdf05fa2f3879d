#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/CompoundLayer.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>
#include <map>

namespace app {

// The detail of one equipment piece (or treasure, rank-up material or chip) with the one action
// that fits: close, find where to get it, equip it (the caller's callback), or compose it in a
// compose panel that opens beside the popup.
class ItemDetailLayer : public UILayer {
 public:
  enum DetailType { Detail_Type_Ok = 1, Detail_Type_GetWay = 2, Detail_Type_Equip = 3, Detail_Type_Compound = 4 };
  static constexpr float move_time = 0.3f;
  static constexpr float pos_offset = -100;
  static constexpr float kComposePanelShift = 506.f / 2 + pos_offset;
  static constexpr int kGuideStep = 32;

  ItemDetailLayer(std::int64_t itemId, Define::Item_Type itemType, std::function<void()> callback = {});

  void checkState();
  void updateBtnState();
  void updateUI();
  void showGetWay();
  void showCompound();
  void onCompoundClose();
  void checkGuide();

  DetailType detail_type() const { return detail_type_; }
  bool has_commap() const { return has_commap_; }
  CompoundLayer* compoundPanel() const { return compound_.lock().get(); }

  void onEnterTransitionDidFinish() override;

 private:
  std::int64_t heldCount() const;
  void fillTexts();
  void onButton();

  std::int64_t item_id_;
  Define::Item_Type item_type_;
  std::function<void()> callback_;
  DetailType detail_type_ = Detail_Type_Ok;
  bool has_commap_ = false;
  UiMap cell_;
  std::map<DetailType, std::string> buttons_;
  std::weak_ptr<CompoundLayer> compound_;
};

}  // namespace app
