#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pro_battle_record {
class SGetBattleRecordReplay;
}

namespace app {

class ConfigData;

// The first clear of a stage as the server keeps it: who cleared it, with what power and when,
// and a button that plays the stored battle. It opens over a stage dialog for the stage named by
// `current_tollgate_id` and remembers that stage in `look_tollgate_id`, so that the screen the
// replay returns to opens the stage's dialog again; closing it forgets the stage.
class TollgateFirstkillInfoLayer : public UILayer {
 public:
  struct Info {
    std::int64_t record_id = 0;
    std::int64_t timestamp = 0;  // epoch seconds
    std::string attacker_name;
    std::int64_t attacker_power = 0;
    int attacker_hero_configid = 0;
  };

  explicit TollgateFirstkillInfoLayer(Info info);

  // The background of a stage's first-kill replay: the guild battle background for a guild
  // stage, else the stage's own picture.
  static int replayBackground(const ConfigData& config, int stage);

  // "<first kill text>YYYY/MM/DD  HH:MM:SS" in the device's own time zone.
  static std::string timeLine(std::int64_t timestamp);

  // A stage's first-kill line: the mark `mark` and the text `text` ("first kill: <name>"), both
  // empty when the stage has no record; a tap on `tapped` asks the server for the record.
  static void showLine(UiMap& ui, const std::string& mark, const std::string& text, const std::string& tapped, int stage);
  // The handler a stage dialog keeps while it is shown: the record's summary opens this popup,
  // a refusal shows the server's error. Returns what removes it.
  static std::function<void()> openOnInfoReply();

  void onEnter() override;
  void onVideo();
  void onClose();
  // The stored battle arrived: it plays as a video of the stage.
  void onReplay(const pro_battle_record::SGetBattleRecordReplay& reply);

 private:
  Info info_;
};

}  // namespace app
