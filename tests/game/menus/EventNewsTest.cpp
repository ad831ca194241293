// Event screens and news screens: an event text's entries and the entries
// it cannot read; the event animations' resources loaded per event id,
// kept for a following entry of the same id and released on a change and
// on close; select moving on only once the animation has run its first
// frames; a failing entry closing the screen. News: the pages an article's
// lines make per kind, paging with wrap, and the close that counts the
// articles read.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using orvel::Canvas;
using orvel::String;

// One fixture for both kinds of screen. The two aliases below let each test suite carry its own
// name while sharing this set-up, and news tests simply leave the event archive unused.
class EventNewsWorld : public ScreenWorld {
 protected:
  void SetUp() override {
    ScreenWorld::SetUp();
    // The event animations' list files, for the event ids 0 to 6.
    std::vector<jarpack::JarEntry> lists;
    // Writes fourteen empty lists, img0.inf and seb0.inf up to img6.inf and seb6.inf. An empty
    // list is enough for an animation to count as loaded, so the tests need no pictures; an id
    // without its pair here has nothing to load.
    for (int32_t id = 0; id < 7; ++id) {
      for (const char* kind : {"img", "seb"}) {
        lists.push_back({.name = kind + std::to_string(id) + ".inf", .content = {}, .flag = 0, .size = std::nullopt});
      }
    }
    WriteResourceArchive(temp_.Path(), "event", lists);
  }
  void TearDown() override {
    ScreenWorld::TearDown();
  }
  // Runs the opening before it returns. A screen whose opening fails may therefore already be on
  // its way out, which is why callers look at InStack and do not take the returned pointer as
  // proof of an open screen.
  static std::shared_ptr<SubForm> Open(const std::shared_ptr<SubForm>& form) {
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  // Frames of the animation as the drawing counts them: a drawing after
  // each update (a second one in the same update counts nothing).
  static void Draw(const std::shared_ptr<SubForm>& form, int32_t frames) {
    orvel::Graphics g;
    // Each round counts as one frame although it draws twice, so Draw(event, 16) leaves the count
    // at 16 and not at 32. The update in each round also plays a waiting jingle.
    for (int32_t i = 0; i < frames; ++i) {
      Update(form);
      form->Draw(g);
      form->Draw(g);
    }
  }
  // Returns the id of the only loaded animation, -1 for none and 99 for more than one. Expecting a
  // certain id therefore also proves that the animation before it was released.
  static int32_t Loaded(const std::shared_ptr<SubForm>& form) {
    int32_t loaded = -1;
    for (size_t id = 0; id < form->resEvents_.size(); ++id) {
      if (form->resEvents_[id]) loaded = loaded == -1 ? static_cast<int32_t>(id) : 99;
    }
    return loaded;
  }

  // Held for the debug key test, which leaves Config::DEBUG_CMD on after its last round and does
  // not put it back itself.
  testsupport::ConfigSnapshot config_;
};

using EventScreen = EventNewsWorld;
using NewsScreen = EventNewsWorld;

// Entries are parted by tabs, and the first & parts the id from the caption. The second argument
// fills <0> in the captions, so the first entry reads happy day, and an entry that ends at its &
// has an empty caption and is still valid.
TEST_F(EventScreen, AnEventTextIsSplitIntoIdsAndCaptions) {
  const auto event = SubForm::MakeEvent(String(u"0&happy <0>\t3&a&b\t6&"), String(u"day"));
  EXPECT_EQ(event->type_, SubForm::TYPE_EVENT);
  EXPECT_EQ(event->select_, 0);
  ASSERT_EQ(event->eventIds_.Length(), 3);
  EXPECT_EQ(event->eventIds_[0], SubForm::EVENT_HAPPY);
  EXPECT_EQ(event->eventIds_[1], SubForm::EVENT_PLANE);
  EXPECT_EQ(event->eventIds_[2], SubForm::EVENT_TECK);
  EXPECT_EQ(event->eventTexts_[0], String(u"happy day"));
  EXPECT_EQ(event->eventTexts_[1], String(u"a&b")) << "the caption is all after the first &";
  EXPECT_EQ(event->eventTexts_[2], String(u""));
  EXPECT_EQ(event->eventAnim_.Length(), 4);
}

// In the second case the first entry is good, so the message has to name the entry that failed and
// not the whole text. The quotes in the search make sure the name is complete.
TEST_F(EventScreen, AnEntryItCannotReadFailsNamingIt) {
  const struct {
    const char* what;
    const char16_t* text;
    const char* named;
  } cases[] = {
      {"no &", u"happy", "happy"},
      {"an id that is no number", u"0&fine\tone&caption", "one&caption"},
      {"an empty id", u"&caption", "&caption"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The exception is caught by hand because its message is checked. If nothing is thrown the
    // next line reports it, and an exception of another type is not caught here and fails the
    // test.
    try {
      SubForm::MakeEvent(String(c.text), String());
      ADD_FAILURE() << "read";
    } catch (const sys::FormatException& e) {
      EXPECT_NE(e.Message().ToUtf8().find(std::string("\"") + c.named + "\""), std::string::npos)
          << e.Message().ToUtf8();
    }
  }
}

// Follows three entries with the ids 0, 0 and 1 through one screen: the step between equal ids
// must keep the resources and the running count, and the step to another id must start both anew.
TEST_F(EventScreen, EntriesLoadTheirAnimationAndKeepItForTheSameId) {
  const auto event = Open(SubForm::MakeEvent(String(u"0&a\t0&b\t1&c"), String()));
  ASSERT_TRUE(InStack(event));
  ASSERT_EQ(event->resEvents_.size(), 7u);
  EXPECT_EQ(Loaded(event), 0);
  EXPECT_TRUE(event->resEvents_[0]->IsLoaded());
  EXPECT_EQ(event->jingle_, 4) << "a happy event's jingle";
  // Kept to compare the object itself later. Holding it also keeps it alive, so a newly loaded
  // animation could not get the same address and pass for the old one.
  const auto first = event->resEvents_[0];

  // One frame short of the limit. The select that follows updates without drawing and adds nothing
  // to the count, so the single frame drawn after it makes exactly 17.
  Draw(event, 16);
  Select(event);
  EXPECT_EQ(event->page_, 0) << "16 drawn frames are not enough to move on";
  EXPECT_EQ(event->jingle_, -1) << "the update played the jingle";
  Draw(event, 1);
  // A mark put into the animation's state. It must survive the step to the second entry and be
  // back at 0 after the step to the third.
  event->eventAnim_[2] = 5;
  Select(event);
  EXPECT_EQ(event->page_, 1);
  EXPECT_EQ(event->resEvents_[0], first) << "the same id keeps its resources";
  EXPECT_EQ(event->frame_, 17) << "and its animation runs on";
  EXPECT_EQ(event->eventAnim_[2], 5);
  EXPECT_EQ(event->jingle_, -1);

  // No drawing is needed here: the count carried over from the first entry is already 17, the
  // number at which a select moves on.
  Select(event);
  EXPECT_EQ(event->page_, 2) << "the carried animation may be dismissed at once";
  EXPECT_EQ(Loaded(event), 1) << "another id releases the first";
  EXPECT_EQ(event->frame_, 0);
  EXPECT_EQ(event->eventAnim_[2], 0);
  EXPECT_EQ(event->jingle_, 5) << "an unhappy event's jingle";

  // The third entry began again at 0, so it needs its own 17 frames before a select may close the
  // screen.
  Draw(event, 17);
  Select(event);
  EXPECT_FALSE(InStack(event));
  EXPECT_EQ(event->result_, -1);
  EXPECT_EQ(Loaded(event), -1) << "closing releases the resources";
}

// Covers a failure in the middle of a running screen and one during the opening. Both end with the
// screen closed and not with an exception reaching the caller.
TEST_F(EventScreen, AnEntryThatFailsClosesTheScreen) {
  const auto event = Open(SubForm::MakeEvent(String(u"2&a\t7&b"), String()));
  EXPECT_EQ(event->jingle_, -1) << "a special event plays no jingle";
  Draw(event, 17);
  Select(event);
  EXPECT_FALSE(InStack(event)) << "event id 7 names no animation";
  EXPECT_EQ(event->result_, -1);

  // Done only after the first half, which still needs the archive for event id 2.
  std::filesystem::remove(temp_.Path() / "assets" / "Data" / "event.dat");
  const auto missing = Open(SubForm::MakeEvent(String(u"0&a"), String()));
  // A further step of the manager, so that a close asked for during the opening is carried out
  // before the stack is looked at.
  Forms().ExecuteInitAndFinish();
  EXPECT_FALSE(InStack(missing)) << "resources that do not load close it";
  // Called directly on a screen that was never pushed, the failure comes out as an exception, and
  // its message has to name the id that was asked for.
  try {
    SubForm::MakeEvent(String(u"9&a"), String())->SetEvent(0);
    ADD_FAILURE() << "set";
  } catch (const sys::ArgumentOutOfRangeException& e) {
    EXPECT_NE(e.Message().ToUtf8().find("event id 9"), std::string::npos) << e.Message().ToUtf8();
  }
}

// Runs the same key with the switch off and on. No frame is drawn in either round, so moving on to
// page 1 can only come from the debug key, since a select would still be refused.
TEST_F(EventScreen, TheDebugKeySkipsTheAnimationWhileItsSwitchIsOn) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    orvel::Config::DEBUG_CMD = on;
    const auto event = Open(SubForm::MakeEvent(String(u"0&a\t0&b"), String()));
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(Canvas::KEY_6);
    Update(event);
    // Releases the key and settles the key state, so the second round does not start with the key
    // still held from the first.
    canvas.KeyUp(Canvas::KEY_6);
    canvas.DecideKeyState();
    EXPECT_EQ(event->page_, on ? 1 : 0);
    // Neither round closes its screen, so all forms are removed before the next one is opened.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// An article of n lines.
String Lines(int32_t n) {
  std::u16string text;
  // The line break goes in front of every line but the first, so Lines(3) has two breaks and none
  // at the end, where one could count as a further empty line. Lines(0) is an empty text.
  for (int32_t i = 0; i < n; ++i) text += i == 0 ? u"line" : u"\nline";
  return String(text);
}

// Pages are the lines divided by the lines per page, rounded up: 7 lines of news at 6 per page
// make 2 pages, 7 lines of a notice at 7 per page make 1. The notice's box is 18 higher for its
// one extra line, and an empty text makes no page at all.
TEST_F(NewsScreen, AnArticlesLinesMakeItsPagesByKind) {
  const struct {
    const char* what;
    int32_t lines;
    int32_t kind;
    int32_t pages;
    int32_t linesPerPage;
    int32_t boxHeight;
  } cases[] = {
      {"5 lines of news", 5, 0, 1, 6, 106},
      {"6 lines of news", 6, 0, 1, 6, 106},
      {"7 lines of news", 7, 0, 2, 6, 106},
      {"7 lines of a notice", 7, 1, 1, 7, 124},
      {"8 lines of a notice", 8, 1, 2, 7, 124},
      {"nothing", 0, 0, 0, 6, 106},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The three lists are parallel and share the article's index, so a test that opens article 0
    // has to fill entry 0 of those it relies on.
    App().newsTexts_ = game::StringArray{c.lines == 0 ? String(u"") : Lines(c.lines)};
    App().newsTitles_ = game::StringArray{u"Title <0>"};
    App().newsTypes_ = game::IntArray{c.kind};
    const auto news = SubForm::MakeNews(0, String(u"x"));
    EXPECT_EQ(news->type_, SubForm::TYPE_NEWS);
    EXPECT_EQ(news->pagesNum_, c.pages);
    EXPECT_EQ(news->NEWS_LINES, c.linesPerPage);
    EXPECT_EQ(news->value1_, c.kind);
    EXPECT_EQ(news->object_, String(u"Title <0>")) << "the title is not filled";
    EXPECT_EQ(news->page_, 0);
    EXPECT_EQ(news->textLay_->GetRenderingWidth(), 146);
    EXPECT_EQ(news->textLay_->GetRenderingHeight(), c.boxHeight);
    EXPECT_FALSE(news->textLay_->IsAutoScale());
    EXPECT_EQ(news->textLay_->GetLineSpace(), 6);
    EXPECT_EQ(news->textLay_->GetColor(), orvel::Graphics::GetColorOfRGB(37, 35, 54));
    EXPECT_TRUE(news->textLay_->IsEnd()) << "news is not typed";
  }
  // The name fills the article's text, while the title above keeps its <0> as written.
  App().newsTexts_ = game::StringArray{u"<0> flies"};
  EXPECT_EQ(SubForm::MakeNews(0, String(u"Wing"))->text_, String(u"Wing flies"));
  // There is just one article, so index 1 is the first one out of range and must be refused, not
  // shown as an empty screen.
  EXPECT_THROW(SubForm::MakeNews(1, String()), sys::ArgumentOutOfRangeException);
}

// Thirteen lines make pages of 6, 6 and 1. Left and right go round at both ends, but select only
// goes forward: it turns to the last page and closes there, where right would go back to page 0.
TEST_F(NewsScreen, LeftAndRightWrapSelectTurnsAndClosesAfterTheLastPage) {
  App().newsTexts_ = game::StringArray{Lines(13)};
  App().newsTitles_ = game::StringArray{u"T"};
  App().newsTypes_ = game::IntArray{0};
  const auto news = Open(SubForm::MakeNews(0, String()));
  ASSERT_EQ(news->pagesNum_, 3);
  const struct {
    int32_t key;
    int32_t page;
  } steps[] = {{Canvas::KEY_LEFT, 2}, {Canvas::KEY_RIGHT, 0}, {Canvas::KEY_RIGHT, 1}, {Canvas::KEY_SELECT, 2}};
  for (const auto& s : steps) {
    Update(news, s.key);
    EXPECT_EQ(news->page_, s.page) << s.key;
  }
  EXPECT_TRUE(InStack(news));
  // Read only now, after all the paging, so the expected difference of one belongs to the close
  // alone.
  const int32_t read = App().save_->ints[AppData::SAVEI_NEWS_COUNT];
  Select(news);
  EXPECT_FALSE(InStack(news));
  EXPECT_EQ(news->result_, -1);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_NEWS_COUNT], read + 1);
}

// An article counts as read however it is closed, even from the first of its two pages. The empty
// article has 0 pages, so its first select has nothing to turn to and closes.
TEST_F(NewsScreen, TheBackKeyOrASelectOnNothingClosesItAndCountsIt) {
  App().newsTitles_ = game::StringArray{u"T"};
  App().newsTypes_ = game::IntArray{0};
  const struct {
    const char* what;
    String text;
    bool back;
  } cases[] = {{"back on page one of two", Lines(9), true}, {"select on an empty article", String(u""), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    App().newsTexts_ = game::StringArray{c.text};
    const auto news = Open(SubForm::MakeNews(0, String()));
    const int32_t read = App().save_->ints[AppData::SAVEI_NEWS_COUNT];
    // An update without a key first shows that neither article closes by itself, not even the one
    // without pages.
    Update(news);
    EXPECT_TRUE(InStack(news));
    if (c.back) {
      // The back key works through the label on it, so the label is put there by hand right before
      // the key is pressed.
      Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[SubForm::SOFTLABEL_BACK]);
      Update(news, Canvas::KEY_SOFT2);
    } else {
      Select(news);
    }
    EXPECT_FALSE(InStack(news));
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_NEWS_COUNT], read + 1);
  }
}

// The count takes the values 0 to 19 and the twentieth update sets it back to 0. Both sides of the
// turn are checked, so a cycle of 19 or 21 would fail.
TEST_F(NewsScreen, ItsBlinkCountsTwentyFrames) {
  App().newsTexts_ = game::StringArray{u"a"};
  App().newsTypes_ = game::IntArray{0};
  const auto news = Open(SubForm::MakeNews(0, String()));
  for (int32_t i = 0; i < 19; ++i) Update(news);
  EXPECT_EQ(news->frame_, 19);
  Update(news);
  EXPECT_EQ(news->frame_, 0);
}

}  // namespace
}  // namespace gametest
