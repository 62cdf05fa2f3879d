/*
 * Passes each text lookup on to the global Language while QelInit says the client is running, and
 * otherwise answers with one shared empty string.
 */
#include "app/base/KitText.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"

namespace app {
namespace {

// Callers get a reference, so the empty text has to be a static that outlives the call.
const std::string& none() {
  static const std::string empty;
  return empty;
}

}  // namespace

const std::string& kitText(std::string_view group, std::string_view key) {
  return QelInit::isRunning() ? global::Language().text(group, key) : none();
}

const std::string& kitText(std::string_view name) {
  return QelInit::isRunning() ? global::Language().text(name) : none();
}

const std::string& kitItem(std::string_view list, long long index) {
  return QelInit::isRunning() ? global::Language().item(list, index) : none();
}

const std::string& kitItem(std::string_view group, std::string_view list, long long index) {
  return QelInit::isRunning() ? global::Language().item(group, list, index) : none();
}

}  // namespace app
