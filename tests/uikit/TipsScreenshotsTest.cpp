/*
 * Opens the popups one after another in a single test and has each drawn to a picture under its
 * own name. Popups whose show call takes no values have their shared records or pet data filled in
 * just before they open, so the data and the call have to stay in that order. The records carry
 * over from one picture to the next, since they are reset only around the whole test. The test
 * body itself asserts only that the shooter is ready and that pet 1 exists; the rest is for the
 * eye.
 */
#include "TipsFixture.h"

#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/tipsDanLayer.h"
#include "app/screens/kit/tipsDayLayer.h"
#include "app/screens/kit/tipsKZRLayer.h"
#include "app/screens/kit/tipsLeveUpLayer.h"
#include "app/screens/kit/tipsPVPLayer.h"
#include "app/screens/kit/tipsPassLayer.h"

#include "ScreenshotShooter.h"

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using app::TollgateNotices;

// Each notice, growth and bag popup and the cells on fixture data, drawn offscreen into
// build/<kind>/screenshots/<name>.png for a reviewer; missing pictures show as placeholders.
class TipsScreenshotsTest : public uikit::TipsTest {
 protected:
  // The base runs first because it provides the model and scene used here. The tollgate notices
  // are shared by the whole program, so they are cleared before the test and again after it.
  void SetUp() override {
    TipsTest::SetUp();
    shooter = std::make_unique<uikit::ScreenshotShooter>("tips");
    TollgateNotices::shared().reset();
    auto& player = model->roleData().player_info();
    player.name = "Aki";
    player.level = 10;
    player.energy = 80;
    player.vigor = 20;
    player.diamond = 640;
    player.gold = 123456;
    placePet(1, 60, 1);
    app::TFData* slot = model->teamFormationData().getData(1);
    // Gives slot 1 one item of each type from 1 to 4. The first of them is the item drawn later in
    // the equipment cell.
    for (int type = 1; type <= 4; ++type) slot->equip_info.push_back({type, 20, 3, 6, {}});
  }
  // Undoes SetUp in reverse, letting the shooter go while the base fixture still stands.
  void TearDown() override {
    TollgateNotices::shared().reset();
    shooter.reset();
    TipsTest::TearDown();
  }
  void shoot(const std::string& name, const std::function<void()>& open, float settle = 3.0f) {
    shooter->shoot(
        *scene, name,
        [&] {
          uikit::ScreenshotShooter::standInScreen(*scene);
          open();
        },
        [this](float s) { seconds(s); }, settle);
  }

  std::unique_ptr<uikit::ScreenshotShooter> shooter;
};

TEST_F(TipsScreenshotsTest, EveryPopupOnFixtureData) {
  ASSERT_TRUE(shooter->ready());
  shoot("tips_levelup", [] { app::tipsLeveUpLayer::show(9, 10); });
  shoot("tips_pass", [] {
    TollgateNotices::shared().tollgate().is_first_win = true;
    app::tipsPassLayer::show();
  });
  shoot("tips_arena_rank", [] { app::tipsPVPLayer::show(120, 95); });
  shoot("tips_raider", [] {
    TollgateNotices::shared().tollgate().strike_config_id = 1;
    app::tipsKZRLayer::show();
  });
  shoot("tips_daily_first_clear", [] {
    TollgateNotices::shared().tollgate().first_finish_DayTollgateid = 102;
    app::tipsDayLayer::show();
  });
  shoot("tips_master", [this] {
    // The master popup takes no arguments, so its kind and level are put into the formation data
    // first.
    model->teamFormationData().MasterType = app::Define::Master::CUR_TYPE_QH;
    model->teamFormationData().curMasterLv = 1;
    app::tipsMasterLayer::show();
  });
  shoot("tips_awakening", [] { app::tipsJueXingLayer::show(app::Define::streng_type::Equip_JX); });
  shoot("tips_rank_up", [] { app::tipsShengJieLayer::show(); });
  // The growth popups show a pet that has grown: breakthrough 3 with its trait, bloodline 2.
  app::HeroData* grown = model->dyHero().getHero(1);
  // Stops the test here if the pet is missing, before the lines below write through the pointer.
  ASSERT_NE(grown, nullptr);
  grown->breakup_level = 3;
  // The bloodline record has to hold a value before its level can be set through the arrow.
  grown->cultivate_info = app::CultivateInfo{};
  grown->cultivate_info->cultivate_level = 2;
  shoot("tips_breakthrough", [] { app::tipsTupoLayer::show(); });
  shoot("tips_bloodline", [] { app::tipsXuetongLayer::show(); });
  // The bond's skill row fades in after the title and the skill lettering.
  shoot("tips_bond", [] { app::tipsJiBanLayer::show(61); }, 6.0f);
  shoot("tips_gift", [] { app::tipsDanLayer::show(); }, 0.5f);
  shoot("tips_pet_bag_full", [this] {
    // Ids 10 to 12 keep clear of pet 1 from SetUp and pet 2 placed for the next picture.
    for (std::int64_t id = 10; id < 13; ++id) model->dyHero().addProtoHero(petEntry(id, 90));
    app::tipsPetLayer::show();
  }, 0.5f);
  // Lays the cells in one row at height 360: heads at 200 and 330, the equipment at 460, the move
  // slot at 620. Pet 2 is placed before the loop asks for its head. The local maps end with this
  // function, while the scene keeps the roots added to it.
  shoot("cells_top_bar", [this] {
    auto top = app::PublicTopNode::create();
    scene->addChild(top->rootNode());
    placePet(2, 61, 8);
    const float xs[] = {200, 330, 460};
    int i = 0;
    for (std::int64_t pet : {1, 2}) {
      app::UiMap head = app::HeadUIHelper::createOneCell();
      app::HeadUIHelper::setCell(head, pet);
      app::HeadUIHelper::setCellName(head, pet);
      head.root()->setPosition({xs[i++], 360});
      scene->addChild(head.root());
    }
    app::UiMap equip = app::EquipUIHelper::createOneCell(app::Define::Item_Type::EQUIP);
    app::EquipUIHelper::setEquipCell(equip, &model->teamFormationData().getData(1)->equip_info[0], false);
    equip.root()->setPosition({xs[2], 360});
    scene->addChild(equip.root());
    app::UiMap slot = app::HeadUIHelper::createOneMoveCell();
    app::HeadUIHelper::setMoveCell(slot, 1, true, false);
    slot.root()->setPosition({620, 360});
    scene->addChild(slot.root());
  }, 0.5f);
}

}  // namespace
