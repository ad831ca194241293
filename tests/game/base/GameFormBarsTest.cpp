// The base screen's status bars as drawn: every bank used is a picture whose
// pixels name its set, bank and frame, so a pixel tells what was drawn
// there. The top bar (rank, gauges, the stamina clock, the rank-point
// notice), the hangar's capacity strip, the default bottom bar (the store,
// the aircraft, the lab work and the two reminders), and the notice counted
// by the frame update.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "tests/game/base/GameFormTestPeer.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameForm;
using game::GameFormTestPeer;
using game::HangarFloor;
using game::HangarFloorPtr;

// The blue channel of a picture names its set.
constexpr uint8_t kGame = 0x21;
constexpr uint8_t kCom = 0x42;
// The view is 240 x 280.
constexpr int32_t H = 280;
constexpr int64_t kNow = 1700000000000;

// A picture of `frames` bands of w x h, band f in the colour that names
// (set, bank, f): red the bank, green 0x40 + f, blue the set.
std::shared_ptr<orvel::Image> NamedPicture(uint8_t set, int32_t bank, int32_t frames, int32_t w, int32_t h) {
  const int32_t height = h * frames;
  auto texture = std::make_shared<engine::Texture2D>(w, height);
  std::vector<engine::Color32> texels(static_cast<size_t>(w) * static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    const engine::Color32 c{static_cast<uint8_t>(bank), static_cast<uint8_t>(0x40 + y / h), set, 0xFF};
    for (int32_t x = 0; x < w; ++x) texels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(w) + x] = c;
  }
  texture->SetPixels32(texels);
  texture->SetFilterMode(engine::FilterMode::Point);
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  auto image = std::make_shared<orvel::Image>(texture);
  image->SetAlphaType(orvel::Image::ALPHATYPE_OPAQUE);
  return image;
}

// Bank `bank` of the set: frame f a w x h piece of its own picture (the
// set's picture of the same number).
void PutNamed(const std::shared_ptr<orvel::ResourceManager>& set, uint8_t tag, int32_t bank, int32_t frames,
              int16_t w, int16_t h) {
  set->img[bank] = NamedPicture(tag, bank, frames, w, h);
  std::vector<democontent::bank::Rec> recs;
  for (int16_t f = 0; f < frames; ++f) {
    recs.push_back(Piece(f, static_cast<int16_t>(bank), 0, 0, 0, static_cast<int16_t>(f * h), w, h));
  }
  PutBank(set, bank, PieceBank(frames, {recs}));
}

// Floors of a model, built, in grid order two to a row.
void Grid(AppData& app, const std::vector<HangarFloorPtr>& floors) {
  const int32_t rows = static_cast<int32_t>((floors.size() + 1) / 2);
  app.hangar_->floors_ = sys::Array<sys::Array<HangarFloorPtr>>(rows);
  for (int32_t r = 0; r < rows; ++r) app.hangar_->floors_[r] = sys::Array<HangarFloorPtr>(2);
  for (size_t i = 0; i < floors.size(); ++i) {
    floors[i]->xi_ = static_cast<int32_t>(i % 2);
    floors[i]->yi_ = static_cast<int32_t>(i / 2);
    app.hangar_->floors_[static_cast<int32_t>(i / 2)][static_cast<int32_t>(i % 2)] = floors[i];
  }
}

HangarFloorPtr Floor(int32_t model) {
  auto floor = std::make_shared<HangarFloor>();
  floor->modelId_ = model;
  return floor;
}

// A workshop or laboratory at work: percent done, ms left.
HangarFloorPtr Working(int32_t model, int32_t percent, int64_t left) {
  auto floor = Floor(model);
  floor->laboTask_.type_ = game::LaboTask::TYPE_PARTS_REINFORCE;
  floor->laboTask_.totalTime_ = left * 100 / (100 - percent);
  floor->laboTask_.passageTime_ = floor->laboTask_.totalTime_ - left;
  return floor;
}

class Bars : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    clock_ = std::make_shared<testsupport::HeldClock>(kNow);
    scoped_.emplace(clock_);
    orvel::ClockTime::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    AppData& world = App();
    world.InitSystemSaveData();
    world.save_ = AppData::NewGameSave();
    game::GameView::GetInstance().SetScaleRatio(100);
    game::GameView::GetInstance().SetSize(240, H);
    PutFloorModels(world, 5);
    world.hangar_ = std::make_shared<game::Hangar>();
    world.hangar_->floors_ = sys::Array<sys::Array<HangarFloorPtr>>(0);
    world.resGame_ = MakeSet(120, 120);
    world.resCom_ = MakeSet(230, 230);
    // Bars, icons and marks.
    for (const int32_t bank : {1, 16, 54, 55, 77}) PutNamed(world.resGame_, kGame, bank, 8, 3, 3);
    PutNamed(world.resGame_, kGame, 11, 1, 100, 2);   // the rank gauge, lines 16 and 17
    PutNamed(world.resGame_, kGame, 13, 1, 3, 20);    // the stamina column
    PutNamed(world.resGame_, kGame, 53, 2, 40, 2);    // the sweep gauge's frame and fill
    PutNamed(world.resGame_, kGame, 56, 4, 2, 4);     // the work gauge: caps, track, fill
    PutNamed(world.resCom_, kCom, 3, 4, 3, 3);        // the balloon window
    PutNamed(world.resCom_, kCom, 54, 3, 3, 3);       // the recovery mark
    // Number fonts: digits and frame 10 the slash or colon, 5 x 6.
    for (const int32_t font : {65, 83, 84, 88, 164, 176, 177, 178, 179, 194, 195}) {
      PutNamed(world.resCom_, kCom, font, 11, 5, 6);
    }
    // What the aircraft's and the member's bars draw with: type icons, the
    // level frame and caption, the experience and durability gauges.
    PutNamed(world.resCom_, kCom, 117, 8, 3, 3);
    PutNamed(world.resCom_, kCom, 66, 1, 3, 3);
    PutNamed(world.resCom_, kCom, 10, 3, 3, 3);
    PutNamed(world.resCom_, kCom, AppData::RESCOM_GAUGE, 6, 2, 2);
    PutNamed(world.resCom_, kCom, AppData::RESCOM_DURABLE_GAUGE_BG, 3, 2, 4);
    PutNamed(world.resCom_, kCom, AppData::RESCOM_DURABLE_GAUGE, 20, 2, 2);
    // Pictures whose sizes place the member's bar: the bar 12 high, the
    // level frame 10 x 8, the caption 6 high.
    world.resGame_->img[52] = NamedPicture(kGame, 52, 1, 4, 12);
    world.resCom_->img[61] = NamedPicture(kCom, 61, 1, 10, 8);
    world.resCom_->img[37] = NamedPicture(kCom, 37, 1, 4, 6);
    base_ = std::make_shared<GameForm>();
    base_->state_ = GameForm::STATE_PUB;
    world.frmGame_ = base_;
    game::FormManager::GetInstance().Push(base_);
  }
  void TearDown() override {
    App().frmGame_.reset();
    base_.reset();
    scoped_.reset();
    orvel::ClockTime::ResetForTest();
    SceneWorld::TearDown();
  }

  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }

  void Top() {
    ClearScreen();
    GameFormTestPeer::DrawTopBar(*base_, g);
  }
  void Bottom() {
    ClearScreen();
    GameFormTestPeer::DrawBottomBar(*base_, g);
  }

  // The pixel shows frame `frame` of bank `bank` of the set.
  static bool Shows(int32_t x, int32_t y, uint8_t set, int32_t bank, int32_t frame) {
    const engine::Color32 c = At(x, y);
    return c.b == set && c.r == bank && c.g == 0x40 + frame;
  }
  static bool ShowsBank(int32_t x, int32_t y, uint8_t set, int32_t bank) {
    const engine::Color32 c = At(x, y);
    return c.b == set && c.r == bank;
  }
  // The glyphs of a font whose last one ends just left of `right` at line
  // top y: digits, "/" for frame 10; read leftwards while glyphs touch.
  static std::string Text(int32_t right, int32_t y, int32_t font) {
    std::string text;
    for (int32_t x = right - 1; x >= 0 && ShowsBank(x, y + 1, kCom, font); x -= 5) {
      const int32_t frame = At(x, y + 1).g - 0x40;
      text.insert(text.begin(), frame == 10 ? '/' : static_cast<char>('0' + frame));
    }
    return text;
  }
  // Pixels of row y from x0 on that show the frame of a bank.
  static int32_t Run(int32_t x0, int32_t y, uint8_t set, int32_t bank, int32_t frame) {
    int32_t n = 0;
    while (x0 + n < 240 && Shows(x0 + n, y, set, bank, frame)) ++n;
    return n;
  }
  // Pixels of row y that show the frame of a bank.
  static int32_t Count(int32_t y, uint8_t set, int32_t bank, int32_t frame) {
    int32_t n = 0;
    for (int32_t x = 0; x < 240; ++x) n += Shows(x, y, set, bank, frame) ? 1 : 0;
    return n;
  }
  void Planes(int32_t n) {
    App().airplanes_.clear();
    for (int32_t i = 0; i < n; ++i) App().airplanes_.push_back(std::make_shared<game::Airplane>());
  }
  // `bays` aircraft bays, then the other floors.
  void Hangar(int32_t bays, std::vector<HangarFloorPtr> others = {}) {
    std::vector<HangarFloorPtr> floors;
    for (int32_t i = 0; i < bays; ++i) floors.push_back(Floor(HangarFloor::MODEL_PARKING));
    floors.insert(floors.end(), others.begin(), others.end());
    Grid(App(), floors);
  }

  std::shared_ptr<testsupport::HeldClock> clock_;
  std::optional<sys::ScopedClock> scoped_;
  std::shared_ptr<GameForm> base_;
};

// ---- the top bar ----

TEST_F(Bars, TheTopBarShowsRankStaminaAndTheFullMark) {
  Int(AppData::SAVEI_RANK) = 7;
  Int(AppData::SAVEI_STAMINA) = App().GetStaminaMax();
  Top();
  EXPECT_TRUE(Shows(0, 0, kGame, 1, 0)) << "the bar";
  EXPECT_EQ(Text(47, 5, 83), "7");
  EXPECT_EQ(Text(84, 11, 164), std::to_string(App().GetStaminaMax()));
  EXPECT_TRUE(Shows(94, 3, kGame, 77, 0)) << "full: the mark";
  EXPECT_EQ(Text(113, 3, 84), "") << "full: no clock";
  EXPECT_FALSE(ShowsBank(113, 13, kCom, 54)) << "no recovery bonus: no mark";
}

TEST_F(Bars, TheStaminaClockShowsTheSecondsToTheNextPoint) {
  // One point comes back every 300 s; the elapsed time is in ms.
  struct Case {
    int64_t elapsed;
    const char* seconds;
    const char* minutes;  // "" without the colon
  } cases[] = {
      {0, "00", "5"},          {1000, "59", "4"},      {240000, "00", "1"},
      {241000, "59", ""},      {250000, "50", ""},
      {299500, "01", ""},      {400000, "00", ""},     // past the period: 0
      {-100000, "00", "5"},    // a clock set back: no more than the period
  };
  Int(AppData::SAVEI_STAMINA) = 0;
  for (const Case& c : cases) {
    Long(AppData::SAVEL_STAMINA_ELAPSE_TIME) = c.elapsed;
    Top();
    EXPECT_EQ(Text(113, 3, 84), c.seconds) << c.elapsed;
    EXPECT_EQ(Shows(101, 4, kCom, 84, 10), std::string(c.minutes) != "") << c.elapsed;
    EXPECT_EQ(Text(97, 3, 84), c.minutes) << c.elapsed;
    EXPECT_FALSE(ShowsBank(94, 3, kGame, 77)) << "not full: no mark";
  }
}

TEST_F(Bars, TheRankGaugeFillsPerMilleAndIsFullWithoutANextRank) {
  // The next rank lies at rank x 5 + 10 points; none past rank 998.
  struct Case {
    int32_t rank, points, pixels;
  } cases[] = {
      {1, 0, 0}, {1, 7, 50}, {1, 14, 100}, {1, 30, 100}, {3, 6, 25}, {999, 0, 100}, {999, 12345, 100},
  };
  // No stamina: its column leaves the gauge's line 17 alone.
  Int(AppData::SAVEI_STAMINA) = 0;
  for (const Case& c : cases) {
    Int(AppData::SAVEI_RANK) = c.rank;
    Int(AppData::SAVEI_RANKPOINT) = c.points;
    Top();
    EXPECT_EQ(Count(17, kGame, 11, 0), c.pixels) << c.rank << " " << c.points;
    EXPECT_EQ(Shows(10, 17, kGame, 11, 0), c.pixels > 0) << "from x 10";
  }
}

TEST_F(Bars, TheStaminaColumnGrowsUpFromLine21) {
  // At rank 1 the most stamina is 14; the column is 20 high.
  ASSERT_EQ(App().GetStaminaMax(), 14);
  struct Case {
    int32_t stamina, fill;
  } cases[] = {{0, 0}, {1, 2}, {7, 10}, {13, 18}, {14, 20}, {30, 20}};
  for (const Case& c : cases) {
    Int(AppData::SAVEI_STAMINA) = c.stamina;
    Top();
    int32_t rows = 0;
    for (int32_t y = 0; y < 30; ++y) rows += Shows(57, y, kGame, 13, 0) ? 1 : 0;
    EXPECT_EQ(rows, c.fill) << c.stamina;
    if (c.fill > 0) {
      EXPECT_TRUE(Shows(57, 21 - c.fill, kGame, 13, 0) && Shows(57, 20, kGame, 13, 0)) << c.stamina;
    }
  }
}

TEST_F(Bars, TheRankPointNoticeShowsOutsideTheOpeningAndDrawingLeavesItsFrame) {
  struct Case {
    const char* what;
    int32_t state, frame, value;
    bool shown;
  } cases[] = {
      {"in the pub", GameForm::STATE_PUB, 1, 5, true},
      {"in the hangar, late", GameForm::STATE_HANGAR, 59, 5, true},
      {"in the opening", GameForm::STATE_OPEN, 1, 5, false},
      {"ended", GameForm::STATE_PUB, 0, 5, false},
      {"no points", GameForm::STATE_PUB, 3, 0, false},
  };
  for (const Case& c : cases) {
    base_->state_ = c.state;
    Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME) = c.frame;
    Int(AppData::SAVEI_RANKPOINT_NOTICE_VALUE) = c.value;
    Top();
    Top();
    // ":5" centred on x 31, somewhere in lines 10 to 24.
    bool colon = false, five = false;
    for (int32_t y = 5; y < 25; ++y) {
      colon = colon || Shows(27, y, kCom, 65, 10);
      five = five || Shows(33, y, kCom, 65, 5);
    }
    EXPECT_EQ(colon && five, c.shown) << c.what;
    EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME), c.frame) << c.what << ": the picture only reads it";
  }
}

// ---- the hangar's capacity strip ----

TEST_F(Bars, TheStripCountsTheAircraftAgainstTheBays) {
  Hangar(100);
  Planes(3);
  ClearScreen();
  GameFormTestPeer::DrawHangarInfo(*base_, g);
  const int32_t y = GameForm::VIEW_Y + 1;
  EXPECT_TRUE(Shows(0, GameForm::VIEW_Y - 3, kGame, 54, 1));
  EXPECT_TRUE(Shows(0, GameForm::VIEW_Y - 2, kGame, 55, 2));
  EXPECT_EQ(Text(66, y, 176), "100");
  // Three digits: the slash ends at 65 - 24, the count at 56 - 24.
  EXPECT_EQ(Text(41, y, 176), "/");
  EXPECT_EQ(Text(32, y, 176), "3");
  Planes(101);
  ClearScreen();
  GameFormTestPeer::DrawHangarInfo(*base_, g);
  EXPECT_EQ(Text(32, y, 177), "101") << "over the room: the warning font";
}

// ---- the default bottom bar ----

TEST_F(Bars, TheAircraftSlashAndCountMoveEightPixelsPerDigitOfTheMaximum) {
  struct Case {
    int32_t bays;
    bool salvage;
    int32_t ax, slashRight, countRight;
  } cases[] = {
      {100, false, 160, 135, 126},  // ax - 25 and ax - 34
      {100, true, 150, 125, 116},
      {9, false, 160, 151, 142},
      {10, false, 160, 143, 134},
  };
  Planes(3);
  for (const Case& c : cases) {
    Hangar(c.bays);
    App().salvageAirplanes_.clear();
    if (c.salvage) App().salvageAirplanes_.push_back(std::make_shared<game::Airplane>());
    Bottom();
    const int32_t y = H - 16;
    EXPECT_EQ(Text(c.ax, y, 176), std::to_string(c.bays)) << c.bays;
    EXPECT_EQ(Text(c.slashRight, y, 176), "/") << c.bays;
    EXPECT_FALSE(ShowsBank(c.slashRight, y + 1, kCom, 176)) << c.bays << ": the slash ends there";
    EXPECT_EQ(Text(c.countRight, y, 176), "3") << c.bays;
    EXPECT_FALSE(ShowsBank(c.countRight, y + 1, kCom, 176)) << c.bays << ": the count ends there";
    EXPECT_TRUE(Shows(c.salvage ? 91 : 94, H - 19, kGame, 55, 2)) << c.bays;
    EXPECT_EQ(Shows(156, H - 19, kGame, 55, 3), c.salvage) << c.bays;
    EXPECT_EQ(Text(174, y, 177), c.salvage ? "1" : "") << c.bays;
  }
}

TEST_F(Bars, TheStoredItemsCountAgainstTheStoreSevenPixelsPerDigit) {
  // Model 4 stores 100 (or 3) items a floor.
  auto& store = App().floorData_[4];
  store->flag_ = game::FloorData::FLAG_STORE;
  struct Case {
    int32_t room, parts;
    bool overflow;
    int32_t y, slashRight, countRight, countFont;
  } cases[] = {
      {100, 5, false, H - 14, 55, 47, 178},
      {100, 5, true, H - 16, 55, 47, 178},
      {3, 5, false, H - 14, 69, 61, 179},  // over the room: the warning font
  };
  for (const Case& c : cases) {
    store->data_ = game::IntTable{game::IntArray{c.room}};
    Hangar(1, {Floor(4)});
    App().parts_.clear();
    for (int32_t i = 0; i < c.parts; ++i) App().parts_.push_back(std::make_shared<game::Parts>());
    Int(AppData::SAVEI_STORE_OVERFLOW) = c.overflow ? 1 : 0;
    Bottom();
    EXPECT_EQ(Text(77, c.y, 178), std::to_string(c.room)) << c.room;
    EXPECT_EQ(Text(c.slashRight, c.y, 178), "/") << c.room;
    EXPECT_EQ(Text(c.countRight, c.y, c.countFont), std::to_string(c.parts)) << c.room;
    EXPECT_TRUE(c.overflow ? Shows(2, H - 19, kGame, 55, 1) : Shows(4, H - 18, kGame, 55, 0)) << c.room;
  }
}

TEST_F(Bars, TheSweepGaugeEmptiesOverSixHours) {
  Int(AppData::SAVEI_STORE_OVERFLOW) = 1;
  struct Case {
    int64_t since;
    int32_t pixels;
  } cases[] = {{0, 40}, {3 * 3600000, 20}, {6 * 3600000, 0}, {9 * 3600000, 0}, {-3600000, 40}};
  for (const Case& c : cases) {
    Long(AppData::SAVEL_SWEEP_TIME) = kNow - c.since;
    Bottom();
    EXPECT_TRUE(Shows(21, H - 5, kGame, 53, 0)) << c.since;
    EXPECT_EQ(Run(22, H - 4, kGame, 53, 1), c.pixels) << c.since;
  }
}

TEST_F(Bars, TheLabWorkShowsTheIdleFloorsOrTheGaugesOfTheRunningTasks) {
  // A floor being built counts for nothing, however it works.
  auto building = Working(HangarFloor::MODEL_WORKSHOP, 10, 100);
  building->state_ = HangarFloor::STATE_BUILD;
  Hangar(2, {Floor(HangarFloor::MODEL_WORKSHOP), Floor(HangarFloor::MODEL_LABORATORY),
             Floor(HangarFloor::MODEL_LABORATORY), building});
  Bottom();
  EXPECT_TRUE(Shows(192, H - 18, kGame, 55, 4)) << "no task: the idle icon";
  EXPECT_EQ(Text(227, H - 16, 176), "3") << "three idle floors";
  EXPECT_FALSE(ShowsBank(210, H - 13, kGame, 56));

  // One task: one gauge at h - 13, 28 wide, filled to its share of 24.
  Hangar(2, {Working(HangarFloor::MODEL_WORKSHOP, 50, 1000), building});
  Bottom();
  EXPECT_TRUE(Shows(186, H - 18, kGame, 55, 5)) << "the workshop's icon";
  EXPECT_TRUE(Shows(210, H - 13, kGame, 56, 0));
  EXPECT_TRUE(Shows(236, H - 13, kGame, 56, 2));
  EXPECT_EQ(Run(212, H - 11, kGame, 56, 3), 12);
  EXPECT_FALSE(ShowsBank(210, H - 17, kGame, 56));
  EXPECT_FALSE(ShowsBank(210, H - 10 + 3, kGame, 56)) << "no small gauges";
}

TEST_F(Bars, SeveralTasksShowTheFirstToEndLargeAndUpToThreeOthersSmall) {
  // The laboratory ends first and is shown large; the others go small in
  // floor order, in the parts of the span 0-28 (two parts for one or two
  // others, three for more; a fourth other is not shown).
  struct Case {
    int32_t others;
    std::vector<int32_t> lefts, rights;  // the small gauges' caps
    int32_t firstFill;                   // 20 % of the first one's inside
  } cases[] = {
      {1, {210}, {222}, 2},
      {2, {210, 223}, {222, 236}, 2},
      {3, {210, 219, 228}, {218, 227, 236}, 1},
      {4, {210, 219, 228}, {218, 227, 236}, 1},
  };
  for (const Case& c : cases) {
    std::vector<HangarFloorPtr> floors;
    for (int32_t k = 0; k < c.others; ++k) floors.push_back(Working(HangarFloor::MODEL_WORKSHOP, 20 + k, 5000 + k));
    floors.insert(floors.begin() + 1, Working(HangarFloor::MODEL_LABORATORY, 50, 100));
    Hangar(0, floors);
    Bottom();
    SCOPED_TRACE(c.others);
    EXPECT_TRUE(Shows(186, H - 18, kGame, 55, 6)) << "the laboratory's icon";
    EXPECT_TRUE(Shows(210, H - 17, kGame, 56, 0));
    EXPECT_TRUE(Shows(236, H - 17, kGame, 56, 2));
    EXPECT_EQ(Run(212, H - 15, kGame, 56, 3), 12) << "the laboratory's half";
    std::vector<int32_t> lefts, rights;
    for (int32_t x = 200; x < 240; ++x) {
      if (Shows(x, H - 10, kGame, 56, 0) && !Shows(x - 1, H - 10, kGame, 56, 0)) lefts.push_back(x);
      if (Shows(x, H - 10, kGame, 56, 2) && !Shows(x - 1, H - 10, kGame, 56, 2)) rights.push_back(x);
    }
    EXPECT_EQ(lefts, c.lefts);
    EXPECT_EQ(rights, c.rights);
    EXPECT_EQ(Run(212, H - 8, kGame, 56, 3), c.firstFill);
  }
}

// ---- what the scene cursor points at ----

// An object of the scene under its cursor, hit in a 40 x 40 box.
game::RoomObjectPtr PointAt(GameForm& base, AppData& app, int32_t scene, int32_t type,
                            std::shared_ptr<game::DataPack> data) {
  auto obj = std::make_shared<game::RoomObject>();
  obj->Init(scene, type, std::move(data), 100, 100, 0, -1, 0, game::RoomObject::FLAG_TALK, sys::Array<int32_t>());
  obj->boundSeb_ = obj->seb_;
  obj->boundFrame_ = obj->frame_;
  obj->boundRect_ = {-20, -30, 40, 40};
  (scene == game::RoomObject::SCENE_PUB ? app.pubObjects_ : app.hangar_->roomObjects_).push_back(obj);
  base.cursor_[static_cast<size_t>(scene)] = {100, 90};
  return obj;
}

TEST_F(Bars, AnAircraftPointedAtShowsItsTypeAndEitherItsWorkOrItsDurability) {
  base_->state_ = GameForm::STATE_HANGAR;
  auto plane = std::make_shared<game::Airplane>();
  PointAt(*base_, App(), game::RoomObject::SCENE_HANGAR, game::RoomObject::TYPE_PLANE,
          std::make_shared<game::DataPack>(plane));
  Hangar(1);
  Bottom();
  EXPECT_TRUE(Shows(0, H - 26, kGame, 16, 0)) << "the object's bar";
  EXPECT_TRUE(Shows(8, H - 20, kCom, 117, plane->GetPlaneType()));
  EXPECT_TRUE(Shows(188, H - 19, kCom, AppData::RESCOM_DURABLE_GAUGE_BG, 0)) << "idle: its durability";
  EXPECT_FALSE(ShowsBank(0, H - 24 + 2, kGame, 54)) << "not the default bar";
  // In a workshop at work: the work's label and time instead.
  auto workshop = Working(HangarFloor::MODEL_WORKSHOP, 50, 60000);
  workshop->laboTask_.type_ = game::LaboTask::TYPE_IMPROVE;
  workshop->laboTask_.target_ = game::DataPack(plane);
  Hangar(1, {workshop});
  ASSERT_EQ(plane->GetWorkshop(), workshop);
  Bottom();
  EXPECT_TRUE(Shows(0, H - 26, kGame, 16, 0));
  EXPECT_FALSE(ShowsBank(188, H - 19, kCom, AppData::RESCOM_DURABLE_GAUGE_BG)) << "at work: no durability";
}

TEST_F(Bars, AMemberPointedAtShowsLevelAndExperienceAndAnyoneElseTheDefaultBar) {
  auto chara = std::make_shared<game::Character>(3);
  chara->level_ = 3;
  PointAt(*base_, App(), game::RoomObject::SCENE_PUB, game::RoomObject::TYPE_CHARA,
          std::make_shared<game::DataPack>(chara));
  chara->state_ = game::Character::STATE_MEMBER;
  Bottom();
  // bx = 240 - 58; the bar's middle line at h - 26 + 6.
  EXPECT_TRUE(Shows(0, H - 26, kGame, 16, 0));
  EXPECT_TRUE(Shows(181, H - 24, kCom, 66, 0)) << "the level frame, right-aligned on bx";
  EXPECT_FALSE(ShowsBank(182, H - 24, kCom, 66));
  EXPECT_TRUE(Shows(182, H - 18, kCom, AppData::RESCOM_GAUGE, 0)) << "the experience gauge from bx";
  EXPECT_TRUE(Shows(155, H - 15, kCom, 10, 0)) << "the caption at bx - 10 - 16";
  EXPECT_EQ(Text(171, H - 18, 88), "3") << "the level at bx - 10 - 1";
  chara->state_ = game::Character::STATE_MEMBER + 1;
  Bottom();
  EXPECT_FALSE(ShowsBank(0, H - 26, kGame, 16)) << "not a member";
  EXPECT_TRUE(Shows(0, H - 24, kGame, 54, 0)) << "the default bar";
}

// ---- the reminders ----

TEST_F(Bars, AReminderCountsFromItsStartShowsFromFrameZeroAndHidesAfterSixty) {
  base_->noticeGarbageShow_[1] = true;
  base_->noticeGarbageFrame_[1] = -10;
  base_->noticeGarbageRemaining_[1] = 3600000;
  // The tail's top line per repaint, -1 for none.
  const auto tailTop = [&] {
    for (int32_t y = H - 22; y < H - 10; ++y) {
      if (Shows(162, y, kCom, 3, 3)) return y;
    }
    return -1;
  };
  for (int32_t i = 0; i < 9; ++i) {
    Bottom();
    EXPECT_EQ(tailTop(), -1) << "frame " << base_->noticeGarbageFrame_[1];
  }
  for (int32_t f = 0; f <= 60; ++f) {
    Bottom();
    ASSERT_EQ(base_->noticeGarbageFrame_[1], f);
    const bool lifted = f < 32 && f / 4 % 2 == 1;
    EXPECT_EQ(tailTop(), lifted ? H - 18 : H - 17) << "frame " << f;
  }
  Bottom();
  EXPECT_FALSE(base_->noticeGarbageShow_[1]) << "past 60";
  EXPECT_EQ(tailTop(), -1);
  EXPECT_FALSE(base_->noticeGarbageShow_[0]) << "the other stays down";
}

TEST_F(Bars, AReminderWaitsWhileSomethingPopsUpOrTheBaseIsCovered) {
  base_->noticeGarbageShow_[0] = true;
  base_->noticeGarbageFrame_[0] = 0;
  App().popupScriptBuffer_.push_back({});
  Bottom();
  EXPECT_EQ(base_->noticeGarbageFrame_[0], 0) << "a waiting popup script";
  EXPECT_FALSE(Shows(10, H - 17, kCom, 3, 3));
  App().popupScriptBuffer_.clear();
  Bottom();
  EXPECT_EQ(base_->noticeGarbageFrame_[0], 1);
  EXPECT_TRUE(Shows(10, H - 17, kCom, 3, 3)) << "entry 0's tail at x 10";
  game::FormManager::GetInstance().Push(std::make_shared<game::SubForm>(game::SubForm::TYPE_MAIN_MENU));
  Bottom();
  EXPECT_EQ(base_->noticeGarbageFrame_[0], 1) << "a menu over the base";
}

}  // namespace
}  // namespace gametest
