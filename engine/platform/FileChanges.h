#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The changes this process made to files and folders (a write, a rename, a removal, a folder
// made), counted and remembered by path: what was looked up before a change may have moved, and
// a lookup that remembers names compares the count to know, then asks which paths changed. Every
// writer of files in the search folders notes its changes here; FileUtils and the atomic writes
// do so themselves.
void noteFileChange(const std::filesystem::path& changed);
std::uint64_t fileChangeCount();

// Calls `changed` with the absolute path of every change noted after the count `seen`; answers
// false, calling nothing, when the oldest of them is no longer remembered (then any may matter).
bool forEachFileChangeSince(std::uint64_t seen, const std::function<void(const std::string&)>& changed);

}  // namespace engine
