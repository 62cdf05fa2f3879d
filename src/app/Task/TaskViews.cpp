/*
 * Registers the task popups as factories, which build a new layer at each call from the home data
 * current at that moment and ignore the optional number.
 */
#include "app/Task/TaskViews.h"

#include "app/Home/HomeServices.h"
#include "app/PopupRegistry.h"
#include "app/QelInit.h"
#include "app/ServerTime.h"
#include "app/Task/EpicTaskLayer.h"
#include "app/Task/TaskLayer.h"

namespace app {
namespace {
constexpr int kPopupZ = 4;  // the home screen's popup layer
}

void registerTaskViews() {
  auto& popups = PopupRegistry::shared();
  popups.add("TaskLayer", [](std::optional<int>) -> engine::NodePtr {
    return std::make_shared<TaskLayer>(HomeServices::current().data);
  }, kPopupZ);
  popups.add("EpicTaskLayer", [](std::optional<int>) -> engine::NodePtr {
    // The clock is passed as a function, so the layer can read the server time afresh.
    return std::make_shared<EpicTaskLayer>(HomeServices::current().data, [] { return global::ServerTime().getTime(); });
  }, kPopupZ);
}

}  // namespace app
