// Sprite frames and people drawn on the software screen: each lit pixel of a
// coordinate sheet tells which source pixel landed there.

#include <gtest/gtest.h>

#include "framework/forms/FormBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/WappenData.h"
#include "game/model/Item.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using Place = std::optional<std::pair<int32_t, int32_t>>;

Place At2(int32_t u, int32_t v) { return std::make_pair(u, v); }

class Sprites : public SceneScreen {
 protected:
  void SetUp() override {
    SceneScreen::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(40, 40);
    // Frame 0: one 4 x 5 piece cut at (2, 3), placed 1 right and 2 down.
    SetBank(0, PieceBank(1, {{Piece(0, 0, 1, 2, 2, 3, 4, 5)}}));
    // A 4 x 3 tile cut at (2, 0).
    SetBank(1, PieceBank(1, {{Piece(0, 0, 0, 0, 2, 0, 4, 3)}}));
  }
  void TearDown() override {
    game::FormManager::ResetForTest();
    SceneScreen::TearDown();
  }

  AppData app_;
};

TEST_F(Sprites, DrawSebCropsStretchesAndMeasures) {
  struct Case {
    const char* what;
    int32_t w1000, h1000, maxWidth;
    std::array<int32_t, 4> area;
    int32_t litRight;  // exclusive; 0 for nothing drawn
  };
  const Case cases[] = {
      {.what = "w1000 0 draws nothing", .w1000 = 0, .h1000 = 1000, .maxWidth = -1, .area = {20, 20, 0, 0}, .litRight = 0},
      {.what = "h1000 below 0", .w1000 = 1000, .h1000 = -5, .maxWidth = -1, .area = {20, 20, 0, 0}, .litRight = 0},
      {.what = "one thousandth is 1 px", .w1000 = 1, .h1000 = 1000, .maxWidth = -1, .area = {21, 22, 1, 5}, .litRight = 22},
      {.what = "half", .w1000 = 500, .h1000 = 1000, .maxWidth = -1, .area = {21, 22, 2, 5}, .litRight = 23},
      {.what = "whole", .w1000 = 1000, .h1000 = 1000, .maxWidth = -1, .area = {21, 22, 4, 5}, .litRight = 25},
      {.what = "beyond whole clamps", .w1000 = 1500, .h1000 = 1000, .maxWidth = -1, .area = {21, 22, 4, 5}, .litRight = 25},
      {.what = "a longer bar stretches", .w1000 = 1000, .h1000 = 1000, .maxWidth = 12, .area = {21, 22, 12, 5}, .litRight = 33},
  };
  for (const Case& c : cases) {
    ClearScreen();
    const auto area = app_.DrawSeb(&g, 20, 20, *pack->seb[0], pack->img, 0, c.w1000, c.h1000, c.maxWidth, -1);
    EXPECT_EQ(area, c.area) << c.what;
    const auto lit = testsupport::ScreenLitBounds();
    if (c.litRight == 0) {
      EXPECT_EQ(lit[2], -1) << c.what;
      continue;
    }
    EXPECT_EQ(lit, (std::array<int32_t, 4>{21, 22, c.litRight, 27})) << c.what;
    EXPECT_EQ(SourceAt(21, 22), At2(2, 3)) << c.what;  // the crop keeps the left and top
  }
  // Stretched three times: the last column comes from the piece's last one.
  ClearScreen();
  app_.DrawSeb(&g, 20, 20, *pack->seb[0], pack->img, 0, 1000, 1000, 12, -1);
  EXPECT_EQ(SourceAt(32, 26), At2(5, 7));
}

TEST_F(Sprites, DrawSebWithoutContextOnlyMeasures) {
  const auto area = app_.DrawSeb(nullptr, 20, 20, *pack->seb[0], pack->img, 0, 1000, 400);
  EXPECT_EQ(area, (std::array<int32_t, 4>{21, 22, 4, 2}));
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(Sprites, RepeatTilesTheLastPieceCut) {
  // Width 10 over a 4 px piece: tiles of 4, 4 and 2.
  app_.DrawSebRepeat(g, *pack, 50, 50, 1, 0, 10);
  std::vector<int32_t> us;
  for (int32_t x = 50; x < 61; ++x) us.push_back(SourceAt(x, 51) ? SourceAt(x, 51)->first : -1);
  EXPECT_EQ(us, (std::vector<int32_t>{2, 3, 4, 5, 2, 3, 4, 5, 2, 3, -1}));

  // 10 x 7 over 4 x 3: rows of 3, 3 and 1.
  ClearScreen();
  app_.DrawSebRepeat(g, *pack, 50, 50, 1, 0, 10, 7);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{50, 50, 60, 57}));
  EXPECT_EQ(SourceAt(59, 56), At2(3, 0));
  EXPECT_EQ(SourceAt(53, 55), At2(5, 2));
}

TEST_F(Sprites, ShiftedStripsStayInsideTheImage) {
  // One strip right: u 2 + 4 = 6; 9 strips right would pass the 40 px edge.
  app_.DrawSebU(g, 20, 20, *pack->seb[0], pack->img, 0, 0, 1);
  EXPECT_EQ(SourceAt(21, 22), At2(6, 3));
  ClearScreen();
  app_.DrawSebU(g, 20, 20, *pack->seb[0], pack->img, 0, 0, 9);
  EXPECT_EQ(SourceAt(21, 22), At2(2, 3));
  ClearScreen();
  app_.DrawSebV(g, 20, 20, *pack->seb[0], pack->img, 0, 2);
  EXPECT_EQ(SourceAt(21, 22), At2(2, 13));
  ClearScreen();
  app_.DrawSebV(g, 20, 20, *pack->seb[0], pack->img, 0, 7);
  EXPECT_EQ(SourceAt(21, 22), At2(2, 3));
}

TEST_F(Sprites, ReverseMirrorsThePlaceNotThePicture) {
  app_.DrawSebReverse(g, 40, 20, *pack->seb[0], 0, pack->img);
  // Left edge at 40 - 1 - 4.
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{35, 22, 39, 27}));
  EXPECT_EQ(SourceAt(35, 22), At2(2, 3));
}

TEST_F(Sprites, LayerRanges) {
  using Range = std::optional<std::array<int32_t, 2>>;
  EXPECT_EQ(AppData::GetLayerRange(-1), Range());
  EXPECT_EQ(AppData::GetLayerRange(3 << 8), (Range{{0, 3}}));
  EXPECT_EQ(AppData::GetLayerRange(5), (Range{{5, 5}}));
  EXPECT_EQ(AppData::GetLayerRange((3 << 16) | (1 << 8)), (Range{{3, 1}}));
  EXPECT_EQ(AppData::GetLayerRange((1 << 16) | (3 << 8)), (Range{{1, 3}}));
}

TEST_F(Sprites, BodyBanksByDirectionAndCounter) {
  struct Case {
    int32_t seb, dir, want;
  };
  for (const Case c : {Case{11, 3, 12}, Case{12, 1, 11}, Case{8, 2, 9}, Case{4, 0, 3}, Case{15, 1, 14}, Case{20, 1, 20},
                       Case{0, 2, 0}}) {
    EXPECT_EQ(AppData::GetResidentRotateBody(c.seb, c.dir), c.want) << c.seb << "/" << c.dir;
  }
  // A bank of a set turns to the set's bank for the direction.
  const int32_t set = AppData::GetBodySet(AppData::RESBODY_STAND_D);
  ASSERT_NE(set, -1);
  EXPECT_EQ(AppData::GetRotateBody(AppData::RESBODY_STAND_D, AppData::DIR_RIGHT),
            AppData::BODY_SETS[set][AppData::DIR_RIGHT]);

  app_.resBody_ = MakeSet(28, 0);
  const int32_t seb = AppData::RESBODY_STAND_D;
  PutBank(app_.resBody_, seb, FontBank(6, 1, 1));
  const int32_t speed = AppData::BODY_PARAMS[seb][AppData::BODYPARAM_SPEED];
  ASSERT_GT(speed, 0);
  EXPECT_EQ(app_.GetBodyFrame(seb, speed * 7), 1);  // 7 mod 6
  EXPECT_EQ(app_.GetBodyFrame(seb, speed * 3 + speed - 1), 3);
}

// People drawn from body, head and resident sets.
class People : public Sprites {
 protected:
  void SetUp() override {
    Sprites::SetUp();
    app_.resCom_ = pack;
    SetBank(AppData::RESCOM_AURA, FontBank(60, 6, 6));
    app_.resResident_ = MakeSet(17, 1);
    app_.resResident_->img[0] = CoordSheet(40, 40);
    // Bust-up frame f cuts its 4 x 4 picture at u = 4f; the talking bank at u 24.
    PutBank(app_.resResident_, AppData::RESRESIDENT_BUSTUP,
            PieceBank(4, {{Piece(0, 0, 0, 0, 0, 0, 4, 4), Piece(1, 0, 0, 0, 4, 0, 4, 4),
                           Piece(2, 0, 0, 0, 8, 0, 4, 4), Piece(3, 0, 0, 0, 12, 0, 4, 4)}}));
    PutBank(app_.resResident_, AppData::RESRESIDENT_TALK, PieceBank(1, {{Piece(0, 5, 0, 0, 24, 0, 4, 4)}}));
    app_.resBody_ = MakeSet(28, 0);
    for (int32_t seb : {AppData::RESBODY_SIT_R, AppData::RESBODY_BUSTUP_MINI, AppData::RESBODY_STAND_D}) {
      PutBank(app_.resBody_, seb, FontBank(1, 1, 1));  // shapes only: the body draws nothing
    }
  }
};

TEST_F(People, AResidentBustUpIsRenumbered) {
  Character resident(7);
  resident.head_ = -1;
  resident.talk_ = 0;
  const int32_t wanted[4] = {2, 0, 3, 1};
  for (int32_t frame = 0; frame < 4; ++frame) {
    ClearScreen();
    app_.DrawHuman(g, 30, 30, AppData::RESBODY_BUSTUP, frame, resident, 0, 0, -1);
    EXPECT_EQ(SourceAt(30, 30), At2(4 * wanted[frame], 0)) << "frame " << frame;
  }
  ClearScreen();
  app_.DrawHuman(g, 30, 30, AppData::RESBODY_STAND_D, 0, resident, 0, 0, -1);
  EXPECT_EQ(SourceAt(30, 30), At2(24, 0));  // any piece cuts from the resident's sheet
  ClearScreen();
  app_.DrawHuman(g, 30, 30, AppData::RESBODY_HAPPY_R, 0, resident, 0, 0, -1);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
  // A sheet number outside the set draws nothing.
  resident.talk_ = 1;
  app_.DrawHuman(g, 30, 30, AppData::RESBODY_BUSTUP, 0, resident, 0, 0, -1);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(People, AnAuraBlinksBehindSeatedPeopleOnly) {
  ASSERT_EQ(AppData::GetBodySet(AppData::RESBODY_SIT_R), AppData::BODYSET_SIT);
  Character pilot(3);
  pilot.head_ = 0;
  pilot.auraLevel_ = 9;
  auto& loop = game::FormManager::GetInstance().loopCounter_;
  std::vector<int32_t> frames;
  for (int32_t counter : {0, 1, 2, 3, 4}) {
    loop = counter;
    ClearScreen();
    app_.DrawHuman(g, 30, 30, AppData::RESBODY_SIT_R, 0, pilot, 0, 0, -1);
    frames.push_back(FrameAt(31, 31));
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{38, 38, 39, 39, 38}));

  // The aura in use wins over the pilot's own level.
  loop = 0;
  pilot.useAuraType_ = 1;
  pilot.useAuraLevel_ = 2;
  ClearScreen();
  app_.DrawHuman(g, 30, 30, AppData::RESBODY_SIT_R, 0, pilot, 0, 0, -1);
  EXPECT_EQ(FrameAt(31, 31), 24);

  ClearScreen();
  app_.DrawHuman(g, 30, 30, AppData::RESBODY_BUSTUP_MINI, 0, pilot, 0, 0, -1);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(People, TheHeadSitsLowerByTheHeadOffset) {
  app_.resHead_ = MakeSet(0, 1);
  app_.resHead_->img[0] = CoordSheet(40, 40);
  // A stand-up figure with one head piece (image number 0) at (2, -10).
  PutBank(app_.resBody_, AppData::RESBODY_HAPPY_R, PieceBank(1, {{Piece(0, 0, 2, -10, 6, 0, 5, 5)}}));
  Character pilot(3);
  pilot.head_ = 0;
  pilot.headHeight_ = 3;
  app_.DrawChara(g, 40, 40, AppData::RESBODY_HAPPY_R, 0, pilot, 0, 0, -1);
  // The head sits lower by the head offset.
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{42, 33, 47, 38}));
  EXPECT_EQ(SourceAt(42, 33), At2(6, 0));
  // A range whose first line lies above its last draws nothing.
  ClearScreen();
  app_.DrawChara(g, 40, 40, AppData::RESBODY_HAPPY_R, 0, pilot, 0, 0, (3 << 16) | (1 << 8));
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(Sprites, ScaleStretchesFromTheBanksOwnSet) {
  app_.DrawSebScale(g, 20, 20, *pack->seb[0], 0, 8, 10);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{21, 22, 29, 32}));
  EXPECT_EQ(SourceAt(28, 31), At2(5, 7));
  ClearScreen();
  // -1 keeps a size; the source can be overridden.
  app_.DrawSebScale(g, 20, 20, -1, 10, *pack->seb[0], 0, 10, -1, -1, -1);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{21, 22, 25, 32}));
  EXPECT_EQ(SourceAt(21, 22), At2(10, 3));
}

TEST_F(Sprites, ARepeatOfAPieceWithoutWidthDrawsNothing) {
  SetBank(2, PieceBank(1, {{Piece(0, 0, 0, 0, 2, 0, 0, 3)}}));
  app_.DrawSebRepeat(g, *pack, 50, 50, 2, 0, 10);
  app_.DrawSebRepeat(g, *pack, 50, 50, 2, 0, 10, 10);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(Sprites, AShineBandAddsTheFramesOwnPixels) {
  // A 40 px piece: the band moves 2 px a count and is 8 px at scale 4.
  SetBank(2, PieceBank(1, {{Piece(0, 0, 0, 0, 0, 0, 40, 4)}}));
  app_.DrawSebShine(g, 20, 20, *pack->seb[2], 0, -1, 4);
  std::vector<int32_t> plain;
  for (int32_t x = 20; x < 60; ++x) plain.push_back(At(x, 21).r);
  ClearScreen();
  app_.DrawSebShine(g, 20, 20, *pack->seb[2], 0, 41, 4);  // 41 mod 40: start 2
  for (int32_t x = 20; x < 60; ++x) {
    const int32_t col = x - 20;
    const bool inBand = col >= 2 && col < 10;
    EXPECT_EQ(At(x, 21).r, inBand ? std::min(255, 2 * plain[static_cast<size_t>(col)]) : plain[static_cast<size_t>(col)])
        << col;
  }
  EXPECT_EQ(g.GetRenderModeOperator(), orvel::Graphics::OP_REPL);
}

TEST_F(Sprites, TransformedPointsAndBoundingRectangles) {
  const auto p = AppData::GetTransPoint(10, 20, 2, 2, 90, 3, 0);
  EXPECT_NEAR(p[0], 10, 1e-4);
  EXPECT_NEAR(p[1], 26, 1e-4);
  const auto q = AppData::GetTransPoint(10, 20, 3, 1, 0, 2, 5);
  EXPECT_NEAR(q[0], 16, 1e-4);
  EXPECT_NEAR(q[1], 25, 1e-4);
  EXPECT_EQ(AppData::GetBRectSeb(*pack->seb[0], 20, 30, 0), (std::array<int32_t, 4>{21, 32, 4, 5}));
}

TEST_F(People, ASilhouetteRestoresTheBlendMode) {
  Character resident(0);
  resident.head_ = -1;
  resident.talk_ = 0;
  app_.characters_ = sys::Array<std::shared_ptr<Character>>(1);
  app_.characters_[0] = std::make_shared<Character>(resident);
  app_.DrawSilhouette(g, resident, AppData::RESBODY_BUSTUP, 2, orvel::Graphics::GetColorOfRGB(255, 0, 0), 30, 30);
  EXPECT_NE(testsupport::ScreenLitBounds()[2], -1);
  EXPECT_EQ(g.GetBlendMode(), orvel::Graphics::BLEND_NONE);
}

TEST_F(People, TheRendererDrawsPeopleAndResidentsByCharacterId) {
  app_.InitZLists();
  Character resident(0);
  resident.head_ = -1;
  resident.talk_ = 0;
  app_.characters_ = sys::Array<std::shared_ptr<Character>>(1);
  app_.characters_[0] = std::make_shared<Character>(resident);
  app_.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_CHARA, 0, 0, AppData::RESBODY_BUSTUP, 2, 30, 30);
  app_.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_RESIDENT, 0, 0, AppData::RESRESIDENT_BUSTUP, 1, 60,
                        30);
  app_.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
  EXPECT_EQ(SourceAt(30, 30), At2(12, 0));  // person: bust-up frame 2 is resident frame 3
  EXPECT_EQ(SourceAt(60, 30), At2(4, 0));   // resident: frame as given
}

// A resident record whose character slot is empty fails alone: the
// records after it are still drawn.
TEST_F(People, AResidentOfAnEmptySlotIsSkippedAndTheListGoesOn) {
  app_.InitZLists();
  Character resident(1);
  resident.head_ = -1;
  resident.talk_ = 0;
  app_.characters_ = sys::Array<std::shared_ptr<Character>>(2);
  app_.characters_[1] = std::make_shared<Character>(resident);
  app_.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_RESIDENT, 0, 0, AppData::RESRESIDENT_BUSTUP, 1, 30,
                        30);
  app_.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_RESIDENT, 1, 1, AppData::RESRESIDENT_BUSTUP, 1, 60,
                        30);
  ClearScreen();
  app_.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
  EXPECT_EQ(testsupport::ScreenLitBounds()[0], 60);  // nothing at the empty slot's place
  EXPECT_EQ(SourceAt(60, 30), At2(4, 0));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(People, TheCapOfTheLastWornHeadItemCoversTheHead) {
  app_.resHead_ = MakeSet(0, 1);
  app_.resHead_->img[0] = CoordSheet(40, 40);
  app_.resCap_ = MakeSet(0, 3);
  app_.resCap_->img[2] = CoordSheet(40, 40, 0x55);
  PutBank(app_.resBody_, AppData::RESBODY_HAPPY_R, PieceBank(1, {{Piece(0, 0, 0, 0, 6, 0, 5, 5)}}));
  Character pilot(3);
  pilot.head_ = 0;
  pilot.headHeight_ = 0;
  const auto hat = std::make_shared<game::ItemData>();
  hat->equipHead_ = 2;
  const auto plain = std::make_shared<game::ItemData>();
  plain->equipHead_ = -1;
  pilot.equips_[Character::EQUIP_HEAD] = std::make_shared<game::Item>(hat, 0);
  pilot.equips_[Character::EQUIP_ACS] = std::make_shared<game::Item>(plain, 0);
  app_.DrawChara(g, 40, 40, AppData::RESBODY_HAPPY_R, 0, pilot, 0, 0, -1);
  EXPECT_EQ(At(40, 40).b, 0x55);
  EXPECT_EQ(At(40, 40).r, 10 + 3 * 6);  // the head's own source rectangle
  ClearScreen();
  pilot.equips_[Character::EQUIP_HEAD].reset();
  app_.DrawChara(g, 40, 40, AppData::RESBODY_HAPPY_R, 0, pilot, 0, 0, -1);
  EXPECT_EQ(SourceAt(40, 40), At2(6, 0));
}

TEST_F(People, ADrinkInHandDrawsFromThePubSet) {
  app_.resPub_ = MakeSet(25, 0);
  PutBank(app_.resPub_, 24, FontBank(4, 2, 2));  // drink 1 seen from the front
  PutBank(app_.resBody_, AppData::RESBODY_DRINK_D, PieceBank(1, {{Piece(0, 6, 0, 0, 0, 0, 1, 1)}}));
  Character pilot(3);
  pilot.head_ = 0;
  pilot.headHeight_ = 2;
  app_.DrawChara(g, 40, 40, AppData::RESBODY_DRINK_D, 0, pilot, 0, 0, -1);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);  // no drink
  pilot.drink_ = 1;
  app_.DrawChara(g, 40, 40, AppData::RESBODY_DRINK_D, 0, pilot, 0, 0, -1);
  EXPECT_EQ(FrameAt(40, 42), 2);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{40, 42, 42, 44}));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(People, ATurnedHeadTakesItsPictureFromTheTurnedBank) {
  app_.resHead_ = MakeSet(0, 1);
  app_.resHead_->img[0] = CoordSheet(40, 40);
  Character pilot(3);
  pilot.head_ = 0;
  // A bank of no set: one 32 px row of the head image per direction.
  PutBank(app_.resBody_, AppData::RESBODY_HEAD, PieceBank(1, {{Piece(0, 0, 0, 0, 6, 2, 5, 5)}}));
  app_.DrawChara(g, 40, 40, AppData::RESBODY_HEAD, 0, pilot, 0, 1, -1);
  EXPECT_EQ(SourceAt(40, 40), At2(6, 34));
  // A bank of a set: the head of the set's bank headDir steps further round.
  ASSERT_EQ(AppData::BODY_SETS[AppData::BODYSET_SIT][1], AppData::RESBODY_SIT_R);
  PutBank(app_.resBody_, AppData::RESBODY_SIT_R, PieceBank(1, {{Piece(0, 0, 0, 0, 6, 2, 5, 5)}}));
  PutBank(app_.resBody_, AppData::BODY_SETS[AppData::BODYSET_SIT][2],
          PieceBank(1, {{Piece(0, 3, 0, 0, 0, 0, 1, 1)}, {Piece(0, 0, 9, 9, 20, 10, 2, 2)}}));
  ClearScreen();
  app_.DrawChara(g, 40, 40, AppData::RESBODY_SIT_R, 0, pilot, 0, 1, -1);
  EXPECT_EQ(SourceAt(40, 40), At2(20, 10));  // its source, the piece's own size and place
  EXPECT_EQ(SourceAt(44, 44), At2(24, 14));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(People, AMissingBankIsAClearError) {
  Character pilot(3);
  pilot.head_ = 0;
  EXPECT_THROW(app_.DrawChara(g, 40, 40, AppData::RESBODY_RUN, 0, pilot, 0, 0, -1), sys::ArgumentOutOfRangeException);
  pilot.head_ = -1;
  pilot.talk_ = 0;
  EXPECT_THROW(app_.DrawResident(g, 40, 40, AppData::RESRESIDENT_WALK_R, 0, pilot), sys::ArgumentOutOfRangeException);
  app_.resBody_.reset();
  pilot.head_ = 0;
  EXPECT_THROW(app_.DrawChara(g, 40, 40, AppData::RESBODY_SIT_R, 0, pilot, 0, 0, -1), sys::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace gametest

// The wappen aura over people.
namespace gametest {
namespace {

class WappenAura : public People {
 protected:
  void SetUp() override {
    People::SetUp();
    SetBank(AppData::RESCOM_WAPPEN_AURA, FontBank(4, 6, 6));
    PutBank(app_.resBody_, AppData::RESBODY_HAPPY_D, FontBank(1, 1, 1));
    app_.wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>{nullptr, std::make_shared<game::WappenData>()};
    pilot_.head_ = 0;
    pilot_.type_ = Character::TYPE_PC;
  }
  int32_t AuraFrame(int32_t sebId) {
    ClearScreen();
    app_.DrawHuman(g, 30, 30, sebId, 0, pilot_, 0, 0, -1);
    return FrameAt(31, 31);
  }
  Character pilot_{3};
};

class IdForm : public orvel::FormBase {
 public:
  explicit IdForm(int32_t id) : orvel::FormBase(id) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

TEST_F(WappenAura, ShowsForTheLeaderWithAWappenOnTheBodiesThatHaveIt) {
  ASSERT_EQ(AppData::BODY_PARAMS[AppData::RESBODY_STAND_D][AppData::BODYPARAM_SPIRIT], 1);
  ASSERT_EQ(AppData::BODY_PARAMS[AppData::RESBODY_HAPPY_D][AppData::BODYPARAM_SPIRIT], 2);
  ASSERT_EQ(AppData::BODY_PARAMS[AppData::RESBODY_SIT_R][AppData::BODYPARAM_SPIRIT], 0);
  auto& loop = game::FormManager::GetInstance().loopCounter_;
  std::vector<int32_t> frames;
  for (int32_t counter : {0, 2, 4, 6, 8, 9}) {
    loop = counter;
    frames.push_back(AuraFrame(AppData::RESBODY_STAND_D));
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 0, 0}));  // every 2 counts, round the bank's 4 frames
  loop = 2;
  EXPECT_EQ(AuraFrame(AppData::RESBODY_SIT_R), -1);  // a body without the aura
  pilot_.type_ = Character::TYPE_PUPIL;
  EXPECT_EQ(AuraFrame(AppData::RESBODY_STAND_D), 1);

  // Without an owned wappen, or with an aura of the pilot's own, none.
  const auto wappens = app_.wappenData_;
  app_.wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>{nullptr};
  EXPECT_EQ(AuraFrame(AppData::RESBODY_STAND_D), -1);
  app_.wappenData_ = wappens;
  pilot_.auraLevel_ = 3;
  ClearScreen();
  app_.DrawHuman(g, 30, 30, AppData::RESBODY_STAND_D, 0, pilot_, 0, 0, -1);
  EXPECT_EQ(FrameAt(31, 31), 2 * 3 + 1);  // the aura's own frame, not the wappen's
}

TEST_F(WappenAura, TheSecondModeShowsOnlyOverTheResultScreen) {
  game::FormManager::GetInstance().loopCounter_ = 2;
  EXPECT_EQ(AuraFrame(AppData::RESBODY_HAPPY_D), -1);  // no form at all
  auto& forms = game::FormManager::GetInstance();
  forms.Push(std::make_shared<IdForm>(AppData::FORMID_RESULT));
  EXPECT_EQ(AuraFrame(AppData::RESBODY_HAPPY_D), 1);
  game::FormManager::ResetForTest();
  auto& other = game::FormManager::GetInstance();
  other.Push(std::make_shared<IdForm>(AppData::FORMID_GAME));
  other.Push(std::make_shared<IdForm>(AppData::FORMID_RESULT));  // above the bottom: not the result screen
  EXPECT_EQ(AuraFrame(AppData::RESBODY_HAPPY_D), -1);
}

}  // namespace
}  // namespace gametest

// Coloured outlines around a figure.
namespace gametest {
namespace {

class Outlines : public Sprites {
 protected:
  // The screen under a blue ground, so that what the outline leaves
  // transparent shows.
  void Ground() {
    g.SetColor(0, 0, 255);
    g.FillRect(0, 0, 240, 240);
  }
  static char Kind(int32_t x, int32_t y) {
    const auto p = At(x, y);
    if (p.r > 200 && p.g < 50 && p.b < 50) return 'r';
    if (p.g > 200 && p.r < 50 && p.b < 50) return 'g';
    if (p.b > 200 && p.r < 50 && p.g < 50) return 'b';
    return '?';
  }
  // The kinds of row y from x0 to x1 inclusive.
  static std::string Row(int32_t y, int32_t x0, int32_t x1) {
    std::string row;
    for (int32_t x = x0; x <= x1; ++x) row += Kind(x, y);
    return row;
  }
};

TEST_F(Outlines, ARingOfTheLineWidthSurroundsTheFrameAndLeavesItsInside) {
  Ground();
  // The 4 x 5 piece lies at (31, 32); a ring 2 wide runs from 29 to 36 and
  // from 30 to 38.
  app_.DrawOutline(g, 30, 30, *pack->seb[0], pack->img, 0, 2, 0xFF0000);
  EXPECT_EQ(Row(30, 28, 37), "brrrrrrrrb");
  EXPECT_EQ(Row(34, 28, 37), "brrbbbbrrb");
  EXPECT_EQ(Row(38, 28, 37), "brrrrrrrrb");
  EXPECT_EQ(Row(39, 28, 37), "bbbbbbbbbb");
  ASSERT_TRUE(app_.imgOutline1_);
  const auto work = app_.imgOutline1_;
  // A smaller figure reuses the work images; a larger one replaces them.
  app_.DrawOutline(g, 30, 30, *pack->seb[0], pack->img, 0, 1, 0xFF0000);
  EXPECT_EQ(app_.imgOutline1_, work);
  app_.DrawOutline(g, 30, 30, *pack->seb[0], pack->img, 0, 3, 0xFF0000);
  EXPECT_NE(app_.imgOutline1_, work);
  EXPECT_GE(app_.imgOutline1_->GetWidth(), 10);
}

TEST_F(Outlines, BanksAreOutlinedAsOneFigureAndBlackShowsNothing) {
  Ground();
  // The same bank twice, the second 6 to the right: one ring around both,
  // the 2 px gap between them taken by their rings.
  orvel::Seb& bank = *pack->seb[0];
  app_.DrawOutline(g, 30, 60, {&bank, &bank}, {pack->img, pack->img}, {0, 0}, {{{0, 0}}, {{6, 0}}}, 1, 0x00FF00);
  EXPECT_EQ(Row(64, 29, 42), "bgbbbbggbbbbgb");
  EXPECT_EQ(Row(61, 29, 42), "bggggggggggggb");
  ClearScreen();
  Ground();
  app_.DrawOutline(g, 30, 30, bank, pack->img, 0, 2, 0x000000);
  EXPECT_EQ(Row(30, 28, 37), "bbbbbbbbbb");
}

TEST_F(Outlines, AnImageRectangleHasItsRingToo) {
  Ground();
  app_.DrawOutline(g, 50, 50, pack->img[0], 2, 3, 4, 5, 1, 0xFF0000);
  EXPECT_EQ(Row(49, 48, 55), "brrrrrrb");
  EXPECT_EQ(Row(52, 48, 55), "brbbbbrb");
  EXPECT_EQ(Row(55, 48, 55), "brrrrrrb");
}

}  // namespace
}  // namespace gametest

// The wappen aura of other teams' pilots, read from the one game state.
namespace gametest {
namespace {

class GuestWappenAura : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(0);
    SetBank(AppData::RESCOM_WAPPEN_AURA, FontBank(4, 6, 6));
    App().resCom_ = pack;
    App().resBody_ = MakeSet(28, 0);
    PutBank(App().resBody_, AppData::RESBODY_STAND_D, FontBank(1, 1, 1));
    auto wappen = std::make_shared<game::WappenData>();
    wappen->photoGraph_ = u"star";
    wappen->auraRatio_ = 5;
    App().wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>{wappen};
    guest_.head_ = 0;
    guest_.type_ = Character::TYPE_NETWORK;
  }
  void TearDown() override {
    game::FormManager::ResetForTest();
    SceneWorld::TearDown();
  }
  Character guest_{12};
};

TEST_F(GuestWappenAura, ShowsWhenTheGuestsTeamCarriesAWappen) {
  game::FormManager::GetInstance().loopCounter_ = 4;
  guest_.belongTeam_ = u"<pic=star>Hawks";
  App().DrawHuman(g, 30, 30, AppData::RESBODY_STAND_D, 0, guest_, 0, 0, -1);
  EXPECT_EQ(FrameAt(31, 31), 2);
  ClearScreen();
  guest_.belongTeam_ = u"Hawks";
  App().DrawHuman(g, 30, 30, AppData::RESBODY_STAND_D, 0, guest_, 0, 0, -1);
  EXPECT_EQ(FrameAt(31, 31), -1);
}

}  // namespace
}  // namespace gametest
