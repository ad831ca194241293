// The notice banner with its retry offer and the repair's scene drawn over
// the base on the menu bench: the paid medals' steps, the cost's font, the
// offer's and the banner's touch areas, the banner's place, the repair's
// durability digits and its silence under another screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/DrawObserver.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/Fighter.h"
#include "tests/game/menus/DrawSortieKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::SubForm;
using orvel::TouchOption;
using SubFormPtr = std::shared_ptr<SubForm>;

// Each rectangle with whether it is drawn whitened (the blend colour
// mixed in).
class WhiteningRecorder final : public orvel::DrawObserver {
 public:
  // One filled rectangle as it was drawn. Its place and size stay floats, as the observer receives
  // them, and its colour is reduced to 24 bits.
  struct Call {
    float x, y, w, h;
    int32_t rgb;
    bool whitened;
  };
  // Installs itself and remembers the observer that was there, which the destructor puts back.
  // Recorders must therefore end in the reverse order of their creation, as block scope gives
  // them. A copy would put the old observer back a second time, so copying is deleted.
  WhiteningRecorder() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~WhiteningRecorder() override { orvel::Graphics::SetDrawObserver(previous_); }
  WhiteningRecorder(const WhiteningRecorder&) = delete;
  WhiteningRecorder& operator=(const WhiteningRecorder&) = delete;
  void OnDraw(const orvel::Graphics& g, const orvel::DrawCall& call) override {
    // Other primitives, texts and images among them, are dropped, so the sizes looked up later are
    // those of filled rectangles alone.
    if (std::string(call.Name) != "FillRect") return;
    // Colour and blend mode are read from g during the call, because the drawing code goes on to
    // change them for its next primitive.
    calls.push_back({call.Args[0], call.Args[1], call.Args[2], call.Args[3], g.GetColor() & 0xFFFFFF,
                     g.GetBlendMode() == orvel::Graphics::BLEND_COLOR});
  }
  // Exact float comparison is enough here: the bank sizes are small whole numbers, which a float
  // holds exactly. The result keeps the drawing order.
  std::vector<Call> Sized(float w, float h) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.w == w && c.h == h) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> calls;

 private:
  // Not owned; it may be null when no observer was installed before.
  orvel::DrawObserver* previous_;
};

// Banks given sizes of their own, so that each is told apart by its size.
constexpr int32_t kMedal = 9;            // RESCOM_MEDAL, 9 x 9
// The pairs of width and height must stay different from each other and from the 6 x 6 of the
// filler banks. 3 x 5 and 5 x 3 count as different, since both sides are compared.
constexpr int32_t kRedW = 3, kRedH = 5;  // RESCOM_NUM30, the cost the player cannot pay
constexpr int32_t kPushW = 5, kPushH = 3;
constexpr int32_t kBannerW = 13, kBannerH = 2;
constexpr int32_t kDuraW = 2, kDuraH = 11;  // RESCOM_NUM_DURABILITY1
constexpr int32_t kLowW = 2, kLowH = 13;    // RESCOM_NUM_DURABILITY2
constexpr int32_t kButton = 7;              // the retry button, 7 x 7
constexpr int32_t kFigureW = 3, kFigureH = 17;  // the pilots' figures

// Bench for the notice with its retry offer. It swaps the three picture sets for banks of plain
// rectangles, so that a test can count a sprite by its size alone.
class RetryDraw : public SortieBench {
 protected:
  void SetUp() override {
    SortieBench::SetUp();
    // The whole sets are replaced first and single banks put in afterwards; in the other order the
    // new sets would throw the specially sized banks away.
    for (auto* set : {&App().resCom_, &App().resField_, &App().resEffect_}) *set = FontBankSet(kBanks, 40, 6, 6);
    PutBank(App().resCom_, AppData::RESCOM_MEDAL, FontBank(4, kMedal, kMedal));
    PutBank(App().resCom_, AppData::RESCOM_NUM30, FontBank(12, kRedW, kRedH));
    PutBank(App().resCom_, SubForm::RESCOM_PUSH2, FontBank(8, kPushW, kPushH));
    // Both push banks get the same size, so the continue mark is counted whichever of the two is
    // drawn.
    PutBank(App().resCom_, SubForm::RESCOM_PUSH, FontBank(8, kPushW, kPushH));
    PutBank(App().resField_, SubForm::RESFIELD_MSGBOX, FontBank(4, kBannerW, kBannerH));
    PutBank(App().resCom_, SubForm::RESCOM_NUM_DURABILITY1, FontBank(12, kDuraW, kDuraH));
    PutBank(App().resCom_, SubForm::RESCOM_NUM_DURABILITY2, FontBank(12, kLowW, kLowH));
  }
  // Also the size of the body sheet's set in the pilots' test below.
  static constexpr int32_t kBanks = 230;

  // The notice open over the base, as its opener fills it.
  SubFormPtr Notice(bool battle, int32_t mode, int32_t frame) {
    // arg1_ picks the banner's picture, which the banner test reads back as frame 1. arg2_ tells a
    // lost battle, with its retry offer, from a plain notice.
    auto form = std::make_shared<SubForm>(SubForm::TYPE_NOTICE);
    form->text_ = orvel::String(u"全滅しました…");
    form->arg1_ = 1;
    form->arg2_ = battle ? 1 : 0;
    Open(form);
    Frame();
    // Mode and frame are written only after the form has opened and run one frame, so that neither
    // step can replace the values the case asks to have drawn.
    form->mode_ = mode;
    form->frame_ = frame;
    return form;
  }
  // Brings the medals to an exact number by spending all that are held and then adding the wanted
  // amount. From 9 to 10, for example, it takes 9 away and adds 10. The two conditions keep calls
  // with an amount of zero out.
  void SetMedals(int32_t medals) {
    const int32_t held = App().GetMedal();
    if (held > 0) App().SubMedal(held, game::CoinLogType::ETC, game::IntArray());
    if (medals > 0) App().AddMedal(medals, game::CoinLogType::ETC, game::IntArray());
    // A fatal assertion leaves only this helper, which has to return void for it; the calling test
    // runs on with the failure recorded.
    ASSERT_EQ(App().GetMedal(), medals);
  }
};

// The offer of the battle's notice stands at (120, y0 - 57), y0 10 while no
// battle screen fights: its medal at (108, -48) before it rises.
constexpr int32_t kMedalX = 120 - 12;
// The offer's own y is 10 - 57 = -47, and the medal's picture begins one pixel above it.
constexpr int32_t kMedalY = 10 - 57 - 1;

// Medal i, counted from 0, stands on step useFrame + 1 - 2i and is drawn while that step lies
// between 1 and 15. At useFrame 12 the first is on 13 and the seventh on 1, while the eighth, at
// -1, has not started yet.
TEST_F(RetryDraw, ThePaidMedalsRiseTwoStepsApartFromTheFirst) {
  // The last case depends on a cost of ten. At useFrame 30 medal 8 is on step 15 and medal 9 on
  // step 13, and a tenth index would add a third medal on step 11.
  ASSERT_EQ(AppData::GetRetryCost(), 10);
  struct Case {
    int32_t useFrame;
    std::vector<int32_t> steps;  // of the medals drawn, from the first
  } cases[] = {
      {12, {13, 11, 9, 7, 5, 3, 1}},
      {14, {15, 13, 11, 9, 7, 5, 3, 1}},
      // The first eight have gone; the last two still rise.
      {30, {15, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("useFrame " + std::to_string(c.useFrame));
    const auto form = Notice(true, 1, c.useFrame);
    SortieRecorder recorder;
    Draw(form);
    std::vector<int32_t> ys;
    for (const auto& m : recorder.Sized(kMedal, kMedal)) {
      // Medals of the same size also stand elsewhere on the screen; only the column of the offer's
      // own medal holds the paid ones.
      if (m.x == kMedalX) ys.push_back(static_cast<int32_t>(m.y));
    }
    std::vector<int32_t> want;
    // The eased lift is subtracted because y grows downwards, so a rising medal gets a smaller y.
    // The order of the steps matters too, as the vectors are compared element by element.
    for (const int32_t step : c.steps) want.push_back(kMedalY - game::Util::Easing2(0, 50, 16, step, 80));
    EXPECT_EQ(ys, want);
    // Closes this case's notice and runs a frame, so that the next case opens its own notice over
    // the bare base again.
    form->Pop(-1);
    Frame();
  }
}

// The cases 9 and 10 sit on both sides of the cost: holding exactly ten is enough, and the digits
// then leave the red bank.
TEST_F(RetryDraw, TheCostIsInTheRedFontWhileThePlayerHoldsFewerMedals) {
  struct Case {
    int32_t medals;
    size_t redDigits;
  } cases[] = {{0, 2}, {9, 2}, {10, 0}, {25, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.medals) + " medals");
    // Set before the notice opens, so that opening, update and drawing all meet the same number of
    // medals.
    SetMedals(c.medals);
    const auto form = Notice(true, 0, 0);
    SortieRecorder recorder;
    Draw(form);
    EXPECT_EQ(recorder.Sized(kRedW, kRedH).size(), c.redDigits) << "the two digits of 10";
    // The waiting medal stands unlifted.
    size_t waiting = 0;
    // The comparison adds 0 or 1 for each medal, so medals drawn at other places do not disturb
    // the count.
    for (const auto& m : recorder.Sized(kMedal, kMedal)) waiting += m.x == kMedalX && m.y == kMedalY;
    EXPECT_EQ(waiting, 1u);
    form->Pop(-1);
    Frame();
  }
}

// Mode 0 is the waiting state. A plain notice then takes a tap anywhere, and a lost battle takes
// one on the banner's band or on the offer. In mode 1 neither of them lays a touch area, though
// the banner and its message are still drawn.
TEST_F(RetryDraw, TheBannerSitsAndTakesItsTapByItsForm) {
  struct Case {
    const char* what;
    bool battle;
    int32_t mode;
    int32_t y0;
    bool tap, offer;
  } cases[] = {
      {"a notice: a tap anywhere", false, 0, 0, true, false},
      {"a notice while not waiting", false, 1, 0, false, false},
      {"a lost battle: the banner's band and the offer", true, 0, 10, true, true},
      {"paying: neither", true, 1, 10, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Notice(c.battle, c.mode, 0);
    SortieRecorder recorder;
    const auto drawn = Draw(form);
    // The banner, frame arg1_, centred on (120, y0).
    const auto banners = recorder.Sized(kBannerW, kBannerH);
    // Fatal, because the next lines index the first entry.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].y, static_cast<float>(c.y0));
    // The bank's pictures carry their frame number in the red byte, so shifting the colour by 16
    // shows which frame was drawn.
    EXPECT_EQ(banners[0].rgb >> 16, democontent::bank::FrameRed(1));
    // The message in white over its shadow.
    const auto texts = recorder.Texts("全滅しました…");
    // The same string is drawn four times at this spot. The last draw lies on top, so its colour
    // and place are the ones checked.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts.back().rgb, 0xFFFFFF);
    EXPECT_EQ(texts.back().y, static_cast<float>(c.y0 - 7));
    // The continue mark only while waiting.
    EXPECT_EQ(recorder.Sized(kPushW, kPushH).size(), c.tap ? 1u : 0u);
    // Expected collects the areas that these calls lay, in the same form as the drawn ones. In the
    // cases without tap and offer the function lays nothing, so the comparisons below demand that
    // the screen lays no area of these ids either.
    const auto want = Expected(*form, [&](orvel::Graphics& on) {
      // The band is 200 x 28 and centred on the banner at (120, y0): for y0 = 10 it runs from x 20
      // to 220 and from y -4 to 24.
      if (c.tap && c.battle) GameView::AddTouch(on, GameView::ID_DLGCMD, 20, c.y0 - 14, 200, 28, 0);
      if (c.tap && !c.battle) GameView::AddTouch(GameView::ID_DLGCMD);
      if (c.offer) {
        // The offer's area is 40 x 40 around its centre (120, y0 - 57). For y0 = 10 it spans y -67
        // to -27, which ends above the banner's band, so the two areas do not overlap.
        GameView::AddTouch(on, GameView::ID_DLGSEL, 100, c.y0 - 77, 40, 40, GameView::VALUE_DUMMY,
                           TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY));
      }
    });
    EXPECT_EQ(WithId(drawn, GameView::ID_DLGCMD), WithId(want, GameView::ID_DLGCMD));
    EXPECT_EQ(WithId(drawn, GameView::ID_DLGSEL), WithId(want, GameView::ID_DLGSEL));
    form->Pop(-1);
    Frame();
  }
}

TEST_F(RetryDraw, TheOfferAnswersTheUserKey) {
  const auto form = Notice(true, 0, 0);
  // The drawing itself registers the touch components, so it has to come before the list is read.
  Draw(form);
  int32_t offers = 0;
  for (const auto& c : GameView::GetInstance().GetComponents()) {
    if (c->id != GameView::ID_DLGSEL) continue;
    ++offers;
    ASSERT_TRUE(c->option);
    // The key array is checked for null before its length is asked for.
    ASSERT_FALSE(c->option->keys.IsNull());
    ASSERT_EQ(c->option->keys.Length(), 1);
    EXPECT_EQ(c->option->keys[0], orvel::Canvas::KEY_USER1);
  }
  // Without this count the loop would pass silently when no offer is registered at all.
  EXPECT_EQ(offers, 1);
}

TEST_F(RetryDraw, WhileTheButtonIsHeldItStopsPulsingAndIsWhitened) {
  // Only this test needs the button's own bank. Its six frames let the pulse be read from the
  // colour.
  PutBank(App().resField_, SubForm::RESFIELD_RETRY, FontBank(6, kButton, kButton));
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "not held");
    GameView& view = GameView::GetInstance();
    // Starts each pass without touches left from the one before, or the pass that is not held
    // could find a finger still down.
    view.ClearTouchLists();
    const auto form = Notice(true, 0, 0);
    form->loopCounter_ = 9;  // pulse frame (9 / 3) mod 6 = 3
    if (held) {
      // A touch can only land on an area that is already laid, so the notice is drawn once before
      // the finger goes down. That draw happens before the recorder exists and is not counted; the
      // checks look at the second one.
      Draw(form);
      view.TouchDown(GameView::ID_DLGSEL);
      // Makes sure that the touch really reached the offer, so that a failure further down speaks
      // of the drawing and not of the setup.
      ASSERT_TRUE(view.CheckTouch(GameView::ID_DLGSEL, GameView::VALUE_DUMMY));
    }
    WhiteningRecorder recorder;
    Draw(form);
    // The touch is taken away before the fatal assertion below, which would otherwise leave it in
    // the shared view for later tests.
    view.ClearTouchLists();
    const auto buttons = recorder.Sized(kButton, kButton);
    ASSERT_EQ(buttons.size(), 1u);
    // Held, the button rests on frame 0 although the loop counter still says 3.
    EXPECT_EQ(buttons[0].rgb >> 16, democontent::bank::FrameRed(held ? 0 : 3));
    EXPECT_EQ(buttons[0].whitened, held);
    // The medal and its cost with it; the balloon and the counter never.
    for (const auto& m : recorder.Sized(kMedal, kMedal)) {
      // The offer's medal is told from the others by its x: only that one may be whitened, and
      // only while the button is held.
      EXPECT_EQ(m.whitened, held && m.x == kMedalX) << m.x << ", " << m.y;
    }
    form->Pop(-1);
    Frame();
  }
}

TEST_F(RetryDraw, TheSquadronsFightingPilotsStandInARowCentredOnTheButton) {
  // The small figure: one piece of the body sheet (image 1), the head
  // left out.
  App().resBody_ = MakeSet(kBanks, 2);
  // A picture of its own takes the place of image 1, the one the figure's piece is cut from.
  App().resBody_->img[1] = CoordSheet(60, 60);
  for (int32_t b = 0; b < kBanks; ++b) PutBank(App().resBody_, b, FontBank(8, 6, 6));
  PutBank(App().resBody_, AppData::RESBODY_BUSTUP_MINI,
          PieceBank(1, {{Piece(0, 1, 0, 0, 0, 0, kFigureW, kFigureH)}}));
  // The figures' x, with pilots flying and the escorts among them.
  const auto figures = [&](int32_t pilots, int32_t escorts) {
    // Each call builds a fresh field with its own group, so no unit of an earlier call is counted.
    auto field = std::make_shared<game::Field>();
    auto mine = std::make_shared<game::FieldGroup>();
    field->myGroup_ = mine;
    App().field_ = field;
    for (int32_t i = 0; i < pilots + escorts; ++i) {
      auto fighter = std::make_shared<game::Fighter>();
      // Each fighter gets its own copy of the leader, so the pilots are separate objects.
      fighter->pilot_ = std::make_shared<game::Character>(*App().characters_[AppData::CHARA_LEADER]);
      // Escorts take the odd places until their number is used up. With two pilots and two
      // escorts, i = 1 and i = 3 are escorts and 0 and 2 are not. This works only while there are
      // at least as many pilots as escorts, since there are no more odd places than that.
      fighter->escort_ = i % 2 == 1 && escorts > i / 2;
      auto unit = std::make_shared<game::FieldUnit>();
      unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
      unit->group_ = mine;
      mine->units_.push_back(unit);
    }
    const auto form = Notice(true, 0, 0);
    SortieRecorder recorder;
    Draw(form);
    std::vector<int32_t> xs;
    for (const auto& f : recorder.calls) {
      // The figure is an image and not a filled rectangle, so the primitive's name is checked
      // along with its size.
      if (f.name == "DrawImage" && f.w == kFigureW && f.h == kFigureH) xs.push_back(static_cast<int32_t>(f.x));
    }
    form->Pop(-1);
    Frame();
    // The field is held by the application, so it is taken away again to keep it out of the
    // notices opened afterwards.
    App().field_.reset();
    return xs;
  };
  const auto one = figures(1, 0);
  ASSERT_EQ(one.size(), 1u);
  const int32_t at = one[0];
  // Places are given relative to a lone pilot's x, so the test does not depend on the button's
  // position. The figures stand 8 apart and the row starts 4(n - 1) left of the middle: 12 for
  // four pilots, 4 for two.
  EXPECT_EQ(figures(4, 0), (std::vector<int32_t>{at - 12, at - 4, at + 4, at + 12}));
  EXPECT_EQ(figures(2, 2), (std::vector<int32_t>{at - 4, at + 4})) << "the escorted fly unseen";
  // A field with an empty group is a valid case and draws no figure.
  EXPECT_TRUE(figures(0, 0).empty());
}

// Adds the finished repair's screen to the retry bench, whose two durability banks differ only in
// their height.
class RepairDraw : public RetryDraw {
 protected:
  SubFormPtr Repair(int32_t durability, int32_t mode) {
    std::shared_ptr<game::AirplaneData> model;
    // The table may have empty places, so the loop stops at the first entry that is set. Max()
    // searches in the same way and so speaks of the same aircraft type.
    for (int32_t i = 0; i < App().airplaneData_.Length() && !model; ++i) model = App().airplaneData_[i];
    // Not a fatal check, because ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(model);
    auto plane = std::make_shared<game::Airplane>(model);
    plane->durability_ = durability;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_REPAIR_FINISH);
    form->airplane_ = plane;
    Open(form);
    Frame();
    form->mode_ = mode;
    form->frame_ = 0;
    // Written a second time after the opening frame, so that the drawing shows exactly the case's
    // value whatever the update did to it.
    plane->durability_ = durability;
    return form;
  }
  int32_t Max() {
    std::shared_ptr<game::AirplaneData> model;
    for (int32_t i = 0; i < App().airplaneData_.Length() && !model; ++i) model = App().airplaneData_[i];
    return game::Airplane(model).GetDurabilityMax(true);
  }
};

TEST_F(RepairDraw, TheDurabilityTurnsToTheWarningDigitsBelowThirtyPercent) {
  const int32_t max = Max();
  // With an edge of at least 1, the case one below it does not go negative.
  ASSERT_GE(max * 30 / 100, 1);
  // Integer division cuts the edge down: a maximum of 55 gives 16, and 16 itself still belongs to
  // the normal digits while 15 turns to the warning ones.
  const int32_t edge = max * 30 / 100;
  struct Case {
    const char* what;
    int32_t durability;
    bool low;
  } cases[] = {
      {"exactly 30 %", edge, false},
      {"one below", edge - 1, true},
      {"full", max, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Repair(c.durability, 1);
    SortieRecorder recorder;
    Draw(form);
    // One rectangle is drawn per digit, so a durability of 15 must give two in one bank and none
    // in the other.
    const size_t digits = std::to_string(c.durability).size();
    EXPECT_EQ(recorder.Sized(kDuraW, kDuraH).size(), c.low ? 0u : digits);
    EXPECT_EQ(recorder.Sized(kLowW, kLowH).size(), c.low ? digits : 0u);
    form->Pop(-1);
    Frame();
  }
}

// Mode 2 is the finished state and alone shows the message; the tap that closes is taken in mode 1
// as well.
TEST_F(RepairDraw, TheFinishedRepairSaysSoAndATapAnywhereCloses) {
  for (const int32_t mode : {1, 2}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    const auto form = Repair(Max(), mode);
    SortieRecorder recorder;
    const auto drawn = Draw(form);
    const auto done = recorder.Texts("修理が完了しました!!");
    // The text is asserted to be drawn once, with no shadow copies, before its place is read.
    ASSERT_EQ(done.size(), mode == 2 ? 1u : 0u);
    if (mode == 2) {
      EXPECT_EQ(done[0].x, 120.0f);
      EXPECT_EQ(done[0].y, 187.0f);
    }
    const auto want = Expected(*form, [](orvel::Graphics&) { GameView::AddTouch(GameView::ID_DLGCMD); });
    EXPECT_EQ(WithId(drawn, GameView::ID_DLGCMD), want);
    form->Pop(-1);
    Frame();
  }
}

TEST_F(RepairDraw, UnderAnotherScreenTheRepairDrawsNothing) {
  const auto form = Repair(Max(), 2);
  // Kept drawable by the stack, so that only its own rule hides it.
  form->forceDraw_ = true;
  const auto above = Open(SubForm::TYPE_DIALOG);
  // The dialog has to be on top, or the empty drawing below would prove nothing.
  ASSERT_TRUE(Top() == above);
  SortieRecorder recorder;
  const auto drawn = Draw(form);
  // The message reads the first call, which exists only when the check fails. That holds, because
  // googletest evaluates the streamed part only on failure.
  EXPECT_TRUE(recorder.calls.empty()) << recorder.calls.size() << " primitives, the first " << recorder.calls[0].name;
  EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace gametest
