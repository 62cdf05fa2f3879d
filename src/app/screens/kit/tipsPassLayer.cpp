/*
 * Shows the first clearing of a chapter, then hands over to the level-up popup. show() uses up the
 * first-win flag, the constructor times the badge and texts by delays beside the title effect, and
 * closing may also move the tutorial on.
 */
#include "app/screens/kit/tipsPassLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsLeveUpLayer.h"

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureNode.h"

namespace app {

bool tipsPassLayer::show() {
  TollgateNotices& notices = TollgateNotices::shared();
  if (!notices.tollgate().is_first_win) return false;
  // Cleared at once, so one first win gives one popup.
  notices.tollgate().is_first_win = false;
  auto popup = std::make_shared<tipsPassLayer>();
  return addToRunningScene(popup, popup->defaultZOrder());
}

tipsPassLayer::tipsPassLayer() : NoticePopup("TollgateUIall/tips/Node_pass") {
  kitSound("Effect_huizhang");
  if (QelInit::isRunning()) cell::setImage(uimap_, "Image_huizhang", global::IconPath().getCurBadgeIcon());
  for (const char* name : {"Image_huizhang", "Text_1", "Text_2"}) cell::setVisible(uimap_, name, false);
  after(0.9f, [this] {
    if (engine::Node* badge = uimap_.find("Image_huizhang")) {
      // Size and opacity are set before the badge becomes visible, so it does not flash at full
      // size. It grows from 0.9 to 1.2 seconds, when the texts appear.
      badge->setScale(0);
      badge->setOpacity(20);
      badge->setVisible(true);
      badge->runAction(engine::Spawn::create(engine::ScaleTo::create(0.3f, 1), engine::FadeIn::create(0.3f)));
    }
  });
  after(1.2f, [this] {
    for (const char* name : {"Text_1", "Text_2", "pet_dianjiziti01"}) cell::setVisible(uimap_, name, true);
  });
  startFrame({"TX_LEVEUP", "tongguan_xunhuan", "", "", 0, 0});
}

void tipsPassLayer::onTitleEnded() {
  if (engine::ArmatureNode* armature = title()) armature->animation().play(frame().loop, 1);
  // Set even without a title armature, so a missing effect does not keep the popup unfinished.
  isOver_ = true;
}

void tipsPassLayer::onClose() {
  close();
  tipsLeveUpLayer::show();
  DyDataManager* model = kitModel();
  if (model == nullptr) return;
  // A reference into the live record: step 72 becomes 73 there, and the event follows the change.
  double& step = model->roleData().player_info().guide;
  if (step == 72 || step == 114) {
    ++step;
    kitEvent(QelEvent::updateGuide);
  }
}

}  // namespace app
