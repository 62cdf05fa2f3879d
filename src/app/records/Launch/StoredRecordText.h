#pragma once

#include <string>
#include <string_view>

namespace app {

class QelFileUtils;

// The text of a bootstrap record stored in the download folder ("" when there is none), read
// from the disk once after each store and kept: asked again, it is read anew only when the
// file's modification time, size or identity changed since (a store, or anyone's write).
std::string storedRecordText(const QelFileUtils& files, std::string_view fileName);

}  // namespace app
