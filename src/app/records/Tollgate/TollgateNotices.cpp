/*
 * Builds the one shared notice store on the first call.
 */
#include "app/records/Tollgate/TollgateNotices.h"

namespace app {

TollgateNotices& TollgateNotices::shared() {
  static TollgateNotices notices;
  return notices;
}

}  // namespace app
