// The next stage's icon on the chapter map: the entry movement of the icon's kind, then the idle
// loop of that same kind (the three kinds do not loop in the order they are listed in).
#include "app/screens/Tollgate/StageIconEffect.h"

#include "uikit/UiKitFixture.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"

namespace {

using app::StageIconEffect;

class StageIconEffectTest : public uikit::UiKitTest {};

TEST_F(StageIconEffectTest, EachKindEntersThenLoopsItsOwnIdle) {
  struct Case {
    const char* picture;
    const char* entry;
    const char* idle;
  };
  const Case cases[] = {
      {"UI/fubendao/icon_daboss.png", "icon_daboss", "TX_icon_xunhuan1"},
      {"UI/fubendao/icon_xiaoboss.png", "icon_xiaoboss", "TX_icon_xunhuan3"},
      {"UI/fubendao/icon_xiaoguai.png", "icon_xiaoguai", "TX_icon_xunhuan2"},
      {"UI/fubendao/icon_other.png", "icon_xiaoguai", "TX_icon_xunhuan2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    auto icon = engine::ImageView::create(c.picture);
    engine::Director::instance().runningScene()->addChild(icon);
    StageIconEffect::play(*icon);
    auto* effect = icon->childAs<engine::ArmatureNode>("TX_icon");
    ASSERT_TRUE(effect && !effect->isStandIn());
    EXPECT_EQ(effect->animation().currentMovement(), c.entry);
    seconds(0.3f);
    EXPECT_EQ(effect->animation().currentMovement(), c.entry) << "the entry plays to its end first";
    seconds(0.5f);
    EXPECT_EQ(effect->animation().currentMovement(), c.idle);
    seconds(2.0f);
    EXPECT_EQ(effect->animation().currentMovement(), c.idle) << "and the idle keeps looping";
    EXPECT_TRUE(effect->animation().isPlaying());
    StageIconEffect::stop(*icon);
    EXPECT_FALSE(effect->animation().isPlaying());
    icon->removeFromParent();
  }
}

}  // namespace
