#include "engine/platform/FileChanges.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<std::uint64_t>& changes() {
  static std::atomic<std::uint64_t> count{0};
  return count;
}

}  // namespace

void noteFileChange() { changes().fetch_add(1, std::memory_order_relaxed); }
std::uint64_t fileChangeCount() { return changes().load(std::memory_order_relaxed); }

}  // namespace engine
