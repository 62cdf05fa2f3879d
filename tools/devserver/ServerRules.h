#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace devserver {

// The local server's numbers of play that no table of the game holds (the meals' energy and
// hours, the most runs of one sweep request, the energy of a purchase, the growth caps per player level): the
// st_server_rules table of the data folder, rows {key, value, document} as st_const_data keeps
// them. The table is read once, at the door: every rule the server knows must be there, within
// the range declared for it, the rules naming moments of one day (a war's phases, the shop's
// refresh hours) each after the one before, and the table may name no other key.
class ServerRules {
 public:
  // The rules of `tablesFolder`; nullopt with the reason (the key, its value and its range).
  static std::optional<ServerRules> load(const std::string& tablesFolder, std::string* error);
  // The rules of `tablesFolder` for a service that starts from it: those of the table when it
  // holds them, otherwise none (every rule 0; the server that reads the folder refuses to start).
  static ServerRules of(const std::string& tablesFolder);

  // A rule by key (one of the declared keys).
  std::int64_t operator[](const std::string& key) const;

 private:
  std::map<std::string, std::int64_t> values_;
};

}  // namespace devserver
