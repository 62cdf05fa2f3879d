// Text boxes of the packaged layouts neither cover other texts or buttons nor stick out of the
// node that holds them. The check reads the built node trees, as the client shows them before a
// screen fills in its values.
#include "engine/action/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/FloatingMark.h"
#include "engine/scene/MissingPicture.h"
#include "engine/scene/ParkedMark.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "support/LayoutCheck.h"
#include "support/PackagedFolders.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> layoutFaults(const std::string& file, const engine::Node& root) {
  return layoutcheck::faults(file, root);
}

TEST(LayoutOverlaps, NoTextCoversAnotherTextOrAButtonOrLeavesItsParent) {
  const fs::path root = fs::path(testsupport::sourceDir()) / "res" / "layouts";
  engine::LayoutLoader loader(engine::folderResolver(root.string()));
  // Pictures resolve as the client resolves them: from the package's resource folder.
  engine::FileUtils::shared().setSearchPaths(testsupport::packagedResFolders());
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
    engine::LoadedLayout layout = loader.load(name);
    if (!layout.ok()) continue;  // reported by the build check of every layout
    for (std::string& fault : layoutFaults("res/layouts/" + name + ".json", *layout.root)) faults.push_back(std::move(fault));
  }
  std::string report;
  for (const std::string& fault : faults) report += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << report;
}

// The check itself, on small trees with one fault of each kind.
TEST(LayoutOverlaps, TheCheckNamesTheFileTheNodesAndTheirBoxes) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Panel_bg", "size": [200, 100], "position": [0, 0], "anchor": [0, 0], "backgroundColor": "#203040",
       "children": [
        {"name": "Text_amount", "text": "123456789", "size": [120, 30], "anchor": [0, 0], "position": [10, 10]},
        {"name": "Button_add", "title": "+", "size": [40, 40], "anchor": [0, 0], "position": [100, 5]},
        {"name": "Button_blank", "size": [40, 40], "anchor": [0, 0], "position": [150, 5]},
        {"name": "Button_shut", "title": "X", "size": [25, 20], "anchor": [0, 0], "position": [140, 48]},
        {"name": "Text_tail", "text": "x", "size": [60, 20], "anchor": [0, 0], "position": [170, 70]},
        {"name": "Text_long", "text": "one two three four five six seven", "size": [40, 20], "anchor": [0, 0],
         "position": [10, 60]},
        {"name": "Text_hidden", "text": "y", "size": [60, 20], "anchor": [0, 0], "position": [10, 10], "visible": false}
      ]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  const std::vector<std::string> faults = layoutFaults("t.json", *layout.root);
  const std::vector<std::string> expected = {
      "t.json: button Node_root/Panel_bg/Button_blank [x 150..190, y 5..45] shows neither a picture nor a label",
      "t.json: button Node_root/Panel_bg/Button_shut [x 140..165, y 48..68] is a close button drawn as the letter X",
      "t.json: text Node_root/Panel_bg/Text_long [x 10..50, y 60..80] runs out of its box",
      "t.json: text Node_root/Panel_bg/Text_amount [x 10..130, y 10..40] overlaps text Node_root/Panel_bg/Button_add/",
      "t.json: text Node_root/Panel_bg/Text_amount [x 10..130, y 10..40] overlaps button Node_root/Panel_bg/Button_add "
      "[x 100..140, y 5..45]",
      "t.json: text Node_root/Panel_bg/Text_tail [x 170..230, y 70..90] leaves its parent [x 0..200, y 0..100]"};
  ASSERT_EQ(faults.size(), expected.size()) << layoutcheck::report(faults);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(faults[i].rfind(expected[i], 0), 0u) << faults[i];
}

// On a whole screen: an opaque backdrop over the screen hides what lies under it, a widget cut by
// the screen's edge is named (one wholly off it that its screen parked there is not), and what a
// clipping frame holds may scroll out of view.
TEST(LayoutOverlaps, OnAScreenOnlyWhatThePlayerSeesIsChecked) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Text_under", "text": "behind", "size": [100, 30], "anchor": [0, 0], "position": [100, 100]},
      {"name": "Panel_backdrop", "size": [1024, 640], "anchor": [0, 0], "position": [0, 0],
       "backgroundColor": "#000000", "backgroundOpacity": 255, "children": [
        {"name": "Text_over", "text": "popup", "size": [100, 30], "anchor": [0, 0], "position": [100, 100]},
        {"name": "Text_off", "text": "gone", "size": [100, 30], "anchor": [0, 0], "position": [990, 100]},
        {"name": "Text_parked", "text": "parked", "size": [100, 30], "anchor": [0, 0], "position": [1200, 100]},
        {"name": "Panel_list", "size": [200, 100], "anchor": [0, 0], "position": [300, 300], "clip": true, "children": [
          {"name": "Text_scrolled", "text": "row", "size": [100, 30], "anchor": [0, 0], "position": [0, 900]}]}
      ]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  layout.root->findByName("Text_parked")->userData() = engine::ParkedMark{};
  const std::vector<std::string> faults = layoutcheck::faults("s", *layout.root, {.onScreen = true});
  ASSERT_EQ(faults.size(), 2u) << layoutcheck::report(faults);
  EXPECT_EQ(faults[0], "s: widget Node_root/Panel_backdrop/Text_off [x 990..1090, y 100..130] is cut by the screen's "
                       "edge");
  EXPECT_EQ(faults[1], "s: text Node_root/Panel_backdrop/Text_off [x 990..1090, y 100..130] leaves its parent "
                       "[x 0..1024, y 0..640]");
}

// With pictures to read: a tick, a filled box or a picture drawn after a text hides it where it
// is opaque; a hollow ring over it, a plate under it and a red dot on its corner do not.
TEST(LayoutOverlaps, ATextUnderAnOpaquePictureOrBoxDrawnAfterItIsHidden) {
  engine::FileUtils::shared().setSearchPaths(testsupport::packagedResFolders());
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Node_screen", "children": [
      {"name": "Image_plate", "image": "UI/gonggong/hongdian.png", "size": [200, 40], "anchor": [0, 0], "position": [0, 0]},
      {"name": "Text_name", "text": "name", "size": [100, 30], "anchor": [0, 0], "position": [10, 5]},
      {"name": "Image_tick", "image": "UI/gonggong/gou.png", "size": [40, 40], "anchor": [0, 0], "position": [30, 0]},
      {"name": "Text_ringed", "text": "ringed", "size": [100, 30], "anchor": [0, 0], "position": [10, 100]},
      {"name": "Image_ring", "image": "UI/GeneralUI/daojukuang/Equipment_01.png", "size": [120, 40], "anchor": [0, 0],
       "position": [0, 95]},
      {"name": "Text_dotted", "text": "dotted", "size": [100, 30], "anchor": [0, 0], "position": [10, 200]},
      {"name": "Image_dot", "image": "UI/gonggong/gou.png", "size": [20, 20], "anchor": [0, 0], "position": [100, 220]},
      {"name": "Text_caption", "text": "caption", "size": [100, 30], "anchor": [0, 0], "position": [10, 300]},
      {"name": "Panel_map", "size": [400, 200], "anchor": [0, 0], "position": [0, 310], "backgroundColor": "#203040"}
      ]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  // The tick and the red dot are solid, the ring hollow: only its rim is opaque.
  const auto opaqueShare = [](const std::string& image, const engine::Rect&) {
    return image == "UI/GeneralUI/daojukuang/Equipment_01.png" ? 0.1f : 1.0f;
  };
  const std::vector<std::string> faults =
      layoutcheck::faults("s", *layout.root, {.onScreen = true, .opaqueShare = opaqueShare});
  ASSERT_EQ(faults.size(), 2u) << layoutcheck::report(faults);
  EXPECT_EQ(faults[0].rfind("s: text Node_root/Node_screen/Text_name [x 10..110, y 5..35] is hidden under the picture "
                            "UI/gonggong/gou.png of Node_root/Node_screen/Image_tick [x 30..70, y 0..40]", 0), 0u) << faults[0];
  EXPECT_EQ(faults[1].rfind("s: text Node_root/Node_screen/Text_caption [x 10..110, y 300..330] is hidden under the box "
                            "Node_root/Node_screen/Panel_map", 0), 0u) << faults[1];
  // Without a way to read pictures, the check leaves pictures over texts alone.
  EXPECT_TRUE(layoutcheck::faults("s", *layout.root, {.onScreen = true}).empty());
}

// A text laid across the edge of what is drawn under it is cut in two: a level across the bottom
// of its talent's icon, words running off the right of their plate. A text on its plate, one whose
// letters only touch a plate's side, a name whose first letter grazes its head's side, one across
// the side of a glow that fades out, and one across the side of a map that a page laid over the
// map hides are read whole.
TEST(LayoutOverlaps, ATextAcrossTheEdgeOfAPictureOrBoxUnderItIsCut) {
  engine::FileUtils::shared().setSearchPaths(testsupport::packagedResFolders());
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Node_cell", "position": [100, 100], "children": [
        {"name": "Image_frame", "image": "UI/ChurchUI/ChurchUI_gift_frame.png", "size": [84, 84], "anchor": [0, 0]},
        {"name": "Image_icon", "image": "UI/icon/jineng/1101.png", "size": [70, 70], "anchor": [0, 0], "position": [7, 7]},
        {"name": "Text_level", "text": "等級", "fontSize": 14, "size": [40, 18], "anchor": [0, 0], "position": [22, 0]},
        {"name": "Text_count", "text": "12", "fontSize": 14, "size": [40, 18], "anchor": [0, 0], "position": [22, 40]}]},
      {"name": "Node_screen", "children": [
      {"name": "Panel_plate", "size": [100, 30], "anchor": [0, 0], "position": [300, 100], "backgroundColor": "#203040"},
      {"name": "Text_tag", "text": "tag words", "fontSize": 16, "anchor": [0, 0], "position": [350, 105]},
      {"name": "Text_on_plate", "text": "plate", "fontSize": 16, "anchor": [0, 0], "position": [305, 105]},
      {"name": "Text_touching", "text": "under", "fontSize": 16, "anchor": [0, 1], "position": [305, 103]},
      {"name": "Image_glow", "image": "UI/HeroUI/advance_rays.png", "size": [100, 100], "anchor": [0, 0], "position": [600, 100]},
      {"name": "Text_in_glow", "text": "glowing", "fontSize": 16, "anchor": [0, 0], "position": [560, 140]},
      {"name": "Image_map", "image": "UI/ChurchUI/ChurchUI_gift_frame.png", "size": [200, 100], "anchor": [0, 0],
       "position": [0, 300]},
      {"name": "Panel_page", "size": [300, 60], "anchor": [0, 0], "position": [100, 320], "backgroundColor": "#203040"},
      {"name": "Text_on_page", "text": "page words", "fontSize": 16, "anchor": [0, 0], "position": [180, 335]},
      {"name": "Image_head", "image": "UI/ChurchUI/ChurchUI_gift_frame.png", "size": [80, 80], "anchor": [0, 0],
       "position": [0, 500]},
      {"name": "Text_beside_head", "text": "Dev Player", "fontSize": 20, "anchor": [0, 0], "position": [74, 530]}
      ]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  // The glow fades out: its outer fifth is clear.
  const auto opaqueShare = [](const std::string& image, const engine::Rect& part) {
    if (image != "UI/HeroUI/advance_rays.png") return 1.0f;
    return part.minX() < 0.2f || part.maxX() > 0.8f || part.minY() < 0.2f || part.maxY() > 0.8f ? 0.0f : 1.0f;
  };
  const std::vector<std::string> found = layoutcheck::faults("s", *layout.root, {.onScreen = true, .opaqueShare = opaqueShare});
  ASSERT_EQ(found.size(), 2u) << layoutcheck::report(found);
  EXPECT_EQ(found[0].rfind("s: text Node_root/Node_cell/Text_level [x 122..162, y 100..118] lies across the bottom edge of the "
                           "picture UI/icon/jineng/1101.png of Node_root/Node_cell/Image_icon [x 107..177, y 107..177]", 0),
            0u) << found[0];
  EXPECT_EQ(found[1].rfind("s: text Node_root/Node_screen/Text_tag ", 0), 0u) << found[1];
  EXPECT_NE(found[1].find(" lies across the right edge of the box Node_root/Node_screen/Panel_plate [x 300..400, y 100..130]"),
            std::string::npos) << found[1];
}

// Filled plates laid side by side meet at their edges: a heading plate over the corner of the
// portrait's panel, and a row running into that panel, are faults. Rows that touch, a plate inside
// its panel, a tab sunk 3 points into its page, a red dot on a row's corner, a half-clear veil,
// and a popup's panel over the screen's plates (another layer) are not.
TEST(LayoutOverlaps, FilledBoxesOverlappingInPartAreAFault) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Node_result", "children": [
        {"name": "Panel_back", "size": [660, 580], "anchor": [0, 0], "position": [0, 0], "backgroundColor": "#2B2838",
         "backgroundOpacity": 235},
        {"name": "Panel_heading", "size": [340, 36], "anchor": [0, 0], "position": [160, 524], "backgroundColor": "#3E3858"},
        {"name": "Panel_portrait", "size": [186, 236], "anchor": [0, 0], "position": [12, 310], "backgroundColor": "#332E45",
         "children": [
          {"name": "Panel_name", "size": [160, 30], "anchor": [0, 0], "position": [13, 100], "backgroundColor": "#4A4266"}]},
        {"name": "Panel_row_1", "size": [370, 30], "anchor": [0, 0], "position": [118, 315], "backgroundColor": "#36304A"},
        {"name": "Panel_row_2", "size": [370, 30], "anchor": [0, 0], "position": [260, 281], "backgroundColor": "#2F2A40"},
        {"name": "Panel_row_3", "size": [370, 30], "anchor": [0, 0], "position": [260, 252], "backgroundColor": "#36304A"},
        {"name": "Panel_dot", "size": [16, 16], "anchor": [0, 0], "position": [622, 274], "backgroundColor": "#E02020"},
        {"name": "Panel_page", "size": [300, 150], "anchor": [0, 0], "position": [300, 30], "backgroundColor": "#2F2A40"},
        {"name": "Panel_tab", "size": [120, 40], "anchor": [0, 0], "position": [300, 177], "backgroundColor": "#4A4266"},
        {"name": "Panel_shade", "size": [300, 100], "anchor": [0, 0], "position": [300, 200], "backgroundColor": "#000000",
         "backgroundOpacity": 100}]},
      {"name": "Node_popup", "children": [
        {"name": "Panel_popup", "size": [300, 200], "anchor": [0, 0], "position": [400, 100], "backgroundColor": "#203040"}]}
      ]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  const auto opaqueShare = [](const std::string&, const engine::Rect&) { return 1.0f; };
  const std::vector<std::string> found = layoutcheck::faults("s", *layout.root, {.onScreen = true, .opaqueShare = opaqueShare});
  const std::vector<std::string> expected = {
      "s: box Node_root/Node_result/Panel_portrait [x 12..198, y 310..546] lies over part of the box "
      "Node_root/Node_result/Panel_heading [x 160..500, y 524..560]",
      "s: box Node_root/Node_result/Panel_row_1 [x 118..488, y 315..345] lies over part of the box "
      "Node_root/Node_result/Panel_portrait [x 12..198, y 310..546]"};
  EXPECT_EQ(found, expected) << layoutcheck::report(found);
}

// Inside a list, a text still stays in its cell, where the list's frame shows the cell; a text laid
// straight in the list scrolls beyond it freely.
TEST(LayoutOverlaps, ATextLeavingItsCellInsideAListIsOutOfItsBox) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Panel_list", "size": [300, 200], "anchor": [0, 0], "position": [100, 100], "clip": true, "children": [
        {"name": "Panel_cell", "size": [280, 60], "anchor": [0, 0], "position": [10, 130], "backgroundColor": "#203040",
         "children": [
          {"name": "Text_name", "text": "name", "size": [100, 30], "anchor": [0, 0], "position": [220, 10]}]},
        {"name": "Panel_next", "size": [280, 60], "anchor": [0, 0], "position": [10, 20], "backgroundColor": "#203040",
         "children": [
          {"name": "Text_fits", "text": "fits", "size": [100, 30], "anchor": [0, 0], "position": [10, 10]}]},
        {"name": "Text_row", "text": "row", "size": [100, 30], "anchor": [0, 0], "position": [310, 90]}]}
      ]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  const std::vector<std::string> found = layoutcheck::faults("s", *layout.root, {.onScreen = true});
  ASSERT_EQ(found.size(), 1u) << layoutcheck::report(found);
  EXPECT_EQ(found[0], "s: text Node_root/Panel_list/Panel_cell/Text_name [x 330..400, y 240..270] leaves its parent "
                      "[x 110..390, y 230..290]");
}

// Two pictures of one layer laid side by side over a strip of each other, or two buttons, run
// together: plates overlapping by 60, buttons by 30, two head cards of a column by 10, two tabs by 10. A frame
// round its icon, a dot on a frame, a title plate on its panel's top edge, a seal on its corner,
// a badge the panel lays over its edge, two plates meeting over 3 points, a tag stuck on a head's
// corner, a glow round its tab, a frame in two halves round the place of its icon, and a bar of the screen
// behind a popup's panel under the popup's own bar are where they belong.
TEST(LayoutOverlaps, PicturesOrButtonsOfOneLayerOverlappingSideBySideAreAFault) {
  engine::FileUtils::shared().setSearchPaths(testsupport::packagedResFolders());
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Node_screen", "children": [
        {"name": "Image_plate_1", "image": "UI/gonggong/hongdian.png", "size": [200, 100], "anchor": [0, 0], "position": [20, 20]},
        {"name": "Image_plate_2", "image": "UI/gonggong/hongdian.png", "size": [200, 100], "anchor": [0, 0], "position": [160, 20]},
        {"name": "Image_plate_3", "image": "UI/gonggong/hongdian.png", "size": [200, 100], "anchor": [0, 0], "position": [357, 20]},
        {"name": "Button_a", "normal": "UI/gonggong/hongdian.png", "size": [100, 50], "anchor": [0, 0], "position": [600, 20]},
        {"name": "Button_b", "normal": "UI/gonggong/hongdian.png", "size": [100, 50], "anchor": [0, 0], "position": [670, 20]},
        {"name": "CheckBox_tab_1", "kind": "CheckBox", "background": "UI/gonggong/hongdian.png", "size": [120, 44], "anchor": [0, 0],
         "position": [20, 560]},
        {"name": "CheckBox_tab_2", "kind": "CheckBox", "background": "UI/gonggong/hongdian.png", "size": [120, 44], "anchor": [0, 0],
         "position": [130, 560]},
        {"name": "Image_panel", "image": "UI/gonggong/hongdian.png", "size": [300, 200], "anchor": [0, 0], "position": [20, 200],
         "children": [
          {"name": "Image_badge", "image": "UI/gonggong/gou.png", "size": [60, 60], "anchor": [0, 0], "position": [270, 80]}]},
        {"name": "Image_title", "image": "UI/gonggong/hongdian.png", "size": [120, 40], "anchor": [0, 0], "position": [110, 380]},
        {"name": "Image_seal", "image": "UI/gonggong/gou.png", "size": [40, 40], "anchor": [0, 0], "position": [300, 380]},
        {"name": "Image_frame", "image": "UI/gonggong/hongdian.png", "size": [100, 100], "anchor": [0, 0], "position": [500, 200]},
        {"name": "Image_icon", "image": "UI/gonggong/gou.png", "size": [80, 80], "anchor": [0, 0], "position": [510, 210]},
        {"name": "Image_dot", "image": "UI/gonggong/gou.png", "size": [20, 20], "anchor": [0, 0], "position": [590, 290]},
        {"name": "Node_card_1", "position": [650, 200], "children": [
          {"name": "Image_card", "image": "UI/gonggong/hongdian.png", "size": [180, 90], "anchor": [0, 0], "position": [0, 0]}]},
        {"name": "Node_card_2", "position": [680, 280], "children": [
          {"name": "Image_card", "image": "UI/gonggong/hongdian.png", "size": [180, 90], "anchor": [0, 0], "position": [0, 0]}]},
        {"name": "Image_head", "image": "UI/gonggong/hongdian.png", "size": [86, 86], "anchor": [0, 0], "position": [880, 200]},
        {"name": "Image_tag", "image": "UI/gonggong/gou.png", "size": [60, 30], "anchor": [0, 0], "position": [865, 265]},
        {"name": "Image_tab", "image": "UI/gonggong/hongdian.png", "size": [116, 64], "anchor": [0, 0], "position": [400, 460]},
        {"name": "Image_glow", "image": "UI/gonggong/gou.png", "size": [112, 72], "anchor": [0, 0], "position": [402, 456]},
        {"name": "Node_halves", "position": [600, 500], "children": [
          {"name": "Image_icon", "image": "UI/gonggong/hongdian.png", "size": [86, 86], "anchor": [0.5, 0.5], "position": [0, 0],
           "visible": false},
          {"name": "Image_up", "image": "UI/gonggong/gou.png", "size": [100, 60], "anchor": [0.5, 0.5], "position": [0, 20]},
          {"name": "Image_down", "image": "UI/gonggong/gou.png", "size": [100, 60], "anchor": [0.5, 0.5], "position": [0, -20]}]},
        {"name": "Image_bar", "image": "UI/gonggong/hongdian.png", "size": [88, 16], "anchor": [0, 0], "position": [760, 426]},
        {"name": "Panel_popup", "size": [700, 500], "anchor": [0, 0], "position": [300, 100], "backgroundColor": "#203040",
         "children": [
          {"name": "Image_track", "image": "UI/gonggong/gou.png", "size": [200, 16], "anchor": [0, 0], "position": [500, 322]}]}
      ]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  const auto opaqueShare = [](const std::string&, const engine::Rect&) { return 1.0f; };
  std::vector<std::string> found;
  for (const std::string& fault : layoutcheck::faults("s", *layout.root, {.onScreen = true, .opaqueShare = opaqueShare}))
    if (fault.find("lies over part of the") != std::string::npos) found.push_back(fault);
  const std::vector<std::string> expected = {
      "s: picture Node_root/Node_screen/Image_plate_2 [x 160..360, y 20..120] lies over part of the picture "
      "Node_root/Node_screen/Image_plate_1 [x 20..220, y 20..120]",
      "s: picture Node_root/Node_screen/Node_card_2/Image_card [x 680..860, y 280..370] lies over part of the picture "
      "Node_root/Node_screen/Node_card_1/Image_card [x 650..830, y 200..290]",
      "s: button Node_root/Node_screen/Button_b [x 670..770, y 20..70] lies over part of the button "
      "Node_root/Node_screen/Button_a [x 600..700, y 20..70]",
      "s: check box Node_root/Node_screen/CheckBox_tab_2 [x 130..250, y 560..604] lies over part of the check box "
      "Node_root/Node_screen/CheckBox_tab_1 [x 20..140, y 560..604]"};
  EXPECT_EQ(found, expected) << layoutcheck::report(found);
}

// A clipping panel that is not a list (a page of a chest's rewards, a bubble) shows what it holds
// whole at rest: a row or a text cut by its edge is a fault, laid in it straight or in a plain
// holder. A row scrolled out of it, a picture larger than it (a map), and a page sliding through
// it are not.
TEST(LayoutOverlaps, ARowOrATextCutByAClippingPanelAtRestIsAFault) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Panel_bubble", "size": [200, 100], "anchor": [0, 0], "position": [100, 100], "clip": true, "children": [
        {"name": "Panel_row_1", "size": [200, 50], "anchor": [0, 0], "position": [0, 60], "backgroundColor": "#203040"},
        {"name": "Text_words", "text": "words", "size": [80, 30], "anchor": [0, 0], "position": [150, 10]},
        {"name": "Panel_row_out", "size": [200, 50], "anchor": [0, 0], "position": [0, -60], "backgroundColor": "#203040"},
        {"name": "Panel_map", "size": [400, 300], "anchor": [0, 0], "position": [-100, -100], "backgroundColor": "#102030"},
        {"name": "Node_pages", "children": [
          {"name": "Panel_page_1", "size": [120, 60], "anchor": [0, 0], "position": [-40, 20], "backgroundColor": "#203040"}]},
        {"name": "Node_sliding", "children": [
          {"name": "Panel_page_2", "size": [120, 60], "anchor": [0, 0], "position": [150, 20], "backgroundColor": "#203040"}]}]}
      ]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  layout.root->findByName("Node_sliding")->runAction(engine::MoveTo::create(1.0f, {-150, 0}));
  std::vector<std::string> found;
  for (const std::string& fault : layoutcheck::faults("s", *layout.root, {.onScreen = true}))
    if (fault.find("clipping panel") != std::string::npos) found.push_back(fault);
  const std::vector<std::string> expected = {
      "s: row Node_root/Panel_bubble/Panel_row_1 [x 100..300, y 160..210] is cut by the edge of its clipping panel "
      "[x 100..300, y 100..200], where it fits whole",
      "s: text Node_root/Panel_bubble/Text_words [x 250..330, y 110..140] is cut by the edge of its clipping panel "
      "[x 100..300, y 100..200], where it fits whole",
      "s: row Node_root/Panel_bubble/Node_pages/Panel_page_1 [x 60..180, y 120..180] is cut by the edge of its clipping "
      "panel [x 100..300, y 100..200], where it fits whole"};
  EXPECT_EQ(found, expected) << layoutcheck::report(found);
  layout.root->findByName("Node_sliding")->stopAllActions();
}

// A button whose picture is all but clear shows the player nothing to tap, as one without a
// picture; a label or a solid picture makes it seen.
TEST(LayoutOverlaps, AButtonWithAClearPictureAndNoLabelShowsNothing) {
  engine::FileUtils::shared().setSearchPaths(testsupport::packagedResFolders());
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Button_clear", "normal": "UI/GeneralUI/daojukuang/Equipment_01.png", "size": [60, 40], "anchor": [0, 0],
       "position": [100, 100]},
      {"name": "Button_titled", "normal": "UI/GeneralUI/daojukuang/Equipment_01.png", "title": "ok", "size": [60, 40],
       "anchor": [0, 0], "position": [200, 100]},
      {"name": "Button_solid", "normal": "UI/gonggong/gou.png", "size": [60, 40], "anchor": [0, 0], "position": [300, 100]}
      ]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  const auto opaqueShare = [](const std::string& image, const engine::Rect&) {
    return image == "UI/GeneralUI/daojukuang/Equipment_01.png" ? 0.01f : 0.8f;
  };
  const std::vector<std::string> found = layoutcheck::faults("s", *layout.root, {.onScreen = true, .opaqueShare = opaqueShare});
  ASSERT_EQ(found.size(), 1u) << layoutcheck::report(found);
  EXPECT_EQ(found[0], "s: button Node_root/Button_clear [x 100..160, y 100..140] shows neither a picture nor a label");
}

// On a screen, a picture that no file stands behind shows a grey box: a fault where the player
// sees it, also dimmed under a veil, none under an opaque cover laid over the screen after it or
// parked off the screen.
TEST(LayoutOverlaps, APictureNoFileStandsBehindShowsAGreyBox) {
  engine::FileUtils::shared().setSearchPaths(testsupport::packagedResFolders());
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  const auto load = [&](const std::string& covered) {
    return loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
        {"name": "Image_head", "image": "UI/icon/touxiang/0.png", "size": [86, 86], "position": [100, 100]},
        {"name": "Image_frame", "image": "UI/GeneralUI/daojukuang/Equipment_01.png", "size": [100, 100], "position": [100, 100]},
        {"name": "Image_parked", "image": "UI/icon/touxiang/0.png", "size": [86, 86], "position": [1500, 100]})" +
                               covered + "]}}");
  };
  engine::LoadedLayout bare = load("");
  ASSERT_TRUE(bare.ok()) << bare.error;
  bare.root->findByName("Image_parked")->userData() = engine::ParkedMark{};
  const std::vector<std::string> found = layoutcheck::faults("s", *bare.root, {.onScreen = true});
  ASSERT_EQ(found.size(), 1u) << layoutcheck::report(found);
  EXPECT_EQ(found[0], "s: picture UI/icon/touxiang/0.png of Node_root/Image_head [x 57..143, y 57..143] is no file: a grey box "
                      "shows instead");
  const auto under = [&](int opacity) {
    engine::LoadedLayout layout = load(R"(, {"name": "Panel_dim", "size": [1024, 640], "anchor": [0, 0], "position": [0, 0],
        "backgroundColor": "#000000", "backgroundOpacity": )" + std::to_string(opacity) + "}");
    EXPECT_TRUE(layout.ok()) << layout.error;
    layout.root->findByName("Image_parked")->userData() = engine::ParkedMark{};
    return layoutcheck::faults("s", *layout.root, {.onScreen = true});
  };
  EXPECT_EQ(under(200).size(), 1u) << "a grey box shows through a veil";
  EXPECT_TRUE(under(255).empty()) << layoutcheck::report(under(255));
}

// With the colours of pictures: a pale text on a light row or a filled box of its own colour is
// hard to read; a dark text on the row, a pale one on a dark plate drawn over the row, an outlined
// one, and one whose ground is a hollow frame's middle over a dark panel read well.
TEST(LayoutOverlaps, ATextOfNearlyTheColourOfItsGroundIsHardToRead) {
  engine::FileUtils::shared().setSearchPaths(testsupport::packagedResFolders());
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Image_row", "image": "UI/JJC/hpjjcui_di1.png", "size": [600, 100], "anchor": [0, 0], "position": [0, 0],
       "children": [
        {"name": "Text_pale", "text": "pale", "color": "#F0F0E0", "size": [100, 30], "anchor": [0, 0], "position": [10, 10]},
        {"name": "Text_dark", "text": "dark", "color": "#402010", "size": [100, 30], "anchor": [0, 0], "position": [120, 10]},
        {"name": "Image_plate", "image": "UI/gonggong/hongdian.png", "size": [120, 40], "anchor": [0, 0], "position": [240, 5]},
        {"name": "Text_on_plate", "text": "plate", "color": "#FFFFFF", "size": [100, 30], "anchor": [0, 0], "position": [250, 10]}]},
      {"name": "Panel_box", "size": [200, 60], "anchor": [0, 0], "position": [0, 200], "backgroundColor": "#3A3550",
       "backgroundOpacity": 255, "children": [
        {"name": "Text_same", "text": "same", "color": "#40385A", "size": [100, 30], "anchor": [0, 0], "position": [10, 10]},
        {"name": "Image_ring", "image": "UI/GeneralUI/daojukuang/Equipment_01.png", "size": [120, 50], "anchor": [0, 0],
         "position": [80, 5]},
        {"name": "Text_in_ring", "text": "ring", "color": "#FFFFFF", "size": [60, 30], "anchor": [0, 0], "position": [110, 15]}]}
      ]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  // The row and the ring's rim are light, the plate red; the ring's middle is clear.
  const auto meanColour = [](const std::string& image, const engine::Rect& part) -> std::optional<engine::Color3B> {
    if (image == "UI/JJC/hpjjcui_di1.png") return engine::Color3B{245, 232, 205};
    if (image == "UI/gonggong/hongdian.png") return engine::Color3B{200, 40, 40};
    if (image == "UI/GeneralUI/daojukuang/Equipment_01.png" && part.minX() > 0.1f && part.maxX() < 0.9f) return std::nullopt;
    return engine::Color3B{230, 230, 230};
  };
  const auto faults = [&](engine::Node& root) {
    return layoutcheck::faults("s", root, {.onScreen = true, .meanColour = meanColour});
  };
  const std::vector<std::string> found = faults(*layout.root);
  ASSERT_EQ(found.size(), 2u) << layoutcheck::report(found);
  EXPECT_EQ(found[0].rfind("s: text Node_root/Image_row/Text_pale [x 10..110, y 10..40] is hard to read on Node_root/Image_row", 0),
            0u) << found[0];
  EXPECT_EQ(found[1].rfind("s: text Node_root/Panel_box/Text_same [x 10..110, y 210..240] is hard to read on Node_root/Panel_box",
                           0), 0u) << found[1];
  // An outline makes the pale text read on the row.
  auto* pale = dynamic_cast<engine::Text*>(layout.root->findByName("Text_pale"));
  ASSERT_NE(pale, nullptr);
  pale->enableOutline({60, 30, 20, 255}, 2);
  EXPECT_EQ(faults(*layout.root).size(), 1u);
}

// A node in an action is checked as it stands: a widget sliding past the screen's edge, and a
// growing panel's text over its neighbour, are faults while the picture shows them so.
TEST(LayoutOverlaps, ANodeInAnActionIsCheckedAsItStands) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Node_screen", "children": [
        {"name": "Panel_grow", "size": [200, 40], "anchor": [0, 0], "position": [100, 100], "children": [
          {"name": "Text_growing", "text": "grow", "size": [100, 30], "anchor": [0, 0], "position": [0, 0]}]},
        {"name": "Text_still", "text": "still", "size": [100, 30], "anchor": [0, 0], "position": [150, 105]},
        {"name": "Panel_sliding", "size": [200, 40], "anchor": [0, 0], "position": [900, 300]}]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  layout.root->findByName("Panel_grow")->runAction(engine::ScaleTo::create(0.5f, 1.1f));
  layout.root->findByName("Panel_sliding")->runAction(engine::MoveTo::create(1.0f, {600, 300}));
  const std::vector<std::string> found = layoutcheck::faults("s", *layout.root, {.onScreen = true});
  ASSERT_EQ(found.size(), 2u) << layoutcheck::report(found);
  EXPECT_EQ(found[0], "s: widget Node_root/Node_screen/Panel_sliding [x 900..1100, y 300..340] is cut by the screen's edge");
  EXPECT_EQ(found[1].rfind("s: text Node_root/Node_screen/Panel_grow/Text_growing [x 100..200, y 100..130] overlaps text "
                           "Node_root/Node_screen/Text_still", 0), 0u) << found[1];
  layout.root->findByName("Panel_grow")->stopAllActions();
  layout.root->findByName("Panel_sliding")->stopAllActions();
}

// A node in a loop is checked at the box that holds every box one round of it reaches, wherever in
// the round the picture catches it: a pulsing panel's text at the panel's largest, an arrow
// bobbing by 20 over the whole of its bob (caught on its way down, it still reaches the text
// under its lowest point and not the one above its highest), a shaking plate over its shake.
TEST(LayoutOverlaps, ANodeInALoopIsCheckedAtTheBoxOneRoundReaches) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Node_screen", "children": [
        {"name": "Panel_pulse", "size": [200, 40], "anchor": [0, 0], "position": [100, 100], "children": [
          {"name": "Text_pulsing", "text": "pulse", "size": [100, 30], "anchor": [0, 0], "position": [0, 0]}]},
        {"name": "Text_beside_pulse", "text": "beside", "size": [100, 30], "anchor": [0, 0], "position": [205, 100]},
        {"name": "Text_arrow", "text": "arrow", "size": [100, 30], "anchor": [0, 0], "position": [500, 100]},
        {"name": "Text_under_arrow", "text": "under", "size": [100, 30], "anchor": [0, 0], "position": [500, 72]},
        {"name": "Text_over_arrow", "text": "over", "size": [100, 30], "anchor": [0, 0], "position": [500, 153]},
        {"name": "Text_plate", "text": "plate", "size": [100, 30], "anchor": [0, 0], "position": [100, 400]},
        {"name": "Text_beside_plate", "text": "beside", "size": [100, 30], "anchor": [0, 0], "position": [205, 400]}]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  engine::Node& pulse = *layout.root->findByName("Panel_pulse");
  engine::Node& arrow = *layout.root->findByName("Text_arrow");
  engine::Node& plate = *layout.root->findByName("Text_plate");
  pulse.runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f))));
  // Three quarters into its round the arrow stands at 110, on its way back down to 100.
  arrow.runAction(engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(0.5f, {0, 20}),
                                                                         engine::MoveBy::create(0.5f, {0, -20}))))
      ->step(0.75f);
  ASSERT_FLOAT_EQ(arrow.position().y, 110);
  plate.runAction(engine::Repeat::create(
      engine::Sequence::create(engine::MoveBy::create(0.05f, {10, 0}), engine::MoveBy::create(0.05f, {-10, 0})), 5));
  const std::vector<std::string> found = layoutcheck::faults("s", *layout.root, {.onScreen = true});
  const std::vector<std::string> expected = {
      "s: text Node_root/Node_screen/Panel_pulse/Text_pulsing [x 100..210, y 100..133] overlaps text "
      "Node_root/Node_screen/Text_beside_pulse",
      "s: text Node_root/Node_screen/Text_arrow [x 500..600, y 100..150] overlaps text Node_root/Node_screen/Text_under_arrow",
      "s: text Node_root/Node_screen/Text_plate [x 100..210, y 400..430] overlaps text Node_root/Node_screen/Text_beside_plate"};
  ASSERT_EQ(found.size(), expected.size()) << layoutcheck::report(found);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(found[i].rfind(expected[i], 0), 0u) << found[i];
  for (engine::Node* node : {&pulse, &arrow, &plate}) node->stopAllActions();
  // Out of their loops they are checked where they stand, clear of their neighbours.
  EXPECT_TRUE(layoutcheck::faults("s", *layout.root, {.onScreen = true}).empty());
}

// What floats away and takes itself away is checked where its move comes to rest: a damage
// number rising 80 from a fighter's name over the title above, an attribute's line on its way to
// the screen's middle over the screen's text there (a later layer); once its stay is over the line
// rests nowhere on the screen, though it passes a text on its way out past the top. Two numbers
// of one fighter, the second started when the first had risen 40, rest in one place at different
// moments: they are compared as they stand.
TEST(LayoutOverlaps, AFloatingNumberOrLineIsCheckedWhereItComesToRest) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Node_field", "children": [
        {"name": "Text_title", "text": "title", "size": [200, 30], "anchor": [0, 0], "position": [100, 185]},
        {"name": "Text_name", "text": "name", "size": [100, 30], "anchor": [0, 0], "position": [100, 100]},
        {"name": "Text_damage", "text": "-260", "size": [100, 30], "anchor": [0, 0], "position": [120, 105]},
        {"name": "Text_heal", "text": "+80", "size": [100, 30], "anchor": [0, 0], "position": [120, 105]},
        {"name": "Text_middle", "text": "middle", "size": [200, 40], "anchor": [0, 0], "position": [412, 300]},
        {"name": "Text_upper", "text": "upper", "size": [200, 40], "anchor": [0, 0], "position": [412, 440]}]},
      {"name": "Node_tip", "children": [
        {"name": "Text_attr_line", "text": "+12", "size": [100, 40], "anchor": [0.5, 0.5], "position": [512, -100]}]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  engine::Node& number = *layout.root->findByName("Text_damage");
  engine::Node& line = *layout.root->findByName("Text_attr_line");
  engine::Node& heal = *layout.root->findByName("Text_heal");
  const auto rise = [] { return engine::Sequence::create(engine::MoveBy::create(1.0f, {0, 80}), engine::RemoveSelf::create()); };
  number.runAction(rise())->step(0.5f);
  heal.runAction(rise());
  const auto floatLine = [&](float after) {
    line.stopAllActions();
    line.setPosition({512, -100});
    line.runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, {512, 320}), engine::DelayTime::create(0.5f),
                                            engine::MoveTo::create(0.3f, {512, 740}), engine::RemoveSelf::create()))
        ->step(after);
  };
  floatLine(0.1f);
  const std::vector<std::string> atRest = {
      "s: text Node_root/Node_field/Text_title [x 100..300, y 185..215] overlaps text Node_root/Node_field/Text_damage "
      "[x 120..220, y 185..215]",
      "s: text Node_root/Node_field/Text_title [x 100..300, y 185..215] overlaps text Node_root/Node_field/Text_heal "
      "[x 120..220, y 185..215]",
      "s: text Node_root/Node_field/Text_middle [x 412..612, y 300..340] shows under text Node_root/Node_tip/Text_attr_line "
      "[x 462..562, y 300..340] of a later layer"};
  std::vector<std::string> found = layoutcheck::faults("s", *layout.root, {.onScreen = true});
  EXPECT_EQ(found, atRest) << layoutcheck::report(found);
  floatLine(0.9f);
  found = layoutcheck::faults("s", *layout.root, {.onScreen = true});
  EXPECT_EQ(found, std::vector<std::string>(atRest.begin(), atRest.begin() + 2)) << layoutcheck::report(found);
  for (engine::Node* node : {&number, &heal, &line}) node->stopAllActions();
}

// Across the scene's layers: a later layer's text over a text of the screen is a fault (a toast
// over a title) unless the picture is taken to show that layer; a popup's opaque panel hides the
// screen's text from the popup's own texts; a veil below full opacity keeps what lies under it
// in the check while it still reads (a popup's 178 dim), and hides it once it no longer does (the
// 230 of a draw's reveal).
TEST(LayoutOverlaps, ALaterLayerOverTheScreensTextsIsAFaultUnlessThePictureShowsIt) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  const auto load = [&](const std::string& layers) {
    engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
        {"name": "Node_screen", "children": [
          {"name": "Text_title", "text": "title", "size": [200, 40], "anchor": [0, 0], "position": [100, 500]}]})" +
                                                      layers + "]}}");
    EXPECT_TRUE(layout.ok()) << layout.error;
    return layout;
  };
  const auto opaqueShare = [](const std::string&, const engine::Rect&) { return 1.0f; };
  const auto faults = [&](const engine::LoadedLayout& layout, std::vector<std::string> shown = {}) {
    return layoutcheck::faults("s", *layout.root, {.onScreen = true, .opaqueShare = opaqueShare, .shownLayers = std::move(shown)});
  };
  const std::string toast = R"(, {"name": "Node_toast", "children": [
      {"name": "Text_tip", "text": "tip", "size": [200, 40], "anchor": [0, 0], "position": [150, 510]}]})";
  engine::LoadedLayout toasted = load(toast);
  const std::vector<std::string> found = faults(toasted);
  ASSERT_EQ(found.size(), 1u) << layoutcheck::report(found);
  EXPECT_EQ(found[0], "s: text Node_root/Node_screen/Text_title [x 100..300, y 500..540] shows under text "
                      "Node_root/Node_toast/Text_tip [x 150..350, y 510..550] of a later layer");
  EXPECT_TRUE(faults(toasted, {"Node_toast"}).empty()) << "the picture shows the toast";

  engine::LoadedLayout popup = load(R"(, {"name": "Node_popup", "children": [
      {"name": "Panel_base", "size": [400, 200], "anchor": [0, 0], "position": [50, 400], "backgroundColor": "#604020",
       "backgroundOpacity": 255, "children": [
        {"name": "Text_heading", "text": "heading", "size": [200, 40], "anchor": [0, 0], "position": [100, 110]}]}]})");
  EXPECT_TRUE(faults(popup).empty()) << layoutcheck::report(faults(popup));

  // The same popup laid over its screen within one child of the scene, under its dim.
  engine::LoadedLayout nested = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Node_view", "children": [
        {"name": "Text_title", "text": "title", "size": [200, 40], "anchor": [0, 0], "position": [100, 500]},
        {"name": "Panel_dim", "size": [1024, 640], "anchor": [0, 0], "position": [0, 0], "backgroundColor": "#000000",
         "backgroundOpacity": 178, "children": [
          {"name": "Panel_base", "size": [400, 200], "anchor": [0, 0], "position": [50, 400], "backgroundColor": "#604020",
           "backgroundOpacity": 255, "children": [
            {"name": "Text_heading", "text": "heading", "size": [200, 40], "anchor": [0, 0], "position": [100, 110]}]}]}]}]}})");
  ASSERT_TRUE(nested.ok()) << nested.error;
  EXPECT_TRUE(faults(nested).empty()) << layoutcheck::report(faults(nested));

  const auto veiled = [&](int opacity) {
    return load(R"(, {"name": "Panel_dim", "size": [1024, 640], "anchor": [0, 0], "position": [0, 0],
        "backgroundColor": "#000000", "backgroundOpacity": )" + std::to_string(opacity) + "}" + toast);
  };
  engine::LoadedLayout dimmed = veiled(178);
  const std::vector<std::string> underDim = faults(dimmed);
  ASSERT_EQ(underDim.size(), 1u) << layoutcheck::report(underDim);
  EXPECT_EQ(underDim[0].rfind("s: text Node_root/Node_screen/Text_title [x 100..300, y 500..540] shows under text", 0), 0u);
  engine::LoadedLayout revealed = veiled(230);
  EXPECT_TRUE(faults(revealed).empty()) << layoutcheck::report(faults(revealed));
  engine::LoadedLayout covered = veiled(255);
  EXPECT_TRUE(faults(covered).empty()) << layoutcheck::report(faults(covered));
}

// A layer marked floating (a toast, a press-and-hold tip, an attribute's change, under any name)
// is a fault on any picture that does not name it, wherever it lies: on its own opaque plate over
// the screen's title (the plate hides the title, so no text of the screen shows under the
// toast's), beside the title, or over an empty part of the screen; off the screen (gone by) it is
// not there to see. A layer carrying a toast's name without the mark is one of the screen's own.
TEST(LayoutOverlaps, AFloatingLayerOnAPictureThatDoesNotNameItIsAFaultWhereverItLies) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  const auto opaqueShare = [](const std::string&, const engine::Rect&) { return 1.0f; };
  struct Case {
    const char* layer;
    const char* where;  // the plate's position
    bool floating;      // marked by the function that shows it
    bool fault;
  };
  const std::vector<Case> cases = {
      {"MoveMessage", "[80, 490]", true, true},     {"MoveMessage", "[600, 100]", true, true},
      {"PowerTip", "[80, 490]", true, true},        {"RewardTip", "[300, 300]", true, true},
      {"HoldTip", "[80, 490]", true, true},         {"AttrChangeTip", "[300, 300]", true, true},
      {"Node_notice", "[80, 490]", true, true},     {"MoveMessage", "[80, 900]", true, false},
      {"MoveMessage", "[600, 100]", false, false},  {"Node_banner", "[600, 100]", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + " at " + c.where + (c.floating ? ", floating" : ""));
    engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
        {"name": "Node_screen", "children": [
          {"name": "Text_title", "text": "title", "size": [200, 40], "anchor": [0, 0], "position": [100, 500]}]},
        {"name": ")" + std::string(c.layer) + R"(", "children": [
          {"name": "Panel_plate", "size": [300, 62], "anchor": [0, 0], "position": )" + c.where + R"(,
           "backgroundColor": "#202030", "backgroundOpacity": 255, "children": [
            {"name": "Text_tip", "text": "tip", "size": [200, 40], "anchor": [0, 0], "position": [50, 11]}]}]}]}})");
    ASSERT_TRUE(layout.ok()) << layout.error;
    if (c.floating) engine::markFloating(*layout.root->findByName(c.layer));
    const std::vector<std::string> found = layoutcheck::faults("s", *layout.root, {.onScreen = true, .opaqueShare = opaqueShare});
    const bool named = std::any_of(found.begin(), found.end(), [&](const std::string& f) {
      return f.rfind("s: the layer " + std::string(c.layer), 0) == 0 && f.find("floats over the screen") != std::string::npos;
    });
    EXPECT_EQ(named, c.fault) << layoutcheck::report(found);
    if (!c.fault) continue;
    const std::vector<std::string> shown =
        layoutcheck::faults("s", *layout.root, {.onScreen = true, .opaqueShare = opaqueShare, .shownLayers = {c.layer}});
    EXPECT_TRUE(shown.empty()) << "a picture that shows the layer: " << layoutcheck::report(shown);
  }
}

// A widget wholly off the screen is a fault unless its screen marked it parked while it waits to
// slide in; what it holds is not named again.
TEST(LayoutOverlaps, AWidgetOffTheScreenIsAFaultUnlessItIsParked) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Panel_side", "size": [200, 300], "anchor": [0, 0], "position": [1100, 100], "children": [
        {"name": "Text_side", "text": "side", "size": [100, 30], "anchor": [0, 0], "position": [10, 10]}]},
      {"name": "Panel_folded", "size": [200, 300], "anchor": [0, 0], "position": [-400, 100]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  layout.root->findByName("Panel_folded")->userData() = engine::ParkedMark{};
  const std::vector<std::string> found = layoutcheck::faults("s", *layout.root, {.onScreen = true});
  ASSERT_EQ(found.size(), 1u) << layoutcheck::report(found);
  EXPECT_EQ(found[0], "s: widget Node_root/Panel_side [x 1100..1300, y 100..400] lies off the screen and is not marked parked");
}

// A picture drawn as a sprite wholly off the screen is no more seen than a widget there; one cut
// by the screen's edge (a backdrop laid past it) shows its part.
TEST(LayoutOverlaps, ASpriteOffTheScreenIsAFaultAsAWidgetIs) {
  engine::FileUtils::shared().setSearchPaths(testsupport::packagedResFolders());
  auto root = engine::Node::create();
  root->setName("Node_root");
  const auto sprite = [&](const char* name, engine::Vec2 place) {
    auto picture = engine::Sprite::create("UI/gonggong/gou.png");
    picture->setName(name);
    picture->setContentSize({60, 60});
    picture->setAnchorPoint({0, 0});
    picture->setPosition(place);
    root->addChild(picture);
    return picture;
  };
  sprite("Sprite_shown", {100, 100});
  sprite("Sprite_gone", {1200, 100});
  sprite("Sprite_past_the_edge", {1000, 300});
  sprite("Sprite_folded", {-300, 100})->userData() = engine::ParkedMark{};
  const std::vector<std::string> found = layoutcheck::faults("s", *root, {.onScreen = true});
  ASSERT_EQ(found.size(), 1u) << layoutcheck::report(found);
  EXPECT_EQ(found[0], "s: sprite Node_root/Sprite_gone [x 1200..1260, y 100..160] lies off the screen and is not marked parked");
}

// A list at rest shows its cells whole where they fit: a cell wider than its frame's middle, or
// one cut at the bottom of a list whose cells all fit, is a fault; the cell cut at the bottom of
// a longer list, which scrolls to it, is not.
TEST(LayoutOverlaps, AListCellCutByItsFrameAtRestIsAFaultWhereItFits) {
  const auto list = [](float innerHeight, std::vector<engine::Rect> cells, bool atBottom = false) {
    auto view = engine::ScrollView::create();
    view->setName("ListView_rows");
    view->setAnchorPoint({0, 0});
    view->setPosition({100, 100});
    view->setContentSize({300, 200});
    view->setDirection(engine::ScrollDirection::Vertical);
    view->setInnerContainerSize({300, innerHeight});
    view->jumpToTop();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      auto cell = engine::Panel::create();
      cell->setName("Panel_cell_" + std::to_string(i));
      cell->setAnchorPoint({0, 0});
      cell->setPosition(cells[i].origin);
      cell->setContentSize(cells[i].size);
      view->addChild(cell);
    }
    if (atBottom) view->jumpToBottom();
    auto root = engine::Node::create();
    root->setName("Node_root");
    root->addChild(view);
    return root;
  };
  // Three rows of 70 in a frame of 200: the third is cut by 10, though the list holds no more.
  const auto fitting = list(200, {{0, 130, 300, 70}, {0, 60, 300, 70}, {0, -10, 300, 70}});
  std::vector<std::string> found = layoutcheck::faults("s", *fitting, {.onScreen = true});
  ASSERT_EQ(found.size(), 1u) << layoutcheck::report(found);
  EXPECT_EQ(found[0], "s: cell Node_root/ListView_rows/Panel_cell_2 [x 100..400, y 90..160] is cut by its list's frame "
                      "[x 100..400, y 100..300] at rest, where it fits whole");
  const auto wide = list(200, {{-20, 130, 280, 70}});
  found = layoutcheck::faults("s", *wide, {.onScreen = true});
  ASSERT_EQ(found.size(), 1u) << layoutcheck::report(found);
  EXPECT_EQ(found[0].rfind("s: cell Node_root/ListView_rows/Panel_cell_0 [x 80..360", 0), 0u) << found[0];
  const auto longer = list(420, {{0, 350, 300, 70}, {0, 280, 300, 70}, {0, 210, 300, 70}, {0, 140, 300, 70}});
  EXPECT_TRUE(layoutcheck::faults("s", *longer, {.onScreen = true}).empty())
      << layoutcheck::report(layoutcheck::faults("s", *longer, {.onScreen = true}));

  // A longer list resting at one end shows the cell at that end whole: a first cell laid 10 past
  // the top of the list's content is cut while the list rests at its top, a last cell 10 past its
  // bottom while it rests at its bottom; at the other end each lies beyond the frame, unseen.
  const std::vector<engine::Rect> highFirst{{0, 360, 300, 70}, {0, 280, 300, 70}, {0, 140, 300, 70}, {0, 0, 300, 70}};
  const std::vector<engine::Rect> lowLast{{0, 350, 300, 70}, {0, 280, 300, 70}, {0, 140, 300, 70}, {0, -10, 300, 70}};
  const struct {
    const char* what;
    std::vector<engine::Rect> cells;
    bool atBottom;
    std::vector<std::string> expected;
  } ends[] = {
      {"first cell, at the top", highFirst, false,
       {"s: cell Node_root/ListView_rows/Panel_cell_0 [x 100..400, y 240..310] is cut by its list's frame "
        "[x 100..400, y 100..300] at rest, where it fits whole"}},
      {"first cell, at the bottom", highFirst, true, {}},
      {"last cell, at the bottom", lowLast, true,
       {"s: cell Node_root/ListView_rows/Panel_cell_3 [x 100..400, y 90..160] is cut by its list's frame "
        "[x 100..400, y 100..300] at rest, where it fits whole"}},
      {"last cell, at the top", lowLast, false, {}},
  };
  for (const auto& end : ends) {
    const auto rows = list(420, end.cells, end.atBottom);
    found = layoutcheck::faults("s", *rows, {.onScreen = true});
    EXPECT_EQ(found, end.expected) << end.what << "\n" << layoutcheck::report(found);
  }
}

// A playing animation drawn under a see-through box shows through behind the box's text (a search's
// turning wheels behind its result line): a fault. The line on an opaque box over the wheels, and
// the line on the see-through box once set below the wheels, read well.
TEST(LayoutOverlaps, AnAnimationUnderASeeThroughBoxBehindItsTextIsAFault) {
  engine::FileUtils::shared().setSearchPaths(testsupport::packagedResFolders());
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Node_search", "position": [512, 320], "children": [
        {"name": "TX_wheels", "armature": "TX_daluandou_search",
         "file": "TX/TX_daluandou_search/TX_daluandou_search.ExportJson", "scale": 0.7},
        {"name": "Panel_result", "kind": "Panel", "anchor": [0.5, 0.5], "size": [420, 50], "backgroundColor": "#000000",
         "backgroundOpacity": 190},
        {"name": "Text_result", "text": "found", "fontSize": 24, "size": [400, 40], "hAlign": "center", "vAlign": "center"},
        {"name": "Panel_plate", "kind": "Panel", "anchor": [0.5, 0.5], "position": [0, 80], "size": [200, 40],
         "backgroundColor": "#000000"},
        {"name": "Text_plate", "text": "plate", "fontSize": 24, "position": [0, 80], "size": [180, 36]}]}
      ]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  auto* wheels = dynamic_cast<engine::ArmatureNode*>(layout.root->findByName("TX_wheels"));
  ASSERT_TRUE(wheels != nullptr && !wheels->isStandIn());
  ASSERT_TRUE(wheels->animation().play("chilunxuanzhuan"));
  // Without a renderer its pictures have no size: the box its wheels fill on the screen stands for them.
  wheels->setContentSize({300, 260});
  const auto opaqueShare = [](const std::string&, const engine::Rect&) { return 1.0f; };
  const auto faults = [&] { return layoutcheck::faults("s", *layout.root, {.onScreen = true, .opaqueShare = opaqueShare}); };
  std::vector<std::string> found = faults();
  ASSERT_EQ(found.size(), 1u) << layoutcheck::report(found);
  EXPECT_EQ(found[0].rfind("s: animation Node_root/Node_search/TX_wheels ", 0), 0u) << found[0];
  EXPECT_NE(found[0].find("shows through the see-through box Node_root/Node_search/Panel_result [x 302..722, y 295..345] "
                          "behind its text Node_root/Node_search/Text_result"), std::string::npos) << found[0];
  // Below the wheels, the line stands clear of them.
  layout.root->findByName("Panel_result")->setPositionY(-200);
  layout.root->findByName("Text_result")->setPositionY(-200);
  found = faults();
  EXPECT_TRUE(found.empty()) << layoutcheck::report(found);
}

// A plain box drawn in place of a picture that is not installed, and an animation with no
// description, whose stand-in draws nothing, count as missing pictures.
TEST(LayoutOverlaps, AStandInBoxOrAnimationCountsAsAMissingPicture) {
  auto root = engine::Node::create();
  root->setName("Node_root");
  auto box = engine::ColorLayer::create({60, 90, 160, 255});
  box->setName("Layer_bg");
  box->setContentSize({200, 100});
  box->setPosition({100, 100});
  box->userData() = engine::MissingPicture{"battle/BattleBg/1.jpg"};
  root->addChild(box);
  auto plain = engine::ColorLayer::create({60, 90, 160, 255});
  plain->setName("Layer_plain");
  plain->setContentSize({100, 100});
  plain->setPosition({400, 100});
  root->addChild(plain);
  auto effect = engine::ArmatureNode::create("no_such_armature_for_the_check");
  effect->setName("TX_missing");
  effect->setPosition({700, 300});
  root->addChild(effect);
  const std::vector<std::string> found = layoutcheck::faults("s", *root, {.onScreen = true});
  ASSERT_EQ(found.size(), 2u) << layoutcheck::report(found);
  EXPECT_EQ(found[0], "s: Node_root/Layer_bg [x 100..300, y 100..200]: picture battle/BattleBg/1.jpg is no file: a plain box "
                      "stands in for it");
  EXPECT_EQ(found[1], "s: Node_root/TX_missing [x 700..700, y 300..300]: animation no_such_armature_for_the_check has no "
                      "description: its stand-in draws nothing");
}

}  // namespace
