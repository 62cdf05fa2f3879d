#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pro_treasure {
class RobResult;
}

namespace app {

// Robs without battles shown, one request after the other, each result a row of the running
// list: five times against one robot of the opponent list (stops after five rows, at the first
// fragment taken or when the vigor is below 2), or one key for a treasure, whose missing
// fragments the server picks and robs until the set is complete. A stop layer above the waiting
// overlay leaves only its stop button while the run goes on. A refused request ends the run
// (five times with the code's text, one key silently), removes the stop layer and shows the
// confirm button.
class RobSweeping : public UILayer {
 public:
  enum class Mode { FiveTimes = 1, OneKey = 2 };
  static constexpr float kRowHeight = 145;
  static constexpr float kTallRowHeight = 180;
  static constexpr int kFiveTimes = 5;

  // `dataId`: the opponent's place in the last list (five times) or the treasure (one key).
  RobSweeping(Mode mode, int dataId, bool autoUse, std::string name, std::int64_t chipId);
  static std::shared_ptr<RobSweeping> show(Mode mode, int dataId, bool autoUse, std::string name, std::int64_t chipId);

  void onEnter() override;
  void onExit() override;
  int defaultZOrder() const override { return 20; }

  // The stop button: no further request; a result on its way still adds its row.
  void stopRun();
  bool running() const { return isAutoing_; }
  int rows() const { return curNumber_ - 1; }
  bool stopLayerShown() const { return stop_ != nullptr; }

 private:
  bool sendNext();
  void onResult(int ret, const pro_treasure::RobResult* result, std::int64_t fragment, bool usedVigorItem);
  // Adds the row; true when the treasure's set is complete (one key only).
  bool addRow(const pro_treasure::RobResult& result, std::int64_t fragment, bool usedVigorItem);
  void endRun();
  void drawVigorItems();

  Mode mode_;
  int dataId_;
  bool autoUse_;
  std::string name_;
  std::int64_t chipId_;
  int curNumber_ = 1;
  bool isAutoing_ = true;
  bool started_ = false;
  std::int64_t nExp_ = 0;
  float contentHeight_ = 0;
  std::shared_ptr<UILayer> stop_;
};

}  // namespace app
