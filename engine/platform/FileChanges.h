#pragma once

#include <cstdint>

namespace engine {

// A count of the changes this process made to files and folders (a write, a rename, a removal, a
// folder made): what was looked up before a change may have moved, and a lookup that remembers
// names compares the count to know. Every writer of files in the search folders notes its
// changes here; FileUtils and the atomic writes do so themselves.
void noteFileChange();
std::uint64_t fileChangeCount();

}  // namespace engine
