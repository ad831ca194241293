// The 3D effect records of hangar floors and icons: icons leaving a floor
// (with their bounce on its height line), sprites thrown in a laboratory,
// icons entering a floor and enchantment icons, and the draw records they
// become.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::HangarFloor;
using game::IntArray;

// The AddEffect calls append records of plain ints to app_.objects_, UpdateEffect3D moves them in
// place and drops those that are done, and DrawEffect3D turns the rest into rows of draw list 0.
// The tests keep hold of a record, set its fields directly to skip a long run-up, and compare
// numbers after an update or a draw. A floor record stores the floor's model and number instead of
// the object, so app_.hangar_ has to contain a matching floor for the record to live on.
constexpr int32_t FLOOR_X = 150;
constexpr int32_t FLOOR_LINE = 40;  // the floor's height 100 less 60
constexpr int32_t THROWN = 5;       // a hangar bank of four frames

class FloorEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    floor_->modelId_ = HangarFloor::MODEL_LABORATORY;
    floor_->number_ = 2;
    floor_->x_ = FLOOR_X;
    floor_->h_ = FLOOR_LINE + 60;
    app_.hangar_ = std::make_shared<game::Hangar>();
    app_.hangar_->floors_ = sys::Array<sys::Array<game::HangarFloorPtr>>(1);
    app_.hangar_->floors_[0] = sys::Array<game::HangarFloorPtr>(2);
    // The slot before it stays unset, so a search of the row from its front meets an empty slot
    // first.
    app_.hangar_->floors_[0][1] = floor_;

    // The tables are longer than their filled entries: item 13, part 4 and skill 5 lie inside a
    // table but on an unset slot, which the "missing" cases below rely on.
    app_.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(20);
    app_.itemData_[12] = std::make_shared<game::ItemData>();
    app_.itemData_[12]->icon_ = 33;
    app_.partsData_ = sys::Array<std::shared_ptr<game::PartsData>>(5);
    app_.partsData_[3] = std::make_shared<game::PartsData>();
    app_.partsData_[3]->icon_ = 44;
    app_.skillData_ = sys::Array<std::shared_ptr<game::SkillData>>(10);
    app_.skillData_[4] = std::make_shared<game::SkillData>();
    app_.skillData_[4]->icon_ = 21;

    app_.resEffect_ = MakeSet(AppData::RESEFFECT_POWUP + 1, 0);
    // These three frames decide how long an entering icon sparkles: record frames 20 to 22.
    app_.resEffect_->seb[AppData::RESEFFECT_POWUP] = FontBank(3, 4, 4);
    app_.resHangar_ = MakeSet(THROWN + 1, 0);
    app_.resHangar_->seb[THROWN] = FontBank(4, 4, 4);
  }
  // A copy of an IntArray shares its elements with the record, so a test that keeps one sees the
  // values change with later updates. at() throws on an empty list instead of reading past it.
  const IntArray& Record(size_t i = 0) { return app_.objects_.at(i); }
  std::vector<IntArray> Drawn(int32_t ofsX = 0, int32_t ofsY = 0) {
    // Without the clear, rows of an earlier draw would still be counted in gameObjectSize_.
    app_.ClearZSortObjects(0);
    app_.DrawEffect3D(nullptr, ofsX, ofsY);
    std::vector<IntArray> out;
    for (int32_t i = 0; i < app_.gameObjectSize_[0]; ++i) out.push_back(app_.gameObjects_[0][i]);
    return out;
  }
  // The limit stops a record that never ends from hanging the test. A result equal to the limit
  // therefore means that something was still alive, so expected lifetimes must stay below it.
  int32_t UpdatesToEnd(int32_t limit = 100) {
    int32_t n = 0;
    while (!app_.objects_.empty() && n < limit) {
      app_.UpdateEffect3D();
      ++n;
    }
    return n;
  }
  // Sets the position and speeds of the record.
  static void Place(const IntArray& o, int32_t x, int32_t y, int32_t h, int32_t vx, int32_t vy, int32_t vh) {
    // Positions are whole pixels, speeds hundredths of a pixel per update: a vx of 200 moves x by
    // 2.
    o[AppData::EFF3DP_X] = x;
    o[AppData::EFF3DP_Y] = y;
    o[AppData::EFF3DP_H] = h;
    o[AppData::EFF3DP_VX] = vx;
    o[AppData::EFF3DP_VY] = vy;
    o[AppData::EFF3DP_VH] = vh;
  }

  AppData app_;
  std::shared_ptr<HangarFloor> floor_ = std::make_shared<HangarFloor>();
};

TEST_F(FloorEffects, ARemovedIconNamesItsFloorAndJumpsOffOnItsFirstUpdate) {
  app_.AddEffectRemoveIcon(nullptr, 12, 100, 30, 50, 1000, 2, floor_);
  const IntArray o = Record();
  // One entry per field, in the order of the EFF3DP constants; the loop runs to EFF3DP_END, so a
  // new field needs an entry here. The depth is stored less 200 * y, which the drawing adds back.
  // The last entry packs the floor's model into the high half and its number into the low half.
  const int32_t want[] = {AppData::EFF3D_REMOVE_ICON, -1, -1, 100, 30, 50, 0, 0, 0, 0, 1000 - 200 * 30, 0, 0, 255,
                          12, 2, (HangarFloor::MODEL_LABORATORY << 16) | 2};
  for (int32_t k = 0; k < AppData::EFF3DP_END; ++k) EXPECT_EQ(o[k], want[k]) << k;

  // Frame 0 lifts it by 4 and gives it (4, 4) a frame; gravity takes 1.
  app_.UpdateEffect3D();
  // The sums: x gains 4 from the jump and 4 from the new speed, 100 + 4 + 4 = 108; h gains the
  // lift of 4 and then 3 at the reduced speed, 50 + 4 + 3 = 57.
  EXPECT_EQ(o[AppData::EFF3DP_X], 108);
  EXPECT_EQ(o[AppData::EFF3DP_H], 57);
  EXPECT_EQ(o[AppData::EFF3DP_VX], 400);
  EXPECT_EQ(o[AppData::EFF3DP_VH], 300);
  EXPECT_EQ(o[AppData::EFF3DP_FRAME], 1);

  // Without a floor nothing is added.
  app_.AddEffectRemoveIcon(nullptr, 12, 100, 30, 50, 1000, 2, nullptr);
  EXPECT_EQ(app_.objects_.size(), 1u);
}

TEST_F(FloorEffects, ARemovedIconStopsOrBouncesOnTheFloorsHeightLine) {
  // Slow: -150 less 100 is -250, so the 2 pixels to the line take 0.8 of the step and x ends at 10
  // + 2 * 0.8 = 11.6, cut to 11. Fast: -900 covers the 6 pixels in two thirds of the step; the
  // last third runs at the halved speeds, which lifts it 4.5 / 3 = 1.5 above the line, cut to 1.
  const struct {
    const char* name;
    int32_t h, vh;  // before the update's gravity
    int32_t x, height, vx, vy, wantVh;
  } cases[] = {
      // Reaching the line at -250 stops it dead on the line, after the part
      // of the step before contact.
      {"slow", FLOOR_LINE + 2, -150, 11, FLOOR_LINE, 0, 0, 0},
      // At -900 it meets the line two thirds into the step and leaves with
      // half of every speed.
      {"fast", FLOOR_LINE + 6, -800, 11, FLOOR_LINE + 1, 100, 50, 450},
  };
  for (const auto& c : cases) {
    app_.ClearEffect3D();
    app_.AddEffectRemoveIcon(nullptr, 12, 0, 0, 0, 0, 0, floor_);
    const IntArray o = Record();
    // Past frame 0, because the jump of the first update would overwrite the speeds that Place
    // sets.
    o[AppData::EFF3DP_FRAME] = 1;
    Place(o, 10, 20, c.h, 200, 100, c.vh);
    app_.UpdateEffect3D();
    EXPECT_EQ(o[AppData::EFF3DP_X], c.x) << c.name;
    EXPECT_EQ(o[AppData::EFF3DP_Y], 20) << c.name;
    EXPECT_EQ(o[AppData::EFF3DP_H], c.height) << c.name;
    EXPECT_EQ(o[AppData::EFF3DP_VX], c.vx) << c.name;
    EXPECT_EQ(o[AppData::EFF3DP_VY], c.vy) << c.name;
    EXPECT_EQ(o[AppData::EFF3DP_VH], c.wantVh) << c.name;
  }

  // On or below the line it moves without gravity.
  const IntArray o = Record();
  // Starting exactly on the line counts as being on it: vh keeps its -100 and h sinks by 1, with
  // neither a stop nor a bounce.
  Place(o, 0, 0, FLOOR_LINE, 300, 0, -100);
  app_.UpdateEffect3D();
  EXPECT_EQ(o[AppData::EFF3DP_X], 3);
  EXPECT_EQ(o[AppData::EFF3DP_H], FLOOR_LINE - 1);
  EXPECT_EQ(o[AppData::EFF3DP_VH], -100);
}

TEST_F(FloorEffects, FloorRecordsEndWithTheirFloorOrTheirTime) {
  app_.AddEffectRemoveIcon(nullptr, 12, FLOOR_X, 0, FLOOR_LINE, 0, 0, floor_);
  EXPECT_EQ(UpdatesToEnd(), 60);

  app_.AddEffectRemoveIcon(nullptr, 12, FLOOR_X, 0, FLOOR_LINE, 0, 0, floor_);
  app_.AddEffectLaboThrow(nullptr, THROWN, FLOOR_X, 0, 500, 0, 0, 0, 0, floor_);
  app_.UpdateEffect3D();
  // Both records outlive one update with the floor in place, so their removal below comes from the
  // renumbering and not from time or position.
  EXPECT_EQ(app_.objects_.size(), 2u);
  // The object is still in the hangar and still alive; the lookup goes by model and number, and
  // those no longer match.
  floor_->number_ = 3;  // no floor answers the records any more
  app_.UpdateEffect3D();
  EXPECT_TRUE(app_.objects_.empty());
}

TEST_F(FloorEffects, AThrownSpriteFallsUntilItNearsTheFloorLeavesItOrTimesOut) {
  app_.AddEffectLaboThrow(nullptr, THROWN, FLOOR_X, 30, 90, 1000, -2, 0.5f, 1, floor_);
  const IntArray o = Record();
  // The float speeds -2, 0.5 and 1 are stored times 100. Unlike the removed icon, this kind gives
  // the floor's model and number a field each, at the end.
  const int32_t want[] = {AppData::EFF3D_LABO_THROW, -1, -1, FLOOR_X, 30, 90, -200, 50, 100, 0, 1000 - 200 * 30, 0,
                          0, 255, THROWN, HangarFloor::MODEL_LABORATORY, 2};
  for (int32_t k = 0; k < AppData::EFF3DP_END; ++k) EXPECT_EQ(o[k], want[k]) << k;
  app_.AddEffectLaboThrow(nullptr, THROWN, 0, 0, 0, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(app_.objects_.size(), 1u) << "nothing without a floor";

  // The counts are updates until removal. The second case is 72 from the floor's x after eight
  // updates and still lives, and at 81 after nine it is gone. The third falls 1 + 2 + ... + 20 =
  // 210 from 1000, far above the floor, so time alone ends it.
  const struct {
    const char* name;
    int32_t vx, h, vh, updates;
  } cases[] = {
      // Heights 90, 89, 87, 84, 80, 75, 69, 62, 54, then 45: below line + 10.
      {"lands", -2, 90, 1, 10},
      {"leaves to the side", 9, 500, 30, 9},  // 81 from the floor's x
      {"times out", 0, 1000, 0, 20},
  };
  for (const auto& c : cases) {
    app_.ClearEffect3D();
    app_.AddEffectLaboThrow(nullptr, THROWN, FLOOR_X, 0, c.h, 0, static_cast<float>(c.vx), 0,
                            static_cast<float>(c.vh), floor_);
    EXPECT_EQ(UpdatesToEnd(), c.updates) << c.name;
  }
}

TEST_F(FloorEffects, AThrownSpriteCyclesItsBankEveryTwoFramesMirroredToTheLeft) {
  // The two records differ just in the sign of vx, which picks the direction of the cycle. They
  // are drawn without any update, so their place relative to the floor plays no part.
  app_.AddEffectLaboThrow(nullptr, THROWN, 60, 30, 20, 100, 1, 0, 0, floor_);
  app_.AddEffectLaboThrow(nullptr, THROWN, 60, 30, 20, 100, -1, 0, 0, floor_);
  // The frame shown is frame / 2 modulo the bank's 4 frames, and to the left 3 minus that: frame 7
  // gives 3 and 0, frame 8 starts over with 0 and 3.
  const struct {
    int32_t frame, right, left;
  } cases[] = {{0, 0, 3}, {1, 0, 3}, {2, 1, 2}, {7, 3, 0}, {8, 0, 3}};
  for (const auto& c : cases) {
    Record(0)[AppData::EFF3DP_FRAME] = c.frame;
    Record(1)[AppData::EFF3DP_FRAME] = c.frame;
    const auto d = Drawn(5, 6);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0][AppData::GOBJP_FRAME], c.right) << c.frame;
    EXPECT_EQ(d[1][AppData::GOBJP_FRAME], c.left) << c.frame;
  }
  const auto d = Drawn(5, 6);
  EXPECT_EQ(d[0][AppData::GOBJP_TYPE], AppData::GOBJTYPE_HANGAR);
  EXPECT_EQ(d[0][AppData::GOBJP_ID], 0);
  EXPECT_EQ(d[0][AppData::GOBJP_SEB], THROWN);
  EXPECT_EQ(d[0][AppData::GOBJP_X], 65);
  EXPECT_EQ(d[0][AppData::GOBJP_Y], 6 + 30 - 20);
  // The stored 100 - 200 * 30 gets its 200 * 30 back.
  EXPECT_EQ(d[0][AppData::GOBJP_DEPTH], 100);
}

TEST_F(FloorEffects, FloorIconsShowTheItemOrPartIconAndEnteringOnesSparkle) {
  // Ids from 1000 on are parts, with 1000 taken off for the index: 1003 is part 3. The offsets dx
  // and dy differ between the two icon banks.
  const struct {
    const char* name;
    int32_t id, bank, frame, dx, dy;  // bank -1: nothing
  } cases[] = {
      {"item", 12, AppData::RESCOM_ICON, 33, -7, -14},
      {"part", 1003, AppData::RESCOM_PARTS_ICON, 44, -8, -16},
      {"missing item", 13, -1, 0, 0, 0},
      {"missing part", 1004, -1, 0, 0, 0},
      {"above the parts", 2000, -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    app_.ClearEffect3D();
    app_.AddEffectRemoveIcon(nullptr, c.id, 100, 30, 10, 50, 0, floor_);
    // An unusual value shows that the record's own alpha reaches the draw record.
    Record()[AppData::EFF3DP_ALPHA] = 77;
    const auto d = Drawn(2, 3);
    if (c.bank == -1) {
      EXPECT_TRUE(d.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(d.size(), 1u) << c.name;
    const int32_t want[] = {AppData::GOBJTYPE_COM, -1, 50, c.bank, c.frame, 102 + c.dx, 3 + 30 - 10 + c.dy, 0, -1, 0,
                            100, 100, 0, 0, 77, 0};
    for (int32_t k = 0; k < AppData::GOBJP_END; ++k) EXPECT_EQ(d[0][k], want[k]) << c.name << " " << k;
  }

  // An entering icon adds the power-up sparkle from frame 20 while the bank
  // has frames.
  app_.ClearEffect3D();
  // An entering icon takes no floor, so it doesn't depend on the hangar.
  app_.AddEffectInsertIcon(nullptr, 12, 100, 30, 10, 50, 0);
  for (const int32_t frame : {19, 20, 22, 23}) {
    Record()[AppData::EFF3DP_FRAME] = frame;
    const auto d = Drawn();
    // Frame 19 is one too early, and frame 23 would ask for a fourth sparkle frame, which the bank
    // lacks.
    ASSERT_EQ(d.size(), frame == 20 || frame == 22 ? 2u : 1u) << frame;
    if (d.size() < 2) continue;
    EXPECT_EQ(d[1][AppData::GOBJP_TYPE], AppData::GOBJTYPE_EFFECT);
    EXPECT_EQ(d[1][AppData::GOBJP_ID], -1);
    EXPECT_EQ(d[1][AppData::GOBJP_SEB], AppData::RESEFFECT_POWUP);
    EXPECT_EQ(d[1][AppData::GOBJP_FRAME], frame - 20);
    EXPECT_EQ(d[1][AppData::GOBJP_X], 100);
    EXPECT_EQ(d[1][AppData::GOBJP_Y], 30 - 10 - 8);
  }
}

TEST_F(FloorEffects, AnEnchantmentIconGrowsFromHalfSizeAndFades) {
  // The id ranges differ from those of the floor icons: below 1000 is a skill, and from 1000 on an
  // item, so 1012 is item 12.
  const struct {
    const char* name;
    int32_t id, bank, icon;
  } cases[] = {{"skill", 4, AppData::RESCOM_ICON_SKILL, 21},
               {"item", 1012, AppData::RESCOM_ICON, 33},
               {"missing skill", 5, -1, 0},
               {"missing item", 1013, -1, 0}};
  for (const auto& c : cases) {
    app_.ClearEffect3D();
    app_.AddEffectEnchantLost(nullptr, nullptr, 100, 40, 35, 0, c.id, 10, 0, 0, 0);
    const IntArray o = Record();
    const auto d = Drawn();
    // A missing icon still gets its record, as Record() above shows; it is just not drawn.
    if (c.bank == -1) {
      EXPECT_TRUE(d.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(d.size(), 1u) << c.name;
    EXPECT_EQ(d[0][AppData::GOBJP_TYPE], AppData::GOBJTYPE_COM) << c.name;
    EXPECT_EQ(d[0][AppData::GOBJP_ID], 0) << c.name;
    EXPECT_EQ(d[0][AppData::GOBJP_SEB], c.bank) << c.name;
    EXPECT_EQ(d[0][AppData::GOBJP_FRAME], c.icon) << c.name;
    // Half size at frame 0: moved up and left by 3.5, truncated.
    EXPECT_EQ(d[0][AppData::GOBJP_X], 97) << c.name;
    // The offset is 7 times the scale: 3.5 at half size, cut to 3 before it is subtracted, and the
    // full 7 at frame 25, where x is 93.
    EXPECT_EQ(d[0][AppData::GOBJP_Y], 40 - 35 - 3) << c.name;
    EXPECT_EQ(d[0][AppData::GOBJP_SCALE_X], 50) << c.name;
    EXPECT_EQ(d[0][AppData::GOBJP_SCALE_Y], 50) << c.name;
    EXPECT_EQ(d[0][AppData::GOBJP_ALPHA], 255) << c.name;

    o[AppData::EFF3DP_FRAME] = 25;
    const auto late = Drawn();
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0][AppData::GOBJP_X], 93) << c.name;
    EXPECT_EQ(late[0][AppData::GOBJP_SCALE_X], 100) << c.name;
    // The bounds leave the exact fade open: by frame 25 it has begun but not finished.
    EXPECT_LT(late[0][AppData::GOBJP_ALPHA], 255) << c.name;
    EXPECT_GT(late[0][AppData::GOBJP_ALPHA], 0) << c.name;
  }
}

}  // namespace
}  // namespace gametest
