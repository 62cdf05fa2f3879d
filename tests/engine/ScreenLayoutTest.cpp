/*
 * Checks how a window's pixel size is turned into a design size, a scale and a viewport. The
 * parameterized suite feeds window sizes around the aspect ratios 1.6 and 1.875 and compares
 * policy, sizes and bars; the plain test then maps points both ways through one such layout.
 */
#include "engine/director/ScreenLayout.h"

#include <gtest/gtest.h>

namespace {

using engine::ResolutionPolicy;
using engine::ScreenLayout;

struct FrameCase {
  float w, h;
  ResolutionPolicy policy;
  float designW;
  float visibleW;
  float viewportX, viewportY;
};

class ScreenPolicy : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ScreenPolicy, FollowsTheAspectRatio) {
  const FrameCase& c = GetParam();
  ScreenLayout s = ScreenLayout::forFrame({c.w, c.h});
  EXPECT_EQ(s.policy, c.policy);
  EXPECT_FLOAT_EQ(s.designSize.width, c.designW);
  EXPECT_FLOAT_EQ(s.designSize.height, 640);
  EXPECT_NEAR(s.visibleSize.width, c.visibleW, 0.01);
  EXPECT_FLOAT_EQ(s.visibleSize.height, 640);
  EXPECT_NEAR(s.viewport.minX(), c.viewportX, 0.01);
  EXPECT_NEAR(s.viewport.minY(), c.viewportY, 0.01);
}

// The design height stays 640. For 2000 x 1000 the scale is 1000 / 640 = 1.5625, so 1200 points
// fill 1875 pixels and each side bar is (2000 - 1875) / 2 = 62.5.
INSTANTIATE_TEST_SUITE_P(
    Director, ScreenPolicy,
    ::testing::Values(FrameCase{1024, 640, ResolutionPolicy::ShowAll, 1024, 1024, 0, 0},
                      FrameCase{1600, 1000, ResolutionPolicy::ShowAll, 1024, 1024, 0, 0},    // exactly 1.6
                      FrameCase{1024, 768, ResolutionPolicy::ShowAll, 1024, 1024, 0, 64},    // 4:3, bars above and below
                      FrameCase{1280, 720, ResolutionPolicy::FixedHeight, 1024, 1137.78f, 0, 0},
                      FrameCase{1875, 1000, ResolutionPolicy::FixedHeight, 1024, 1200, 0, 0},  // exactly 1.875
                      FrameCase{2000, 1000, ResolutionPolicy::ShowAll, 1200, 1200, 62.5f, 0},  // 2.0, side bars
                      FrameCase{2436, 1125, ResolutionPolicy::ShowAll, 1200, 1200, 163.31f, 0}));

TEST(ScreenPolicy, WindowPixelsMapToDesignPointsAndBack) {
  ScreenLayout s = ScreenLayout::forFrame({2000, 1000});
  // Window y runs down and design y runs up, so the window's top edge is design y 640.
  engine::Vec2 topLeft = s.frameToDesign({62.5f, 0});
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, 640, 1e-3);
  engine::Vec2 pixel = s.designToFrame({600, 320});
  EXPECT_NEAR(pixel.x, 1000, 1e-3);
  EXPECT_NEAR(pixel.y, 500, 1e-3);
  // A degenerate window does not divide by zero.
  ScreenLayout empty = ScreenLayout::forFrame({0, 0});
  EXPECT_GT(empty.scale, 0);
}

}  // namespace
