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
  static constexpr long long kTwiceExactBelow = 2251799813685248;  // 2^51
  static constexpr int kSmallTerm = 16777216;                     // 2^24

  // The rule in doubles, on _seed: every draw once the seed has left the exact range.
  int DrawInDoubles(int n, double c);
  int Record(int result) {
    _sequence.push_back(result);
    return result;
  }

  double _fe;
  double _seed;
  // While the seed is a whole multiple of 1/2 within the exact range, it is kept as twice its
  // value in whole numbers (_seed is then unused): the rule's sums, its rounding up and its
  // modulo are then exact in doubles, so whole-number arithmetic gives the same draws without
  // a division in floating point.
  bool _whole;
  long long _twice_seed = 0;
  long long _twice_fe = 0;
  int _random_count = 0;
  std::vector<int> _sequence;
};

}  // namespace fight
