#include "app/screens/kit/PurchaseRequest.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/screens/kit/UiKit.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <functional>
#include <map>

namespace app {
namespace {

std::map<std::uint32_t, std::function<void()>>& pendingReplies() {
  static std::map<std::uint32_t, std::function<void()>> undo;
  return undo;
}

// What an accepted purchase changes on the client, per reply awaited.
std::map<std::uint32_t, std::function<void(const google::protobuf::Message&)>>& acceptedActions() {
  static std::map<std::uint32_t, std::function<void(const google::protobuf::Message&)>> actions;
  return actions;
}

// Every reply of these purchases carries `ret`; an empty body counts as a refusal of code -1.
int resultOf(const google::protobuf::Message* reply) {
  if (reply == nullptr) return -1;
  const auto* field = reply->GetDescriptor()->FindFieldByName("ret");
  if (field == nullptr || field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_INT32) return -1;
  return reply->GetReflection()->GetInt32(*reply, field);
}

void onReply(std::uint32_t replyCmd, const google::protobuf::Message* reply) {
  const int ret = resultOf(reply);
  auto& pending = pendingReplies();
  if (auto it = pending.find(replyCmd); it != pending.end()) {
    std::function<void()> undo = std::move(it->second);
    pending.erase(it);
    if (undo) undo();
  }
  std::function<void(const google::protobuf::Message&)> accepted;
  if (auto it = acceptedActions().find(replyCmd); it != acceptedActions().end()) {
    accepted = std::move(it->second);
    acceptedActions().erase(it);
  }
  if (ret == 0) {
    if (accepted) accepted(*reply);
    kitEvent(QelEvent::GCEchange);
  } else {
    kitShowError(ret);
  }
}

}  // namespace

void sendPurchase(std::uint32_t requestCmd, const google::protobuf::Message& request, std::uint32_t replyCmd,
                  std::function<void()> accepted) {
  sendPurchase(requestCmd, request, replyCmd, [accepted = std::move(accepted)](const google::protobuf::Message&) {
    if (accepted) accepted();
  });
}

void sendPurchase(std::uint32_t requestCmd, const google::protobuf::Message& request, std::uint32_t replyCmd,
                  std::function<void(const google::protobuf::Message& reply)> accepted) {
  UiKitServices& kit = uiKit();
  acceptedActions()[replyCmd] = std::move(accepted);
  auto& pending = pendingReplies();
  if (kit.listen && pending.find(replyCmd) == pending.end()) {
    pending[replyCmd] = kit.listen(replyCmd, [replyCmd](const google::protobuf::Message* reply) { onReply(replyCmd, reply); });
  }
  kitSend(requestCmd, request, true);
}

}  // namespace app
