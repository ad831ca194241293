// Talk windows: who speaks a talk record (its speaker, the alternative, the
// talking character, a creature), what the set-up stands in for a speaker
// on the base and over the field, the pages of a text or a list, the page
// layout each factory makes, and the update: select shows a page still
// typing, then turns pages, follows the next record and closes; records
// the window cannot read fail naming them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/forms/FormBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using orvel::Canvas;
using orvel::String;

// A screen of the given form id at the bottom of the stack.
class Bottom : public orvel::FormBase {
 public:
  explicit Bottom(int32_t id) : orvel::FormBase(id) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

// Fixture over ScreenWorld. The factories can be tested on the form they return, but what the
// set-up changes shows only once Open has put the window on the form stack.
class TalkWindow : public ScreenWorld {
 protected:
  void SetUp() override {
    ScreenWorld::SetUp();
    // Nobody is talking by default. A test that needs the fallback speaker sets this index itself
    // before it makes a window, because the factories read it.
    App().save_->ints[AppData::SAVEI_TALK_CHARA] = -1;
    sys::Array<std::shared_ptr<game::Character>> charas(10);
    // Each character's index equals its place in the array, so the pilots a test seats in
    // battleTeam_ can be picked by the same numbers that talk records use.
    for (int32_t i = 0; i < charas.Length(); ++i) charas[i] = std::make_shared<game::Character>(i);
    App().characters_ = charas;
    App().battleTeam_ = {};
  }
  void TearDown() override {
    ScreenWorld::TearDown();
  }
  void Yarrow() { App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_YARROW; }
  std::shared_ptr<SubForm> Open(const std::shared_ptr<SubForm>& talk, int32_t bottomId = AppData::FORMID_GAME) {
    Forms().Push(std::make_shared<Bottom>(bottomId));
    Forms().Push(talk);
    Forms().ExecuteInitAndFinish();
    return talk;
  }
  // Reads the text the layout holds, not the entry in textAry_, so a comparison also shows that
  // the current page really reached the layout.
  static std::string Page(const std::shared_ptr<SubForm>& form) { return form->textLay_->GetText().ToUtf8(); }

  // The debug key test ends with Config::DEBUG_CMD on and has no line that puts it back; that is
  // left to this member.
  testsupport::ConfigSnapshot config_;
};

TEST_F(TalkWindow, ARecordNamesItsSpeakerTalkTypeNextRecordAndPages) {
  const struct {
    const char* what;
    // Fields are split by tabs: speaker, alternative, talk type, next record, then one field for
    // each page. "-1\t7\t0\t2\ta\tb" has no speaker of its own, so 7 speaks, record 2 follows and
    // the pages are "a" and "b".
    const char16_t* record;
    // Mostly 6, a number that the records with a speaker or an alternative do not use, so a wrong
    // fall back to the talking character would show.
    int32_t talkChara;
    int32_t speaker;
    // For a creature index such as 10003, the types 0 and 99 both turn into TALKTYPE_CREATURE,
    // while 4 stays TALKTYPE_COOP. For a person, 99 stays TALKTYPE_FIGHTER.
    int32_t talkType;
    int32_t next;
    std::vector<std::string> pages;
  } cases[] = {
      {"its own speaker", u"5\t-1\t0\t-1\tonly", 6, 5, SubForm::TALKTYPE_HUMAN, -1, {"only"}},
      {"the alternative when the speaker is -1", u"-1\t7\t0\t2\ta\tb", 6, 7, SubForm::TALKTYPE_HUMAN, 2, {"a", "b"}},
      {"the talking character when both are -1", u"-1\t-1\t3\t-1\tp", 6, 6, SubForm::TALKTYPE_STAFF, -1, {"p"}},
      {"0 when nobody is talking", u"-1\t-1\t0\t-1\tp", -1, 0, SubForm::TALKTYPE_HUMAN, -1, {"p"}},
      {"a creature speaking as a person", u"10003\t-1\t0\t-1\tp", 6, 10003, SubForm::TALKTYPE_CREATURE, -1, {"p"}},
      {"a creature speaking as a fighter", u"10003\t-1\t99\t-1\tp", 6, 10003, SubForm::TALKTYPE_CREATURE, -1, {"p"}},
      {"a creature keeps another talk type", u"10001\t-1\t4\t-1\tp", 6, 10001, SubForm::TALKTYPE_COOP, -1, {"p"}},
      {"a person speaking as a fighter", u"4\t-1\t99\t-1\tp", 6, 4, SubForm::TALKTYPE_FIGHTER, -1, {"p"}},
      {"placeholders fill header and pages", u"<0>\t-1\t0\t-1\thi <1>\t", 6, 8, SubForm::TALKTYPE_HUMAN, -1,
       {"hi you", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the factory call: the returned form already has its speaker resolved,
    // though no set-up has run.
    App().save_->ints[AppData::SAVEI_TALK_CHARA] = c.talkChara;
    // The argument is a tab-separated list too: <0> takes "8" and <1> takes "you". Placeholders
    // are filled in the header as well, so "<0>" in the speaker field gives speaker 8, and the tab
    // that ends that record adds an empty second page.
    const auto talk = SubForm::MakeTalkForm(String(c.record), String(u"8\tyou"));
    EXPECT_EQ(talk->type_, SubForm::TYPE_TALK);
    EXPECT_EQ(talk->humanCharaIndex_, c.speaker);
    EXPECT_EQ(talk->talkType_, c.talkType);
    EXPECT_EQ(talk->nextIndex_, c.next);
    // The argument is kept unsplit on the form, since a following record is filled from it later.
    EXPECT_EQ(talk->talkArg_, String(u"8\tyou"));
    // An assertion that stops the test, because the loop below indexes textAry_ by the expected
    // number of pages.
    ASSERT_EQ(talk->textAry_.Length(), static_cast<int32_t>(c.pages.size()));
    for (size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(talk->textAry_[static_cast<int32_t>(i)].ToUtf8(), c.pages[i]);
    EXPECT_EQ(talk->textIdx_, 0);
    EXPECT_EQ(Page(talk), c.pages[0]);
  }
}

TEST_F(TalkWindow, ATableRecordIsReadLikeAText) {
  // Records are numbered from 0, so id 1 picks the second one. Its next record is 0, which is a
  // real record; only -1 in that field means that nothing follows.
  App().talks_ = game::StringArray{u"1\t-1\t0\t-1\tzero", u"-1\t7\t5\t0\tone <0>"};
  const auto talk = SubForm::MakeTalkForm(1, String(u"arg"));
  EXPECT_EQ(talk->humanCharaIndex_, 7);
  EXPECT_EQ(talk->talkType_, SubForm::TALKTYPE_OTHER_TEAM);
  EXPECT_EQ(talk->nextIndex_, 0);
  ASSERT_EQ(talk->textAry_.Length(), 1);
  EXPECT_EQ(talk->textAry_[0], String(u"one arg"));
}

TEST_F(TalkWindow, ARecordItCannotReadFailsNamingIt) {
  const struct {
    const char* what;
    // Each record breaks one rule: at least five fields are needed, four for the header and one
    // page, and the header fields must be numbers.
    const char16_t* record;
  } cases[] = {
      {"empty", u""},
      {"three index fields", u"5\t-1\t0"},
      {"no page", u"5\t-1\t0\t-1"},
      {"a speaker that is no number", u"Wing\t-1\t0\t-1\tp"},
      {"an alternative that is no number", u"-1\tx\t0\t-1\tp"},
      {"a talk type that is no number", u"5\t-1\thuman\t-1\tp"},
      {"a next record that is no number", u"5\t-1\t0\tnone\tp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      SubForm::MakeTalkForm(String(c.record), String());
      // Reached only if the factory returned. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "read";
    } catch (const sys::FormatException& e) {
      EXPECT_NE(e.Message().ToUtf8().find(String(c.record).ToUtf8()), std::string::npos) << e.Message().ToUtf8();
    }
  }
  App().talks_ = game::StringArray{u"1\t-1\t0\t-1\tzero"};
  // With one record in the table, 1 is just past its end and -1 just before its start. The -1 that
  // ends a chain of records is therefore not accepted as an id, and the error is a range error,
  // not a format error.
  for (const int32_t id : {1, -1}) {
    try {
      SubForm::MakeTalkForm(id, String());
      ADD_FAILURE() << id << " read";
    } catch (const sys::ArgumentOutOfRangeException& e) {
      EXPECT_NE(e.Message().ToUtf8().find("talk record " + std::to_string(id)), std::string::npos)
          << e.Message().ToUtf8();
    }
  }
}

TEST_F(TalkWindow, ASpeechOfATextOrAListFillsItsPages) {
  App().save_->ints[AppData::SAVEI_TALK_CHARA] = 6;
  // The text is split at its tab into two pages and the placeholder is filled from the argument:
  // "a<0>" with "!" becomes "a!". With no record behind it, the speech has no next one.
  const auto text = SubForm::MakeTalkForm(-1, String(u"a<0>\tb"), String(u"!"));
  EXPECT_EQ(text->humanCharaIndex_, 6) << "-1 is the talking character";
  EXPECT_EQ(text->talkType_, SubForm::TALKTYPE_HUMAN);
  EXPECT_EQ(text->nextIndex_, -1);
  ASSERT_EQ(text->textAry_.Length(), 2);
  EXPECT_EQ(text->textAry_[0], String(u"a!"));
  EXPECT_EQ(text->textAry_[1], String(u"b"));
  // The overload with an explicit talk type follows the same creature rule as a record: 10002 as a
  // fighter becomes a creature, while person 2 keeps the type passed in.
  EXPECT_EQ(SubForm::MakeTalkForm(10002, SubForm::TALKTYPE_FIGHTER, String(u"x"), String())->talkType_,
            SubForm::TALKTYPE_CREATURE);
  EXPECT_EQ(SubForm::MakeTalkForm(2, SubForm::TALKTYPE_CONSORT, String(u"x"), String())->talkType_,
            SubForm::TALKTYPE_CONSORT);

  const struct {
    const char* what;
    // A list is read up to its first empty entry and what comes after is dropped. There is still
    // at least one page, an empty one if nothing was read, so the window has a page 0 to show.
    game::StringArray list;
    std::vector<std::string> pages;
  } lists[] = {
      {"up to the first empty entry", game::StringArray{u"a<0>", u"b", u"", u"c"}, {"a!", "b"}},
      {"a second empty entry gives one page", game::StringArray{u"a", u""}, {"a"}},
      {"an empty list gives one empty page", game::StringArray(0), {""}},
      {"an empty first entry gives one empty page", game::StringArray{u"", u"b"}, {""}},
  };
  for (const auto& c : lists) {
    SCOPED_TRACE(c.what);
    // Copied before the call, so that filling "a<0>" inside the caller's own list would show as a
    // difference below.
    const game::StringArray before = c.list.Clone();
    const auto talk = SubForm::MakeTalkForm(3, c.list, String(u"!"));
    ASSERT_EQ(talk->textAry_.Length(), static_cast<int32_t>(c.pages.size()));
    for (size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(talk->textAry_[static_cast<int32_t>(i)].ToUtf8(), c.pages[i]);
    EXPECT_EQ(Page(talk), c.pages[0]);
    ASSERT_EQ(c.list.Length(), before.Length());
    for (int32_t i = 0; i < before.Length(); ++i) EXPECT_EQ(c.list[i], before[i]) << "the list is not changed";
  }
  // With nobody talking, -1 falls through to character 0 for a list and for a text alike.
  App().save_->ints[AppData::SAVEI_TALK_CHARA] = -1;
  EXPECT_EQ(SubForm::MakeTalkForm(-1, game::StringArray{u"a"}, String())->humanCharaIndex_, 0);
  EXPECT_EQ(SubForm::MakeTalkForm(-1, String(u"a"), String())->humanCharaIndex_, 0);
  EXPECT_EQ(SubForm::MakeTalkForm(10004, game::StringArray{u"a"}, String())->talkType_, SubForm::TALKTYPE_CREATURE);
}

TEST_F(TalkWindow, EachFactoryLaysItsPageOut) {
  const int32_t ink = orvel::Graphics::GetColorOfRGB(7, 7, 7);
  const struct {
    const char* what;
    std::shared_ptr<SubForm> talk;
    // A record's page is two units wider than that of a text or a list; height, speed, colour and
    // line space are the same for all three.
    int32_t width;
    bool autoScale;
  } cases[] = {
      {"a record", SubForm::MakeTalkForm(String(u"1\t-1\t0\t-1\tp"), String()), 174, true},
      {"a text", SubForm::MakeTalkForm(1, String(u"p"), String()), 172, true},
      // The default layout shrinks only outside Japanese.
      {"a list", SubForm::MakeTalkForm(1, game::StringArray{u"p"}, String()), 172, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto& lay = *c.talk->textLay_;
    EXPECT_EQ(lay.GetRenderingWidth(), c.width);
    EXPECT_EQ(lay.GetRenderingHeight(), 60);
    EXPECT_EQ(lay.IsAutoScale(), c.autoScale);
    EXPECT_EQ(lay.GetSpeed(), 3000);
    EXPECT_EQ(lay.GetColor(), ink);
    EXPECT_EQ(lay.GetLineSpace(), 4);
    EXPECT_EQ(c.talk->x_, 0);
    EXPECT_EQ(c.talk->y_, 0);
    EXPECT_EQ(c.talk->select_, 0);
  }
  // Values unlike those of the factories show that width, height and speed come from the arguments
  // and are not fixed inside.
  const auto made = SubForm::CreateTextLayout(90, 30, 2000, ink, 2, String());
  EXPECT_EQ(made->GetRenderingWidth(), 90);
  EXPECT_EQ(made->GetRenderingHeight(), 30);
  EXPECT_EQ(made->GetSpeed(), 2000);
  EXPECT_TRUE(made->GetText().IsEmpty()) << "a null text is not set";
  EXPECT_EQ(SubForm::CreateTextLayout(90, 30, 2000, ink, 2, String(u"set"))->GetText(), String(u"set"));
}

TEST_F(TalkWindow, TheSetUpStandsInForTheKeeperAndForTheLeaderOverTheField) {
  const struct {
    const char* what;
    int32_t speaker;
    bool yarrow;
    int32_t bottom;
    bool pilotOneFlies;
    int32_t speaks;
  } cases[] = {
      {"the keeper before the keeper's story is the helper", 3, false, AppData::FORMID_GAME, false, 5},
      {"the keeper's helper stays over the field", 3, false, AppData::FORMID_FIELD, true, 5},
      {"the keeper after the story is the leader", 3, true, AppData::FORMID_GAME, false, 0},
      {"the leader on the base", 0, false, AppData::FORMID_GAME, true, 0},
      {"the leader over the field with pilot 1 flying", 0, false, AppData::FORMID_FIELD, true, 1},
      {"the leader over the battle without pilot 1", 0, false, AppData::FORMID_BATTLE, false, 2},
      {"the keeper after the story over the field", 3, true, AppData::FORMID_FIELD, true, 1},
      {"anyone else speaks for themselves", 4, false, AppData::FORMID_FIELD, true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigned, not combined with the old value, so the flag of an earlier case cannot reach the
    // next one.
    App().save_->lngs[AppData::SAVEL_FLAG] = c.yarrow ? AppData::FLAG_YARROW : 0;
    // Pilot 1 or 7 takes the second seat, so the search has to look past the first. The last two
    // seats are empty and must be tolerated.
    App().battleTeam_ = {App().characters_[4], c.pilotOneFlies ? App().characters_[1] : App().characters_[7],
                         nullptr, nullptr};
    const auto talk = Open(SubForm::MakeTalkForm(String::FromUtf8(std::to_string(c.speaker)) + u"\t-1\t0\t-1\tp",
                                                 String()),
                           c.bottom);
    EXPECT_EQ(talk->humanCharaIndex_, c.speaks);
    EXPECT_EQ(talk->fighter_, nullptr) << "no field, no fighter";
    // Empties the stack, since Open only pushes and the next case needs its own bottom screen to
    // be the lowest.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(TalkWindow, SelectWhileTypingShowsThePageAndTurnsItOnlyOnceShown) {
  // The text must be too long to finish typing during the set-up, or the first select would close
  // the window at once.
  const auto talk = Open(SubForm::MakeTalkForm(String(u"5\t-1\t0\t-1\tA page long enough to take some frames to type"),
                                               String()));
  EXPECT_FALSE(talk->textLay_->IsEnd());
  Select(talk);
  EXPECT_TRUE(talk->textLay_->IsEnd()) << "the page is shown whole";
  EXPECT_EQ(talk->textIdx_, 0);
  EXPECT_TRUE(InStack(talk)) << "the only page was not turned";
  Select(talk);
  EXPECT_FALSE(InStack(talk)) << "after its only page the window closes";
  EXPECT_EQ(talk->result_, -1);
}

TEST_F(TalkWindow, AWindowMadeByItsTypeAloneClosesOnSelect) {
  // No factory has run here, so the window was given no record and no pages. Update must cope with
  // that, and one select is enough because no page is left typing.
  const auto talk = Open(std::make_shared<SubForm>(SubForm::TYPE_TALK));
  Update(talk);
  EXPECT_TRUE(InStack(talk));
  Select(talk);
  EXPECT_FALSE(InStack(talk));
  EXPECT_EQ(talk->result_, -1);
}

TEST_F(TalkWindow, TypedOutPagesTurnThenTheNextRecordFollowsWithoutTheSetUpsStandIns) {
  // Record 1 is spoken by the keeper, whom only the set-up stands in for.
  App().talks_ = game::StringArray{u"6\t-1\t0\t1\tA\tB", u"3\t-1\t3\t-1\tC <0>"};
  const auto talk = Open(SubForm::MakeTalkForm(0, String(u"x")));
  // Stops as soon as the page is complete; the limit of ten updates turns a page that never ends
  // into a failure below instead of an endless loop.
  for (int32_t i = 0; i < 10 && !talk->textLay_->IsEnd(); ++i) Update(talk);
  ASSERT_TRUE(talk->textLay_->IsEnd()) << "a short page types out by itself";
  EXPECT_EQ(Page(talk), "A");
  Select(talk);
  EXPECT_EQ(talk->textIdx_, 1);
  EXPECT_EQ(Page(talk), "B");
  EXPECT_FALSE(talk->textLay_->IsEnd()) << "a turned page types anew";
  // Completes the typing, so that the next select moves on instead of only showing the page whole.
  talk->textLay_->Flush();
  // "B" is the last page and the next record is 1, so the same window loads that record and starts
  // again at page 0.
  Select(talk);
  EXPECT_EQ(talk->textIdx_, 0);
  EXPECT_EQ(Page(talk), "C x") << "the next record is filled with the same argument";
  // The set-up would have turned 3 into 5 or 0; the number stays because a followed record is
  // loaded without running the set-up again.
  EXPECT_EQ(talk->humanCharaIndex_, 3);
  EXPECT_EQ(talk->talkType_, SubForm::TALKTYPE_STAFF);
  EXPECT_EQ(talk->nextIndex_, -1);
  talk->textLay_->Flush();
  Select(talk);
  EXPECT_FALSE(InStack(talk));
  EXPECT_EQ(talk->result_, -1);
}

TEST_F(TalkWindow, TheDebugKeyActsAsSelectOnlyWhileItsSwitchIsOn) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    orvel::Config::DEBUG_CMD = on;
    // The page must still be typing after a single update, otherwise IsEnd would be true with the
    // switch off as well.
    const auto talk = Open(SubForm::MakeTalkForm(String(u"5\t-1\t0\t-1\tA long page that is still typing"), String()));
    Canvas& canvas = Canvas::GetInstance();
    // The key has to be down while the window updates. With the switch on, the press acts like a
    // first select and shows the page whole.
    canvas.KeyDown(Canvas::KEY_6);
    Update(talk);
    canvas.KeyUp(Canvas::KEY_6);
    // Takes in the release before the next pass, which presses the same key again.
    canvas.DecideKeyState();
    EXPECT_EQ(talk->textLay_->IsEnd(), on);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest
