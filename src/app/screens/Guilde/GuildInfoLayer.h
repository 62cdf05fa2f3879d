#pragma once

#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class TextField;
}

namespace app {

// The hall's first tab: the association's name, number, level, chairman, members, experience
// and notice, and the buttons the player's position allows: notice and rename (chairman), notice
// (vice chairman), dissolve (chairman, not while signed up for the war), leave (all but the
// chairman). A dissolving or leaving the server confirms resets the state and leads home.
class GuildInfoLayer : public engine::Node {
 public:
  static constexpr float kAbove = 13;

  GuildInfoLayer();
  void onEnter() override;
  void onExit() override;

  void updateUI();
  UiMap& map() { return map_; }
  void tapDismiss();
  void tapExit();

 private:
  UiMap map_;
  std::vector<std::function<void()>> undo_;
};

// The notice editor: sends whatever the field holds, also an empty text.
class GuildNoticeLayer : public UILayer {
 public:
  static constexpr std::size_t kMaxLetters = 128;
  static constexpr const char* kOverlayName = "Text_input_shown";
  GuildNoticeLayer();
  void onEnter() override;
  void confirm();
  void close() { closeWithEffect(); }

 private:
  void overlayField(engine::TextField& field);
  std::string notice_;
};

// Renaming (100 diamonds) and, where the layout offers it, changing the flag.
class GuildChangeNameLayer : public UILayer {
 public:
  GuildChangeNameLayer();
  void onEnter() override;
  void tapChangeName();
  void chooseFlag(int flag);
  void close() { closeWithEffect(); }

 private:
  std::string new_name_;
  int selcet_flag_ = 0;
};

}  // namespace app
