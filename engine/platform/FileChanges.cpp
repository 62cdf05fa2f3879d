#include "engine/platform/FileChanges.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Enough for the changes between two lookups (an update's files come in hundreds, the store's
// writes one at a time); a reader that fell further behind forgets everything.
constexpr std::size_t kRemembered = 1024;

struct Changes {
  std::atomic<std::uint64_t> count{0};
  std::mutex lock;
  std::deque<std::pair<std::uint64_t, std::string>> recent;  // (count after it, path)
};

Changes& changes() {
  static Changes all;
  return all;
}

std::string absoluteNormal(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  std::string text = (ec ? path : absolute).lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

void noteFileChange(const std::filesystem::path& changed) {
  std::string path = absoluteNormal(changed);
  Changes& all = changes();
  std::lock_guard<std::mutex> hold(all.lock);
  const std::uint64_t count = all.count.fetch_add(1, std::memory_order_relaxed) + 1;
  all.recent.emplace_back(count, std::move(path));
  if (all.recent.size() > kRemembered) all.recent.pop_front();
}

std::uint64_t fileChangeCount() { return changes().count.load(std::memory_order_relaxed); }

bool forEachFileChangeSince(std::uint64_t seen, const std::function<void(const std::string&)>& changed) {
  Changes& all = changes();
  std::lock_guard<std::mutex> hold(all.lock);
  if (all.count.load(std::memory_order_relaxed) == seen) return true;
  if (all.recent.empty() || all.recent.front().first > seen + 1) return false;
  for (const auto& [count, path] : all.recent)
    if (count > seen) changed(path);
  return true;
}

}  // namespace engine
