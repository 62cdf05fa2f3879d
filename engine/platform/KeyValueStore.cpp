#include "engine/platform/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

std::optional<KeyValueStore::Value> valueOf(const Json& json) {
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
    return std::nullopt;
  }
  if (json.is_number_integer()) return json.get<std::int64_t>();
  if (json.is_number_float()) return json.get<double>();
  if (json.is_string()) return json.get<std::string>();
  return std::nullopt;
}

// The file is JSON, which holds UTF-8 text only.
bool isUtf8(const std::string& text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}

// Where an unreadable store is kept: "<file>.bad", or "<file>.bad.N" with the first N free, so
// that a later corrupt file never overwrites an earlier copy.
std::string freeCopyName(const std::string& file) {
  const std::string first = file + ".bad";
  std::error_code ec;
  if (!std::filesystem::exists(first, ec)) return first;
  for (int n = 1;; ++n) {
    const std::string numbered = first + "." + std::to_string(n);
    if (!std::filesystem::exists(numbered, ec)) return numbered;
  }
}

// How many unreadable copies are kept: the newest, by when they were last written.
constexpr std::size_t kKeptBadCopies = 3;

void pruneBadCopies(const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path path(file);
  const std::string first = path.filename().string() + ".bad";
  const auto isCopy = [&](const std::string& name) {
    if (name == first) return true;
    if (name.size() <= first.size() + 1 || name.compare(0, first.size() + 1, first + ".") != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(first.size() + 1), name.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
  };
  std::vector<std::pair<fs::file_time_type, fs::path>> copies;
  std::error_code ec;
  for (fs::directory_iterator it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (isCopy(it->path().filename().string()) && it->is_regular_file(ignored))
      copies.emplace_back(fs::last_write_time(it->path(), ignored), it->path());
  }
  if (copies.size() <= kKeptBadCopies) return;
  std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = kKeptBadCopies; i < copies.size(); ++i) {
    std::error_code ignored;
    fs::remove(copies[i].second, ignored);
  }
}

// A number past what a double holds (1e400) fails the whole parse; each such number becomes null,
// which then drops only its own key.
std::string withoutOverflowingNumbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      const std::size_t length = c == '\\' && i + 1 < text.size() ? 2 : 1;
      out.append(text, i, length);
      inString = c != '"';
      i += length;
      continue;
    }
    if (c != '-' && !std::isdigit(static_cast<unsigned char>(c))) {
      inString = c == '"';
      out += c;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                 std::string_view("+-.eE").find(text[end]) != std::string_view::npos))
      ++end;
    const std::string number = text.substr(i, end - i);
    char* stop = nullptr;
    const double value = std::strtod(number.c_str(), &stop);
    out += stop == number.c_str() + number.size() && std::isinf(value) ? std::string("null") : number;
    i = end;
  }
  return out;
}

StoreResult refused(std::string why) {
  logError("device store: " + why);
  return {false, std::move(why)};
}

}  // namespace

KeyValueStore::KeyValueStore(std::string file) : file_(std::move(file)) {
  const std::string lockFile = file_ + ".lock";
  lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    // EWOULDBLOCK: another store owns the file. Any other failure to lock leaves the saves to
    // report their own failures, as without a lock file.
    ownsFile_ = errno != EWOULDBLOCK;
  }
  if (!ownsFile_) {
    logError("device store " + file_ + " is in use by another client: its values are read, nothing is saved");
  } else {
    // Only the owner: another's temporaries may be a save under way.
    removeStaleTemporaries(file_);
  }
  load();
}

KeyValueStore::~KeyValueStore() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

KeyValueStore& KeyValueStore::shared() {
  static KeyValueStore store(FileUtils::shared().writablePath() + "device_store.json");
  return store;
}

void KeyValueStore::load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // no store yet
  std::stringstream text;
  text << in.rdbuf();
  in.close();

  Json document = Json::parse(withoutOverflowingNumbers(text.str()), nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) {
    if (!ownsFile_) return;  // the owner keeps the bad copy aside
    const std::string kept = freeCopyName(file_);
    logError("device store " + file_ + " is unreadable; starting empty, the old file is kept as " + kept);
    std::rename(file_.c_str(), kept.c_str());
    pruneBadCopies(file_);
    return;
  }
  for (const auto& [key, json] : document.items()) {
    if (auto value = valueOf(json)) {
      values_.emplace(key, std::move(*value));
    } else {
      logError("device store " + file_ + ": key \"" + key + "\" has no usable value and is dropped");
    }
  }
}

StoreResult KeyValueStore::save() const {
  if (!ownsFile_) return refused("not saved: " + file_ + " is in use by another client");
  Json document = Json::object();
  for (const auto& entry : values_) {
    std::visit([&](const auto& v) { document[entry.first] = v; }, entry.second);
  }
  std::string error;
  if (writeFileAtomically(file_, document.dump(1), &error)) return {};
  return refused("not saved: " + error);
}

StoreResult KeyValueStore::set(const std::string& key, Value value) {
  // Only valid text ever enters the map, so one bad value cannot make every later save fail.
  if (!isUtf8(key)) return refused("a key that is not UTF-8 text is refused");
  if (const auto* text = std::get_if<std::string>(&value); text && !isUtf8(*text))
    return refused("the value of \"" + key + "\" is not UTF-8 text and is refused");
  // JSON holds no NaN or infinity: such a number would be written as null and lost on reopening.
  if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number))
    return refused("the value of \"" + key + "\" is not a finite number and is refused");
  values_.insert_or_assign(key, std::move(value));
  return save();
}

StoreResult KeyValueStore::remove(const std::string& key) {
  if (values_.erase(key) == 0) return {};
  return save();
}

template <typename T>
const T* KeyValueStore::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
  const bool* value = find<bool>(key);
  return value ? *value : fallback;
}

std::int64_t KeyValueStore::getInt(const std::string& key, std::int64_t fallback) const {
  const std::int64_t* value = find<std::int64_t>(key);
  return value ? *value : fallback;
}

double KeyValueStore::getDouble(const std::string& key, double fallback) const {
  if (const double* value = find<double>(key)) return *value;
  if (const std::int64_t* value = find<std::int64_t>(key)) return static_cast<double>(*value);
  return fallback;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
  const std::string* value = find<std::string>(key);
  return value ? *value : fallback;
}

}  // namespace engine
