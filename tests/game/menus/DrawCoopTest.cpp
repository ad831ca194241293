// The co-operation screens drawn over the base on the menu bench: the
// lobby's request view (its departure waiting for a partner, the
// partner's name band) and list view (rows, buttons, the worker's gate),
// the daily trials' list and result (the reward command only once every
// row has started, stamps and flying medals), the contact with another
// team (its slots and rank lines, the strength verdict) and the friend
// invitation's bonus rows. Other players' names are drawn plain.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/EmblemData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/model/Fighter.h"
#include "game/model/LobbyPlayer.h"
#include "game/model/TrialEvent.h"
#include "tests/game/menus/DrawSortieKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::SubForm;
using SubFormPtr = std::shared_ptr<SubForm>;
using Call = SortieRecorder::Call;

// Packs a colour as 0xRRGGBB, the form in which the recorder's rgb is compared: (76, 125, 189)
// gives 0x4C7DBD.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }
// The colour a font bank's frame f fills with.
constexpr int32_t FrameRgb(int32_t f) { return ((8 + f * 4) << 16) | 0x4080; }

// The lobby pack's banks the layout is measured by, each of a size of its
// own: the button, the request's panel and bar, the list's panel and row.
constexpr int32_t kButton = 3, kCoopBar = 4, kLobbyBg = 8, kUserBar = 10, kCoopBg = 12;
// The tests find a drawn bank by its width and height through Sized, so these pairs must stay
// different from each other and from the other sizes drawn; two equal pairs would be counted
// together.
constexpr int16_t kButtonW = 100, kButtonH = 30;
constexpr int16_t kCoopBgH = 150;
constexpr int16_t kBarW = 200, kBarH = 31;
constexpr int16_t kPanelW = 220, kPanelH = 190;
constexpr int16_t kRowW = 210, kRowH = 24;
// Bank numbers in three different packs: the stamp's in resGame_, the miss's in resBattle_, the
// medal's in resCom_. Packs gives them 9 x 9, 11 x 11 and 7 x 5, the sizes the tests count.
constexpr int32_t kStamp = 105, kMiss = 31, kMedal = AppData::RESCOM_MEDAL;

// A name another player chose, made to break a drawing that trusts it.
const std::u16string kHostile = u"\t<co=255,0,0><1>" + std::u16string(200, u'W');

// Searches each DrawString call by itself, so a piece split over two calls is not found, and text
// drawn by a primitive of another name does not count.
bool Contains(const std::vector<Call>& calls, const std::string& piece) {
  for (const Call& c : calls) {
    if (c.name == "DrawString" && c.text.find(piece) != std::string::npos) return true;
  }
  return false;
}

// Opens the co-operation screens on packs whose frames are plain fills of known size and colour,
// so a test can tell from a recorded fill which bank and which frame was drawn. The trial and
// contact fixtures build on it and call Packs again after opening their screens.
class CoopDraw : public SortieBench {
 protected:
  void SetUp() override {
    SortieBench::SetUp();
    Packs();
  }
  // Every pack a set of font banks; run again after a screen's set-up
  // replaces the lobby pack.
  void Packs() {
    // Each pack is replaced as a whole, so a bank a test put in earlier is gone after this loop.
    // The special banks below are therefore set after it.
    for (auto* set : {&App().resCom_, &App().resGame_, &App().resBody_, &App().resResident_, &App().resLobby_,
                      &App().resBattle_, &App().resParts_}) {
      *set = FontBankSet(230, 80, 6, 6);
    }
    App().resHead_ = MakeSet(230, 0);
    auto& lobby = App().resLobby_;
    lobby->seb[kButton] = FontBank(4, kButtonW, kButtonH);
    lobby->seb[kCoopBg] = FontBank(1, 240, kCoopBgH);
    lobby->seb[kCoopBar] = FontBank(1, kBarW, kBarH);
    lobby->seb[kLobbyBg] = FontBank(1, kPanelW, kPanelH);
    // Two frames, as a row is drawn with frame 1 under the cursor and frame 0 elsewhere; the fill
    // tells them apart, 0x0C4080 against 0x084080.
    lobby->seb[kUserBar] = FontBank(2, kRowW, kRowH);
    App().resGame_->seb[kStamp] = FontBank(1, 9, 9);
    App().resBattle_->seb[kMiss] = FontBank(1, 11, 11);
    App().resCom_->seb[kMedal] = FontBank(2, 7, 5);
  }
  SubFormPtr Lobby(bool asking) {
    // Set before the form opens: it decides between the request view (1) and the list view (0).
    App().save_->ints[AppData::SAVEI_CHALLENGE_WANTED] = asking ? 1 : 0;
    auto form = Open(SubForm::TYPE_LOBBY);
    Frame();
    Packs();
    // Puts the lobby straight into its running state; in LOBBY_MODE_OPEN its rows are drawn but
    // take no touch.
    form->mode_ = SubForm::LOBBY_MODE_RUN;
    form->frame_ = 20;
    return form;
  }
  static std::shared_ptr<game::LobbyPlayer> Player(const std::u16string& team) {
    auto player = std::make_shared<game::LobbyPlayer>();
    player->teamName_ = game::String(team);
    // An empty array rather than none: the player has a member list with nobody in it.
    player->members_ = sys::Array<std::shared_ptr<game::Character>>(0);
    return player;
  }
  // Keeps the order of registration, which the tests rely on when they compare areas by index.
  static std::vector<Area> Of(const std::vector<Area>& areas, int32_t id) {
    std::vector<Area> out;
    for (const Area& a : areas) {
      if (a.id == id) out.push_back(a);
    }
    return out;
  }
  int32_t GameHeight() const { return GameView::GetInstance().GetGameHeight(); }
};

// --- the lobby ---

TEST_F(CoopDraw, TheRequestsDepartureIsUnlitAndUntouchableUntilAPartnerJoins) {
  auto form = Lobby(true);
  const int32_t gh = GameHeight();
  struct Case {
    const char* what;
    bool partner;
    int32_t departFrame;
  };
  // A null lobbyCoop_ is the waiting state. The departure button then shows frame 0 and has no
  // area; with a partner it shows frame 1 and can be touched. The cancel button is the same in
  // both cases.
  for (const Case c : {Case{"waiting", false, 0}, Case{"joined", true, 1}}) {
    SCOPED_TRACE(c.what);
    form->lobbyCoop_ = c.partner ? Player(u"Partner") : nullptr;
    form->lobbyCoopFrame_ = 30;
    SortieRecorder rec;
    const auto areas = Draw(form);
    const auto buttons = rec.Sized(kButtonW, kButtonH);
    // The recorder keeps the order of drawing: departure first, centred on 60, then cancel,
    // centred on 180. With a width of 100 their left edges are 10 and 130.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].x, 60 - kButtonW / 2);
    EXPECT_EQ(buttons[0].y, gh - 35);
    EXPECT_EQ(buttons[0].rgb, FrameRgb(c.departFrame));
    EXPECT_EQ(buttons[1].x, 180 - kButtonW / 2);
    EXPECT_EQ(buttons[1].rgb, FrameRgb(3)) << "the cancel button is always lit";
    EXPECT_TRUE(Contains(rec.calls, "出発"));
    EXPECT_TRUE(Contains(rec.calls, "中止"));
    const auto expected = Expected(*form, [&](orvel::Graphics& on) {
      // While waiting the loop starts at 1, so cancel is registered alone but keeps its own value,
      // VALUE_SELECT2 | 1. Counting from 0 would give it the departure's value.
      for (int32_t i = c.partner ? 0 : 1; i < 2; ++i) {
        GameView::AddTouch(on, GameView::ID_DLGCMD, 60 + 120 * i - kButtonW / 2, gh - 35, kButtonW, kButtonH,
                           GameView::VALUE_SELECT2 | i);
      }
    });
    const auto commands = Of(areas, GameView::ID_DLGCMD);
    ASSERT_EQ(commands.size(), expected.size());
    for (size_t i = 0; i < commands.size(); ++i) {
      EXPECT_EQ(commands[i].value, expected[i].value);
      EXPECT_EQ(commands[i].x, expected[i].x);
      EXPECT_EQ(commands[i].y, expected[i].y);
    }
  }
}

TEST_F(CoopDraw, TheRequestPanelMovesUpOnAViewTooShortToLeaveItsFootBelowIt) {
  GameView& view = GameView::GetInstance();
  // At this ratio the height passed to SetSize is the game height, which the ASSERT below confirms
  // for each case.
  view.SetScaleRatio(100);
  struct Case {
    int32_t height, panelY;
  };
  // The panel stands at the view's top V (25) while 75 points stay free
  // below its 150; a shorter view lifts it by the shortfall.
  for (const Case c : {Case{300, 25}, Case{250, 25}, Case{230, 5}}) {
    // The panel needs 25 + 150 + 75 = 250 points. A height of 250 just fits and keeps it at 25;
    // 230 is 20 short, so it stands at 5.
    SCOPED_TRACE(c.height);
    view.SetSize(240, c.height);
    auto form = Lobby(true);
    ASSERT_EQ(GameHeight(), c.height);
    SortieRecorder rec;
    Draw(form);
    const auto panel = rec.Sized(240, kCoopBgH);
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].y, c.panelY);
    const auto bar = rec.Sized(kBarW, kBarH);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].y, c.panelY + kCoopBgH + 5) << "the bar keeps its place below the panel";
    // Closes this lobby before the next case changes the view's size and opens another.
    form->Pop(-1);
    Frame();
  }
}

TEST_F(CoopDraw, WhileWaitingTheRequestCyclesItsDotsEverySixteenFramesInTheOutlinedBlue) {
  auto form = Lobby(true);
  struct Case {
    int32_t loop;
    const char* text;
  };
  // The cases fit one more dot for each 4 frames, starting again after 16: frame 12 shows three
  // dots and frame 16 none.
  for (const Case c : {Case{0, "協力を要請中"}, Case{4, "協力を要請中."}, Case{12, "協力を要請中..."},
                       Case{16, "協力を要請中"}}) {
    SCOPED_TRACE(c.loop);
    form->loopCounter_ = c.loop;
    SortieRecorder rec;
    Draw(form);
    const auto shown = rec.Texts(c.text);
    ASSERT_FALSE(shown.empty());
    // The same text is drawn several times, the outline first and the filling last, so the last
    // call carries the colour to check.
    EXPECT_EQ(shown.back().rgb, Rgb(76, 125, 189)) << "the text over its light outline";
  }
  // The loop counter was last set to 16, where the waiting text has no dots, so the text looked
  // for below is the very one a lobby without a partner would show.
  form->lobbyCoop_ = Player(u"P");
  SortieRecorder rec;
  Draw(form);
  EXPECT_TRUE(rec.Texts("協力を要請中").empty()) << "a partner ends the wait";
  EXPECT_TRUE(rec.Texts("「戻る」で協力要請中のまま戻れます").empty());
}

TEST_F(CoopDraw, WhileTheWorkerRunsOrTheLobbyFadesInNothingIsTouchable) {
  auto form = Lobby(false);
  form->lobbyList_ = {Player(u"A"), Player(u"B")};
  // Shows that the rows can be touched at all; without it the two empty results below would prove
  // nothing.
  EXPECT_EQ(Of(Draw(form), GameView::ID_SLIST).size(), 2u) << "the running lobby's rows are touchable";
  form->thState_.store(SubForm::THSTATE_RUN);
  EXPECT_TRUE(Draw(form).empty()) << "the worker is busy";
  // Cleared again so that the next empty result comes from the opening mode and not from the
  // worker.
  form->thState_.store(SubForm::THSTATE_NONE);
  form->mode_ = SubForm::LOBBY_MODE_OPEN;
  form->frame_ = 12;
  SortieRecorder rec;
  EXPECT_TRUE(Draw(form).empty()) << "the scene still appearing";
  EXPECT_EQ(rec.Sized(kRowW, kRowH).size(), 2u) << "its rows are drawn all the same";
}

TEST_F(CoopDraw, TheListShowsSevenRowsFromTheScrollEachAMarkedTouchAndSaysWhenNoTeamAsks) {
  auto form = Lobby(false);
  {
    // The braces end this recorder before the second one is made for the filled list.
    SortieRecorder rec;
    Draw(form);
    EXPECT_EQ(rec.Texts("助けを求めているﾁｰﾑはありません").size(), 1u);
    EXPECT_TRUE(rec.Sized(kRowW, kRowH).empty());
  }
  for (int32_t i = 0; i < 9; ++i) form->lobbyList_.push_back(Player(u"T" + std::u16string(1, u'0' + i)));
  // Nine teams scrolled by 2 show entries 2 to 8, seven rows. The cursor on entry 3 is thus the
  // second row drawn, k = 1.
  form->scrollValue_ = 2;
  form->select_ = 3;
  form->focus_ = 0;
  SortieRecorder rec;
  const auto rows = Of(Draw(form), GameView::ID_SLIST);
  EXPECT_EQ(rec.Texts("9ﾁｰﾑがあなたの協力を求めています").size(), 1u);
  ASSERT_EQ(rows.size(), 7u);
  const auto bars = rec.Sized(kRowW, kRowH);
  ASSERT_EQ(bars.size(), 7u);
  for (int32_t k = 0; k < 7; ++k) {
    // The value carries the entry's index in the list and not its place on the screen: the top row
    // gives 2.
    EXPECT_EQ(rows[static_cast<size_t>(k)].value, GameView::VALUE_SELECT | (k + 2));
    EXPECT_TRUE(rows[static_cast<size_t>(k)].flag & orvel::TouchOption::FLAG_MARKER);
    EXPECT_EQ(bars[static_cast<size_t>(k)].x, 123 - kPanelW / 2);
    // Rows follow each other every 26 points and are 24 high, so the seventh stands 156 below the
    // first.
    EXPECT_EQ(bars[static_cast<size_t>(k)].y - bars[0].y, 26 * k);
    EXPECT_EQ(bars[static_cast<size_t>(k)].rgb, FrameRgb(k + 2 == 3 ? 1 : 0)) << "only the cursor's row is lit";
  }
  // Drawn once more, because the areas of the first drawing were already cut down to the rows.
  const auto buttons = Of(Draw(form), GameView::ID_DLGCMD);
  EXPECT_EQ(buttons.size(), 2u) << "asking for help and departing alone are both open";
}

TEST_F(CoopDraw, ThePartnersNameBandShowsTheNamePlainFromItsTenthFrame) {
  auto form = Lobby(true);
  form->lobbyCoop_ = Player(kHostile);
  struct Case {
    int32_t frame;
    bool band;
  };
  for (const Case c : {Case{9, false}, Case{10, true}}) {
    form->lobbyCoopFrame_ = c.frame;
    SortieRecorder rec;
    Draw(form);
    // The band is recognised by its size alone, 238 x 12; nothing else is checked on frame 9,
    // where it must be missing.
    const auto band = rec.Sized(238, 12);
    ASSERT_EQ(band.size(), c.band ? 1u : 0u) << c.frame;
    if (!c.band) continue;
    EXPECT_TRUE(Contains(rec.calls, "と共同作戦を取ります!!"));
    EXPECT_TRUE(Contains(rec.calls, "＜co=255,0,0>＜1>")) << "markup in a name stays text";
    for (const Call& call : rec.calls) {
      if (call.name != "DrawString") continue;
      EXPECT_EQ(call.text.find('\t'), std::string::npos) << call.text;
      // Pure red is the colour the markup in the hostile name asks for, so a text drawn in it
      // would mean the name had been obeyed.
      EXPECT_NE(call.rgb, Rgb(255, 0, 0)) << call.text;
    }
  }
}

TEST_F(CoopDraw, AServiceNameIsCutAtItsCapNeverInsideASurrogatePair) {
  const int32_t cap = SubForm::Consorts::NAME_SHOWN_MAX;
  struct Case {
    const char* what;
    std::u16string name;
    size_t length;
  } cases[] = {
      {"a long name", std::u16string(200, u'W'), static_cast<size_t>(cap)},
      {"a name at the cap", std::u16string(static_cast<size_t>(cap), u'W'), static_cast<size_t>(cap)},
      {"a pair across the cap", std::u16string(static_cast<size_t>(cap - 1), u'W') + u"\U0001F600W",
       static_cast<size_t>(cap - 1)},
      {"control characters do not count", u"\t\t" + std::u16string(static_cast<size_t>(cap), u'W'),
       static_cast<size_t>(cap)},
  };
  // Lengths are in UTF-16 units. With the pair across the cap, cap - 1 letters come first and the
  // emoji needs two units: taking one would reach the cap with half a character. The result stops
  // at cap - 1, and the letter behind the pair does not move up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(static_cast<size_t>(SubForm::Consorts::PlainName(game::String(c.name)).Length()), c.length);
  }
}

TEST_F(CoopDraw, AnEmblemTheTableDoesNotOfferLeavesTheRowsEmblemEmpty) {
  // The emblem sheet, and one emblem offering image 23.
  auto parts = MakeSet(230, 1);
  parts->img[0] = CoordSheet(170, 40);
  parts->seb[AppData::RESPARTS_EMBLEM] = PieceBank(1, {{Piece(0, 0, 0, 0, 0, 0, 170, 28)}});
  auto emblem = std::make_shared<game::EmblemData>();
  // Image 23 is the one the table offers. The cases below try its neighbour 24, two negative
  // numbers and one far beyond the sheet; each must draw no emblem.
  emblem->images_ = game::IntArray{23};
  App().emblemData_ = sys::Array<std::shared_ptr<game::EmblemData>>{emblem};
  auto form = Lobby(false);
  // Set after Lobby, which runs Packs and would replace the sheet with a font bank set.
  App().resParts_ = parts;
  struct Case {
    int32_t emblem;
    size_t drawn;
  };
  for (const Case c : {Case{23, 1}, Case{24, 0}, Case{-1, 0}, Case{-7, 0}, Case{1 << 30, 0}}) {
    SCOPED_TRACE(c.emblem);
    auto player = Player(u"T");
    player->emblem_ = c.emblem;
    form->lobbyList_ = {player};
    SortieRecorder rec;
    Draw(form);
    size_t emblems = 0;
    for (const Call& call : rec.calls) {
      // An emblem is told from the other images by its cut, 17 x 6.
      if (call.name == "DrawImage" && call.w == 17 && call.h == 6) ++emblems;
    }
    EXPECT_EQ(emblems, c.drawn);
  }
}

// --- the daily trials ---

class TrialDraw : public CoopDraw {
 protected:
  static std::shared_ptr<game::TrialEvent> Day(bool achieve, int32_t medal) {
    auto day = std::make_shared<game::TrialEvent>();
    day->achieve_ = achieve;
    day->medal_ = medal;
    return day;
  }
  // The days are put in after the screen has opened and run a frame, and each gets a row of state
  // made for it, its first entry being the row's own frame. The tests set that entry and select_
  // by hand in place of letting the animation run.
  SubFormPtr Result(std::vector<std::shared_ptr<game::TrialEvent>> days) {
    auto form = Open(SubForm::TYPE_TRIAL_RESULT);
    Frame();
    Packs();
    App().trialEvents_ = sys::Array<std::shared_ptr<game::TrialEvent>>(static_cast<int32_t>(days.size()));
    for (size_t k = 0; k < days.size(); ++k) App().trialEvents_[static_cast<int32_t>(k)] = days[k];
    form->qlist1_.assign(days.size(), game::IntArray());
    for (auto& row : form->qlist1_) row = game::IntArray(SubForm::TRIAL_ROW_SIZE);
    return form;
  }
};

TEST_F(TrialDraw, TheRewardCommandIsAbsentUntilEveryRowHasStarted) {
  auto form = Result({Day(true, 2), Day(false, 3), Day(true, 1)});
  struct Case {
    int32_t started;
    bool command;
  };
  // select_ is the row last started. With three days 2 means the last row has begun, which is not
  // yet enough; the command comes at 3, one past the last row.
  for (const Case c : {Case{-1, false}, Case{0, false}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.started);
    form->select_ = c.started;
    SortieRecorder rec;
    const auto areas = Draw(form);
    EXPECT_EQ(rec.Texts("受け取る").size(), c.command ? 1u : 0u);
    EXPECT_EQ(Of(areas, GameView::ID_DLGCMD).size(), c.command ? 1u : 0u);
    EXPECT_EQ(Of(areas, GameView::ID_KEYPRESS).size(), c.command ? 0u : 1u) << "until then a tap is a key press";
  }
}

TEST_F(TrialDraw, ARowsStampAndFlyingMedalsFollowItsFrameAndOutcome) {
  // A cleared day with two medals, a cleared day without, a failed day.
  auto form = Result({Day(true, 2), Day(true, 0), Day(false, 4)});
  form->select_ = 0;
  struct Case {
    int32_t frame;
    size_t stamps, misses, medals;
  };
  // Below 21 each row shows its medal count's icon; from 20 the stamp; the
  // first medal flies for u = f - 25 in -5 .. 2, the second 2 frames later.
  for (const Case c : {Case{0, 0, 0, 0}, Case{19, 0, 0, 3}, Case{20, 2, 1, 3}, Case{21, 2, 1, 1},
                       Case{24, 2, 1, 2}, Case{28, 2, 1, 1}, Case{30, 2, 1, 0}}) {
    SCOPED_TRACE(c.frame);
    // All three rows stand at the same frame, so the counts are sums: two stamps from the cleared
    // days, one miss from the failed one. At 24 both medals of the first day fly (u = -1 and -3),
    // at 28 just the second (u = 3 and 1), at 30 neither. The failed day's four medals do not fly.
    for (auto& row : form->qlist1_) row[0] = c.frame;
    SortieRecorder rec;
    Draw(form);
    EXPECT_EQ(rec.Sized(9, 9).size(), c.stamps);
    EXPECT_EQ(rec.Sized(11, 11).size(), c.misses);
    EXPECT_EQ(rec.Sized(7, 5).size(), c.medals);
  }
}

TEST_F(TrialDraw, TheListMarksTodayHidesUnrevealedDaysAndHintsAtTheMedalsWon) {
  auto form = Open(SubForm::TYPE_TRIAL_LIST);
  Frame();
  Packs();
  // Three days are made and two filled; the null third entry is the day not yet revealed.
  App().trialEvents_ = sys::Array<std::shared_ptr<game::TrialEvent>>(3);
  App().trialEvents_[0] = Day(true, 4);
  App().trialEvents_[1] = Day(false, 2);
  struct Case {
    int32_t frame;
    const char* hint;
  };
  // The hint changes with the frame: at 40 it names the 4 medals of the cleared first day, and at
  // 80 the first text is back.
  for (const Case c : {Case{0, "キミにクリアできるかな？"}, Case{40, "最終日に4枚もらえるよ。"}, Case{80, "キミにクリアできるかな？"}}) {
    SCOPED_TRACE(c.frame);
    form->frame_ = c.frame;
    SortieRecorder rec;
    Draw(form);
    EXPECT_EQ(rec.Texts(c.hint).size(), 1u);
    const auto hidden = rec.Texts("？？？？");
    ASSERT_EQ(hidden.size(), 1u) << "the third day is not revealed";
    EXPECT_EQ(hidden[0].rgb, Rgb(128, 128, 128));
    EXPECT_EQ(rec.Texts("3日目").size(), 1u);
    EXPECT_EQ(rec.Sized(9, 9).size(), 1u) << "the cleared day's stamp";
  }
  // Frame 40 is where the medal hint would stand, so the general text there shows that a day not
  // cleared promises no medals.
  App().trialEvents_[0]->achieve_ = false;
  form->frame_ = 40;
  SortieRecorder rec;
  Draw(form);
  EXPECT_EQ(rec.Texts("キミにクリアできるかな？").size(), 1u) << "nothing won, no medal hint";
}

// --- the contact with another team ---

class ContactDraw : public CoopDraw {
 protected:
  void SetUp() override {
    CoopDraw::SetUp();
    App().challengeContact_ = std::make_shared<game::OtherTeam>();
  }
  void TearDown() override {
    // The team and the field live in the shared App(), so they are dropped here and do not reach
    // the next test.
    App().challengeContact_.reset();
    App().field_.reset();
    CoopDraw::TearDown();
  }
  static std::shared_ptr<game::Character> Pilot(const std::u16string& name, int32_t teamRank) {
    auto pilot = std::make_shared<game::Character>(0);
    pilot->name_ = game::String(name);
    pilot->teamRank_ = teamRank;
    return pilot;
  }
  // The team, and the field where one is needed, are set up by the tests before this call.
  SubFormPtr Contact() {
    auto form = Open(SubForm::TYPE_CONTACT);
    Frame();
    Packs();
    return form;
  }
};

// Ranks are sorted from the highest, the first counts whole and each further one half as much as
// the one before. Every term is cut to a whole number before it is added: 10 and 40 give 40 + 5,
// and three 3s give 3 + 1 + 0 = 4, where cutting the sum of 5.25 would give 5. The eighth 100 is
// divided by 128 and adds nothing.
TEST_F(ContactDraw, StrengthSortsTheRanksAndHalvesEachWeight) {
  struct Case {
    const char* what;
    std::vector<int32_t> ranks;
    int32_t strength;
  } cases[] = {
      {"none", {}, 0},
      {"one", {7}, 7},
      {"sorted high to low first", {10, 40}, 40 + 5},
      {"each term truncated", {3, 3, 3}, 3 + 1 + 0},
      {"from the eighth on nothing", {100, 100, 100, 100, 100, 100, 100, 100, 100}, 100 + 50 + 25 + 12 + 6 + 3 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SubForm::TeamStrength(c.ranks), c.strength);
  }
}

TEST_F(ContactDraw, TheVerdictGivesThePlayersSideTenPerCentMore) {
  struct Case {
    const char* what;
    int32_t mine, theirs;
    const char* verdict;
  } cases[] = {
      {"equal and not zero", 10, 10, "良い勝負が出来そうです"},
      {"both zero", 0, 0, "強そうなチームですね"},
      {"within ten per cent", 10, 11, "強そうなチームですね"},
      {"stronger", 20, 5, "良い勝負が出来そうです"},
  };
  // The cases fit a strict comparison of the player's strength plus a tenth with the other team's:
  // 10 becomes 11, which beats 10 but not 11, and 0 does not beat 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto field = std::make_shared<game::Field>();
    field->myGroup_ = std::make_shared<game::FieldGroup>();
    auto unit = std::make_shared<game::FieldUnit>();
    unit->fighter_ = std::make_shared<game::Fighter>();
    // With one unit the side's strength is this pilot's rank. The other side's comes from
    // teamRank_, which is why its own pilot can have rank 0.
    unit->fighter_->pilot_ = Pilot(u"Me", c.mine);
    field->myGroup_->units_ = {unit};
    App().field_ = field;
    App().challengeContact_->members_[0] = Pilot(u"Them", 0);
    App().challengeContact_->teamRank_ = c.theirs;
    auto form = Contact();
    ASSERT_TRUE(unit->IsExistField());
    SortieRecorder rec;
    Draw(form);
    EXPECT_TRUE(Contains(rec.calls, c.verdict));
    form->Pop(-1);
    Frame();
  }
}

TEST_F(ContactDraw, OneTeamStillGetsTheSecondRankLineEmptySlotsShowDashesAndNamesArePlain) {
  auto& team = *App().challengeContact_;
  team.teamName_ = sys::Array<game::String>{game::String(kHostile)};
  // Slot 0 is the one member given, so the three other slots are left to show dashes.
  team.members_[0] = Pilot(kHostile, 3);
  team.teamRank_ = 3;
  auto form = Contact();
  SortieRecorder rec;
  const auto areas = Draw(form);
  EXPECT_EQ(rec.Texts("--------").size(), 3u);
  EXPECT_FALSE(Contains(rec.calls, "<co=")) << "no name is read as markup";
  EXPECT_TRUE(Contains(rec.calls, "＜co=255,0,0>＜1>"));
  // A rank badge of the game pack before slot 0 and before slot 2.
  int32_t badges = 0;
  for (const Call& c : rec.calls) {
    // A badge is a plain 6 x 6 fill in the colour of frame 0. Other small frames may look the
    // same, so the test asks for at least two and not for an exact number.
    if (c.name == "FillRect" && c.w == 6 && c.h == 6 && c.rgb == FrameRgb(0)) ++badges;
  }
  EXPECT_GE(badges, 2);
  EXPECT_EQ(Of(areas, GameView::ID_DLGSEL).size(), static_cast<size_t>(form->list1_.Length()));
}

// --- the friend invitation ---

TEST_F(CoopDraw, TheInvitationsRowsShowTheSettledStampOrTheBonusStillOpen) {
  // Set before the form opens. One bonus for the address and two for people settle three of the
  // six rows, which show the 9 x 9 stamp; the other three show the 7 x 5 medal.
  App().save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_MAIL] = 1;
  App().save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_TOTAL] = 2;
  App().save_->ints[AppData::SAVEI_FRIEND_INVITE_TOTAL] = 2;
  auto form = Open(SubForm::TYPE_FRIEND_INVITE);
  Frame();
  Packs();
  SortieRecorder rec;
  const auto areas = Draw(form);
  // The first address and two people: three rows settled, three open.
  EXPECT_EQ(rec.Sized(9, 9).size(), 3u);
  EXPECT_EQ(rec.Sized(7, 5).size(), 3u);
  EXPECT_EQ(rec.Texts("2人").size(), 1u);
  EXPECT_EQ(rec.Texts("5人目が起動すると…").size(), 1u);
  EXPECT_EQ(Of(areas, GameView::ID_DLGCMD).size(), 1u) << "the command issuing the address";
  EXPECT_EQ(Of(areas, GameView::ID_DLGSEL).size(), 1u) << "the host";
}

}  // namespace
}  // namespace gametest
