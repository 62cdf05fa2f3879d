#include "EngineFixture.h"

#include "engine/render/ImageCatalog.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using engine::Node;
using engine::NodePtr;
using engine::Vec2;
using enginetest::EngineTest;
using enginetest::EventLog;
using ::testing::ElementsAre;

std::vector<std::string> names(const Node& parent) {
  std::vector<std::string> out;
  for (const auto& child : parent.children()) out.push_back(child->name());
  return out;
}

NodePtr named(const char* name) {
  auto n = Node::create();
  n->setName(name);
  return n;
}

TEST_F(EngineTest, ChildrenSortByZThenByOrderOfAdding) {
  auto root = Node::create();
  root->addChild(named("a"), 1);
  root->addChild(named("b"), 0);
  root->addChild(named("c"), 1);
  root->addChild(named("d"), -1);
  root->addChild(named("e"), 0);
  EXPECT_THAT(names(*root), ElementsAre("d", "b", "e", "a", "c"));

  // A reordered node goes behind its new equals.
  root->childByName("b")->setLocalZOrder(1);
  EXPECT_THAT(names(*root), ElementsAre("d", "e", "a", "c", "b"));
}

TEST_F(EngineTest, LookupByNameAndTagDirectAndRecursive) {
  auto root = Node::create();
  auto panel = named("panel");
  auto button = named("button");
  button->setTag(42);
  panel->addChild(button);
  root->addChild(panel);

  EXPECT_EQ(root->childByName("button"), nullptr);
  EXPECT_EQ(root->findByName("button"), button.get());
  EXPECT_EQ(root->childByTag(42), nullptr);
  EXPECT_EQ(root->findByTag(42), button.get());
  EXPECT_EQ(root->findByName("missing"), nullptr);
  EXPECT_EQ(root->findByName("panel"), panel.get());
}

TEST_F(EngineTest, SpaceConversionFollowsAnchorScaleAndRotation) {
  auto parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  auto child = Node::create();
  child->setContentSize({40, 20});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 10);
  child->setRotation(90);  // clockwise
  parent->addChild(child);

  // The child's local (0, 0) is its bottom-left corner: 20 left and 10 below the anchor before
  // turning; turned clockwise by 90 degrees it lies 10 left and 20 above the anchor.
  Vec2 world = child->convertToWorldSpace({0, 0});
  EXPECT_NEAR(world.x, 100 + 2 * (10 - 10), 1e-3);
  EXPECT_NEAR(world.y, 50 + 2 * (10 + 20), 1e-3);
  Vec2 back = child->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  Vec2 anchorWorld = child->convertToWorldSpaceAR({0, 0});
  EXPECT_NEAR(anchorWorld.x, 120, 1e-3);
  EXPECT_NEAR(anchorWorld.y, 70, 1e-3);

  // Hits follow the turned shape: upright it covers x 100..140 and y 30..110 of the world;
  // (150, 60) would lie on the unturned rectangle.
  EXPECT_TRUE(child->hitTest({120, 100}));
  EXPECT_FALSE(child->hitTest({150, 60}));

  engine::Rect box = child->boundingBox();  // in the parent's space: turned to 20 x 40
  EXPECT_NEAR(box.minX(), 0, 1e-3);
  EXPECT_NEAR(box.minY(), -10, 1e-3);
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(EngineTest, NegativeScaleMirrorsAndZeroScaleDoesNotBreakInversion) {
  auto node = Node::create();
  node->setContentSize({10, 10});
  node->setScaleX(-1);
  EXPECT_NEAR(node->convertToWorldSpace({10, 0}).x, -10, 1e-4);
  node->setScale(0);
  Vec2 p = node->convertToNodeSpace({5, 5});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Records what reaches the renderer, to check what nodes hand down.
struct RecordingRenderer : engine::NullRenderer {
  std::vector<std::pair<std::string, int>> images;
  std::vector<engine::Color4B> rects;
  void drawImage(const engine::AffineTransform&, const engine::ImageDraw& image) override {
    images.emplace_back(image.name, image.opacity);
  }
  void drawRect(const engine::AffineTransform&, const engine::Rect&, engine::Color4B c) override {
    rects.push_back(c);
  }
};

TEST_F(EngineTest, OpacityCascadesColourOnlyWhenAskedAndNegativeZDrawsFirst) {
  auto group = Node::create();
  group->setOpacity(128);
  auto back = engine::Sprite::create("back.png");
  auto front = engine::Sprite::create("front.png");
  front->setOpacity(128);
  group->addChild(front, 1);
  group->addChild(back, -1);
  group->setColor({255, 0, 0});
  scene->addChild(group);

  EXPECT_EQ(front->displayedOpacity(), 64);
  EXPECT_EQ(front->displayedColor(), engine::Color3B::white());
  group->setCascadeColorEnabled(true);
  EXPECT_EQ(front->displayedColor(), (engine::Color3B{255, 0, 0}));

  RecordingRenderer r;
  scene->visit(r, engine::DrawContext{});
  ASSERT_EQ(r.images.size(), 2u);
  EXPECT_EQ(r.images[0], (std::pair<std::string, int>{"back.png", 128}));
  EXPECT_EQ(r.images[1], (std::pair<std::string, int>{"front.png", 64}));

  group->setVisible(false);
  r.images.clear();
  scene->visit(r, engine::DrawContext{});
  EXPECT_TRUE(r.images.empty());
}

TEST_F(EngineTest, DimmingLayerFillsWithItsAlphaAndKeepsItsContentOpaque) {
  auto dim = std::make_shared<engine::ColorLayer>(engine::Color4B{0, 0, 0, 178}, engine::Size{100, 100});
  auto panel = engine::Sprite::create("panel.png");
  dim->addChild(panel);
  scene->addChild(dim);
  RecordingRenderer r;
  scene->visit(r, engine::DrawContext{});
  ASSERT_EQ(r.rects.size(), 1u);
  EXPECT_EQ(r.rects[0], (engine::Color4B{0, 0, 0, 178}));
  ASSERT_EQ(r.images.size(), 1u);
  EXPECT_EQ(r.images[0].second, 255);
}

TEST_F(EngineTest, NodeAddedToRunningSceneEntersChildrenFirstAndLeavesOnRemoval) {
  EventLog log;
  auto popup = Node::create();
  auto cell = Node::create();
  popup->addChild(cell);
  log.attach(*popup, "popup");
  log.attach(*cell, "cell");

  scene->addChild(popup);
  EXPECT_THAT(log.take(), ElementsAre("cell:enter", "popup:enter", "cell:entered", "popup:entered"));
  EXPECT_TRUE(cell->isRunning());

  popup->removeFromParent();
  EXPECT_THAT(log.take(), ElementsAre("cell:leaving", "popup:leaving", "cell:exit", "popup:exit",
                                      "cell:cleanup", "popup:cleanup"));
  EXPECT_FALSE(cell->isRunning());
  EXPECT_EQ(popup->parent(), nullptr);
}

// A notice goes down to the children as they stood when it began: a handler that removes,
// destroys, adds or reorders children while the notice is under way changes the later notices,
// not this one, and a child it removed is not told again.
TEST_F(EngineTest, ChildrenChangedDuringANoticeAreWalkedAsTheyStoodWhenItBegan) {
  struct Case {
    const char* name;
    std::function<void(Node& parent, Node* b)> onExitOfA;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a later child removed", [](Node& parent, Node* b) { parent.removeChild(b, true); },
       {"a:exit", "b:cleanup", "c:exit", "p:exit", "a:cleanup", "c:cleanup", "p:cleanup"}},
      {"a later child removed and destroyed",
       [](Node& parent, Node* b) {
         parent.removeChild(b, false);  // the parent held the only reference
       },
       {"a:exit", "c:exit", "p:exit", "a:cleanup", "c:cleanup", "p:cleanup"}},
      {"a child added", [](Node& parent, Node*) { parent.addChild(named("d")); },
       {"a:exit", "b:exit", "c:exit", "p:exit", "a:cleanup", "b:cleanup", "c:cleanup", "p:cleanup"}},
      {"the last child moved first",
       [](Node& parent, Node*) { parent.childByName("c")->setLocalZOrder(-1); },
       {"a:exit", "b:exit", "c:exit", "p:exit", "c:cleanup", "a:cleanup", "b:cleanup", "p:cleanup"}},
      {"the children read back and all removed",
       [](Node& parent, Node*) {
         EXPECT_EQ(parent.children().size(), 3u);
         parent.removeAllChildren(false);
       },
       {"a:exit", "p:exit", "p:cleanup"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventLog log;
    auto parent = named("p");
    for (const char* name : {"a", "b", "c"}) parent->addChild(named(name));
    Node* a = parent->childByName("a");
    Node* b = parent->childByName("b");
    bool done = false;
    a->setNodeEventHandler([&](engine::NodeEvent e) {
      if (e == engine::NodeEvent::Exit) log.lines.push_back("a:exit");
      if (e == engine::NodeEvent::Cleanup) log.lines.push_back("a:cleanup");
      if (e == engine::NodeEvent::Exit && !done) {
        done = true;
        c.onExitOfA(*parent, b);
      }
    });
    for (const auto& child : parent->children()) {
      if (child.get() != a) log.attach(*child, child->name());
    }
    log.attach(*parent, "p");
    scene->addChild(parent);
    log.take();
    parent->removeFromParent();
    std::vector<std::string> seen;
    for (const auto& line : log.take()) {
      if (line.ends_with(":exit") || line.ends_with(":cleanup")) seen.push_back(line);
    }
    EXPECT_EQ(seen, c.expected);
  }
}

// Children leave one by one from any place, also while exit handlers take their siblings away or
// bring one back: the rest keep their order, the count follows, and a lookup never finds a
// child that left.
TEST_F(EngineTest, ChildrenRemovedOneByOneLeaveTheRestInOrder) {
  auto parent = Node::create();
  scene->addChild(parent);
  std::vector<NodePtr> kids;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
    kids.push_back(named(name));
    parent->addChild(kids.back());
  }
  parent->removeChild(kids[0].get(), true);  // the first
  parent->removeChild(kids[3].get(), true);  // one in the middle
  EXPECT_EQ(parent->childCount(), 4u);
  EXPECT_EQ(parent->childByName("d"), nullptr);
  EXPECT_THAT(names(*parent), ElementsAre("b", "c", "e", "f"));

  // Leaving, "c" takes "e" with it and brings "a" back; removing "e" again then does nothing.
  kids[2]->setNodeEventHandler([&](engine::NodeEvent event) {
    if (event != engine::NodeEvent::Exit) return;
    parent->removeChild(kids[4].get(), true);
    parent->addChild(kids[0]);
  });
  parent->removeChild(kids[2].get(), true);
  parent->removeChild(kids[4].get(), true);
  EXPECT_EQ(parent->childCount(), 3u);
  EXPECT_THAT(names(*parent), ElementsAre("b", "f", "a"));

  // A child that left and came back sorts by its new arrival; z still comes first.
  kids[1]->removeFromParent();
  parent->addChild(kids[1]);
  kids[5]->setLocalZOrder(-1);
  EXPECT_THAT(names(*parent), ElementsAre("f", "a", "b"));
  for (const auto& kid : kids) EXPECT_EQ(kid->parent() == parent.get(), kid == kids[0] || kid == kids[1] || kid == kids[5]);
}

TEST_F(EngineTest, ChangeParentKeepsTheNodeAliveWithItsTimers) {
  auto from = Node::create();
  auto to = Node::create();
  scene->addChild(from);
  scene->addChild(to);
  auto moving = Node::create();
  std::weak_ptr<Node> watch = moving;
  int calls = 0;
  moving->scheduleUpdate([&](float) { ++calls; });
  from->addChild(std::move(moving));  // only the parent owns it now

  watch.lock()->changeParent(*to, 3);
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(watch.lock()->parent(), to.get());
  EXPECT_EQ(watch.lock()->localZOrder(), 3);
  frames(2);
  EXPECT_EQ(calls, 2);

  // Adding a node that has a parent moves it as well.
  from->addChild(watch.lock());
  EXPECT_EQ(to->childCount(), 0u);
  EXPECT_EQ(from->childCount(), 1u);

  // Removal with cleanup stops its timers; dropping the last owner destroys it.
  watch.lock()->removeFromParent();
  EXPECT_TRUE(watch.expired());
  frames(2);
  EXPECT_EQ(calls, 2);
}

TEST_F(EngineTest, AddingAnAncestorAsChildIsRefused) {
  auto top = Node::create();
  auto middle = Node::create();
  top->addChild(middle);
  middle->addChild(top);
  middle->addChild(middle);
  EXPECT_EQ(top->parent(), nullptr);
  EXPECT_EQ(middle->childCount(), 0u);
  EXPECT_EQ(middle->parent(), top.get());
}

TEST_F(EngineTest, DestroyingAParentLeavesSurvivingChildrenWithoutParent) {
  auto child = Node::create();
  {
    auto parent = Node::create();
    parent->addChild(child);
  }
  EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(EngineTest, SpriteTakesTheCatalogSizeAndUserDataSurvives) {
  engine::ImageCatalog::shared().registerSize("icon.png", {64, 32});
  auto sprite = engine::Sprite::create("icon.png");
  EXPECT_EQ(sprite->contentSize(), (engine::Size{64, 32}));
  EXPECT_EQ(sprite->anchorPoint(), (Vec2{0.5f, 0.5f}));
  auto unknown = engine::Sprite::create("nowhere.png");
  EXPECT_EQ(unknown->contentSize(), (engine::Size{0, 0}));
  sprite->userData() = std::string("pet 6085");
  EXPECT_EQ(std::any_cast<std::string>(sprite->userData()), "pet 6085");
  engine::ImageCatalog::shared().clear();
}

}  // namespace
