#pragma once

#include <memory>
#include <string>
#include <vector>

// The benchmark's 6v6 battle run by the battle engine as it was before its fighters kept their
// attributes: that commit's sources, built beside today's in a namespace of their own, so that
// one run of the benchmark times both on the same machine at the same moment.
namespace before {

class Battle {
 public:
  // `root`: the source folder, for the tables and the golden battle the fixture is taken from.
  explicit Battle(const std::string& root);
  ~Battle();
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // Runs the battle to its end as the server does; gives its result (-1 on bad data).
  int Run();
  // The packs of each wave, as JSON.
  std::vector<std::string> Packs();

 private:
  struct Fixture;
  std::unique_ptr<Fixture> fixture_;
};

}  // namespace before
