// The aircraft storage's counter drawn over the base on the menu bench: the
// type rows of an empty and of a filled storage (cargo aircraft counted in
// the total only), the fill in its two fonts, the commands' touch areas and
// colours, the expansion's price until the last expansion, and the keeper's
// remark on a full hangar or an overfilled storage.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "tests/game/menus/DrawBookKit.h"
#include "tests/game/menus/DrawSeenKit.h"

namespace gametest {
namespace {

using drawbookkit::RefArea;
using drawbookkit::RefRgb;
using drawseen::Seen;
using game::AppData;
using game::GameView;
using game::SubForm;
using orvel::String;

// The panel's edges, from which the expected positions are worked out. Type row k puts its text at
// T + 8 + 13k + 2, so at 71 for the first row and 84 for the second, while the command areas start
// at B - 25 = 157.
constexpr int32_t L = 19, T = 61, R = 221, B = 182;
constexpr int32_t kGrey = RefRgb(128, 128, 128);
constexpr int32_t kBlack = RefRgb(30, 30, 30);
constexpr int32_t kRed = RefRgb(255, 0, 0);
// The image fonts' pieces are 7 (font 18), 8 (19), 9 (22) and 10 (30) high.
constexpr float kNum18 = 7, kNum19 = 8, kNum22 = 9, kNum30 = 10;

// The hangar, the storage and the expansion count belong to the shared App, not to the form, so
// the fixture saves them, starts each test from empty lists and no expansion, and puts them back.
// A test fills the lists before it opens the counter and draws.
class TrunkDraw : public drawbookkit::ReferenceBench {
 protected:
  void SetUp() override {
    ReferenceBench::SetUp();
    // The last number of each bank is the height of its pieces. The four differ, which is what
    // lets Glyphs tell the fonts apart by height alone.
    SheetBanks({{35, 10, 7}, {36, 10, 8}, {38, 10, 9}, {41, 10, 10}});
    savedHangar_ = App().airplanes_;
    savedTrunk_ = App().trunkAirplanes_;
    savedExpand_ = App().save_->ints[AppData::SAVEI_TRUNK_EXPAND];
    App().airplanes_.clear();
    App().trunkAirplanes_.clear();
    App().save_->ints[AppData::SAVEI_TRUNK_EXPAND] = 0;
  }
  void TearDown() override {
    App().airplanes_ = savedHangar_;
    App().trunkAirplanes_ = savedTrunk_;
    App().save_->ints[AppData::SAVEI_TRUNK_EXPAND] = savedExpand_;
    ReferenceBench::TearDown();
  }
  // An aircraft of a copy of the content's first model, of that type.
  std::shared_ptr<game::Airplane> Plane(int32_t type) {
    // Null entries of the content are skipped. Without a single model the result is null, which
    // callers check before they rely on the aircraft.
    std::shared_ptr<game::AirplaneData> first;
    for (const auto& m : App().airplaneData_) {
      if (!first && m) first = m;
    }
    if (!first) return nullptr;
    // The type is changed on a copy because the content's model is shared: writing to it would
    // change the type for whatever else uses that model.
    auto model = std::make_shared<game::AirplaneData>(*first);
    model->type_ = type;
    auto plane = std::make_shared<game::Airplane>();
    plane->Init(model);
    return plane;
  }
  // The balance is emptied and then filled, so the result doesn't depend on what was held: from 50
  // to 9 it takes 50 and adds 9. Amounts of zero are never booked. The ASSERT ends only this
  // helper, and the calling test goes on.
  void SetMedals(int32_t medals) {
    const int32_t held = App().GetMedal();
    if (held > 0) App().SubMedal(held, game::CoinLogType::ETC, game::IntArray());
    if (medals > 0) App().AddMedal(medals, game::CoinLogType::ETC, game::IntArray());
    ASSERT_EQ(App().GetMedal(), medals);
  }
  // Select is the index of the command under the cursor, in the order deposit 0, take out 1,
  // expand 2.
  std::shared_ptr<SubForm> Counter(int32_t select) {
    auto form = Over(SubForm::TYPE_TRUNK_ROOM);
    form->select_ = select;
    return form;
  }
  // The image font glyphs drawn of that height, by their x.
  static std::vector<float> Glyphs(const Seen& seen, float height) {
    std::vector<float> out;
    for (const auto& c : seen.Named("DrawImage")) {
      // Argument 3 is the drawn height and argument 0 the x. Any image of that height is counted,
      // so a new picture 7 to 10 high on this screen would disturb the glyph counts.
      if (c.args[3] == height) out.push_back(c.args[0]);
    }
    return out;
  }
  // The middle of command i when the span from L + 5 = 24 to R - 5 = 216 is shared among three.
  // Touch areas and the selection bar reach 31 to either side of it.
  static int32_t Centre(int32_t i) { return AppData::GetEvenlyDivisionArea(L + 5, R - 5, 0, i, 3)[2]; }

  std::vector<std::shared_ptr<game::Airplane>> savedHangar_, savedTrunk_;
  int32_t savedExpand_ = 0;
};

TEST_F(TrunkDraw, AnEmptyStorageDashesEveryTypeRowAndGreysTakingOut) {
  auto plane = Plane(game::AirplaneData::TYPE_FIGHTER);
  ASSERT_TRUE(plane) << "the content has an aircraft model";
  // One aircraft in the hangar and none stored, so there is something to deposit but nothing to
  // take out.
  App().airplanes_ = {plane};
  auto form = Counter(0);
  Seen seen;
  const auto areas = Draw(form);
  const auto dashes = seen.Texts("----");
  ASSERT_EQ(dashes.size(), game::AirplaneData::MAINTYPES.size());
  for (size_t k = 0; k < dashes.size(); ++k) {
    EXPECT_EQ(dashes[k].args[0], R - 12);
    EXPECT_EQ(dashes[k].args[1], T + 8 + 13 * static_cast<int32_t>(k) + 2);
    EXPECT_EQ(dashes[k].rgb, kGrey);
    EXPECT_EQ(dashes[k].font, 8);
  }
  const auto rows = seen.Named("FillRect", RefRgb(245, 245, 245));
  ASSERT_EQ(rows.size(), 6u);
  // The sixth box lies five rows of 13 below the first: y is 61 + 8 + 65 = 134, and the width is
  // 221 - 10 - 19 - 133 = 59.
  EXPECT_EQ(rows[5].args, (std::array<float, 4>{float(L + 133), float(T + 8 + 65), float(R - 10 - L - 133), 12}));

  struct Case {
    const char* label;
    int32_t rgb;
  } cases[] = {{"預ける", AppData::COLOR_SELECT_TEXT & 0xFFFFFF}, {"取り出す", kGrey}, {"拡張", kBlack}};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].label);
    const auto label = seen.Texts(cases[i].label);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].rgb, cases[i].rgb);
    EXPECT_EQ(label[0].args[1], B - 22);
  }
  std::vector<RefArea> want;
  for (int32_t i = 0; i < 3; ++i) {
    want.push_back({GameView::ID_DLGSEL, GameView::VALUE_SELECT | i, Centre(i) - 31, B - 25, 62, 18, 0});
  }
  EXPECT_EQ(Of(areas, GameView::ID_DLGSEL), Of(InView(*form, want), GameView::ID_DLGSEL))
      << "a disabled command is touchable too";
  // Exactly one bar, over the same 62 by 18 box as the touch area of command 0, shows that the
  // cursor marks a single command.
  const auto bar = seen.Named("FillRect", AppData::COLOR_SELECT_BG & 0xFFFFFF);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].args, (std::array<float, 4>{float(Centre(0) - 31), float(B - 25), 62, 18}));
  EXPECT_TRUE(seen.Texts("かさばる機体お預かりします").size() == 1u);
}

TEST_F(TrunkDraw, TheExpansionShowsItsPriceUntilTheEighthAndThenOnlyAGreyLabel) {
  // The cases sit on both sides of two limits: 50 medals cover the cost of 10 and 9 do not, which
  // switches the font, and 7 expansions still allow one more while 8 do not, however many medals
  // are held.
  struct Case {
    int32_t expansions, medals;
    bool priced;
    float font;
  } cases[] = {{0, 50, true, kNum22}, {7, 9, true, kNum30}, {8, 50, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expansions);
    App().save_->ints[AppData::SAVEI_TRUNK_EXPAND] = c.expansions;
    SetMedals(c.medals);
    // The cursor stands on taking out, so the expansion label shows its own black or grey and not
    // the selection colour.
    auto form = Counter(1);
    Seen seen;
    Draw(form);
    const auto label = seen.Texts("拡張");
    ASSERT_EQ(label.size(), 1u);
    const int32_t w = g.StringWidth(String(u"拡張"));
    const int32_t c2 = Centre(2);
    // Price and label are centred as one block of w + 29: the digits begin 12 into it and the
    // label 29. With no price the label is centred alone, at c2 - w / 2.
    const int32_t x2 = c2 - (w + 29) / 2;
    if (c.priced) {
      EXPECT_EQ(label[0].args[0], x2 + 29);
      EXPECT_EQ(label[0].rgb, kBlack);
      const auto cost = Glyphs(seen, c.font);
      ASSERT_EQ(cost.size(), 2u) << "the cost 10 in the font the medals held pick";
      EXPECT_EQ(cost[0], x2 + 12);
      EXPECT_TRUE(Glyphs(seen, c.font == kNum22 ? kNum30 : kNum22).empty());
    } else {
      EXPECT_EQ(label[0].args[0], c2 - w / 2);
      EXPECT_EQ(label[0].rgb, kGrey);
      EXPECT_TRUE(Glyphs(seen, kNum22).empty());
      EXPECT_TRUE(Glyphs(seen, kNum30).empty());
    }
    form->Pop(-1);
    Frame();
  }
}

TEST_F(TrunkDraw, AnOverfilledStorageCountsInRedAndCargoCountsInTheTotalOnly) {
  // Ten places: nine fighters, two bombers and a cargo aircraft.
  for (int32_t i = 0; i < 9; ++i) App().trunkAirplanes_.push_back(Plane(game::AirplaneData::TYPE_FIGHTER));
  for (int32_t i = 0; i < 2; ++i) App().trunkAirplanes_.push_back(Plane(game::AirplaneData::MAINTYPES[2]));
  App().trunkAirplanes_.push_back(Plane(game::AirplaneData::TYPE_CARGO));
  ASSERT_TRUE(App().trunkAirplanes_[0]);
  auto form = Counter(0);
  Seen seen;
  Draw(form);
  const auto fighters = seen.Texts("9機");
  ASSERT_EQ(fighters.size(), 1u);
  EXPECT_EQ(fighters[0].args[1], T + 8 + 2);
  EXPECT_EQ(fighters[0].rgb, kBlack);
  const auto bombers = seen.Texts("2機");
  ASSERT_EQ(bombers.size(), 1u);
  // MAINTYPES[2] fills the third row, two steps of 13 down: 61 + 8 + 26 + 2 = 97.
  EXPECT_EQ(bombers[0].args[1], T + 8 + 26 + 2);
  EXPECT_EQ(seen.Texts("----").size(), 4u) << "no cargo row";
  // The capacity 10 from L + 74 in font 18 alone, the 12 stored in font 19.
  const auto capacity = Glyphs(seen, kNum18);
  ASSERT_EQ(capacity.size(), 2u);
  EXPECT_EQ(capacity[0], L + 74);
  // Two digits in each font keep the numbers apart: 12 is 9 + 2 + 1 with the cargo aircraft
  // included, although no type row counts it.
  EXPECT_EQ(Glyphs(seen, kNum19).size(), 2u);
  const auto remark = seen.Texts("預かりきれません。");
  ASSERT_EQ(remark.size(), 1u);
  EXPECT_EQ(remark[0].rgb, kRed);
  EXPECT_EQ(remark[0].args[0], L + 28);
  EXPECT_EQ(remark[0].args[1], B + 4);
}

TEST_F(TrunkDraw, AHangarBeyondItsPlacesIsTheRemarkWhateverTheStorageHolds) {
  const int32_t places = App().GetAirplaneMax();
  // The bound is inclusive, so the hangar gets one aircraft more than its places. Eleven stored
  // against ten places would earn the other remark as well, which is how the test shows that the
  // hangar's comes first.
  for (int32_t i = 0; i <= places; ++i) App().airplanes_.push_back(Plane(game::AirplaneData::TYPE_FIGHTER));
  for (int32_t i = 0; i < 11; ++i) App().trunkAirplanes_.push_back(Plane(game::AirplaneData::TYPE_FIGHTER));
  auto form = Counter(0);
  Seen seen;
  Draw(form);
  const auto remark = seen.Texts("格納庫に収まりません。");
  ASSERT_EQ(remark.size(), 1u);
  EXPECT_EQ(remark[0].rgb, kRed);
  EXPECT_TRUE(seen.Texts("預かりきれません。").empty());
}

}  // namespace
}  // namespace gametest
