#pragma once

// A new player from the name onward, led by the tutorial alone: every tap lands where the hand
// points, on a dialogue once typed out, on a popup that waits to be tapped away (a level-up, a
// reveal, a result), or starts the battle the hand led to. The road's stops and the fixture that
// walks them, shared by the tests of the tutorial's stretches.
#include "login/ClientDriver.h"

#include "StageBattles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace logintest {

// The seed of the window play-through's new account (ROAD_SEED in scripts/playthrough.py).
inline constexpr std::int64_t kRoadSeed = 1;

// What the player meets at a stop of the road.
enum class Meets {
  Hand,      // the hand, tapped where it points
  Dialogue,  // a dialogue, tapped away once typed out
  Popup,     // a popup with no hand (level-up, reveal, result), tapped until the step moves on
  Battle,    // the battle the hand started, played to its victory and tapped away
};

struct Stop {
  double step;
  const char* scene;
  Meets meets;
};

// From the name through the first chapter, up to the challenge of its fifth stage: the campaign's
// first stage, the capsule machines, the lineup, the second stage and its chest, the pet's
// level-up and breakthrough, the third and fourth stages.
inline constexpr Stop kChapterOneRoad[] = {
    {127, "TollgateScene", Meets::Dialogue},   {10, "TollgateScene", Meets::Hand},
    {11, "TollgateScene", Meets::Hand},        {12, "BattleScene", Meets::Battle},
    {12, "TollgateScene", Meets::Popup},       {13, "TollgateScene", Meets::Dialogue},
    {14, "TollgateScene", Meets::Dialogue},    {15, "HomeScene", Meets::Hand},
    {16, "TwistedEggScene", Meets::Hand},      {17, "TwistedEggScene", Meets::Hand},
    {18, "TwistedEggScene", Meets::Popup},     {19, "TwistedEggScene", Meets::Hand},
    {20, "HomeScene", Meets::Hand},            {21, "TeamScene", Meets::Hand},
    {22, "TeamScene", Meets::Hand},            {23, "TeamScene", Meets::Popup},
    {24, "TeamScene", Meets::Dialogue},        {25, "TeamScene", Meets::Dialogue},
    {27, "HomeScene", Meets::Hand},            {28, "TollgateScene", Meets::Hand},
    {29, "TollgateScene", Meets::Hand},        {31, "BattleScene", Meets::Battle},
    {31, "TollgateScene", Meets::Popup},       {32, "TollgateScene", Meets::Hand},
    {33, "TollgateScene", Meets::Dialogue},    {34, "HomeScene", Meets::Dialogue},
    {35, "HomeScene", Meets::Dialogue},        {36, "HomeScene", Meets::Dialogue},
    {37, "HomeScene", Meets::Hand},            {38, "BagPetScene", Meets::Hand},
    {39, "BagPetScene", Meets::Hand},          {40, "StrengthenPetScene", Meets::Hand},
    {41, "StrengthenPetScene", Meets::Hand},   {42, "StrengthenPetScene", Meets::Hand},
    {43, "StrengthenPetScene", Meets::Hand},   {44, "StrengthenPetScene", Meets::Dialogue},
    {45, "StrengthenPetScene", Meets::Dialogue}, {46, "HomeScene", Meets::Hand},
    {47, "TollgateScene", Meets::Hand},        {48, "TollgateScene", Meets::Hand},
    {49, "BattleScene", Meets::Battle},        {49, "TollgateScene", Meets::Popup},
    {50, "TollgateScene", Meets::Dialogue},    {51, "TollgateScene", Meets::Hand},
    {52, "TollgateScene", Meets::Popup},       {53, "TollgateScene", Meets::Dialogue},
    {54, "TollgateScene", Meets::Dialogue},    {55, "TollgateScene", Meets::Dialogue},
    {56, "TollgateScene", Meets::Hand},        {57, "HomeScene", Meets::Hand},
    {58, "BagPetScene", Meets::Hand},          {59, "BagPetScene", Meets::Hand},
    {60, "StrengthenPetScene", Meets::Hand},   {61, "StrengthenPetScene", Meets::Popup},
    {62, "HomeScene", Meets::Dialogue},        {63, "HomeScene", Meets::Dialogue},
    {128, "HomeScene", Meets::Dialogue},       {64, "HomeScene", Meets::Hand},
    {65, "TollgateScene", Meets::Hand},        {66, "TollgateScene", Meets::Hand},
    {66.6, "BattleScene", Meets::Battle},      {66.6, "TollgateScene", Meets::Popup},
    {67, "TollgateScene", Meets::Hand},        {68, "TollgateScene", Meets::Hand},
};

class TutorialRoadTest : public ::testing::Test {
 protected:
  bool at(const std::string& scene, int frames = 3000);
  bool shows(const std::string& node, int frames = 3000);
  double guide();
  std::int64_t savedGuide();
  // A tap low on the screen, below a popup's content: a tap anywhere closes the popups of the
  // road, while one on a result's item cell would open that item's information instead.
  void tapBesideContent();

  // A new account on the local server as it runs on its own (its stage battles, its twelve
  // pets): the first battle, its dialogues, the gender and a name accepted.
  void throughNaming(std::shared_ptr<const devserver::StageBattles> battles = sampleStageBattles());
  // What the server created: the first level, no VIP, the stamina of the tables, the currencies
  // of its data, the player's own character and slot 2's pet at level 1, nothing else.
  void holdsANewAccount();
  // Follows the road's stops in order, the last one included.
  void follow(std::span<const Stop> road);

  std::unique_ptr<ClientDriver> driver;
};

}  // namespace logintest
