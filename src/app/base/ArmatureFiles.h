#pragma once

#include <set>
#include <string>

namespace app {

// Registers armature description files with the engine's shared cache and remembers them, so
// that `clearArmatureCache` can release exactly what the client loaded. The set outlives a
// reload of the client's services.
class ArmatureFiles {
 public:
  static ArmatureFiles& shared();

  bool addArmatureFile(const std::string& path);
  void clearArmatureCache();
  const std::set<std::string>& remembered() const { return files_; }

 private:
  std::set<std::string> files_;
};

}  // namespace app
