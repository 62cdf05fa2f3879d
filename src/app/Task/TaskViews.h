#pragma once

namespace app {

// Registers the task popups by name: "TaskLayer" (main-line and branch tasks) and
// "EpicTaskLayer" (the current epic task).
void registerTaskViews();

}  // namespace app
