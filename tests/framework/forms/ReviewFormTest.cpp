// The store-review request screen and the manager that decides when it shows.

#include "framework/forms/ReviewForm.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/forms/ReviewManager.h"
#include "framework/io/store/PlayerPrefs.h"
#include "tests/framework/forms/ScreenFixture.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/FormSurface.h"

using namespace orvel;

namespace {

// Drives ReviewForm through a form manager and ReviewManager through its static calls, then reads
// the results back from the form, the stored preferences, the list of opened URLs and the
// registered touch areas. One fixture covers the screen's own behaviour, the other the countdown
// that pushes it. Both clear the manager's static state and its stored answer before and after
// every test, because an answer left behind would stop the next prompt from starting. Sizes are
// design units: 480 by 270 at a UI scale of 200 fills the 960 by 540 screen.
constexpr int32_t kViewW = 480;
constexpr int32_t kViewH = 270;

// Removes the stored keys as well as the static state. ResetForTest alone acts like an application
// restart: the next Start would read the old answer back and do nothing.
void ForgetReviewPrompt() {
  PlayerPrefs::DeleteKey(String(ReviewManager::PREF_STATE));
  PlayerPrefs::DeleteKey(String(ReviewManager::PREF_FRAME));
  ReviewManager::ResetForTest();
}

class ReviewFormTest : public formstest::ScreenFixture {
 protected:
  // The base fixture and the members are built before this body runs, so the canvas and form
  // manager exist and config_ is constructed ahead of the Config writes below.
  ReviewFormTest() {
    ForgetReviewPrompt();
    engine::Engine::ResetForTest();
    Config::OMBRA_EDITOR = false;
    Config::URL_REVIEW = String(u"https://review.test/write");
  }
  ~ReviewFormTest() override {
    // The canvas is a singleton and surfaces_ is destroyed right after this body, so the pointer
    // is dropped here, before it can dangle.
    Canvas::GetInstance().SetSurfaceManager(nullptr);
    ForgetReviewPrompt();
  }

  // Pushes a shown screen (no fade) and runs its first update.
  std::shared_ptr<ReviewForm> Shown() {
    // The last argument is the touch command; it comes back as the id of the registered area,
    // which the touch test checks.
    auto form = std::make_shared<ReviewForm>(kViewW, kViewH, 2);
    fm_.Push(form);
    Frame();
    return form;
  }
  // The list grows over the whole test, so tests compare totals: a count still at 1 after a second
  // select proves that nothing more was opened.
  static size_t Opened() { return engine::Engine::GetOpenedUrls().size(); }
  // The fallback of -1 keeps a missing key apart from a stored state.
  static int32_t StoredState() { return PlayerPrefs::GetInt(String(ReviewManager::PREF_STATE), -1); }

  // Draws the stack through the game surface and answers the areas it
  // registered.
  std::vector<TouchComponentPtr> DrawnAreas() {
    // The order matters: the surface gets its layout and is attached to the canvas, areas of an
    // earlier draw are cleared, and only then is the stack drawn between the begin and end of
    // registration. Without the clearing, a second call in one test would also return the first
    // call's areas. A null Graphics yields an empty list, the same answer as a screen that
    // registers nothing.
    surfaces_.AdjustSurfaceLayout();
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSurfaceManager(&surfaces_);
    surfaces_.Surface().ClearTouchComponent();
    Graphics* g = canvas.BeginPaint();
    if (g == nullptr) return {};
    // Scaling comes before registration begins, so that the areas can be compared with points in
    // design units.
    g->Scale(world_.app_->GetScaleRatio(false));
    surfaces_.Surface().BeginTouchRegist(*g);
    surfaces_.Draw(*g);
    surfaces_.Surface().EndTouchRegist(*g);
    canvas.EndPaint();
    return surfaces_.Surface().GetComponents();
  }

  testsupport::ConfigSnapshot config_;
  // Bound to the base fixture's manager, so it draws the same stack that the tests push to.
  testsupport::FormSurfaceManager surfaces_{fm_, kViewW, kViewH};
};

TEST_F(ReviewFormTest, DefaultsAndColourSetters) {
  ReviewForm form(kViewW, kViewH, 7);
  EXPECT_EQ(form.GetId(), FormBase::FORMID_REVIEW);
  EXPECT_EQ(form.GetTitleText(), String(u"おねがい"));
  EXPECT_EQ(form.GetFukidashiText(), String(u"よかったらストアでレビューしてね"));
  EXPECT_EQ(form.GetThankyouText(), String(u"レビューありがとう!!"));
  EXPECT_EQ(form.GetWriteText(), String(u"レビューする"));
  EXPECT_EQ(form.GetEndText(), String(u"戻る"));
  EXPECT_EQ(form.GetResult(), ReviewForm::RESLUT_NONE);
  EXPECT_EQ(form.GetFadeFrame(), -1);
  EXPECT_EQ(form.GetTouchDlgCmd(), 7);
  EXPECT_EQ(ReviewForm().GetTouchDlgCmd(), 2);

  struct Case {
    const char* name;
    int32_t got;
    int32_t expected;
  };
  ReviewForm set;
  // The arguments are red, green, blue, alpha, while the packed value holds alpha in the top byte:
  // 1, 2, 3, 4 becomes 0x04010203. An alpha of 255 sets the sign bit, hence the casts in the
  // table.
  set.SetTitleColor(1, 2, 3, 4);
  set.SetFukidashiColor(5, 6, 7, 8);
  set.SetSelectColor(9, 10, 11, 12);
  set.SetWriteColor(13, 14, 15, 255);
  const Case cases[] = {
      {"title default", form.GetTitleColor(), static_cast<int32_t>(0xFFFFFFFFu)},
      {"balloon default", form.GetFukidashiColor(), static_cast<int32_t>(0xFF1E1E1Eu)},
      {"button default", form.GetSelectColor(), static_cast<int32_t>(0xFF57F8FBu)},
      {"label default", form.GetWriteColor(), static_cast<int32_t>(0xFF1E1E1Eu)},
      {"title from components", set.GetTitleColor(), 0x04010203},
      {"balloon from components", set.GetFukidashiColor(), 0x08050607},
      {"button from components", set.GetSelectColor(), 0x0C090A0B},
      {"label from components", set.GetWriteColor(), static_cast<int32_t>(0xFF0D0E0Fu)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST_F(ReviewFormTest, SelectOpensTheReviewPageThenCloses) {
  auto form = Shown();
  EXPECT_EQ(Canvas::GetInstance().GetSoftLabel(Canvas::SOFT_KEY_2), String(u"戻る"));
  Render("review_form");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.2);
  // The first select opens the page and stores the answer but leaves the screen up; the second one
  // only closes it.
  Press(Canvas::KEY_SELECT);
  ASSERT_EQ(Opened(), 1u);
  EXPECT_NE(engine::Engine::GetOpenedUrls().back().find("review.test/write"), std::string::npos);
  EXPECT_EQ(form->GetResult(), ReviewForm::RESLUT_REVIEW);
  EXPECT_EQ(StoredState(), ReviewManager::STATE_FINISH);
  EXPECT_EQ(fm_.GetFormsNum(), 1) << "the thanks stay until the next select";
  Render("review_form_thanks");
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(Opened(), 1u) << "the page opens once";
  EXPECT_EQ(fm_.GetFormsNum(), 0);
}

TEST_F(ReviewFormTest, BackClosesAndRecordsTheAnswer) {
  auto form = Shown();
  Press(Canvas::KEY_SOFT2);
  EXPECT_EQ(form->GetResult(), ReviewForm::RESLUT_CANCEL);
  // Declining is stored as finished too, so the user is not asked again.
  EXPECT_EQ(StoredState(), ReviewManager::STATE_FINISH);
  EXPECT_EQ(ReviewManager::GetState(), ReviewManager::STATE_FINISH);
  EXPECT_EQ(Opened(), 0u);
  EXPECT_EQ(fm_.GetFormsNum(), 0);
}

TEST_F(ReviewFormTest, FadeInIgnoresKeysAndHasNoTouchArea) {
  auto form = std::make_shared<ReviewForm>(kViewW, kViewH, 2);
  // Frame 0 starts the fade; the default of -1 means no fade, and the loop below waits for the
  // count to turn negative again.
  form->SetFadeFrame(0);
  fm_.Push(form);
  Frame();
  EXPECT_EQ(Canvas::GetInstance().GetSoftLabel(Canvas::SOFT_KEY_2), String(u"")) << "no back key while fading";
  EXPECT_TRUE(DrawnAreas().empty());
  Press(Canvas::KEY_SELECT);
  Press(Canvas::KEY_SOFT2);
  EXPECT_EQ(Opened(), 0u);
  EXPECT_EQ(form->GetResult(), ReviewForm::RESLUT_NONE);
  EXPECT_EQ(fm_.GetFormsNum(), 1);
  while (form->GetFadeFrame() >= 0) Frame();
  EXPECT_EQ(form->GetFrame(), 0) << "the shown frames start after the fade";
  EXPECT_EQ(Canvas::GetInstance().GetSoftLabel(Canvas::SOFT_KEY_2), String(u"戻る"));
  // Keys stay guarded for 100 ms after the fade.
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(Opened(), 0u);
  // The fixture's Frame does not advance the virtual clock, so the guard has to be passed by hand:
  // 101 ms is just beyond its 100 ms.
  world_.clock_->Advance(101);
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(Opened(), 1u);
}

TEST_F(ReviewFormTest, TheTouchAreaCoversTheWindowThenTheWholeView) {
  auto form = Shown();
  std::vector<TouchComponentPtr> areas = DrawnAreas();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]->id, 2);
  EXPECT_EQ(areas[0]->value, LibraryFormBase::VALUE_SELECT);
  const int32_t cx = kViewW / 2, cy = kViewH / 2;
  struct Point {
    const char* name;
    int32_t x, y;
    bool inside;
  };
  // With the centre at (240, 135) the corner is (140, 70) and x = 139 is already outside. The area
  // reaches below the button to y = 215, and 216 misses it.
  const Point before[] = {
      {"window corner", cx - 100, cy - 65, true},
      {"under the button", cx, cy + 80, true},
      {"left of the window", cx - 101, cy, false},
      {"below the area", cx, cy + 81, false},
  };
  for (const Point& p : before) EXPECT_EQ(areas[0]->Contains(p.x, p.y), p.inside) << p.name;

  // A tap on the area clicks select: the page opens.
  TouchEvent up(TouchEvent::TYPE_UP, areas[0]);
  // The handler returns false although the tap counts; its effect is a select click that the
  // following frame picks up.
  EXPECT_FALSE(form->OnTouchEvent(up));
  Frame();
  Frame();  // the clicked key is released
  ASSERT_EQ(form->GetResult(), ReviewForm::RESLUT_REVIEW);

  // The areas are registered by drawing, so the changed one is seen only after another draw. It
  // now spans the view from (0, 0) to (479, 269).
  areas = DrawnAreas();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_TRUE(areas[0]->Contains(0, 0));
  EXPECT_TRUE(areas[0]->Contains(kViewW - 1, kViewH - 1));
  TouchEvent anywhere(TouchEvent::TYPE_UP, areas[0]);
  EXPECT_FALSE(form->OnTouchEvent(anywhere));
  Frame();
  Frame();
  EXPECT_EQ(fm_.GetFormsNum(), 0) << "after reviewing a tap anywhere closes";
}

TEST_F(ReviewFormTest, AnInvisibleBalloonDrawsNoText) {
  // The lit pixels of the balloon's text row, in screen pixels (scale 2).
  const auto balloonRow = [] {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    const int32_t cx = kViewW / 2, cy = kViewH / 2;
    size_t lit = 0;
    for (int32_t y = (cy - 30) * 2; y < (cy - 16) * 2; ++y) {
      for (int32_t x = (cx - 84) * 2; x < (cx + 84) * 2; ++x) {
        // The device keeps its rows bottom first.
        const size_t row = static_cast<size_t>(s->GetHeight() - 1 - y);
        const auto& p = s->Data()[row * static_cast<size_t>(s->GetWidth()) + static_cast<size_t>(x)];
        // The balloon's text is dark on the light window.
        lit += (p.r < 100 && p.g < 100 && p.b < 100) ? 1 : 0;
      }
    }
    return lit;
  };
  auto form = Shown();
  Render("review_form_balloon");
  const size_t visible = balloonRow();
  form->SetFukidashiVisible(false);
  Render("review_form_no_balloon");
  const size_t hidden = balloonRow();
  // The two counts are compared with each other, so dark pixels in this region that do not belong
  // to the balloon cancel out.
  EXPECT_GT(visible, hidden + 50) << "the balloon's dark text is gone";
}

class ReviewManagerTest : public formstest::ScreenFixture {
 protected:
  ReviewManagerTest() { ForgetReviewPrompt(); }
  ~ReviewManagerTest() override { ForgetReviewPrompt(); }
  // Updates until the manager pushes the screen; the number of updates.
  static int32_t UpdatesUntilShown(int32_t limit) {
    // Counts from 1, so the result is the number of the update that pushed the screen. The limit
    // ends the loop with -1 if that never happens.
    for (int32_t i = 1; i <= limit; ++i) {
      if (ReviewManager::Update()) return i;
    }
    return -1;
  }
};

TEST_F(ReviewManagerTest, NothingStoredMeansNotStarted) {
  ReviewManager::Initialize();
  EXPECT_EQ(ReviewManager::GetState(), ReviewManager::STATE_NONE);
  EXPECT_FALSE(ReviewManager::IsFinish());
  EXPECT_FALSE(ReviewManager::Update());
}

TEST_F(ReviewManagerTest, TheScreenShowsWhenTheWaitIsOver) {
  struct Case {
    int32_t wait;
    int32_t updates;
  };
  // A wait of 0 still needs one update, because the screen is pushed by Update and not by Start;
  // it therefore behaves like a wait of 1.
  for (const Case c : {Case{300, 300}, Case{0, 1}, Case{1, 1}}) {
    ForgetReviewPrompt();
    ReviewManager::Start(c.wait);
    // If this call counted, the first case would take 350 updates instead of 300.
    ReviewManager::Start(c.wait + 50);  // ignored: already started
    EXPECT_EQ(UpdatesUntilShown(400), c.updates) << "wait " << c.wait;
    EXPECT_EQ(ReviewManager::GetState(), ReviewManager::STATE_SHOW);
    ASSERT_NE(ReviewManager::GetForm(), nullptr);
    EXPECT_EQ(ReviewManager::GetForm()->GetFadeFrame(), 0) << "a waited screen fades in";
    EXPECT_FALSE(ReviewManager::Update()) << "pushed once";
  }
  // Each case pushed its own screen. After a frame the last one must be on top.
  Frame();
  EXPECT_EQ(fm_.GetTopForm(), ReviewManager::GetForm());
}

TEST_F(ReviewManagerTest, AtOnceCountsAsAnsweredUntilReset) {
  // A negative wait pushes the screen inside Start, without any Update, and marks the prompt as
  // finished straight away.
  ReviewManager::Start(-1);
  ASSERT_NE(ReviewManager::GetForm(), nullptr);
  EXPECT_EQ(ReviewManager::GetForm()->GetFadeFrame(), -1) << "shown without a fade";
  EXPECT_TRUE(ReviewManager::IsFinish());
  // A restart reads the answer back; Start stays without effect.
  ReviewManager::ResetForTest();
  ReviewManager::Start(0);
  EXPECT_TRUE(ReviewManager::IsFinish());
  EXPECT_FALSE(ReviewManager::Update());
  ReviewManager::Reset();
  // Reset writes the state instead of deleting the key; a missing key would read as -1 here.
  EXPECT_EQ(PlayerPrefs::GetInt(String(ReviewManager::PREF_STATE), -1), ReviewManager::STATE_NONE);
  ReviewManager::Start(0);
  EXPECT_EQ(UpdatesUntilShown(5), 1);
}

TEST_F(ReviewManagerTest, ARestartWhileDueShowsTheScreenAgain) {
  ReviewManager::Start(2);
  EXPECT_EQ(UpdatesUntilShown(5), 2);
  ReviewManager::ResetForTest();
  // No Start is needed after the restart: the stored state is read back as due, and the wait of 2
  // is not counted again.
  EXPECT_EQ(UpdatesUntilShown(5), 1);
  EXPECT_EQ(ReviewManager::GetState(), ReviewManager::STATE_SHOW);
}

}  // namespace
