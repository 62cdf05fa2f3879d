/*
 * Helpers for activity pages: one places a popup above the page's window, the others read a
 * reply's result code and show it when it is not success.
 */
#include "app/Activity/ActivityPageKit.h"

#include "app/UILayer.h"
#include "app/public/ErrMessage.h"
#include "app/public/UiKit.h"

#include "packages/proto/ErrorMessage.h"

namespace app {

void addOverWindow(engine::Node& from, const engine::NodePtr& popup, int z) {
  engine::Node* window = nullptr;
  // The walk starts at `from` itself and goes on to the root, so with nested layers the outermost
  // one wins.
  for (engine::Node* node = &from; node; node = node->parent())
    if (dynamic_cast<UILayer*>(node)) window = node;
  if (window) window->addChild(popup, z);
  else addToRunningScene(popup, z);
}

std::optional<int> resultOf(const google::protobuf::Message& msg) {
  for (const char* name : {"ret", "result"}) {
    const auto* field = msg.GetDescriptor()->FindFieldByName(name);
    // The type check must come before GetInt32, since protobuf reflection aborts on a field of
    // another type.
    if (field && !field->is_repeated() && field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT32)
      return msg.GetReflection()->GetInt32(msg, field);
  }
  return std::nullopt;
}

bool reportRefusal(const google::protobuf::Message& msg) {
  const auto code = resultOf(msg);
  // A reply without a code counts as not refused, so callers get false for it too.
  if (!code || *code == error_message::SUCCESS) return false;
  ErrMessage::show(*code);
  return true;
}

}  // namespace app
