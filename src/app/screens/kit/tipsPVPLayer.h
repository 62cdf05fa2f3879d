#pragma once

#include "app/screens/kit/NoticePopup.h"

#include <cstdint>
#include <functional>

namespace app {

// A new best arena rank: old and new rank, places and diamonds gained.
class tipsPVPLayer : public NoticePopup {
 public:
  static bool show(std::int64_t rank1, std::int64_t rank2, std::function<void()> callback = {});
  tipsPVPLayer(std::int64_t rank1, std::int64_t rank2);
  void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

  // Puts the four title word pictures on the title's bone "Layer13" and shows one.
  static void setTitleWords(engine::Node* title, int shown);

 protected:
  void onClose() override;

 private:
  std::function<void()> callback_;
};

}  // namespace app
