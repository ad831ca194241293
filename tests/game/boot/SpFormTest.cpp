// The support screen: its list, the upload steps and their retry, the
// download and the checks received data passes before it is written,
// against the stand-in's support endpoint, and against a loopback endpoint
// where a test needs an answer the stand-in never gives (a failing upload,
// a short chunk, a file under "save.bin").

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/io/net/Http.h"
#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/boot/SpForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/game/boot/SupportStandin.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/StoppingFileIo.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveFixture.h"

namespace game {
// What the code panel hands to the screen when it finishes.
class SpFormTestPeer {
 public:
  // Calls startRecv through this peer class, so a test can give the screen a code without driving
  // the panel's own input.
  static void Entered(SpForm& form, const orvel::String& code) { form.startRecv(code); }
};
}  // namespace game

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::SpForm;
using orvel::ByteArray;
using orvel::Canvas;
using orvel::RecordStore;
using orvel::String;

// A null array comes out as an empty vector, so a comparison through Vec cannot tell a record that
// is null from one of length zero.
std::vector<uint8_t> Vec(const ByteArray& a) {
  return a.IsNull() ? std::vector<uint8_t>{} : std::vector<uint8_t>(a.Data(), a.Data() + a.Length());
}

// What the support endpoint saw and holds.
struct Endpoint {
  // The handlers run on the server's threads while a test reads the fields below, so both sides
  // take this lock before they touch them.
  std::mutex mutex;
  struct Upload {
    std::string file, index, date;
    std::string body;
  };
  // Only accepted uploads are kept here. A failed one raises uploadCount but adds no entry, so the
  // two numbers can differ.
  std::vector<Upload> uploads;
  // Counted from zero over every upload request since SetUp. The default -1 matches no request,
  // because uploadCount starts at 0 and only grows.
  int failUploadAt = -1;  // the upload request of this number fails once
  int uploadCount = 0;
  std::string stored;  // the file served for downloads
  std::string shortChunk;  // served instead of the asked-for chunk when set
  std::vector<std::string> loads;
  std::vector<std::string> deletes;
};

// One instance for the whole process, shared by the server's handlers and the tests. It outlives
// each test, which is why SetUp clears every field.
Endpoint& Seen() {
  static Endpoint e;
  return e;
}

// Started by the first call and kept for the later tests. The handlers hold no state of their own:
// what they answer and record goes through Seen(), so a test steers them by setting its fields.
testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    s.Post("/sp/save.php", [](const httplib::Request& req, httplib::Response& res) {
      auto& e = Seen();
      std::lock_guard lock(e.mutex);
      // The number is taken before the failure check, so a failed request uses one up. With
      // failUploadAt = 2 the info is 0, the first chunk 1 and the second chunk 2, which fails; its
      // retry is 3 and passes.
      const int n = e.uploadCount++;
      if (n == e.failUploadAt) {
        res.status = 500;
        res.set_content("down", "text/plain");
        return;
      }
      e.uploads.push_back({req.get_param_value("file"), req.get_param_value("index"), req.get_param_value("date"),
                           req.body});
      res.set_content("OK\n", "text/plain");
    });
    s.Get("/sp/save.php", [](const httplib::Request& req, httplib::Response& res) {
      auto& e = Seen();
      std::lock_guard lock(e.mutex);
      // One GET address serves three requests. A delete is recognised first, then a size query;
      // whatever is left is taken as a request for a chunk.
      if (req.has_param("delete")) {
        e.deletes.push_back(req.get_param_value("delete"));
        res.set_content("OK\n", "text/plain");
        return;
      }
      // Logged before the size check, so the size query and each chunk request of one download all
      // add an entry with the same name.
      e.loads.push_back(req.get_param_value("load"));
      if (req.has_param("size")) {
        res.set_content(std::to_string(e.stored.size()), "text/plain");
        return;
      }
      // Both parameters must be present and numeric, as stoul throws on an empty string. A len
      // that runs past the end is cut by substr, so the last chunk comes back at its real length.
      const size_t pos = std::stoul(req.get_param_value("pos")), len = std::stoul(req.get_param_value("len"));
      // When set, shortChunk replaces the answer whatever range was asked for, while the size
      // query still reports the length of stored. The two then disagree, which is what a test of a
      // short chunk needs.
      res.set_content(e.shortChunk.empty() ? e.stored.substr(pos, len) : e.shortChunk, "application/octet-stream");
    });
  });
  return server;
}

// The serialized bytes of a game save that differs from another only by its money, so tests can
// tell an old save from a new one by comparing bytes.
ByteArray GameSave(int64_t money) {
  SaveFixture f;
  f.money = money;
  return f.Write();
}

class SupportWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::Config::GUI_DIALOG = true;
    orvel::Config::HTTPS = false;  // the loopback endpoint speaks plain HTTP
    orvel::Config::POST_MARK = false;
    App().InitSystemSaveData();
    // After the game's start-up, which builds the addresses.
    standin_.UseForScreen();
    orvel::Http::ResetForTest();
    auto& e = Seen();
    // Held to the end of SetUp, so the fields are cleared as one step even though the server may
    // still be up from an earlier test.
    std::lock_guard lock(e.mutex);
    e.uploads.clear();
    e.failUploadAt = -1;
    e.uploadCount = 0;
    e.stored.clear();
    e.shortChunk.clear();
    e.loads.clear();
    e.deletes.clear();
  }
  void TearDown() override {
    if (auto dialog = orvel::Dialog::Current()) dialog->Finish();
    // A static flag that would carry over: a test that leaves it true would add "_timeout" to the
    // folder name in later tests.
    SpForm::bootTimedOut_ = false;
    GameWorld::TearDown();
  }
  // The loopback endpoint in place of the stand-in.
  void UseLoopback() {
    orvel::Config::URL_SP = String::FromUtf8(Server().Url("/sp/save.php?pid=25"));
    orvel::Config::POST_MARK = false;
  }
  // Runs the manager's pending work straight after the push, so the command list can be read and
  // keys pressed as soon as this returns.
  void Open(std::shared_ptr<SpForm> form) {
    form_ = std::move(form);
    FormManager::GetInstance().Push(form_);
    FormManager::GetInstance().ExecuteInitAndFinish();
  }
  // The key state is settled once after the press, so that the single update sees the key, and
  // once after the release, so that the next Press starts with the key up.
  void Press(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(key, true);
    canvas.DecideKeyState();
    form_->Update();
    canvas.KeyUp(key);
    canvas.DecideKeyState();
  }
  // Updates until the worker has ended and its outcome was taken.
  void RunWorker() {
    // The work that the worker hands to this thread is served while waiting; without that, a
    // worker waiting for it would not end. The assertion leaves only this helper, so a caller
    // carries on after a timeout with the failure recorded.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !form_->IsRunning(); }, [&] { app_.ExecuteUIMethods(); }));
    form_->Update();
  }
  // The platform dialog on top, answered with button `select`.
  std::string AnswerDialog(int32_t select) {
    auto& forms = FormManager::GetInstance();
    // A dialog the screen has just pushed becomes the top form only once the pending work has run.
    forms.ExecuteInitAndFinish();
    auto dialog = std::dynamic_pointer_cast<orvel::DialogForm>(forms.GetTopForm());
    // A marker rather than a crash: the caller's comparison with the expected text then fails and
    // prints it.
    if (!dialog) return "<no dialog>";
    // Read before the answer is given, because the dialog is finished by the steps below and may
    // no longer be the current one.
    const std::string text = orvel::Dialog::Current() ? orvel::Dialog::Current()->GetText().ToUtf8() : "";
    dialog->SetSelect(select);
    dialog->Decide();
    dialog->Update();
    forms.ExecuteInitAndFinish();
    // The screen acts on the answer in its own update. After button 0 on the retry question a
    // worker is running again when this returns, so callers follow with RunWorker; button 1
    // declines.
    form_->Update();
    return text;
  }
  // Returns a copy made under the lock, so the caller can inspect it while the server goes on.
  std::vector<Endpoint::Upload> Uploads() {
    std::lock_guard lock(Seen().mutex);
    return Seen().uploads;
  }

  testsupport::ConfigSnapshot config_;
  SupportStandin standin_;
  // Declared before scoped_, which is built from it; members are constructed in the order of their
  // declaration.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<SpForm> form_;
};

// A chunk holds at most 51200 bytes. A payload of 51201 gives chunks of 51200 and 1, exactly
// 102400 gives two full ones with no empty step after them, and an empty payload leaves the info
// step alone.
TEST(SupportSteps, ThePayloadGoesInChunksAfterTheInfoStep) {
  const struct {
    int32_t size;
    std::vector<int32_t> chunks;
  } cases[] = {{0, {}}, {1, {1}}, {51200, {51200}}, {51201, {51200, 1}}, {102400, {51200, 51200}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const auto steps = SpForm::MakeSteps(u"dev=x", ByteArray(c.size));
    ASSERT_EQ(steps.size(), c.chunks.size() + 1);
    EXPECT_EQ(steps[0].File, String(u"info"));
    EXPECT_EQ(steps[0].Position, 0);
    // The length of the text "dev=x".
    EXPECT_EQ(steps[0].Data.Length(), 5);
    for (size_t i = 0; i < c.chunks.size(); ++i) {
      EXPECT_EQ(steps[i + 1].File, String(u"save"));
      // An upload's Position is the number of the chunk, counted from 0 again after the info step,
      // and not an offset in bytes.
      EXPECT_EQ(steps[i + 1].Position, static_cast<int32_t>(i));
      EXPECT_EQ(steps[i + 1].Data.Length(), c.chunks[i]);
    }
  }
}

// Download steps carry byte offsets, unlike the upload's chunk numbers. 102401 bytes split at 0,
// 51200 and 102400, the last step asking for the single byte left. An empty file needs no step.
TEST(SupportSteps, DownloadStepsCoverTheFile) {
  EXPECT_TRUE(SpForm::MakeRecvSteps(0).empty());
  const auto steps = SpForm::MakeRecvSteps(102401);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1].offset, 51200);
  EXPECT_EQ(steps[2].offset, 102400);
  EXPECT_EQ(steps[2].length, 1);
}

TEST(SupportTexts, DurationsAndReportsAndCodes) {
  // 26 hours come out as 1 day and 2 hours. The 567 milliseconds show as .56, so the hundredths
  // are cut off and not rounded up to .57.
  const int64_t d = ((26LL * 60 + 3) * 60 + 4) * 1000 + 567;  // 1 day 2:03:04.567
  EXPECT_EQ(SpForm::DurationText(d), String(u"1日 2時 3分 4.56秒\n"));
  // A negative duration shows as zero in every field.
  EXPECT_EQ(SpForm::DurationText(-5), String(u"0日 0時 0分 0.00秒\n"));
  orvel::Http::ResetForTest();
  // The namespace in front of the exception's type is dropped and the message kept. A text without
  // such a type goes through unchanged.
  EXPECT_EQ(SpForm::MakeReportText(u"System.IO.IOException: disk full"), String(u"IOException: disk full"));
  EXPECT_EQ(SpForm::MakeReportText(u"no type here"), String(u"no type here"));
  // A backspace at the end is stripped and the rest accepted. Refused codes come back null: the
  // empty one, path characters, an ampersand that would begin another query parameter, thirteen
  // characters, and a half-width kana.
  EXPECT_EQ(SpForm::CheckCode(u"A1b2\b"), String(u"A1b2"));
  for (const char16_t* bad : {u"", u"../a", u"a&delete=x", u"1234567890123", u"ｱ"}) {
    EXPECT_TRUE(SpForm::CheckCode(bad).IsNull()) << String(bad).ToUtf8();
  }
}

TEST_F(SupportWorld, TheListFollowsHowTheScreenWasOpened) {
  // 100 bytes of content are listed as 108 below, so the size shown is what the record takes in
  // the store and not the length of its data.
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, ByteArray(100));
  Open(std::make_shared<SpForm>());
  ASSERT_EQ(form_->GetCommands().size(), 2u);
  // Each row holds the command's number, its label and its size, all as text.
  EXPECT_EQ(form_->GetCommands()[0][0], String(u"-1"));
  EXPECT_EQ(form_->GetCommands()[0][1], String(u"全てのﾃﾞｰﾀを送信"));
  EXPECT_EQ(form_->GetCommands()[0][2], String(u"108")) << "the stored sizes of every record";
  EXPECT_EQ(form_->GetCommands()[1][0], String(u"-4"));
  EXPECT_TRUE(form_->GetReportText().IsNull());
}

// Expected layout: "save0", the platform type 2, the kind 0xFF for all records, then for each
// record a four-byte length, highest byte first, and its bytes. The damaged record 1 is the length
// 0xFFFFFFFF with no bytes after it, so record 2 keeps its place. Nothing follows the last record
// present.
TEST_F(SupportWorld, ThePayloadCarriesEveryRecordAndADamagedOneAsNone) {
  RecordStore::WriteRecord(0, 0, ByteArray{1, 2});
  RecordStore::WriteRecord(0, 1, ByteArray{9, 9, 9});
  RecordStore::WriteRecord(0, 2, ByteArray{3});
  // Record 1's stored bytes change: its checksum no longer matches.
  bool damaged = false;
  // Finds the record by its file name, so the test does not depend on the folders the store makes.
  // Opening for both reading and writing keeps the file's other bytes.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(temp_.Path())) {
    if (!entry.is_regular_file() || entry.path().filename() != "0001") continue;
    std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(9);
    file.put('\x55');
    damaged = true;
  }
  ASSERT_TRUE(damaged);
  // Confirms that the store really refuses the record; otherwise the payload check below would
  // prove nothing about damaged ones.
  ASSERT_THROW(RecordStore::ReadRecord(0, 1), std::exception);
  EXPECT_EQ(Vec(SpForm::MakePayload(SpForm::CMD_SYSTEM)),
            (std::vector<uint8_t>{'s', 'a', 'v', 'e', '0', 2, 0xFF, 0, 0, 0, 2, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                                  1, 3}));
}

TEST_F(SupportWorld, PlatformTypeZeroSendsItsScratchPads) {
  // Set before the screen opens, because the list depends on it: this type has a third row, the
  // one that sends everything, between the other two.
  orvel::Config::APPLI_TYPE = 0;
  Open(std::make_shared<SpForm>());
  ASSERT_EQ(form_->GetCommands().size(), 3u);
  EXPECT_EQ(form_->GetCommands()[1][0], String(u"-2"));
  EXPECT_EQ(form_->GetCommands()[1][1], String(u"まるごと送信"));
  EXPECT_EQ(form_->GetCommands()[1][2], String(u"0"));
  // The pads keep nothing on this device, so each travels as none.
  EXPECT_EQ(Vec(SpForm::MakePayload(SpForm::CMD_ALL)),
            (std::vector<uint8_t>{'s', 'a', 'v', 'e', '0', 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Vec(SpForm::MakePayload(SpForm::CMD_SYSTEM)),
            (std::vector<uint8_t>{'s', 'a', 'v', 'e', '0', 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(SupportWorld, AfterAFailedStartTheErrorInformationGoesAtOnce) {
  App().sysSave_->strs[AppData::SYSSAVES_ERROR] = String(u"e:broken\n");
  // Stored as well as set in memory, so that the payload has a system record to send.
  RecordStore::WriteRecord(0, AppData::RSSYS_SYSSAVE, App().sysSave_->ToByteArray());
  Open(std::make_shared<SpForm>(String(u"System.InvalidOperationException: broken"), true));
  ASSERT_EQ(form_->GetCommands().size(), 1u);
  EXPECT_EQ(form_->GetCommands()[0][1], String(u"エラー情報を送信"));
  Press(SpForm::KEY_SELECT);
  EXPECT_EQ(form_->GetState(), SpForm::STATE_SEND) << "no question first";
  RunWorker();
  const auto uploads = standin_.Uploads();
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0].file, "info");
  // A prefix test: rfind with position 0 can match only at the start.
  EXPECT_EQ(uploads[0].data.rfind("dev=", 0), 0u);
  EXPECT_NE(uploads[0].data.find("\nerr=e:broken\n"), std::string::npos) << uploads[0].data;
  EXPECT_EQ(uploads[0].data.substr(uploads[0].data.size() - 6), "system");
  EXPECT_EQ(uploads[1].file, "save");
  EXPECT_EQ(uploads[1].index, 0);
  EXPECT_EQ(uploads[1].data.substr(0, 7), std::string("save0\x02\xFF", 7));
  // The label gives the payload's size in whole kilobytes, so one below 1024 bytes reads 0k.
  EXPECT_NE(uploads[1].label.find(")_0k_"), std::string::npos) << uploads[1].label;
  EXPECT_EQ(AnswerDialog(0), "送信を完了しました。\nご協力ありがとうございます。");
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_ERROR], String(u"")) << "the sent log is cleared";
}

TEST_F(SupportWorld, TheTaskListIsTheReportThenThePayloadInChunksWithItsCountAndFolder) {
  // A record large enough for two chunks.
  RecordStore::WriteRecord(0, 7, ByteArray(60000));
  Open(std::make_shared<SpForm>());
  ASSERT_EQ(form_->GetCommands()[0][0], String(u"-1"));
  EXPECT_EQ(form_->GetTransfer(), nullptr);
  EXPECT_TRUE(form_->GetFolder().IsNull());
  const std::vector<uint8_t> payload = Vec(SpForm::MakePayload(SpForm::CMD_SYSTEM));
  ASSERT_GT(payload.size(), 51200u);
  // Taken from the running machine's locale, so the expected folder name holds wherever the test
  // runs.
  const std::string country = orvel::JLocale::GetDefault()->GetCountry().ToUtf8();
  for (const bool timedOut : {false, true}) {
    SCOPED_TRACE(timedOut);
    SpForm::bootTimedOut_ = timedOut;
    // Called twice on the same screen. Each call builds the steps anew and reads bootTimedOut_
    // again, so the second folder name gains its suffix without reopening the screen.
    form_->MakeSendDataTask();
    ASSERT_NE(form_->GetTransfer(), nullptr);
    const auto& steps = form_->GetTransfer()->send;
    // The info and two chunks: 60000 bytes of record exceed one chunk of 51200 but not two.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(form_->GetTaskMax(), 3);
    EXPECT_EQ(steps[0].File, String(u"info"));
    EXPECT_EQ(steps[0].Position, 0);
    const std::vector<uint8_t> info = Vec(steps[0].Data);
    const std::string report(info.begin(), info.end());
    EXPECT_EQ(report.rfind("dev=", 0), 0u) << report;
    EXPECT_EQ(report.substr(report.size() - 6), "system") << report;
    std::vector<uint8_t> sent;
    for (size_t i = 1; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].File, String(u"save"));
      EXPECT_EQ(steps[i].Position, static_cast<int32_t>(i - 1));
      const auto chunk = Vec(steps[i].Data);
      sent.insert(sent.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(steps[1].Data.Length(), 51200);
    EXPECT_EQ(sent, payload) << "the chunks are the payload in order";
    // The size is cut to whole kilobytes by integer division, as 60000 / 1024 gives 58.
    EXPECT_EQ(form_->GetFolder().ToUtf8(), std::to_string(payload.size() / 1024) + "k_" + country + "_211" +
                                               (timedOut ? "_timeout" : ""));
  }
}

TEST_F(SupportWorld, ARetrySendsOnlyWhatIsLeft) {
  UseLoopback();
  // A record large enough for two chunks.
  RecordStore::WriteRecord(0, 7, ByteArray(60000));
  {
    std::lock_guard lock(Seen().mutex);
    Seen().failUploadAt = 2;  // the second chunk
  }
  Open(std::make_shared<SpForm>(String(u"x: y"), true));
  Press(SpForm::KEY_SELECT);
  RunWorker();
  // The info and the first chunk. The refused request is not in the list.
  ASSERT_EQ(Uploads().size(), 2u);
  EXPECT_EQ(AnswerDialog(0), "エラーが発生しました\nリトライしますか？");
  RunWorker();
  const auto uploads = Uploads();
  // The two from before and the one that was left; a send from the start would have made five.
  ASSERT_EQ(uploads.size(), 3u);
  EXPECT_EQ(uploads[2].file, "save");
  EXPECT_EQ(uploads[2].index, "1") << "the failed chunk, not the info again";
}

// Here request 1, the only chunk, fails after the info was accepted. Declining drops the transfer,
// so the next send adds both the info and the chunk: three accepted uploads, with the info again
// as the second of them.
TEST_F(SupportWorld, DecliningTheRetryStartsTheNextSendFromTheBeginning) {
  UseLoopback();
  {
    std::lock_guard lock(Seen().mutex);
    Seen().failUploadAt = 1;
  }
  Open(std::make_shared<SpForm>(String(u"x: y"), true));
  Press(SpForm::KEY_SELECT);
  RunWorker();
  EXPECT_EQ(AnswerDialog(1), "エラーが発生しました\nリトライしますか？");
  EXPECT_EQ(form_->GetState(), SpForm::STATE_MAIN);
  EXPECT_EQ(form_->GetTransfer(), nullptr);
  Press(SpForm::KEY_SELECT);
  RunWorker();
  const auto uploads = Uploads();
  ASSERT_EQ(uploads.size(), 3u);
  EXPECT_EQ(uploads[1].file, "info");
}

class SupportReceive : public SupportWorld {
 protected:
  // Left on the stand-in; the code support hands out.
  std::string Serve(const std::string& bytes) { return standin_.Leave(bytes); }
  // Served by the loopback endpoint under any name.
  void ServeLoopback(const std::string& bytes) {
    UseLoopback();
    std::lock_guard lock(Seen().mutex);
    // The loopback serves these bytes for any code, so a test using it can pass whatever code the
    // screen accepts.
    Seen().stored = bytes;
  }
  static std::string Text(const ByteArray& a) { return std::string(a.Data(), a.Data() + a.Length()); }
  // Packs one record as the received format wants it: a four-byte length, highest byte first, then
  // the bytes. A length of 300 becomes 00 00 01 2C.
  static std::string Piece(const ByteArray& a) {
    const uint32_t n = static_cast<uint32_t>(a.Length());
    std::string out{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                    static_cast<char>(n)};
    return out + Text(a);
  }
  // Opens the screen and receives under a code.
  void Receive(const std::string& code) {
    // A new screen on each call. A test that receives more than once resets the form manager in
    // between, so that no earlier screen or dialog stays on the stack.
    Open(std::make_shared<SpForm>());
    // The inquiry entry comes last.
    const auto last = static_cast<int32_t>(form_->GetCommands().size()) - 1;
    form_->SetTouchValue(SpForm::TOUCH_SELECT, last);
    // The number of rows varies with the platform type, so the last row is checked to be the
    // inquiry before its key is pressed.
    ASSERT_EQ(form_->GetCommands()[static_cast<size_t>(last)][0], String(u"-4"));
    ReceiveFromPanel(code);
  }
  void ReceiveFromPanel(const std::string& code);
};

// The key chooses the selected row, then the code goes straight to the screen. The code has to
// pass the screen's check for a worker to start; for a refused code there is nothing for RunWorker
// to wait for.
void SupportReceive::ReceiveFromPanel(const std::string& code) {
  Press(SpForm::KEY_SELECT);
  // What the code panel hands over when it finishes.
  game::SpFormTestPeer::Entered(*form_, String::FromUtf8(code));
  RunWorker();
}

// Two system saves made here differ by the team name alone, which is enough to tell old from new
// bytes.
ByteArray SystemSave(const char16_t* team) {
  auto p = AppData::NewSystemSave();
  p->strs[AppData::SYSSAVES_TEAM_NAME] = String(team);
  return p->ToByteArray();
}

TEST_F(SupportReceive, ASingleGameSaveReplacesRecordOneAndItsSummary) {
  auto save = AppData::NewGameSave();
  // Starts from the fixture's readable save and changes only the fields that the summary is drawn
  // from, so the result still passes the checks made before writing.
  save->Load(GameSave(4242));
  save->ints[AppData::SAVEI_YEAR] = 3;
  save->ints[AppData::SAVEI_MONTH] = 4;
  save->ints[AppData::SAVEI_WEEK] = 2;
  save->strs[AppData::SAVES_NAME] = String(u"Moved");
  const ByteArray game = save->ToByteArray();
  // The length 7 is given because the header's last byte is zero; without it the string would end
  // one byte early and the kind would be lost.
  const std::string code = Serve(std::string("save0\x02\x00", 7) + Piece(game));
  Receive(code);
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(game));
  // Year, month and week are packed in decimal: 3 * 10000 + 4 * 100 + 2 = 30402.
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], 30402);
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_SAVE1_MONEY], String(u"4242"));
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_SAVE1_NAME], String(u"Moved"));
  EXPECT_FALSE(standin_.Holds(code)) << "deleted once received";
  EXPECT_EQ(AnswerDialog(0), "受信完了しました。");
}

// The saves come with their copies: each mirror holds the new save and the
// backups of the game before are gone, so that a damaged new record falls
// back to the new game, never to the old one.
TEST_F(SupportReceive, AllRecordsAreCheckedThenWrittenWithTheirCopies) {
  // Even records are system saves and odd ones game saves, so every record, with the mirrors and
  // backups among them, begins with old content of the right sort.
  for (int32_t r = 0; r <= 5; ++r) {
    RecordStore::WriteRecord(0, r, r % 2 == 0 ? SystemSave(u"Old") : GameSave(1));
  }
  const ByteArray sys = SystemSave(u"New"), game = GameSave(2);
  // Only records 0 and 1 are sent. What the mirrors hold afterwards therefore comes from the
  // screen's own copying and not from the received data.
  Receive(Serve(std::string("save0\x02\xFF", 7) + Piece(sys) + Piece(game)));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, 0)), Vec(sys));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, 1)), Vec(game));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE_MIRROR)), Vec(sys));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE_MIRROR)), Vec(game));
  EXPECT_FALSE(RecordStore::OpenRecordStore(0)->ExistRecord(AppData::RSSYS_SYSSAVE_BACKUP));
  EXPECT_FALSE(RecordStore::OpenRecordStore(0)->ExistRecord(AppData::RSSYS_SAVE_BACKUP));
  EXPECT_EQ(AnswerDialog(0), "受信完了しました。\nアプリを終了します");
}

TEST_F(SupportReceive, DataThatDoesNotCheckWritesNothing) {
  const ByteArray oldSys = SystemSave(u"Old"), oldGame = GameSave(1);
  RecordStore::WriteRecord(0, 0, oldSys);
  RecordStore::WriteRecord(0, 1, oldGame);
  // A well-formed save whose aircraft is of a model the tables lack: it
  // passes as a record, but no continue could read it.
  SaveFixture unreadable;
  unreadable.planeIds = {5};
  // In the first two cases the system save ahead is good, so they show that it is not written when
  // the piece after it fails. The third announces 0x1000 = 4096 bytes and carries one.
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"a game save no continue reads",
       std::string("save0\x02\xFF", 7) + Piece(SystemSave(u"New")) + Piece(unreadable.Write())},
      {"a game save that is no save", std::string("save0\x02\xFF", 7) + Piece(SystemSave(u"New")) +
                                          Piece(ByteArray{1, 2, 3})},
      {"a piece longer than the data", std::string("save0\x02\x00\x00\x00\x10\x00", 12)},
      {"plain bytes that are no save", "garbage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Receive(Serve(c.data));
    EXPECT_EQ(form_->GetState(), SpForm::STATE_MAIN);
    EXPECT_EQ(Vec(RecordStore::ReadRecord(0, 0)), Vec(oldSys));
    EXPECT_EQ(Vec(RecordStore::ReadRecord(0, 1)), Vec(oldGame));
    EXPECT_EQ(AnswerDialog(0), "受信したデータを読み込めませんでした。");
    FormManager::ResetForTest();
  }
}

// Every file operation of the apply fails in turn, as a full disk would at
// that step: once the next start has finished what was left, the store
// holds every old record, and the screen said the data was not taken, or
// every new one; once no step fails, every record is new at once and the
// transfer is complete.
TEST_F(SupportReceive, AWriteThatFailsPartWayLeavesEveryOldRecordOrEveryNewOne) {
  std::vector<ByteArray> olds, news;
  for (int32_t r = 0; r <= 5; ++r) {
    // Each record has a value of its own on both sides, or at least differs between old and new,
    // so one record out of step makes the set equal to neither list.
    olds.push_back(r % 2 == 0 ? SystemSave(u"Old") : GameSave(100 + r));
    news.push_back(r % 2 == 0 ? SystemSave(u"New") : GameSave(200 + r));
  }
  std::string data("save0\x02\xFF", 7);
  for (const ByteArray& n : news) data += Piece(n);
  // Reads the records back through the store, which throws on damaged content, so a half-written
  // record also fails the test.
  const auto records = [] {
    std::vector<std::vector<uint8_t>> out;
    for (int32_t r = 0; r <= 5; ++r) out.push_back(Vec(RecordStore::ReadRecord(0, r)));
    return out;
  };
  std::vector<std::vector<uint8_t>> oldBytes, newBytes;
  for (int32_t r = 0; r <= 5; ++r) {
    oldBytes.push_back(Vec(olds[static_cast<size_t>(r)]));
    newBytes.push_back(Vec(news[static_cast<size_t>(r)]));
  }
  int32_t failed = 0;
  // Has no end condition: each round fails one file operation later than the last, and the loop
  // breaks in the first round where the whole apply runs without reaching the chosen step. The
  // bound of 400 ends it if that never comes.
  for (size_t step = 0;; ++step) {
    SCOPED_TRACE(step);
    ASSERT_LT(step, 400u);
    // Written afresh in every round, since the round before may have ended with the new records.
    for (int32_t r = 0; r <= 5; ++r) RecordStore::WriteRecord(0, r, olds[static_cast<size_t>(r)]);
    const auto io = testsupport::StoppingIo::AtStep(step, testsupport::StoppingIo::How::Fail);
    const std::string code = Serve(data);
    orvel::FileIo::Install(io);
    Receive(code);
    // Put back before any check, so that the finishing of the pending set and the reads below work
    // on a disk that no longer fails.
    orvel::FileIo::Install(nullptr);
    if (!io->Stopped()) {
      EXPECT_EQ(records(), newBytes);
      EXPECT_EQ(AnswerDialog(0), "受信完了しました。\nアプリを終了します");
      break;
    }
    RecordStore::OpenRecordStore(0)->FinishPendingSet();  // the next start
    const auto now = records();
    ASSERT_TRUE(now == oldBytes || now == newBytes) << "a mix";
    // A failure late in the apply can still end with every new record, once the pending set is
    // finished. The message is checked only where the old ones stayed.
    if (now == oldBytes) {
      ++failed;
      EXPECT_EQ(form_->GetState(), SpForm::STATE_MAIN);
      EXPECT_EQ(AnswerDialog(0), "受信したデータを読み込めませんでした。");
    }
    FormManager::ResetForTest();
  }
  EXPECT_GE(failed, 6) << "a stop inside each record's write";
}

// Platform type 0 takes received pads instead of records; the pads
// themselves keep nothing on this device.
class SupportPads : public SupportReceive {
 protected:
  void SetUp() override {
    SupportReceive::SetUp();
    orvel::Config::APPLI_TYPE = 0;
  }
};

TEST_F(SupportPads, PlatformTypeZeroTakesPadsAndWritesNoRecord) {
  const ByteArray sys = SystemSave(u"Old");
  RecordStore::WriteRecord(0, 0, sys);
  // All records of this platform type are scratch pad 0; no restart.
  Receive(Serve(std::string("save0\x00\xFF", 7) + Piece(ByteArray{7, 7, 7})));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, 0)), Vec(sys)) << "no record is written";
  EXPECT_EQ(AnswerDialog(0), "受信完了しました。");
  FormManager::ResetForTest();
  // Both pads, then the application ends.
  Receive(Serve(std::string("save0\x00\xFE", 7) + Piece(ByteArray{8, 8, 8}) + Piece(ByteArray{9, 9, 9})));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, 0)), Vec(sys)) << "no record is written";
  EXPECT_EQ(AnswerDialog(0), "受信完了しました。\nアプリを終了します");
}

TEST_F(SupportReceive, AnEmptyFileIsNotFoundAndStillDeleted) {
  // A size of zero gives no download steps, so the run ends without asking for a chunk, yet the
  // file is still deleted from the endpoint.
  const std::string code = Serve("");
  Receive(code);
  EXPECT_EQ(AnswerDialog(0), "ファイルが見つかりません。");
  EXPECT_EQ(form_->GetState(), SpForm::STATE_MAIN);
  EXPECT_FALSE(standin_.Holds(code));
}

TEST_F(SupportReceive, ARefusedSizeOrAShortChunkFailsTheRun) {
  // A code that names nothing on the stand-in.
  const std::string kept = Serve("kept");
  Receive("ZZZZZZZZZZZZ");
  // Button 1 declines the retry, so no worker is left running when the next part begins.
  EXPECT_EQ(AnswerDialog(1), "エラーが発生しました\nリトライしますか？");
  EXPECT_TRUE(standin_.Holds(kept)) << "another file is untouched";
  FormManager::ResetForTest();
  ServeLoopback(std::string(100, 'x'));
  {
    std::lock_guard lock(Seen().mutex);
    // The size query will answer 100 while the chunk brings two bytes. The run must fail on that
    // difference.
    Seen().shortChunk = "xx";
  }
  Receive("Abc12");
  EXPECT_EQ(AnswerDialog(1), "エラーが発生しました\nリトライしますか？");
  std::lock_guard lock(Seen().mutex);
  // A file that was not received whole stays on the endpoint, so that it can be fetched again.
  EXPECT_TRUE(Seen().deletes.empty());
}

TEST(SupportDecode, EachKindGivesItsRecordsAndItsEnd) {
  const ByteArray game = GameSave(8);
  auto piece = [](const ByteArray& a) {
    std::string out(4, '\0');
    const auto n = static_cast<uint32_t>(a.Length());
    // Shifts of 24, 16, 8 and 0 write the length with its highest byte first.
    for (int k = 0; k < 4; ++k) out[static_cast<size_t>(k)] = static_cast<char>(n >> (24 - 8 * k));
    return out + std::string(a.Data(), a.Data() + a.Length());
  };
  auto bytes = [](const std::string& s) {
    ByteArray out(static_cast<int32_t>(s.size()));
    for (size_t i = 0; i < s.size(); ++i) out[static_cast<int32_t>(i)] = static_cast<uint8_t>(s[i]);
    return out;
  };
  // The length that stands for an absent record; no bytes follow it.
  const std::string none("\xFF\xFF\xFF\xFF", 4);
  // The expected columns are the record numbers, the pad numbers and whether the application ends.
  // A single save lands in record 1 whatever slot it came from, an absent piece is skipped while
  // the next keeps its number, and an unknown kind gives nothing without an error.
  const struct {
    const char* what;
    int32_t type;
    std::string data;
    std::vector<int32_t> records;
    std::vector<int32_t> pads;
    bool restart;
  } cases[] = {
      {"a single save of slot 5", 2, std::string("save0\x02\x05", 7) + piece(game), {1}, {}, false},
      {"scratch pads", 2, std::string("save0\x02\xFE", 7) + piece(game) + piece(game), {}, {0, 1}, true},
      {"scratch pads, one none", 0, std::string("save0\x00\xFE", 7) + none + piece(game), {}, {1}, true},
      {"an unknown kind", 2, std::string("save0\x02\xFD", 7), {}, {}, false},
      {"bare bytes of a game save", 2, std::string(game.Data(), game.Data() + game.Length()), {1}, {}, false},
      {"all records, none present", 2, std::string("save0\x02\xFF", 7) + none, {}, {}, true},
      {"all records on platform type 0: scratch pad 0", 0, std::string("save0\x00\xFF", 7) + piece(game), {}, {0},
       false},
  };
  // Taken before the loop changes the platform type, which is global and would otherwise reach
  // other tests.
  testsupport::ConfigSnapshot config;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    orvel::Config::APPLI_TYPE = c.type;
    const auto received = SpForm::DecodeReceived(bytes(c.data), 6);
    std::vector<int32_t> ids, pads;
    // Only the numbers are compared here; the bytes written are checked by the tests that receive
    // through the screen.
    for (const auto& r : received.records) ids.push_back(r.first);
    for (const auto& p : received.pads) pads.push_back(p.first);
    EXPECT_EQ(ids, c.records);
    EXPECT_EQ(pads, c.pads);
    EXPECT_EQ(received.restart, c.restart);
  }
  EXPECT_THROW(SpForm::DecodeReceived(ByteArray(0), 6), std::exception);
  // Both pads are read before anything is written: a cut second piece
  // refuses the whole.
  orvel::Config::APPLI_TYPE = 0;
  // The second piece announces nine bytes and has one.
  EXPECT_THROW(SpForm::DecodeReceived(bytes(std::string("save0\x00\xFE", 7) + piece(game) +
                                            std::string("\x00\x00\x00\x09\x01", 5)),
                                      6),
               std::exception);
}

TEST_F(SupportReceive, ADebugBuildMayLoadTheEndpointsOwnFileAndDeletesNothing) {
  orvel::Config::DEBUG = true;
  ServeLoopback("");
  Open(std::make_shared<SpForm>());
  // Row 1 is the last of the two rows. In a debug build it asks about the endpoint's own file in
  // place of opening the code panel.
  form_->SetTouchValue(SpForm::TOUCH_SELECT, 1);
  Press(SpForm::KEY_SELECT);
  EXPECT_EQ(AnswerDialog(0), "'save.bin'をダウンロードしますか？");
  RunWorker();
  EXPECT_EQ(AnswerDialog(0), "ファイルが見つかりません。");
  std::lock_guard lock(Seen().mutex);
  ASSERT_FALSE(Seen().loads.empty());
  EXPECT_EQ(Seen().loads.front(), "save.bin");
  // The same empty file under an inquiry code would have been deleted; this one is left where it
  // is.
  EXPECT_TRUE(Seen().deletes.empty());
}

TEST_F(SupportReceive, AnInquiryCodeThatIsNoCodeSendsNothing) {
  const int64_t before = standin_.Server().RequestsSeen();
  Open(std::make_shared<SpForm>());
  form_->SetTouchValue(SpForm::TOUCH_SELECT, 1);
  Press(SpForm::KEY_SELECT);
  // In a query this text would add a delete parameter to the request. The check turns it down
  // before any worker starts, so the request count can be compared at once, without waiting.
  game::SpFormTestPeer::Entered(*form_, String(u"a&delete=b"));
  EXPECT_EQ(form_->GetState(), SpForm::STATE_MAIN);
  EXPECT_FALSE(form_->IsRunning());
  EXPECT_EQ(standin_.Server().RequestsSeen(), before);
}

}  // namespace
}  // namespace gametest
