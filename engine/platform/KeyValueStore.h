#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Small typed settings kept on the device (switches, last choices). Every change is written at
// once, atomically, to one JSON file. A file that cannot be read as such (corrupt, truncated)
// gives an empty store and an error line; the bad file is kept beside the store with the suffix
// ".bad" (".bad.1", ".bad.2" ... when earlier copies are there) so that nothing is lost, and the
// next change writes a fresh file.
//
// A getter returns its default when the key is missing or holds another type; an int is also
// read as a double.
//
// Keys and texts must be UTF-8 and numbers finite: a change with a key, text or number that is
// not is refused whole (the key keeps its earlier value) and the store goes on saving later
// changes. Temporary files a
// writer killed mid-save left beside the store are removed when it is opened.
//
// One store object owns a file at a time (a lock on "<file>.lock", held while it lives, across
// processes): since every save rewrites the whole file from memory, a second writer would undo
// the first one's changes. A store opened while another owns the file reads its values, says so
// in the log, and writes nothing: its changes are kept in memory only and their results say why.

// Whether a change was taken and reached the disk; `error` tells why not.
struct StoreResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

class KeyValueStore {
 public:
  using Value = std::variant<bool, std::int64_t, double, std::string>;

  explicit KeyValueStore(std::string file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The device's store: "device_store.json" in the shared FileUtils' writable folder, opened at
  // the first call.
  static KeyValueStore& shared();

  const std::string& file() const { return file_; }
  // False when another store owned the file at the opening: nothing is written then.
  bool ownsFile() const { return ownsFile_; }

  bool has(const std::string& key) const { return values_.count(key) > 0; }
  bool getBool(const std::string& key, bool fallback = false) const;
  std::int64_t getInt(const std::string& key, std::int64_t fallback = 0) const;
  double getDouble(const std::string& key, double fallback = 0.0) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;

  // A refused change is not kept; an accepted one is kept in memory even when the disk could
  // not be written (the result says so).
  StoreResult setBool(const std::string& key, bool value) { return set(key, value); }
  StoreResult setInt(const std::string& key, std::int64_t value) { return set(key, value); }
  StoreResult setDouble(const std::string& key, double value) { return set(key, value); }
  StoreResult setString(const std::string& key, std::string value) { return set(key, std::move(value)); }
  StoreResult remove(const std::string& key);

 private:
  StoreResult set(const std::string& key, Value value);
  void load();
  StoreResult save() const;
  template <typename T>
  const T* find(const std::string& key) const;

  std::string file_;
  std::map<std::string, Value> values_;
  int lockFd_ = -1;
  bool ownsFile_ = true;
};

}  // namespace engine
