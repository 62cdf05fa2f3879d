#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/anim/AnimationFileReader.h"
#include "engine/anim/AnimationPlayer.h"
#include "support/TestFolders.h"

namespace engine {
namespace {

// Reads the fixture from the source folder, so the working directory does not matter. A failed
// read is noted with EXPECT and the reader's reason, because gtest's ASSERT macros cannot be used
// in a function that returns a value.
std::shared_ptr<const AnimationFile> heroFile() {
  std::ifstream in(testsupport::sourceDir() + "/tests/engine/fixtures/anim/hero.json");
  std::stringstream content;
  content << in.rdbuf();
  std::string error;
  auto file = readAnimationFile(content.str(), "hero.json", error);
  EXPECT_TRUE(file) << error;
  return file;
}

// Records every event as text, with the tick it came in.
struct Recorder {
  // One line per callback: "5 loop walk" for a movement event, "2 frame step@2/body" for a frame
  // event of a bone, "1 frame start@0" for a frame event with an empty bone name.
  std::vector<std::string> events;
  int tick = 0;

  // Both callbacks keep a pointer to this recorder, so it must stay at its address while the
  // player is being updated. Calling setMovementListener again replaces the first callback but
  // leaves the frame callback recording.
  void attach(AnimationPlayer& player) {
    player.setMovementListener([this](MovementEventType type, const std::string& movement) {
      events.push_back(std::to_string(tick) + (type == MovementEventType::Complete ? " complete " : " loop ") + movement);
    });
    player.setFrameListener([this](const std::string& bone, const std::string& event, int frame) {
      events.push_back(std::to_string(tick) + " frame " + event + "@" + std::to_string(frame) + (bone.empty() ? "" : "/" + bone));
    });
  }
  void run(AnimationPlayer& player, int ticks, float dt) {
    for (int i = 0; i < ticks; ++i) {
      // Counted before the update, so events from the first update carry tick 1, and tick 0 would
      // mean an event that came before any update.
      ++tick;
      player.update(dt);
    }
  }
};

class AnimationPlayerTest : public ::testing::Test {
 protected:
  // Must be declared before the player: members are initialized in declaration order, and the
  // player is built from this file's first armature.
  std::shared_ptr<const AnimationFile> file = heroFile();
  AnimationPlayer player{file->armatures.at(0)};
  Recorder recorder;
  void SetUp() override { recorder.attach(player); }
};

TEST_F(AnimationPlayerTest, OnceMovementFiresFrameEventsThenCompletesOnItsLastFrame) {
  ASSERT_TRUE(player.play("hit"));
  EXPECT_TRUE(recorder.events.empty());  // nothing from inside play()
  recorder.run(player, 6, 0.1f);        // 4 frames at 10 per second: complete at tick 4
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1 frame start@0", "3 frame end@3", "4 complete hit"}));
  EXPECT_TRUE(player.isComplete());
  EXPECT_FALSE(player.isPlaying());
  // A completed movement rests on its last frame, 3 of 0 to 3, and does not go back to frame 0.
  EXPECT_EQ(player.currentFrame(), 3);
}

TEST_F(AnimationPlayerTest, LoopingMovementReportsEachPassAndItsFrameEventsAgain) {
  ASSERT_TRUE(player.play("walk"));
  // "walk" has 5 frames at 10 per second, so a pass takes 0.5 s: the loop events fall on ticks 5
  // and 10, and the step at frame 2 on ticks 2 and 7.
  recorder.run(player, 11, 0.1f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"2 frame step@2/body", "5 loop walk", "7 frame step@2/body",
                                                      "10 loop walk"}));
  // One long step covering two and a half passes delivers everything in order.
  player.play("walk");
  recorder.events.clear();
  // Passes end at 0.5 s and 1.0 s and the step comes at 0.2, 0.7 and 1.2 s, which gives five
  // events in one update, all with tick 12.
  recorder.run(player, 1, 1.25f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"12 frame step@2/body", "12 loop walk", "12 frame step@2/body",
                                                      "12 loop walk", "12 frame step@2/body"}));
  // A huge step is cut to a bounded number of passes and keeps the phase.
  recorder.events.clear();
  player.play("walk");
  // A float near one million still holds quarters exactly, so the 0.25 survives the addition. The
  // sum is a whole number of 0.5 s passes plus 0.25 s, which is frame 2, although only 64 loop
  // events are delivered.
  recorder.run(player, 1, 1e6f + 0.25f);
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "13 loop walk"), 64);
  EXPECT_EQ(player.currentFrame(), 2);
  // Sets the count back so that the next update is tick 13 again.
  recorder.tick = 12;

  // Playing once overrides the movement's loop flag; the speed scale shortens the pass.
  player.play("walk", 0);
  // 0.5 s at 2.5 times the speed is 0.2 s, or two updates. The first one covers 0.25 s of the
  // movement and so passes the step at 0.2 s; the second reaches the end.
  player.setSpeedScale(2.5f);
  recorder.events.clear();
  recorder.run(player, 2, 0.1f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"13 frame step@2/body", "14 complete walk"}));
}

TEST_F(AnimationPlayerTest, ListenerStartingAnotherMovementDropsTheRestOfTheOldOne) {
  // Takes the place of the recorder's movement callback, so these lines have no tick. The play()
  // call happens while the player is still inside update().
  player.setMovementListener([&](MovementEventType, const std::string& movement) {
    recorder.events.push_back("done " + movement);
    if (movement == "walk") player.play("hit");
  });
  player.play("walk");
  recorder.run(player, 1, 0.75f);  // passes the end of walk at 0.5 s; hit then starts from frame 0
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1 frame step@2/body", "done walk"}));
  EXPECT_EQ(player.currentMovement(), "hit");
  // The 0.25 s left over from the step is not spent on "hit"; otherwise it would already stand at
  // frame 2 and "start" would have fired.
  EXPECT_EQ(player.currentFrame(), 0);
  recorder.run(player, 1, 0.1f);
  EXPECT_EQ(recorder.events.back(), "2 frame start@0");
}

TEST_F(AnimationPlayerTest, PauseGotoAndFreezeHoldTheFrame) {
  player.play("walk");
  recorder.run(player, 1, 0.1f);
  player.pause();
  recorder.run(player, 10, 0.1f);
  EXPECT_EQ(player.currentFrame(), 1);
  player.resume();
  // The ten updates during the pause add nothing, so this one moves from frame 1 to frame 2.
  recorder.run(player, 1, 0.1f);
  EXPECT_EQ(player.currentFrame(), 2);

  player.gotoAndPause(40);  // clamped to the last frame
  EXPECT_EQ(player.currentFrame(), 4);
  EXPECT_FALSE(player.isPlaying());

  // Also starts playback again after gotoAndPause, unlike a plain jump to frame 0.
  player.rewind();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.currentFrame(), 0);

  // Stronger than pause: play() is refused and returns false, and updates leave both movement and
  // frame as they were.
  player.freeze();
  EXPECT_FALSE(player.play("hit"));
  recorder.run(player, 20, 0.1f);
  EXPECT_EQ(player.currentMovement(), "walk");
  EXPECT_EQ(player.currentFrame(), 0);
}

TEST_F(AnimationPlayerTest, PosesBlendBetweenKeysAndKeepTheSetupElsewhere) {
  const int hand = player.data().boneIndex("hand");
  const int body = player.data().boneIndex("body");
  EXPECT_FLOAT_EQ(player.pose(static_cast<size_t>(hand)).x, 10);  // setup pose before any movement
  player.play("hit");
  recorder.run(player, 2, 0.1f);
  const BonePose mid = player.pose(static_cast<size_t>(hand));
  EXPECT_FLOAT_EQ(mid.x, 20);
  // The hand fades from 255 to 0 over frames 0 to 3, so a third of 255 is left at frame 2.
  EXPECT_FLOAT_EQ(mid.opacity, 85);
  EXPECT_EQ(mid.display, 0);  // displays switch at the key, they do not blend
  EXPECT_EQ(player.pose(static_cast<size_t>(hand)).y, 0);
  // The body keeps its setup x of 5 while the hand moves.
  EXPECT_FLOAT_EQ(player.pose(static_cast<size_t>(body)).x, 5);
  recorder.run(player, 1, 0.1f);
  EXPECT_EQ(player.pose(static_cast<size_t>(hand)).display, -1);
}

TEST(AnimationStandIn, PlaysAnyNameAndCompletesAfterTheDefaultTime) {
  AnimationPlayer player(makeStandInArmature("missing"));
  Recorder recorder;
  recorder.attach(player);
  EXPECT_FALSE(player.hasMovement("attack"));
  EXPECT_TRUE(player.play("attack"));
  recorder.run(player, 59, 1.0f / 60);
  EXPECT_TRUE(recorder.events.empty());
  recorder.run(player, 1, 1.0f / 60);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"60 complete attack"}));

  EXPECT_TRUE(player.playWithIndex(2, 1));
  recorder.run(player, 120, 1.0f / 60);
  EXPECT_EQ(recorder.events.size(), 3u);
  EXPECT_EQ(recorder.events.back(), "180 loop ");
  EXPECT_EQ(player.pose(0).x, 0);  // bones it does not have answer with a neutral pose
}

// Display pictures are named from the description's folder; a leading "/" names one from the
// resource root instead, which the search paths resolve like any other file.
TEST(AnimationFileReader, DisplaysAreNamedFromTheFolderOrFromTheResourceRoot) {
  std::string error;
  const auto file = readAnimationFile(R"({"armatures": [{"name": "a", "bones": [
      {"name": "b", "displays": ["glow.png", "/UI/common/ring.png", ""]}]}]})",
                                      "TX/TX_glow/TX_glow.ExportJson", error);
  ASSERT_TRUE(file) << error;
  // The empty name stays empty and does not turn into the bare folder path.
  EXPECT_EQ(file->armatures[0]->bones[0].displays,
            (std::vector<std::string>{"TX/TX_glow/glow.png", "UI/common/ring.png", ""}));
}

TEST(AnimationFileReader, RejectsBadDescriptionsWithTheReason) {
  // Each description has one mistake. Frames count from 0, so a key at frame 2 is already outside
  // a movement of 2 frames, and parent "c" exists but is listed after its child.
  const struct {
    std::string json;
    std::string reason;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "must be a JSON object"},
      {R"({"armatures": []})", "no armature"},
      {R"({"armatures": [{"name": "a", "movements": [{"name": "m"}]}]})", "\"frames\" must be at least 1"},
      {R"({"armatures": [{"name": "a", "movements": [{"name": "m", "frames": 2}, {"name": "m", "frames": 2}]}]})",
       "appears twice"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b", "parent": "c"}, {"name": "c"}]}]})",
       "must be a bone listed before"},
      {R"({"armatures": [{"name": "a", "movements": [{"name": "m", "frames": 2, "tracks": {"x": []}}]}]})",
       "unknown bone \"x\""},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b"}], "movements": [{"name": "m", "frames": 2,
          "tracks": {"b": [{"frame": 2}]}}]}]})",
       "outside the movement"},
      {R"({"armatures": [{"name": "a", "movements": [{"name": "m", "frames": 2, "events": [{"frame": 5}]}]}]})",
       "outside the movement"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b", "x": "1"}]}]})", "\"x\" must be a number"},
  };
  for (const auto& c : cases) {
    std::string error;
    // A rejected description gives a null file, and the message must hold both the file name and
    // the reason.
    EXPECT_EQ(readAnimationFile(c.json, "bad.json", error), nullptr) << c.json;
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}

}  // namespace
}  // namespace engine
