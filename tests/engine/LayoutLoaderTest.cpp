/*
 * Checks how LayoutLoader turns JSON layouts into node trees, and how layout rules place those
 * nodes afterwards. Loading gives a LoadedLayout that holds the root, a timeline, a lookup by name
 * and an error text, so tests check ok() before they touch any node. Loading alone leaves nodes
 * where the file puts them: rules take effect once the root has its size and applyLayout runs, and
 * relayout then carries a shown tree from one size to the next. Layouts come from fixture files,
 * from text passed in directly, or from a resolver that returns text held by the test.
 */
#include "EngineFixture.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRule.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/render/ImageCatalog.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/TestFolders.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using ::testing::HasSubstr;

const std::string kFixtures = testsupport::sourceDir() + "/tests/engine/fixtures/layouts";

// Gives each test the picture sizes and a loader on the fixture folder. GoogleTest builds a new
// fixture object for every test, so files cached by one test's loader do not reach another.
class LayoutLoading : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Sizes are registered by hand because nodes without a size of their own take that of their
    // picture, as the close button does with 40 x 30.
    ImageCatalog::shared().registerSize("ui/close.png", {40, 30});
    ImageCatalog::shared().registerSize("ui/star.png", {24, 24});
    ImageCatalog::shared().registerSize("ui/icon.png", {64, 64});
  }
  void TearDown() override {
    // The catalog is shared by the whole process, so sizes left in it would reach later tests.
    ImageCatalog::shared().clear();
    EngineTest::TearDown();
  }
  LayoutLoader loader{folderResolver(kFixtures)};
};

TEST_F(LayoutLoading, BuildsKindsByPrefixWithTheirKeysAndNamesTheOuterNodes) {
  const LoadedLayout layout = loader.load("main_panel");
  ASSERT_TRUE(layout.ok()) << layout.error;

  auto* close = layout.nodeAs<Button>("Button_close");
  // Lookups give null for a name that is not there, so each pointer is asserted before use.
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->tag(), 7);
  EXPECT_EQ(close->localZOrder(), 5);
  EXPECT_EQ(close->pressedImage(), "ui/close_down.png");
  EXPECT_EQ(close->contentSize(), (Size{40, 30}));  // the picture's own size
  EXPECT_EQ(close->parent(), layout.root.get());

  auto* title = layout.nodeAs<Text>("Text_title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->color(), (Color3B{255, 235, 34}));
  EXPECT_EQ(title->fontName(), "SIMHEI.TTF");
  EXPECT_EQ(title->contentSize().width, 60.0f);  // the area wraps the title
  // With the width held at 60, longer text can only grow in height.
  EXPECT_GT(title->contentSize().height, 25.0f);

  auto* hint = layout.node("Text_hint_N");
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->isVisible());
  EXPECT_EQ(hint->opacity(), 128);
  EXPECT_EQ(hint->contentSize(), (Size{40, 50}));  // "area" wraps like a size
  EXPECT_EQ(layout.node("Node_center")->rotation(), 30.0f);
  EXPECT_NE(dynamic_cast<Panel*>(layout.node("Panel_bg")), nullptr);

  // Items of lists and scroll views go into their inner containers.
  auto* list = layout.nodeAs<ListView>("ListView_items");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items().size(), 3u);
  // Items count from 0 in the order of the file, so index 1 is the second row.
  EXPECT_EQ(list->item(1), layout.node("Panel_row_2"));
  auto* scroll = layout.nodeAs<ScrollView>("ScrollView_reward");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->innerContainerSize(), (Size{300, 500}));
  // The parent is the inner container, not the scroll view itself, so that the content can move as
  // one.
  EXPECT_EQ(layout.node("Image_reward_1")->parent(), &scroll->innerContainer());

  // Names inside nested layouts are reached below their nested node only.
  EXPECT_EQ(layout.node("Image_star_1"), nullptr);
  EXPECT_EQ(layout.node("No_such_name"), nullptr);
}

TEST_F(LayoutLoading, NestedLayoutTakesTheOuterPlacementAndKeepsItsOwnTimeline) {
  const LoadedLayout layout = loader.load("main_panel");
  ASSERT_TRUE(layout.ok()) << layout.error;
  Node* strip = layout.node("ProjectNode_star");
  Node* badge = layout.node("FileNode_badge");
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(badge, nullptr);
  // The nested root answers to the outer node's name, and it takes that node's position and scale
  // too.
  EXPECT_EQ(strip->name(), "ProjectNode_star");
  EXPECT_EQ(strip->position(), (Vec2{100, 50}));
  EXPECT_EQ(strip->scaleX(), 2.0f);
  ASSERT_NE(strip->findByName("Image_star_3"), nullptr);

  // Each instance has a timeline of its own: frame n-1 shows n stars.
  auto stripTimeline = timelineOf(*strip);
  auto badgeTimeline = timelineOf(*badge);
  ASSERT_NE(stripTimeline, nullptr);
  ASSERT_NE(badgeTimeline, nullptr);
  EXPECT_NE(stripTimeline, badgeTimeline);
  // The two instances are set to different frames: frame 1 shows two stars, frame 2 shows three.
  // With a shared timeline the later call would also show the strip's third star.
  stripTimeline->gotoFrameAndPause(1);
  badgeTimeline->gotoFrameAndPause(2);
  EXPECT_TRUE(strip->findByName("Image_star_2")->isVisible());
  EXPECT_FALSE(strip->findByName("Image_star_3")->isVisible());
  EXPECT_TRUE(badge->findByName("Image_star_3")->isVisible());
  EXPECT_EQ(timelineOf(*layout.root), layout.timeline);
}

TEST_F(LayoutLoading, LayoutPassFollowsTheRootSize) {
  const LoadedLayout layout = loader.load("main_panel");
  ASSERT_TRUE(layout.ok()) << layout.error;
  // The root needs its size first, because the pass measures its children's margins and
  // percentages against it.
  layout.root->setContentSize({1280, 720});
  applyLayout(*layout.root);

  Node* bg = layout.node("Panel_bg");
  // The panel is 20 narrower and 40 lower than the root. At (10, 20) that leaves 10 on each side
  // and 20 above and below.
  EXPECT_EQ(bg->contentSize(), (Size{1260, 680}));
  EXPECT_EQ(bg->position(), (Vec2{10, 20}));
  Node* close = layout.node("Button_close");  // anchor in the middle, pinned to the top right
  // The position is that of the anchor, so half the button's 40 x 30 comes off as well as the
  // margins 4 and 6, giving (1256, 699).
  EXPECT_EQ(close->position(), (Vec2{1280 - 4 - 20, 720 - 6 - 15}));
  Node* title = layout.node("Text_title");
  // Half of the width 1280 and nine tenths of the height 720.
  EXPECT_EQ(title->position(), (Vec2{640, 648}));
  Node* list = layout.node("ListView_items");  // no rule: left where the designer put it
  EXPECT_EQ(list->position(), (Vec2{700, 100}));
}

TEST_F(LayoutLoading, LayoutRulePinsCentresAndStretchesAgainstTheParent) {
  struct Case {
    const char* what;
    LayoutRule rule;
    Vec2 anchor;
    Size size;
    Vec2 expectedPosition;
    Size expectedSize;
  };
  // The node's centre goes to the parent's centre and the left margin then shifts it. With the
  // anchor at the corner, x is 400 - 10 + 10 = 400 and y is 300 - 5 = 295.
  LayoutRule centred;
  centred.horizontal = EdgePin::Center;
  centred.vertical = EdgePin::Center;
  centred.marginLeft = 10;
  // The width becomes half of 800, so the right-pinned node spans 400 to 800 and its middle anchor
  // lies at 600. Nothing is said about the vertical axis, so y and the height stay.
  LayoutRule halfWide;
  halfWide.percentWidth = 0.5f;
  halfWide.horizontal = EdgePin::End;
  // The height is what the margins leave, 600 - 5 - 15 = 580, and the middle anchor lies at 5 +
  // 290 = 295. The x position is a quarter of 800.
  LayoutRule tall;
  tall.stretchHeight = true;
  tall.marginBottom = 5;
  tall.marginTop = 15;
  tall.percentX = 0.25f;
  const Case cases[] = {
      {"centre with offset", centred, {0, 0}, {20, 10}, {400 - 10 + 10, 300 - 5}, {20, 10}},
      {"percent width pinned right", halfWide, {0.5f, 0.5f}, {20, 10}, {600, 0}, {400, 10}},
      {"stretched height, percent x", tall, {0.5f, 0.5f}, {20, 10}, {200, 5 + 290}, {20, 580}},
  };
  for (const auto& c : cases) {
    auto node = Node::create();
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    // The parent's size is passed as numbers, so the node needs no parent here.
    applyRule(*node, c.rule, 800, 600);
    EXPECT_EQ(node->position(), c.expectedPosition) << c.what;
    EXPECT_EQ(node->contentSize(), c.expectedSize) << c.what;
  }
}

// A window resized while a layout shows: laid out again from its old size, every node lands where
// a fresh pass at the new size puts it (a stretched panel's pinned child, a scroll view's stretched
// content, a centred strip, a caption by percent), while a column that code moved after the pass
// keeps that move.
TEST_F(LayoutLoading, RelayoutLandsWhereAFreshPassWouldAndKeepsWhatCodeMoved) {
  const char* names[] = {"Panel_frame", "Button_corner", "Panel_strip", "ScrollView_map", "Panel_sky",
                         "Text_caption", "Node_column"};
  // Gives the reference for a size: a newly loaded tree, one pass at that size, then the column
  // moved 50 to the left. The move comes after the pass, which would otherwise place the column
  // over it.
  auto laidOut = [this](Size size) {
    LoadedLayout layout = loader.load("wide_frame");
    layout.root->setContentSize(size);
    applyLayout(*layout.root);
    Node* column = layout.node("Node_column");
    column->setPositionX(column->position().x - 50);  // as a screen places its column by code
    return layout;
  };
  LoadedLayout shown = laidOut({1024, 640});
  ASSERT_TRUE(shown.ok()) << shown.error;
  // The size the shown tree was last laid out for. The root forgets it as soon as it is resized,
  // so it has to be kept here.
  Size before{1024, 640};
  for (const Size size : {Size{1138, 640}, Size{1280, 720}}) {
    shown.root->setContentSize(size);
    // The old size lets relayout tell a node still where its rule had put it from one that code
    // has moved since.
    relayout(*shown.root, before);
    // Without this the second resize would be measured from 1024 x 640, although the tree already
    // stands at 1138 x 640.
    before = size;
    const LoadedLayout fresh = laidOut(size);
    for (const char* name : names) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(size.width));
      EXPECT_EQ(shown.node(name)->position(), fresh.node(name)->position());
      EXPECT_EQ(shown.node(name)->contentSize(), fresh.node(name)->contentSize());
    }
  }
  // After two resizes the column is still just 50 from its ruled place at 1280: the move is
  // neither lost nor added twice.
  EXPECT_EQ(shown.node("Node_column")->position().x, 1280 - 50);
  EXPECT_EQ(shown.node("Panel_sky")->contentSize().width, 1280) << "the scroll view's content fills it";

  // Back to the first size, the layout is as it was (the scroll view keeps its grown content).
  shown.root->setContentSize({1024, 640});
  // Here before is 1280 x 720, left by the last round of the loop.
  relayout(*shown.root, before);
  const LoadedLayout first = laidOut({1024, 640});
  // Panel_sky is left out, because it stretches with the scroll view's content, which does not
  // shrink back.
  for (const char* name : {"Panel_frame", "Button_corner", "Panel_strip", "ScrollView_map", "Text_caption", "Node_column"}) {
    EXPECT_EQ(shown.node(name)->position(), first.node(name)->position()) << name;
    EXPECT_EQ(shown.node(name)->contentSize(), first.node(name)->contentSize()) << name;
  }
}

TEST_F(LayoutLoading, BadFilesGiveAClearErrorAndNoTree) {
  // Pairs a layout text with a part of the message it must give. Only that part is compared, so
  // the wording around it may change.
  struct Case {
    const char* json;
    const char* expected;
  };
  // Faults in the JSON itself are reported by line and column, both counted from 1: in the third
  // text the bad byte is the 27th character. Faults in the content are reported by node path and
  // key, where Node_a/Text_t.fontSize means the key fontSize of Text_t inside Node_a. A value can
  // be valid JSON and still be refused, such as a rotation of 1e300, which is beyond what a float
  // holds.
  const Case cases[] = {
      {"{ \"root\": { \"name\": ", "not valid JSON"},
      {"{\n \"root\": { \"name\": \"Node_a\", }\n}", "not valid JSON (missing or extra comma, colon, bracket or key at line 2"},
      {"{ \"root\": { \"name\": \"Node_\xff\" } }", "not valid JSON (invalid UTF-8 at line 1, column 27)"},
      {"{ \"root\": { \"name\": \"Node_a\", \"tag\": 18446744073709551615 } }", "tag: expected an integer in range"},
      {"[1, 2]", "expected an object"},
      {"{ \"version\": 1 }", "root: expected the root node object"},
      {"{ \"root\": { \"size\": [1, 2] } }", "name: expected a node name"},
      {"{ \"root\": { \"name\": \"Node_a\", \"position\": [1] } }", "Node_a.position: expected [x, y]"},
      {"{ \"root\": { \"name\": \"Node_a\", \"children\": [ { \"name\": \"Text_t\", \"fontSize\": \"big\" } ] } }",
       "Node_a/Text_t.fontSize: expected a number"},
      {"{ \"root\": { \"name\": \"Node_a\", \"opacity\": 300 } }", "opacity: expected an opacity"},
      {"{ \"root\": { \"name\": \"Node_a\", \"rotation\": 1e300 } }", "rotation: expected a number"},
      {"{ \"root\": { \"name\": \"Node_a\", \"color\": \"#12345\" } }", "color: expected"},
      {"{ \"root\": { \"name\": \"x\", \"kind\": \"Gizmo\" } }", "kind: expected a known node kind"},
      {"{ \"root\": { \"name\": \"ProjectNode_x\" } }", "file: expected the name of the nested layout"},
      {"{ \"root\": { \"name\": \"PageView_p\", \"children\": [ { \"name\": \"Node_plain\" } ] } }",
       "children must be widgets"},
      {"{ \"root\": { \"name\": \"Node_a\", \"layout\": { \"stretch\": \"sideways\" } } }", "layout.stretch"},
      {"{ \"root\": { \"name\": \"Node_a\" }, \"timeline\": { \"tracks\": [ { \"node\": \"Node_a\", \"property\": \"wobble\","
       " \"frames\": [ { \"frame\": 0, \"value\": 1 } ] } ] } }",
       "property: expected a known property name"},
      {"{ \"root\": { \"name\": \"Node_a\" }, \"timeline\": { \"tracks\": [ { \"property\": \"x\", \"frames\": ["
       " { \"frame\": 3, \"value\": 1 }, { \"frame\": 3, \"value\": 2 } ] } ] } }",
       "two keys at frame 3"},
      {"{ \"root\": { \"name\": \"Node_a\" }, \"timeline\": { \"animations\": [ { \"name\": \"a\", \"start\": 5, \"end\": 2 } ] } }",
       "0 <= start <= end"},
  };
  for (const auto& c : cases) {
    // The same loader reads every case, so a failed load must not disturb the next one.
    const LoadedLayout layout = loader.loadFromText(c.json, "bad");
    EXPECT_FALSE(layout.ok()) << c.json;
    EXPECT_THAT(layout.error, HasSubstr(c.expected)) << c.json;
  }
  // A tree nested past any sensible depth is refused, not built on an ever deeper stack.
  std::string deep = R"({"root":)";
  // Each round opens one object and one array, and the second loop closes them in reverse as "]}".
  // The text is thus well formed, and its depth is the only reason to refuse it.
  for (int i = 0; i < 10000; ++i) deep += R"({"name":"Node_n","children":[)";
  deep += R"({"name":"Node_leaf"})";
  for (int i = 0; i < 10000; ++i) deep += "]}";
  deep += "}";
  const LoadedLayout tooDeep = loader.loadFromText(deep, "deep");
  EXPECT_FALSE(tooDeep.ok());
  EXPECT_THAT(tooDeep.error, HasSubstr("nested deeper than"));
}

// A file's node keys are indexed once when it is parsed; a tree built from the cached file must
// read every key as a fresh read of the text does: keys of both index words, the last of
// repeated keys, null as absent, unknown keys ignored, objects with many keys.
TEST_F(LayoutLoading, CachedFilesReadTheirKeysAsTheTextSays) {
  // Each child covers one matter: all common keys set, keys given twice, null values, known keys
  // mixed with nine unknown ones, and a repeated key inside the layout object.
  const std::string text = R"({ "root": { "name": "Node_root", "children": [
      { "name": "Node_all", "anchor": [0.25, 0.75], "color": [1, 2, 3], "opacity": 90, "position": [11, 12],
        "rotation": 13, "scale": [2, 3], "size": [14, 15], "tag": 16, "visible": false, "z": 17 },
      { "name": "Node_repeat", "tag": 1, "position": [1, 1], "tag": 2, "position": [5, 6] },
      { "name": "Node_nulls", "tag": null, "rotation": null, "size": [3, 4] },
      { "name": "Node_many", "u1": 1, "u2": 2, "u3": 3, "u4": 4, "u5": 5, "u6": 6, "u7": 7, "u8": 8, "u9": 9,
        "tag": 5, "anchor": [1, 1], "color": "#102030", "opacity": 7, "rotation": 8, "scale": 2, "size": [9, 9],
        "visible": true, "z": 3, "touch": true, "enabled": false, "bright": false, "swallow": false,
        "position": [40, 41] },
      { "name": "Panel_rule", "size": [10, 10], "layout": { "stretch": "height", "stretch": "width" } } ] } })";
  // The resolver returns the same text for whatever name is asked. It holds the text by reference,
  // so the text is declared before the loader and outlives it.
  LayoutLoader cached([&text](const std::string&) { return std::optional<std::string>(text); });
  ASSERT_TRUE(cached.load("keys").ok());  // parsed and cached
  // The second load of the same name is the one that builds from the cached file.
  const LoadedLayout fromCache = cached.load("keys");
  // Reads the text directly and serves as the comparison. Both results then go through the same
  // checks.
  const LoadedLayout fromText = loader.loadFromText(text, "keys");
  for (const LoadedLayout* layout : {&fromCache, &fromText}) {
    ASSERT_TRUE(layout->ok()) << layout->error;
    const Node& all = *layout->node("Node_all");
    EXPECT_EQ(all.anchorPoint(), (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(all.color(), (Color3B{1, 2, 3}));
    EXPECT_EQ(all.opacity(), 90);
    EXPECT_EQ(all.position(), (Vec2{11, 12}));
    EXPECT_EQ(all.rotation(), 13.0f);
    EXPECT_EQ(all.scaleX(), 2.0f);
    EXPECT_EQ(all.scaleY(), 3.0f);
    EXPECT_EQ(all.contentSize(), (Size{14, 15}));
    EXPECT_EQ(all.tag(), 16);
    EXPECT_FALSE(all.isVisible());
    EXPECT_EQ(all.localZOrder(), 17);

    // The tag is given as 1 and then as 2, and the later one counts; the same goes for the
    // position.
    EXPECT_EQ(layout->node("Node_repeat")->tag(), 2);
    EXPECT_EQ(layout->node("Node_repeat")->position(), (Vec2{5, 6}));
    // A null tag reads as if the key were missing, so the node keeps the value that means no tag.
    // The size after it is still read.
    EXPECT_EQ(layout->node("Node_nulls")->tag(), Node::kNoTag);
    EXPECT_EQ(layout->node("Node_nulls")->contentSize(), (Size{3, 4}));

    const Node& many = *layout->node("Node_many");
    EXPECT_EQ(many.tag(), 5);
    // The text form "#102030" is read as three pairs of hex digits, one for each channel, beside
    // the array form used by Node_all.
    EXPECT_EQ(many.color(), (Color3B{0x10, 0x20, 0x30}));
    // A single number for the scale applies to both axes.
    EXPECT_EQ(many.scaleY(), 2.0f);
    EXPECT_EQ(many.localZOrder(), 3);
    EXPECT_EQ(many.position(), (Vec2{40, 41}));

    const LayoutRule* rule = layoutRuleOf(*layout->node("Panel_rule"));
    ASSERT_NE(rule, nullptr);
    // The rule names "height" first and "width" last. Only the last may count, so the two must not
    // add up to stretching both ways.
    EXPECT_TRUE(rule->stretchWidth);
    EXPECT_FALSE(rule->stretchHeight);
  }
}

// Faults found while building read the same from the cache: a cached file is only indexed.
TEST_F(LayoutLoading, CachedFilesFailAsTheTextDoes) {
  struct Case {
    std::string json;
    const char* expected;
  };
  std::string deep = R"({"root":)";
  // With 200 levels the tree goes past the limit of 128 that the error names, while the text
  // itself stays short and well formed.
  for (int i = 0; i < 200; ++i) deep += R"({"name":"Node_n","children":[)";
  deep += R"({"name":"Node_leaf"})";
  for (int i = 0; i < 200; ++i) deep += "]}";
  deep += "}";
  // A child that is not an object has no name, so the error gives its place in the array, as in
  // children[0].
  const Case cases[] = {
      {R"({ "root": { "name": "Node_a", "children": [ 7 ] } })", "Node_a/children[0]: expected an object"},
      {R"({ "root": { "name": "Node_a", "children": { "name": "Node_b" } } })", "Node_a.children: expected an array"},
      {R"({ "root": { "name": "Node_a", "children": [ { "name": "Node_b", "tag": "x" } ] } })",
       "Node_a/Node_b.tag: expected an integer"},
      {deep, "nested deeper than 128"},
  };
  for (const auto& c : cases) {
    // Every case gets a loader of its own: all of them are loaded as "bad", and a shared loader
    // could answer with the file cached for the case before.
    LayoutLoader cached([&c](const std::string&) { return std::optional<std::string>(c.json); });
    // The first read parses the text and the second finds it cached. Both must fail with the same
    // message.
    for (int read = 0; read < 2; ++read) {
      const LoadedLayout layout = cached.load("bad");
      EXPECT_FALSE(layout.ok()) << c.expected;
      EXPECT_THAT(layout.error, HasSubstr(c.expected)) << "read " << read;
    }
  }
}

TEST_F(LayoutLoading, NestedLayoutsThatIncludeThemselvesOrAreMissingAreRefused) {
  // A layout that nests itself would be built without end, so the loader refuses it and names the
  // chain of layouts that closes the loop.
  const LoadedLayout self = loader.load("loop_self");
  EXPECT_FALSE(self.ok());
  EXPECT_THAT(self.error, HasSubstr("\"loop_self\" includes itself (loop_self -> loop_self)"));

  const LoadedLayout indirect = loader.load("loop_a");
  EXPECT_FALSE(indirect.ok());
  // The loop is also found when it goes through another layout. The message gives the chain of
  // layouts and, checked next, the path of nodes that leads to the nested one.
  EXPECT_THAT(indirect.error, HasSubstr("loop_a -> loop_b -> loop_a"));
  EXPECT_THAT(indirect.error, HasSubstr("Node_b/Node_deep/FileNode_a"));

  const LoadedLayout broken = loader.load("broken_nested");
  EXPECT_FALSE(broken.ok());
  // A missing nested layout fails the whole load and is named itself, not just the layout that
  // asked for it.
  EXPECT_THAT(broken.error, HasSubstr("layout \"no_such_layout\" not found"));

  // A name that climbs out of the layout folder is refused.
  EXPECT_FALSE(loader.load("../outside").ok());
}

TEST_F(LayoutLoading, ArmaturesAndLabelsByPrefix) {
  // The prefix alone chooses the kind, as none of these nodes has a "kind" key.
  const LoadedLayout layout = loader.loadFromText(
      R"({ "root": { "name": "Node_root", "children": [
           { "name": "ArmatureNode_chest", "file": "anim/missing.json", "play": "light", "loop": true },
           { "name": "TX_jiban" }, { "name": "Label_count", "text": "3", "area": [10, 0] } ] } })");
  ASSERT_TRUE(layout.ok()) << layout.error;
  auto* chest = layout.nodeAs<ArmatureNode>("ArmatureNode_chest");
  ASSERT_NE(chest, nullptr);
  // The prefix ArmatureNode_ is cut off to get the armature's name, while a TX_ node keeps its
  // name whole, as checked below.
  EXPECT_EQ(chest->armatureName(), "chest");
  EXPECT_TRUE(chest->isStandIn());
  EXPECT_TRUE(chest->animation().isPlaying());
  ASSERT_NE(layout.nodeAs<ArmatureNode>("TX_jiban"), nullptr);
  EXPECT_EQ(layout.nodeAs<ArmatureNode>("TX_jiban")->armatureName(), "TX_jiban");
  ASSERT_NE(layout.nodeAs<Label>("Label_count"), nullptr);
  // The area [10, 0] fixes the width at 10, whatever the text needs.
  EXPECT_EQ(layout.nodeAs<Label>("Label_count")->contentSize().width, 10.0f);
}

TEST_F(LayoutLoading, EveryLoadBuildsAFreshTree) {
  const LoadedLayout first = loader.load("main_panel");
  const LoadedLayout second = loader.load("main_panel");
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_NE(first.root, second.root);
  // Moves the button in one tree only. The other must still have it at (990, 610), where the file
  // puts it, even though both came from the same loader.
  first.node("Button_close")->setPosition(1, 1);
  EXPECT_EQ(second.node("Button_close")->position(), (Vec2{990, 610}));
}

TEST_F(LayoutLoading, NameMapEntriesEmptyWhenTheirNodeIsGone) {
  const LoadedLayout layout = loader.load("main_panel");
  ASSERT_TRUE(layout.ok());
  // Removes the node behind the layout's back. The lookup must then give null rather than a
  // pointer to a node that no longer exists.
  layout.root->removeChildByName("Button_close");
  EXPECT_EQ(layout.node("Button_close"), nullptr);
}

}  // namespace
