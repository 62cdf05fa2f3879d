#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "EngineFixture.h"
#include "PictureTolerance.h"
#include "TempFolder.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRule.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render_sdl/BitmapFile.h"
#include "engine/render_sdl/GaussianBlur.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/RenderTexture.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/render_sdl/TextPictures.h"
#include "engine/render_sdl/TtfFontLibrary.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextLayout.h"
#include "support/TestFolders.h"

namespace {

using engine::Bitmap;
using engine::Color4B;
using engine::ColorLayer;
using engine::makePixel;
using engine::Pixel;
using engine::Size;

namespace fs = std::filesystem;

// Clips its children to its content rectangle.
class ClipBox : public engine::Node {
 public:
  void visit(engine::Renderer& renderer, const engine::DrawContext& parent) override {
    const engine::DrawContext own = contextFor(parent);
    renderer.pushClip(own.world, {0, 0, contentSize().width, contentSize().height});
    Node::visit(renderer, parent);
    renderer.popClip();
  }
};

// Draws one text run.
class Words : public engine::Node {
 public:
  engine::TextRun run;
  void draw(engine::Renderer& renderer, const engine::DrawContext& context) override {
    renderer.drawText(context.world, run);
  }
};

std::shared_ptr<Words> wordsAt(std::string text, float size, float x, float y) {
  auto words = std::make_shared<Words>();
  words->run.text = std::move(text);
  words->run.fontSize = size;
  words->setPosition(x, y);
  return words;
}

std::shared_ptr<ColorLayer> panel(Color4B color, float x, float y, float w, float h) {
  auto layer = std::make_shared<ColorLayer>(color, Size{w, h});
  layer->setPosition(x, y);
  return layer;
}

// How far white text drawn in `image` with its box's top-left corner at (boxLeft, boxTop) pixels
// is from the glyphs `picture` composed: the largest difference between a pixel's red and the
// glyph's coverage, at the best of the nine placements within a pixel of the corner.
int glyphMismatch(const Bitmap& image, const engine::TextPicture& picture, int boxLeft, int boxTop) {
  const Bitmap& ink = picture.fill.coverage;
  int best = 256;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int worst = 0;
      for (int y = 0; y < ink.height && worst < best; ++y)
        for (int x = 0; x < ink.width; ++x) {
          const int alpha = static_cast<int>(ink.at(x, y) >> 24);
          const int drawn = engine::redOf(image.at(boxLeft + picture.fill.left + x + dx, boxTop + picture.fill.top + y + dy));
          worst = std::max(worst, std::abs(drawn - alpha));
        }
      best = std::min(best, worst);
    }
  return best;
}

class RenderPngTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = fs::temp_directory_path() / ("render-png-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    engine::setLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    engine::resetLogOnce();
    engine::ImageCache::shared().clear();
    // 512 x 320 pixels show the 1024 x 640 design space at half size.
    backend = engine::SdlBackend::start({true, 512, 320, "test"});
  }
  void TearDown() override {
    EngineTest::TearDown();
    backend.reset();
    engine::ImageCache::shared().clear();
    engine::setLogSink({});
    fs::remove_all(folder);
  }

  // Design point -> pixel of the picture (y down).
  static Pixel at(const Bitmap& picture, float x, float y) {
    return picture.at(static_cast<int>(x / 2), static_cast<int>((640 - y) / 2));
  }

  fs::path folder;
  std::unique_ptr<engine::SdlBackend> backend;
  std::vector<std::string> log;
};

TEST_F(RenderPngTest, ScreenshotShowsPanelsPicturesClipsTextAndPlaceholders) {
  // A 4 x 4 picture: yellow top half, cyan bottom half, so an upside-down draw shows.
  Bitmap two(4, 4, makePixel(255, 255, 0));
  for (int y = 2; y < 4; ++y)
    for (int x = 0; x < 4; ++x) two.at(x, y) = makePixel(0, 255, 255);
  const std::string picture = (folder / "two.png").string();
  ASSERT_TRUE(engine::savePng(two, picture));

  scene->addChild(panel({10, 10, 10, 255}, 0, 0, 1024, 640), -1);
  scene->addChild(panel({255, 0, 0, 255}, 0, 0, 512, 320));
  auto half = panel({0, 255, 0, 255}, 512, 320, 512, 320);
  half->setOpacity(128);  // half transparent over the dark background
  scene->addChild(half);

  auto clip = std::make_shared<ClipBox>();
  clip->setPosition(0, 400);
  clip->setContentSize({200, 200});
  clip->addChild(panel({0, 0, 255, 255}, 0, 0, 1024, 240));
  scene->addChild(clip);

  auto sprite = engine::Sprite::create(picture);
  EXPECT_EQ(sprite->contentSize(), (Size{4, 4}));  // natural size through the image catalog
  sprite->setScale(20);
  sprite->setPosition(700, 100);
  scene->addChild(sprite);

  auto missing = engine::Sprite::create("pictures/not_there.png");
  missing->setPosition(300, 500);
  scene->addChild(missing);
  scene->addChild(engine::Sprite::create("pictures/not_there.png"));

  auto words = std::make_shared<Words>();
  words->run.text = "测试 Test";
  words->run.fontSize = 40;
  words->run.color = {255, 255, 255};
  words->setPosition(600, 500);
  scene->addChild(words);

  frames(1);
  const std::string shot = (folder / "shot.png").string();
  ASSERT_TRUE(backend->saveScreenshot(shot));
  const auto read = engine::loadBitmap(shot);
  ASSERT_TRUE(read);
  const Bitmap& image = *read;
  ASSERT_EQ(image.width, 512);
  ASSERT_EQ(image.height, 320);

  EXPECT_TRUE(enginetest::pixelNear(at(image, 100, 100), makePixel(255, 0, 0)));
  EXPECT_TRUE(enginetest::pixelNear(at(image, 1000, 630), makePixel(5, 133, 5)));   // 50 % green over (10, 10, 10)
  EXPECT_TRUE(enginetest::pixelNear(at(image, 100, 500), makePixel(0, 0, 255)));    // inside the clip
  EXPECT_TRUE(enginetest::pixelNear(at(image, 300, 420), makePixel(10, 10, 10)));   // the clip cut the blue panel off
  EXPECT_TRUE(enginetest::pixelNear(at(image, 700, 130), makePixel(255, 255, 0)));  // top of the picture on top
  EXPECT_TRUE(enginetest::pixelNear(at(image, 700, 70), makePixel(0, 255, 255)));
  EXPECT_TRUE(enginetest::pixelNear(at(image, 700, 20), makePixel(10, 10, 10)));    // below the scaled picture

  // The placeholder: a quiet grey frame around the missing picture's spot (no loud colour that
  // would hide what lies near it), a faint fill inside, reported once.
  const auto quietGrey = [](engine::Pixel p, int low, int high) {
    const int r = engine::redOf(p), g = engine::greenOf(p), b = engine::blueOf(p);
    return r >= low && r <= high && g >= low && g <= high && b >= low && b <= high && std::abs(b - r) < 40;
  };
  EXPECT_TRUE(quietGrey(at(image, 300 - 23, 500), 80, 160)) << std::hex << at(image, 300 - 23, 500);
  EXPECT_TRUE(quietGrey(at(image, 300, 500), 20, 60)) << std::hex << at(image, 300, 500);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("not_there") != std::string::npos; }), 1);

  // Text: bright glyph pixels inside the run's box, none above it.
  int bright = 0;
  for (float x = 600; x < 800; x += 2)
    for (float y = 500; y < 550; y += 2) bright += engine::redOf(at(image, x, y)) > 200 && engine::blueOf(at(image, x, y)) > 200;
  EXPECT_GT(bright, 20);
  EXPECT_TRUE(enginetest::pixelNear(at(image, 700, 600), makePixel(5, 133, 5)));
}

// A large missing picture is a quiet box; its file name shows only under the developer switch.
TEST_F(RenderPngTest, AMissingPicturesNameShowsOnlyWhenTheSwitchAsksForIt) {
  scene->addChild(panel({10, 10, 10, 255}, 0, 0, 1024, 640), -1);
  auto missing = engine::Sprite::create("pictures/a_long_missing_name.png");
  missing->setContentSize({400, 200});
  missing->setPosition(300, 200);
  scene->addChild(missing);
  // Bright pixels of the name's letters in the box's top-left corner, well above the faint fill
  // (red about 30; the small letters reach about 100 once smoothed).
  const auto letters = [&] {
    frames(1);
    const std::string shot = (folder / "names.png").string();
    EXPECT_TRUE(backend->saveScreenshot(shot));
    const auto image = engine::loadBitmap(shot);
    int bright = 0;
    for (float x = 104; x < 300; x += 2)
      for (float y = 280; y < 298; y += 2) bright += engine::redOf(at(*image, x, y)) > 70;
    return bright;
  };
  EXPECT_EQ(letters(), 0);
  backend->renderer()->setPlaceholderNamesShown(true);
  EXPECT_GT(letters(), 5);
}

TEST_F(RenderPngTest, ScreenshotOfALayoutShowsItsPanelsWhereTheLayoutPutThem) {
  engine::LayoutLoader loader(engine::folderResolver(testsupport::sourceDir() + "/tests/engine/fixtures/layouts"));
  engine::LoadedLayout layout = loader.load("ScreenshotCheck");
  ASSERT_TRUE(layout.ok()) << layout.error;
  scene->addChild(layout.root);
  engine::applyLayout(*layout.root);
  frames(1);
  const std::string shot = (folder / "layout.png").string();
  ASSERT_TRUE(backend->saveScreenshot(shot));
  const auto read = engine::loadBitmap(shot);
  ASSERT_TRUE(read);
  const Bitmap& image = *read;

  EXPECT_TRUE(enginetest::pixelNear(at(image, 100, 100), makePixel(255, 0, 0)));
  EXPECT_TRUE(enginetest::pixelNear(at(image, 1020, 636), makePixel(0, 0, 255)));  // pinned to the top-right corner
  EXPECT_TRUE(enginetest::pixelNear(at(image, 830, 546), makePixel(0, 0, 255)));
  EXPECT_TRUE(enginetest::pixelNear(at(image, 810, 546), makePixel(10, 10, 10)));
  EXPECT_TRUE(enginetest::pixelNear(at(image, 650, 150), makePixel(0, 255, 0)));   // inside the clipping panel
  EXPECT_TRUE(enginetest::pixelNear(at(image, 750, 150), makePixel(10, 10, 10)));  // the inner panel is cut off there
  EXPECT_TRUE(enginetest::pixelNear(at(image, 580, 150), makePixel(10, 10, 10)));
  int bright = 0;
  for (float x = 150; x < 360; x += 2)
    for (float y = 460; y < 500; y += 2) bright += at(image, x, y) == makePixel(255, 255, 255);
  EXPECT_GT(bright, 20);
}

TEST_F(RenderPngTest, DrawnTextCoversTheWidthWidgetsMeasure) {
  // What a widget measures is what the backend draws: the ink of a run ends at its measured width.
  for (const std::string text : {"MMMMMMMM", "测试文字测试", "Mixed 混合 text"}) {
    scene->removeAllChildren();
    auto words = std::make_shared<Words>();
    words->run.text = text;
    words->run.fontSize = 40;
    words->setPosition(100, 300);
    scene->addChild(words);
    engine::TextStyle style;
    style.size = 40;
    const engine::TextLayout measured = engine::layoutText(text, style);
    frames(1);
    const Bitmap& image = backend->renderer()->readPixels();
    int rightmost = -1;
    for (int x = 0; x < image.width; ++x)
      for (int y = 0; y < image.height; ++y)
        if (engine::redOf(image.at(x, y)) > 128) rightmost = std::max(rightmost, x);
    const float inkEnd = static_cast<float>(rightmost + 1) * 2;  // back to design points
    EXPECT_GT(inkEnd, 100 + measured.width - 12) << text;
    EXPECT_LT(inkEnd, 100 + measured.width + 6) << text;
  }
}

TEST_F(RenderPngTest, TextOfAScaledNodeIsComposedAtThePixelsItCovers) {
  // The screen shows the design at half size; a node scaled by 2 shows its 20 points at 20
  // pixels. The glyphs drawn must be those composed at one pixel a point, not a picture of half
  // that size blown up (or, on a node scaled down, a large one shrunk: "VIP" reads "MP").
  auto words = std::make_shared<Words>();
  words->run.text = "VIP--15 测试";
  words->run.fontSize = 20;
  words->setScale(2);
  words->setPosition(100, 400);
  scene->addChild(words);
  frames(1);
  const Bitmap& image = backend->renderer()->readPixels();
  engine::TtfFontLibrary fonts;  // the backend's fonts: the same files
  const engine::TextPicture picture = engine::composeTextPicture(words->run, fonts, 1.0f);
  ASSERT_FALSE(picture.fill.coverage.empty());
  const int boxLeft = 50, boxTop = static_cast<int>(std::lround((640 - 400 - 2 * picture.layoutHeight) / 2));
  const int best = glyphMismatch(image, picture, boxLeft, boxTop);
  EXPECT_LE(best, 2) << "the drawn glyphs are not the ones composed at the pixels the node covers";
}

TEST_F(RenderPngTest, RenderTextureCapturesASubtreeAndBlursIt) {
  auto subject = engine::Node::create();
  subject->addChild(panel({255, 0, 0, 255}, 40, 40, 20, 20));
  auto texture = engine::RenderTexture::create(100, 100);
  texture->capture(*subject, {0, 0, 100, 100});
  EXPECT_TRUE(enginetest::pixelNear(texture->bitmap().at(50, 50), makePixel(255, 0, 0)));  // (50, 50) is inside 40..60
  EXPECT_TRUE(enginetest::pixelNear(texture->bitmap().at(50, 30), 0u));                    // cleared to transparent

  texture->blur(3);
  const Bitmap& soft = texture->bitmap();
  EXPECT_TRUE(enginetest::pixelNear(soft.at(50, 50), makePixel(255, 0, 0)));  // deep inside stays
  const auto edgeIn = engine::alphaOf(soft.at(50, 40)), edgeOut = engine::alphaOf(soft.at(50, 39));
  EXPECT_GT(edgeIn, 100);
  EXPECT_LT(edgeIn, 255);
  EXPECT_GT(edgeOut, 0);
  EXPECT_LT(edgeOut, edgeIn);
  EXPECT_EQ(engine::redOf(soft.at(50, 38)), 255);  // the edge fades, it does not darken
  EXPECT_TRUE(enginetest::pixelNear(soft.at(50, 30), 0u));

  // Shown like a sprite of its own size.
  texture->setPosition(512, 320);
  scene->addChild(texture);
  frames(1);
  ASSERT_TRUE(backend->renderer());
  EXPECT_TRUE(enginetest::pixelNear(backend->renderer()->readPixels().at(256, 160), makePixel(255, 0, 0)));

  // A purge of cached pictures keeps what only exists in memory.
  director().purgeCachedData();
  frames(1);
  EXPECT_TRUE(enginetest::pixelNear(backend->renderer()->readPixels().at(256, 160), makePixel(255, 0, 0)));
}

// A capture of the whole scene is the screen's picture: the same drawing code on the same
// pixels, through an offscreen target instead of the backend's. Turned and half transparent
// pictures, clips and text included.
TEST_F(RenderPngTest, CaptureOfTheSceneMatchesTheScreenWithinTolerance) {
  Bitmap stripes(8, 8, makePixel(40, 200, 90, 255));
  for (int y = 0; y < 8; y += 2)
    for (int x = 0; x < 8; ++x) stripes.at(x, y) = makePixel(220, 30, 160, 160);
  engine::ImageCache::shared().put("stripes", std::make_shared<const Bitmap>(stripes));
  auto root = engine::Node::create();
  root->addChild(panel({12, 20, 40, 255}, 0, 0, 1024, 640));
  root->addChild(panel({200, 180, 40, 200}, 100, 80, 400, 300));
  for (int i = 0; i < 12; ++i) {
    auto sprite = engine::Sprite::create("stripes");
    sprite->setScale(6.0f + static_cast<float>(i % 3));
    sprite->setRotation(static_cast<float>(i * 30));
    sprite->setOpacity(static_cast<std::uint8_t>(120 + i * 10));
    sprite->setPosition(80.0f + static_cast<float>(i) * 75, 300 + static_cast<float>(i % 4) * 60);
    root->addChild(sprite);
  }
  auto clip = std::make_shared<ClipBox>();
  clip->setPosition(600, 40);
  clip->setContentSize({300, 120});
  clip->addChild(panel({0, 120, 255, 255}, -50, -50, 600, 400));
  root->addChild(clip);
  auto words = std::make_shared<Words>();
  words->run.text = "對照 Compare 123";
  words->run.fontSize = 36;
  words->run.outlineColor = {10, 10, 10, 255};
  words->run.outlineWidth = 2;
  words->setPosition(120, 560);
  root->addChild(words);
  scene->addChild(root);
  frames(1);
  const Bitmap screen = backend->renderer()->readPixels();

  auto capture = engine::RenderTexture::create(512, 320);
  capture->capture(*root, {0, 0, 1024, 640});
  EXPECT_TRUE(enginetest::picturesMatch(capture->bitmap(), screen, {3, 0.002}));
  // The tolerance is no blank cheque: without the text the pictures part.
  words->setVisible(false);
  capture->capture(*root, {0, 0, 1024, 640});
  EXPECT_FALSE(enginetest::picturesMatch(capture->bitmap(), screen, {3, 0.002}));
}

// Frames after the first are drawn again only where they differ from the frame before, and
// pictures drawn alike frame after frame come from copies made once: neither may show. After a
// still frame (nothing drawn again) and a frame where a few things moved, faded, turned and
// changed text, the screen is what a drawing from scratch of the same scene gives.
TEST_F(RenderPngTest, FramesDrawnAgainWhereTheyChangedMatchADrawingFromScratch) {
  Bitmap stripes(8, 8, makePixel(40, 200, 90, 255));
  for (int y = 0; y < 8; y += 2)
    for (int x = 0; x < 8; ++x) stripes.at(x, y) = makePixel(220, 30, 160, 160);
  engine::ImageCache::shared().put("stripes", std::make_shared<const Bitmap>(stripes));
  auto root = engine::Node::create();
  root->addChild(panel({12, 20, 40, 255}, 0, 0, 1024, 640));
  auto veil = panel({200, 180, 40, 120}, 100, 80, 400, 300);
  root->addChild(veil);
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (int i = 0; i < 8; ++i) {
    auto sprite = engine::Sprite::create("stripes");
    sprite->setScale(5.0f + static_cast<float>(i % 3));
    sprite->setFlippedX(i % 2 == 1);
    sprite->setColor({255, static_cast<std::uint8_t>(120 + i * 15), 200});
    sprite->setOpacity(static_cast<std::uint8_t>(150 + i * 10));
    sprite->setPosition(90.0f + static_cast<float>(i) * 110, 200 + static_cast<float>(i % 3) * 90);
    root->addChild(sprite);
    sprites.push_back(sprite);
  }
  auto words = wordsAt("第 1 回合", 30, 600, 560);
  root->addChild(words);
  scene->addChild(root);
  frames(3);
  auto* renderer = backend->renderer();
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->lastRedrawnPixels(), 0) << "a still frame draws nothing again";

  sprites[1]->setPosition(300, 500);
  sprites[4]->setOpacity(90);
  sprites[6]->setRotation(35);
  words->run.text = "第 2 回合";
  frames(1);
  EXPECT_GT(renderer->lastRedrawnPixels(), 0);
  EXPECT_LT(renderer->lastRedrawnPixels(), 512 * 320 / 3) << "only around what changed";
  frames(2);  // the changed draws, asked for again, now come from their own copies
  const Bitmap screen = renderer->readPixels();

  auto fromScratch = engine::RenderTexture::create(512, 320);
  fromScratch->capture(*root, {0, 0, 1024, 640});
  EXPECT_TRUE(enginetest::picturesMatch(screen, fromScratch->bitmap(), {3, 0.002}));
}

// The texture purge forgets the pictures no node shows and drops their pixels; pictures still
// shown, and pictures made in memory, stay.
TEST_F(RenderPngTest, TexturePurgeDropsOnlyPicturesNoNodeShows) {
  const std::string kept = (folder / "kept.png").string();
  const std::string dropped = (folder / "dropped.png").string();
  ASSERT_TRUE(engine::savePng(Bitmap(2, 2, makePixel(0, 0, 255)), kept));
  ASSERT_TRUE(engine::savePng(Bitmap(2, 2, makePixel(255, 0, 0)), dropped));
  engine::ImageCache::shared().put("made", std::make_shared<const Bitmap>(2, 2, makePixel(0, 255, 0)));
  auto& textures = engine::TextureCache::shared();
  auto& pixels = engine::ImageCache::shared();
  textures.removeUnusedTextures();

  auto shown = engine::Sprite::create(kept);
  auto gone = engine::Sprite::create(dropped);
  auto made = engine::Sprite::create("made");
  for (const auto& sprite : {shown, gone, made}) scene->addChild(sprite);
  frames(1);
  ASSERT_TRUE(pixels.holds(kept) && pixels.holds(dropped));
  gone->removeFromParent();
  made->removeFromParent();
  gone.reset();
  made.reset();
  EXPECT_TRUE(textures.contains(dropped)) << "a picture stays cached until the purge";

  EXPECT_EQ(textures.removeUnusedTextures(), 2u);
  EXPECT_FALSE(textures.contains(dropped));
  EXPECT_FALSE(pixels.holds(dropped));
  EXPECT_TRUE(textures.contains(kept));
  EXPECT_TRUE(pixels.holds(kept));
  EXPECT_TRUE(pixels.holds("made")) << "nothing could make it again";

  // A dropped picture shown again is read again.
  auto again = engine::Sprite::create(dropped);
  again->setScale(40);
  again->setPosition(512, 320);
  scene->addChild(again);
  frames(1);
  EXPECT_TRUE(enginetest::pixelNear(backend->renderer()->readPixels().at(256, 160), makePixel(255, 0, 0)));
}

TEST(GaussianBlur, PassesSpreadAlongTheirDirectionOnly) {
  Bitmap dot(9, 9, 0);
  dot.at(4, 4) = makePixel(255, 255, 255);
  const Bitmap vertical = engine::gaussianBlur(dot, 2, engine::BlurDirection::Vertical);
  EXPECT_GT(engine::alphaOf(vertical.at(4, 2)), 0);
  EXPECT_EQ(vertical.at(4, 1), 0u);  // beyond the radius
  EXPECT_EQ(vertical.at(3, 4), 0u);  // nothing sideways
  EXPECT_EQ(engine::alphaOf(vertical.at(4, 3)), engine::alphaOf(vertical.at(4, 5)));

  const Bitmap both = engine::gaussianBlur(dot, 2);
  int total = 0;
  for (Pixel p : both.pixels) total += engine::alphaOf(p);
  EXPECT_NEAR(total, 255, 12);  // coverage is kept, only spread
  EXPECT_EQ(engine::gaussianBlur(dot, 0).pixels, dot.pixels);
}

}  // namespace

namespace {

TEST(TtfFonts, MetricsHeldByAWidgetOutliveTheBackend) {
  auto backend = engine::SdlBackend::start({true, 64, 64, "fonts"});
  const auto metrics = engine::fontLibrary().metrics("", 20);
  const float before = metrics->advance(U'中');
  backend->stop();
  backend.reset();
  EXPECT_EQ(metrics->advance(U'中'), before);  // the font it was read with is still open
  EXPECT_GT(before, 0.0f);
  engine::Director::instance().reset();
}

// A name is resolved once and then remembered; a font file the search list did not find before
// is found once the list changes, or after the director's purge when it came into a folder
// already searched (what an update does).
TEST(TtfFonts, ANameIsFoundAgainWhenTheSearchListChangesOrAfterAPurge) {
  engine::TtfFontLibrary fonts;
  if (fonts.systemFont().empty()) GTEST_SKIP() << "no system font";
  auto& files = engine::FileUtils::shared();
  const auto keptPaths = files.searchPaths();
  TempFolder folder;
  folder.write("early/.keep", "");
  folder.write("late/.keep", "");
  files.setSearchPaths({folder / "early/"});
  const auto system = fonts.face("", 20);
  EXPECT_EQ(fonts.face("Shipped.ttf", 20), system) << "an unknown name reads the system font";

  std::filesystem::copy_file(fonts.systemFont(), folder / "late/Shipped.ttf");
  EXPECT_EQ(fonts.face("Shipped.ttf", 20), system) << "remembered";
  files.addSearchPath(folder / "late/");
  const auto shipped = fonts.face("Shipped.ttf", 20);
  EXPECT_NE(shipped, system) << "the new folder holds the file";

  EXPECT_EQ(fonts.face("Updated.ttf", 20), system);
  std::filesystem::copy_file(fonts.systemFont(), folder / "early/Updated.ttf");
  EXPECT_EQ(fonts.face("Updated.ttf", 20), system) << "remembered";
  fonts.forgetResolvedNames();
  EXPECT_NE(fonts.face("Updated.ttf", 20), system);
  files.setSearchPaths(keptPaths);
}

// Every size and outline of a font is drawn from one open font whose size is set for each:
// glyphs and measures asked for in turns at other sizes and outlines are those of a library that
// only ever drew the one size.
TEST(TtfFonts, SizesAndOutlinesAskedInTurnsDrawAsEachAlone) {
  engine::TtfFontLibrary mixed;
  if (mixed.systemFont().empty()) GTEST_SKIP() << "no system font";
  const char32_t word[] = {U'测', U'V', U'g'};
  const auto small = mixed.face("", 18);
  const auto large = mixed.face("", 41);
  struct Drawn {
    std::vector<engine::Pixel> plain, outlined;
    int outlinedLeft = 0;
    float advance = 0, lineHeight = 0, ascent = 0;
  };
  auto draw = [](engine::GlyphFace& face, char32_t c) {
    Drawn drawn;
    drawn.plain = face.glyph(c, 0)->bitmap.pixels;
    drawn.outlined = face.glyph(c, 2)->bitmap.pixels;
    drawn.outlinedLeft = face.glyph(c, 2)->left;
    drawn.advance = face.advance(c);
    drawn.lineHeight = face.lineHeight();
    drawn.ascent = face.ascent();
    return drawn;
  };
  for (const char32_t c : word) {
    large->glyph(c, 3);
    const Drawn inTurns = draw(*small, c);
    large->advance(c + 1);
    engine::TtfFontLibrary alone;
    const Drawn single = draw(*alone.face("", 18), c);
    EXPECT_EQ(inTurns.plain, single.plain) << static_cast<std::uint32_t>(c);
    EXPECT_EQ(inTurns.outlined, single.outlined) << static_cast<std::uint32_t>(c);
    EXPECT_EQ(inTurns.outlinedLeft, single.outlinedLeft);
    EXPECT_EQ(inTurns.advance, single.advance);
    EXPECT_EQ(inTurns.lineHeight, single.lineHeight);
    EXPECT_EQ(inTurns.ascent, single.ascent);
    EXPECT_NE(large->glyph(c, 0)->bitmap.pixels, single.plain) << "the larger size draws larger glyphs";
  }
}

}  // namespace

namespace {

// On a window twice the design size the glyphs are composed at twice their point size and land
// on the pixels one to one: what is drawn is the picture composed at that scale, not the small
// picture blown up.
TEST(SharpText, ALargeWindowDrawsGlyphsComposedAtItsPixels) {
  auto& director = engine::Director::instance();
  director.reset();
  auto backend = engine::SdlBackend::start({true, 2048, 1280, "sharp"});
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  auto words = wordsAt("测试 Test", 20, 100, 300);
  scene->addChild(words);
  director.tick(1.0f / 60);
  const Bitmap image = backend->renderer()->readPixels();

  engine::TtfFontLibrary fonts;  // the backend's fonts: the same files
  const engine::TextPicture picture = engine::composeTextPicture(words->run, fonts, 2.0f);
  ASSERT_FALSE(picture.fill.coverage.empty());
  // The box's top-left corner, in pixels.
  const int boxLeft = 200, boxTop = static_cast<int>(std::lround(1280 - 2 * (300 + picture.layoutHeight)));
  const int best = glyphMismatch(image, picture, boxLeft, boxTop);
  EXPECT_LE(best, 2) << "the drawn glyphs are not the ones composed at the window's scale";
  director.reset();
}

}  // namespace
