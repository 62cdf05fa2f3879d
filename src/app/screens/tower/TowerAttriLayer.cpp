/*
 * Sells the offers of a buff floor for buff stars and tells its opener when it is done. A tap, or
 * onEnter() in automatic mode, sends the index of an offer; onReply() then takes over the server's
 * stars and buffs. In manual mode the popup stays open for more purchases until the player closes
 * it. Every way out goes through finish(), which runs the callback once.
 */
#include "app/screens/tower/TowerAttriLayer.h"

#include "app/base/Language.h"
#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/tower/TowerUi.h"

#include "engine/ui/ImageView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

namespace app {

namespace {
// Slots are numbered from 1 in the layout. Offers past the third are neither shown nor bought.
constexpr int kSlots = 3;
constexpr int kAskAbove = 2;  // more buff stars than this left: closing asks first
}  // namespace

TowerAttriLayer::TowerAttriLayer(std::vector<pro_tower::NeedChooseBuff> offers, Callback callback, bool sweeping)
    : offers_(std::move(offers)), callback_(std::move(callback)), sweeping_(sweeping) {
  buildLayout("Brimhold/select_attribuite");
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::string n = std::to_string(slot);
    // With two offers, slots 1 and 2 are filled, while the parts of slot 3 are hidden and its
    // button gets no handler.
    const bool offered = slot <= static_cast<int>(offers_.size());
    for (const char* part : {"Image_color_", "Image_shuxing_txt_", "Image_shuxing_", "Text_select_attribuite_",
                             "Text_xiaohao_title_", "Text_xiaohao_num_", "Button_challenge_bht_"})
      setShown(uimap_, part + n, offered);
    if (!offered) continue;
    const auto& offer = offers_[static_cast<std::size_t>(slot - 1)];
    const int attr = offer.buff().attr_id();
    uimap_.at<engine::ImageView>("Image_shuxing_txt_" + n).setImage("UI/fanyi/Brimhold/hpoot3ui_" + std::to_string(attr) + ".png");
    uimap_.at<engine::ImageView>("Image_shuxing_" + n).setImage("UI/Brimhold/hpootui_" + std::to_string(attr) + ".png");
    setText(uimap_, "Text_xiaohao_num_" + n, std::to_string(offer.need_star()));
    setText(uimap_, "Text_select_attribuite_" + n, buffLine(attr, offer.buff().attr_value()));
    onRelease(uimap_.find("Button_challenge_bht_" + n), true, [this, slot] { buy(slot); });
  }
  onRelease(uimap_.find("Button_close"), true, [this] { closeByPlayer(); });
  whileShown([this] { return kitOnReply(game_cmd::SChooseTowerBuff, [this](const pro_tower::SChooseTowerBuff* m) { onReply(m); }); });
  refreshStars();
}

std::shared_ptr<TowerAttriLayer> TowerAttriLayer::show(std::vector<pro_tower::NeedChooseBuff> offers, Callback callback) {
  return UILayer::show<TowerAttriLayer>(std::move(offers), std::move(callback), false);
}

// Differs from show() only in the sweeping flag, without which automatic() stays false.
std::shared_ptr<TowerAttriLayer> TowerAttriLayer::showEx(std::vector<pro_tower::NeedChooseBuff> offers, Callback callback) {
  return UILayer::show<TowerAttriLayer>(std::move(offers), std::move(callback), true);
}

// Read anew on each call, so a change of the tower's setting counts from the next check on.
// Without tower data the popup is manual.
bool TowerAttriLayer::automatic() const {
  const TowerUi ui = TowerUi::current();
  return sweeping_ && ui.tower && ui.tower->isAutoGetAttr;
}

void TowerAttriLayer::onEnter() {
  UILayer::onEnter();
  if (!automatic()) return;
  // Nothing is requested here, so no reply would come to close the popup.
  if (offers_.empty()) return finish();
  pro_tower::CChooseTowerBuff request;
  // Five offers give index 2, two give index 1. The stars are not checked first; a refusal is
  // dealt with in onReply().
  request.set_buff_idx(offers_[std::min<std::size_t>(offers_.size(), kSlots) - 1].buff_idx());
  kitSend(game_cmd::CChooseTowerBuff, request);
}

void TowerAttriLayer::buy(int slot) {
  if (automatic() || slot < 1 || slot > static_cast<int>(offers_.size())) return;
  const TowerUi ui = TowerUi::current();
  const auto& offer = offers_[static_cast<std::size_t>(slot - 1)];
  if (!ui.tower || ui.tower->getTowerBufstar() < offer.need_star()) return MoveMessage::show(towerText("NOStar"));
  // Switched off before sending, so that a second tap does not order the same offer again while
  // the reply is on its way.
  setButtonLive(uimap_, "Button_challenge_bht_" + std::to_string(slot), false);
  pro_tower::CChooseTowerBuff request;
  request.set_buff_idx(offer.buff_idx());
  kitSend(game_cmd::CChooseTowerBuff, request);
}

void TowerAttriLayer::closeByPlayer() {
  if (automatic()) return;
  const TowerUi ui = TowerUi::current();
  const int left = ui.tower ? ui.tower->getTowerBufstar() : 0;
  // Two stars left close at once, three ask first.
  if (left <= kAskAbove) return finish();
  // The question holds a shared pointer, so the popup still exists when the answer comes. An
  // answer without a value counts as no.
  auto self = std::static_pointer_cast<TowerAttriLayer>(shared_from_this());
  Alert::show("", fillText(towerText("giveUpChallengeAttr"), {static_cast<long long>(left)}), Alert::TYPE_YES_NO,
              [self](std::optional<bool> yes) {
                if (yes.value_or(false)) self->finish();
              });
}

void TowerAttriLayer::onReply(const pro_tower::SChooseTowerBuff* reply) {
  // A missing reply becomes an error code, so the early return below keeps the later lines from
  // reading through null.
  const int ret = reply ? reply->ret() : error_message::ERROR_REQ_ID;
  if (ret != error_message::SUCCESS) {
    kitShowError(ret);
    // Automatic mode takes no input: a refusal closes it so that the sweep goes on.
    if (automatic()) finish();
    return;
  }
  const TowerUi ui = TowerUi::current();
  if (ui.tower) {
    // The server's remaining stars and full buff list replace the local ones; nothing is
    // subtracted here. refreshStars() has to come after this to show the new number.
    ui.tower->setbuff_star(reply->remain_buff_star());
    ui.tower->setbuff(reply->current_buffs());
  }
  refreshStars();
  if (automatic()) finish();
}

void TowerAttriLayer::refreshStars() {
  const TowerUi ui = TowerUi::current();
  setText(uimap_, "Text_star_now_N", towerText("canuseStar") + std::to_string(ui.tower ? ui.tower->getTowerBufstar() : 0));
}

void TowerAttriLayer::finish() {
  // Two paths can end here, such as a confirmed question and another close, but the callback must
  // run only once.
  if (finished_) return;
  finished_ = true;
  // The callback may change the scene and drop the popup's other owners; this pointer keeps it
  // alive until close() is done.
  auto keep = shared_from_this();
  if (callback_) callback_();
  close();
}

}  // namespace app
