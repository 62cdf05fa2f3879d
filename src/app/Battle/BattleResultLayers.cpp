/*
 * Builds the victory, defeat and pause screens completely in their constructors, from a few shared
 * helpers for labels, buttons and the panel behind them. Positions are in the coordinates of the
 * layer itself, as the panel is a sibling of the labels and not their parent. The victory layer
 * then runs on its own timers, which bring in the stars and at last let a tap through to the exit
 * callback. The defeat layer takes a tap from the start, and the pause layer acts through its two
 * buttons.
 */
#include "app/Battle/BattleResultLayers.h"

#include "app/Battle/BattleArt.h"

#include "app/DataCenter/Define.h"
#include "app/IconPath.h"
#include "app/QelInit.h"
#include "app/Language.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr float kCentreX = 512;
constexpr const char* kButtonImage = "UI/GeneralUI/btn_big.png";
constexpr const char* kHonourIcon = "UI/icon/daoju/39013.png";

std::string text(std::string_view key) { return global::Language().text("battle", key); }

// The parent gets the label at once; the returned pointer is only for callers that change it
// afterwards. The anchor is the middle, so x and y give the centre of the text.
std::shared_ptr<engine::Text> addLabel(engine::Node& parent, const std::string& name, const std::string& value,
                                       float size, float x, float y, engine::Color3B colour = {255, 255, 255}) {
  auto label = engine::Text::create(value, std::string(Define::DEFAULT_FONT), size);
  label->setName(name);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(x, y);
  label->setTextColor(colour);
  parent.addChild(label);
  return label;
}

// The click calls onClick without testing it, so pass a callable function and test optional
// callbacks inside it, as the pause layer does.
std::shared_ptr<engine::Button> addButton(engine::Node& parent, const std::string& name, const std::string& title,
                                          float x, float y, std::function<void()> onClick) {
  auto button = engine::Button::create(kButtonImage);
  button->setName(name);
  button->setContentSize({160, 56});
  plainButtonWithoutArt(*button);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(x, y);
  button->setTitleText(title);
  button->setTitleFontSize(24);
  button->addClickEventListener([onClick = std::move(onClick)](engine::Widget&) { onClick(); });
  parent.addChild(button);
  return button;
}

std::shared_ptr<engine::Node> panel(engine::Node& parent, const std::string& name, float width, float height) {
  auto box = engine::ColorLayer::create({30, 30, 60, 230});
  box->setName(name);
  box->setContentSize({width, height});
  // Turns the centre (512, 320) into the lower left corner: a panel of 560 by 420 starts at (232,
  // 110).
  box->setPosition(kCentreX - width / 2, 320 - height / 2);
  parent.addChild(box);
  return box;
}

// Without a name the item id stands in: item 7, three pieces, reads as the "reward_item" text
// followed by "7 ×3".
std::string rewardLine(const RewardInfo& reward, const std::string& name) {
  const std::string shown = name.empty() ? text("reward_item") + " " + std::to_string(reward.item_id) : name;
  return shown + " ×" + std::to_string(reward.number);
}

}  // namespace

// The record is read only while the layer is being built; no timer or listener refers to it later.
BattleSuccessLayer::BattleSuccessLayer(const VictoryRecord& record, std::function<void()> onExit)
    : onExit_(std::move(onExit)) {
  setName("BattleSuccessLayer");
  panel(*this, "Panel_win", 560, 420);
  addLabel(*this, "Text_title", text("win"), 48, kCentreX, 480, {255, 215, 80});
  // All three stars appear, at x 432, 512 and 592, one every kStarSeconds. The rating only picks
  // the colour: with 2 stars the first two are gold and the third is grey.
  for (int i = 0; i < 3; ++i) {
    auto star = addLabel(*this, "Image_star" + std::to_string(i + 1), "★", 64, kCentreX - 80 + 80.f * static_cast<float>(i),
                         400, i < record.star ? engine::Color3B{255, 215, 80} : engine::Color3B{90, 90, 90});
    star->setVisible(false);
    // Raw pointers in timers: a timer must not own the node it belongs to.
    scheduleOnce([shown = star.get()](float) { shown->setVisible(true); }, kStarSeconds * static_cast<float>(i + 1));
  }
  // A battle with boss damage shows damage and honour where the others show experience and gold,
  // so the two pairs share the same height.
  if (record.bossDamage) {
    addLabel(*this, "Text_damage", global::Language().text("Rockets", "TheDamage") + std::to_string(record.bossDamage->damage), 24,
             kCentreX - 110, 330);
    auto icon = engine::Sprite::create(kHonourIcon);
    icon->setName("Image_honour");
    icon->setContentSize({36, 36});
    icon->setPosition(kCentreX + 70, 330);
    addChild(icon);
    addLabel(*this, "Text_honour", std::to_string(record.bossDamage->honour), 24, kCentreX + 130, 330);
  } else {
    addLabel(*this, "Text_exp", text("exp") + " " + std::to_string(record.nExp), 24, kCentreX - 110, 330);
    addLabel(*this, "Text_gold", text("gold") + " " + std::to_string(record.nGlod), 24, kCentreX + 110, 330);
  }
  // Independent of the branch above. The piece's name takes its quality colour when it was taken;
  // otherwise a grey notice stands in the same place.
  if (record.robbed) {
    const auto& robbed = *record.robbed;
    const Rgb colour = IconPath::getQualityColor(robbed.quality);
    addLabel(*this, "Text_rob", robbed.taken ? robbed.name : global::Language().text("rob", "notGetPieces"), 22, kCentreX, 354,
             robbed.taken ? engine::Color3B{colour.r, colour.g, colour.b} : engine::Color3B{200, 200, 200});
  }
  float y = 280;
  int index = 0;
  for (const RewardInfo& reward : record.rewards) {
    // There may be fewer names than rewards. The missing ones become empty and rewardLine falls
    // back to the id.
    const std::string name = index < static_cast<int>(record.rewardNames.size()) ? record.rewardNames[index] : "";
    // The index rises here, after the name lookup, so names are read from 0 while the labels count
    // from "Text_reward1". Lines go down from y 280 to 248, 216 and so on.
    addLabel(*this, "Text_reward" + std::to_string(++index), rewardLine(reward, name), 22, kCentreX, y);
    y -= 32;
  }
  auto hint = addLabel(*this, "Text_tap", text("tap_to_leave"), 20, kCentreX, 140, {200, 200, 200});
  hint->setVisible(false);
  // One beat after the third star the hint appears and taps begin to count, so a hurried touch
  // cannot close the screen before the stars are out.
  scheduleOnce(
      [this, shownHint = hint.get()](float) {
        revealed_ = true;
        shownHint->setVisible(true);
      },
      kStarSeconds * 4);
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) tap();
  });
}

void BattleSuccessLayer::tap() {
  if (revealed_ && onExit_) onExit_();
}

// Nothing is revealed step by step here, so the first finished touch leaves at once.
BattleFailLayer::BattleFailLayer(std::function<void()> onExit) : onExit_(std::move(onExit)) {
  setName("BattleFailLayer");
  panel(*this, "Panel_lose", 560, 300);
  addLabel(*this, "Text_title", text("lose"), 48, kCentreX, 420, {200, 200, 220});
  addLabel(*this, "Text_advice", text("lose_advice"), 24, kCentreX, 330);
  addLabel(*this, "Text_tap", text("tap_to_leave"), 20, kCentreX, 230, {200, 200, 200});
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended && onExit_) onExit_();
  });
}

// Either callback may be empty; its button then only closes the popup.
BattlePauseLayer::BattlePauseLayer(std::function<void()> onContinue, std::function<void()> onQuit) {
  setName("BattlePauseLayer");
  panel(*this, "Panel_pause", 420, 320);
  addLabel(*this, "Text_title", text("pause"), 36, kCentreX, 430);
  // Each entry gives the node name, the text key and the centre of a pair. The box stands 30 left
  // of that centre and the label 20 right: 402 and 452 for music, 562 and 612 for sound.
  for (auto [name, key, x] : {std::tuple{"CheckBox_music", "music", kCentreX - 80}, std::tuple{"CheckBox_sound", "sound", kCentreX + 80}}) {
    auto box = engine::CheckBox::create("", "");
    box->setName(name);
    box->setContentSize({36, 36});
    box->addChild(pictureOr("", {36, 36}, {220, 220, 220}), -1);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(x - 30, 360);
    box->setSelected(true);
    addChild(box);
    addLabel(*this, std::string("Text_") + key, text(key), 22, x + 20, 360);
  }
  addButton(*this, "Button_continue", text("continue"), kCentreX, 290, [this, onContinue = std::move(onContinue)] {
    close();
    if (onContinue) onContinue();
  });
  addButton(*this, "Button_quit", text("quit"), kCentreX, 220, [this, onQuit = std::move(onQuit)] {
    close();
    if (onQuit) onQuit();
  });
}

}  // namespace app
