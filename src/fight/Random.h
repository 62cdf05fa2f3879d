#pragma once

#include <string>
#include <vector>

namespace fight {

// The battle's draw sequence. No library generator: an arithmetic rule on a double seed that
// client and server evaluate alike. Every result handed out is recorded.
class Random {
 public:
  explicit Random(double seed);
  // A numeric text ("6334") gives the same sequence as the number; other text is bad data.
  static Random FromText(const std::string& seed) { return Random(SeedFromText(seed)); }
  static double SeedFromText(const std::string& seed);

  // The next draw, 1 to n. n below 1 is bad battle data (the rule would divide by zero).
  int random(int n);

  const std::vector<int>& Sequence() const { return _sequence; }
  std::string GetSequence() const;  // JSON array of every draw so far
  int Count() const { return _random_count; }

 private:
  // Below these bounds, with a seed that is a whole multiple of 1/2, the rule's sums are exact.
  static constexpr double kExactBelow = 1125899906842624.0;  // 2^50
  static constexpr double kSmallTerm = 16777216.0;           // 2^24

  double _fe;
  double _seed;
  bool _halves;  // the seed, and so every seed after it, is a whole multiple of 1/2
  int _random_count = 0;
  std::vector<int> _sequence;
};

}  // namespace fight
