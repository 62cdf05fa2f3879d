#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/render_sdl/BitmapFile.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/PictureHeader.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Slider.h"
#include "support/PackagedFolders.h"

namespace {

namespace fs = std::filesystem;
using engine::Bitmap;
using engine::ImageCache;
using engine::NodePtr;
using engine::TextureCache;

// Pictures of 8 x 8 pixels: 256 bytes each once decoded.
constexpr std::size_t kPictureBytes = 8 * 8 * sizeof(engine::Pixel);

class PictureCache : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = fs::temp_directory_path() / ("picture-cache-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    ImageCache::shared().clear();
    TextureCache::shared().removeUnusedTextures();
    backend = engine::SdlBackend::start({true, 64, 64, "test"});
  }
  void TearDown() override {
    EngineTest::TearDown();
    backend.reset();
    TextureCache::shared().setUnusedBudget(TextureCache::kDefaultUnusedBudget);
    ImageCache::shared().clear();
    engine::setLogSink({});
    fs::remove_all(folder);
  }

  // A picture file of its own colour; answers its name.
  std::string picture(const std::string& stem) {
    const std::string path = (folder / (stem + ".png")).string();
    const auto shade = static_cast<std::uint8_t>(std::hash<std::string>{}(stem));
    EXPECT_TRUE(engine::savePng(Bitmap(8, 8, engine::makePixel(shade, 80, 160)), path));
    return path;
  }
  NodePtr shown(const std::string& name) {
    auto sprite = engine::Sprite::create(name);
    scene->addChild(sprite);
    return sprite;
  }
  static bool kept(const std::string& name) { return ImageCache::shared().holds(name); }

  fs::path folder;
  std::unique_ptr<engine::SdlBackend> backend;
};

// Every kind of node that draws a picture keeps it in use while it names it: neither a budget
// of nothing nor the purge takes its pixels; once the node is gone, the budget takes them at once.
TEST_F(PictureCache, EveryNodeKindThatDrawsAPictureKeepsItWhileItNamesIt) {
  using Make = std::function<NodePtr(const std::string&)>;
  const std::vector<std::pair<const char*, Make>> kinds = {
      {"sprite", [](const std::string& p) { return engine::Sprite::create(p); }},
      {"image view", [](const std::string& p) { return engine::ImageView::create(p); }},
      {"button face", [](const std::string& p) { return engine::Button::create(p); }},
      {"button pressed", [](const std::string& p) { return engine::Button::create({}, p); }},
      {"button disabled", [](const std::string& p) { return engine::Button::create({}, {}, p); }},
      {"check box", [](const std::string& p) { return engine::CheckBox::create(p); }},
      {"check box cross", [](const std::string& p) { return engine::CheckBox::create({}, p); }},
      {"check box selected",
       [](const std::string& p) {
         auto box = engine::CheckBox::create();
         box->setBackgroundSelectedImage(p);
         return box;
       }},
      {"check box disabled",
       [](const std::string& p) {
         auto box = engine::CheckBox::create();
         box->setCrossDisabledImage(p);
         box->setBackgroundDisabledImage(p);
         return box;
       }},
      {"slider bar",
       [](const std::string& p) {
         auto slider = engine::Slider::create();
         slider->setBarImage(p);
         return slider;
       }},
      {"slider progress and ball",
       [](const std::string& p) {
         auto slider = engine::Slider::create();
         slider->setProgressBarImage(p);
         slider->setBallImage(p);
         return slider;
       }},
      {"loading bar", [](const std::string& p) { return engine::LoadingBar::create(p); }},
      {"panel",
       [](const std::string& p) {
         auto panel = engine::Panel::create();
         panel->setBackgroundImage(p);
         return panel;
       }},
      {"atlas label", [](const std::string& p) { return engine::AtlasLabel::create("12", p, 4, 4, U'0'); }},
      {"progress timer", [](const std::string& p) { return engine::ProgressTimer::create(p); }},
  };
  TextureCache::shared().setUnusedBudget(0);
  for (const auto& [kind, make] : kinds) {
    SCOPED_TRACE(kind);
    const std::string name = picture("kind");
    NodePtr node = make(name);
    scene->addChild(node);
    ASSERT_TRUE(ImageCache::shared().get(name));
    frames(1);
    engine::Director::instance().purgeCachedData();
    EXPECT_TRUE(kept(name)) << "a picture a node names stays";
    node->removeFromParent();
    node.reset();
    EXPECT_FALSE(kept(name)) << "a budget of nothing keeps no unused picture";
  }
}

// Unused pictures beyond the budget go, the least recently drawn first; a picture on screen
// stays whatever the budget.
TEST_F(PictureCache, BeyondTheBudgetTheLeastRecentlyDrawnUnusedPictureGoesFirst) {
  TextureCache::shared().setUnusedBudget(2 * kPictureBytes);
  const std::string older = picture("older"), newer = picture("newer"), third = picture("third");
  const std::string drawn = picture("on-screen");
  NodePtr onScreen = shown(drawn);
  NodePtr a = shown(older), b = shown(newer);
  frames(1);
  // `older` is drawn once more after `newer` was last drawn: it is now the more recent.
  b->removeFromParent();
  b.reset();
  frames(1);
  a->removeFromParent();
  a.reset();
  EXPECT_TRUE(kept(older) && kept(newer)) << "two unused pictures fit the budget";
  EXPECT_EQ(ImageCache::shared().unusedBytes(), 2 * kPictureBytes);

  NodePtr c = shown(third);
  frames(1);
  c->removeFromParent();
  c.reset();
  EXPECT_FALSE(kept(newer)) << "the least recently drawn unused picture goes first";
  EXPECT_TRUE(kept(older) && kept(third));
  EXPECT_EQ(ImageCache::shared().unusedBytes(), 2 * kPictureBytes);

  TextureCache::shared().setUnusedBudget(0);
  ImageCache::shared().applyBudget();
  EXPECT_FALSE(kept(older) || kept(third));
  EXPECT_TRUE(kept(drawn)) << "a picture on screen survives going over the budget";
}

// The purge (the client's clearCache) drops every unused picture however much room the budget
// leaves, keeps the pictures on screen and those made in memory, and a dropped picture shown
// again is read again.
TEST_F(PictureCache, ThePurgeDropsEveryUnusedPictureAndKeepsThoseOnScreen) {
  const std::string gone = picture("gone"), alsoGone = picture("also-gone"), stays = picture("stays");
  ImageCache::shared().put("made", std::make_shared<const Bitmap>(2, 2, 0u));
  NodePtr onScreen = shown(stays);
  NodePtr a = shown(gone), b = shown(alsoGone);
  frames(1);
  for (NodePtr* node : {&a, &b}) {
    (*node)->removeFromParent();
    node->reset();
  }
  ASSERT_TRUE(kept(gone) && kept(alsoGone)) << "unused pictures within the budget are kept";

  engine::Director::instance().purgeCachedData();
  EXPECT_FALSE(kept(gone) || kept(alsoGone));
  EXPECT_EQ(ImageCache::shared().unusedBytes(), 0u);
  EXPECT_TRUE(kept(stays));
  EXPECT_TRUE(kept("made")) << "nothing could make it again";

  NodePtr again = shown(gone);
  frames(1);
  EXPECT_TRUE(kept(gone));
}

// A node's size comes from the picture's header: asking it decodes nothing, and the size is
// the one decoding gives, for a JPEG, every ".jpg" the game ships and a spread of its PNGs.
TEST_F(PictureCache, SizesComeFromTheHeaderAndAgreeWithTheDecodedPicture) {
  const std::string jpeg = (folder / "wide.jpg").string();
  {
    Bitmap wide(24, 10, engine::makePixel(200, 40, 90));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(wide.pixels.data(), wide.width, wide.height, 32,
                                                              wide.width * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    ASSERT_EQ(IMG_SaveJPG(surface, jpeg.c_str(), 90), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
  }
  EXPECT_EQ(engine::readPictureSize(jpeg), std::make_pair(24, 10));
  std::vector<std::string> files = {jpeg};
  // The shipped pictures: the checkout's and those the build draws into its own res/.
  std::vector<std::string> pngs;
  for (const std::string& root : testsupport::packagedResFolders())
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() == ".jpg") files.push_back(entry.path().string());
      if (entry.path().extension() == ".png") pngs.push_back(entry.path().string());
    }
  std::sort(pngs.begin(), pngs.end());
  ASSERT_GT(files.size(), 10u);
  ASSERT_GT(pngs.size(), 100u);
  for (std::size_t i = 0; i < pngs.size(); i += pngs.size() / 60) files.push_back(pngs[i]);
  for (const std::string& file : files) {
    const auto size = ImageCache::shared().sizeOf(file);
    ASSERT_TRUE(size) << file;
    EXPECT_FALSE(kept(file)) << file << ": a size asked decodes nothing";
    const auto decoded = engine::loadBitmap(file);
    ASSERT_TRUE(decoded) << file;
    EXPECT_EQ(*size, std::make_pair(decoded->width, decoded->height)) << file;
  }
}

// A header cut short or one that makes no sense tells no size; the cache then decodes, and a
// file that is no picture is a missing picture.
TEST_F(PictureCache, AHeaderThatMakesNoSenseTellsNoSize) {
  const std::string good = picture("good");
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto write = [this](const std::string& stem, const std::string& content) {
    const std::string path = (folder / stem).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  };
  EXPECT_EQ(engine::readPictureSize(good), std::make_pair(8, 8));
  std::string zeroWide = bytes;
  zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
  for (const std::string& broken : {write("short.png", bytes.substr(0, 20)), write("zero.png", zeroWide),
                                    write("text.png", "not a picture at all"),
                                    write("short.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)),
                                    write("scan.jpg", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6))}) {
    EXPECT_FALSE(engine::readPictureSize(broken)) << broken;
    EXPECT_FALSE(ImageCache::shared().sizeOf(broken)) << broken;
  }
}

}  // namespace
