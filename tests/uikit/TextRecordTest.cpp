// The text record beside each reference picture fails what the picture's tolerance lets through
// (a digit changed, a text gone, two icons swapped, a text moved by a few points), leaves out what
// an opaque popup hides, and writes what moves by its name and kind alone, so that a walking pet
// does not change it from one frame to the next.
#include "support/TextRecord.h"

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureData.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::shared_ptr<engine::Text> text(engine::Node& parent, const std::string& name, const std::string& string, engine::Vec2 at) {
  auto node = engine::Text::create(string, {}, 20);
  node->setName(name);
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(at);
  node->setTextColor({255, 228, 160});
  parent.addChild(node);
  return node;
}

std::shared_ptr<engine::Sprite> icon(engine::Node& parent, const std::string& name, const std::string& image, engine::Vec2 at) {
  auto node = engine::Sprite::create(image);
  node->setName(name);
  node->setContentSize({64, 64});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(at);
  parent.addChild(node);
  return node;
}

// A pet that walks on the spot: one bone, one looping movement.
std::shared_ptr<engine::ArmatureNode> pet(const char* kind = "pet_walker") {
  auto data = std::make_shared<engine::ArmatureData>();
  data->name = kind;
  data->bones.push_back({"body", "", 0, {}, {"UI/pet/body.png"}});
  engine::MovementData walk;
  walk.name = "walk";
  walk.frames = 30;
  walk.loop = true;
  walk.tracks = {{{0, {}}, {29, {.x = 20}}}};
  data->movements.push_back(walk);
  auto node = std::make_shared<engine::ArmatureNode>(data);
  node->setName("Pet_walker");
  return node;
}

// A shop screen: a price, a count, two icons on a panel, a caption under them.
struct Shop {
  std::shared_ptr<engine::Scene> scene = engine::Scene::create();
  std::shared_ptr<engine::Panel> panel = engine::Panel::create();
  std::shared_ptr<engine::Text> price, count, caption;
  std::shared_ptr<engine::Sprite> gold, diamond;

  Shop() {
    panel->setName("Panel_shop");
    panel->setContentSize({600, 400});
    panel->setAnchorPoint({0, 0});
    panel->setPosition({212, 120});
    panel->setBackgroundColor({60, 40, 30}, 255);
    scene->addChild(panel);
    gold = icon(*panel, "Image_gold", "UI/icon/gold.png", {100, 300});
    diamond = icon(*panel, "Image_diamond", "UI/icon/diamond.png", {300, 300});
    price = text(*panel, "Text_price", "830", {100, 200});
    count = text(*panel, "Text_count", "60", {300, 200});
    caption = text(*panel, "Text_caption", "每日可購買", {300, 60});
  }
  std::vector<std::string> record() const { return textrecord::lines(*scene); }
};

std::string lineOf(const std::vector<std::string>& record, const std::string& start) {
  const auto found = std::find_if(record.begin(), record.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  return found == record.end() ? std::string() : *found;
}

TEST(TextRecord, WritesEachTextAndPictureInDrawingOrderWithItsPlaceSizeAndColour) {
  Shop shop;
  const std::vector<std::string> record = shop.record();
  // The panel is a filled box, no picture: it writes no line of its own.
  const std::vector<std::string> expected = {
      "picture UI/icon/gold.png at 312,220 colour ffffff/255",
      "picture UI/icon/diamond.png at 512,220 colour ffffff/255",
      lineOf(record, "text \"830\""),
      lineOf(record, "text \"60\""),
      lineOf(record, "text \"每日可購買\""),
  };
  EXPECT_EQ(record, expected);
  EXPECT_NE(lineOf(record, "text \"830\" at ").find(" size 20 colour ffe4a0/255"), std::string::npos) << lineOf(record, "text \"830\"");
  // The panel's tint and opacity reach its texts as drawn.
  shop.panel->setCascadeColorEnabled(true);
  shop.panel->setColor({128, 128, 128});
  shop.panel->setOpacity(200);
  EXPECT_NE(lineOf(shop.record(), "text \"830\" at ").find(" colour 807250/200"), std::string::npos) << lineOf(shop.record(), "text \"830\"");
}

// Each change a player sees, made in the scene, fails the comparison naming the first line that
// differs.
TEST(TextRecord, AChangedDigitARemovedTextSwappedOrGreyIconsAndATextMovedByFourPointsEachFail) {
  const std::vector<std::string> reference = Shop().record();
  struct Case {
    const char* what;
    std::function<void(Shop&)> change;
    const char* named;  // the start of the message naming the line
  };
  const std::vector<Case> cases = {
      {"830 set to 880", [](Shop& s) { s.price->setString("880"); }, "line 3 was: text \"830\""},
      {"a text removed", [](Shop& s) { s.count->removeFromParent(); }, "line 4 was: text \"60\""},
      {"two icons swapped",
       [](Shop& s) {
         s.gold->setImage("UI/icon/diamond.png");
         s.diamond->setImage("UI/icon/gold.png");
         s.gold->setContentSize({64, 64});
         s.diamond->setContentSize({64, 64});
       },
       "line 1 was: picture UI/icon/gold.png"},
      {"an icon drawn grey", [](Shop& s) { s.gold->setGrey(true); }, "line 1 was: picture UI/icon/gold.png"},
      {"a text moved 4 points", [](Shop& s) { s.caption->setPosition(s.caption->position() + engine::Vec2{4, 0}); },
       "line 5 was: text \"每日可購買\""},
      {"a text moved 4 points down", [](Shop& s) { s.caption->setPosition(s.caption->position() - engine::Vec2{0, 4}); },
       "line 5 was: text \"每日可購買\""},
  };
  for (const Case& c : cases) {
    Shop shop;
    c.change(shop);
    const std::optional<std::string> difference = textrecord::firstDifference(reference, shop.record());
    ASSERT_TRUE(difference.has_value()) << c.what;
    EXPECT_EQ(difference->rfind(c.named, 0), 0u) << c.what << ": " << *difference;
  }
  // Moved by less than half a grid step, nothing a player tells apart: the same record.
  Shop nudged;
  nudged.caption->setPosition(nudged.caption->position() + engine::Vec2{0.5f, 0.5f});
  EXPECT_FALSE(textrecord::firstDifference(reference, nudged.record()).has_value());
}

// What an opaque popup lies over wholly is not seen: its lines are left out, and what the popup
// shows is written. A text half under it still shows and is written; so is everything under a
// veil that lets it show.
TEST(TextRecord, WhatAnOpaquePopupHidesIsLeftOut) {
  Shop shop;
  auto popup = engine::Panel::create();
  popup->setName("Panel_popup");
  popup->setContentSize({240, 200});
  popup->setAnchorPoint({0, 0});
  popup->setPosition({220, 280});  // over the price and the gold icon, not over the count
  popup->setBackgroundColor({200, 190, 170}, 255);
  shop.scene->addChild(popup);
  text(*popup, "Text_title", "購買成功", {60, 50});
  const std::vector<std::string> record = shop.record();
  EXPECT_EQ(lineOf(record, "text \"830\""), "");
  EXPECT_EQ(lineOf(record, "picture UI/icon/gold.png"), "");
  EXPECT_NE(lineOf(record, "text \"60\""), "");
  EXPECT_NE(lineOf(record, "text \"購買成功\""), "");
  EXPECT_EQ(record.back(), lineOf(record, "text \"購買成功\"")) << "the popup is drawn last";
  // Half over the price, the popup leaves it seen.
  popup->setPosition({320, 280});
  EXPECT_NE(lineOf(shop.record(), "text \"830\""), "");
  // A veil lets what lies under it show.
  popup->setPosition({220, 280});
  popup->setBackgroundOpacity(150);
  EXPECT_NE(lineOf(shop.record(), "text \"830\""), "");
  // Hidden, transparent, off the screen and outside its clipping frame, a text is not seen either.
  Shop other;
  other.price->setVisible(false);
  other.count->setOpacity(0);
  other.caption->setPosition({-900, 60});
  auto frame = engine::Panel::create();
  frame->setContentSize({100, 100});
  frame->setAnchorPoint({0, 0});
  frame->setClippingEnabled(true);
  other.panel->addChild(frame);
  text(*frame, "Text_scrolled", "捲走了", {50, 300});
  EXPECT_EQ(other.record(), (std::vector<std::string>{"picture UI/icon/gold.png at 312,220 colour ffffff/255",
                                                      "picture UI/icon/diamond.png at 512,220 colour ffffff/255"}));
}

// A walking pet and its name above it are written by their kind and name alone: the record is the
// same at every moment of the walk, even when the walk's fade makes them clear for a moment.
TEST(TextRecord, AWalkingPetIsWrittenByNameAndKindAlone) {
  Shop shop;
  auto walker = pet();
  walker->setPosition({400, 500});
  shop.scene->addChild(walker);
  text(*walker, "Text_pet_name", "小火龍", {0, 60});
  walker->animation().play("walk");
  engine::Action* walk = walker->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveBy::create(1.0f, {200, 0}), engine::FadeTo::create(0.5f, 0), engine::MoveBy::create(1.0f, {-200, 0}))));
  // Its footprints, carried by the walk, are written once with their count.
  for (int step = 0; step < 3; ++step) icon(*walker, "Image_footprint", "UI/pet/footprint.png", {-20.0f * step, -30});
  const std::vector<std::string> first = shop.record();
  EXPECT_EQ(std::count(first.begin(), first.end(), "animation Pet_walker moving"), 1);
  EXPECT_EQ(std::count(first.begin(), first.end(), "picture Image_footprint moving x3"), 1);
  EXPECT_NE(std::find(first.begin(), first.end(), "text Text_pet_name moving"), first.end());
  for (const float step : {0.4f, 0.9f, 0.7f}) {
    walk->step(step);
    walker->animation().update(step);
    EXPECT_EQ(shop.record(), first) << "after " << step << " s more of the walk";
  }
  // Walked under an opaque popup for a moment, it is still written: where it stands is the
  // moment's, and a later run catches it elsewhere.
  auto popup = engine::Panel::create();
  popup->setContentSize({1024, 640});
  popup->setAnchorPoint({0, 0});
  popup->setBackgroundColor({200, 190, 170}, 255);
  shop.scene->addChild(popup);
  std::vector<std::string> covered = shop.record();
  covered.erase(std::remove_if(covered.begin(), covered.end(), [](const std::string& l) { return l.find(" moving") == std::string::npos; }),
                covered.end());
  EXPECT_EQ(covered, (std::vector<std::string>{"animation Pet_walker moving", "picture Image_footprint moving x3", "text Text_pet_name moving"}));
  popup->removeFromParent();
  // A moving node is written by its node's name, not by the model it plays.
  auto other = pet("pet_swimmer");
  other->setPosition(walker->position());
  walker->removeFromParent();
  shop.scene->addChild(other);
  text(*other, "Text_pet_name", "水精靈", {0, 60});
  other->animation().play("walk");
  other->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, {50, 0})));
  for (int step = 0; step < 3; ++step) icon(*other, "Image_footprint", "UI/pet/footprint.png", {-20.0f * step, -30});
  EXPECT_EQ(shop.record(), first);
  // Two walkers drawn in the other order (each drawn by the row it walks on) are the same lines.
  auto second = pet("pet_swimmer");
  second->setName("Pet_swimmer");
  second->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, {50, 0})));
  shop.scene->addChild(second, 1);
  const std::vector<std::string> both = shop.record();
  other->setLocalZOrder(2);
  EXPECT_EQ(shop.record(), both);
  second->removeFromParent();
  other->removeFromParent();
  shop.scene->addChild(walker);
  // Standing still on a frame, the pet is written with its movement and place.
  walker->stopAllActions();
  walker->setOpacity(255);
  walker->animation().stop();
  const std::string still = lineOf(shop.record(), "animation pet_walker");
  EXPECT_EQ(still.rfind("animation pet_walker/walk at ", 0), 0u) << still;
  EXPECT_NE(lineOf(shop.record(), "text \"小火龍\" at "), "");
}

// Sets an environment switch for the length of a test and puts back what the run had (the
// rewrite's switch, above all, for the screens this program takes after).
class Switch {
 public:
  Switch(const char* name, bool on) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    on ? ::setenv(name, "1", 1) : ::unsetenv(name);
  }
  ~Switch() { was_ ? ::setenv(name_, was_->c_str(), 1) : ::unsetenv(name_); }
  Switch(const Switch&) = delete;
  Switch& operator=(const Switch&) = delete;

 private:
  const char* name_;
  std::optional<std::string> was_;
};

// The comparison follows the picture's switches: a difference fails naming its line and leaves
// the new record beside the screenshot; the sanitizer run only prints it; the rewrite writes it.
TEST(TextRecord, ADifferenceFailsNamingItsLineAndTheRewriteWritesTheRecord) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pet-text-record-test";
  std::filesystem::remove_all(folder);
  const std::filesystem::path reference = folder / "references" / "shop.txt";
  const std::filesystem::path screenshots = folder / "screenshots";
  const std::vector<std::string> kept = Shop().record();
  ASSERT_TRUE(textrecord::write(kept, reference));
  Shop changed;
  changed.price->setString("880");
  {
    const Switch rewrite("PET_REWRITE_REFERENCES", false), reportOnly("PET_REFERENCES_REPORT_ONLY", false);
    textrecord::expectMatches(kept, screenshots, "shop", reference);
    EXPECT_NONFATAL_FAILURE(textrecord::expectMatches(changed.record(), screenshots, "shop", reference),
                            "shop: the text record differs from its reference");
    EXPECT_NONFATAL_FAILURE(textrecord::expectMatches(changed.record(), screenshots, "shop", reference),
                            "line 3 was: text \"830\"");
    EXPECT_EQ(textrecord::read(screenshots / "shop.txt"), changed.record());
  }
  {
    const Switch rewrite("PET_REWRITE_REFERENCES", false), reportOnly("PET_REFERENCES_REPORT_ONLY", true);
    ::testing::internal::CaptureStdout();
    textrecord::expectMatches(changed.record(), screenshots, "shop", reference);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("[report only] shop: the text record differs from its reference"), std::string::npos) << printed;
  }
  {
    const Switch rewrite("PET_REWRITE_REFERENCES", true), reportOnly("PET_REFERENCES_REPORT_ONLY", false);
    textrecord::expectMatches(changed.record(), screenshots, "shop", reference);
  }
  EXPECT_EQ(textrecord::read(reference), changed.record());
  std::filesystem::remove_all(folder);
}

}  // namespace
