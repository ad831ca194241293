// Creating a new game's leader: the name through the text-entry panel and
// the short name it gives, the checks before page 1, the status points that
// never pass the cap or the free points, the gender switch that gives the
// face back, the finish question, the way back and what the finished pilot
// holds.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/lang/Language.h"
#include "framework/platform/panel/FepPanel.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/MainPanel.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/menus/SubForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::SubForm;
using orvel::Canvas;
using orvel::String;

// Holds one screen on the shared form stack and drives it by keys, soft keys and the text-entry
// panel. The tests also reach into the screen's own fields (page_, select_, value1_, the row
// table) to start from an exact state. SetUp gives the form its jobs, save and seed, so Open must
// come after it.
class LeaderCreation : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    engine::Engine::ResetForTest();
    orvel::Config::GUI_INPUTPANEL = true;
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    App().save_ = AppData::NewGameSave();
    // Jobs 0 and 2 may start a leader; job 1 is of a later grade.
    sys::Array<std::shared_ptr<game::JobData>> jobs(3);
    // The integer division gives grades 0, 2 and 1 to jobs 0, 1 and 2. Leaving out job 1 makes
    // positions and ids differ: position 1 of the offered list is job 2, so a test that mixes them
    // up fails.
    for (int32_t i = 0; i < 3; ++i) {
      jobs[i] = std::make_shared<game::JobData>();
      jobs[i]->grade_ = i == 1 ? 2 : i / 2;
    }
    App().jobData_ = jobs;
    // A fixed seed, so that the gender, face, job and statuses dealt on opening are the same in
    // each run.
    game::Util::Randomize(99);
  }
  void TearDown() override {
    // The forms go while the world they use still stands; GameWorld::TearDown comes last, the
    // reverse of SetUp.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    engine::Engine::ResetForTest();
    GameWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Replaces screen_ but leaves an earlier screen on the stack, so a test that opens several
  // closes or removes each one before the next.
  void Open(int32_t type = SubForm::TYPE_CREATE_PC) {
    screen_ = std::make_shared<SubForm>(type);
    Forms().Push(screen_);
    Forms().ExecuteInitAndFinish();
  }
  // Updates the given form alone, not the whole stack, so a dialog and the screen under it can be
  // stepped one at a time. The key state is decided before the update, so the form sees the click,
  // and again after it, so the click does not linger. The last call carries out what the update
  // pushed or popped, and Top() and Closed() can be asked at once.
  void Press(const std::shared_ptr<SubForm>& form, int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    form->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  void Press(int32_t key) { Press(screen_, key); }
  // Puts the wanted label on slot 1 and presses that slot's key, so a test names what the key says
  // and need not know what the screen had shown there.
  void SoftKey(int32_t label) {
    Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[label]);
    Press(Canvas::KEY_SOFT2);
  }
  // Moves the cursor to the first row of that kind on the shown page.
  void Select(int32_t kind) {
    // A row is three numbers: its kind, then a value (a position in one of the qlist1_ lists, or
    // the number of the status), then the points given to a status.
    const auto& rows = screen_->clist1_[static_cast<size_t>(screen_->page_)];
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i][0] == kind) {
        // Sets the cursor directly. No key is pressed, so nothing on the rows in between is
        // touched.
        screen_->select_ = static_cast<int32_t>(i);
        return;
      }
    }
    FAIL() << "no row of kind " << kind;
  }
  // Finds a row on either page, shown or not. A value of -1 takes the first row of the kind; the
  // status tests pass 0 to 5 to pick one status. The reference is into the screen's table, so
  // tests also write through it.
  std::array<int32_t, 3>& Row(int32_t page, int32_t kind, int32_t value = -1) {
    for (auto& row : screen_->clist1_[static_cast<size_t>(page)]) {
      if (row[0] == kind && (value < 0 || row[1] == value)) return row;
    }
    // FAIL would return without a value, which a function returning a reference cannot do. The
    // failure is recorded and some existing row is handed back so that the test can go on.
    ADD_FAILURE() << "no row of kind " << kind;
    return screen_->clist1_[0][0];
  }
  // Types the text into the open panel and presses its OK (or its cancel).
  void Type(const char16_t* text, bool ok = true) {
    const auto& panel = screen_->GetPanel();
    // A failed assertion here leaves Type alone; the calling test goes on.
    ASSERT_NE(panel, nullptr) << "the text-entry panel is open";
    // A cancel does not read the text, which is why callers may pass null with it.
    if (ok) panel->txtBox->SetText(text);
    panel->ComponentAction(ok ? panel->btn : panel->btn2, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
    // The host's poll lets go of an answered panel; keys reach the forms
    // again.
    orvel::panel::FepPanel::ResetForTest();
    Canvas::GetInstance().SetInputGuard(0);
    // The button's action has already stored an accepted name; this update is what makes the
    // screen let go of the ended panel.
    screen_->Update();
    EXPECT_EQ(screen_->GetPanel(), nullptr) << "the panel has answered";
  }
  // Null when the top form is not a SubForm, so a comparison with screen_ still works.
  std::shared_ptr<SubForm> Top() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  bool Closed() { return Forms().GetFormIndex(screen_) < 0; }

  // Built with the fixture, before SetUp changes Config, and destroyed after TearDown.
  testsupport::ConfigSnapshot config_;
  std::shared_ptr<SubForm> screen_;
};

TEST_F(LeaderCreation, TheSetUpMakesANewLeaderFoundButInNoList) {
  // The character table may still be null in a new game; that counts as length 0, and the new
  // leader then gets id 0.
  const int32_t before = App().characters_.IsNull() ? 0 : App().characters_.Length();
  Open();
  const auto& c = screen_->chara_;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->id_, before) << "the next id of the character table";
  EXPECT_EQ(c->type_, Character::TYPE_PC);
  EXPECT_EQ(c->state_, game::BaseData::STATE_FINDED);
  EXPECT_TRUE(c->name_.IsEmpty());
  // The leader has taken the next id but is not in the table yet, so the length must not have
  // grown.
  EXPECT_EQ(App().characters_.IsNull() ? 0 : App().characters_.Length(), before);
  ASSERT_EQ(screen_->qlist1_.size(), 3u);
  ASSERT_EQ(screen_->qlist1_[2].Length(), 2) << "jobs below grade 2";
  EXPECT_EQ(screen_->qlist1_[2][0], 0);
  EXPECT_EQ(screen_->qlist1_[2][1], 2);
  EXPECT_EQ(Row(0, SubForm::CREATEPC_GENDER)[1], c->gender_);
  // The face row holds a position in the list of faces, not the head itself; the head is looked up
  // through qlist1_[1]. The gender row above can be compared directly, as position and gender are
  // the same number.
  EXPECT_EQ(screen_->qlist1_[1][Row(0, SubForm::CREATEPC_FACE)[1]], c->head_);
  // list5_ remembers one face position for each gender; on opening, the entry of the dealt gender
  // is the face shown.
  EXPECT_EQ(screen_->list5_[static_cast<size_t>(c->gender_)], Row(0, SubForm::CREATEPC_FACE)[1]);
  EXPECT_GE(screen_->value1_, 20);
  EXPECT_LE(screen_->value1_, 59);
}

TEST_F(LeaderCreation, APupilIsMadeTheSameWayUnnamedAndItsEventRuns) {
  // Tables long enough to be indexed by the pupil event. The entries of eventData_ stay null; the
  // test looks at the counter alone.
  App().eventNum_ = game::IntArray(400);
  App().eventData_ = sys::Array<std::shared_ptr<game::EventData>>(400);
  const struct {
    const char* what;
    int32_t type;
    int32_t charaType;
    int32_t pupilEvents;
    const char* nameLabel;
    const char* omitLabel;
  } cases[] = {
      {"the leader", SubForm::TYPE_CREATE_PC, Character::TYPE_PC, 0, "リーダーの名前", "リーダーの略称"},
      {"a pupil", SubForm::TYPE_CREATE_PUPIL, Character::TYPE_PUPIL, 1, "弟子の名前", "弟子の略称"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Put back to 0 in each round, so the count belongs to this opening: 0 for the leader, 1 for
    // the pupil.
    App().eventNum_[game::AppData2::EVENT_PUPIL_REGIST] = 0;
    Open(c.type);
    ASSERT_NE(screen_->chara_, nullptr);
    EXPECT_EQ(screen_->chara_->type_, c.charaType);
    EXPECT_TRUE(screen_->chara_->name_.IsEmpty());
    EXPECT_TRUE(screen_->chara_->omit_.IsEmpty());
    EXPECT_EQ(App().eventNum_[game::AppData2::EVENT_PUPIL_REGIST], c.pupilEvents);
    ASSERT_EQ(screen_->clist1_.size(), 2u) << "the same two pages";
    for (const auto& [kind, label] : {std::pair{SubForm::CREATEPC_NAME, c.nameLabel},
                                      std::pair{SubForm::CREATEPC_OMIT, c.omitLabel}}) {
      Select(kind);
      Press(Canvas::KEY_SELECT);
      ASSERT_NE(screen_->GetPanel(), nullptr);
      EXPECT_EQ(screen_->GetPanel()->lbl1->GetText().ToUtf8(), label);
      // Cancelled, so the names stay empty and the panel is gone before the next row's key is
      // pressed.
      Type(nullptr, false);
    }
    // Left from page 0 it closes without a pilot for the opener.
    SoftKey(SubForm::SOFTLABEL_BACK);
    EXPECT_TRUE(Closed());
    // The opener reads -1 as no pilot made; a finished creation gives 1.
    EXPECT_EQ(screen_->result_, -1);
  }
}

TEST_F(LeaderCreation, DealtStatusesStayInTheirBounds) {
  Open();
  // Many seeds, since one deal would say little about the limits.
  for (int32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    game::Util::Randomize(seed);
    screen_->ResetPcStatus();
    const auto& s = screen_->chara_->status_;
    int32_t shown = 0;
    for (int32_t i = 0; i < s.Length(); ++i) {
      EXPECT_GE(s[i], 1);
      // The first six statuses are the ones shown and have the creation cap; the ones behind them
      // stay at 7 or below.
      EXPECT_LE(s[i], i < 6 ? SubForm::CREATEPC_STATUS_MAX : 7);
      if (i < 6) shown += s[i];
    }
    // The sum of the six shown statuses lies between six ones with 40 more dealt, 46, and six
    // sevens with 99 more, 141.
    EXPECT_GE(shown, 6 + 40);
    EXPECT_LE(shown, 6 * 7 + 99);
    EXPECT_GE(screen_->value1_, 20);
    EXPECT_LE(screen_->value1_, 59);
  }
}

TEST_F(LeaderCreation, TheShortNameIsCutByWidthAndAtASpaceOutsideJapanese) {
  // Widths add up to the limit: Aあいう counts 1 + 2 + 2 = 5 and stops before う. Outside Japanese,
  // John Smith is first cut to the 8 wide "John Smi" and then at the space, while Alexandrina has
  // no space and keeps 8 letters. An end mark with no text before it gives an empty short name.
  const struct {
    const char16_t* name;
    bool japanese;
    const char16_t* omit;
  } cases[] = {
      {u"三文字", true, u"三文"},           // width 2 each, limit 4
      {u"ｱｲｳｴ", true, u"ｱｲｳｴ"},             // half-width, limit 5
      {u"Aあいう", true, u"Aあい"},          // half-width first: limit 5
      {u"John Smith", false, u"John"},      // 8 wide, then cut at the space
      {u"Alexandrina", false, u"Alexandr"},
      {u"Rin\b", false, u"Rin\b"},          // a player's end mark stays on
      {u"\b", false, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.name).ToUtf8());
    EXPECT_EQ(SubForm::DeriveOmit(c.name, c.japanese), String(c.omit));
  }
}

TEST_F(LeaderCreation, ANameEnteredThroughThePanelGivesItsShortName) {
  Open();
  Select(SubForm::CREATEPC_NAME);
  Press(Canvas::KEY_SELECT);
  ASSERT_NE(screen_->GetPanel(), nullptr);
  Press(Canvas::KEY_DOWN);
  EXPECT_EQ(screen_->select_, 0) << "the screen takes no key while the panel is open";
  Type(u"ルミナ隊長");
  // The panel's text gets the end mark \b when it is stored. The short name is cut from the name,
  // two characters of width 2 for the limit of 4, and carries a mark of its own.
  EXPECT_EQ(screen_->chara_->name_, String(u"ルミナ隊長\b"));
  EXPECT_EQ(screen_->chara_->omit_, String(u"ルミ\b"));
  // A cancelled panel and the same name again change nothing.
  screen_->chara_->omit_ = String(u"隊長");
  // The 隊長 set by hand is not what the name would give, so if either panel below derived the short
  // name anew, it would show as ルミ.
  Press(Canvas::KEY_SELECT);
  Type(nullptr, false);
  Press(Canvas::KEY_SELECT);
  Type(u"ルミナ隊長");
  EXPECT_EQ(screen_->chara_->omit_, String(u"隊長"));
  // The short name's own panel keeps what it is given.
  Select(SubForm::CREATEPC_OMIT);
  Press(Canvas::KEY_SELECT);
  Type(u"ﾙﾐﾅ");
  // Stored as typed with the end mark added; the name is not consulted.
  EXPECT_EQ(screen_->chara_->omit_, String(u"ﾙﾐﾅ\b"));
}

TEST_F(LeaderCreation, ThePanelRefusesWhatANameMayNotHold) {
  Open();
  Select(SubForm::CREATEPC_NAME);
  Press(Canvas::KEY_SELECT);
  const auto panel = screen_->GetPanel();
  ASSERT_NE(panel, nullptr);
  for (const char16_t* bad : {u"<co=1>", u"a/b", u"   "}) {
    // Compared with TB_OK alone, so the test does not fix which refusal each text gets. Three
    // spaces are refused here, though a space inside a name is allowed.
    EXPECT_NE(panel->Check(bad), orvel::panel::MainPanel::TB_OK) << String(bad).ToUtf8();
  }
  EXPECT_EQ(panel->Check(u"ルミナ"), orvel::panel::MainPanel::TB_OK);
}

TEST_F(LeaderCreation, TypedNamesRefuseTabsLineBreaksControlCharactersAndTags) {
  const struct {
    const char16_t* typed;
    bool accepted;
  } cases[] = {
      {u"a\tb", false},     {u"a\nb", false},       {u"a\rb", false},  {u"a\x01" u"b", false},
      {u"a\x7f" u"b", false}, {u"a\u2028b", false}, {u"<co=1>", false}, {u"a b", true},
      {u"ルミナ", true},     {u"ｱｲｳ", true},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.typed).ToUtf8());
    EXPECT_EQ(game::panel::MainPanel::IsName(c.typed), c.accepted);
    // Through the leader's name panel: a refused text leaves the panel
    // open and the name as it was.
    screen_->chara_->name_ = String(u"Rin");
    Select(SubForm::CREATEPC_NAME);
    Press(Canvas::KEY_SELECT);
    const auto panel = screen_->GetPanel();
    ASSERT_NE(panel, nullptr);
    // Done by hand and not through Type, which expects the panel to have answered; after a refused
    // text it is still open.
    panel->txtBox->SetText(c.typed);
    panel->ComponentAction(panel->btn, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
    EXPECT_EQ(panel->IsEnd(), c.accepted);
    // None of the typed texts is Rin, so the name equals Rin exactly when the text was refused. It
    // is read before the screen's update, as the button's action stores it.
    EXPECT_EQ(screen_->chara_->name_ == String(u"Rin"), !c.accepted);
    // A refused panel is still waiting and has to be cancelled, or the screen would not let go of
    // it below.
    if (!c.accepted) panel->ComponentAction(panel->btn2, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
    orvel::panel::FepPanel::ResetForTest();
    Canvas::GetInstance().SetInputGuard(0);
    screen_->Update();
    EXPECT_EQ(screen_->GetPanel(), nullptr);
  }
  // A player's earlier name keeps its end mark through the rule.
  EXPECT_TRUE(game::panel::MainPanel::IsName(u"Rin\b"));
}

TEST_F(LeaderCreation, PageOneOpensOnlyWithANameAndAShortName) {
  const struct {
    const char16_t* name;
    const char16_t* omit;
    const char* message;  // null: page 1 opens
  } cases[] = {
      {u"", u"", "名前を入力してください"},
      {u" \b", u"ab", "名前を入力してください"},
      {u"Rin", u"  ", "略称を入力してください"},
      {u"Rin", u"Rin", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.name).ToUtf8() + "/" + String(c.omit).ToUtf8());
    Open();
    // Set directly, because the panel would refuse a blank text. A space with an end mark counts
    // as blank, and when both names are missing the long one is asked for first.
    screen_->chara_->name_ = c.name;
    screen_->chara_->omit_ = c.omit;
    Select(SubForm::CREATEPC_NEXT);
    Press(Canvas::KEY_SELECT);
    if (c.message) {
      EXPECT_EQ(screen_->page_, 0);
      const auto top = Top();
      // The refusal is a dialog over the screen; the screen itself stays on page 0.
      ASSERT_NE(top, screen_);
      EXPECT_EQ(top->GetText().ToUtf8(), c.message);
      top->Pop(0);
    } else {
      EXPECT_EQ(screen_->page_, 1);
      EXPECT_EQ(screen_->select_, 0);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(LeaderCreation, StatusPointsMoveWithinTheFreePointsAndTheCap) {
  // The cap is on the base and the given points together, here 50: 45 + 5 is full, while 44 + 5 =
  // 49 takes one more. Each step moves one point between the row and value1_, so their sum stays
  // the same: 5 and 10 become 6 and 9.
  const struct {
    const char* what;
    int32_t base, points, free, key;
    int32_t pointsAfter, freeAfter;
  } cases[] = {
      {"45 with 5 points takes no more", 45, 5, 10, Canvas::KEY_RIGHT, 5, 10},
      {"44 with 5 points takes one", 44, 5, 10, Canvas::KEY_RIGHT, 6, 9},
      {"no free point, nothing moves", 10, 0, 0, Canvas::KEY_RIGHT, 0, 0},
      {"left gives a point back", 10, 3, 0, Canvas::KEY_LEFT, 2, 1},
      {"left on an empty row does nothing", 10, 0, 4, Canvas::KEY_LEFT, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    // Goes to page 1 directly, past the check of the names.
    screen_->page_ = 1;
    screen_->chara_->status_[2] = static_cast<int16_t>(c.base);
    Row(1, SubForm::CREATEPC_STATUS, 2)[2] = c.points;
    screen_->value1_ = c.free;
    Select(SubForm::CREATEPC_STATUS);
    // Select stops at status 0; the status rows stand together in order, so two further down is
    // status 2, the one set above.
    screen_->select_ += 2;  // status 2
    Press(c.key);
    EXPECT_EQ(Row(1, SubForm::CREATEPC_STATUS, 2)[2], c.pointsAfter);
    EXPECT_EQ(screen_->value1_, c.freeAfter);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(LeaderCreation, SwitchingTheGenderTwiceBringsTheFaceBack) {
  Open();
  const int32_t gender = screen_->chara_->gender_;
  Select(SubForm::CREATEPC_FACE);
  // Two steps on from the dealt face, so that the one to be remembered was chosen by key.
  Press(Canvas::KEY_RIGHT);
  Press(Canvas::KEY_RIGHT);
  const int32_t face = Row(0, SubForm::CREATEPC_FACE)[1];
  const int32_t head = screen_->qlist1_[1][face];
  Select(SubForm::CREATEPC_GENDER);
  Press(Canvas::KEY_RIGHT);
  EXPECT_EQ(screen_->chara_->gender_, 1 - gender);
  // The switch fills the face list with the other gender's heads, so one position means a
  // different head in each list.
  EXPECT_EQ(screen_->qlist1_[1][0], Character::PC_HEADS[static_cast<size_t>(1 - gender)][0]);
  EXPECT_EQ(Row(0, SubForm::CREATEPC_FACE)[1], screen_->list5_[static_cast<size_t>(1 - gender)]);
  Press(Canvas::KEY_LEFT);
  EXPECT_EQ(screen_->chara_->gender_, gender);
  EXPECT_EQ(Row(0, SubForm::CREATEPC_FACE)[1], face);
  // The position alone would not prove the face is back; the list must also hold the first
  // gender's heads again.
  EXPECT_EQ(screen_->qlist1_[1][face], head);
}

TEST_F(LeaderCreation, FinishingAsksOnlyWhilePointsAreLeft) {
  // The cursor of the question starts on いいえ, so a single select declines, and left then select
  // accepts. With no free point there is no question, and the first press ends the creation.
  const struct {
    const char* what;
    int32_t free;
    std::vector<int32_t> answer;  // keys pressed on the question
    int32_t result;               // -1: still open
  } cases[] = {
      {"no points left: at once", 0, {}, 1},
      {"a point left, いいえ", 1, {Canvas::KEY_SELECT}, -1},
      {"a point left, はい", 1, {Canvas::KEY_LEFT, Canvas::KEY_SELECT}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    screen_->page_ = 1;
    screen_->value1_ = c.free;
    // The same kind of row that opens page 1 from page 0 finishes the creation here; Select
    // searches the shown page.
    Select(SubForm::CREATEPC_NEXT);
    Press(Canvas::KEY_SELECT);
    if (c.free > 0) {
      const auto question = Top();
      ASSERT_NE(question, screen_);
      EXPECT_EQ(question->GetText().ToUtf8(), "まだ割り振れますが\n完了しますか？");
      EXPECT_EQ(question->GetCursor(), 1) << "the cursor starts on いいえ";
      for (int32_t key : c.answer) Press(question, key);
      // The keys above updated the question alone. The screen learns of the answer in its own next
      // update, whichever key brings that about.
      Press(Canvas::KEY_DOWN);  // the screen reads the answer
    }
    EXPECT_EQ(screen_->result_, c.result);
    EXPECT_EQ(Closed(), c.result == 1);
    if (c.result == -1) {
      EXPECT_EQ(screen_->page_, 1);
      // With the dialog let go, a later press on the same row can ask again.
      EXPECT_EQ(screen_->dialog_, nullptr) << "the answer is dropped";
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(LeaderCreation, TheFinishedPilotTakesTheRowsAndThePoints) {
  Open();
  auto& c = *screen_->chara_;
  Select(SubForm::CREATEPC_JOB);
  Press(Canvas::KEY_RIGHT);
  // The expected values are looked up through the rows before finishing, because the pilot's own
  // fields are spoilt next.
  const int32_t job = screen_->qlist1_[2][Row(0, SubForm::CREATEPC_JOB)[1]];
  const int32_t head = screen_->qlist1_[1][Row(0, SubForm::CREATEPC_FACE)[1]];
  const int32_t gender = screen_->qlist1_[0][Row(0, SubForm::CREATEPC_GENDER)[1]];
  c.head_ = -5;  // the rows, not the pilot, decide
  // A skill put into a slot, so that the clearing to -1 has something to clear.
  c.equipSkill_[0] = 3;
  screen_->page_ = 1;
  std::vector<int32_t> base;
  // Copied, since finishing adds the points into this same array.
  for (int32_t s = 0; s < 6; ++s) base.push_back(c.status_[s]);
  Row(1, SubForm::CREATEPC_STATUS, 0)[2] = 2;
  Row(1, SubForm::CREATEPC_STATUS, 5)[2] = 3;
  // No free points left, so that finishing asks nothing.
  screen_->value1_ = 0;
  Select(SubForm::CREATEPC_NEXT);
  Press(Canvas::KEY_SELECT);
  ASSERT_EQ(screen_->result_, 1);
  EXPECT_EQ(c.gender_, gender);
  EXPECT_EQ(c.head_, head);
  EXPECT_EQ(c.job_, job);
  EXPECT_EQ(c.status_[0], base[0] + 2);
  EXPECT_EQ(c.status_[5], base[5] + 3);
  EXPECT_EQ(c.status_[1], base[1]);
  for (int32_t i = 0; i < c.equipSkill_.Length(); ++i) EXPECT_EQ(c.equipSkill_[i], -1);
}

TEST_F(LeaderCreation, BackFromPageOneKeepsWhatWasEnteredAndBackFromPageZeroLeaves) {
  Open();
  screen_->chara_->name_ = String(u"Rin");
  screen_->chara_->omit_ = String(u"R");
  Select(SubForm::CREATEPC_NEXT);
  Press(Canvas::KEY_SELECT);
  ASSERT_EQ(screen_->page_, 1);
  Select(SubForm::CREATEPC_STATUS);
  screen_->chara_->status_[0] = 10;
  screen_->value1_ = 5;
  Press(Canvas::KEY_RIGHT);
  SoftKey(SubForm::SOFTLABEL_BACK);
  EXPECT_EQ(screen_->page_, 0);
  EXPECT_EQ(screen_->select_, 5);
  EXPECT_EQ(screen_->chara_->name_, String(u"Rin"));
  // One press to the right gave status 0 a point and left 4 of the 5 free; going back drops
  // neither number.
  EXPECT_EQ(Row(1, SubForm::CREATEPC_STATUS, 0)[2], 1);
  EXPECT_EQ(screen_->value1_, 4);
  SoftKey(SubForm::SOFTLABEL_BACK);
  EXPECT_EQ(screen_->result_, -1);
  EXPECT_TRUE(Closed());
}

TEST_F(LeaderCreation, TheRandomKeyDrawsThePageAnew) {
  Open();
  const int32_t gender = screen_->chara_->gender_;
  const auto list5 = screen_->list5_;
  bool changed = false;
  // A draw may hit the same face again, so up to 20 draws are allowed before the face counts as
  // stuck.
  for (int32_t i = 0; i < 20 && !changed; ++i) {
    const int32_t face = Row(0, SubForm::CREATEPC_FACE)[1];
    SoftKey(SubForm::SOFTLABEL_RANDOM);
    EXPECT_EQ(screen_->chara_->gender_, gender) << "the gender stays";
    // The rows and the pilot must change together: the positions in the rows still lead to the
    // pilot's head and job.
    EXPECT_EQ(screen_->qlist1_[1][Row(0, SubForm::CREATEPC_FACE)[1]], screen_->chara_->head_);
    EXPECT_EQ(screen_->qlist1_[2][Row(0, SubForm::CREATEPC_JOB)[1]], screen_->chara_->job_);
    changed = Row(0, SubForm::CREATEPC_FACE)[1] != face;
  }
  EXPECT_TRUE(changed);
  // The faces remembered for the gender switch are untouched by the drawing; only the rows and the
  // pilot moved.
  EXPECT_EQ(screen_->list5_, list5);
  // On page 1 it deals the statuses anew.
  screen_->page_ = 1;
  Row(1, SubForm::CREATEPC_STATUS, 3)[2] = 4;
  SoftKey(SubForm::SOFTLABEL_RANDOM);
  // A new deal takes back the points already given, so the 4 on status 3 become 0.
  EXPECT_EQ(Row(1, SubForm::CREATEPC_STATUS, 3)[2], 0);
}

}  // namespace
}  // namespace gametest
