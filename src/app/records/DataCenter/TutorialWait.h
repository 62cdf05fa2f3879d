#pragma once

namespace app {

// The tutorial's wait after a lost stage battle that its hand led to: the stage it waits at and
// the step saved for that stage's challenge. The login fills it from the server's reply (which
// keeps the wait across restarts); the player step is 0 meanwhile, so every screen answers as
// with no tutorial until the player opens that stage again.
class TutorialWait {
 public:
  static TutorialWait& shared();

  // `tollgate` 0 ends the wait.
  void set(int tollgate, double checkpoint) {
    tollgate_ = tollgate;
    checkpoint_ = tollgate != 0 ? checkpoint : 0;
  }
  void clear() { set(0, 0); }
  // The stage waited at, 0 when the tutorial does not wait.
  int tollgate() const { return tollgate_; }
  // The saved step of the stage's challenge (an `st_guide` row's `save_guide_id`).
  double checkpoint() const { return checkpoint_; }

 private:
  int tollgate_ = 0;
  double checkpoint_ = 0;
};

}  // namespace app
