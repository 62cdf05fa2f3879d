/*
 * Shows a gain in arena rank, with the places and diamonds won, and passes on to the level-up
 * popup when closed. show() checks the ranks and clears the recorded one, the constructor fills
 * the texts and starts the reveal, and onClose() runs the caller's callback before the popup goes.
 */
#include "app/screens/kit/tipsPVPLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsLeveUpLayer.h"

#include "engine/anim/ArmatureNode.h"

namespace app {

bool tipsPVPLayer::show(std::int64_t rank1, std::int64_t rank2, std::function<void()> callback) {
  // A lower number is the better rank: 120 to 100 is a gain of 20. An equal or worse rank shows
  // nothing.
  if (rank1 - rank2 <= 0) return false;
  TollgateNotices::shared().tollgate().nCurPVPRank = 0;
  auto popup = std::make_shared<tipsPVPLayer>(rank1, rank2);
  popup->setCallback(std::move(callback));
  return addToRunningScene(popup, popup->defaultZOrder());
}

// Does nothing if the node is no armature or lacks the bone. shown counts from 0 in list order, so
// 0 is bu10.png.
void tipsPVPLayer::setTitleWords(engine::Node* title, int shown) {
  auto* armature = dynamic_cast<engine::ArmatureNode*>(title);
  engine::Bone* bone = armature ? armature->bone("Layer13") : nullptr;
  if (bone == nullptr) return;
  int index = 0;
  for (const char* word : {"bu10.png", "bu8.png", "bu11.png", "bu9.png"}) bone->addDisplay(index++, word);
  bone->changeDisplay(shown);
}

tipsPVPLayer::tipsPVPLayer(std::int64_t rank1, std::int64_t rank2) : NoticePopup("TollgateUIall/tips/tips_phb") {
  kitSound("Effect_qianghua");
  cell::setText(uimap_, "Text_ranknow", std::to_string(rank1));
  cell::setText(uimap_, "Text_ranknext", std::to_string(rank2));
  cell::setText(uimap_, "Text_rankup_num", fillText(kitText("Arena", "rank_x"), {static_cast<long long>(rank1 - rank2)}));
  DyDataManager* model = kitModel();
  const std::int64_t diamonds = model ? model->roleData().player_info().diamond : 0;
  // The gain is the present amount less the recorded one: 500 now and 450 recorded give 50.
  cell::setText(uimap_, "Text_diamond_1_limit", std::to_string(diamonds - TollgateNotices::shared().tollgate().nCurDiamond));
  setTitleWords(uimap_.find("TX_word"), 0);
  startFrame({"TX_word", "light", "Image_txt", "Node_phb_%d", 3, 0.6f});
}

void tipsPVPLayer::onClose() {
  if (callback_) callback_();
  close();
  tipsLeveUpLayer::show();
}

}  // namespace app
