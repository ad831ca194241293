// Composing a creature's photograph on the software device: a meadow stage
// whose ground and creature pictures come from the archives, read back from
// the returned image.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture.h"
#include "framework/graphics/Image.h"
#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "game/model/ShapeData.h"
#include "tests/support/Bytes.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::CreatureData;

constexpr int32_t GREEN = 5, RED = 6, GROUND = 2;

std::vector<uint8_t> SolidPng(int32_t w, int32_t h, engine::Color32 c) {
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  texture->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(w) * static_cast<size_t>(h), c));
  return texture->EncodeToPNG();
}

class PhotoMaking : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    AppData& a = App();
    // The meadow's ground: a 200 x 10 piece of stage image 2, cut from the
    // stage archive.
    a.resStage_ = MakeSet(30, 4);
    a.stageImageFiles_ = game::StringArray(4);
    a.stageImageFiles_[GROUND] = u"ground.png";
    PutBank(a.resStage_, 14, PieceBank(1, {{Piece(0, GROUND, -100, 0, 0, 0, 200, 10)}}));
    WriteStageArchive(true);

    area_->baseLandform_ = game::AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    a.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area_};

    a.resCreature_ = MakeSet(101, 0);
    a.creatureImages_ = AppData::ImageTable(8);
    a.creatureImageFiles_ = game::StringArray(8);
    a.creatureImageFiles_[GREEN] = u"green.png";
    a.creatureImageFiles_[RED] = u"red.png";
    a.creatureShape_ = sys::Array<game::ShapeDataPtr>(102);
    WriteCreatureImage("green.png", {0, 200, 0, 255});
    WriteCreatureImage("red.png", {200, 0, 0, 255});
    Creature(20, 20);
  }
  // A creature of the given picture size: frames 0 and 1 show the green
  // picture, frame 2 (its attack pose) the red one, all placed on the render
  // rectangle of its flight pose.
  void Creature(int16_t w, int16_t h) {
    creature_ = std::make_shared<CreatureData>();
    creature_->id_ = 7;
    creature_->status_ = sys::Array<int32_t>(CreatureData::STATUS_END);
    creature_->seb_ = 0;
    creature_->image_ = -1;
    const int16_t x = static_cast<int16_t>(-w / 2), y = static_cast<int16_t>(-h);
    PutBank(App().resCreature_, 100,
            PieceBank(3, {{Piece(0, GREEN, x, y, 0, 0, w, h), Piece(1, GREEN, x, y, 0, 0, w, h),
                           Piece(2, RED, x, y, 0, 0, w, h)}}));
    auto shape = std::make_shared<game::ShapeData>();
    for (int32_t type = 0; type < 3; ++type) {
      auto pose = std::make_shared<game::ShapePattern>();
      pose->type_ = type;
      *pose->renderRect_ = {x, y, w, h};
      pose->domainRect_ = std::make_shared<std::array<int32_t, 4>>(std::array<int32_t, 4>{x, y, w, h});
      shape->patterns_[static_cast<size_t>(type)] = pose;
    }
    App().creatureShape_[creature_->GetShapeIndex()] = shape;
    WriteCreatureImage("green.png", {0, 200, 0, 255}, w, h);
    WriteCreatureImage("red.png", {200, 0, 0, 255}, w, h);
  }
  void WriteCreatureImage(const std::string& name, engine::Color32 c, int32_t w = 20, int32_t h = 20) {
    const auto folder = temp_.Path() / "assets" / "Data" / "creature";
    fs::create_directories(folder);
    testsupport::WriteFileBytes(folder / name, SolidPng(w, h, c));
  }
  void WriteStageArchive(bool withGround) {
    WriteResourceArchive(temp_.Path(), "stage",
                         {{.name = withGround ? "ground.png" : "other.png",
                           .content = SolidPng(200, 10, {0xC0, 0x60, 0x20, 255}),
                           .flag = 0,
                           .size = std::nullopt}});
  }
  std::shared_ptr<orvel::Image> Photo(int32_t rank) { return App().MakePhoto(creature_, stage_, rank); }
  static uint32_t Rgb(const std::shared_ptr<orvel::Image>& image, int32_t x, int32_t y) {
    return static_cast<uint32_t>(image->GetRGBPixel(x, y)) & 0xFFFFFFu;
  }
  // The columns and rows of the photograph whose pixels are mostly the
  // channel's colour (green: 1, red: 0): {left, top, right, bottom}
  // inclusive, or -1s for none.
  static std::array<int32_t, 4> Bounds(const std::shared_ptr<orvel::Image>& image, int32_t channel) {
    std::array<int32_t, 4> b{-1, -1, -1, -1};
    for (int32_t y = 0; y < image->GetHeight(); ++y) {
      for (int32_t x = 0; x < image->GetWidth(); ++x) {
        const uint32_t p = Rgb(image, x, y);
        const int32_t r = static_cast<int32_t>(p >> 16 & 0xFF), gr = static_cast<int32_t>(p >> 8 & 0xFF),
                      bl = static_cast<int32_t>(p & 0xFF);
        const int32_t want = channel == 1 ? gr : r, other = channel == 1 ? r : gr;
        if (want < 100 || other > 40 || bl > 40) continue;
        if (b[0] == -1 || x < b[0]) b[0] = x;
        if (b[1] == -1) b[1] = y;
        b[2] = std::max(b[2], x);
        b[3] = y;
      }
    }
    return b;
  }

  std::shared_ptr<game::AreaData> area_ = std::make_shared<game::AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
  std::shared_ptr<CreatureData> creature_;
};

TEST_F(PhotoMaking, AGroundCreatureStandsCentredOverTheStagesGround) {
  const auto photo = Photo(CreatureData::PHOTORANK_A);
  ASSERT_EQ(photo->GetWidth(), AppData::PHOTO_IMAGE_WIDTH);
  ASSERT_EQ(photo->GetHeight(), AppData::PHOTO_IMAGE_HEIGHT);
  const auto green = Bounds(photo, 1);
  ASSERT_NE(green[0], -1);
  // 20 px of the 77 px render, twice as large in the photograph, about
  // the middle (the raised camera's perspective moves it a little).
  EXPECT_NEAR(green[2] - green[0] + 1, 40, 2);
  EXPECT_NEAR((green[0] + green[2]) / 2, AppData::PHOTO_IMAGE_WIDTH / 2, 4);
  EXPECT_EQ(Bounds(photo, 0)[0], -1);  // not in its attack pose
  // The ground was loaded from the stage archive for the shot.
  bool ground = false;
  for (int32_t y = 0; y < photo->GetHeight() && !ground; ++y) ground = Rgb(photo, 4, y) == 0xC06020u;
  EXPECT_TRUE(ground);
}

TEST_F(PhotoMaking, WhatTheShotLoadedIsReleasedAndTheSceneLeavesNothingBehind) {
  AppData& a = App();
  auto kept = std::make_shared<game::ShapeData>();
  a.creatureShape_[101] = kept;  // another creature's shape
  const auto photo = Photo(CreatureData::PHOTORANK_A);
  EXPECT_FALSE(a.creatureImages_[GREEN]);
  EXPECT_FALSE(a.creatureImages_[RED]);
  EXPECT_FALSE(a.resStage_->img[GROUND]);
  EXPECT_FALSE(a.creatureShape_[101]);
  EXPECT_TRUE(a.creatureShape_[creature_->GetShapeIndex()]);
  EXPECT_TRUE(a.fighters_.empty());
  for (int32_t list = 0; list < 5; ++list) EXPECT_EQ(a.gameObjectSize_[list], 0) << list;

  // Images loaded before the shot stay.
  const auto own = CoordSheet(20, 20);
  a.creatureImages_[GREEN] = own;
  Photo(CreatureData::PHOTORANK_A);
  EXPECT_EQ(a.creatureImages_[GREEN], own);
  EXPECT_FALSE(own->IsDisposed());
}

// A bank's picture listed with an empty name goes by its number's default
// name ("en_00.gif" for 100, read from its PNG), as the list gives it when
// the file is named so; a number below 100 has no default and stays
// unloaded.
TEST_F(PhotoMaking, ABankPieceUnderTheDefaultNameIsLoadedForTheShot) {
  AppData& a = App();
  constexpr int16_t DEFAULT_NAMED = 100, UNNAMED = 4;
  a.creatureImages_ = AppData::ImageTable(DEFAULT_NAMED + 1);
  a.creatureImageFiles_ = game::StringArray(DEFAULT_NAMED + 1);
  a.creatureImageFiles_[DEFAULT_NAMED] = u"";
  a.creatureImageFiles_[UNNAMED] = u"";
  PutBank(a.resCreature_, 100,
          PieceBank(2, {{Piece(0, DEFAULT_NAMED, -10, -20, 0, 0, 20, 20), Piece(1, DEFAULT_NAMED, -10, -20, 0, 0, 20, 20),
                         Piece(1, UNNAMED, -10, -20, 0, 0, 20, 20)}}));
  WriteCreatureImage("en_00.png", {0, 200, 0, 255});
  const std::vector<int32_t> loaded = a.LoadPhotoCreatureImages(*creature_);
  EXPECT_EQ(loaded, std::vector<int32_t>{DEFAULT_NAMED});
  EXPECT_TRUE(a.creatureImages_[DEFAULT_NAMED]);
  EXPECT_FALSE(a.creatureImages_[UNNAMED]);
  a.creatureImages_[DEFAULT_NAMED] = nullptr;

  const auto photo = Photo(CreatureData::PHOTORANK_A);
  EXPECT_NE(Bounds(photo, 1)[0], -1) << "the creature is in the photo";
}

TEST_F(PhotoMaking, GradesPoseBlurOrHideTheCreature) {
  const auto sharp = Photo(CreatureData::PHOTORANK_A);
  const auto a = Bounds(sharp, 1);
  ASSERT_NE(a[0], -1);

  // C: half a view to the right, so the creature stands half outside.
  const auto c = Bounds(Photo(CreatureData::PHOTORANK_C), 1);
  ASSERT_NE(c[0], -1);
  EXPECT_NEAR(c[0] - a[0], AppData::PIC_WIDTH, 3);
  EXPECT_EQ(c[2], AppData::PHOTO_IMAGE_WIDTH - 1);

  // B: in place, its edge softened.
  const auto b = Photo(CreatureData::PHOTORANK_B);
  EXPECT_NE(Rgb(b, a[0] - 1, a[3] - 1), Rgb(sharp, a[0] - 1, a[3] - 1));
  EXPECT_EQ(Rgb(b, (a[0] + a[2]) / 2, (a[1] + a[3]) / 2), Rgb(sharp, (a[0] + a[2]) / 2, (a[1] + a[3]) / 2));

  // S: the attack pose (frame 2) of a creature whose attack does not loop.
  const auto s = Photo(CreatureData::PHOTORANK_S);
  EXPECT_EQ(Bounds(s, 1)[0], -1);
  EXPECT_EQ(Bounds(s, 0), a);

  // -1: the stage alone.
  const auto none = Photo(-1);
  EXPECT_EQ(Bounds(none, 1)[0], -1);
  EXPECT_EQ(Bounds(none, 0)[0], -1);
}

TEST_F(PhotoMaking, ASkyCreatureIsShotAtItsHeightWithoutTheGroundShift) {
  // The camera is at the creature's height and nothing is shifted: the
  // centred creature sits in the middle of the photograph both ways.
  creature_->baseArea_ = CreatureData::AREA_SKY;
  const auto sky = Bounds(Photo(CreatureData::PHOTORANK_A), 1);
  ASSERT_NE(sky[0], -1);
  EXPECT_NEAR((sky[0] + sky[2] + 1) / 2.0, AppData::PHOTO_IMAGE_WIDTH / 2.0, 1);
  EXPECT_NEAR((sky[1] + sky[3] + 1) / 2.0, AppData::PHOTO_IMAGE_HEIGHT / 2.0, 1);
  // A ground creature is seen from 60 above, its picture lowered by 30.
  creature_->baseArea_ = CreatureData::AREA_LAND;
  const auto ground = Bounds(Photo(CreatureData::PHOTORANK_A), 1);
  ASSERT_NE(ground[0], -1);
  EXPECT_GT(ground[3], sky[3]);
}

TEST_F(PhotoMaking, ACreatureWiderThanTheViewIsShotZoomedOut) {
  Creature(154, 20);
  const auto photo = Photo(CreatureData::PHOTORANK_A);
  ASSERT_EQ(photo->GetWidth(), AppData::PHOTO_IMAGE_WIDTH);
  const auto green = Bounds(photo, 1);
  // Rendered at 200 % of the view, 154 x 152, without a resize: the
  // creature fills the width at its own size.
  EXPECT_LE(green[0], 1);
  EXPECT_GE(green[2], AppData::PHOTO_IMAGE_WIDTH - 2);
  EXPECT_NEAR(green[3] - green[1] + 1, 20, 2);
}

// A creature drawn from one image whose number no file stands for (none
// listed, no default name below 100) is shot without it: the stage still
// shows and nothing is loaded or left behind.
TEST_F(PhotoMaking, ACreatureImageNoFileStandsForLeavesTheCreatureOutOfThePhoto) {
  creature_->image_ = 3;
  std::shared_ptr<orvel::Image> photo;
  ASSERT_NO_THROW(photo = Photo(CreatureData::PHOTORANK_A));
  ASSERT_TRUE(photo);
  EXPECT_EQ(Bounds(photo, 1)[0], -1) << "no creature";
  EXPECT_FALSE(App().creatureImages_[3]);
  EXPECT_TRUE(App().fighters_.empty());
}

TEST_F(PhotoMaking, AMissingStageArchiveStillGivesAPhotoAMissingCreatureImageFails) {
  WriteStageArchive(false);
  const auto photo = Photo(CreatureData::PHOTORANK_A);
  EXPECT_NE(Bounds(photo, 1)[0], -1);
  for (int32_t y = 0; y < photo->GetHeight(); ++y) ASSERT_NE(Rgb(photo, 4, y), 0xC06020u) << y;

  AppData& a = App();
  a.creatureImageFiles_[RED] = u"lost.png";
  EXPECT_THROW(Photo(CreatureData::PHOTORANK_A), sys::Exception);
  EXPECT_FALSE(a.creatureImages_[GREEN]);  // released again
  EXPECT_TRUE(a.fighters_.empty());
}

}  // namespace
}  // namespace gametest
