#pragma once

#include <map>
#include <string>
#include <vector>

namespace app {

// A bag of attributes: one number per attribute kind t (1 <= t < 1000), and the per-mille bonus
// of kind t under the key 1000 + t. Absent keys count as 0.
class Attr {
 public:
  void add(int type, double value) { data_[type] += value; }
  void sub(int type, double value) { data_[type] -= value; }
  void clear() { data_.clear(); }
  double get(int type) const;
  void set(int type, double value) { data_[type] = value; }
  void remove(int type) { data_.erase(type); }
  void addAttr(const Attr& other);

  // floor(value * (1000 + bonus) / 1000).
  double getAttrValue(int type) const;
  // The shown value as a whole number, with "%" after the percentage kinds of the earlier design.
  std::string getStr(int type) const;
  // Shown values of kinds 1-34; entry i-1 is kind i, the fighter slot of the same number.
  std::vector<double> getFinalAttr() const;

  const std::map<int, double>& data() const { return data_; }
  bool operator==(const Attr&) const = default;

 private:
  std::map<int, double> data_;
};

}  // namespace app
