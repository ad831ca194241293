// The aircraft book, the creature list and the album drawn over the base on
// the menu bench: the list's rows by discovery and photo state with their
// touch areas and the scroll value that hides them, the footer's reward
// line at and below the top threshold, the photo read marks the next update
// sets, the album's facts of a creature never photographed and of one
// photographed with its drops, and the book's specs with its plane switch
// back on when the drawing fails half-way.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PhotoBonusData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/DrawBookKit.h"
#include "tests/game/menus/DrawSeenKit.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using drawbookkit::RefArea;
using drawbookkit::RefBox;
using drawbookkit::RefBoxOf;
using drawbookkit::RefRgb;
using drawseen::FrameRgb;
using drawseen::Seen;
using game::AppData;
using game::CreatureData;
using game::GameView;
using game::IntArray;
using game::SubForm;
using orvel::Graphics;
using orvel::String;

// The same colour stands as 60,100,200 inside the tagged reward lines, and kBlack as 30,30,30
// inside the total, so a change of either has to be made in both places.
constexpr int32_t kBlue = RefRgb(60, 100, 200);
constexpr int32_t kBlack = RefRgb(30, 30, 30);
constexpr int32_t kGrey = RefRgb(128, 128, 128);

// Fixture for the list and album drawings. Tests swap in their own creature and bonus tables,
// photo points and request flag, all of which live in the shared App, so SetUp saves them and
// TearDown puts them back. List and Album build a form over the base, Draw draws it, and a Seen
// object alive during the drawing holds the calls that the static helpers search.
class AlbumDraw : public drawbookkit::ReferenceBench {
 protected:
  void SetUp() override {
    ReferenceBench::SetUp();
    savedCreatures_ = App().creatureData_;
    savedBonuses_ = App().photoBonusData_;
    savedPoints_ = App().save_->ints[AppData::SAVEI_PHOTO_POINTS];
    savedFlag_ = App().Check(AppData::FLAG_PHOTO_REQUEST);
    // Gives bank 199 pieces whose width tells their frame, which is what RankFrames reads back.
    SheetBanks({{199, 10, 9}});
  }
  void TearDown() override {
    // The saved values go back before the base fixture takes its own setup down, in the reverse
    // order of SetUp.
    App().creatureData_ = savedCreatures_;
    App().photoBonusData_ = savedBonuses_;
    App().save_->ints[AppData::SAVEI_PHOTO_POINTS] = savedPoints_;
    SetRequest(savedFlag_);
    ReferenceBench::TearDown();
  }
  void SetRequest(bool on) {
    // Only the request bit is set or cleared; the other flags saved in the same value keep their
    // state.
    auto& flags = App().save_->lngs[AppData::SAVEL_FLAG];
    flags = on ? (flags | AppData::FLAG_PHOTO_REQUEST) : (flags & ~AppData::FLAG_PHOTO_REQUEST);
  }
  // A creature of strength 1 (10 photo points at most) named by its index;
  // rank -1 never photographed.
  static std::shared_ptr<CreatureData> Creature(int32_t i, bool found, int32_t rank, int32_t points) {
    auto c = std::make_shared<CreatureData>();
    c->id_ = i;
    // The index is part of the name and of the explanation, so a test can look for the text of one
    // creature, such as 怪物1.
    c->name_ = String(u"怪物") + orvel::JString::ValueOf(i);
    c->explain_ = String(u"解説") + orvel::JString::ValueOf(i);
    c->strength_ = 1;
    c->state_ = found ? game::BaseData::STATE_FINDED : game::BaseData::STATE_UNFINDED;
    c->photoBestRank_ = rank;
    c->photoPoint_ = points;
    return c;
  }
  // The rows and the album name a creature by its index in this table, so callers pass the list
  // with each creature at the place of its id.
  void Creatures(const std::vector<std::shared_ptr<CreatureData>>& list) {
    sys::Array<std::shared_ptr<CreatureData>> table(static_cast<int32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) table[static_cast<int32_t>(i)] = list[i];
    App().creatureData_ = table;
  }
  // The thresholds are stored in the order given, without sorting, which lets a test check that
  // the drawing does not depend on that order.
  void Bonuses(std::initializer_list<int32_t> thresholds) {
    sys::Array<std::shared_ptr<game::PhotoBonusData>> table(static_cast<int32_t>(thresholds.size()));
    int32_t i = 0;
    for (const int32_t t : thresholds) {
      auto b = std::make_shared<game::PhotoBonusData>();
      b->points_ = t;
      table[i++] = b;
    }
    App().photoBonusData_ = table;
  }
  // The creature list on one page of the creatures rows.
  std::shared_ptr<SubForm> List(IntArray rows) {
    auto form = Over(SubForm::TYPE_CREATURE_LIST);
    // The list is drawn only while ary1_ is empty. An entry in it means bonuses are being paid,
    // and then nothing is drawn.
    form->ary1_.clear();
    form->list1_ = IntArray{2};
    form->qlist1_ = {std::move(rows)};
    form->page_ = 0;
    form->scrollValue_ = 0;
    form->select_ = 0;
    return form;
  }
  std::shared_ptr<SubForm> Album(int32_t creature) {
    auto form = Over(SubForm::TYPE_CREATURE_BOOK);
    // The album's pages are the entries of list1_, so a single entry with page 0 shows just this
    // creature.
    form->list1_ = IntArray{creature};
    form->page_ = 0;
    form->imgTmp_.reset();
    return form;
  }
  // The frames of the photo rank bank drawn: its pieces are 9 high and
  // 10 + frame wide (SheetBanks).
  static std::vector<int32_t> RankFrames(const Seen& seen) {
    std::vector<int32_t> out;
    for (const auto& c : seen.Named("DrawImage")) {
      // Argument 3 is the height and argument 2 the width, so a piece 12 wide and 9 high is frame
      // 2. Images of another height are passed over.
      if (c.args[3] == 9) out.push_back(static_cast<int32_t>(c.args[2]) - 10);
    }
    return out;
  }
  // The first call that draws text (a plain tagged text is recorded again
  // by the plain drawing it hands on to).
  static std::optional<Seen::Call> One(const Seen& seen, const std::string& text) {
    const auto found = seen.Texts(text);
    // A text that was not drawn gives an empty optional, so tests must assert on it before they
    // read the call.
    if (found.empty()) return std::nullopt;
    return found[0];
  }
  // Value, place and height of each area: the view widens a list's rows
  // over the room of a scroll bar it does not show.
  static std::vector<std::array<int32_t, 4>> Rows(const std::vector<RefArea>& areas) {
    std::vector<std::array<int32_t, 4>> out;
    // The width is left out on purpose, as it depends on whether a scroll bar is shown.
    for (const RefArea& a : areas) out.push_back({a.value, a.x, a.y, a.h});
    return out;
  }

  sys::Array<std::shared_ptr<CreatureData>> savedCreatures_;
  sys::Array<std::shared_ptr<game::PhotoBonusData>> savedBonuses_;
  int32_t savedPoints_ = 0;
  bool savedFlag_ = false;
};

// --- the creature list ---

TEST_F(AlbumDraw, ListRowsShowDiscoveryAndPhotoStateEachTouchableWithTheCursorColours) {
  const RefBox b = RefBoxOf(218, 190, 8, 24, 21);
  // One creature for each state a row can show: undiscovered, discovered without a photograph,
  // photographed at rank 2, and undiscovered again for the cursor row.
  Creatures({Creature(0, false, -1, 0), Creature(1, true, -1, 0), Creature(2, true, 2, 5), Creature(3, false, -1, 0)});
  auto form = List(IntArray{0, 1, 2, 3});
  form->select_ = 3;
  // The recorder has to exist before Draw, since it holds only the calls made while it is alive.
  Seen seen;
  const auto rows = Of(Draw(form), GameView::ID_SLIST);
  std::vector<RefArea> want;
  for (int32_t n = 0; n < 4; ++n) {
    // Rows are 20 apart with their middle at b.T + 15 + 20 * n, and a touch area reaches 7 to
    // either side. Row 3 has its middle at b.T + 75 and its area starts at b.T + 68. The row
    // number is or-ed into the value.
    want.push_back({GameView::ID_SLIST, GameView::VALUE_SELECT | n, b.L + 9, b.T + 15 + 20 * n - 7, b.R - b.L - 18, 14, 0});
  }
  // The expected areas go through the same view and filter as the drawn ones, so both sides are
  // cut alike.
  EXPECT_EQ(Rows(rows), Rows(Of(InView(*form, want), GameView::ID_SLIST))) << "undiscovered rows are touchable too";

  const auto dashes = seen.Texts("------------");
  // The two undiscovered creatures are rows 0 and 3. Row 0 is drawn first and is grey; row 3 is
  // under the cursor and takes the selection colour.
  ASSERT_EQ(dashes.size(), 2u);
  EXPECT_EQ(dashes[0].args[1], b.T + 15 - 6);
  EXPECT_EQ(dashes[0].rgb, kGrey);
  EXPECT_EQ(dashes[1].rgb, AppData::COLOR_SELECT_TEXT & 0xFFFFFF) << "the cursor row of an undiscovered creature";
  const auto bar = seen.Named("FillRect", AppData::COLOR_SELECT_BG & 0xFFFFFF);
  ASSERT_EQ(bar.size(), 1u);
  // The offset 60 is row 3 times 20. The bar starts one pixel left of the names and ends at b.R -
  // 10, where the photo state is aligned.
  EXPECT_EQ(bar[0].args, (std::array<float, 4>{float(b.L + 29), float(b.T + 15 + 60 - 7), float(b.R - b.L - 39), 14}));

  const auto name = One(seen, "怪物1");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->args[0], b.L + 30);
  EXPECT_EQ(name->rgb, AppData::COLOR_FONT_BLACK & 0xFFFFFF);
  EXPECT_TRUE(seen.Texts("怪物0").empty()) << "an undiscovered name stays hidden";
  const auto unshot = One(seen, "未撮影");
  ASSERT_TRUE(unshot) << "only the discovered creature never photographed";
  EXPECT_EQ(unshot->args[0], b.R - 10);
  // Row 1, whose middle is at b.T + 35, with the text 6 above it like the dashes of row 0.
  EXPECT_EQ(unshot->args[1], b.T + 35 - 6);
  EXPECT_EQ(unshot->rgb, kGrey);
  EXPECT_EQ(RankFrames(seen), (std::vector<int32_t>{2})) << "the photographed row's rank alone";
}

TEST_F(AlbumDraw, TheHidingScrollValueLeavesCaptionAndFooterButNoRows) {
  const RefBox b = RefBoxOf(218, 190, 8, 24, 21);
  Creatures({Creature(0, true, -1, 0), Creature(1, true, -1, 0)});
  App().save_->ints[AppData::SAVEI_PHOTO_POINTS] = 1234;
  // Two neighbouring values that leave the rows out for different reasons, so both are tried
  // although the picture must be the same.
  for (const int32_t scroll : {0x7FFFFFF9, 0x7FFFFFFA}) {
    SCOPED_TRACE(scroll);
    auto form = List(IntArray{0, 1});
    form->scrollValue_ = scroll;
    Seen seen;
    const auto rows = Of(Draw(form), GameView::ID_SLIST);
    EXPECT_TRUE(rows.empty()) << "no row at either value: past the list, or hidden";
    const auto caption = One(seen, "偵察度");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->args[0], b.L + 30);
    EXPECT_EQ(caption->args[1], b.HY);
    // The text is matched together with its colour tags, as handed to the drawing, and the points
    // 1234 appear grouped with a comma.
    const auto total = One(seen, "合計 <co=30,30,30>1,234</co> pt");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->name, "DrawString2");
    EXPECT_EQ(total->args[0], b.R - 4);
    EXPECT_TRUE(One(seen, "偵察カメラで撮影しましょう!!")) << "the footer stands with rows in the page";
    // Both cases run within one test, so the list is closed and a frame run before the next one is
    // opened.
    form->Pop(-1);
    Frame();
  }
}

TEST_F(AlbumDraw, AnEmptyPageHasNoFooterAndPayingBonusesDrawsNothing) {
  Creatures({Creature(0, true, -1, 0)});
  // Round brackets make an array of length zero, a page without rows. The braces used for the next
  // list make one row that holds creature 0.
  auto empty = List(IntArray(0));
  {
    // This recorder ends with its block, before the second one starts, so the count of no calls
    // below is not mixed with this drawing.
    Seen seen;
    Draw(empty);
    EXPECT_TRUE(seen.Texts("偵察カメラで撮影しましょう!!").empty());
    EXPECT_FALSE(seen.Texts("偵察度").empty()) << "the caption still";
  }
  auto paying = List(IntArray{0});
  // Only the presence of an entry matters here; the row and the creature are the same kind that
  // would otherwise be drawn.
  paying->ary1_.push_back(std::make_shared<game::DataPack>(0));
  Seen seen;
  Draw(paying);
  EXPECT_TRUE(seen.calls.empty());
}

TEST_F(AlbumDraw, TheRewardLineNamesTheNextThresholdUntilTheTopOneIsReachedExactly) {
  const RefBox b = RefBoxOf(218, 190, 8, 24, 21);
  Creatures({Creature(0, true, -1, 0)});
  // Out of order on purpose: at 0 points the line must name 100, the smallest threshold above the
  // points, although 5000 comes first in the table.
  Bonuses({5000, 100, 1000});
  struct Case {
    bool request;
    int32_t points;
    const char* line;
  } cases[] = {
      {false, 0, "偵察カメラで撮影しましょう!!"},
      {true, 0, "偵察度 <co=60,100,200>100</co> ptで特別報酬!!"},
      {true, 100, "偵察度 <co=60,100,200>1,000</co> ptで特別報酬!!"},
      {true, 4999, "偵察度 <co=60,100,200>5,000</co> ptで特別報酬!!"},
      {true, 5000, "全ての報酬を獲得しました!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SetRequest(c.request);
    App().save_->ints[AppData::SAVEI_PHOTO_POINTS] = c.points;
    auto form = List(IntArray{0});
    Seen seen;
    Draw(form);
    const auto line = One(seen, c.line);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name, "DrawString2");
    EXPECT_EQ(line->args[0], b.L + 28);
    EXPECT_EQ(line->args[1], b.FY);
    EXPECT_EQ(line->rgb, kBlack);
    form->Pop(-1);
    Frame();
  }
}

TEST_F(AlbumDraw, PhotographsShownAreReadFromTheNextUpdateOn) {
  auto shot = Creature(0, true, 1, 3);
  // Marked as a new photograph that is not yet read; the second creature has no photograph and so
  // nothing to mark.
  shot->photoNew_ = true;
  auto unshot = Creature(1, true, -1, 0);
  Creatures({shot, unshot});
  auto form = List(IntArray{0, 1});
  // Drawing must leave the game's data alone. The frame run after it is what turns the photographs
  // shown into read ones.
  Draw(form);
  EXPECT_FALSE(shot->photoRead_) << "the drawing writes no mark";
  Frame();
  EXPECT_TRUE(shot->photoRead_);
  EXPECT_FALSE(unshot->photoRead_) << "no photograph shown";
}

// --- the album ---

TEST_F(AlbumDraw, AnAlbumNeverPhotographedShowsDashesAndNoRankOrExplanation) {
  const RefBox b = RefBoxOf(218, 186, 8, 24, 21);
  auto c = Creature(0, true, -1, 0);
  Creatures({c});
  auto form = Album(0);
  Seen seen;
  Draw(form);
  const auto unshot = One(seen, "未撮影");
  ASSERT_TRUE(unshot);
  EXPECT_EQ(unshot->rgb, kGrey);
  EXPECT_EQ(unshot->font, 8);
  // The search takes whole texts, so the longer dashes of the drop lines are not counted among
  // these two.
  const auto dashes = seen.Texts("--");
  ASSERT_EQ(dashes.size(), 2u) << "both bonuses";
  // The two bonus lines stand 16 apart, and the drop lines follow below the second one.
  EXPECT_EQ(dashes[0].args[1], b.T + 27);
  EXPECT_EQ(dashes[1].args[1], b.T + 43);
  for (const auto& d : dashes) {
    EXPECT_EQ(d.rgb, kGrey);
    EXPECT_EQ(d.args[0], b.R - 10);
  }
  // The album has three drop lines, and a line without a drop shows dashes.
  EXPECT_EQ(seen.Texts("--------").size(), 3u) << "no drops listed";
  EXPECT_TRUE(seen.Texts("解説0").empty());
  EXPECT_TRUE(RankFrames(seen).empty());
  const auto label = One(seen, "偵察度");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->args[0], b.L + 108);
  EXPECT_EQ(label->args[1], b.T + 95);
  EXPECT_EQ(label->rgb, kBlue);
  EXPECT_EQ(label->font, 10);
  // No points out of the 10 that a creature of strength 1 can give.
  EXPECT_TRUE(One(seen, "0 / 10"));
}

TEST_F(AlbumDraw, AlbumDropsNameTableItemsRandomKindsAndHideTheUnseen) {
  const RefBox b = RefBoxOf(218, 186, 8, 24, 21);
  std::shared_ptr<game::ItemData> item;
  int32_t itemId = -1;
  // Takes the first item that exists and has a name, since the table may hold empty entries. Its
  // index is kept because the drop list refers to items by index.
  for (int32_t i = 0; i < App().itemData_.Length() && !item; ++i) {
    const auto& d = App().itemData_[i];
    if (d && !d->name_.IsNull() && d->name_.Length() > 0) {
      item = d;
      itemId = i;
    }
  }
  ASSERT_TRUE(item) << "the content has a named item";
  // No item is owned: a name looked up among the owned stacks would fail.
  App().items_.clear();
  struct Case {
    // Drops and seen marks run side by side by index, and lines holds the three texts expected.
    // The first case has two drops, so its third line is dashes; in the second case the middle
    // drop is unseen and shows question marks in place of its kind.
    IntArray drops;
    sys::Array<bool> seen;
    std::vector<std::string> lines;
  } cases[] = {
      {IntArray{itemId, game::ItemData::RANDOM_MEDAL2}, sys::Array<bool>{true, true},
       {item->GetName().ToUtf8(), "ルミナメダル", "--------"}},
      {IntArray{game::ItemData::RANDOM_CASH, game::ItemData::RANDOM_EGG2, game::ItemData::RANDOM_SEED},
       sys::Array<bool>{true, false, true},
       {"インゴット", "？？？？", "能力ｱｯﾌﾟの種"}},
  };
  for (const Case& k : cases) {
    // Rank 2 with all 10 points, so the album shows the full bonuses and the explanation that the
    // album without a photograph leaves out.
    auto c = Creature(0, true, 2, 10);
    c->dropItemList_ = k.drops;
    c->findDropItems_ = k.seen;
    Creatures({c});
    auto form = Album(0);
    Seen seen;
    Draw(form);
    for (size_t i = 0; i < k.lines.size(); ++i) {
      SCOPED_TRACE(k.lines[i]);
      const auto line = seen.Texts(k.lines[i]);
      ASSERT_FALSE(line.empty());
      // The last call is taken because a plain text can be recorded twice, first as tagged and
      // then as the plain drawing it hands on to.
      EXPECT_EQ(line.back().args[0], b.R - 10);
      // Lines are 12 apart and start one step below the second bonus line, so they stand at b.T +
      // 55, 67 and 79.
      EXPECT_EQ(line.back().args[1], b.T + 43 + 12 * static_cast<int32_t>(i + 1));
    }
    const auto damage = One(seen, "+10%");
    ASSERT_TRUE(damage) << "full photo points";
    EXPECT_EQ(damage->args[1], b.T + 27);
    EXPECT_EQ(damage->rgb, kBlack);
    EXPECT_TRUE(One(seen, "+5%"));
    EXPECT_EQ(RankFrames(seen), (std::vector<int32_t>{2}));
    const auto explain = One(seen, "解説0");
    ASSERT_TRUE(explain);
    EXPECT_EQ(explain->name, "DrawString2");
    EXPECT_EQ(explain->args[1], b.FY);
    form->Pop(-1);
    Frame();
  }
}

// --- the aircraft book ---

class PlaneBookDraw : public AlbumDraw {
 protected:
  std::shared_ptr<SubForm> Book() {
    std::shared_ptr<game::AirplaneData> model;
    for (const auto& m : App().airplaneData_) {
      // Keeps the first entry that is not null; the rest of the loop no longer changes it.
      if (!model && m) model = m;
    }
    if (!model) return nullptr;
    auto form = Over(SubForm::TYPE_AIRPLANE_BOOK);
    form->list1_ = IntArray{model->id_};
    form->page_ = 0;
    // The book shows an aircraft of its own, set up from the model, so the test needs none owned
    // by the player.
    form->airplane_ = std::make_shared<game::Airplane>();
    form->airplane_->Init(model);
    return form;
  }
};

TEST_F(PlaneBookDraw, TheSixSpecsStandInThreeColumnsOfTwoRowsNamedOrIconed) {
  const RefBox b = RefBoxOf(230, 225, 8, 24, 21);
  auto form = Book();
  ASSERT_TRUE(form) << "the content has an aircraft model";
  Seen seen;
  Draw(form);
  const int32_t type = form->airplane_->GetPlaneType();
  const auto typeName = One(seen, String(game::AirplaneData::TYPENAMES[static_cast<size_t>(type)]).ToUtf8());
  ASSERT_TRUE(typeName);
  EXPECT_EQ(typeName->args[0], b.L + 18);
  EXPECT_EQ(typeName->rgb, kBlue);
  const auto name = One(seen, form->airplane_->GetData()->GetName().ToUtf8());
  ASSERT_TRUE(name);
  EXPECT_EQ(name->args[0], 145);
  EXPECT_EQ(name->rgb, kBlack);
  // Speed, aim and then defence, mobility: the named specs, by column.
  struct Case {
    int32_t id, column, row;
  } cases[] = {{2, 1, 0}, {3, 1, 1}, {5, 2, 0}, {4, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto cell = AppData::GetEvenlyDivisionArea(b.L + 10, b.R - 10, 10, c.column, 3);
    const auto label = One(seen, String(game::AirplaneData::SPECKNAMES[static_cast<size_t>(c.id)]).ToUtf8());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->args[0], cell[0]);
    // The two rows stand at b.T + 85 and b.T + 110.
    EXPECT_EQ(label->args[1], b.T + 85 + 25 * c.row);
    EXPECT_EQ(label->rgb, kBlue);
  }
  const auto rule = seen.Named("DrawLine", AppData::COLOR_RULED_LINE & 0xFFFFFF);
  ASSERT_FALSE(rule.empty());
  // The line runs 6 above the first row of specs, across nearly the whole width of the box.
  EXPECT_EQ(rule[0].args, (std::array<float, 4>{float(b.L + 2), float(b.T + 79), float(b.R - 3), float(b.T + 79)}));
}

TEST_F(PlaneBookDraw, ThePlaneSwitchIsBackOnWhenTheDrawingFailsHalfWay) {
  auto form = Book();
  ASSERT_TRUE(form);
  // The primitives of a whole drawing, then a failure at each third of them.
  size_t total = 0;
  {
    // The first drawing runs without a failure, only to count the calls, and its recorder ends
    // with the block.
    DrawRecorder recorder;
    // Switched off by hand before the drawing, so finding it on afterwards shows that the drawing
    // itself set it.
    form->drawAirplaneViewRenderPlane_ = false;
    Draw(form);
    total = recorder.Calls().size();
    EXPECT_TRUE(form->drawAirplaneViewRenderPlane_);
  }
  // Keeps the three failure points apart and inside the drawing: a total of 7 would give 2, 3 and
  // 5.
  ASSERT_GT(total, 6u);
  for (const size_t at : {total / 3, total / 2, total - 2}) {
    SCOPED_TRACE(at);
    DrawRecorder recorder;
    // The recorder throws at the chosen call, which cuts the drawing short at that place.
    recorder.FailAt(at);
    form->drawAirplaneViewRenderPlane_ = false;
    EXPECT_THROW(Draw(form), DrawRecorder::DrawFailure);
    // Makes sure the failure really came at the chosen call, so the switch is checked after a
    // drawing that was cut short.
    EXPECT_TRUE(recorder.Failed());
    // The switch must be restored on the way out of the exception too, or the next drawing would
    // start with it off.
    EXPECT_TRUE(form->drawAirplaneViewRenderPlane_);
  }
}

// --- with the demo content's pictures ---

class PackedPhotoGauge : public PackedBench<MenuBench> {};

// The photo gauge as the screens lay it out (the creature list's row, the
// album's reconnaissance line, the photo result under the frame): what is
// drawn covers its box of the steps' length plus one by nine and nothing
// else, the bar filled from the box's second column to the points' share
// and empty past it.
TEST_F(PackedPhotoGauge, TheGaugeFillsItsBoxAndNothingOutside) {
  const RefBox list = RefBoxOf(218, 190, 8, 24, 21);
  const RefBox album = RefBoxOf(218, 186, 8, 24, 21);
  const struct {
    const char* what;
    int32_t x, y, width, anchor;
    int32_t left;  // the box's left, the place less its width when right-anchored
  } cases[] = {
      {"list row", list.R - 10, list.T + 15 - 4, 55, Graphics::ANCHOR_RIGHT, list.R - 10 - 55},
      {"album line", album.R - 10, album.T + 100, 43, Graphics::ANCHOR_RIGHT, album.R - 10 - 43},
      {"photo result", 81, 120, 55, 0, 81},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A step is 6 columns and one column is kept for the closing edge. Width 55 gives 9 steps and
    // length 54, width 43 gives 7 steps and length 42, so the box takes up the whole width.
    const int32_t steps = (c.width - 1) / 6, length = 6 * steps;
    // The bounds below take in everything lit on the screen, so what the case before drew has to
    // be wiped first.
    Clear();
    App().DrawPhotoGauge(g_, c.x, c.y, c.width, 4, 9, c.anchor);
    // The right and bottom bounds lie one past the last lit pixel: length + 1 columns and 9 rows.
    EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{c.left, c.y, c.left + length + 1, c.y + 9}));
    // Along the bar's middle row, between the steps' edges (every sixth
    // column): the fill's colour up to the share, then the empty bar.
    const int32_t filled = orvel::Graph::Easing(1, length - 1, 8, 3, 0);
    // Reads a pixel by its distance from the box's left, on row 4, the middle of the 9.
    const auto at = [&](int32_t dx) {
      const auto p = testsupport::ScreenAt(c.left + dx, c.y + 4);
      return std::array<int32_t, 3>{p.r, p.g, p.b};
    };
    // Column 1 is filled in each case, so its colour serves as the reference for the other
    // columns.
    const auto fill = at(1);
    EXPECT_GT(fill[1], fill[0]) << "the bar's fill is green";
    for (int32_t dx = 1; dx < length; ++dx) {
      // Columns 6, 12 and so on carry the edges between the steps and have a colour of their own.
      if (dx % 6 == 0) continue;
      if (dx <= filled) {
        EXPECT_EQ(at(dx), fill) << "column " << dx << " is filled";
      } else {
        EXPECT_NE(at(dx), fill) << "column " << dx << " is past the share";
        // Past the share the pixel must differ from the fill and from black, so an empty bar that
        // was not drawn at all would be noticed.
        EXPECT_NE(at(dx), (std::array<int32_t, 3>{0, 0, 0})) << "the empty bar shows at column " << dx;
      }
    }
  }
}

}  // namespace
}  // namespace gametest
