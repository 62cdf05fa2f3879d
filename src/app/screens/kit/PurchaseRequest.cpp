/*
 * Sends purchases and settles their replies, keeping for each reply command the function that
 * removes its handler. The handler is registered before the request goes out, and removed before
 * the result is acted on.
 */
#include "app/screens/kit/PurchaseRequest.h"

#include "app/base/QelEventCenter/QelEvent.h"

#include <functional>
#include <map>

namespace app::detail {
namespace {

std::map<std::uint32_t, std::function<void()>>& pendingReplies() {
  static std::map<std::uint32_t, std::function<void()>> undo;
  return undo;
}

}  // namespace

void onPurchaseReply(std::uint32_t replyCmd, int ret, const std::function<void()>& accepted) {
  auto& pending = pendingReplies();
  if (auto it = pending.find(replyCmd); it != pending.end()) {
    // Taken out of the map before anything runs, so a purchase that `accepted` starts with the
    // same reply command keeps its new registration.
    std::function<void()> undo = std::move(it->second);
    pending.erase(it);
    if (undo) undo();
  }
  if (ret == 0) {
    if (accepted) accepted();
    kitEvent(QelEvent::GCEchange);
  } else {
    kitShowError(ret);
  }
}

void sendPurchase(std::uint32_t requestCmd, const google::protobuf::Message& request, std::uint32_t replyCmd,
                  UiKitServices::ReplyHandler listener) {
  UiKitServices& kit = uiKit();
  // One handler per reply: a second purchase before the first's reply replaces the first's.
  if (kit.listen) pendingReplies()[replyCmd] = kit.listen(replyCmd, std::move(listener));
  kitSend(requestCmd, request, true);
}

}  // namespace app::detail
