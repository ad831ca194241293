// The town's growth, the special bonus, the decoration book's page and the
// ceremonies drawn over the base on the menu bench: the counters and the
// goods' balloon, the gift box's frames and its one sound, the ranks' places
// and their silhouettes, the promotion's badges and its emblem's scale, the
// award's text opening, and the ceremonies drawing nothing under another
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/host/Png.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/DecorationData.h"
#include "game/data/ItemData.h"
#include "game/data/TeamRatingData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/DrawBonusKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::DecorationData;
using game::GameView;
using game::SubForm;
using orvel::Graphics;
using SubFormPtr = std::shared_ptr<SubForm>;

// The colour a font bank's frame f fills with.
constexpr int32_t FrameRgb(int32_t f) { return ((8 + f * 4) << 16) | 0x4080; }

// Each primitive with its colour and the rectangle it covers on the screen
// (the screen matrix applied, so a scaled drawing shows its scale).
class MappedRecorder final : public orvel::DrawObserver {
 public:
  struct Call {
    std::string name;
    float x, y, w, h;
    int32_t rgb;
    std::string text;
  };
  MappedRecorder() : previous_(Graphics::GetDrawObserver()) { Graphics::SetDrawObserver(this); }
  ~MappedRecorder() override { Graphics::SetDrawObserver(previous_); }
  MappedRecorder(const MappedRecorder&) = delete;
  MappedRecorder& operator=(const MappedRecorder&) = delete;
  void OnDraw(const Graphics& g, const orvel::DrawCall& call) override {
    const auto a = g.GetTransPoint(call.Args[0], call.Args[1]);
    const auto b = g.GetTransPoint(call.Args[0] + call.Args[2], call.Args[1] + call.Args[3]);
    calls.push_back({call.Name, a[0], a[1], b[0] - a[0], b[1] - a[1], g.GetColor() & 0xFFFFFF,
                     call.Text ? call.Text->ToUtf8() : std::string()});
  }
  // The filled rectangles whose unscaled size is w x h at that scale.
  std::vector<Call> Filled(float w, float h, float scale = 1.0f) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.name == "FillRect" && std::abs(c.w - w * scale) < 0.01f && std::abs(c.h - h * scale) < 0.01f) {
        out.push_back(c);
      }
    }
    return out;
  }
  std::vector<Call> Texts(const std::string& text) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.name == "DrawString" && c.text == text) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> calls;

 private:
  orvel::DrawObserver* previous_;
};

// Banks told apart by their size.
constexpr int32_t kCasket = 186, kStar = 6, kClassUp = 9, kClear = 6, kEagle = 49, kMedal = 0, kPlate = 5;
constexpr int32_t kPush = 42;

class CeremonyDraw : public drawbonuskit::BonusBench {
 protected:
  void SetUp() override {
    BonusBench::SetUp();
    for (auto* set : {&App().resField_, &App().resDeco_, &App().resMapChip_}) *set = FontBankSet(230, 80, 6, 6);
    Sized(App().resCom_, kCasket, 4, 13, 11);
    Sized(App().resCom_, kPush, 4, 5, 9);
    Sized(App().resGame_, kStar, 2, 10, 10);
    Sized(App().resField_, kClear, 1, 20, 12);
    Sized(App().resField_, kEagle, 1, 17, 15);
    Sized(App().resDeco_, kMedal, 5, 7, 9);
    Sized(App().resDeco_, kPlate, 2, 11, 4);
  }
  // The screen opened over the base and past its first frame.
  SubFormPtr Over(int32_t type) {
    auto form = Open(type);
    Frame();
    return form;
  }
  int32_t WholeViewAreas(int32_t id) const {
    int32_t n = 0;
    for (const auto& c : GameView::GetInstance().GetComponents()) {
      if (c->id == id && c->width == GameView::GetInstance().GetGameWidth()) ++n;
    }
    return n;
  }
};

// --- the special bonus ---

TEST_F(CeremonyDraw, SpecialBonusBoxOpensAtFrame20AndSoundsOnlyAtFrame30) {
  auto form = Over(SubForm::TYPE_ADV_SPECIAL_BONUS);
  form->arg1_ = 0;
  std::set<int32_t> sounded;
  for (int32_t f = 0; f <= 60; ++f) {
    form->frame_ = f;
    App().playSeTable_[6] = 0;
    const int32_t before = App().playSeCount_;
    MappedRecorder rec;
    Draw(form);
    Draw(form);  // two repaints of one update
    if (App().playSeCount_ != before) sounded.insert(f);
    if (f == 30) {
      EXPECT_GT(App().playSeTable_[6], 0) << "the burst's sound";
    }
    std::vector<int32_t> frames;
    for (const auto& c : rec.Filled(13, 11)) frames.push_back(c.rgb);
    const std::vector<int32_t> closed{FrameRgb(0), FrameRgb(1), FrameRgb(0), FrameRgb(1)};
    const std::vector<int32_t> open{FrameRgb(0), FrameRgb(2), FrameRgb(3), FrameRgb(0), FrameRgb(2), FrameRgb(3)};
    EXPECT_EQ(frames, f < 20 ? closed : open) << "the box at frame " << f;
    EXPECT_GE(WholeViewAreas(GameView::ID_DLGCMD), 1) << f;
  }
  EXPECT_EQ(sounded, std::set<int32_t>{30}) << "one request, on the frame that equals 30";
}

// --- the decoration information ---

struct RankCase {
  int32_t ranks, acquired;
  std::vector<int32_t> xs;
};

TEST_F(CeremonyDraw, DecorationRanksAreCentredAndOnlyAcquiredRanksCarryTheirDate) {
  for (const RankCase& c :
       {RankCase{1, 1, {120}}, RankCase{5, 2, {44, 82, 120, 158, 196}}, RankCase{3, 0, {82, 120, 158}}}) {
    auto deco = std::make_shared<DecorationData>();
    deco->name_ = game::String(u"撃墜の勲功");
    deco->images_ = game::IntArray(c.ranks);
    for (int32_t i = 0; i < c.ranks; ++i) deco->images_[i] = i;
    deco->acquireRank_ = c.acquired;
    deco->acquireDate_ = game::LongArray(c.ranks);
    for (int32_t i = 0; i < c.ranks; ++i) deco->acquireDate_[i] = i < c.acquired ? 1700000000000LL : -1;
    App().decorationData_ = sys::Array<std::shared_ptr<DecorationData>>(1);
    App().decorationData_[0] = deco;
    auto form = Over(SubForm::TYPE_DECORATION_INFO);
    form->list1_ = game::IntArray{0};
    form->page_ = 0;
    MappedRecorder rec;
    Draw(form);
    const auto medals = rec.Filled(7, 9);
    ASSERT_EQ(static_cast<int32_t>(medals.size()), c.ranks) << c.ranks;
    const auto title = rec.Texts("『 撃墜の勲功 』");
    ASSERT_EQ(title.size(), 1u) << c.ranks;
    // The title is centred on 120: its anchor point is the screen's x of 120.
    const float x120 = title[0].x;
    for (int32_t r = 0; r < c.ranks; ++r) {
      EXPECT_FLOAT_EQ(medals[static_cast<size_t>(r)].x - x120, static_cast<float>(c.xs[static_cast<size_t>(r)] - 120))
          << c.ranks << " ranks, rank " << r + 1;
      EXPECT_EQ(medals[static_cast<size_t>(r)].rgb, FrameRgb(r < c.acquired ? r : 0)) << "a silhouette is rank 0's";
    }
    EXPECT_EQ(static_cast<int32_t>(rec.Filled(11, 4).size()), c.acquired) << "a date plate per acquired rank";
    EXPECT_EQ(rec.Texts("受賞歴").size(), 4u) << "the caption's shadow and face";
  }
}

TEST_F(CeremonyDraw, DecorationPageOutsideTheTableDrawsOnlyTheWindow) {
  App().decorationData_ = sys::Array<std::shared_ptr<DecorationData>>(1);
  auto form = Over(SubForm::TYPE_DECORATION_INFO);
  for (const game::IntArray& list : {game::IntArray{0}, game::IntArray{7}, game::IntArray{-1}, game::IntArray()}) {
    form->list1_ = list;
    form->page_ = 0;
    MappedRecorder rec;
    Draw(form);
    EXPECT_TRUE(rec.Filled(7, 9).empty());
    EXPECT_TRUE(rec.Texts("受賞歴").empty());
  }
}

// --- the rating up and the ending ---

class PromotionDraw : public CeremonyDraw {
 protected:
  SubFormPtr Promotion(int32_t type, int32_t ratings, int32_t rating) {
    App().teamRatingData_ = sys::Array<std::shared_ptr<game::TeamRatingData>>(ratings);
    for (int32_t i = 0; i < ratings; ++i) App().teamRatingData_[i] = std::make_shared<game::TeamRatingData>();
    App().save_->ints[AppData::SAVEI_TEAM_RATING] = rating;
    auto form = Over(type);
    form->resEvents_.assign(7, nullptr);
    form->resEvents_[SubForm::EVENT_PRIZE] = FontBankSet(20, 2, 6, 6);
    Sized(form->resEvents_[SubForm::EVENT_PRIZE], kClassUp, 1, 20, 12);
    form->mode_ = 1;
    return form;
  }
};

TEST_F(PromotionDraw, RatingKLightsTheFirstKPlusOneOfNMinusOneBadges) {
  for (const auto& [n, k] : {std::pair{5, 0}, std::pair{5, 2}, std::pair{6, 4}, std::pair{2, 0}}) {
    auto form = Promotion(SubForm::TYPE_RATING_UP, n, k);
    form->frame_ = 40;
    MappedRecorder rec;
    Draw(form);
    const auto badges = rec.Filled(10, 10);
    ASSERT_EQ(static_cast<int32_t>(badges.size()), n - 1) << n;
    for (int32_t i = 0; i < n - 1; ++i) {
      const auto& b = badges[static_cast<size_t>(i)];
      EXPECT_EQ(b.rgb, FrameRgb(i <= k ? 1 : 0)) << n << " ratings at " << k << ", badge " << i;
      EXPECT_FLOAT_EQ(b.x - badges[0].x, static_cast<float>(26 * i)) << "26 points apart";
    }
    // Centred on 119, where the emblem stands: the first badge starts
    // 13 (n - 2) + bw / 2 left of it.
    const auto emblem = rec.Filled(20, 12);
    ASSERT_EQ(emblem.size(), 1u);
    EXPECT_FLOAT_EQ(badges.front().x + static_cast<float>(13 * (n - 2) + 5), emblem[0].x) << n;
  }
}

TEST_F(PromotionDraw, BadgesComeOneEveryTwoFrames) {
  auto form = Promotion(SubForm::TYPE_RATING_UP, 6, 0);
  for (const auto& [f, shown] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}, std::pair{7, 4}, std::pair{8, 5}}) {
    form->frame_ = f;
    MappedRecorder rec;
    Draw(form);
    EXPECT_EQ(static_cast<int32_t>(rec.Filled(10, 10).size()), shown) << "frame " << f;
  }
}

TEST_F(PromotionDraw, EmblemShowsFromFrame18AtDoubleSizeSettlingTo08ThenFull) {
  struct Case {
    int32_t f;
    float scale;  // 0: not shown
  };
  std::vector<float> lefts;
  for (const Case c : {Case{17, 0}, Case{18, 2.0f}, Case{21, 0.8f}, Case{22, 1.0f}, Case{40, 1.0f}}) {
    auto form = Promotion(SubForm::TYPE_RATING_UP, 5, 1);
    form->frame_ = c.f;
    MappedRecorder rec;
    Draw(form);
    if (c.scale == 0) {
      for (const float s : {0.8f, 1.0f, 2.0f}) EXPECT_TRUE(rec.Filled(20, 12, s).empty()) << c.f;
      continue;
    }
    const auto emblem = rec.Filled(20, 12, c.scale);
    ASSERT_EQ(emblem.size(), 1u) << "frame " << c.f << " at " << c.scale;
    EXPECT_EQ(emblem[0].rgb, FrameRgb(0));
    lefts.push_back(emblem[0].x);
  }
  for (const float x : lefts) EXPECT_FLOAT_EQ(x, lefts.front()) << "scaled about its own point";
}

TEST_F(PromotionDraw, StageFadesInOverTenFramesAndTheEndingHasNoBadges) {
  auto form = Promotion(SubForm::TYPE_RATING_UP, 5, 1);
  form->mode_ = 0;
  for (const auto& [f, shade] : {std::pair{0, true}, std::pair{9, true}, std::pair{10, false}}) {
    form->frame_ = f;
    MappedRecorder rec;
    Draw(form);
    EXPECT_EQ(rec.Filled(176, 151).size(), shade ? 1u : 0u) << "frame " << f;
    EXPECT_TRUE(rec.Filled(10, 10).empty()) << "no badges while the stage fades in";
  }
  auto ending = Promotion(SubForm::TYPE_ENDING, 5, 1);
  ending->frame_ = 30;
  MappedRecorder rec;
  Draw(ending);
  EXPECT_TRUE(rec.Filled(10, 10).empty()) << "the ending draws no badges";
  EXPECT_EQ(rec.Filled(17, 15).size(), 1u) << "the closing picture";
  EXPECT_EQ(rec.Filled(20, 12).size(), 1u) << "the clear mark";
}

TEST_F(PromotionDraw, CeremonyUnderAnotherScreenDrawsNothing) {
  for (const int32_t type : {SubForm::TYPE_RATING_UP, SubForm::TYPE_ENDING, SubForm::TYPE_ACQUIRE_DECORATION}) {
    auto form = Promotion(type, 5, 1);
    form->frame_ = 30;
    form->switch1_ = true;
    const auto above = Over(SubForm::TYPE_DECORATION_INFO);
    ASSERT_FALSE(AppData::IsTopForm(form.get()));
    MappedRecorder rec;
    const auto areas = Draw(form);
    EXPECT_TRUE(rec.calls.empty()) << type;
    EXPECT_TRUE(areas.empty()) << type;
    EXPECT_EQ(WholeViewAreas(GameView::ID_DLGCMD) + WholeViewAreas(GameView::ID_KEYCLICK), 0) << type;
  }
}

// --- the decoration award ---

TEST_F(CeremonyDraw, AwardTextOpensInMode1AndTheTouchTurnsToAClickOnceItMayGoOn) {
  auto deco = std::make_shared<DecorationData>();
  deco->name_ = game::String(u"撃墜の勲功");
  deco->images_ = game::IntArray{0, 1, 2};
  App().decorationData_ = sys::Array<std::shared_ptr<DecorationData>>(1);
  App().decorationData_[0] = deco;
  auto form = std::make_shared<SubForm>(SubForm::TYPE_ACQUIRE_DECORATION);
  form->decoration_ = deco;
  Open(form);
  Frame();
  ASSERT_TRUE(AppData::IsTopForm(form.get()));
  struct Case {
    int32_t mode, frame;
    bool text, push;
  };
  for (const Case c : {Case{0, 5, false, false}, Case{1, 0, true, false}, Case{1, 17, true, true}}) {
    form->mode_ = c.mode;
    form->frame_ = c.frame;
    form->switch1_ = c.push;
    MappedRecorder rec;
    Draw(form);
    bool text = false;
    for (const auto& call : rec.calls) text = text || call.text.find("受賞しました") != std::string::npos;
    EXPECT_EQ(text, c.text) << c.mode << "/" << c.frame;
    EXPECT_EQ(rec.Filled(5, 9).size(), c.push ? 1u : 0u) << "the continue marker";
    EXPECT_EQ(WholeViewAreas(GameView::ID_KEYPRESS), c.push ? 0 : 1);
    EXPECT_EQ(WholeViewAreas(GameView::ID_KEYCLICK), c.push ? 1 : 0);
  }
}

// --- the town growth ---

TEST_F(CeremonyDraw, TownGrowthCountersAndTheClosingMessageByGoods) {
  auto town = std::make_shared<game::TownData>();
  town->name_ = game::String(u"港町");
  auto form = Over(SubForm::TYPE_TOWN_GROWTH);
  form->town_ = town;
  form->qlist1_ = {game::IntArray(SubForm::TOWNGROWTH_COLUMNS), game::IntArray(SubForm::TOWNGROWTH_COLUMNS)};
  form->qlist1_[0][SubForm::TOWNGROWTH_SHOWN] = 12;
  form->qlist1_[0][SubForm::TOWNGROWTH_COUNTER] = -3;
  form->qlist1_[1][SubForm::TOWNGROWTH_SHOWN] = 1234;
  form->qlist1_[1][SubForm::TOWNGROWTH_LEFT] = 50;
  form->qlist1_[1][SubForm::TOWNGROWTH_COUNTER] = 0;
  form->select_ = 1;
  form->mode_ = 0;
  {
    MappedRecorder rec;
    Draw(form);
    EXPECT_EQ(rec.Texts("撃破数").size(), 1u);
    EXPECT_TRUE(rec.Texts("12").empty()) << "row 0 shows no number while its counter waits";
    ASSERT_EQ(rec.Texts("12.34%").size(), 1u) << "the growth always shows";
    const auto plus = rec.Texts("+0.50");
    ASSERT_EQ(plus.size(), 1u) << "the increment of the row that counts";
    EXPECT_EQ(plus[0].rgb, 0x0000FF);
  }
  form->qlist1_[0][SubForm::TOWNGROWTH_COUNTER] = 0;
  form->mode_ = 2;
  form->select_ = 2;
  MappedRecorder rec;
  Draw(form);
  EXPECT_EQ(rec.Texts("12").size(), 1u);
  EXPECT_TRUE(rec.Texts("+0.50").empty()) << "no row counts once done";
  EXPECT_EQ(rec.Texts("港町が発展しました").size(), 1u) << "no goods: the growth message";
  EXPECT_TRUE(rec.Texts("掘り出し物が追加されました!!").empty());
  EXPECT_EQ(WholeViewAreas(GameView::ID_DLGCMD), 1);

  form->ary1_ = {std::make_shared<game::DataPack>(App().itemData_[game::ItemData::ID_MEDAL])};
  MappedRecorder goods;
  Draw(form);
  EXPECT_EQ(goods.Texts("掘り出し物が追加されました!!").size(), 1u) << "goods on sale: the goods message";
  EXPECT_TRUE(goods.Texts("港町が発展しました").empty());
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

struct Rgb {
  int32_t r, g, b;
};

// The screens over the demo content's pictures, as a player sees them.
class CeremonyPacked : public PackedBench<MenuBench> {
 protected:
  engine::FrameImage Shot(const SubFormPtr& form) {
    GameView& view = GameView::GetInstance();
    const int32_t oy = (view.GetGameHeight() - 240) / 2;
    for (int32_t repaint = 0; repaint < 2; ++repaint) {
      Clear();
      g_.PushOrigin(0, static_cast<float>(oy), false);
      form->Draw(g_);
      g_.PopOrigin();
    }
    return CaptureScreen(view.GetWidth(), view.GetHeight());
  }
  // The book's page of the one decoration deco, the content's others put
  // aside, as a player sees it.
  engine::FrameImage DecorationPage(const std::shared_ptr<DecorationData>& deco) {
    App().decorationData_ = sys::Array<std::shared_ptr<DecorationData>>(1);
    App().decorationData_[0] = deco;
    auto form = Open(SubForm::TYPE_DECORATION_INFO);
    Frame();
    form->list1_ = game::IntArray{0};
    form->page_ = 0;
    return Shot(form);
  }
  // The promotion or the ending in its ceremony (rating 1 of 5), its stage
  // rendered as the application renders it after the update.
  SubFormPtr Ceremony(int32_t type) {
    App().teamRatingData_ = sys::Array<std::shared_ptr<game::TeamRatingData>>(5);
    for (int32_t i = 0; i < 5; ++i) App().teamRatingData_[i] = std::make_shared<game::TeamRatingData>();
    App().save_->ints[AppData::SAVEI_TEAM_RATING] = 1;
    auto form = Open(type);
    Frame();
    form->mode_ = 1;
    form->frame_ = 40;
    EXPECT_TRUE(form->offscreen_);
    if (form->offscreen_) form->offscreen_->Render();
    return form;
  }
  void Keep(const engine::FrameImage& shot, const std::string& name) {
    const std::filesystem::path out = TestOutput("ceremony");
    std::filesystem::create_directories(out);
    engine::WritePng((out / (name + ".png")).string(), shot.View());
  }
  static int32_t Oy() { return (GameView::GetInstance().GetGameHeight() - 240) / 2; }
  static Rgb RgbOf(uint32_t c) {
    return {static_cast<int32_t>(c >> 24 & 0xFF), static_cast<int32_t>(c >> 16 & 0xFF),
            static_cast<int32_t>(c >> 8 & 0xFF)};
  }
  static bool Near(uint32_t c, Rgb want) {
    const Rgb got = RgbOf(c);
    return std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && std::abs(got.b - want.b) <= 2;
  }
};

// The pack's tones the probes look for.
constexpr Rgb kWood{176, 120, 76};
constexpr Rgb kNavy{46, 78, 148};
// The stage picture's border.
constexpr Rgb kBorder{68, 19, 21};

// The book's page of a decoration of five ranks, three acquired: each
// acquired rank's plate carries its date in the pack's white figures, the
// others have none.
TEST_F(CeremonyPacked, DecorationPageShowsTheDatesOfTheAcquiredRanksOnTheirPlates) {
  auto deco = std::make_shared<DecorationData>();
  deco->name_ = game::String(u"探索の勲功");
  deco->explain_ = game::String(u"探索の数");
  deco->images_ = game::IntArray{0, 1, 2, 3, 4};
  deco->acquireRank_ = 3;
  deco->acquireDate_ = game::LongArray{1700000000000LL, 1710000000000LL, 1720000000000LL, -1, -1};
  const engine::FrameImage shot = DecorationPage(deco);
  const std::filesystem::path out = TestOutput("ceremony");
  std::filesystem::create_directories(out);
  engine::WritePng((out / "decoration.png").string(), shot.View());

  // The plates stand 92 to 107 below the box's top, 161 to 176 on the
  // design's 240 lines; the ribbons under them are left out.
  const int32_t oy = (GameView::GetInstance().GetGameHeight() - 240) / 2;
  const auto white = [](uint32_t c) {
    return (c >> 24 & 0xFF) > 220 && (c >> 16 & 0xFF) > 220 && (c >> 8 & 0xFF) > 220;
  };
  const auto figures = [&](int32_t x) {
    int32_t n = 0;
    for (int32_t y = oy + 158; y < oy + 175; ++y) {
      for (int32_t px = x - 14; px <= x + 14; ++px) n += white(shot.PixelAt(px, y)) ? 1 : 0;
    }
    return n;
  };
  for (const int32_t x : {44, 82, 120}) EXPECT_GT(figures(x), 10) << "the date of the rank at " << x;
  for (const int32_t x : {158, 196}) EXPECT_EQ(figures(x), 0) << "no date at " << x;
}

// The page's case runs the 216 points the page lays it out across (from 12
// to 228): its wooden posts at both ends, the navy velvet between; the
// glass's gleam brightens the velvet at the pane's upper left and its glint
// at the lower right, over the foot the caption stands on.
TEST_F(CeremonyPacked, DecorationCaseSpansThePageWithItsGlassOverTheVelvet) {
  auto deco = std::make_shared<DecorationData>();
  deco->name_ = game::String(u"撃墜の勲功");
  deco->explain_ = game::String(u"撃墜の数");
  deco->images_ = game::IntArray{0};
  const engine::FrameImage shot = DecorationPage(deco);
  Keep(shot, "decoration_case");
  // The box's top is at 69, the case's at 144, its foot's at 203.
  const int32_t oy = Oy();
  const int32_t row = oy + 164;
  EXPECT_TRUE(Near(shot.PixelAt(15, row), kWood)) << "the left post";
  EXPECT_TRUE(Near(shot.PixelAt(223, row), kWood)) << "the right post";
  EXPECT_TRUE(Near(shot.PixelAt(72, row), kNavy)) << "the velvet";
  const auto brighter = [&](int32_t x, int32_t y) {
    const Rgb c = RgbOf(shot.PixelAt(x, y));
    return c.r > kNavy.r + 30 && c.g > kNavy.g + 30 && c.b > kNavy.b + 30;
  };
  EXPECT_TRUE(brighter(42, row)) << "the gleam at the pane's upper left";
  EXPECT_TRUE(brighter(191, oy + 183)) << "the glint at the pane's lower right";
  EXPECT_FALSE(brighter(150, oy + 183)) << "the velvet between them";
}

// The promotion and the ending show their stage: the sky over it, the
// boards the cast stands on, and over the stage the promotion's emblem (its
// red shield) or the ending's eagle, whose wing reaches left of the clear
// mark.
TEST_F(CeremonyPacked, PromotionAndEndingShowTheirStageWithTheEmblemOrTheEagle) {
  for (const int32_t type : {SubForm::TYPE_RATING_UP, SubForm::TYPE_ENDING}) {
    SCOPED_TRACE("type " + std::to_string(type));
    auto form = Ceremony(type);
    const engine::FrameImage shot = Shot(form);
    Keep(shot, "stage" + std::to_string(type));
    // The picture's place on the shot: the top left of its border.
    int32_t ox = -1, oy = -1;
    for (int32_t y = 0; y < shot.Height() && oy < 0; ++y) {
      for (int32_t x = 0; x < shot.Width() && oy < 0; ++x) {
        if (Near(shot.PixelAt(x, y), kBorder)) std::tie(ox, oy) = std::pair{x, y};
      }
    }
    ASSERT_GE(oy, 0) << "the stage's border";
    // The sky over the hills, the boards under the cast.
    const Rgb sky = RgbOf(shot.PixelAt(ox + 4, oy + 40));
    EXPECT_GT(sky.b, sky.r + 40) << "the sky";
    EXPECT_TRUE(Near(shot.PixelAt(ox + 2, oy + 128), kWood)) << "the boards";
    if (type == SubForm::TYPE_RATING_UP) {
      // The emblem is centred on (89, 60) of the picture.
      const Rgb shield = RgbOf(shot.PixelAt(ox + 83, oy + 48));
      EXPECT_GT(shield.r, 180) << "the emblem's shield";
      EXPECT_LT(shield.g, 110) << "the emblem's shield";
      continue;
    }
    int32_t gold = 0;
    // The eagle is centred there too; the clear mark starts 41 left of it.
    for (int32_t y = oy + 30; y < oy + 90; ++y) {
      for (int32_t x = ox + 34; x < ox + 41; ++x) {
        const Rgb c = RgbOf(shot.PixelAt(x, y));
        gold += c.r > 180 && c.g > 120 && c.b < 110 ? 1 : 0;
      }
    }
    EXPECT_GT(gold, 20) << "the eagle's wing";
  }
}

}  // namespace
}  // namespace gametest
