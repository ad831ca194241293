// The depth-list records that draw through other drawing members, on the
// software screen: fighter shadows, carts and lifted parts from the lists'
// argument vectors, the laboratory's bar and rolling board, part icons,
// enchantment tickers, construction signs and the miss mark in simplified
// Chinese. Darkening records are drawn over a white screen.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/graphics/Graphics.h"
#include "framework/lang/Language.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/ShapeData.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using democontent::bank::NamedRect;
using game::AppData;
using game::Fighter;
using game::HangarFloor;
using game::LaboTask;

// Insert places its records at this point, and the expected pixels are written as offsets from it.
constexpr int32_t X = 100;
constexpr int32_t Y = 120;
// Bank index in the hangar set; the shutter records pass it as their seb.
constexpr int32_t SHUTTER = 29;
constexpr int32_t PART_PICTURE = 3;
// In milliseconds, the unit of the clock.
constexpr int64_t MINUTE = 60000;

class SceneRecords : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    // The sheet's pixels identify their own column and row, which lets SheetRow and SourceAt trace
    // a screen pixel back to the place it was copied from.
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(80, 80);
    SetBank(AppData::RESCOM_NUM33, FontBank(11, 4, 6));
    App().resCom_ = pack;

    game_ = MakeSet(80, 1);
    game_->img[0] = CoordSheet(80, 80);
    // The bar's board a shape line, the bar 30 pixels of sheet row 10.
    PutBank(game_, AppData::RESGAME_LABO_BAR,
            PieceBank(2, {{NamedRect(0, 0, 0, 80, 1, 0), Piece(1, 0, 0, 0, 0, 10, 30, 1)}}));
    // The cart: its body with loading places at (4, 0) and (24, 0), its
    // shadow and its front line.
    PutBank(game_, AppData::RESGAME_CART,
            PieceBank(3, {{NamedRect(0, 4, 0, 4, 4, 0), NamedRect(1, 0, 10, 40, 2, 1), NamedRect(2, 0, 8, 40, 1, 2)},
                          {NamedRect(0, 24, 0, 4, 4, 0)}}));
    App().resGame_ = game_;

    hangar_ = MakeSet(50, 1);
    hangar_->img[0] = CoordSheet(80, 80);
    PutBank(hangar_, AppData::RESHANGAR_LABO_MSG, FontBank(1, 6, 2));
    PutBank(hangar_, AppData::RESHANGAR_LABO_STR, FontBank(2, 10, 4));
    // The board: 8 pixels of sheet columns 10 to 17, sheet rows 20 to 49,
    // drawn 2 right of and 3 below the record.
    PutBank(hangar_, SHUTTER, PieceBank(1, {{Piece(0, 0, 2, 3, 10, 20, 8, 30)}}));
    App().resHangar_ = hangar_;

    // The bank index is the picture number, so the set needs one bank more than PART_PICTURE.
    auto parts = MakeSet(PART_PICTURE + 1, 0);
    PutBank(parts, PART_PICTURE, PieceBank(1, {{NamedRect(0, 0, 0, 6, 6, 5)}}));
    App().resParts_ = parts;
    // The id matches the model's place in partsData_, where records that carry a model id look it
    // up.
    model_->id_ = 0;
    model_->image_ = PART_PICTURE;
    model_->rect_ = sys::Array<int32_t>{0, 0, 6, 6};
    model_->icon_ = 3;
    App().partsData_ = sys::Array<std::shared_ptr<game::PartsData>>{model_};

    // Three rows of two cells; the laboratory at row 2, cell 1, a floor
    // being built at row 0, cell 0.
    auto& floors = hangar().floors_;
    floors = sys::Array<sys::Array<game::HangarFloorPtr>>(3);
    for (int32_t r = 0; r < 3; ++r) floors[r] = sys::Array<game::HangarFloorPtr>(2);
    // Shutter records find the laboratory by this number, progress records by its row and cell.
    labo_->modelId_ = HangarFloor::MODEL_LABORATORY;
    labo_->number_ = 1;
    labo_->laboTask_.type_ = LaboTask::TYPE_ANALYZE;
    // Six of ten minutes have passed, which gives the 60 % bar and the remaining time of 4:00 that
    // the tests expect.
    labo_->laboTask_.totalTime_ = 10 * MINUTE;
    labo_->laboTask_.passageTime_ = 6 * MINUTE;
    floors[2][1] = labo_;
    building_->modelId_ = HangarFloor::MODEL_WORKSHOP;
    building_->state_ = HangarFloor::STATE_BUILD;
    building_->buildTimeLength_ = 10 * MINUTE;
    // The begin time is counted back from the held clock, so the floor stays exactly 60 % built
    // however long the test runs.
    building_->buildTimeBegin_ = clock_->NowMillis() - 6 * MINUTE;
    floors[0][0] = building_;
    // Indexed by floor model. Only the workshop, the one model under construction, gets an entry.
    App().floorData_ = sys::Array<std::shared_ptr<game::FloorData>>(HangarFloor::MODEL_LABORATORY + 1);
    App().floorData_[HangarFloor::MODEL_WORKSHOP] = std::make_shared<game::FloorData>();
    App().floorData_[HangarFloor::MODEL_WORKSHOP]->name_ = orvel::String(u"Shop");

    // The first clearing creates the argument vectors, which Argument uses without a null check,
    // so it has to happen before a test body runs.
    App().ClearZSortObjects();
    ClearScreen();
  }
  void TearDown() override {
    // Derived fixtures append fighters and address them by index; one left in the list would shift
    // those indices.
    App().fighters_.clear();
    SceneWorld::TearDown();
  }
  game::Hangar& hangar() {
    if (!App().hangar_) App().hangar_ = std::make_shared<game::Hangar>();
    return *App().hangar_;
  }
  // Call this after the last Insert: the list is sorted first and then drawn in that order.
  void Draw() {
    App().Zsort(AppData::ZLIST_NORMAL);
    App().DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
  }
  // What id means depends on the type: a position from Argument, a packed row and cell, a
  // laboratory number, a model id or a fighter index. A layer of -1 draws the whole picture.
  void Insert(int32_t type, int32_t id, int32_t seb, int32_t frame, int32_t layer = -1) {
    App().InsertGameObject(AppData::ZLIST_NORMAL, type, id, 0, seb, frame, X, Y, 0, layer);
  }
  void FillWhite() {
    g.SetColor(255, 255, 255);
    g.FillRect(0, 0, 240, 240);
  }
  static bool White(int32_t x, int32_t y) { return At(x, y) == engine::Color32{255, 255, 255, 255}; }
  // Darkened to about (255 - alpha) / 255 of white.
  static bool Grey(int32_t x, int32_t y, int32_t level) {
    // The tolerance of 2 allows for rounding in the blend. Equal channels are required so that a
    // coloured picture pixel of similar brightness does not pass as a shadow.
    const auto p = At(x, y);
    return std::abs(p.r - level) <= 2 && p.r == p.g && p.g == p.b;
  }
  // Pixels of sheet row `row` on screen row y between x0 and x1.
  static int32_t Count(int32_t row, int32_t y, int32_t x0, int32_t x1) {
    int32_t n = 0;
    for (int32_t x = x0; x <= x1; ++x) n += SheetRow(x, y) == row ? 1 : 0;
    return n;
  }
  // The argument vector of list 0 holding obj; its position.
  int32_t Argument(const sys::ObjectPtr& obj) {
    // The returned position is what a record takes as its id. It is valid until the list is
    // cleared, after which counting restarts at 0.
    auto& arguments = *App().gameObjectArguments_[AppData::ZLIST_NORMAL];
    arguments.AddElement(obj);
    return arguments.Size() - 1;
  }

  // Must be declared before scoped_, because members are initialised in declaration order and
  // scoped_ is built from this clock.
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(50'000'000);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<orvel::ResourceManager> game_;
  std::shared_ptr<orvel::ResourceManager> hangar_;
  std::shared_ptr<game::PartsData> model_ = std::make_shared<game::PartsData>();
  std::shared_ptr<HangarFloor> labo_ = std::make_shared<HangarFloor>();
  std::shared_ptr<HangarFloor> building_ = std::make_shared<HangarFloor>();
};

TEST_F(SceneRecords, ArgumentVectorsAreMadeByTheFirstClearingAndEmptiedWithTheirList) {
  for (int32_t l = 0; l < AppData::ZLIST_END; ++l) ASSERT_TRUE(App().gameObjectArguments_[l]) << l;
  const auto parts = std::make_shared<game::Parts>(model_);
  const auto arguments = App().gameObjectArguments_[AppData::ZLIST_NORMAL];
  // The same part fills three slots, so each slot adds one to its use count.
  for (int32_t i = 0; i < 3; ++i) Argument(parts);
  const int32_t capacity = arguments->Capacity();
  // Counted while the slots are filled, so the expected drop after clearing is exactly their three
  // references.
  const long uses = parts.use_count();
  App().ClearZSortObjects(AppData::ZLIST_NORMAL);
  EXPECT_EQ(App().gameObjectArguments_[AppData::ZLIST_NORMAL], arguments) << "the same vector";
  EXPECT_EQ(arguments->Size(), 0);
  // An unchanged capacity shows that clearing keeps the storage for the next frame's arguments.
  EXPECT_EQ(arguments->Capacity(), capacity);
  EXPECT_EQ(parts.use_count(), uses - 3) << "the slots let go of the part";
  EXPECT_EQ(Argument(parts), 0);
}

TEST_F(SceneRecords, ACartCarriesThePartItsArgumentNames) {
  Insert(AppData::GOBJTYPE_PARTS_CART, Argument(std::make_shared<game::Parts>(model_)), 0, 0);
  Draw();
  // The body covers (4, 0) to (7, 3). The part is probed at row -2, above the body, so the two
  // cannot be confused.
  EXPECT_EQ(FrameAt(X + 5, Y + 1), 0) << "the body";
  EXPECT_EQ(FrameAt(X + 9, Y - 2), 5) << "the part between the loading places";
  EXPECT_EQ(FrameAt(X + 20, Y + 8), 2) << "the front";
  EXPECT_EQ(FrameAt(X + 5, Y + 10), -1) << "no shadow";

  // A position that holds no part: the empty cart.
  ClearScreen();
  App().ClearZSortObjects(AppData::ZLIST_NORMAL);
  // Position 0 now holds an object of another type, and 7 is past the vector's only entry; both
  // have to count as no part. The two carts share one spot, so each -1 below holds for both.
  Argument(std::make_shared<HangarFloor>());
  Insert(AppData::GOBJTYPE_PARTS_CART, 0, 0, 0);
  Insert(AppData::GOBJTYPE_PARTS_CART, 7, 0, 0);
  Draw();
  EXPECT_EQ(FrameAt(X + 5, Y + 1), 0);
  EXPECT_EQ(FrameAt(X + 9, Y - 2), -1);
  EXPECT_EQ(FrameAt(X + 20, Y + 8), -1);
}

TEST_F(SceneRecords, ALiftedPartHoversOverItsShadowCutAboveTheStand) {
  const auto parts = std::make_shared<game::Parts>(model_);
  const struct {
    int32_t lift, offset;
  } cases[] = {{4, 0}, {0, 0}, {4, 3}};
  for (const auto& c : cases) {
    ClearScreen();
    FillWhite();
    App().ClearZSortObjects(AppData::ZLIST_NORMAL);
    // The second value moves the part and its shadow down together. The part refers to this shared
    // model, so changing it here takes effect in the next draw.
    model_->cartOffset_ = sys::Array<int32_t>{0, c.offset};
    // For this type the frame carries the lift in pixels. With lift 4 and offset 0 the 6-pixel
    // part covers rows Y - 10 to Y - 5.
    Insert(AppData::GOBJTYPE_LABO_PARTS, Argument(parts), 0, c.lift);
    Draw();
    // The part's bottom at Y + offset - lift, centred on X.
    const int32_t bottom = Y + c.offset - c.lift;
    EXPECT_EQ(FrameAt(X - 3, bottom - 6), 5) << c.lift << " " << c.offset;
    EXPECT_EQ(FrameAt(X + 2, bottom - 1), 5) << c.lift << " " << c.offset;
    EXPECT_TRUE(White(X + 3, bottom - 1)) << c.lift << " " << c.offset;
    // The shadow a pixel lower than the part on its stand, only from Y - 2.
    const int32_t shadow = Y + c.offset + 1;
    // The shadow ignores the lift: with offset 0 its last row is Y and with offset 3 it is Y + 3.
    // The next row has to be white again.
    EXPECT_TRUE(Grey(X, shadow - 1, 128)) << c.lift << " " << c.offset;
    EXPECT_TRUE(White(X, shadow)) << c.lift << " " << c.offset;
    // Only this case can show the cut. The uncut shadow would start at Y - 5, and row Y - 3 is
    // free of the part. Without lift the part covers that row, and with offset 3 the shadow starts
    // at Y - 2 anyway.
    if (c.lift > 0 && c.offset == 0) {
      EXPECT_TRUE(White(X, Y - 3)) << "cut above the stand";
    }
  }
  // No part at the position: nothing.
  ClearScreen();
  App().ClearZSortObjects(AppData::ZLIST_NORMAL);
  Insert(AppData::GOBJTYPE_LABO_PARTS, 0, 0, 0);
  Draw();
  // -1 in the bounds means that no pixel on the screen is lit.
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(SceneRecords, TheLaboratoryBarReadsTheFloorAtRowAndCellOfItsId) {
  // The cell is in the upper 16 bits and the row in the lower ones, so this id is row 2, cell 1.
  Insert(AppData::GOBJTYPE_LABO_PROGRESS, (1 << 16) | 2, 0, 0);
  Draw();
  EXPECT_EQ(FrameAt(X - 40, Y - 8), 0) << "the board";
  // 30 * 6 / 10 = 18 pixels. The counted span is wider than the bar, so a bar that is too long or
  // shifted out of place is noticed too.
  EXPECT_EQ(Count(10, Y - 7, X - 45, X - 2), 18) << "60 % of the 30-pixel bar from X - 39";
  EXPECT_EQ(SheetRow(X - 39, Y - 7), 10);
  // 4:00 right-aligned at X + 19.
  EXPECT_EQ(Row(X, Y - 5, 5, 4), (std::vector<int32_t>{4, 10, 0, 0}));

  // Row 1, cell 2 does not exist; row 1, cell 0 is empty.
  for (const int32_t id : {(2 << 16) | 1, 1}) {
    ClearScreen();
    App().ClearZSortObjects(AppData::ZLIST_NORMAL);
    Insert(AppData::GOBJTYPE_LABO_PROGRESS, id, 0, 0);
    Draw();
    EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1) << id;
  }
}

TEST_F(SceneRecords, TheLaboratoryBoardRollsDownAndShowsItsSignOnceOpen) {
  // Row 20 stays at the top while the rest unrolls with its lower end first. At frame 3 only row
  // 49 hangs below it; at frame 10 rows 42 to 49 fill Y + 4 to Y + 11. At frame 40 the rows run on
  // from 22 at Y + 4.
  const struct {
    int32_t frame;
    int32_t rows[4];  // sheet rows at Y + 3, Y + 4, Y + 11, Y + 12; -1 none
  } cases[] = {{0, {-1, -1, -1, -1}},
               {1, {20, 21, -1, -1}},
               {3, {20, 49, -1, -1}},
               {10, {20, 42, 49, -1}},
               {40, {20, 22, 29, 30}}};
  for (const auto& c : cases) {
    ClearScreen();
    App().ClearZSortObjects(AppData::ZLIST_NORMAL);
    Insert(AppData::GOBJTYPE_LABO_SHUTTER, 1, SHUTTER, c.frame);
    Draw();
    const int32_t at[] = {Y + 3, Y + 4, Y + 11, Y + 12};
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(SheetRow(X + 2, at[k]), c.rows[k]) << c.frame << " row " << k;
    // The board is 8 pixels wide from X + 2, so X + 9 is its last column and X + 10 is already
    // outside.
    EXPECT_EQ(SheetRow(X + 9, Y + 3), c.frame == 0 ? -1 : 20) << c.frame;
    EXPECT_EQ(SheetRow(X + 10, Y + 3), -1) << c.frame;
  }
  EXPECT_EQ(FrameAt(X - 40, Y - 46), 0) << "open at 40: the laboratory's sign";

  // The sign waits for frame 32, a task and laboratory number id.
  const struct {
    const char* name;
    int32_t id, frame, task;
    bool sign;
  } signs[] = {{"at 32", 1, 32, LaboTask::TYPE_ANALYZE, true},
               {"at 31", 1, 31, LaboTask::TYPE_ANALYZE, false},
               {"no task", 1, 40, LaboTask::TYPE_NONE, false},
               {"another laboratory", 2, 40, LaboTask::TYPE_ANALYZE, false}};
  for (const auto& s : signs) {
    ClearScreen();
    App().ClearZSortObjects(AppData::ZLIST_NORMAL);
    // Set for each case, since labo_ is shared and the case without a task would otherwise carry
    // over to the next one.
    labo_->laboTask_.type_ = s.task;
    Insert(AppData::GOBJTYPE_LABO_SHUTTER, s.id, SHUTTER, s.frame);
    Draw();
    EXPECT_EQ(FrameAt(X - 40, Y - 46), s.sign ? 0 : -1) << s.name;
    // The conditions hold back the sign alone; the board is drawn even for a laboratory number
    // that no floor has.
    EXPECT_EQ(SheetRow(X + 2, Y + 3), 20) << s.name << ": the board all the same";
  }
}

TEST_F(SceneRecords, AConstructionSignNeedsAFloorBeingBuilt) {
  // Id 0 is row 0, cell 0, where the floor under construction stands.
  Insert(AppData::GOBJTYPE_BUILD_INFO, 0, 0, 0);
  Draw();
  EXPECT_EQ(FrameAt(X - 40, Y - 46), 0);
  // The same 30-pixel bar as in the laboratory record, 38 rows higher: 6 of 10 minutes again give
  // 18 pixels.
  EXPECT_EQ(Count(10, Y - 45, X - 45, X - 2), 18) << "60 % built";

  // The laboratory is built; an empty cell and a cell outside show nothing.
  for (const int32_t id : {(1 << 16) | 2, 1, 5}) {
    // In order: row 2, cell 1 with the finished laboratory, the empty row 1, cell 0, and row 5,
    // past the three rows.
    ClearScreen();
    App().ClearZSortObjects(AppData::ZLIST_NORMAL);
    Insert(AppData::GOBJTYPE_BUILD_INFO, id, 0, 0);
    Draw();
    EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1) << id;
  }
}

TEST_F(SceneRecords, APartIconRecordShowsTheModelsIconWithoutBackground) {
  SetBank(AppData::RESCOM_PARTS_ICON, FontBank(5, 8, 8));
  // The background is larger than the 8 x 8 icon, so pixel (10, 10) could be lit only by the
  // background.
  SetBank(AppData::RESCOM_PARTS_ICON_BG, FontBank(2, 12, 12));
  Insert(AppData::GOBJTYPE_PARTS_ICON, 0, 0, -1);
  Draw();
  EXPECT_EQ(FrameAt(X, Y), 3);
  EXPECT_EQ(FrameAt(X + 7, Y + 7), 3);
  EXPECT_EQ(FrameAt(X + 10, Y + 10), -1) << "no background";
}

TEST_F(SceneRecords, PubHangarAndMapChipRecordsDrawTheLayersOfTheirOwnSets) {
  // Each case names the AppData member that holds the set, so one loop can swap in its own bank
  // for every type.
  const struct {
    int32_t type;
    std::shared_ptr<orvel::ResourceManager> AppData::*set;
  } cases[] = {{AppData::GOBJTYPE_PUB, &AppData::resPub_},
               {AppData::GOBJTYPE_HANGAR, &AppData::resHangar_},
               {AppData::GOBJTYPE_MAPCHIP, &AppData::resMapChip_}};
  constexpr int32_t LINES = 6;
  for (const auto& c : cases) {
    auto own = MakeSet(LINES + 1, 0);
    PutBank(own, LINES, LineBank(4));
    // Only this set has the line bank at index LINES, so the expected lines appear only if the
    // type reads the right member.
    App().*c.set = own;
    ClearScreen();
    App().ClearZSortObjects(AppData::ZLIST_NORMAL);
    // Lines 1 to 2 only.
    App().InsertGameObject(AppData::ZLIST_NORMAL, c.type, -1, 0, LINES, 0, 10, 10, 0, (1 << 16) | (2 << 8));
    Draw();
    EXPECT_EQ(Row(11, 11, 10, 4), (std::vector<int32_t>{-1, 1, 2, -1})) << c.type;
    // Cleared so that a later type cannot draw from this case's set.
    App().*c.set = nullptr;
  }
}

// The battle's enchantment ticker: three item enchantments whose icons are
// told apart by the sheet columns they come from.
class EnchantTicker : public SceneRecords {
 protected:
  // The base set-up comes first, because the banks set here go into the pack it prepares.
  void SetUp() override {
    SceneRecords::SetUp();
    SetBank(AppData::RESCOM_FUKIDASHI_ENCHANT, FontBank(1, 2, 2));
    SetBank(AppData::RESCOM_ICON_BG_MINI, FontBank(2, 7, 7));
    SetBank(AppData::RESCOM_ICON, PieceBank(3, {{Piece(0, 0, 0, 0, 0, 0, 14, 14), Piece(1, 0, 0, 0, 20, 0, 14, 14),
                                                 Piece(2, 0, 0, 0, 40, 0, 14, 14)}}));
    App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(3);
    for (int32_t i = 0; i < 3; ++i) {
      App().itemData_[i] = std::make_shared<game::ItemData>();
      // Item, icon and piece share one number, so the icon seen on screen names the enchantment
      // directly.
      App().itemData_[i]->icon_ = i;
    }
    // The enchantments are put on the battle unit's fighter and not on shown_, so the ticker has
    // to follow unit_ to find them.
    unit_->fighter_ = std::make_shared<Fighter>();
    shown_->unit_ = unit_;
    // A filler at index 0 puts the shown fighter at index 1, the id that DrawTicker passes.
    App().fighters_.push_back(std::make_shared<Fighter>());
    App().fighters_.push_back(shown_);
  }
  void Enchant(int32_t n) {
    unit_->fighter_->enchants_.clear();
    for (int32_t i = 0; i < n; ++i) {
      auto e = std::make_shared<Fighter::Enchant>();
      e->skillId_ = -1;
      e->itemId_ = i;
      unit_->fighter_->enchants_.push_back(e);
    }
  }
  // The enchantment whose icon shows at screen column x of the ticker, -1
  // for none.
  static int32_t IconAt(int32_t x) {
    // The icons start at sheet columns 0, 20 and 40 and are 14 wide, so dividing the column by 20
    // gives the icon number: column 45 is icon 2.
    const auto s = SourceAt(x, Y - 10);
    return s ? s->first / 20 : -1;
  }
  void DrawTicker(int32_t frame) {
    ClearScreen();
    App().ClearZSortObjects(AppData::ZLIST_NORMAL);
    Insert(AppData::GOBJTYPE_ENCHANT, 1, 0, frame);
    Draw();
  }

  std::shared_ptr<game::FieldUnit> unit_ = std::make_shared<game::FieldUnit>();
  std::shared_ptr<Fighter> shown_ = std::make_shared<Fighter>();
};

TEST_F(EnchantTicker, IconsScrollLeftInsideTheirClipAndWrap) {
  Enchant(3);
  // Remembered before drawing, since a clip left behind by the ticker would cut whatever is drawn
  // after it.
  const auto clip = g.GetClip();
  // Icons are 7 pixels apart and move left one pixel per frame. At frame 3 icon 1 starts at X - 3
  // + 7 - 3 = X + 1. At frame 20 icon 2 has only its last column left at X - 3, with icon 0
  // following it. After 3 * 7 = 21 frames the cycle starts again.
  const struct {
    int32_t frame;
    int32_t icons[4];  // at X - 3, X - 2, X + 1, X + 3
  } cases[] = {{0, {0, 0, 0, 0}}, {3, {0, 0, 1, 1}}, {20, {2, 0, 0, 0}}, {21, {0, 0, 0, 0}}, {24, {0, 0, 1, 1}}};
  for (const auto& c : cases) {
    DrawTicker(c.frame);
    const int32_t at[] = {X - 3, X - 2, X + 1, X + 3};
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(IconAt(at[k]), c.icons[k]) << c.frame << " at " << at[k];
    // The visible window is the 7 columns from X - 3 to X + 3; an icon pixel just outside it would
    // mean that the clip is missing or too wide.
    EXPECT_EQ(IconAt(X - 4), -1) << c.frame << ": the clip's left edge";
    EXPECT_EQ(IconAt(X + 4), -1) << c.frame << ": the clip's right edge";
    EXPECT_EQ(FrameAt(X, Y), 0) << "the balloon";
    EXPECT_EQ(g.GetClip(), clip) << "the clip is cleared";
  }
}

TEST_F(EnchantTicker, OneEnchantmentStandsStillAndNoneShowsNothing) {
  Enchant(1);
  for (const int32_t frame : {0, 5}) {
    DrawTicker(frame);
    EXPECT_EQ(IconAt(X - 3), 0) << frame;
    EXPECT_EQ(IconAt(X + 3), 0) << frame;
  }
  // With no enchantments even the balloon is left out, so the whole screen stays dark.
  Enchant(0);
  DrawTicker(0);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
  // A shown fighter without its battle unit.
  Enchant(2);
  // The enchantments still exist, but the shown fighter no longer leads to them; the record must
  // draw nothing instead of following an empty pointer.
  shown_->unit_.reset();
  DrawTicker(0);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

// A fighter's shadow record: the model's shadow picture, or the fighter's
// own lines, darkening by the fighter's height.
class FighterShadows : public SceneRecords {
 protected:
  void SetUp() override {
    SceneRecords::SetUp();
    SetBank(AppData::RESCOM_SHADOW, FontBank(3, 6, 3));
    App().resAirplane_ = MakeSet(AppData::RESAIRPLANE_00 + 1, 20);
    // The pose lines below are cut from image 5, so that slot alone needs a sheet.
    App().resAirplane_->img[5] = CoordSheet(60, 60);
    aircraft_->image_ = 0;
    plane_->Init(aircraft_, 0);
    auto shape = std::make_shared<game::ShapeData>();
    // The three patterns share one render rectangle, so the place of a shadow does not depend on
    // the pose that is drawn.
    for (int32_t type = 0; type < 3; ++type) {
      auto pattern = std::make_shared<game::ShapePattern>();
      pattern->type_ = type;
      pattern->frame_ = type;
      pattern->renderRect_ = std::make_shared<std::array<int32_t, 4>>(std::array<int32_t, 4>{10, -20, 30, 20});
      shape->patterns_[static_cast<size_t>(type)] = pattern;
    }
    // The table is sized from the model's own shape index, so the test does not depend on how that
    // index is computed.
    const int32_t index = aircraft_->GetShapeIndex();
    App().airplaneShape_ = sys::Array<game::ShapeDataPtr>(index + 1);
    App().airplaneShape_[index] = shape;
    // One 4 x 4 line per pose.
    std::vector<democontent::bank::Rec> line;
    for (int16_t f = 0; f < 3; ++f) line.push_back(Piece(f, 5, 0, 0, 0, 0, 4, 4));
    PutBank(App().resAirplane_, AppData::RESAIRPLANE_00, PieceBank(3, {line}));
    fighter_->Init(Fighter::COORDTYPE_LAND, plane_, 0, nullptr, 0, 0, 100, false, Fighter::DIR_RIGHT);
    // The first fighter in the list, hence id 0 in DrawShadow.
    App().fighters_.push_back(fighter_);
  }
  void DrawShadow(int32_t frame) {
    ClearScreen();
    // A shadow only darkens what lies under it, so it would be invisible on the cleared screen.
    // The white has to be laid down before the draw.
    FillWhite();
    App().ClearZSortObjects(AppData::ZLIST_NORMAL);
    Insert(AppData::GOBJTYPE_FIGHTER_SHADOW, 0, 0, frame, 0);
    Draw();
  }

  std::shared_ptr<game::AirplaneData> aircraft_ = std::make_shared<game::AirplaneData>();
  std::shared_ptr<game::Airplane> plane_ = std::make_shared<game::Airplane>();
  std::shared_ptr<Fighter> fighter_ = std::make_shared<Fighter>();
};

TEST_F(FighterShadows, WithoutAShadowPictureTheFightersLinesDarkenByHeight) {
  // -1 stands for no shadow picture and makes the record use the fighter's own lines.
  aircraft_->shadow_ = sys::Array<int32_t>{-1};
  // The darkening falls evenly with height: about 128 at the ground, 64 at 100 and none at 200,
  // which leaves 255 - 64 = 191 in the middle case.
  const struct {
    float h;
    int32_t level;
  } cases[] = {{0, 127}, {100, 191}, {200, 255}};
  for (const auto& c : cases) {
    fighter_->SetPosition(0, 0, c.h);
    DrawShadow(0);
    EXPECT_TRUE(Grey(X, Y, c.level)) << c.h;
    EXPECT_TRUE(Grey(X + 3, Y + 3, c.level)) << c.h;
    EXPECT_TRUE(White(X + 4, Y)) << c.h;
    // X + 25 is where a shadow picture would start, so white here shows that none is drawn as
    // well.
    EXPECT_TRUE(White(X + 25, Y)) << c.h;
  }
  // Frame -1 draws nothing.
  fighter_->SetPosition(0, 0, 0);
  DrawShadow(-1);
  EXPECT_TRUE(White(X, Y));
}

TEST_F(FighterShadows, AShadowPictureLiesUnderTheMiddleOfTheRenderRectangle) {
  // A first value other than -1 selects a picture of the shadow bank.
  aircraft_->shadow_ = sys::Array<int32_t>{2, 0, 0};
  DrawShadow(0);
  // The rectangle from 10 and 30 wide: the picture from X + 25.
  EXPECT_TRUE(Grey(X + 25, Y, 127));
  // The middle is 10 + 30 / 2 = 25 and the picture is 6 x 3, so it covers X + 25 to X + 30 and Y
  // to Y + 2. This is its last pixel.
  EXPECT_TRUE(Grey(X + 30, Y + 2, 127));
  EXPECT_TRUE(White(X + 24, Y));
  EXPECT_TRUE(White(X + 31, Y));
  EXPECT_TRUE(White(X, Y)) << "not the fighter's lines";
}

// A language pack that only names its code.
class CodePack : public orvel::LanguagePackSource {
 public:
  explicit CodePack(const char16_t* code) : code_(code) {}
  orvel::String PackCode() const override { return code_; }

 private:
  orvel::String code_;
};

TEST_F(SceneRecords, TheWholeMissMarkIsATextInSimplifiedChinese) {
  SetBank(AppData::RESCOM_MISS, FontBank(1, 6, 6));
  // The hooks are global to the language class, so the previous ones are kept and put back right
  // after each draw; later tests then see the language they expect.
  const auto kept = orvel::Language::PackHooks();
  const struct {
    const char16_t* code;
    // A narrow copy of the code for the failure messages, where char16_t text would not print
    // readably.
    const char* name;
    int32_t layer;
    bool text;
  } cases[] = {{u"zh-CN", "zh-CN", -1, true}, {u"zh-CN", "zh-CN", 0, false}, {u"ja", "ja", -1, false}};
  for (const auto& c : cases) {
    ClearScreen();
    App().ClearZSortObjects(AppData::ZLIST_NORMAL);
    orvel::Language::SetPackHooks(std::make_shared<CodePack>(c.code));
    Insert(AppData::GOBJTYPE_COM, -1, AppData::RESCOM_MISS, 0, c.layer);
    Draw();
    orvel::Language::SetPackHooks(kept);
    // The picture would cover this pixel, so -1 means it was replaced. Only the whole mark in
    // zh-CN is replaced: a single layer, or another language, keeps the picture.
    EXPECT_EQ(FrameAt(X + 1, Y + 1), c.text ? -1 : 0) << c.name << " " << c.layer;
    if (c.text) {
      // The missing picture alone would also fit a record that drew nothing, so something has to
      // be lit.
      EXPECT_NE(testsupport::ScreenLitBounds()[2], -1) << "the text is drawn";
    }
  }
}

}  // namespace
}  // namespace gametest
