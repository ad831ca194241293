// The arena's screens drawn over the base on the menu bench: the opponent's
// stage with its members' places, the townsperson when no usable opponent
// is shown, the footer's costs and commands, the answer to a challenge;
// the ranking with its tied ranks, the own row and rank line; the battle
// records with their buttons, results and footer; the rules' sizes kept
// from the first draw; the service's names drawn as plain text.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Png.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/data/Character.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormConsort.h"
#include "game/menus/SubFormThread.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "tests/game/menus/DrawBookKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/game/PackedBench.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using drawbookkit::RefArea;
using drawbookkit::RefBox;
using drawbookkit::RefBoxOf;
using drawbookkit::RefRgb;
using drawskillkit::Shown;
using game::AppData;
using game::ArenaLog;
using game::ArenaTeam;
using game::GameView;
using game::SubForm;
using Record = SubForm::ArenaRankingRecord;

// The service as the player is logged in to it: only the own friend id.
class OwnService : public orvel::OrvelBase {
 public:
  // The id is kept as decimal text, so 4242 becomes "4242"; the screens compare it with the friend
  // ids of teams and ranking rows to find the player's own.
  explicit OwnService(int32_t id) { friendId_ = orvel::String::FromUtf8(std::to_string(id)); }
  // Both saves do nothing, so a screen that saves the service's state while it is tested leaves
  // nothing behind.
  void Save() override {}
  void SaveAll() override {}
};

// Must differ from the friend ids the cases give to other teams and rows (1 to 5, 10 to 15, 77,
// 100 to 105); otherwise a second row would count as the player's own and the single highlight
// would no longer hold.
constexpr int32_t kOwnId = 4242;

// Bench for the arena's forms: a logged-in service with a known id, a search that ends at once,
// and builders that write a form's fields directly. The builders let a form open first and fill it
// afterwards, so what is drawn is the case's data and not what the opening left.
class ArenaDraw : public drawbookkit::ReferenceBench {
 protected:
  void SetUp() override {
    ReferenceBench::SetUp();
    orvel::OrvelBase::SetInstance(std::make_shared<OwnService>(kOwnId));
    // The screens show the teams each case puts in them: the opponent search
    // the screen starts finds nothing and fails nothing.
    SubForm::SetThreadBody(SubForm::THMODE_ARENA_SEARCH, [](SubForm::ThreadFrame&) {});
  }
  // Undoes the static state in the reverse order of SetUp, the base last. The translation check is
  // cleared here because the case that switches it on ends with it still on.
  void TearDown() override {
    SubForm::ResetThreadBodiesForTest();
    orvel::OrvelBase::SetInstance(nullptr);
    game::MyConfig::LTCHECK = false;
    ReferenceBench::TearDown();
  }
  // A form of type whose worker has ended and whose outcome is taken.
  std::shared_ptr<SubForm> Settled(int32_t type) {
    // Waits for the worker by polling: a form without a run counts as ended too, so this also
    // serves types that start none. The check is an EXPECT, as an ASSERT can't leave a function
    // that returns a value.
    auto form = Open(type);
    EXPECT_TRUE(testsupport::SpinUntil([&form] {
      const auto& run = form->threadFrame_.Get();
      return !run || run->Done();
    }));
    // The worker's end alone changes nothing on the form; these updates let it take the outcome
    // before a caller writes its fields.
    Frames(2);
    return form;
  }
  // Builds a team whose rank and score are fixed and whose readable flag becomes exist_, the value
  // that decides between a usable opponent and broken data.
  std::shared_ptr<ArenaTeam> Team(int32_t friendId, const std::string& name, int32_t members, bool readable = true) {
    auto team = std::make_shared<ArenaTeam>();
    team->friendId_ = friendId;
    team->teamName_ = orvel::String::FromUtf8(name);
    team->teamRank_ = 12;
    team->score_ = 1500;
    team->exist_ = readable;
    // The members are the same leader object pushed several times, not copies: the cases need a
    // count of pilots, and a change to one would show in all.
    for (int32_t i = 0; i < members; ++i) team->pilots_.push_back(App().characters_[AppData::CHARA_LEADER]);
    return team;
  }
  // The opponent screen (or the challenge's) showing team, its shutter open.
  std::shared_ptr<SubForm> Showing(const std::shared_ptr<ArenaTeam>& team, int32_t type = SubForm::TYPE_ARENA) {
    // Settled runs first, so the search's outcome is already taken when the team is put in. A null
    // team leaves the list empty, which is the case of no opponent found.
    auto form = Settled(type);
    form->arenaTeams_.clear();
    if (team) form->arenaTeams_.push_back(team);
    form->page_ = 0;
    // Mode 1 is the state in which a missing or broken team brings up the townsperson; in modes 0
    // and 2 the backdrop stays at half size even without a team.
    form->mode_ = 1;
    form->frame_ = 10;
    form->select_ = 0;
    return form;
  }
  // The score falls as the rank number grows, so rank 1 has 999 points and rank 7 has 993, and
  // rows listed by rank are in order of score too.
  static std::shared_ptr<Record> Rank(int32_t rank, int32_t friendId, const std::string& name = "Sky") {
    auto r = std::make_shared<Record>();
    r->rank_ = rank;
    r->friendId_ = friendId;
    r->teamName_ = orvel::String::FromUtf8(name);
    r->score_ = 1000 - rank;
    return r;
  }
  // Opens the log form on its second page. The ranking is a pair of lists, the visible rows and
  // the player's own record; an empty second list means the player has no rank.
  std::shared_ptr<SubForm> Ranking(const std::vector<std::shared_ptr<Record>>& rows,
                                   const std::vector<std::shared_ptr<Record>>& own = {}) {
    auto form = Over(SubForm::TYPE_ARENA_LOG);
    form->page_ = 1;
    form->arenaRanking_ = {rows, own};
    form->scrollValue_ = 0;
    form->thState_ = SubForm::THSTATE_NONE;
    return form;
  }
  // Collects the plain texts drawn at exactly this x, in drawing order, which makes a column of
  // the list readable as a vector. Tagged texts go through DrawString2 and are left out.
  static std::vector<std::string> TextsAt(const Shown& shown, int32_t x) {
    std::vector<std::string> out;
    for (const auto& i : shown.items) {
      if (i.name == "DrawString" && i.args[0] == static_cast<float>(x)) out.push_back(i.text);
    }
    return out;
  }
  static bool Drew(const Shown& shown, const std::string& text) { return !shown.Texts(text).empty(); }
};

// The opponent window's box and stage.
const RefBox kStageBox = RefBoxOf(228, 226, 4, 24, 21);

TEST_F(ArenaDraw, MembersStandByTheirCountOnTheStage) {
  // S is the stage's width, 11 less than the box's, and X its left edge with the stage centred on
  // x 120.
  const int32_t T = kStageBox.T, S = kStageBox.W - 11, X = 120 - S / 2;
  // The picture's rectangle as left, top, width and height relative to the member's place. Only
  // the left and the width enter the sums below, so the picture's edges can be lined up with a
  // cell.
  const std::array<int32_t, 4> r{-30, -12, 48, 24};
  // The stage less 15 points, split into two columns; members 0 and 1 use column 0, members 2 and
  // 3 use column 1.
  const auto cell = [&](int32_t column) { return AppData::GetEvenlyDivisionArea(X, X + S - 15, 0, column, 2); };
  // From three members on the places follow the picture's edges. For an even member x is the
  // cell's second value + 30 - 48 + 10, so the picture's right edge (x - 30 + 48) lies 10 past
  // that value; for an odd one the left edge (x - 30) lies 5 past the cell's first value. One or
  // two members have fixed places instead.
  struct Case {
    int32_t n, count, x, y;
  } cases[] = {
      {0, 1, 127, T + 95},  // a lone member, 20 higher
      {0, 2, 127, T + 115},
      {1, 2, 113, T + 75},  // odd members 40 higher
      {0, 3, cell(0)[1] - r[0] - r[2] + 10, T + 115},
      {1, 3, cell(0)[0] - r[0] + 5, T + 75},
      {2, 3, cell(1)[1] - r[0] - r[2] + 10, T + 112},  // the second pair 3 higher
      {3, 4, cell(1)[0] - r[0] + 5, T + 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "member " << c.n << " of " << c.count);
    EXPECT_EQ(SubForm::Arena::MemberPlace(c.n, c.count, X, S, T, r), (std::array<int32_t, 2>{c.x, c.y}));
  }
}

// Full size needs both mode 1 and no usable team. A team that exists but can't be read counts like
// none, while the other modes stay at half size whatever the team is.
TEST_F(ArenaDraw, TheBackdropIsFullSizeOnlyOverTheTownsperson) {
  ArenaTeam usable, broken;
  usable.exist_ = true;
  broken.exist_ = false;
  struct Case {
    int32_t mode;
    const ArenaTeam* team;
    float scale;
  } cases[] = {{1, nullptr, 1.0f}, {1, &broken, 1.0f}, {1, &usable, 0.5f},
               {0, nullptr, 0.5f}, {2, nullptr, 0.5f}, {0, &usable, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.team ? c.team->exist_ ? " usable" : " broken" : " none"));
    EXPECT_EQ(SubForm::Arena::StageScale(c.mode, c.team), c.scale);
  }
}

TEST_F(ArenaDraw, AShownOpponentTakesTheStageTouchAndBothCommands) {
  const RefBox& b = kStageBox;
  // The same stage width as in the test of the members' places, 11 less than the box's.
  const int32_t S = b.W - 11;
  const auto form = Showing(Team(77, "Sky", 2));
  Shown shown;
  const auto areas = Of(Draw(form), GameView::ID_DLGCMD);
  ASSERT_EQ(areas.size(), 3u) << "the stage and two commands";
  // The raw rectangle goes through the same view conversion as the drawn areas, so both are
  // compared in view coordinates. The height is left out of the comparison, because the view may
  // shorten the stage where the commands begin.
  const auto stage = Of(InView(*form, {{GameView::ID_DLGCMD, GameView::VALUE_SELECT2, 118 - S / 2, b.T + 3, b.W - 8,
                                        138, orvel::TouchOption::FLAG_TOUCH_RECT}}),
                        GameView::ID_DLGCMD);
  // The view fits the stage's bottom to the command row below it.
  EXPECT_EQ((std::array<int32_t, 5>{areas[0].value, areas[0].x, areas[0].y, areas[0].w, areas[0].flag}),
            (std::array<int32_t, 5>{stage[0].value, stage[0].x, stage[0].y, stage[0].w, stage[0].flag}));
  EXPECT_LE(areas[0].h, stage[0].h);
  // The raw height of 138 is the lower bound: the fitting may take away from the converted height,
  // but not below the height in design points.
  EXPECT_GE(areas[0].h, 138);
  EXPECT_EQ(areas[1].value, GameView::VALUE_SELECT);
  // The command's index is joined to VALUE_SELECT by an OR: the first command carries 0 and so the
  // bare value, the second carries 1.
  EXPECT_EQ(areas[2].value, GameView::VALUE_SELECT | 1);
  EXPECT_TRUE(Drew(shown, "対戦相手を選びましょう!!"));
  const auto fight = shown.Texts("このチームと戦う");
  ASSERT_FALSE(fight.empty());
  // A text can be drawn several times, its outline or shadow before its fill, so the last call is
  // the one whose colour the player sees.
  EXPECT_NE(fight.back().rgb, RefRgb(128, 128, 128)) << "a usable opponent can be fought";
  EXPECT_FALSE(Drew(shown, "相手が見つかりませんでした…"));
  EXPECT_FALSE(Drew(shown, "--")) << "a search's fight costs stamina";
}

// Both ways to have no usable opponent go through one loop: an empty list, and a team with exist_
// false. They differ in the sentence said, but share the grey command and the lack of a stage
// touch.
TEST_F(ArenaDraw, WithoutAUsableOpponentTheTownspersonSaysWhyAndTheFightIsGrey) {
  struct Case {
    const char* what;
    bool team;
    const char* says;
  } cases[] = {{"no opponent", false, "相手が見つかりませんでした…"},
               {"unreadable data", true, "相手のデータに問題があります…"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Showing(c.team ? Team(77, "Sky", 2, false) : nullptr);
    Shown shown;
    const auto areas = Of(Draw(form), GameView::ID_DLGCMD);
    EXPECT_TRUE(Drew(shown, c.says));
    for (const auto& a : areas) EXPECT_NE(a.value, GameView::VALUE_SELECT2) << "no stage touch";
    const auto fight = shown.Texts("このチームと戦う");
    ASSERT_FALSE(fight.empty());
    EXPECT_EQ(fight.back().rgb, RefRgb(128, 128, 128));
    EXPECT_FALSE(Drew(shown, "勝利")) << "no points rows";
    // The form is popped and a frame run so the next case opens on a stack without it; otherwise
    // the forms would pile up and the draws could mix.
    form->FormBase::Pop();
    Frame();
  }
}

// Counterpart of the search's screen: there the footer has a stamina cost and two commands, here
// two dashes stand in the cost's place and a single command answers.
TEST_F(ArenaDraw, AChallengeCostsNoStaminaAndOffersOnlyItsAnswer) {
  const auto form = Showing(Team(77, "Sky", 1), SubForm::TYPE_ARENA_REVANGE);
  // The log is a Defence one, a fight the other side asked for. It is set after Showing, once the
  // opening has run.
  form->arenaLog_ = std::make_shared<ArenaLog>(ArenaLog::Defence);
  Shown shown;
  const auto areas = Of(Draw(form), GameView::ID_DLGCMD);
  EXPECT_TRUE(Drew(shown, "対戦を申し込まれました"));
  const auto dash = shown.Texts("--");
  ASSERT_EQ(dash.size(), 1u);
  EXPECT_EQ(dash[0].args[0], 100);
  EXPECT_EQ(dash[0].args[1], kStageBox.B - 18);
  EXPECT_TRUE(Drew(shown, "受けて立つ"));
  EXPECT_FALSE(Drew(shown, "他を探す"));
  // One less than on the search's screen, since there is no other opponent to look for.
  ASSERT_EQ(areas.size(), 2u) << "the stage and the answer";
  EXPECT_EQ(areas[1].value, GameView::VALUE_SELECT);
}

TEST_F(ArenaDraw, TheDebugMarkOfTheOwnTeamNeedsTheDebugSwitch) {
  // Taken before the loop writes the static debug switch, so that the other tests aren't left with
  // the value of the last pass.
  testsupport::ConfigSnapshot config;
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "product");
    orvel::Config::DEBUG = debug;
    // The team carries the player's own id in both passes, so the switch is the only difference
    // between them.
    const auto form = Showing(Team(kOwnId, "Me", 1));
    Shown shown;
    Draw(form);
    EXPECT_EQ(Drew(shown, "【DEBUG】"), debug);
    form->FormBase::Pop();
    Frame();
  }
}

// A rank is printed when it differs from the row above, or when its row is the first on the page.
// Ranks 1, 2, 2, 4, 4 therefore give three texts for five rows.
TEST_F(ArenaDraw, TiedRanksPrintOnceAndTheFirstVisibleRowAlwaysShowsItsRank) {
  const RefBox b = RefBoxOf(218, 223, 8, 24, 21);
  const auto form = Ranking({Rank(1, 1), Rank(2, 2), Rank(2, 3), Rank(4, 4), Rank(4, 5)});
  {
    // The block ends this recording before the second one begins, so the two drawings' texts don't
    // mix.
    Shown shown;
    Draw(form);
    EXPECT_EQ(TextsAt(shown, b.L + 10), (std::vector<std::string>{"1位", "2位", "4位"}));
  }
  // The list now starts at its third row, rank 2, whose equal stands just above and out of sight.
  // Comparing with the row above alone would leave the page's top without a rank; the two rows of
  // rank 4 below it still print one.
  form->scrollValue_ = 2;
  Shown shown;
  Draw(form);
  EXPECT_EQ(TextsAt(shown, b.L + 10), (std::vector<std::string>{"2位", "4位"}))
      << "a tie at the top of the page still shows";
}

TEST_F(ArenaDraw, TheOwnRankingRowIsHighlightedWhereverItStands) {
  const RefBox b = RefBoxOf(218, 223, 8, 24, 21);
  // The first row is a case of its own because its band is trimmed at the top: it runs from T + 3
  // for 19, a later one from T + 22 * at + 1 for 21. Both end on the row's lower edge, 3 + 19 = 22
  // and 67 + 21 = 88 for the row at 3.
  for (const int32_t at : {0, 3}) {
    SCOPED_TRACE(at);
    std::vector<std::shared_ptr<Record>> rows;
    for (int32_t i = 0; i < 6; ++i) rows.push_back(Rank(i + 1, i == at ? kOwnId : 100 + i));
    const auto form = Ranking(rows);
    Shown shown;
    Draw(form);
    const auto fills = shown.Fills(RefRgb(100, 255, 200));
    ASSERT_EQ(fills.size(), 1u);
    const std::array<float, 4> want = at == 0 ? std::array<float, 4>{float(b.L + 9), float(b.T + 3), float(b.W - 20), 19}
                                              : std::array<float, 4>{float(b.L + 9), float(b.T + 22 * at + 1),
                                                                     float(b.W - 20), 21};
    EXPECT_EQ(fills[0].args, want);
    form->FormBase::Pop();
    Frame();
  }
}

TEST_F(ArenaDraw, TheOwnRankLineFollowsTheOwnRecordOrTheTranslationCheck) {
  const std::string head = "あなたのチームは <co=60,100,200>";
  struct Case {
    const char* what;
    bool own, check;
    std::string line;
  } cases[] = {{"own record", true, false, head + "7位</co>です"},
               {"own record under the check", true, true, head + "7位</co>です"},
               {"no rank", false, false, ""},
               {"no rank under the check", false, true, head + "3位</co>です"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::MyConfig::LTCHECK = c.check;
    std::vector<std::shared_ptr<Record>> own;
    if (c.own) own.push_back(Rank(7, kOwnId));
    const auto form = Ranking({Rank(1, 1), Rank(2, 2)}, own);
    Shown shown;
    Draw(form);
    // The line carries colour tags and so is drawn by DrawString2; the names and ranks of the rows
    // go through DrawString and don't get in here.
    std::vector<std::string> lines;
    for (const auto& i : shown.items) {
      if (i.name == "DrawString2") lines.push_back(i.text);
    }
    EXPECT_EQ(lines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    form->FormBase::Pop();
    Frame();
  }
}

// Names come from other players, so control characters are dropped, an opening "<" becomes its
// full-width form so no tag can start, and the length is cut at NAME_SHOWN_MAX. The closing ">"
// stays, as it means nothing alone.
TEST_F(ArenaDraw, ServiceNamesDrawAsPlainCappedText) {
  const RefBox b = RefBoxOf(218, 223, 8, 24, 21);
  const std::string longName(200, 'x');
  struct Case {
    std::string name, drawn;
  } cases[] = {{"Sky\tBlue", "SkyBlue"},
               {"<co=255,0,0>Red", "＜co=255,0,0>Red"},
               {"<1>", "＜1>"},
               {longName, std::string(SubForm::Consorts::NAME_SHOWN_MAX, 'x')}};
  std::vector<std::shared_ptr<Record>> rows;
  for (size_t i = 0; i < std::size(cases); ++i) rows.push_back(Rank(static_cast<int32_t>(i + 1), 10, cases[i].name));
  const auto form = Ranking(rows);
  Shown shown;
  Draw(form);
  std::vector<std::string> names, want;
  for (const auto& i : shown.items) {
    // The names' column starts 55 right of the box; the ranks stand at 10, so the x tells the two
    // apart.
    if (i.name == "DrawString" && i.args[0] == static_cast<float>(b.L + 55)) names.push_back(i.text);
  }
  for (const Case& c : cases) want.push_back(c.drawn);
  EXPECT_EQ(names, want);
  // Holds for the whole drawing because Ranking gets no own record here and the translation check
  // is off: the own rank line would be a DrawString2 too.
  for (const auto& i : shown.items) EXPECT_NE(i.name, "DrawString2") << "no name is read for tags: " << i.text;
}

class ArenaRecords : public ArenaDraw {
 protected:
  // The score follows the result, 24 for a win and -18 for a loss. An undecided log gets the
  // loss's values as well, so decided is what must keep a result from being shown for it.
  std::shared_ptr<ArenaLog> Log(int32_t type, bool decided, int32_t result, bool fresh) {
    auto log = std::make_shared<ArenaLog>(type);
    log->decision_ = decided;
    log->result_ = result;
    log->myScore_ = result ? 24 : -18;
    log->new_ = fresh;
    log->teamName_ = orvel::String(u"Foe");
    return log;
  }
  // Opens the log form on its first page, the records, and selects the first one. The logs are
  // shared with the caller, which can then look at the marks the form sets on them.
  std::shared_ptr<SubForm> Records(const std::vector<std::shared_ptr<ArenaLog>>& logs) {
    auto form = Over(SubForm::TYPE_ARENA_LOG);
    form->page_ = 0;
    form->arenaLogEntries_ = logs;
    form->scrollValue_ = 0;
    form->select_ = 0;
    return form;
  }
};

TEST_F(ArenaRecords, AnOpenChallengeHasItsButtonAndTheSettledOnesTheirResults) {
  const RefBox b = RefBoxOf(218, 223, 8, 24, 21);
  const auto open = Log(ArenaLog::Defence, false, 0, true);
  const auto won = Log(ArenaLog::Offence, true, 1, false);
  const auto lost = Log(ArenaLog::Offence, true, 0, false);
  const auto form = Records({open, won, lost});
  Shown shown;
  const auto areas = Draw(form);
  const auto rows = Of(areas, GameView::ID_SLIST);
  ASSERT_EQ(rows.size(), 3u);
  // The row's index sits in the low bits of the value, the way the footer's commands carry theirs.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)].value, GameView::VALUE_SELECT | i);
  const auto buttons = Of(areas, GameView::ID_DLGSEL);
  ASSERT_EQ(buttons.size(), 1u) << "only the open challenge";
  EXPECT_EQ(buttons[0].value, GameView::VALUE_SELECT2 | 0);
  // The button lies on its row, whose touch area covers the same place; without the higher
  // priority a tap on it could select the row instead.
  EXPECT_EQ(buttons[0].flag, orvel::TouchOption::FLAG_MAX_PRIORITY);
  EXPECT_TRUE(Drew(shown, "対戦する"));
  bool timeLeft = false;
  // Compares the start of the text only, as the time that follows depends on when the test runs.
  for (const auto& i : shown.items) timeLeft |= i.text.rfind("あと ", 0) == 0;
  EXPECT_TRUE(timeLeft);
  const auto win = shown.Texts("勝利");
  const auto loss = shown.Texts("敗北");
  ASSERT_FALSE(win.empty());
  ASSERT_FALSE(loss.empty());
  // Rows are 38 apart: the first row's middle is at T + 24 and the results stand 14 above the
  // middle, so the second row's is at T + 48 and the third's at T + 86.
  EXPECT_EQ(win.back().args[1], b.T + 24 + 38 - 14) << "on the second row";
  EXPECT_EQ(loss.back().args[1], b.T + 24 + 76 - 14) << "on the third row";
  EXPECT_TRUE(Drew(shown, "相手から")) << "the selected row's side";
  const auto stripes = shown.Fills(RefRgb(255, 200, 100));
  EXPECT_EQ(stripes.size(), 1u) << "one challenge received";
  EXPECT_EQ(shown.Fills(RefRgb(180, 240, 180)).size(), 2u) << "two attacks";
}

TEST_F(ArenaRecords, ANewRecordShownIsReadFromTheNextUpdateOn) {
  const auto fresh = Log(ArenaLog::Offence, true, 1, true);
  const auto form = Records({fresh});
  // Drawing and marking are kept apart: the draw may only note that the record was shown, and the
  // next update sets read_. Marking within the draw would make the first check fail.
  Draw(form);
  EXPECT_FALSE(fresh->read_) << "the drawing writes no mark";
  Frame();
  EXPECT_TRUE(fresh->read_);
}

// With no logs the selection of 0 points at nothing, so the footer must not read an entry; neither
// side's word may appear.
TEST_F(ArenaRecords, AnEmptyListDrawsNoRowsAndNoFooter) {
  const auto form = Records({});
  Shown shown;
  const auto areas = Draw(form);
  EXPECT_TRUE(Of(areas, GameView::ID_SLIST).empty());
  EXPECT_TRUE(Of(areas, GameView::ID_DLGSEL).empty());
  EXPECT_FALSE(Drew(shown, "自分から"));
  EXPECT_FALSE(Drew(shown, "相手から"));
  EXPECT_EQ(Of(areas, GameView::ID_TAB).size(), 2u) << "the tabs stay";
}

TEST_F(ArenaDraw, TheRulesKeepTheSizesOfTheirFirstDraw) {
  const RefBox b = RefBoxOf(218, 225, 8, 8, 21);
  const auto form = Over(SubForm::TYPE_ARENA_EXPLAIN);
  // The layout is made by the first draw and not by the opening, which is why its sizes are known
  // only after Draw.
  ASSERT_FALSE(form->textLay_);
  const auto areas = Draw(form);
  ASSERT_TRUE(form->textLay_);
  // value2_ is the height of the visible part and value1_ that of the whole content; their
  // difference is what there is to scroll.
  EXPECT_EQ(form->value2_, b.H - 7);
  const int32_t total = form->value1_;
  EXPECT_GT(total, form->textLay_->GetHeight()) << "the text below the picture";
  const auto ok = Of(areas, GameView::ID_DLGCMD);
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_EQ(ok[0].value, 0);
  // A much shorter text is put in the existing layout. Had the second draw measured again, the
  // total would shrink; the unchanged value shows that the sizes come from the first draw.
  form->textLay_->SetText(orvel::String(u"短い"));
  form->textLay_->Flush();
  form->scrollValue_ = 14;
  Draw(form);
  EXPECT_EQ(form->value1_, total) << "later draws keep the sizes";
}


// The arena's screens over the demo content's pictures, as a player sees
// them on the software screen.
class PackedArena : public PackedBench<MenuBench> {
 protected:
  // The search keeps its own worker on this bench, unlike in ArenaDraw, so a test of the opponent
  // screen has to wait for it before filling in a team.
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    orvel::OrvelBase::SetInstance(std::make_shared<OwnService>(kOwnId));
  }
  void TearDown() override {
    orvel::OrvelBase::SetInstance(nullptr);
    PackedBench<MenuBench>::TearDown();
  }
  // Clears and draws the form twice and captures the screen after the second pass. The picture is
  // also written to the test output, where it can be looked at, while the returned image serves
  // the pixel checks.
  engine::FrameImage Shot(const std::shared_ptr<SubForm>& form, const std::string& name) {
    for (int32_t repaint = 0; repaint < 2; ++repaint) {
      Clear();
      form->Draw(g_);
    }
    auto shot = CaptureScreen(240, 280);
    std::filesystem::create_directories(TestOutput(""));
    engine::WritePng(TestOutput("arena-" + name + ".png").string(), shot.View());
    return shot;
  }
};

TEST_F(PackedArena, TheOwnRankingRowIsLitInItsColour) {
  const RefBox b = RefBoxOf(218, 223, 8, 24, 21);
  auto form = Open(SubForm::TYPE_ARENA_LOG);
  Frame();
  form->page_ = 1;
  std::vector<std::shared_ptr<SubForm::ArenaRankingRecord>> rows;
  for (int32_t i = 0; i < 6; ++i) {
    auto r = std::make_shared<SubForm::ArenaRankingRecord>();
    // Gives the ranks 1, 1, 1, 3, 4, 5, so the own row at index 2 is also the last of a tie.
    r->rank_ = i < 3 ? 1 : i;
    r->friendId_ = i == 2 ? kOwnId : 10 + i;
    r->teamName_ = orvel::String::FromUtf8(i == 4 ? std::string("<co=255,0,0>\tRed") : "Team" + std::to_string(i));
    r->score_ = 2000 - 10 * i;
    r->leader_ = App().characters_[AppData::CHARA_LEADER];
    rows.push_back(r);
  }
  // The own record is the same object as the third row, not a copy.
  form->arenaRanking_ = {rows, {rows[2]}};
  form->thState_ = SubForm::THSTATE_NONE;
  const auto shot = Shot(form, "ranking");
  const auto [ox, oy] = form->GetWindowPosition();
  // Turns the form's design coordinates into screen ones by adding the window's position. A pixel
  // holds red in its top byte and alpha in its lowest, so 0x64FFC8FF reads as 100, 255, 200.
  const auto lit = [&](int32_t x, int32_t y) {
    const uint32_t p = shot.PixelAt(ox + x, oy + y);
    return std::array<uint32_t, 3>{p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF};
  };
  // The third row's band starts at T + 45, so this point lies 2 inside it. The second check takes
  // the same point one row, 22, higher.
  EXPECT_EQ(lit(b.L + 9 + 150, b.T + 44 + 3), (std::array<uint32_t, 3>{100, 255, 200})) << "the third row";
  EXPECT_NE(lit(b.L + 9 + 150, b.T + 22 + 3), (std::array<uint32_t, 3>{100, 255, 200})) << "not the second";
}


TEST_F(PackedArena, TheOpponentsStageAndTheRecordsShowInTheirColours) {
  using Rgb3 = std::array<uint32_t, 3>;
  const auto lit = [](const engine::FrameImage& shot, const std::shared_ptr<SubForm>& form, int32_t x, int32_t y) {
    const auto [ox, oy] = form->GetWindowPosition();
    const uint32_t p = shot.PixelAt(ox + x, oy + y);
    return Rgb3{p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF};
  };
  {
    SCOPED_TRACE("the opponent");
    auto team = std::make_shared<ArenaTeam>();
    team->friendId_ = 5;
    team->teamName_ = orvel::String(u"Sky\tRaiders<1>");
    team->teamRank_ = 8;
    team->score_ = 1200;
    team->exist_ = true;
    for (int32_t i = 0; i < 3; ++i) team->pilots_.push_back(App().characters_[AppData::CHARA_LEADER]);
    auto form = Open(SubForm::TYPE_ARENA);
    // The search must have ended and its outcome been taken before the team is set, or the worker
    // could still change the list under the test.
    ASSERT_TRUE(testsupport::SpinUntil([&form] {
      const auto& run = form->threadFrame_.Get();
      return !run || run->Done();
    }));
    Frames(2);
    form->arenaTeams_ = {team};
    form->page_ = 0;
    form->mode_ = 1;
    form->frame_ = 10;
    const RefBox& b = kStageBox;
    const auto shot = Shot(form, "opponent");
    // One point left of the stage's own left edge, where the frame runs.
    EXPECT_EQ(lit(shot, form, 119 - (b.W - 11) / 2, b.T + 60), (Rgb3{68, 19, 21})) << "the stage's frame";
    // The team's name in white over its shadow on the top band.
    int32_t white = 0;
    // Counts bright pixels in a patch of 60 by 14 where the name begins. A count above a low bound
    // is used rather than exact pixels, so the check doesn't depend on the shapes of the letters.
    const int32_t nameX = 197 - (b.W - 11) / 2;
    for (int32_t y = b.T + 6; y < b.T + 20; ++y) {
      for (int32_t x = nameX; x < nameX + 60; ++x) {
        const Rgb3 c = lit(shot, form, x, y);
        white += c[0] > 200 && c[1] > 200 && c[2] > 200 ? 1 : 0;
      }
    }
    EXPECT_GT(white, 20) << "the team's name is white";
    // The same form without a team gives a picture of the townsperson's screen; it is written out
    // and not checked.
    form->arenaTeams_.clear();
    Shot(form, "nobody");
    form->FormBase::Pop();
    Frame();
  }
  {
    SCOPED_TRACE("the records");
    const RefBox b = RefBoxOf(218, 223, 8, 24, 21);
    auto form = Open(SubForm::TYPE_ARENA_LOG);
    Frame();
    std::vector<std::shared_ptr<ArenaLog>> logs;
    for (const int32_t type : {ArenaLog::Defence, ArenaLog::Offence, ArenaLog::Offence}) {
      auto log = std::make_shared<ArenaLog>(type);
      // The number of logs already in the list serves as the index: 0 is the open challenge, 1 a
      // win of 30 points marked new, 2 a loss of 12.
      log->decision_ = logs.size() != 0;
      log->result_ = logs.size() == 1 ? 1 : 0;
      log->myScore_ = logs.size() == 1 ? 30 : -12;
      log->teamName_ = orvel::String(u"Rivals");
      log->teamRank_ = 4;
      log->new_ = logs.size() == 1;
      log->members_ = sys::Array<std::shared_ptr<game::Character>>{App().characters_[AppData::CHARA_LEADER]};
      logs.push_back(log);
    }
    form->page_ = 0;
    form->arenaLogEntries_ = logs;
    const auto shot = Shot(form, "records");
    EXPECT_EQ(lit(shot, form, b.L + 8, b.T + 24 - 15), (Rgb3{255, 200, 100})) << "a challenge received";
    // The third row's stripe, two rows of 38 below the first: 24 + 76 = 100.
    EXPECT_EQ(lit(shot, form, b.L + 8, b.T + 100 - 15), (Rgb3{180, 240, 180})) << "an attack";
    // The open challenge's button: the lobby's button of the pack (its
    // banks read as well as its pictures) at half size, its right edge 11
    // points inside the box's and its top on the row's middle, lit orange
    // (frame 2) over its width and nothing of it beyond.
    const auto lobby = App().resLobby_;
    // The bank is checked step by step before its rectangle is read, because a null bank would end
    // the run instead of failing the test.
    ASSERT_TRUE(lobby);
    ASSERT_GT(lobby->seb.Length(), SubForm::RESLOBBY_BUTTON);
    ASSERT_TRUE(lobby->seb[SubForm::RESLOBBY_BUTTON]);
    const auto full = lobby->seb[SubForm::RESLOBBY_BUTTON]->GetBoundingRect();
    const int32_t w = full[2] / 2, h = full[3] / 2, right = b.R - 11, top = b.T + 24;
    EXPECT_GT(w, 40) << "wide enough for its word";
    // Asks for the order of the channels instead of one colour, since the picture is shaded: 255,
    // 160, 60 passes, while white and grey fail for having equal channels.
    const auto orange = [](const Rgb3& c) { return c[0] > 200 && c[0] > c[1] + 40 && c[1] > c[2] + 40; };
    for (const int32_t x : {right - w + 3, right - 4}) {
      EXPECT_TRUE(orange(lit(shot, form, x, top + h / 2))) << "the lit orange of frame 2 at " << x;
    }
    // Points 3 left of the button, 2 right of it and 2 below it; a button drawn at full size or
    // from the wrong edge would light at least one.
    EXPECT_FALSE(orange(lit(shot, form, right - w - 3, top + h / 2)));
    EXPECT_FALSE(orange(lit(shot, form, right + 2, top + h / 2)));
    EXPECT_FALSE(orange(lit(shot, form, right - w / 2, top + h + 2)));
    form->FormBase::Pop();
    Frame();
  }
  {
    SCOPED_TRACE("the rules");
    auto form = Open(SubForm::TYPE_ARENA_EXPLAIN);
    Frame();
    Shot(form, "rules");
    // The content is taller than the visible part with the pack's picture and text, so the player
    // has something to scroll.
    EXPECT_GT(form->value1_, form->value2_) << "the rules scroll";
  }
}

}  // namespace
}  // namespace gametest
