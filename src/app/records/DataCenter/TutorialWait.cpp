/*
 * Holds the one wait shared by all callers, built at the first call.
 */
#include "app/records/DataCenter/TutorialWait.h"

namespace app {

TutorialWait& TutorialWait::shared() {
  static TutorialWait wait;
  return wait;
}

}  // namespace app
