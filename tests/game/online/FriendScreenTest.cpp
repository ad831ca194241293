// The friend pages against a loopback friend server: the list fetches on a
// worker and opens the page of the touched slot, the nickname and search
// pages check their input before anything is sent, the request, approval
// and removal pages send their requests and replace or close themselves,
// and failures become the error page or dialog.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/app/Canvas.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/online/FriendForm.h"
#include "game/online/CoinManager.h"
#include "game/online/InputPanel.h"
#include "game/online/MyFriend.h"
#include "framework/app/Config.h"
#include "framework/platform/panel/FepPanel.h"
#include "game/data/EventData.h"
#include "game/model/DelayEvent.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestSupport.h"

namespace game {
// Sets what the player typed, in place of the device's entry panel.
class FriendFormTestPeer {
 public:
  // Writes text_ directly, so the page's checks and workers see the text without a panel having
  // been opened and answered.
  static void SetText(FriendForm& form, const String& text) { form.text_ = text; }
};
}  // namespace game

namespace gametest {
namespace {

using game::AppData;
using game::Friend;
using game::FriendData;
using game::FriendForm;
using game::MyFriend;
using game::SubForm;
using orvel::Canvas;
using orvel::String;

// A test pushes a page with Open, drives the top form with Press, waits for workers with Settle,
// and then looks at the form stack and at the requests the loopback server logged.
class FriendScreen : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    online_ = std::make_unique<gametest::OnlineScope>();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    // This has to come before the flag below is set, which writes through sysSave_.
    App().InitSystemSaveData();
    orvel::RecordStore::CreateRecordStore();
    // The first-time explanations were seen.
    App().sysSave_->ints[AppData::SYSSAVEI_FLAG] |= AppData::SYSSAVE_FLAG_FRIEND_EXPLAIN;
    // With both flags set a list neither covers itself with the explanation page nor spends its
    // first update on the explanation event. Tests of those two clear the flag again.
    Friends().SetSaveInt(FriendData::FRISAVEI_FLAG, FriendData::FRISAVE_FLAG_ABOUT_FRIEND);
  }
  // Workers are waited for first, then the forms go, then the server, then the world. In another
  // order a worker could still be using a form or a server that is gone.
  void TearDown() override {
    Settle();
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    online_.reset();
    GameWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static MyFriend& Friends() { return MyFriend::GetInstance(); }
  // Sets the nickname locally and sends nothing, so tests may still expect an empty request log
  // afterwards. Sending a friend request fails without it.
  static void Register() { Friends().SetFriendName(u"Ace"); }

  // Push alone leaves the change pending; ExecuteInitAndFinish carries it out, so a page that
  // starts a worker on opening is already working when this returns.
  std::shared_ptr<FriendForm> Open(std::shared_ptr<FriendForm> form) {
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  static std::shared_ptr<orvel::FormBase> Top() { return Forms().GetTopForm(); }
  static std::shared_ptr<FriendForm> TopPage() { return std::dynamic_pointer_cast<FriendForm>(Top()); }
  // Gives "(none)" for an empty stack, a friend page or another kind of SubForm, so a failed
  // comparison prints what was missing instead of dereferencing null.
  static std::string TopDialog() {
    const auto top = std::dynamic_pointer_cast<SubForm>(Top());
    return top && top->type_ == SubForm::TYPE_DIALOG ? top->GetText().ToUtf8() : std::string("(none)");
  }
  // One update of the top page with `key` pressed.
  static void Press(int32_t key) {
    // The first DecideKeyState makes the click visible to this update, the second retires it, so
    // that a later direct Update does not see the key again. Only the top form is updated, and a
    // worker started by the key may still be running on return.
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    Top()->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  static void Back() {
    // The label is set first so that the key means back, whatever label an earlier page left on
    // it.
    Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[AppData::SOFT_MODORU]);
    Press(Canvas::KEY_SOFT2);
  }
  // Updates every page until no worker runs, then settles the stack.
  void Settle() {
    // Looks through the whole stack, since the page with the worker need not be the top one.
    auto working = [] {
      for (const auto& form : Forms().GetForms()) {
        const auto page = std::dynamic_pointer_cast<FriendForm>(form);
        if (page && page->IsWorking()) return page;
      }
      // An empty pointer of the same type as above is needed here: with a plain nullptr the two
      // returns would deduce different types and the lambda would not compile.
      return std::shared_ptr<FriendForm>();
    };
    // Each round runs the queued UI methods and updates the working page, which lets the page take
    // its worker's result. On a timeout the assertion leaves only this function, and the calling
    // test goes on.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return working() == nullptr; }, [&] {
      app_.ExecuteUIMethods();
      if (auto page = working()) page->Update();
    }));
    // Applies the pushes and closes the finished worker asked for. A page that opens here can
    // start a worker of its own, which takes another Settle to wait for.
    Forms().ExecuteInitAndFinish();
  }
  // Keeps the order of sending and repeats, so a comparison with a full list also catches an extra
  // request.
  static std::vector<std::string> Scripts() {
    std::vector<std::string> out;
    for (const auto& r : gametest::Requests()) out.push_back(r.script);
    return out;
  }
  static bool InStack(const std::shared_ptr<orvel::FormBase>& form) {
    for (const auto& f : Forms().GetForms()) {
      if (f == form) return true;
    }
    return false;
  }
  static void ClearStack() {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  // Returns the first request to the script, so a test that sends to it repeatedly has to clear
  // the log in between. "(not sent)" contains no parameter, so a check that one is absent should
  // stand beside a check that another is present.
  static std::string QueryOf(const std::string& script) {
    for (const auto& r : gametest::Requests()) {
      if (r.script == script) return r.query;
    }
    return "(not sent)";
  }

  // Owns the loopback server. Its hub counts the saves and can make them fail.
  std::unique_ptr<gametest::OnlineScope> online_;
};

TEST_F(FriendScreen, TheListFetchesOnItsWorkerAndTheBackKeyLeavesIt) {
  Register();
  // After the OK line, players are separated by commas and their fields by "|": id, name, state
  // and two numbers. State 3 puts Bo in the friend list, state 1 puts Cy among the requests.
  gametest::Answer("friend/friend_get.php", "OK\n11|Bo|3|5|0,12|Cy|1|0|0");
  auto list = Open(std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_LIST));
  // The worker starts while the page opens, before its first update.
  EXPECT_TRUE(list->IsWorking());
  Settle();
  EXPECT_FALSE(list->IsWorking());
  EXPECT_EQ(Friends().GetFriendList().size(), 1u);
  EXPECT_EQ(Friends().GetApplyList().size(), 1u);
  // The own minutes (0) differ from the last reported (-1): sent first;
  // then the players' details, challenge and arena rows.
  EXPECT_EQ(Scripts(), (std::vector<std::string>{"friend/regist_friend.php", "friend/friend_get.php", "gamedata.php",
                                                 "gamedata.php"}));
  // Values are percent-encoded byte by byte, so %30 is the digit 0. The nickname is left out, as
  // only the minutes changed.
  EXPECT_NE(QueryOf("friend/regist_friend.php").find("m=%30"), std::string::npos);
  EXPECT_EQ(QueryOf("friend/regist_friend.php").find("name="), std::string::npos);
  // The minutes just sent replace the -1 and become the value the next comparison uses.
  EXPECT_EQ(Friends().GetPreviousUpdateMinute(), 0);
  EXPECT_EQ(Top(), list);
  Back();
  EXPECT_NE(Top(), list);
  // Leaving by the back key reports -1, meaning that no friend was chosen.
  EXPECT_EQ(list->result_, -1);
}

TEST_F(FriendScreen, TheFirstOpeningExplainsFriendsOnce) {
  Register();
  // Undoes the flag from SetUp, so this list counts as the first one opened.
  Friends().SetSaveInt(FriendData::FRISAVEI_FLAG, 0);
  auto list = Open(std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_LIST));
  Settle();
  ASSERT_TRUE(TopPage());
  EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_ABOUT_FRIEND);
  // The flag is already stored while the explanation is still showing, before the player closes
  // it.
  EXPECT_EQ(Friends().GetSaveInt(FriendData::FRISAVEI_FLAG) & FriendData::FRISAVE_FLAG_ABOUT_FRIEND, 1);
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), list);
  // The second list is a new form on an empty stack, so only the stored flag can keep the
  // explanation away.
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  Open(std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_LIST));
  Settle();
  EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_FRIEND_LIST);
}

TEST_F(FriendScreen, AFailedFetchReplacesTheListByTheGeneralError) {
  Register();
  // The reply carries neither a code nor a text, so the page falls back to the general error with
  // its two pieces.
  gametest::Answer("friend/friend_get.php", "NG\n");
  auto list = Open(std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_LIST));
  Settle();
  const auto top = TopPage();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->GetType(), FriendForm::TYPE_ERROR_MSG);
  EXPECT_EQ(top->GetMessage().ToUtf8(), "通信できませんでした。設定を確認し時間をおいて挑戦して下さい。");
  EXPECT_EQ(top->GetText().ToUtf8(), "ﾌﾚﾝﾄﾞは10人まで登録できます");
  // The error takes the list's place instead of covering it, so closing the error does not lead
  // back to a list without data.
  for (const auto& form : Forms().GetForms()) EXPECT_NE(form, list) << "the list is closed";
  Press(Canvas::KEY_SELECT);
  EXPECT_NE(Top(), top);
}

TEST_F(FriendScreen, ARowOpensThePageOfItsSlot) {
  Register();
  // Ten slots: the request row first, the friends one slot down.
  gametest::Answer("friend/friend_get.php", "OK\n11|Bo|3|5|0,12|Cy|1|0|0");
  struct Case {
    const char* what;
    // One friend and one request in ten slots: index 0 is the request, 1 is friend 0, 2 is the
    // first empty slot. Indexes 0 to 4 are the rows of the page, and 5 is the first footer button.
    int32_t touch;  // the VALUE_SELECT index touched
    int32_t type;
    // The id of the player the opened page is about. An empty string stands for a page that has no
    // target.
    const char* player;
  } cases[] = {
      {"the request row", 0, FriendForm::TYPE_APPROVE, "12"},
      {"a friend", 1, FriendForm::TYPE_REFUSE, "11"},
      {"an empty slot", 2, FriendForm::TYPE_SEARCH, ""},
      {"the explanation button", 5, FriendForm::TYPE_ABOUT_FRIEND, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case opens a new list, which fetches again; the answer set above serves all of them.
    auto list = Open(std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_LIST));
    Settle();
    list->SetTouchValue(game::GameView::VALUE_SELECT, c.touch);
    Press(Canvas::KEY_SELECT);
    const auto opened = TopPage();
    ASSERT_TRUE(opened && opened != list);
    EXPECT_EQ(opened->GetType(), c.type);
    const auto& target = opened->GetTargetFriend();
    EXPECT_EQ(target ? target->GetFriendId().ToUtf8() : std::string(), c.player);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(FriendScreen, TheFooterTouchesSetBothCursors) {
  // These forms are never pushed, so no worker starts and only the mapping from touch to cursor is
  // tested.
  FriendForm list(FriendForm::TYPE_FRIEND_LIST);
  // Index 6 is the second footer button: the row cursor goes to the footer, row 5, and the second
  // cursor to 1.
  list.SetTouchValue(game::GameView::VALUE_SELECT, 6);
  EXPECT_EQ(list.GetSelect(), 5);
  EXPECT_EQ(list.GetSelect2(), 1);
  list.SetTouchValue(game::GameView::VALUE_SELECT, 3);
  EXPECT_EQ(list.GetSelect(), 3);
  FriendForm search(FriendForm::TYPE_SEARCH);
  // On the search page the own id has a touch value of its own, which moves the second cursor only
  // and reads back as that cursor.
  search.SetTouchValue(FriendForm::VALUE_OWN_ID, 1);
  EXPECT_EQ(search.GetSelect2(), 1);
  EXPECT_EQ(search.GetTouchValue(FriendForm::VALUE_OWN_ID, 0), 1);
  search.SetTouchValue(game::GameView::VALUE_SELECT, 6);
  EXPECT_EQ(search.GetSelect(), 6) << "only the list pages have a footer";
}

// Empty text and text of nothing but spaces get different dialogs, and neither starts a worker.
TEST_F(FriendScreen, TheNicknameIsCheckedBeforeItIsSent) {
  struct Case {
    String text;
    const char* dialog;
  } cases[] = {
      {u"", "ﾆｯｸﾈｰﾑを入力してください"},
      {u"   ", "空白以外で入力してください"},
  };
  for (const Case& c : cases) {
    auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_INPUT_NAME));
    game::FriendFormTestPeer::SetText(*page, c.text);
    Press(Canvas::KEY_DOWN);  // to "OK"
    EXPECT_EQ(page->GetSelect(), 1);
    Press(Canvas::KEY_SELECT);
    EXPECT_EQ(TopDialog(), c.dialog) << page->GetSelect();
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  // Checked once after both cases, so it covers everything they did.
  EXPECT_TRUE(gametest::Requests().empty());
}

TEST_F(FriendScreen, RegistrationStoresTheNicknameAndOpensTheList) {
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_INPUT_NAME));
  game::FriendFormTestPeer::SetText(*page, u"Ace");
  Press(Canvas::KEY_DOWN);
  Press(Canvas::KEY_SELECT);
  EXPECT_TRUE(page->IsWorking());
  // This waits for the entry page's worker. The list it opens may still be fetching, and TearDown
  // waits for that one.
  Settle();
  EXPECT_EQ(Friends().GetFriendName().ToUtf8(), "Ace");
  // The system save gets the team name made from the nickname, not the nickname itself.
  const String team = App().GetTeamName(u"Ace");
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME], team);
  const std::string query = QueryOf("friend/regist_friend.php");
  EXPECT_NE(query.find("name="), std::string::npos);
  EXPECT_NE(query.find("m=%30"), std::string::npos);
  for (const auto& form : Forms().GetForms()) EXPECT_NE(form, page) << "the entry page is closed";
  ASSERT_TRUE(TopPage());
  EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_FRIEND_LIST);
}

TEST_F(FriendScreen, TheFirstListUpdateRunsTheExplanationEventAndNothingElse) {
  Register();
  // Clears the flag SetUp set, so the next list update has to run the event.
  App().sysSave_->ints[AppData::SYSSAVEI_FLAG] &= ~AppData::SYSSAVE_FLAG_FRIEND_EXPLAIN;
  // Event 557 waits at its first row, keeping the text it was given.
  auto event = std::make_shared<game::EventData>();
  event->id_ = 557;
  event->execsScript_ = game::EventData::ReadScript(u"6,4&8,1");
  // Index 557 must exist in both arrays, hence the length of 558.
  App().eventData_ = sys::Array<std::shared_ptr<game::EventData>>(558);
  App().eventData_[557] = event;
  App().eventNum_ = game::IntArray(558);
  auto list = Open(std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_LIST));
  Settle();
  list->SetTouchValue(game::GameView::VALUE_SELECT, 2);  // an empty slot
  // The update that sees this key is also the first one with the flag clear. It starts the event
  // and ignores the key, and the same press further down then opens the search page.
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(App().eventNum_[557], 1);
  ASSERT_EQ(App().delayEvents_.size(), 1u);
  EXPECT_EQ(App().delayEvents_[0]->args_, String(u"10")) << "FRIEND_MAX as the event's text";
  EXPECT_NE(App().sysSave_->ints[AppData::SYSSAVEI_FLAG] & AppData::SYSSAVE_FLAG_FRIEND_EXPLAIN, 0);
  EXPECT_EQ(Top(), list) << "the select of that update opens nothing";
  Press(Canvas::KEY_SELECT);
  ASSERT_TRUE(TopPage());
  EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_SEARCH);
  EXPECT_EQ(App().eventNum_[557], 1) << "once ever";
  // Drops the event that is still waiting, so that it is gone before the forms are closed.
  App().delayEvents_.clear();
}

TEST_F(FriendScreen, TheNicknameWorkersSaveThenOpenTheListOrCloseOrStayUnderTheError) {
  // Does nothing except carry the boot form id. Its presence in the stack is what makes the entry
  // page close without opening the list.
  struct Boot : orvel::FormBase {
    Boot() : orvel::FormBase(AppData::FORMID_BOOT) {}
    bool Init() override { return true; }
    bool Update() override { return true; }
    bool Finish() override { return true; }
  };
  struct Case {
    const char* what;
    int32_t type;
    bool boot;      // the boot screen is in the stack
    bool failSave;  // the system save cannot be written
    // The entry page reports the play minutes along with the name; a rename sends the name alone.
    bool sendsMinute;
    // True only for an entry that saved and has no boot screen below it. The number of saves
    // expected further down depends on it too.
    bool opensList;
  } cases[] = {
      {"entry", FriendForm::TYPE_INPUT_NAME, false, false, true, true},
      {"entry over the boot screen", FriendForm::TYPE_INPUT_NAME, true, false, true, false},
      {"rename", FriendForm::TYPE_RENAME, false, false, false, false},
      {"entry, save fails", FriendForm::TYPE_INPUT_NAME, false, true, true, false},
      {"rename, save fails", FriendForm::TYPE_RENAME, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // QueryOf returns the first match, so requests of the case before must not be left in the log.
    gametest::Log().Clear();
    // A rename needs an old nickname that differs from "Rin", because an unchanged one is not
    // sent. An entry starts without any.
    Friends().SetFriendName(c.type == FriendForm::TYPE_RENAME ? u"Ace" : u"");
    // Emptied so that the check below proves this case wrote the name.
    App().sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME] = String(u"");
    online_->hub->failSave = c.failSave;
    // The counter runs on through the cases, so each one compares with its own start. A save that
    // fails is counted as well: the two failing cases still expect one.
    const int saves = online_->hub->saves;
    if (c.boot) {
      Forms().Push(std::make_shared<Boot>());
      Forms().ExecuteInitAndFinish();
    }
    auto page = Open(std::make_shared<FriendForm>(c.type));
    game::FriendFormTestPeer::SetText(*page, u"Rin");
    Press(Canvas::KEY_DOWN);
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(page->IsWorking());
    Settle();
    Settle();  // the list's own worker, once it has opened
    const std::string query = QueryOf("friend/regist_friend.php");
    EXPECT_NE(query.find("name="), std::string::npos) << query;
    EXPECT_EQ(query.find("m=") != std::string::npos, c.sendsMinute) << query;
    // A list that opens saves twice more: at its worker's start and after
    // its refresh.
    EXPECT_EQ(online_->hub->saves, saves + (c.opensList ? 3 : 1));
    // This holds for the failing cases too: the name is set in memory even when the save cannot be
    // written.
    EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME], App().GetTeamName(u"Rin"));
    if (c.failSave) {
      ASSERT_TRUE(TopPage());
      EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_ERROR_MSG);
      EXPECT_EQ(TopPage()->GetMessage().ToUtf8(), "通信できませんでした。設定を確認し時間をおいて挑戦して下さい。");
      EXPECT_TRUE(InStack(page)) << "the page stays under the error";
    } else {
      EXPECT_FALSE(InStack(page)) << "the page is closed";
      const auto top = TopPage();
      // With no friend page on top the left side is false, which is what the cases that only close
      // expect.
      EXPECT_EQ(top && top->GetType() == FriendForm::TYPE_FRIEND_LIST, c.opensList);
      EXPECT_TRUE(top == nullptr || top->GetType() == FriendForm::TYPE_FRIEND_LIST);
    }
    // Restored for the next case, which takes its own setting from the table.
    online_->hub->failSave = false;
    ClearStack();
  }
}

// Each of the three pages sends a request and gets a refusal from the server. The reply's text is
// a single piece, so it shows as a dialog.
TEST_F(FriendScreen, AFailedApprovalOrRefusalKeepsThePageUnderAnErrorNamingThePlayer) {
  Register();
  struct Case {
    const char* what;
    int32_t type;
    // Refusing a player who has only applied is sent at once from TYPE_REFUSE. A friend is removed
    // from TYPE_REFUSE2, the second question.
    int32_t state;  // the player's
    const char* script;
  } cases[] = {
      {"approval", FriendForm::TYPE_APPROVE, Friend::STATE_APPLY, "friend/friend_approve.php"},
      {"refusal", FriendForm::TYPE_REFUSE, Friend::STATE_APPLY, "friend/friend_refuse.php"},
      {"removal", FriendForm::TYPE_REFUSE2, Friend::STATE_FRIEND, "friend/friend_refuse.php"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reply holds NG, a code and a text, one per line. <0> in the text becomes the name of the
    // page's player, here "Cy".
    gametest::Answer(c.script, "NG\n500\n<0>さんとはつながりません");
    auto page = Open(std::make_shared<FriendForm>(c.type, Friend(u"12", u"Cy", c.state, 0, 0)));
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(page->IsWorking());
    Settle();
    EXPECT_EQ(TopDialog(), "Cyさんとはつながりません");
    EXPECT_TRUE(InStack(page));
    EXPECT_FALSE(page->IsWorking());
    // Replaces the NG reply, so it does not stay in force for the script after its case.
    gametest::Answer(c.script, "OK\n");
    ClearStack();
  }
}

TEST_F(FriendScreen, TheMailPagesSendTheInvitationTexts) {
  Register();
  // Records the Java calls and answers them through handlers. As a local it is gone before
  // TearDown runs, which is why each round empties the stack itself.
  testsupport::ScopedAndroid android;
  MyFriend& mine = Friends();
  struct Case {
    const char* what;
    int32_t type;
    int32_t touchType;  // the touch that chooses the mail
    int32_t touch;
    String subject;
    String text;
  } cases[] = {
      {"the list's footer", FriendForm::TYPE_FRIEND_LIST, game::GameView::VALUE_SELECT, 6,
       mine.INTRODUCTION_SUBJECT(), mine.INTRODUCTION_TEXT()},
      {"the search page's own id", FriendForm::TYPE_SEARCH, FriendForm::VALUE_OWN_ID, 1, mine.INTRODUCTION_SUBJECT(),
       mine.INTRODUCTION_TEXT()},
      {"the request report", FriendForm::TYPE_APPLY_CONFIRM, game::GameView::VALUE_SELECT, 0,
       mine.INTRODUCTION_APPLY_SUBJECT(), mine.INTRODUCTION_APPLY_TEXT()},
  };
  // If the two texts were equal, the cases could not tell which invitation a page sends.
  ASSERT_NE(mine.INTRODUCTION_TEXT(), mine.INTRODUCTION_APPLY_TEXT());
  for (const bool fails : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (fails ? ", the mailer fails" : ""));
      // Set anew in each round, with the flag captured by value. The exception plays the part of a
      // device that has no mail application.
      android->Handle("plugin.Utility", "launchMailer", [fails](const orvel::JavaArgs&) -> orvel::JavaValue {
        if (fails) throw sys::InvalidOperationException(u"no mail application");
        return {};
      });
      // Forgets the calls recorded so far, so the comparison below sees this case alone. The
      // handler stays in place.
      android->Clear();
      auto page = Open(std::make_shared<FriendForm>(c.type, Friend(u"12", u"Cy", Friend::STATE_APPLY_WAIT, 0, 0)));
      Settle();
      page->SetTouchValue(c.touchType, c.touch);
      Press(Canvas::KEY_SELECT);
      std::vector<std::string> mails;
      for (const auto& call : android->Calls()) {
        if (call.member == "launchMailer") mails.push_back(testsupport::ArgsText(call.args));
      }
      // Expects exactly one launch with the subject first and the text second. A launch that
      // throws is recorded as well.
      EXPECT_EQ(mails, std::vector<std::string>{"\"" + c.subject.ToUtf8() + "\",\"" + c.text.ToUtf8() + "\""});
      if (fails) {
        ASSERT_TRUE(TopPage());
        EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_ERROR_MSG) << "the general error";
        EXPECT_EQ(TopPage()->GetText().ToUtf8(), "ﾌﾚﾝﾄﾞは10人まで登録できます");
      } else {
        EXPECT_EQ(Top(), page) << "the page stays";
      }
      EXPECT_TRUE(InStack(page));
      ClearStack();
    }
  }
}

TEST_F(FriendScreen, RenamingToTheSameNicknameSendsNothing) {
  Register();
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_RENAME));
  // The rename page starts with the current nickname, so choosing OK straight away means no
  // change.
  EXPECT_EQ(page->GetText().ToUtf8(), "Ace");
  Press(Canvas::KEY_DOWN);
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(page->IsWorking());
  EXPECT_NE(Top(), page);
  EXPECT_TRUE(gametest::Requests().empty());
}

TEST_F(FriendScreen, TheSearchSendsTheIdWithoutCommasAndRefusesTheOwnId) {
  Register();
  struct Case {
    String text;
    const char* dialog;
  } refused[] = {
      {u"", "フレンドIDを入力してください"},
      {u"1,234,567", "自分以外のフレンドIDを\n入力してください"},
      {u"1234567", "自分以外のフレンドIDを\n入力してください"},
  };
  // The own id in this world is 1234567. Commas are removed before the comparison, so both
  // spellings are refused.
  for (const Case& c : refused) {
    auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_SEARCH));
    game::FriendFormTestPeer::SetText(*page, c.text);
    Press(Canvas::KEY_DOWN);
    Press(Canvas::KEY_SELECT);
    EXPECT_EQ(TopDialog(), c.dialog) << c.text.ToUtf8();
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  EXPECT_TRUE(gametest::Requests().empty());

  gametest::Answer("friend/friend_search.php", "OK\n76543|Rin|2|0|0");
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_SEARCH));
  game::FriendFormTestPeer::SetText(*page, u"76,543");
  Press(Canvas::KEY_DOWN);
  Press(Canvas::KEY_SELECT);
  Settle();
  // One escape per digit: %37%36%35%34%33 is 76543, without the comma that was typed.
  EXPECT_NE(QueryOf("friend/friend_search.php").find("friendid=%37%36%35%34%33"), std::string::npos);
  ASSERT_TRUE(TopPage());
  EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_APPLY);
  EXPECT_EQ(TopPage()->GetTargetFriend()->GetFriendId().ToUtf8(), "76543");
}

TEST_F(FriendScreen, ASearchThatFindsNobodyOpensNoRequestPage) {
  Register();
  // The request itself succeeds but brings no player, so the page shows a text of its own, not one
  // from the server.
  gametest::Answer("friend/friend_search.php", "OK\n");
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_SEARCH));
  game::FriendFormTestPeer::SetText(*page, u"99");
  Press(Canvas::KEY_DOWN);
  Press(Canvas::KEY_SELECT);
  Settle();
  const auto top = TopPage();
  EXPECT_FALSE(top && top->GetType() == FriendForm::TYPE_APPLY);
  EXPECT_NE(Top(), page) << "an error shows above the search page";
  EXPECT_EQ(TopDialog(), "相手のデータが見つかりません");
  bool searchOpen = false;
  for (const auto& form : Forms().GetForms()) searchOpen = searchOpen || form == page;
  // The search page stays below the dialog, so another id can be tried.
  EXPECT_TRUE(searchOpen);
}

TEST_F(FriendScreen, AFailedSearchShowsTheServicesText) {
  Register();
  // The text has no "&" and so makes one piece: it appears unchanged in a dialog, not on the error
  // page.
  gametest::Answer("friend/friend_search.php", "NG\n500\nただいま検索できません");
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_SEARCH));
  game::FriendFormTestPeer::SetText(*page, u"99");
  Press(Canvas::KEY_DOWN);
  Press(Canvas::KEY_SELECT);
  Settle();
  EXPECT_EQ(TopDialog(), "ただいま検索できません");
}

TEST_F(FriendScreen, ASentRequestIsReplacedByItsReport) {
  Register();
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_APPLY, Friend(u"76543", u"Rin", 2, 0, 0)));
  Press(Canvas::KEY_SELECT);
  Settle();
  const std::string query = QueryOf("friend/friend_apply.php");
  EXPECT_NE(query.find("friendid=%37%36%35%34%33"), std::string::npos);
  // %31%30 is 10, the friend limit, which goes to the server with the request.
  EXPECT_NE(query.find("max=%31%30"), std::string::npos);
  ASSERT_TRUE(TopPage());
  EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_APPLY_CONFIRM);
  for (const auto& form : Forms().GetForms()) EXPECT_NE(form, page);
  // One back step leaves no friend page at all, as the request page is not waiting below its
  // report.
  Back();
  EXPECT_FALSE(TopPage());
}

TEST_F(FriendScreen, AFailedRequestKeepsThePageUnderTheError) {
  // Without a nickname the request fails before anything is sent.
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_APPLY, Friend(u"76543", u"Rin", 2, 0, 0)));
  Press(Canvas::KEY_SELECT);
  Settle();
  ASSERT_TRUE(TopPage());
  EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_ERROR_MSG);
  bool open = false;
  for (const auto& form : Forms().GetForms()) open = open || form == page;
  EXPECT_TRUE(open);
  // The missing nickname is found by the worker before it sends, so the log stays empty although
  // the page did start its work.
  EXPECT_TRUE(gametest::Requests().empty());
}

TEST_F(FriendScreen, AnotherPlayersNameIsShownAsPlainText) {
  Register();
  gametest::Answer("friend/friend_apply.php", "NG\n500\n<0>さんには申請できません");
  struct Case {
    // Tabs and line breaks are removed from the name, while characters with a meaning in the texts
    // become their full-width forms. The result can be put in place of <0> without changing how
    // the text is read.
    const char16_t* name;
    const char* shown;
  } cases[] = {
      // A tab would split the dialog's arguments, a line break and a tag
      // would reach the laid-out text.
      {u"Ri\tn<co=255,0,0>\n", "Rin＜co=255,0,0＞さんには申請できません"},
      // "&" would split the text into an error page, "|" would be dropped.
      {u"R&D|7", "R＆D｜7さんには申請できません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Open(std::make_shared<FriendForm>(FriendForm::TYPE_APPLY, Friend(u"76543", c.name, 2, 0, 0)));
    Press(Canvas::KEY_SELECT);
    Settle();
    // A plain "&" in the name would give two pieces and so an error page, and this would then read
    // "(none)".
    EXPECT_EQ(TopDialog(), c.shown);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(FriendScreen, RemovingAFriendAsksTwiceThenSendsAndCloses) {
  Register();
  // State 3 is a friend, so this page only leads on to the second question.
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_REFUSE, Friend(u"11", u"Bo", 3, 5, 0)));
  Press(Canvas::KEY_SELECT);
  ASSERT_TRUE(TopPage());
  EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_REFUSE2);
  EXPECT_TRUE(gametest::Requests().empty());
  Press(Canvas::KEY_SELECT);
  Settle();
  EXPECT_NE(QueryOf("friend/friend_refuse.php").find("friendid=%31%31"), std::string::npos);
  // The refresh comes after the removal request, so the lists no longer rest on what was fetched
  // before it.
  EXPECT_EQ(Scripts().back(), "friend/friend_get.php") << "the lists are refreshed";
  // Both questions are closed, not just the second one.
  EXPECT_FALSE(TopPage());
}

TEST_F(FriendScreen, ApprovalAnimatesThenShowsTheNextRequestOrCloses) {
  Register();
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_APPROVE, Friend(u"12", u"Cy", 1, 0, 0)));
  Press(Canvas::KEY_SELECT);
  Settle();
  EXPECT_NE(QueryOf("friend/friend_approve.php").find("max=%31%30"), std::string::npos);
  const auto animation = TopPage();
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->GetType(), FriendForm::TYPE_APPROVE2);
  // The request page keeps the animation it opened as its next form.
  EXPECT_EQ(page->GetNext(), animation);
  // 23 presses, each a frame the animation counts, and all without effect. The next one falls on
  // frame 24 and closes it.
  for (int32_t i = 0; i < FriendForm::PLAY_BONUS_END_FRAME - 1; ++i) Press(Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), animation) << "the animation takes no key before frame 24";
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), page);
  gametest::Answer("friend/friend_get.php", "OK\n13|Di|1|0|0");
  // Called directly, without a key: back on top, the request page fetches the lists of its own
  // accord.
  Top()->Update();  // starts the refresh
  EXPECT_TRUE(page->IsWorking());
  Settle();
  EXPECT_EQ(Top(), page);
  // The same page object goes on with the next request, so its target changes from 12 to 13.
  EXPECT_EQ(page->GetTargetFriend()->GetFriendId().ToUtf8(), "13");
  // Refused from the request page: with no request left it closes.
  gametest::Answer("friend/friend_get.php", "OK\n");
  // Moves from approving to refusing.
  Press(Canvas::KEY_RIGHT);
  Press(Canvas::KEY_SELECT);
  ASSERT_TRUE(TopPage());
  EXPECT_EQ(TopPage()->GetType(), FriendForm::TYPE_REFUSE);
  // Player 13 has only applied, so one confirmation is enough, unlike the removal of a friend.
  Press(Canvas::KEY_SELECT);
  Settle();
  EXPECT_EQ(Top(), page);
  // This update finds no request left and closes the page.
  Top()->Update();
  Forms().ExecuteInitAndFinish();
  EXPECT_FALSE(TopPage());
}


// --- text entry ----------------------------------------------------------------------

TEST_F(FriendScreen, TheNicknameComesFromTheEntryPanel) {
  // Makes the page use the panel drawn by the game, whose parts the test can reach.
  orvel::Config::GUI_INPUTPANEL = true;
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_INPUT_NAME));
  Press(Canvas::KEY_SELECT);  // the input box: the panel opens
  const auto panel = page->GetEntryPanel();
  ASSERT_NE(panel, nullptr);
  panel->txtBox->SetText(u"Rin");
  // Presses the accepting button through the panel's own handler. The page learns of it only in
  // its next update, which also lets go of the panel.
  panel->ComponentAction(panel->btn, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
  page->Update();  // takes the answer
  EXPECT_EQ(page->GetEntryPanel(), nullptr);
  // An accepted text is kept with a trailing \b, so the comparison has to include it.
  EXPECT_EQ(page->GetText(), String(u"Rin\b"));
  EXPECT_EQ(Canvas::GetInstance().GetSoftLabelR(), AppData::softLabels_[AppData::SOFT_MODORU])
      << "back leaves the page again once the panel has closed";
  // A cancelled panel keeps the text.
  Press(Canvas::KEY_SELECT);
  ASSERT_NE(page->GetEntryPanel(), nullptr);
  // btn2 cancels. The update drops the panel again but leaves the text as it was, \b included.
  page->GetEntryPanel()->ComponentAction(page->GetEntryPanel()->btn2, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
  page->Update();
  EXPECT_EQ(page->GetText(), String(u"Rin\b"));
  EXPECT_TRUE(gametest::Requests().empty());
}

// --- the friend match --------------------------------------------------------------

TEST_F(FriendScreen, TheMatchKeyTakesOnlyAFriendWhoseTeamIsFree) {
  Register();
  // Sets the clock in milliseconds, while the times in the table rows are in seconds, hence the
  // division below.
  orvel::ClockTime::SetTime(1700000000000, 10);
  gametest::Answer("friend/friend_get.php", "OK\n11|Bo|3|5|0");
  struct Case {
    const char* what;
    // 7200 seconds still count as a running match and 14400 no longer do, so the limit lies
    // between the two.
    int64_t defendedSecondsAgo;
    const char* codes;  // chara and plane code
    std::string dialog;  // none: the page closes with the id
  } cases[] = {
      {"defended 2 hours ago", 7200, "3", "相手が他のチームと対戦中です"},
      {"defended 4 hours ago", 14400, "3", ""},
      {"another upload form", 14400, "2", "相手のデータが見つかりません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The friend info is shared by all forms, so it is reset to make each case read its own row.
    FriendForm::ResetFriendInfoForTest();
    const int64_t defended = (orvel::ClockTime::GetTime() / 1000) - c.defendedSecondsAgo;
    gametest::AnswerTable("gamedata.php", "t_gamedata_arena",
                          "OK\n" + gametest::GameDataRow(11, {{"v0", "100"},
                                                              {"defensed", std::to_string(defended)},
                                                              {"chara_code", c.codes},
                                                              {"plane_code", c.codes},
                                                              {"rank", "1"}}));
    auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_MATCH));
    Settle();
    ASSERT_EQ(Top(), page);
    page->SetTouchValue(game::GameView::VALUE_SELECT, 0);
    Press(Canvas::KEY_USER1);
    if (c.dialog.empty()) {
      // On success the page closes, and its result is the friend's id as a number, ready for the
      // caller. A refusal leaves -1.
      EXPECT_EQ(page->result_, 11);
      EXPECT_NE(Top(), page);
    } else {
      EXPECT_EQ(TopDialog(), c.dialog);
      EXPECT_EQ(page->result_, -1);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  // An empty slot ignores the key.
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_MATCH));
  Settle();
  // The only friend has slot 0, so slot 1 is empty.
  page->SetTouchValue(game::GameView::VALUE_SELECT, 1);
  Press(Canvas::KEY_USER1);
  EXPECT_EQ(Top(), page);
}

// --- the bonus pages ---------------------------------------------------------------

class FriendBonus : public FriendScreen {
 protected:
  void SetUp() override {
    // The base comes first, as it builds the world and the server used below. The save and the
    // coins have to exist before a bonus can be paid, and the nickname is set before the lists are
    // fetched.
    FriendScreen::SetUp();
    App().save_ = AppData::NewGameSave();
    game::MyCoin::ResetForTest();
    game::MyCoin::GetInstance().NewGame(0);
    Register();
    // Three friends the player has not seen yet.
    gametest::Answer("friend/friend_get.php", "OK\n11|Bo|3|5|0,12|Cy|3|0|0,13|Di|3|0|0");
    // Runs on the test's own thread, so the three friends are in the list of new ones when a test
    // starts.
    Friends().RefreshFriendList();
  }
  void TearDown() override {
    game::MyCoin::ResetForTest();
    FriendScreen::TearDown();
  }
  // Returns a reference into the save, so that a test can set the count as well as read it.
  static int32_t& Count() { return game::AppData::GetInstance().save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT]; }
  // Only counts frames: no key is taken and no pending push or close is carried out.
  static void Wait(int32_t updates) {
    for (int32_t i = 0; i < updates; ++i) Top()->Update();
  }
};

TEST_F(FriendBonus, ReceivingShowsTheTalksThenOnePagePerNewFriend) {
  ASSERT_EQ(Friends().GetNewFriendList().size(), 3u);
  auto banner = Open(std::make_shared<FriendForm>(FriendForm::TYPE_NEW_FRIEND_BONUS1));
  Wait(22);
  Press(Canvas::KEY_SELECT);  // frame 23: not yet
  EXPECT_EQ(Top(), banner);
  Press(Canvas::KEY_SELECT);  // frame 24: receive
  // Receiving has pushed all the forms at once. The list runs from the bottom of the stack to the
  // top, so what is shown first stands last.
  const auto forms = Forms().GetForms();
  for (const auto& f : forms) EXPECT_NE(f, banner);
  ASSERT_EQ(forms.size(), 6u);
  // Shown in order: the three talks, then the friends in list order.
  for (size_t i = 0; i < 3; ++i) {
    // With six forms the talks are at indexes 5, 4 and 3.
    const auto talk = std::dynamic_pointer_cast<SubForm>(forms[forms.size() - 1 - i]);
    ASSERT_NE(talk, nullptr) << i;
  }
  const char* ids[] = {"11", "12", "13"};
  for (size_t i = 0; i < 3; ++i) {
    // The friend pages lie below the talks, at indexes 2, 1 and 0, so they too were pushed in
    // reverse of the order shown.
    const auto page = std::dynamic_pointer_cast<FriendForm>(forms[2 - i]);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetType(), FriendForm::TYPE_NEW_FRIEND_BONUS2);
    EXPECT_EQ(page->GetTargetFriend()->GetFriendId().ToUtf8(), ids[i]);
  }
}

TEST_F(FriendBonus, LaterDeclinesTheBannerUntilTheNextCheck) {
  auto banner = Open(std::make_shared<FriendForm>(FriendForm::TYPE_NEW_FRIEND_BONUS1));
  Wait(23);
  // Moves from receiving to later.
  Press(Canvas::KEY_RIGHT);
  EXPECT_EQ(banner->GetSelect(), 1);
  Press(Canvas::KEY_SELECT);
  EXPECT_NE(Top(), banner);
  EXPECT_TRUE(Friends().IsAlreadyCheckNewFriendBonus());
  // Declining marks the check as done but keeps the friends in the list, so their bonus is not
  // lost.
  EXPECT_EQ(Friends().GetNewFriendList().size(), 3u);
}

TEST_F(FriendBonus, TheBonusStopsAtItsMaximumAndEveryFriendLeavesTheList) {
  // One below the maximum of 40: the first of the three friends pays 10 medals and fills the
  // count, the other two pay nothing.
  Count() = 39;
  const int32_t before = App().GetMedal();
  for (const Friend& f : Friends().GetNewFriendList()) {
    auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_NEW_FRIEND_BONUS2, f));
    // The first press only ends the animation; the page stays until the second, which settles the
    // bonus and closes it.
    Press(Canvas::KEY_SELECT);  // before frame 50: skips to it
    EXPECT_EQ(page->GetFrame(), FriendForm::PLAY_BONUS2_END_FRAME);
    EXPECT_EQ(Top(), page);
    Press(Canvas::KEY_SELECT);
    EXPECT_NE(Top(), page);
  }
  EXPECT_EQ(App().GetMedal(), before + 10);
  EXPECT_EQ(Count(), 40);
  EXPECT_TRUE(Friends().GetNewFriendList().empty());
  // One full save per page, also for the two that paid nothing, since each of them takes a friend
  // off the list.
  EXPECT_EQ(online_->hub->saveAlls, 3);
}

TEST_F(FriendBonus, TheInvitationBonusPaysTenPerInvitedPlayerOnce) {
  // Three invited players at 10 medals each make the 30 expected below.
  App().save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP] = 3;
  const int32_t before = App().GetMedal();
  auto page = Open(std::make_shared<FriendForm>(FriendForm::TYPE_INVITATION_BONUS));
  Wait(10);
  Back();  // back before frame 50 does nothing
  EXPECT_EQ(Top(), page);
  // As on the new friend page, this press skips the animation and the next one pays and closes.
  Press(Canvas::KEY_SELECT);
  Press(Canvas::KEY_SELECT);
  EXPECT_NE(Top(), page);
  EXPECT_EQ(App().GetMedal(), before + 30);
  // Set back to zero with the payment, so the same three players are not paid for again.
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP], 0);
}

}  // namespace
}  // namespace gametest
