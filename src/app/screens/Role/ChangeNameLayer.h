#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <string>

namespace app {

// Renaming for 100 diamonds; the server decides on the name.
class ChangeNameLayer : public UILayer {
 public:
  static constexpr std::int64_t kPrice = 100;
  static constexpr int kMaxNameLength = 8;

  ChangeNameLayer();
  // After the confirmation: too few diamonds or an empty name are refused here, else the
  // request goes out.
  void confirmed(const std::string& name);
  void changeName(const std::string& name);

  void onEnter() override;
  void onExit() override;

 private:
  void onReply(int ret);
  std::string sentName_;
};

}  // namespace app
