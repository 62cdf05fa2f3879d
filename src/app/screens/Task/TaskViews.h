#pragma once

namespace app {

// Registers the task popups by name: "TaskLayer" (main-line and branch tasks), "EpicTaskLayer"
// (the current epic task) and "TaskListLayer" (the list of every kind, on a tab).
void registerTaskViews();

}  // namespace app
