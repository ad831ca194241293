// The event and news screens drawn over the menu bench: the event text's
// clip uncovering 3 points a frame up to its full height, the page-end
// marker, one step of the animations per update however often it is drawn,
// the figures' columns and offsets with and without the game flag, nothing
// drawn under another screen; the news header's issue number, the
// notice's heading and the whole-view touch under the page arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/DrawSeenKit.h"
#include "tests/game/menus/DrawSkillKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"
#include "tools/democontent/BankWriter.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameText;
using game::GameView;
using game::MyFormBase;
using game::SubForm;
using orvel::Graphics;
using orvel::String;

// Packs a colour as 0xRRGGBB without alpha, the form Seen's rgb is compared with: (37, 35, 54)
// gives 0x252336. The parts aren't masked, so each must stay within 0 to 255 or it spills into its
// neighbour.
constexpr int32_t EvRgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }
using drawseen::Seen;

class EventDraw : public drawskillkit::FontPackBench {
 protected:
  // The base set-up comes first, because the archive is written under its temp_ folder and the
  // marker's bank goes into the application it prepares.
  void SetUp() override {
    FontPackBench::SetUp();
    // The event pictures' list files, so that the screen's set-up loads a
    // pack for every event id; the tests put their banks in it.
    std::vector<jarpack::JarEntry> lists;
    // Seven ids by two kinds make fourteen empty entries, img0.inf to seb6.inf. The ids 0 to 6
    // match the seven slots OpenEvent gives resEvents_.
    for (int32_t id = 0; id < 7; ++id) {
      for (const char* kind : {"img", "seb"}) {
        lists.push_back({.name = kind + std::to_string(id) + ".inf", .content = {}, .flag = 0, .size = std::nullopt});
      }
    }
    WriteResourceArchive(temp_.Path(), "event", lists);
    // A single 3 x 3 frame. Banks are told apart in the recorded calls by frame size alone, so
    // this size must differ from the picture's 20 x 20 and the figures' 8 x 8.
    PutBank(App().resCom_, SubForm::RESCOM_PUSH, FontBank(1, 3, 3));
  }
  // An event screen of the entries, open on top, its picture bank 20 x 20
  // and its figures 8 x 8.
  std::shared_ptr<SubForm> OpenEvent(const String& entries, int32_t picture) {
    // The number before the & in entries chooses the picture, and the text follows it. The picture
    // argument must repeat that number, or the test pack lands in a slot other than the one the
    // entries name.
    auto form = Open(SubForm::MakeEvent(entries, String(u"")));
    EXPECT_TRUE(OnStack(form));
    auto pack = MakeSet(2, 0);
    PutBank(pack, 0, FontBank(5, 20, 20));
    PutBank(pack, 1, FontBank(4, 8, 8));
    // The pack is put in after Open, so it replaces whatever the screen's own set-up left in that
    // slot. The index must stay below 7.
    form->resEvents_.resize(7);
    form->resEvents_[static_cast<size_t>(picture)] = pack;
    return form;
  }
  // Draws without running an update, so a test can draw several times between two calls of Frame
  // and see what a repeated draw changes.
  std::vector<TouchArea> DrawOnce(const std::shared_ptr<SubForm>& form) {
    return RecordTouches(g, [&form](Graphics& on) { form->Draw(on); });
  }
};

TEST_F(EventDraw, TextClipGrowsThreePointsAFrameToFortyNineAndTheMarkerShowsFromTheSeventeenth) {
  auto form = OpenEvent(String(u"2&本文"), 2);
  std::vector<int32_t> clips;
  // Ends once the frame counter reaches 20, past the point where the clip is full. The limit of 24
  // steps keeps a counter that stands still from looping forever.
  for (int32_t step = 0; step < 24 && form->frame_ < 20; ++step) {
    Frame();
    // The first draw after an update may move the counter; the second must find it and leave it
    // unchanged.
    for (int32_t twice = 0; twice < 2; ++twice) {
      Seen seen;
      const int32_t before = form->frame_;
      const auto areas = DrawOnce(form);
      // Read after the draw, since the clip just recorded belongs to the counter as that draw left
      // it.
      const int32_t f = form->frame_;
      SCOPED_TRACE(f);
      if (twice == 1) {
        EXPECT_EQ(f, before) << "one frame an update, however often drawn";
      }
      const auto text = seen.Texts("本文");
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text[0].rgb, EvRgb(37, 35, 54));
      // Frame 16 gives 48; frame 17 would give 51 and is held at 49. The marker is therefore
      // expected from the same frame at which the text is fully uncovered.
      EXPECT_FLOAT_EQ(text[0].clip[3], static_cast<float>(std::min(3 * f, 49)));
      EXPECT_EQ(seen.Frames(0, 3, 3).size(), f >= 17 ? 1u : 0u) << "the page-end marker";
      EXPECT_EQ(WithId(areas, GameView::ID_DLGCMD).size(), 1u);
      if (twice == 0) clips.push_back(static_cast<int32_t>(text[0].clip[3]));
    }
  }
  // One height is kept per update, so a loop that ended early can't pass on a few frames alone.
  ASSERT_GE(clips.size(), 17u);
  EXPECT_EQ(clips.back(), 49);
}

// With the flag the four figures stand 54 apart from x 66. Without it figure 1 is left out and
// figures 0 and 2 move to 86 and 154, while figure 3 keeps 66 + 54 * 3 = 228.
TEST_F(EventDraw, PictureAndFiguresMoveOncePerUpdateInTheirColumns) {
  struct Case {
    const char* what;
    bool allFigures;
    std::vector<std::array<int32_t, 2>> figures;  // {frame, x} drawn
  } cases[] = {
      {"without the flag", false, {{0, 86}, {2, 154}, {3, 66 + 54 * 3}}},
      {"with flag 4", true, {{0, 66}, {1, 120}, {2, 174}, {3, 228}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.allFigures) {
      App().On(4);
    } else {
      // The flag is cleared explicitly, so a case doesn't depend on what the one before it left
      // set.
      App().Off(4);
    }
    auto form = OpenEvent(String(u"0&絵"), 0);
    // Counter 100 is past the table: its last entry, 0.
    form->eventAnim_ = game::IntArray{100, 0, 6, 0};
    // The last of the picture bank's five frames, so that a single step shows the wrap to 0.
    form->frame2_ = 4;
    Frame();
    Seen seen;
    DrawOnce(form);
    DrawOnce(form);
    // Frame 4 of 5 wraps to 0 once for the update: the second draw shows
    // frame 0 and moves nothing.
    const auto picture = seen.Frames(4, 20, 20);
    // Two draws were recorded, yet frame 4 appears once: the first draw shows it and then steps,
    // the second shows frame 0.
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].args[0], 29.0f);
    EXPECT_EQ(picture[0].args[1], 58.0f);
    EXPECT_EQ(seen.Frames(0, 20, 20).size(), 1u);
    EXPECT_EQ(form->frame2_, 0);
    // Offsets of picture 0 at half the counters: entry 24 (0), 3 (7), 0 (10);
    // the second draw shows the counters moved once.
    const std::array<int32_t, 4> firstOffsets{0, game::SubFormDrawing::EventFigureOffset(0, 0), 7, 10};
    for (const auto& [frame, x] : c.figures) {
      const auto drawn = seen.Frames(frame, 8, 8);
      // One call from each of the two draws. Only the first is compared, as it used the counters
      // set above: figure 2 at counter 6 stands at 138 + 7 = 145.
      ASSERT_EQ(drawn.size(), 2u) << "figure " << frame;
      EXPECT_EQ(drawn[0].args[0], static_cast<float>(x));
      EXPECT_EQ(drawn[0].args[1], static_cast<float>(138 + firstOffsets[static_cast<size_t>(frame)]));
    }
    if (!c.allFigures) {
      EXPECT_TRUE(seen.Frames(1, 8, 8).empty()) << "figure 1 is not drawn";
    }
    const std::array<int32_t, 4> counters{form->eventAnim_[0], form->eventAnim_[1], form->eventAnim_[2],
                                          form->eventAnim_[3]};
    // Each drawn figure's counter rises by one for the update, and keeps counting past the table's
    // end (100 to 101). Figure 1's stays at 0 when it isn't drawn.
    EXPECT_EQ(counters, (std::array<int32_t, 4>{101, c.allFigures ? 1 : 0, 7, 1}));
    form->Pop(-1);
    Frame();
  }
}

// Two counts share one table entry, so counters 0 and 1 both give 10 for picture 0. Counter 48
// reads the last entry, 24, and 100 holds it: 0 for picture 0, 3 for picture 1.
TEST_F(EventDraw, FigureOffsetsHoldTheirLastEntryPastTheTable) {
  struct Case {
    int32_t picture, counter, offset;
  } cases[] = {{0, 0, 10}, {0, 1, 10}, {0, 20, 0}, {0, 32, 1}, {0, 48, 0}, {0, 100, 0},
               {1, 0, 0}, {1, 28, 7}, {1, 48, 3}, {1, 100, 3}, {2, 10, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::SubFormDrawing::EventFigureOffset(c.picture, c.counter), c.offset)
        << c.picture << " at " << c.counter;
  }
}

TEST_F(EventDraw, NothingIsDrawnUnderAnotherScreen) {
  auto form = OpenEvent(String(u"2&本文"), 2);
  Frame();
  auto over = Open(SubForm::TYPE_DIALOG);
  ASSERT_TRUE(OnStack(over));
  Seen seen;
  // The covered form is drawn directly, so the empty result must come from its own check for a
  // screen above it, not from the form manager passing it over.
  DrawOnce(form);
  EXPECT_TRUE(seen.Texts("本文").empty());
  EXPECT_TRUE(seen.Frames(0, 20, 20).empty());
}

// --- the news ---

TEST_F(EventDraw, TheVideoAdvertNoticeShowsInModeOneWhileTheFreeMovieScreenIsOpen) {
  // The notice needs mode 1 and a hook that answers true; each other row breaks one of these. The
  // optional keeps a hook answering false apart from no hook at all.
  const struct {
    const char* what;
    int32_t mode;
    std::optional<bool> open;  // the hook's answer; none: no hook
    bool shown;
  } cases[] = {{"mode 1, the free movie open", 1, true, true},
               {"mode 0", 0, true, false},
               {"the free movie closed", 1, false, false},
               {"no offer wall at all", 1, std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SubForm::OnlineScreens screens;
    // The answer is captured by value, as the hook is handed to SubForm and outlives this pass's
    // locals.
    if (c.open) screens.freeMovieOpen = [open = *c.open] { return open; };
    SubForm::SetOnlineScreens(std::move(screens));
    auto form = OpenEvent(String(u"2&本文"), 2);
    Frame();
    form->mode_ = c.mode;
    Seen seen;
    DrawOnce(form);
    const auto notice = seen.Texts("この後、動画広告が表示されるよ");
    ASSERT_EQ(notice.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      // Taken from the view's width, not fixed: at a width of 240 the text centres on 120 and the
      // box's left end is expected at 20.
      const int32_t middle = GameView::GetInstance().GetGameWidth() / 2;
      EXPECT_EQ(notice[0].args[0], static_cast<float>(middle));
      EXPECT_EQ(notice[0].args[1], 218.0f);
      EXPECT_EQ(notice[0].rgb, 0);
      EXPECT_EQ(notice[0].font, 10);
      // The history box's left end under it.
      const auto ends = seen.Frames(0, 6, 6);
      // Other 6 x 6 frames may be drawn too, so one call at the right place is enough.
      EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [&](const Seen::Call& e) {
        return e.args[0] == static_cast<float>(middle - 100) && e.args[1] == 211.0f;
      }));
    }
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  // The hooks belong to the class and not to a form, so they are emptied here for the tests that
  // follow.
  SubForm::SetOnlineScreens({});
}

class NewsDraw : public drawskillkit::FontPackBench {
 protected:
  // Fills the fields by hand and only then opens the screen. Kind 0 is drawn with the issue
  // number, kind 1 with object_ as its heading; page counts from 0.
  std::shared_ptr<SubForm> OpenNews(int32_t kind, int32_t pages, int32_t page = 0) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_NEWS, 0, 0);
    form->value1_ = kind;
    form->object_ = String(u"お知らせ");
    form->textLay_ = std::make_shared<orvel::TextLayout>(false, false);
    form->textLay_->SetSize(146, 106);
    form->textLay_->SetText(String(u"記事"));
    form->textLay_->Flush();
    form->pagesNum_ = pages;
    form->page_ = page;
    return Open(form);
  }
};

// Only count 0 has the special wording; count 5 is shown as 5, with nothing added.
TEST_F(NewsDraw, TheIssueNumberIsTheFirstIssueAtCountZeroInJapanese) {
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  struct Case {
    int32_t count;
    std::string shown;
  } cases[] = {{0, "創刊号"}, {5, GameText::LT(u"第 <0>号", 5).ToUtf8()}};
  const auto w = MyFormBase::GetWindowLayout(180, 176, 8, 33, 8);
  const int32_t o = MyFormBase::GetBoxHeaderY(w[MyFormBase::WNDRET_BOX_TOP]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    App().save_->ints[AppData::SAVEI_NEWS_COUNT] = c.count;
    auto form = OpenNews(0, 1);
    Seen seen;
    // Calls the event drawing itself, without going through Draw.
    RecordTouches(g, [&form](Graphics& on) { form->drawEventScreen(on); });
    const auto issue = seen.Texts(c.shown);
    ASSERT_EQ(issue.size(), 1u);
    EXPECT_EQ(issue[0].rgb, EvRgb(60, 100, 200));
    // With the right anchor, 170 is where the text ends, so the position holds for either
    // wording's width.
    EXPECT_EQ(issue[0].args[0], 170.0f);
    EXPECT_EQ(issue[0].args[1], static_cast<float>(o + 2));
    EXPECT_EQ(static_cast<int32_t>(issue[0].args[2]), Graphics::ANCHOR_RIGHT);
    form->Pop(-1);
    Frame();
  }
  EXPECT_EQ(game::SubFormDrawing::NewsIssueText(0).ToUtf8(), "創刊号");
}

// Outside Japanese the number is the count plus one: 0 shows 1 and 4 shows 5.
TEST_F(NewsDraw, OtherLanguagesCountTheFirstIssueAsOne) {
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  EXPECT_EQ(game::SubFormDrawing::NewsIssueText(0).ToUtf8(), GameText::LT(u"第 <0>号", 1).ToUtf8());
  EXPECT_EQ(game::SubFormDrawing::NewsIssueText(4).ToUtf8(), GameText::LT(u"第 <0>号", 5).ToUtf8());
  // The language is a global setting, so Japanese is put back for later tests.
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
}

TEST_F(NewsDraw, TheNoticeShowsItsHeadingAndTheViewTakesTapsUnderThePageArrows) {
  auto form = OpenNews(1, 1);
  // The notice's window has other measures than the issue's (187 and 26 against 176 and 33), so
  // the header line is worked out anew. The heading sits right on it, the issue number 2 below.
  const auto w = MyFormBase::GetWindowLayout(180, 187, 8, 26, 8);
  const int32_t o = MyFormBase::GetBoxHeaderY(w[MyFormBase::WNDRET_BOX_TOP]);
  Seen seen;
  const auto areas = RecordTouches(g, [&form](Graphics& on) { form->drawEventScreen(on); });
  const auto heading = seen.Texts("お知らせ");
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_EQ(heading[0].rgb, EvRgb(60, 100, 200));
  EXPECT_EQ(heading[0].args[0], 125.0f);
  EXPECT_EQ(heading[0].args[1], static_cast<float>(o));
  EXPECT_TRUE(WithId(areas, GameView::ID_DLGPAGE).empty()) << "one page has no arrows";
  ASSERT_EQ(WithId(areas, GameView::ID_DLGCMD).size(), 1u);
  bool minPriority = false;
  // The recorded areas don't give the touch options, so the component is looked up by id. The flag
  // stays false if it isn't found or has no option.
  for (const auto& c : GameView::GetInstance().GetComponents()) {
    if (c->id == GameView::ID_DLGCMD) {
      minPriority = c->option && c->option->Check(orvel::TouchOption::FLAG_MIN_PRIORITY);
    }
  }
  EXPECT_TRUE(minPriority);
}

TEST_F(NewsDraw, ANewsOfThreePagesHasThePageArrows) {
  // Page 1 is the middle of pages 0 to 2, with a neighbour on either side, hence two arrow areas
  // beside the one whole-view touch.
  auto form = OpenNews(0, 3, 1);
  const auto areas = RecordTouches(g, [&form](Graphics& on) { form->drawEventScreen(on); });
  EXPECT_EQ(WithId(areas, GameView::ID_DLGPAGE).size(), 2u);
  EXPECT_EQ(WithId(areas, GameView::ID_DLGCMD).size(), 1u);
}

}  // namespace
}  // namespace gametest
