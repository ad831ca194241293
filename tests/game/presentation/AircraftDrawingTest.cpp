// Fighters, single aircraft through the per-frame cache and emblem images,
// over the one AppData of a fresh game world.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/model/ShapeData.h"

#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/CreatureData.h"
#include "game/data/AirplaneData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "tests/support/game/FighterKit.h"
#include "tests/support/game/SceneKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScreenPixels.h"

namespace gametest {
namespace {

using game::AppData;
using game::Fighter;
using Place = std::optional<std::pair<int32_t, int32_t>>;

Place At2(int32_t u, int32_t v) { return std::make_pair(u, v); }

class Aircraft : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    App().resAirplane_ = MakeSet(AppData::RESAIRPLANE_00 + 1, 20);
    for (int32_t t : {5, 10}) App().resAirplane_->img[t] = CoordSheet(60, 60);
    model_->image_ = 0;
    plane_->Init(model_, 0);
    // The model's three poses draw frames 0 to 2 of its bank.
    auto shape = std::make_shared<game::ShapeData>();
    auto pose = [](int32_t type) {
      auto pattern = std::make_shared<game::ShapePattern>();
      pattern->type_ = type;
      pattern->frame_ = type;
      return pattern;
    };
    shape->patterns_ = {pose(0), pose(1), pose(2)};
    const int32_t index = model_->GetShapeIndex();
    App().airplaneShape_ = sys::Array<game::ShapeDataPtr>(index + 1);
    App().airplaneShape_[index] = shape;
  }
  // The model's bank: the given lines in each frame 0-2 (one per shape
  // pattern).
  void ModelBank(std::vector<std::vector<democontent::bank::Rec>> lines) {
    for (auto& line : lines) {
      const democontent::bank::Rec r = line.at(0);
      line.clear();
      for (int16_t f = 0; f < 3; ++f) {
        line.push_back(r);
        line.back().frame = f;
      }
    }
    PutBank(App().resAirplane_, AppData::RESAIRPLANE_00, PieceBank(3, lines));
  }
  Fighter MakeFighter() {
    Fighter f;
    f.Init(Fighter::COORDTYPE_LAND, plane_, 0, nullptr, 0, 0, 100, false, Fighter::DIR_RIGHT);
    return f;
  }

  std::shared_ptr<game::AirplaneData> model_ = std::make_shared<game::AirplaneData>();
  std::shared_ptr<game::Airplane> plane_ = std::make_shared<game::Airplane>();
};

TEST_F(Aircraft, ATyreSlidesOutByTheTyreDownRatio) {
  ModelBank({{Piece(0, 10, 0, 0, 0, 0, 4, 20)}});
  struct Case {
    int32_t ratio, roll;
    int32_t litBottom;  // exclusive, 0 for nothing
    Place top;
  };
  // A 20 px tyre at ratio 50 is drawn 10 px high from 10 px lower in its
  // image, 15 further while it rolls an odd step; at ratio 0 not at all.
  for (const Case& c : {Case{50, 0, 40, At2(0, 10)}, Case{50, 1, 40, At2(0, 25)}, Case{100, 0, 50, At2(0, 0)},
                       Case{0, 0, 0, Place()}}) {
    ClearScreen();
    Fighter f = MakeFighter();
    f.tireDownRaio_ = c.ratio;
    f.tireRoll_ = c.roll;
    f.subduction_ = 4;  // tyres never sink
    App().DrawFighter(g, 30, 30, f, 0, 0);
    const auto lit = testsupport::ScreenLitBounds();
    if (c.litBottom == 0) {
      EXPECT_EQ(lit[2], -1) << c.ratio;
      continue;
    }
    EXPECT_EQ(lit, (std::array<int32_t, 4>{30, 30, 34, c.litBottom})) << c.ratio;
    EXPECT_EQ(SourceAt(30, 30), c.top) << c.ratio;
  }
}

TEST_F(Aircraft, LayerRangesAreClampedToTheBank) {
  std::vector<std::vector<democontent::bank::Rec>> lines;
  for (int16_t k = 0; k < 8; ++k) lines.push_back({Piece(0, 5, static_cast<int16_t>(5 * k), 0, k, 0, 3, 3)});
  ModelBank(lines);
  Fighter f = MakeFighter();
  App().DrawFighter(g, 20, 20, f, 0, 0, 0, 100);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{20, 20, 58, 23}));
  ClearScreen();
  App().DrawFighter(g, 20, 20, f, 0, 0, 5, 3);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
  ClearScreen();
  App().DrawFighter(g, 20, 20, f, 0, 0, 2, 3);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{30, 20, 38, 23}));
}

TEST_F(Aircraft, AFighterSinksUnlessDrawnAsItsShadow) {
  ModelBank({{Piece(0, 5, 0, 0, 0, 0, 3, 3)}});
  Fighter f = MakeFighter();
  f.subduction_ = 4;
  App().DrawFighter(g, 20, 20, f, 0, 0);
  EXPECT_EQ(testsupport::ScreenLitBounds()[1], 24);
  ClearScreen();
  App().DrawFighter(g, 20, 20, f, 0, 1);
  EXPECT_EQ(testsupport::ScreenLitBounds()[1], 20);
}

TEST_F(Aircraft, EveryScaleDrawnInAFrameHasItsEntryUntilAFramePassesWithoutIt) {
  ModelBank({{Piece(0, 5, 2, 3, 7, 8, 3, 3)}});
  AppData& a = App();
  const auto draw = [&](int32_t scale) {
    a.DrawAirplane(g, 50, 60, 0, Fighter::COORDTYPE_CENTER, plane_, 1, nullptr, 0, scale, 0, 0, false);
  };
  app.SetTotalFrames(10);
  draw(100);
  draw(50);
  draw(100);
  EXPECT_EQ(a.fighterCache_.size(), 2u);
  EXPECT_TRUE(a.fighters_.empty());
  EXPECT_EQ(SourceAt(52, 63), At2(7, 8));  // drawn through the depth list at its place

  app.SetTotalFrames(11);
  a.UpdateFighterCache();
  EXPECT_EQ(a.fighterCache_.size(), 2u);  // one frame behind is kept
  app.SetTotalFrames(12);
  a.UpdateFighterCache();
  EXPECT_TRUE(a.fighterCache_.empty());
}

TEST_F(Aircraft, AChangedWeaponBuildsAFreshFighterAndLandingLowersTheTyres) {
  ModelBank({{Piece(0, 5, 0, 0, 0, 0, 3, 3)}});
  AppData& a = App();
  plane_->parts_[game::Airplane::PARTS_ARMS] = sys::Array<game::PartsPtr>{std::make_shared<game::Parts>()};
  a.DrawAirplane(g, 50, 60, 0, Fighter::COORDTYPE_LAND, plane_, 0, nullptr, 0, 100, 0, 0, false);
  ASSERT_EQ(a.fighterCache_.size(), 1u);
  const auto first = a.fighterCache_[0].Fighter;
  EXPECT_EQ(first->tireDownRaio_, 100);
  first->tireDownRaio_ = 30;
  a.DrawAirplane(g, 50, 60, 0, Fighter::COORDTYPE_LAND, plane_, 0, nullptr, 0, 100, 0, 0, false);
  EXPECT_EQ(a.fighterCache_.size(), 1u);
  EXPECT_EQ(first->tireDownRaio_, 100);

  plane_->parts_[game::Airplane::PARTS_ARMS] = sys::Array<game::PartsPtr>{std::make_shared<game::Parts>()};
  a.DrawAirplane(g, 50, 60, 0, Fighter::COORDTYPE_LAND, plane_, 0, nullptr, 0, 100, 0, 0, false);
  ASSERT_EQ(a.fighterCache_.size(), 2u);
  EXPECT_NE(a.fighterCache_[1].Fighter, first);
}

TEST_F(Aircraft, AModelEntryKeepsTheAircraftItMade) {
  ModelBank({{Piece(0, 5, 0, 0, 0, 0, 3, 3)}});
  AppData& a = App();
  a.DrawAirplane(g, 50, 60, 0, Fighter::COORDTYPE_CENTER, model_, 3, 1, nullptr, 0, 100, 0, 0, false);
  a.DrawAirplane(g, 50, 60, 0, Fighter::COORDTYPE_CENTER, model_, 3, 1, nullptr, 0, 100, 0, 0, false);
  // The model entry and the entry of the aircraft made for it.
  ASSERT_EQ(a.fighterCache_.size(), 2u);
  EXPECT_EQ(a.fighterCache_[0].Data, model_);
  EXPECT_EQ(a.fighterCache_[1].Airplane, a.fighterCache_[0].Airplane);
  // The model is painted one way only: colour 0.
  EXPECT_EQ(a.fighterCache_[0].Airplane->color_, 0);
  EXPECT_NE(testsupport::ScreenLitBounds()[2], -1);
}

class Emblems : public Aircraft {
 protected:
  void SetUp() override {
    Aircraft::SetUp();
    App().resParts_ = MakeSet(AppData::RESPARTS_EMBLEM + 1, 1);
    App().resParts_->img[0] = CoordSheet(80, 80);
    PutBank(App().resParts_, AppData::RESPARTS_EMBLEM, PieceBank(1, {{Piece(0, 0, 0, 0, 0, 0, 170, 14)}}));
  }
  // Where an emblem pixel was sampled on the sheet. A bilinear sample at a
  // whole sheet place blends it with its neighbours, half a pixel left and
  // half a pixel down (the sampler's texel centres).
  static void ExpectSampledAt(const std::shared_ptr<orvel::Image>& image, int32_t x, int32_t y, int32_t u, int32_t v) {
    const auto c = static_cast<uint32_t>(image->GetARGBPixel(x, y));
    const float r = static_cast<float>((c >> 16) & 255), gr = static_cast<float>((c >> 8) & 255);
    EXPECT_NEAR((r - 10) / 3, static_cast<float>(u) - 0.5f, 0.35f) << x << "," << y;
    EXPECT_NEAR((gr - 10) / 3, static_cast<float>(v) + 0.5f, 0.35f) << x << "," << y;
  }
};

TEST_F(Emblems, SizesAndTheCellsOfTheSheet) {
  EXPECT_EQ(AppData::GetEmblemSize(1), (std::array<int32_t, 2>{9, 6}));
  EXPECT_EQ(AppData::GetEmblemSize(0), (std::array<int32_t, 2>{17, 6}));
  AppData& a = App();
  const auto large = a.MakeEmblemImage(12, 0, 0, 0, 100, 100);
  EXPECT_EQ(large->GetWidth(), 17);
  EXPECT_EQ(large->GetHeight(), 6);
  ExpectSampledAt(large, 0, 0, 34, 7);
  ExpectSampledAt(large, 16, 5, 50, 12);
  // Small emblems: 4 in, in the grid half the piece's height lower.
  const auto small = a.MakeEmblemImage(1, 0, 1, 0, 100, 100);
  EXPECT_EQ(small->GetWidth(), 9);
  ExpectSampledAt(small, 0, 0, 21, 7);
  // Turned at 200 % x 100 %: 12 x 17, the emblem's columns become rows.
  const auto turned = a.MakeEmblemImage(1, 1, 0, 0, 200, 100);
  EXPECT_EQ(turned->GetWidth(), 12);
  EXPECT_EQ(turned->GetHeight(), 17);
  ExpectSampledAt(turned, 0, 0, 17, 5);
  ExpectSampledAt(turned, 0, 16, 33, 5);
}

TEST_F(Emblems, TheBufferKeepsTwentyMostRecentlyUsed) {
  AppData& a = App();
  std::vector<std::shared_ptr<orvel::Image>> made;
  for (int32_t e = 0; e < 20; ++e) made.push_back(a.GetEmblemImage(e, 0, 0, 0, 100, 100));
  ASSERT_EQ(a.emblemBuffer_.size(), 20u);
  // Asked again, the emblem at position 5 (made 6th from last) swaps with the front.
  EXPECT_EQ(a.emblemBuffer_[5].key[0], 14);
  EXPECT_EQ(a.GetEmblemImage(14, 0, 0, 0, 100, 100), made[14]);
  EXPECT_EQ(a.emblemBuffer_[0].key[0], 14);
  EXPECT_EQ(a.emblemBuffer_[5].key[0], 19);
  EXPECT_EQ(a.emblemBuffer_.size(), 20u);
  // A 21st disposes the image at the back, the oldest one.
  EXPECT_TRUE(made[0]->IsLoaded());
  a.GetEmblemImage(20, 0, 0, 0, 100, 100);
  EXPECT_EQ(a.emblemBuffer_.size(), 20u);
  EXPECT_FALSE(made[0]->IsLoaded());
  EXPECT_TRUE(made[1]->IsLoaded());
  EXPECT_EQ(a.SearchEmblemImage(0, 0, 0, 0, 100, 100), nullptr);
  // Another key of the same emblem is another image.
  EXPECT_NE(a.GetEmblemImage(3, 0, 0, 1, 100, 100), made[3]);
}

TEST_F(Emblems, EdgeShadingDarkensTheOuterRows) {
  AppData& a = App();
  const auto plain = a.MakeEmblemImage(0, 0, 0, 0, 100, 100);
  const auto shaded = a.MakeEmblemImage(0, 0, 0, 1, 100, 100);
  const auto red = [](const std::shared_ptr<orvel::Image>& i, int32_t y) {
    return static_cast<int32_t>((static_cast<uint32_t>(i->GetARGBPixel(3, y)) >> 16) & 255);
  };
  EXPECT_NEAR(red(shaded, 0), red(plain, 0) * 140 / 255, 1);
  EXPECT_NEAR(red(shaded, 1), red(plain, 1) * 180 / 255, 1);
  EXPECT_EQ(red(shaded, 3), red(plain, 3));
  EXPECT_NEAR(red(shaded, 5), red(plain, 5) * 140 / 255, 1);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(Emblems, TheRendererDrawsFightersAndEmblemsOfItsRecords) {
  ModelBank({{Piece(0, 5, 2, 3, 7, 8, 3, 3)}});
  AppData& a = App();
  a.fighters_.push_back(std::make_shared<Fighter>(MakeFighter()));
  a.ClearZSortObjects();
  // Fighter 0 at its place, lines 0 to 0; emblem 12 large, 100 % x 100 %.
  a.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FIGHTER, 0, 0, -1, 0, 40, 40, 0, 0);
  a.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_EMBLEM, 12, 1, 0, (100 << 8) | 100, 100, 100);
  a.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
  EXPECT_EQ(SourceAt(42, 43), At2(7, 8));
  ASSERT_EQ(a.emblemBuffer_.size(), 1u);
  EXPECT_EQ(a.emblemBuffer_[0].key, (std::array<int32_t, 6>{12, 0, 0, 0, 100, 100}));
  EXPECT_NE(At(100, 100).r, 0);
  EXPECT_EQ(At(117, 100).r, 0);  // 17 wide
  a.fighters_.clear();
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A model image archive of loose packaged files.
class ModelImages : public Aircraft {
 protected:
  void SetUp() override {
    Aircraft::SetUp();
    App().airplaneImageFiles_ = sys::Array<orvel::StringArray>(102);
    App().airplaneImages_ = sys::Array<AppData::ImageTable>(102);
    for (int32_t t = 100; t < 102; ++t) App().airplaneImages_[t] = AppData::ImageTable(16);
    App().airplaneImageFiles_[100] = orvel::StringArray{u"kite_02.png", u"kite_03.png"};
    App().airplaneImageFiles_[101] = orvel::StringArray{u"wing.png"};
  }
  void WritePng(const std::string& name) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    texture->SetPixels32(std::vector<engine::Color32>(16, engine::Color32{10, 16, 0x99, 255}));
    const auto bytes = texture->EncodeToPNG();
    const auto folder = temp_.Path() / "assets" / "Data" / "airplane";
    fs::create_directories(folder);
    testsupport::WriteFileBytes(folder / name, bytes);
  }
};

TEST_F(ModelImages, ResourceFilesFollowTheBanksPiecesAndTheColour) {
  ModelBank({{Piece(0, 5, 0, 0, 0, 0, 3, 3)}, {Piece(0, 101, 0, 0, 0, 0, 3, 3)}, {Piece(0, 100, 0, 0, 0, 0, 3, 3)},
             {Piece(0, 101, 4, 0, 0, 0, 3, 3)}});
  AppData& a = App();
  EXPECT_EQ(a.GetAirplaneResourceFiles(*plane_, 1), (std::vector<orvel::String>{u"wing.png", u"kite_03.png"}));
  EXPECT_EQ(a.GetAirplaneResourceFiles(*plane_, 9), (std::vector<orvel::String>{u"wing.png", u"kite_03.png"}));
  EXPECT_EQ(a.GetAirplaneResourceFiles(*plane_), (std::vector<orvel::String>{u"wing.png", u"kite_02.png"}));
}

TEST_F(ModelImages, AFailedImageIsRetriedAfterTheNextUpdateNotOnEveryDraw) {
  ModelBank({{Piece(0, 100, 0, 0, 0, 0, 3, 3)}});
  AppData& a = App();
  Fighter f = MakeFighter();
  a.DrawFighter(g, 20, 20, f, 0, 0);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
  WritePng("kite_02.png");
  a.DrawFighter(g, 20, 20, f, 0, 0);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);  // not tried again
  EXPECT_EQ(a.airplaneImages_[100][0], nullptr);

  a.UpdateAirplaneImages(std::vector<std::shared_ptr<game::Airplane>>{plane_}, false);
  ASSERT_NE(a.airplaneImages_[100][0], nullptr);
  a.DrawFighter(g, 20, 20, f, 0, 0);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{20, 20, 23, 23}));
}

TEST_F(ModelImages, UpdateKeepsOnlyWhatTheFightersNeed) {
  WritePng("kite_02.png");
  WritePng("wing.png");
  AppData& a = App();
  ASSERT_TRUE(a.LoadAirplaneImage(100, 0));
  ASSERT_TRUE(a.LoadAirplaneImage(101, 0));
  const auto kite = a.airplaneImages_[100][0];
  // A colour the name list lacks loads nothing.
  EXPECT_THROW(a.LoadAirplaneImage(101, 3), sys::ArgumentOutOfRangeException);

  a.UpdateAirplaneImages(std::vector<std::shared_ptr<game::Airplane>>{plane_}, false);
  EXPECT_EQ(a.airplaneImages_[100][0], kite);
  EXPECT_EQ(a.airplaneImages_[101][0], nullptr);

  // An empty list releases everything; with the hangar the owned aircraft count.
  a.airplanes_.push_back(plane_);
  a.UpdateAirplaneImages(std::vector<std::shared_ptr<game::Airplane>>{}, true);
  EXPECT_EQ(a.airplaneImages_[100][0], kite);
  a.UpdateAirplaneImages(std::vector<std::shared_ptr<game::Airplane>>{}, false);
  EXPECT_EQ(a.airplaneImages_[100][0], nullptr);
  EXPECT_FALSE(kite->IsLoaded());
  a.airplanes_.clear();
}

TEST_F(ModelImages, AColourOutsideThePictureTableIsNeitherMarkedNorLoaded) {
  WritePng("kite_02.png");
  AppData& a = App();
  ASSERT_TRUE(a.LoadAirplaneImage(100, 0));
  const auto kite = a.airplaneImages_[100][0];
  // -1 and a huge index are what a damaged save or another player's plane
  // once carried into this list.
  for (const int32_t colour : {-1, 0x7FFFFFFF}) {
    auto odd = std::make_shared<game::Airplane>(*plane_);
    odd->color_ = colour;
    a.UpdateAirplaneImages(std::vector<std::shared_ptr<game::Airplane>>{plane_, odd}, false);
    EXPECT_EQ(a.airplaneImages_[100][0], kite) << colour;
    EXPECT_EQ(a.ModelImage(100, colour), nullptr) << colour;
  }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(Aircraft, AScaledAircraftGrowsAboutItsAnchor) {
  ModelBank({{Piece(0, 5, 2, 3, 7, 8, 3, 3)}});
  App().DrawAirplane(g, 50, 60, 0, Fighter::COORDTYPE_CENTER, plane_, 1, nullptr, 0, 200, 0, 0, false);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{54, 66, 60, 72}));
  ClearScreen();
  // Facing left mirrors the figure about its anchor.
  App().DrawAirplane(g, 50, 60, 0, Fighter::COORDTYPE_CENTER, plane_, 1, nullptr, 0, 100, 0, Fighter::DIR_LEFT, false);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{45, 63, 48, 66}));
}

}  // namespace
}  // namespace gametest

// Creature bodies, aircraft fitted into boxes, shape upkeep and aircraft
// icons.
namespace gametest {
namespace {

class Boxed : public Aircraft {
 protected:
  void SetUp() override {
    Aircraft::SetUp();
    // The flight pose covers {-10, -5, 20, 10} about the anchor, as its
    // picture does.
    *App().airplaneShape_[model_->GetShapeIndex()]->patterns_[1]->renderRect_ = {-10, -5, 20, 10};
    ModelBank({{Piece(0, 5, -10, -5, 0, 0, 20, 10)}});
  }
};

TEST_F(Aircraft, ACreatureBodyTakesItsPicturesFromTheCreatureSets) {
  AppData& a = App();
  a.resCreature_ = MakeSet(AppData::RESAIRPLANE_00 + 1, 4);
  a.resCreature_->img[3] = CoordSheet(60, 60);
  a.creatureImages_ = AppData::ImageTable(122);
  a.creatureImages_[120] = CoordSheet(60, 60);
  a.creatureImages_[2] = CoordSheet(60, 60);
  auto creature = std::make_shared<game::CreatureData>();
  creature->seb_ = 0;
  // Lines: a set image, an image of its own, one not loaded, and a number
  // below 100 that the set lacks but the creature's own list holds.
  PutBank(a.resCreature_, 100,
          PieceBank(1, {{Piece(0, 3, 0, 0, 0, 0, 3, 3)}, {Piece(0, 120, 10, 0, 5, 5, 3, 3)},
                        {Piece(0, 121, 20, 0, 0, 0, 3, 3)}, {Piece(0, 2, 30, 0, 9, 9, 3, 3)}}));
  Fighter f;
  f.creature_ = creature;
  f.subduction_ = 4;  // a creature does not sink
  a.DrawFighter(g, 30, 30, f, 0, 0);
  EXPECT_EQ(SourceAt(30, 30), At2(0, 0));
  EXPECT_EQ(SourceAt(40, 30), At2(5, 5));
  EXPECT_FALSE(SourceAt(50, 30));
  EXPECT_EQ(SourceAt(60, 30), At2(9, 9));
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{30, 30, 63, 33}));
  ClearScreen();
  a.DrawFighter(g, 30, 30, f, 0, 0, 1, 1);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{40, 30, 43, 33}));
}

TEST(BoxedAirplane, TheScaleOnlyShrinksToKeepTheRectangleInTheBox) {
  const std::array<int32_t, 4> r{-10, -5, 20, 10};
  struct Case {
    const char* what;
    int32_t left, top, right, bottom, scale;
  } cases[] = {
      {"a larger box", 0, 0, 240, 240, 100},
      {"half the width", 45, 0, 55, 240, 50},
      {"a quarter to the right", 0, 0, 52, 240, 20},
      {"the top cut to 2 above", 0, 48, 240, 240, 40},
      {"the bottom cut to 1 below", 0, 0, 240, 51, 20},
      {"an exact fit", 40, 45, 60, 55, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AppData::GetBoxedAirplaneScale(r, 50, 50, c.left, c.top, c.right, c.bottom), c.scale) << c.what;
  }
  // A rectangle without extent on a side gives 0 there rather than failing.
  EXPECT_EQ(AppData::GetBoxedAirplaneScale({0, -5, 0, 10}, 50, 50, 51, 0, 240, 240), 0);
}

TEST_F(Boxed, AScaledAircraftFitsItsBoxAndIsClippedToIt) {
  AppData& a = App();
  a.DrawScaledAirplane(g, 50, 50, plane_, 1, 0, 0, 240, 240);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{40, 45, 60, 55}));
  ClearScreen();
  a.DrawScaledAirplane(g, 50, 50, plane_, 1, 45, 0, 55, 240);
  const auto half = testsupport::ScreenLitBounds();
  EXPECT_EQ(half[0], 45);
  EXPECT_EQ(half[2], 55);
  EXPECT_NEAR(half[3] - half[1], 5, 1);

  // A picture wider than the pose's rectangle is cut at the box.
  ModelBank({{Piece(0, 5, -15, -5, 0, 0, 30, 10)}});
  ClearScreen();
  a.DrawScaledAirplane(g, 50, 50, plane_, 1, 40, 45, 60, 55);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{40, 45, 60, 55}));
  ClearScreen();
  a.DrawAirplane(g, 100, 100, 0, Fighter::COORDTYPE_CENTER, plane_, 1, nullptr, 3, 100, 0, 0, false);
  EXPECT_EQ(testsupport::ScreenLitBounds()[0], 85);  // the clip was given back
}

TEST_F(Boxed, AnAircraftIconIsCentredInItsBoxWithItsMarks) {
  AppData& a = App();
  a.resCom_ = pack;
  pack->img = sys::Array<std::shared_ptr<orvel::Image>>{CoordSheet(60, 60)};
  SetBank(AppData::RESCOM_ICON_LEVEL, PieceBank(1, {{Piece(0, 0, 0, -3, 40, 40, 3, 3)}}));
  SetBank(AppData::RESCOM_NUM_ICON_LEVEL, FontBank(10, 1, 1));
  SetBank(AppData::RESCOM_STAR, PieceBank(1, {{Piece(0, 0, 0, 0, 50, 50, 2, 2)}}));
  a.DrawIcon(g, 100, 100, plane_, 1, 0, 0, 40, 20);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{110, 105, 130, 115}));

  // A box smaller than the aircraft shrinks it.
  ClearScreen();
  a.DrawIcon(g, 100, 100, plane_, 1, 0, 0, 10, 20);
  const auto small = testsupport::ScreenLitBounds();
  EXPECT_NEAR(small[2] - small[0], 10, 1);
  EXPECT_NEAR(small[3] - small[1], 5, 1);
  // The propeller model sits one pixel left. (Each draw on the cleared
  // screen uses a clip other than the last one.)
  ClearScreen();
  model_->isPropeller_ = true;
  a.DrawIcon(g, 110, 100, plane_, 1, 0, 0, 10, 20);
  const auto propeller = testsupport::ScreenLitBounds();
  model_->isPropeller_ = false;
  ClearScreen();
  a.DrawIcon(g, 110, 100, plane_, 1, 0, 0, 10, 30);
  const auto plain = testsupport::ScreenLitBounds();
  EXPECT_EQ(propeller[2], plain[2] - 1);


  // The level plate at the bottom left and the stars of the quality.
  ClearScreen();
  plane_->quality_ = 2;
  a.DrawIcon(g, 100, 100, plane_, 1, 1, 1, 40, 20);
  EXPECT_TRUE(testsupport::ScreenLitBounds()[0] < 100);
  int32_t stars = 0, plates = 0;
  for (int32_t y = 60; y < 130; ++y) {
    for (int32_t x = 50; x < 150; ++x) {
      const auto at = SourceAt(x, y);
      stars += at && at->first == 50 ? 1 : 0;
      plates += at && at->first == 40 ? 1 : 0;
    }
  }
  EXPECT_GT(stars, 0);
  EXPECT_GT(plates, 0);
  ClearScreen();
  plane_->quality_ = 0;
  a.DrawIcon(g, 100, 100, plane_, 1, 0, 1, 40, 20);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{110, 105, 130, 115}));
}

TEST_F(Boxed, UnderALocalScaleTheIconIsDrawnInScreenSpace) {
  AppData& a = App();
  g.PushMatrix(orvel::Matrix::Translate(10, 0).PreScale(2, 2));
  g.PushMatrix(orvel::Matrix::Translate(0, 0));
  a.DrawIcon(g, 0, 0, plane_, 1, 0, 0, 40, 20);
  // The box (0, 0, 40, 20) lands at (10, 0, 80, 40): the aircraft at 200 %
  // in its middle.
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{30, 10, 70, 30}));
  EXPECT_EQ(g.GetLocalMatrixIndex(), 1);
  float x = 1, y = 1;
  g.GetLocalMatrix().MapPoints(x, y);
  EXPECT_FLOAT_EQ(x, 12);
  EXPECT_FLOAT_EQ(y, 2);
  g.PopMatrix();
  g.PopMatrix();

  // The model form draws a fresh aircraft of the model.
  ClearScreen();
  a.DrawIcon(g, 100, 100, model_, 1, 40, 20);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{110, 105, 130, 115}));
}

// A shape file with a flight pattern only: render rectangle {x, -20, 30,
// 20} and no points, outline or scorch marks.
std::vector<uint8_t> FlightShape(int16_t x) {
  std::vector<uint8_t> b = {1, 1};
  for (int16_t v : {x, int16_t{-20}, int16_t{30}, int16_t{20}, int16_t{0}, int16_t{0}, int16_t{0}}) {
    b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    b.push_back(static_cast<uint8_t>(v & 0xFF));
  }
  b.insert(b.end(), {0, 0, 0});
  return b;
}

TEST_F(Aircraft, UpdatingTheResourceLoadsTheShapesOfTheAircraft) {
  AppData& a = App();
  const int32_t index = model_->GetShapeIndex();
  a.airplaneShape_[index] = nullptr;
  a.airplaneShapeFiles_ = orvel::StringArray(index + 1);
  a.airplaneShapeFiles_[index] = u"kite";
  WriteResourceArchive(temp_.Path(), "shape",
                       {{.name = "kite.bin", .content = FlightShape(-7), .flag = 0, .size = std::nullopt}});

  a.UpdateAirplaneResource(std::vector<std::shared_ptr<game::Airplane>>{nullptr});
  EXPECT_FALSE(a.airplaneShape_[index]);
  a.airplanes_ = {plane_};
  a.UpdateAirplaneResource();
  ASSERT_TRUE(a.airplaneShape_[index]);
  EXPECT_EQ((*a.airplaneShape_[index]->patterns_[1]->renderRect_)[0], -7);
  EXPECT_TRUE(a.fighters_.empty());
}

TEST_F(Aircraft, ModelsAndCreaturesLoadTheirShapesOnFirstUse) {
  AppData& a = App();
  const int32_t index = model_->GetShapeIndex();
  a.airplaneShape_[index] = nullptr;
  a.airplaneShapeFiles_ = orvel::StringArray(index + 1);
  a.airplaneShapeFiles_[index] = u"kite";
  game::CreatureData creature;
  creature.seb_ = 1;
  a.creatureShape_ = sys::Array<game::ShapeDataPtr>(102);
  a.creatureShapeFiles_ = orvel::StringArray(102);
  a.creatureShapeFiles_[101] = u"";  // the default name, "en_01"
  WriteResourceArchive(temp_.Path(), "shape",
                       {{.name = "kite.bin", .content = FlightShape(-7), .flag = 0, .size = std::nullopt},
                        {.name = "en_01.bin", .content = FlightShape(-9), .flag = 0, .size = std::nullopt}});

  const auto plane = model_->GetShape();
  ASSERT_TRUE(plane);
  EXPECT_EQ((*plane->patterns_[1]->renderRect_)[0], -7);
  EXPECT_EQ(a.airplaneShape_[index], plane);
  EXPECT_EQ(model_->GetShape(), plane);  // kept, not read again
  const auto body = creature.GetShape();
  ASSERT_TRUE(body);
  EXPECT_EQ((*body->patterns_[1]->renderRect_)[0], -9);
  // A fighter of the model finds the same shape.
  EXPECT_EQ(MakeFighter().GetShape(), plane);
  creature.seb_ = 2;  // past the creature shapes
  EXPECT_EQ(creature.GetShape(), nullptr);
}

}  // namespace
}  // namespace gametest

// The pictures a game load keeps for the owned aircraft, and what building
// their bodies leaves behind (the unit numbers, the random draws of
// enchantment turns, the models' shapes), against building a body for each
// aircraft and passing the bodies themselves.
namespace gametest {
namespace {

class HangarImages : public ModelImages {
 protected:
  static constexpr int32_t ENCHANT_SKILL = 2;

  void SetUp() override {
    ModelImages::SetUp();
    WritePng("kite_02.png");
    WritePng("kite_03.png");
    WritePng("wing.png");
    WriteResourceArchive(temp_.Path(), "shape",
                         {{.name = "kite.bin", .content = FlightShape(-7), .flag = 0, .size = std::nullopt},
                          {.name = "wing.bin", .content = FlightShape(-3), .flag = 0, .size = std::nullopt}});
    wing_->image_ = 1;
    // Painted models keep the colour they are given.
    model_->colorPattern_ = wing_->colorPattern_ = game::AirplaneData::COLORPAT_SOLID;
    AppData& a = App();
    a.airplaneShapeFiles_ = orvel::StringArray(102);
    a.airplaneShapeFiles_[100] = u"kite";
    a.airplaneShapeFiles_[101] = u"wing";
    a.skillData_ = PlainSkills(4);
    // Lasting two to five turns: putting it on draws its turns.
    a.skillData_[ENCHANT_SKILL]->enchantTurn_ = sys::Array<int32_t>{2, 5};
    auto enchant = std::make_shared<game::SpecialEffectData>();
    enchant->enchantSkill_ = ENCHANT_SKILL;
    auto plain = std::make_shared<game::SpecialEffectData>();
    a.specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>{plain, enchant};
  }

  // An owned aircraft of the kite (image 100) or wing (101) model, in a
  // colour, optionally with a fitted part whose special effect puts an
  // enchantment on its body.
  struct Owned {
    bool wing;
    int32_t colour;
    bool enchanting;
  };
  std::shared_ptr<game::Airplane> Make(const Owned& o) {
    auto plane = std::make_shared<game::Airplane>();
    plane->Init(o.wing ? wing_ : model_, o.colour);
    auto part = std::make_shared<game::Parts>();
    part->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{o.enchanting ? 1 : 0, 6, 0, 0}};
    plane->parts_[0] = sys::Array<game::PartsPtr>{part};
    return plane;
  }

  struct Outcome {
    std::vector<std::pair<int32_t, int32_t>> loaded;
    int32_t units = 0;
    int32_t nextDraw = 0;
    std::vector<bool> shapes;  // of images 100 and 101
  };
  // From no picture and no shape loaded, with the generator seeded.
  Outcome Run(const std::function<void()>& update) {
    AppData& a = App();
    for (int32_t t = 100; t < 102; ++t) a.airplaneImages_[t] = AppData::ImageTable(16);
    a.airplaneShape_ = sys::Array<game::ShapeDataPtr>(102);
    game::Util::Randomize(77);
    const int32_t before = Fighter::NUMBER;
    update();
    Outcome out;
    out.units = Fighter::NUMBER - before;
    out.nextDraw = game::Util::Random(1000000);
    for (int32_t t = 100; t < 102; ++t) {
      for (int32_t c = 0; c < 16; ++c) {
        if (a.airplaneImages_[t][c]) out.loaded.emplace_back(t, c);
      }
      out.shapes.push_back(a.airplaneShape_[t] != nullptr);
    }
    return out;
  }

  std::shared_ptr<game::AirplaneData> wing_ = std::make_shared<game::AirplaneData>();
};

TEST_F(HangarImages, TheOwnedAircraftKeepThePicturesAndEffectsTheirBodiesWouldHave) {
  using Slots = std::vector<std::pair<int32_t, int32_t>>;
  struct Case {
    const char* name;
    std::vector<std::optional<Owned>> owned;  // nullopt: an empty entry
    Slots loaded;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"one kite", {Owned{false, 0, false}}, {{100, 0}}},
      {"both colours, a repeat and a wing",
       {Owned{false, 1, false}, Owned{false, 0, false}, Owned{false, 1, false}, Owned{true, 0, false}},
       {{100, 0}, {100, 1}, {101, 0}}},
      // A colour the picture table holds but the name list lacks loads nothing.
      {"a wing in an unnamed colour", {Owned{true, 3, false}, std::nullopt, Owned{false, 0, false}}, {{100, 0}}},
      {"enchanting parts among plain ones",
       {Owned{false, 0, true}, Owned{true, 0, false}, Owned{false, 1, true}},
       {{100, 0}, {100, 1}, {101, 0}}},
      {"only enchanting parts", {Owned{true, 0, true}, Owned{true, 0, true}}, {{101, 0}}},
  };
  AppData& a = App();
  for (const Case& c : cases) {
    std::vector<std::shared_ptr<game::Airplane>> planes;
    for (const auto& o : c.owned) planes.push_back(o ? Make(*o) : nullptr);
    a.airplanes_ = planes;

    const Outcome built = Run([&] {
      std::vector<std::shared_ptr<Fighter>> bodies;
      for (const auto& plane : planes) {
        if (!plane) continue;
        bodies.push_back(std::make_shared<Fighter>());
        bodies.back()->Init(Fighter::COORDTYPE_LAND, plane, 0, nullptr, 100, 3, 100, true, Fighter::DIR_RIGHT);
      }
      a.UpdateAirplaneImages(bodies, false);
    });
    const Outcome hangar = Run([&] { a.UpdateAirplaneImages(std::vector<std::shared_ptr<Fighter>>{}, true); });

    EXPECT_EQ(hangar.loaded, c.loaded) << c.name;
    EXPECT_EQ(hangar.loaded, built.loaded) << c.name;
    EXPECT_EQ(hangar.units, built.units) << c.name;
    EXPECT_EQ(hangar.nextDraw, built.nextDraw) << c.name;
    EXPECT_EQ(hangar.shapes, built.shapes) << c.name;
  }
  a.airplanes_.clear();
}

}  // namespace
}  // namespace gametest
