// The ranking screen as the title opens it with an offline client: the top
// page toggles its two rankings, refuses a record of 0, and reports a
// registration or a list that got no answer without marking the record as
// sent; the answer of a registration the menu made fills the four periods
// and stores the all-time rank the title reads.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/app/Canvas.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/online/RankForm.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::RankForm;
using game::SubForm;
using orvel::ByteArray;
using orvel::Canvas;

// Each test drives one RankForm by hand, without a frame loop. Open pushes the form and lets the
// form manager initialise it, Press feeds one key through one Update, and Answered steps the form
// until its request is over. Errors are read as the text of the dialog on top of the form stack,
// results from the form, the shared AppData and the record store. Because the form stack is
// shared, a test that opens several screens in a loop empties it after each case. Utf8 makes the
// raw answer bytes that a form can be given when it is opened.
ByteArray Utf8(const std::string& text) {
  ByteArray bytes(static_cast<int32_t>(text.size()));
  for (size_t i = 0; i < text.size(); ++i) bytes[static_cast<int32_t>(i)] = static_cast<uint8_t>(text[i]);
  return bytes;
}

// Fails the rename of one file into place, as a full disk would.
class FailingRenameIo : public orvel::FileIo {
 public:
  // Takes a bare file name without directories, because Rename compares it with the last component
  // of the target path.
  explicit FailingRenameIo(std::string file) : file_(std::move(file)) {}
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    // The test relies on this leaving by an exception, since the next line would otherwise carry
    // out the rename. Other files are renamed as usual.
    if (to.filename() == file_) orvel::FileIo::ThrowErrno(ENOSPC, "cannot rename", to);
    orvel::FileIo::Rename(from, to);
  }

 private:
  std::string file_;
};

class Ranking : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The tests compare dialog texts and ranks with Japanese strings, so the language is fixed
    // here.
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    // Offline, a request starts but ends without an answer, which gives the error cases without a
    // server. The setting is static, so TearDown switches it off again.
    orvel::OrvelBase::SetOfflineMode(true);
    App().InitSystemSaveData();
    orvel::RecordStore::CreateRecordStore();
  }
  void TearDown() override {
    if (form_) {
      // A test that stops at a failed assertion can leave a request running. It is stepped to its
      // end while the world it uses still exists.
      testsupport::SpinUntil([this] { return !form_->IsConnecting(); }, [this] { form_->Update(); });
    }
    orvel::OrvelBase::SetOfflineMode(false);
    GameWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // The fixture keeps its own reference, so the state and result can still be read after the form
  // has left the stack.
  void Open(std::shared_ptr<RankForm> form) {
    form_ = std::move(form);
    Forms().Push(form_);
    Forms().ExecuteInitAndFinish();
  }
  // The first DecideKeyState makes the click visible to the Update, the second moves the key state
  // on so that a later Update does not take the same click again.
  void Press(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    form_->Update();
    canvas.DecideKeyState();
  }
  // Updates until the request's answer was taken.
  void Answered() {
    // A failed assertion returns from this helper only, the calling test goes on.
    ASSERT_TRUE(testsupport::SpinUntil([this] { return !form_->IsConnecting(); }, [this] { form_->Update(); }));
    Forms().ExecuteInitAndFinish();
  }
  static std::string TopText() {
    const auto top = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
    // An empty stack, another kind of form and a SubForm that is no dialog all give "(none)", so
    // the ranking screen on top reads as no error.
    return top && top->type_ == SubForm::TYPE_DIALOG ? top->GetText().ToUtf8() : std::string("(none)");
  }

  std::shared_ptr<RankForm> form_;
};

TEST_F(Ranking, LeftAndRightToggleTheRankingOnTheTopPage) {
  Open(std::make_shared<RankForm>());
  EXPECT_EQ(form_->GetState(), RankForm::STATE_TOP);
  EXPECT_EQ(form_->GetRankingMode().ToUtf8(), "1");
  Press(Canvas::KEY_RIGHT);
  EXPECT_EQ(form_->GetPage(), 1);
  EXPECT_EQ(form_->GetRankingMode().ToUtf8(), "3");
  Press(Canvas::KEY_LEFT);
  EXPECT_EQ(form_->GetPage(), 0);
}

TEST_F(Ranking, ARecordOfZeroIsNotSent) {
  struct Case {
    int32_t page;
    const char* text;
  } cases[] = {{0, "0Pは登録できません。"}, {1, "ﾗﾝｸ0は登録できません。"}};
  // Both records are 0, so each page refuses its own one, with its own text.
  App().SetHighScore(0);
  App().sysSave_->lngs[AppData::SYSSAVEL_CHALLENGE] = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Open(std::make_shared<RankForm>());
    if (c.page == 1) Press(Canvas::KEY_RIGHT);
    Press(Canvas::KEY_SELECT);
    EXPECT_FALSE(form_->IsConnecting());
    // The refusal is a new form on the stack, and it has to be initialised before TopText can find
    // it.
    Forms().ExecuteInitAndFinish();
    EXPECT_EQ(TopText(), c.text);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Ranking, AnUnansweredRequestIsAnErrorAndTheRecordStaysUnsent) {
  // A record above 0 gets past the refusal, while the sent score stays at 0 for the check below.
  App().SetHighScore(1200);
  struct Case {
    const char* what;
    bool list;
    int32_t state;
  } cases[] = {{"registration", false, RankForm::STATE_TOP}, {"period list", true, RankForm::STATE_RANK_MENU}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(std::make_shared<RankForm>());
    // The list case goes one menu deeper first. The select after this block then chooses a period,
    // while in the other case it asks for the registration.
    if (c.list) {
      Press(Canvas::KEY_DOWN);
      Press(Canvas::KEY_SELECT);  // ランキングを表示
      ASSERT_EQ(form_->GetState(), RankForm::STATE_RANK_MENU);
    }
    Press(Canvas::KEY_SELECT);
    EXPECT_TRUE(form_->IsConnecting());
    Answered();
    EXPECT_EQ(TopText(), "エラーが発生しました");
    EXPECT_EQ(form_->GetState(), c.state) << "the state stays";
    EXPECT_EQ(App().GetNetHighScore(), 0) << "nothing was sent";
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Ranking, TheMenusRegistrationAnswerFillsThePeriodsAndTheStoredRank) {
  // The answer holds four "rank|total" pairs, one for each period. The last, 42|1000, is shown as
  // "42位/1000位" and stored as "42/1000".
  Open(std::make_shared<RankForm>(RankForm::Argument{0, Utf8("3|10,5|80,12|300,42|1000\n")}));
  EXPECT_EQ(form_->GetState(), RankForm::STATE_MY_RANK);
  const auto& ranks = form_->GetMyRank();
  EXPECT_EQ(ranks[0].ToUtf8(), "3位/10位");
  EXPECT_EQ(ranks[3].ToUtf8(), "42位/1000位");
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_RANK_PLAYSCORE].ToUtf8(), "42/1000");
  // A fresh save object is loaded from the record, which shows that the rank was written and not
  // only set in memory.
  auto stored = AppData::NewSystemSave();
  stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(stored->strs[AppData::SYSSAVES_RANK_PLAYSCORE].ToUtf8(), "42/1000");
  // Opened with an argument, the back key closes the screen.
  Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[RankForm::SOFTLABEL_BACK]);
  Press(Canvas::KEY_SOFT2);
  // The result is set by the key's Update, but the form leaves the stack only with the next
  // ExecuteInitAndFinish.
  EXPECT_EQ(form_->result_, -1);
  Forms().ExecuteInitAndFinish();
  EXPECT_LT(Forms().GetFormIndex(form_), 0);
}

TEST_F(Ranking, AFailedWriteOfTheStoredRankShowsTheErrorOnTheScreenAtTheNextFrame) {
  const std::string file =
      std::filesystem::path(orvel::RecordStore::GetFileName(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE).ToUtf8())
          .filename()
          .string();
  orvel::FileIo::Install(std::make_shared<FailingRenameIo>(file));
  // Opened in a frame update, which holds the save lock: the system save
  // that stores the rank goes to the save worker and the screen goes on.
  App().Lock();
  Open(std::make_shared<RankForm>(RankForm::Argument{0, Utf8("3|10,5|80,12|300,42|1000\n")}));
  App().Unlock();
  EXPECT_EQ(form_->GetState(), RankForm::STATE_MY_RANK);
  EXPECT_EQ(TopText(), "(none)");
  // The worker has to reach the failing rename before the normal file access is put back, or the
  // write would succeed.
  orvel::SaveWriter::Instance().AwaitIdle();
  orvel::FileIo::Install(nullptr);
  // What the next frame update runs first.
  EXPECT_NO_THROW(orvel::SaveWriter::Instance().RaiseFailure()) << "the screen's own reaction takes the failure";
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(TopText(), "エラーが発生しました");
}

TEST_F(Ranking, AnAnswerThatDoesNotReadIsAnError) {
  // An empty answer, too few pairs, and a pair without numbers. In the third the last pair, 5|6,
  // is well formed and still not stored, so one bad pair rejects the whole answer.
  for (const char* answer : {"", "3|10,5\n", "x|y,1|2,3|4,5|6\n"}) {
    SCOPED_TRACE(answer);
    Open(std::make_shared<RankForm>(RankForm::Argument{0, Utf8(answer)}));
    EXPECT_EQ(TopText(), "エラーが発生しました");
    EXPECT_TRUE(orvel::String::IsNullOrEmpty(App().sysSave_->strs[AppData::SYSSAVES_RANK_PLAYSCORE]));
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Ranking, OpenedOnTheSecondPagesPeriodsTheBackKeyCloses) {
  // The kind in the argument is one above the page, so 2 opens page 1.
  Open(std::make_shared<RankForm>(RankForm::Argument{2, ByteArray()}));
  EXPECT_EQ(form_->GetPage(), 1);
  EXPECT_EQ(form_->GetState(), RankForm::STATE_RANK_MENU);
  Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[RankForm::SOFTLABEL_BACK]);
  Press(Canvas::KEY_SOFT2);
  EXPECT_EQ(form_->result_, -1);
}

}  // namespace
}  // namespace gametest
