/*
 * Keeps the one process-wide text input host in a function-local static, which the getter and
 * setter share.
 */
#include "engine/ui/TextInputHost.h"

namespace engine {
namespace {

std::shared_ptr<TextInputHost>& installed() {
  static std::shared_ptr<TextInputHost> host;
  return host;
}

}  // namespace

TextInputHost* textInputHost() { return installed().get(); }

void setTextInputHost(std::shared_ptr<TextInputHost> host) { installed() = std::move(host); }

}  // namespace engine
