#include "app/screens/Task/TaskViews.h"

#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/roads/HomeServices.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Task/EpicTaskLayer.h"
#include "app/screens/Task/TaskLayer.h"
#include "app/screens/Task/TaskListLayer.h"

namespace app {
namespace {
constexpr int kTaskPopupZ = 4;  // the home screen's popup layer
}

void registerTaskViews() {
  auto& popups = PopupRegistry::shared();
  popups.add("TaskLayer", [](std::optional<int>) -> engine::NodePtr {
    return std::make_shared<TaskLayer>(HomeServices::current().data);
  }, kTaskPopupZ);
  popups.add("EpicTaskLayer", [](std::optional<int>) -> engine::NodePtr {
    return std::make_shared<EpicTaskLayer>(HomeServices::current().data, [] { return global::ServerTime().getTime(); });
  }, kTaskPopupZ);
  // The task list the home screen's task button opens, on a tab (1 when none is named).
  popups.add("TaskListLayer", [](std::optional<int> tab) -> engine::NodePtr {
    auto& s = HomeServices::current();
    return std::make_shared<TaskListLayer>(TaskListContext{s.data, s.net, s.setTaskRed}, tab.value_or(1));
  }, kTaskPopupZ);
}

}  // namespace app
