#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Small typed settings kept on the device (switches, last choices). Every change is written at
// once, atomically, to one JSON file. A file that cannot be read as such (corrupt, truncated)
// gives an empty store and an error line; the bad file is kept beside the store with the suffix
// ".bad" so that nothing is lost, and the next change writes a fresh file.
//
// A getter returns its default when the key is missing or holds another type; an int is also
// read as a double.
class KeyValueStore {
 public:
  using Value = std::variant<bool, std::int64_t, double, std::string>;

  explicit KeyValueStore(std::string file);

  // The device's store: "device_store.json" in the shared FileUtils' writable folder, opened at
  // the first call.
  static KeyValueStore& shared();

  const std::string& file() const { return file_; }

  bool has(const std::string& key) const { return values_.count(key) > 0; }
  bool getBool(const std::string& key, bool fallback = false) const;
  std::int64_t getInt(const std::string& key, std::int64_t fallback = 0) const;
  double getDouble(const std::string& key, double fallback = 0.0) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;

  // Each returns whether the store reached the disk; the value is kept in memory either way.
  bool setBool(const std::string& key, bool value) { return set(key, value); }
  bool setInt(const std::string& key, std::int64_t value) { return set(key, value); }
  bool setDouble(const std::string& key, double value) { return set(key, value); }
  bool setString(const std::string& key, std::string value) { return set(key, std::move(value)); }
  bool remove(const std::string& key);

 private:
  bool set(const std::string& key, Value value);
  void load();
  bool save() const;
  template <typename T>
  const T* find(const std::string& key) const;

  std::string file_;
  std::map<std::string, Value> values_;
};

}  // namespace engine
