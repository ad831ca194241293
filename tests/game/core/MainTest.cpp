// The game's application: start-up, the text tables and the handling of
// failures thrown out of a frame.

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>

#include "engine/host/Engine.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/NotPermitException.h"
#include "framework/app/Config.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/SpForm.h"
#include "game/core/Main.h"
#include "game/core/MyConfig.h"
#include "game/core/Routines.h"
#include "engine/render/SceneObject.h"
#include "game/online/FCMReceiver.h"
#include "game/online/LoginForm.h"
#include "tests/support/game/FakePushClient.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/ServiceProfileKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSupport.h"
#include "tools/jarpack/JarWriter.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::Main;
using orvel::Dialog;
using orvel::String;

// The name selects the table inside the archive, and the text is stored byte for byte, so tabs and
// line feeds in it reach the table reader unchanged.
jarpack::JarEntry Entry(const std::string& name, const std::string& text) {
  return {.name = name, .content = std::vector<uint8_t>(text.begin(), text.end()), .flag = 0, .size = std::nullopt};
}

// A form whose update fails with the given error.
class FailingForm final : public orvel::FormBase {
 public:
  explicit FailingForm(std::function<void()> fail) : orvel::FormBase(50), fail_(std::move(fail)) {}
  bool Init() override { return true; }
  bool Update() override {
    // When fail_ returns without throwing, the form goes on as usual and calls it again in its
    // next update.
    fail_();
    return true;
  }
  bool Finish() override { return true; }

 private:
  std::function<void()> fail_;
};

// A form that only stands in the stack.
class BottomForm final : public orvel::FormBase {
 public:
  BottomForm() : orvel::FormBase(51) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

class MainTest : public GameFolders {
 protected:
  void SetUp() override {
    GameFolders::SetUp();
    // Stored preferences would otherwise carry over from one test to the next, since they do not
    // belong to the Main object that each test makes.
    engine::PreferenceStore::DeleteAll();
  }
  void TearDown() override {
    // The current dialog is process-wide: a test's open dialog ends with it.
    if (auto dialog = Dialog::Current()) dialog->Finish();
    // The application goes before the language tables and the folders are reset, so its destructor
    // still finds what it was started with. The dialog is finished even earlier, while the
    // application that shows it exists.
    main_.reset();
    orvel::Language::ResetForTest();
    GameFolders::TearDown();
  }
  // The packaged resource archive "xls" with the given entries, scrambled
  // with the game's record key as the packaged data archives are.
  void Archive(const std::vector<jarpack::JarEntry>& entries) {
    // Call this before Start, which reads the tables from the file written here. The scramble
    // settings are installed by hand because no application has started yet and RecordKey is
    // needed for the encoding. Encode works in place, so data holds the scrambled bytes when it is
    // written.
    const auto bytes = jarpack::WriteJar(entries).bytes;
    orvel::ByteArray data(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), data.Data());
    game::MyConfig::InstallScrambleSettings();
    orvel::Encrypter::Encode(data, orvel::ScrambleSettings::RecordKey());
    testsupport::WriteFileBytes(temp_.Path() / "assets" / "Data" / "xls.dat", testsupport::VectorOf(data));
  }
  void Start() {
    main_ = std::make_unique<Main>();
    main_->OnComponentCreate();
    main_->OnComponentStart();
    // A failed ASSERT leaves just this helper and not the calling test, which then goes on with an
    // application that did not start properly. The boot error text in the message is the place to
    // look first.
    ASSERT_FALSE(main_->HasBootError()) << main_->GetBootErrorText().ToUtf8();
    // The system's own texts.
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    // The boot screen's start needs the boot packs, which these cases do not
    // ship: it leaves before its first frame, so each case meets only the
    // failure it makes.
    FormManager::GetInstance().RemoveAllForms();
  }
  // One frame as the host runs it: time passes, the update runs, and the
  // repaint re-arms the drawn top form.
  void Frame() {
    // Time moves by this step alone, so the length of a frame does not depend on the speed of the
    // machine.
    clock_->Advance(50);
    main_->OnUpdate();
    // The top form is fetched after the update, because the update may have pushed or removed
    // forms. Without the change back from MODE_DRAW a form would wait for a repaint that no host
    // performs here.
    auto top = FormManager::GetInstance().GetTopForm();
    if (top && top->GetProcessMode() == orvel::FormManagerBase::MODE_DRAW) {
      top->SetProcessMode(orvel::FormManagerBase::MODE_PREUPDATE);
    }
  }
  // A failure during one of the next frames.
  void FailNextFrame(std::function<void()> fail) {
    // The pushed form needs some frames before its first update, so up to five are run, and the
    // loop stops as soon as a dialog is open. It ends quietly when none appears, so callers check
    // Dialog::Current themselves.
    FormManager::GetInstance().Push(std::make_shared<FailingForm>(std::move(fail)));
    for (int i = 0; i < 5 && !Dialog::Current(); ++i) Frame();
  }
  // Answers the open dialog with its button `select` and lets it close.
  void Answer(int32_t select) {
    // The dialog must be the top form, otherwise the cast gives null and the helper stops. Button
    // 0 is the first one, yes in a yes/no dialog, and 1 is no. The frames afterwards let the
    // decision take effect, and they stop once no dialog is current.
    auto dialog = std::dynamic_pointer_cast<orvel::DialogForm>(FormManager::GetInstance().GetTopForm());
    ASSERT_NE(dialog, nullptr);
    dialog->SetSelect(select);
    dialog->Decide();
    for (int i = 0; i < 5 && Dialog::Current(); ++i) Frame();
  }
  String ErrorLog() { return AppData::GetInstance().sysSave_->strs[AppData::SYSSAVES_ERROR]; }

  // Members are destroyed in reverse order, so main_ goes first, then the scoped clock and the
  // clock itself. The application thus never outlives the clock it runs on.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  std::unique_ptr<Main> main_;
};

TEST_F(MainTest, TheStartScenesPushReceiverStartsAndQuitsWithTheApplication) {
  ScopedPushClient push;
  Archive({Entry("text.txt", "a")});
  Start();
  // The check stays pending until the test finishes it by hand, so the state before the answer can
  // be seen. The token subscription is tested after the answer has come.
  ASSERT_TRUE(push->CheckPending()) << "the start asks for the dependency check";
  EXPECT_TRUE(push->autoRegistration);
  push->FinishCheck(game::PushClient::DependencyStatus::Available);
  const auto scene = engine::SceneObject::Find("Main");
  ASSERT_NE(scene, nullptr);
  const game::FCMReceiver* receiver = scene->GetBehaviour<game::FCMReceiver>();
  ASSERT_NE(receiver, nullptr);
  EXPECT_TRUE(push->IsTokenSubscribed(*receiver));
  // OnDestroy is called directly, as the host would do, while the Main object still exists;
  // TearDown releases the object later.
  main_->OnDestroy();
  EXPECT_FALSE(push->IsTokenSubscribed(*receiver));
}

TEST_F(MainTest, HeadlessStartMakesTheScreensAndShowsTheBootScreen) {
  Archive({Entry("text.txt", "a")});
  Start();
  EXPECT_EQ(main_->GetViewport(), (std::array<int32_t, 2>{240, 280}));
  AppData& app = AppData::GetInstance();
  // The two arrays run in parallel: the form at an index must carry the id at the same index. A
  // new screen needs an entry in both and a higher loop bound.
  const game::FormPtr forms[] = {app.frmBoot_,  app.frmTitle_,  app.frmGame_,
                                 app.frmField_, app.frmBattle_, app.frmRunway_};
  const int32_t ids[] = {AppData::FORMID_BOOT,  AppData::FORMID_TITLE,  AppData::FORMID_GAME,
                         AppData::FORMID_FIELD, AppData::FORMID_BATTLE, AppData::FORMID_RUNWAY};
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(forms[i], nullptr) << i;
    EXPECT_EQ(forms[i]->GetId(), ids[i]) << i;
  }
  // Start has already asked for all forms to be removed, but no frame has run since, and the boot
  // form is still on top.
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), app.frmBoot_);
  EXPECT_EQ(main_->GetFormManager(), &FormManager::GetInstance());
  EXPECT_EQ(Main::GetInstance(), main_.get());
  EXPECT_TRUE(orvel::Config::GUI_DIALOG);
}

TEST_F(MainTest, AServiceProfileGivenBeforeTheStartWinsOverTheGamesConfiguration) {
  struct Case {
    const char* name;
    const char16_t* address;
    std::optional<uint32_t> mark;
  } cases[] = {{"an address without its closing slash, marked bodies", u"https://127.0.0.1:40123", 0x01020304u},
               {"unmarked bodies", u"https://127.0.0.1:40123/", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceProfileSettings kept;
    // The profile has to be given before Start, because the case is about which of the two wins:
    // the profile or the configuration that the start applies.
    game::MyConfig::UseServiceProfile(game::MyConfig::ServiceProfile{
        c.address, u"/data/standin/standin-ca.pem", 25, orvel::ByteArray{0x3a, 0x91, 0xc4}, c.mark});
    // The configuration the start applies sets the build's product id.
    orvel::Config::PID = 1;
    Archive({Entry("text.txt", "a")});
    Start();
    // PID was set to 1 above, so 25 can only have been put there during the start.
    EXPECT_EQ(orvel::Config::PID, 25);
    EXPECT_FALSE(game::MyConfig::SERVICE_OFFLINE);
    // The first case gives its address without the closing slash and the second with it. Both must
    // end up in this form, since the paths below are appended to the host directly.
    const String host = u"https://127.0.0.1:40123/";
    const std::pair<const char*, String> hosts[] = {
        {"service (development)", game::MyConfig::SERVICE_HOST_DEVELOP.Get()},
        {"service (public)", game::MyConfig::SERVICE_HOST_PUBLIC.Get()},
        {"common (development)", orvel::OrvelBase::COMMON_SERVER_DEVELOP.Get()},
        {"common (public)", orvel::OrvelBase::COMMON_SERVER_PUBLIC.Get()},
        {"coin log", orvel::OrvelBase::COINLOG_SERVER.Get()},
        {"backup (development)", orvel::OrvelBase::BACKUP_SERVER_DEVELOP.Get()},
        {"backup (public)", orvel::OrvelBase::BACKUP_SERVER_PUBLIC.Get()},
        {"measurement hits", orvel::analytics::AnalyticsTracker::HOSTS.Get()},
        {"news (development)", game::MyConfig::NEWS_HOST_DEVELOP.Get()},
        {"news (public)", game::MyConfig::NEWS_HOST_PUBLIC.Get()},
    };
    for (const auto& [name, value] : hosts) EXPECT_EQ(value, host) << name;
    // The framework builds these from its hosts while the game starts.
    EXPECT_EQ(orvel::Config::ORVEL_NOTIFICATION_SERVER.Get(), host + u"android/notification/cgi/");
    EXPECT_EQ(orvel::Config::ORVEL_ACOUNT_SERVER.Get(), host + u"web/");
    // The support screen's endpoint and the client's support transfers.
    EXPECT_EQ(orvel::Config::URL_SP.Get(), host + u"Tq4wZp8m/save.php?pid=25");
    EXPECT_EQ(orvel::OrvelBase::URL_SP(), host + u"Tq4wZp8m/save.php?pid=25");
    EXPECT_EQ(testsupport::VectorOf(orvel::ScrambleSettings::QueryKey()), (std::vector<uint8_t>{0x3a, 0x91, 0xc4}));
    // POST_MARK tells whether bodies are marked at all and POST_MARK_VALUE holds the mark. The
    // value is compared only when the case gives one, as it means nothing while the switch is off.
    EXPECT_EQ(orvel::Config::POST_MARK.load(), c.mark.has_value());
    if (c.mark) {
      EXPECT_EQ(orvel::Http::POST_MARK_VALUE.load(), *c.mark);
    }
    EXPECT_EQ(engine::WebRequest::GetSettings().trustedCaFile, String(u"/data/standin/standin-ca.pem"));
    // The old application must be gone before the next round. Start assigns a new one to main_,
    // and an assignment builds the new object before it destroys the old, so two would briefly
    // exist together.
    main_.reset();
  }
}

TEST_F(MainTest, TheSupportScreenOfTheControllerHoldIsTheSupportForm) {
  Archive({Entry("text.txt", "a")});
  Start();
  const std::shared_ptr<orvel::FormBase> support = main_->MakeSupportForm();
  EXPECT_NE(std::dynamic_pointer_cast<game::SpForm>(support), nullptr);
  EXPECT_NE(main_->MakeSupportForm(), support) << "a fresh screen each time";
}

TEST_F(MainTest, AFrameSwitchesVerticalSyncOffAndPacesTheEngineAtTheFormsRate) {
  Archive({Entry("text.txt", "a")});
  Start();
  const int32_t vSync = engine::Engine::GetVSyncCount();
  const int32_t rate = engine::Engine::GetTargetFrameRate();
  // These engine settings are process-wide. The guard puts them back on every way out of the test,
  // including a failed ASSERT.
  const auto restore = sys::ScopeGuard([vSync, rate] {
    engine::Engine::SetVSyncCount(vSync);
    engine::Engine::SetTargetFrameRate(rate);
  });
  engine::Engine::SetVSyncCount(engine::Engine::DEFAULT_VSYNC_COUNT);
  // 60 differs from the expected 20, so the check below passes only if the frame itself sets the
  // rate.
  engine::Engine::SetTargetFrameRate(60);
  Frame();
  EXPECT_EQ(engine::Engine::GetVSyncCount(), 0);
  EXPECT_EQ(engine::Engine::GetTargetFrameRate(), 20);
}

TEST_F(MainTest, AccountKeyIsMadeOnceFromTwelveHexDigits) {
  Archive({});
  Start();
  const String key = game::LoginForm::GetKey();
  ASSERT_EQ(key.Length(), 12);
  for (char16_t c : key.Units()) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')) << key.ToUtf8();
  // Dropping both the application and AppData clears what they hold in memory, so an equal key
  // after the second Start shows that it was stored and not made again.
  main_.reset();
  game::AppData::ResetForTest();
  Start();
  EXPECT_EQ(game::LoginForm::GetKey(), key);
  // Two fresh keys differ.
  game::LoginForm::SetKey();
  EXPECT_NE(game::LoginForm::GetKey(), key);
}

TEST_F(MainTest, TextTableInstallsWithoutSoftKeysAndTurnsBackslashNIntoLineFeeds) {
  // In the C++ literals \\n is a backslash and the letter n, as a table author types it, while the
  // last \n is a real line feed that ends the row. The tab separates the Japanese text from its
  // translation.
  Archive({Entry("text.txt", "行1\\n行2\tLine1\\nLine2\n")});
  Start();
  // Start selects Japanese, so the switch to English has to come after it.
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  orvel::Language::SetTranslateEnable(true);
  EXPECT_EQ(orvel::Language::TranslateText(u"行1\n行2", false), String(u"Line1\nLine2"));
}

TEST_F(MainTest, FinalLineFeedOfTheSoftKeysCostsNoTable) {
  // The line feed at the end leaves an empty piece after the last row. It must not spoil the
  // soft-key table, nor the text table installed beside it.
  Archive({Entry("softkey.txt", "決定\tOK\n"), Entry("text.txt", "はい\tYes\n")});
  Start();
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  orvel::Language::SetTranslateEnable(true);
  EXPECT_EQ(orvel::Language::TranslateSoftLabel(u"決定"), String(u"OK"));
  EXPECT_EQ(orvel::Language::TranslateText(u"はい", false), String(u"Yes"));
}

TEST_F(MainTest, FailureDuringPlayIsLoggedWithTheFormsAndShown) {
  Archive({});
  Start();
  AppData& app = AppData::GetInstance();
  app.InitSystemSaveData();
  // A game save in memory is what makes this a failure during play. The tests that leave save_
  // alone get a yes/no question for the same kind of exception.
  app.save_ = AppData::NewGameSave();
  FormManager::GetInstance().Push(std::make_shared<BottomForm>());
  FailNextFrame([] { throw sys::InvalidOperationException(u"broken"); });
  const auto dialog = Dialog::Current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle(), String(u"ｴﾗｰ"));
  EXPECT_EQ(dialog->GetText(), String(u"エラーが発生しました。"));
  const std::string log = ErrorLog().ToUtf8();
  // The log puts a colon after the exception's message, so the search covers the message and the
  // start of what follows it.
  EXPECT_NE(log.find("broken:"), std::string::npos) << log;
  EXPECT_NE(log.find("BottomForm\n"), std::string::npos) << log;
  EXPECT_NE(log.find("FailingForm\n"), std::string::npos) << log;
  EXPECT_LT(log.find("BottomForm\n"), log.find("FailingForm\n")) << "bottom first";
  // The log reached the system save.
  auto stored = AppData::NewSystemSave();
  // The record is read back into a fresh save object. Comparing with sysSave_ alone would not show
  // that the log had been written to storage.
  stored->Load(orvel::RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(stored->strs[AppData::SYSSAVES_ERROR], ErrorLog());
  // Every form but the dialog goes.
  Answer(0);
  EXPECT_EQ(FormManager::GetInstance().GetFormsNum(), 0);
  // A save whose record went in before a copy failed says the game is saved.
  FailNextFrame([] { throw game::SavedWithoutCopiesException(u"The game was saved; its copies were not: disk full"); });
  // The stack was empty before this second failure, so the dialog has to open without any other
  // form below it.
  ASSERT_NE(Dialog::Current(), nullptr);
  EXPECT_EQ(Dialog::Current()->GetText(), String(u"ゲームは保存されましたが、控えを保存できませんでした。"));
  Answer(0);
}

TEST_F(MainTest, MissingPermissionShowsItsNotice) {
  Archive({});
  Start();
  FailNextFrame(
      [] { throw orvel::NotPermitException(orvel::PermissionType::Storage, u"denied", u"保存できません", nullptr); });
  const auto dialog = Dialog::Current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle(), String(u"確認"));
  // The text joins a fixed first line with the exception's third argument. Its second argument,
  // denied, does not appear in the notice.
  EXPECT_EQ(dialog->GetText(), String(u"起動できません。\n保存できません"));
  EXPECT_EQ(dialog->GetType(), Dialog::DIALOG_INFO);
}

TEST_F(MainTest, BeforeAnySaveAYesWritesTheReportAndOpensSupport) {
  Archive({});
  Start();
  AppData& app = AppData::GetInstance();
  app.InitSystemSaveData();
  FailNextFrame([] { throw sys::InvalidOperationException(u"at title"); });
  const auto dialog = Dialog::Current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetType(), Dialog::DIALOG_YESNO) << dialog->GetText().ToUtf8();
  Answer(0);  // はい
  const std::string log = ErrorLog().ToUtf8();
  // find returns the first match, and e: is a very short label. A new line placed before the
  // country code with a word ending in e: would therefore move this position and break the order
  // check.
  const size_t country = log.find("国ｺｰﾄﾞ:"), error = log.find("e:"), url = log.find("http_utl:"),
               http = log.find("http_err:");
  ASSERT_NE(country, std::string::npos) << log;
  ASSERT_NE(error, std::string::npos) << log;
  ASSERT_NE(url, std::string::npos) << log;
  ASSERT_NE(http, std::string::npos) << log;
  EXPECT_TRUE(country < error && error < url && url < http) << log;
  EXPECT_NE(log.find("at title\n"), std::string::npos) << log;
  // Answer stops as soon as the dialog is gone; one more frame brings the support screen to the
  // top.
  Frame();
  auto top = std::dynamic_pointer_cast<game::SpForm>(FormManager::GetInstance().GetTopForm());
  ASSERT_NE(top, nullptr);
  // The flag separates this way to the support screen from the one during play with the pound key
  // held, where it is false.
  EXPECT_TRUE(top->IsBootFailed());
  EXPECT_EQ(FormManager::GetInstance().GetFormsNum(), 1);
}

TEST_F(MainTest, BeforeAnySaveANoRemovesEveryForm) {
  Archive({});
  Start();
  AppData::GetInstance().InitSystemSaveData();
  FailNextFrame([] { throw sys::InvalidOperationException(u"at title"); });
  ASSERT_NE(Dialog::Current(), nullptr);
  Answer(1);  // いいえ
  Frame();
  EXPECT_EQ(FormManager::GetInstance().GetFormsNum(), 0);
  // The report is written on a yes; after a no the log stays empty.
  EXPECT_EQ(ErrorLog(), String(u""));
}

TEST(MainHelpers, ReportAddressesCarryNoQuery) {
  const struct {
    const char16_t* url;
    const char16_t* want;
  } cases[] = {{u"https://h/x.php?uid=1&k=2", u"https://h/x.php"}, {u"https://h/x", u"https://h/x"}, {u"", u""}};
  // The cut falls at the question mark, so uid=1&k=2 goes with it and an address without one is
  // kept whole.
  for (const auto& c : cases) EXPECT_EQ(Main::WithoutQuery(c.url), String(c.want)) << String(c.url).ToUtf8();
  EXPECT_EQ(Main::WithoutQuery(String()), String(u""));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A jingle whose state the test sets.
class Jingle final : public orvel::SoundBase {
 public:
  // No real sound stands behind the jingle; GetState just returns the public field, which lets a
  // test end the playing at an exact frame.
  Jingle() : orvel::SoundBase(nullptr, orvel::SoundPlayer::TYPE_SE, 0) {}
  void Play(int32_t, bool) override {}
  void SetVolume(int32_t, bool) override {}
  void Stop() override {}
  int32_t GetState() override { return state; }
  int32_t state = PLAYING;
};

TEST_F(MainTest, JingleDucksTheMusicUntilItsWaitRunsOut) {
  Archive({});
  Start();
  AppData::GetInstance().InitSystemSaveData();
  AppData::GetInstance().sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL] = 4;
  const auto player = orvel::SoundPlayer::GetInstance();
  ASSERT_NE(player, nullptr);
  auto jingle = std::make_shared<Jingle>();
  // The second argument is the wait, counted in frames in which the jingle is not playing. The
  // music is silenced at once, before any frame has run.
  Main::SetJingle(jingle, 1);
  EXPECT_EQ(player->GetVolume(orvel::SoundPlayer::TYPE_BGM), 0);
  Frame();  // still playing
  EXPECT_EQ(Main::GetJingle(), jingle);
  // From here the wait counts down: the first frame takes it from 1 to 0 and still holds the
  // music, and the second finds it at 0 and releases it.
  jingle->state = orvel::SoundBase::PAUSED;
  Frame();  // wait 1 runs to 0
  EXPECT_EQ(Main::GetJingle(), jingle);
  EXPECT_EQ(player->GetVolume(orvel::SoundPlayer::TYPE_BGM), 0);
  Frame();  // the second frame not playing releases the music
  EXPECT_EQ(Main::GetJingle(), nullptr);
  // One volume level is worth 51, so the saved level 4 comes back as 204.
  EXPECT_EQ(player->GetVolume(orvel::SoundPlayer::TYPE_BGM), 4 * 51);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(MainTest, FailureDuringPlayWithThePoundKeyHeldLeavesTheSupportScreen) {
  Archive({});
  Start();
  AppData& app = AppData::GetInstance();
  app.InitSystemSaveData();
  app.save_ = AppData::NewGameSave();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  FailNextFrame([&canvas] {
    // The key goes down inside the failing update, right before the throw, so it is certainly held
    // when the failure is handled.
    canvas.KeyDown(orvel::Canvas::KEY_POUND, false);
    throw sys::InvalidOperationException(u"with pound");
  });
  ASSERT_NE(Dialog::Current(), nullptr);
  Answer(0);  // the dialog is on top of the support screen
  auto& forms = FormManager::GetInstance();
  // FailingForm is gone and the support screen remains once the dialog has closed.
  ASSERT_EQ(forms.GetFormsNum(), 1);
  auto support = std::dynamic_pointer_cast<game::SpForm>(forms.GetTopForm());
  ASSERT_NE(support, nullptr);
  EXPECT_FALSE(support->IsBootFailed());
  EXPECT_NE(support->GetError().ToUtf8().find("with pound"), std::string::npos);
}

}  // namespace
}  // namespace gametest

// A start that fails before any game was saved.
namespace gametest {
namespace {

// A form whose Init fails, counting its tries.
class FailingStartForm final : public orvel::FormBase {
 public:
  FailingStartForm() : orvel::FormBase(52) {}
  bool Init() override {
    // Counted before the throw, so a try that fails is counted as well.
    ++tries;
    throw orvel::IllegalFileException(u"load.dat: the packaged file is missing");
  }
  bool Update() override { return true; }
  bool Finish() override { return true; }
  int tries = 0;
};

TEST_F(MainTest, AStartThatFailsBeforeAnySaveAsksOnceAndIsNotTriedAgain) {
  Archive({});
  Start();
  AppData::GetInstance().InitSystemSaveData();
  auto form = std::make_shared<FailingStartForm>();
  FormManager::GetInstance().Push(form);
  // Unlike FailNextFrame this loop does not stop at the dialog. If the form were started again
  // behind it, the extra frames would raise tries above 1.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(form->tries, 1);
  const auto dialog = Dialog::Current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetType(), Dialog::DIALOG_YESNO);
  Answer(1);  // いいえ
  Frame();
  EXPECT_EQ(FormManager::GetInstance().GetFormsNum(), 0);
}

}  // namespace
}  // namespace gametest

// Back from the background after a page of the account link was opened.
namespace gametest {
namespace {

class MainResumeTest : public MainTest {
 protected:
  void SetUp() override {
    MainTest::SetUp();
    // The routine runner and flgLogin are static and outlive a test, so they are cleared both
    // before and after it; a leftover flag would make the next resume ask the server.
    game::Routines::ResetForTest();
    game::LoginForm::flgLogin = false;
  }
  void TearDown() override {
    game::Routines::ResetForTest();
    game::LoginForm::flgLogin = false;
    orvel::OrvelBase::SetOfflineMode(false);
    MainTest::TearDown();
  }
  // Started, with the account server on the loopback server.
  void StartOnline() {
    Archive({});
    Start();
    // These settings come after Start because the start applies the game's own configuration,
    // which could replace values set earlier.
    orvel::OrvelBase::SetOfflineMode(false);
    orvel::Config::HTTPS = false;  // the loopback server speaks plain HTTP
    orvel::Config::NUMB_SERVER.Set(String::FromUtf8(server_.Url("/ncmb/")));
  }
  std::string Asked() {
    // The request handler writes asked_ on a server thread, so reading takes the same lock, and
    // the text is copied while it is held.
    std::lock_guard lock(mutex_);
    return asked_;
  }

  testsupport::ConfigSnapshot config_;
  std::mutex mutex_;
  std::string asked_ = "(none)";
  // Declared last, so it is destroyed first: the handler captures this and uses mutex_ and asked_,
  // which must exist for as long as a request can arrive.
  testsupport::LoopbackServer server_{[this](httplib::Server& s) {
    s.Post("/ncmb/getUsrObjId.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      asked_ = req.get_param_value("keyword1");
      res.set_content("obj-7", "text/plain");
    });
  }};
};

TEST_F(MainResumeTest, AnOpenedAccountPageAsksTheServerForTheUserObjectIdOnResume) {
  StartOnline();
  const String key = game::LoginForm::GetKey();
  ASSERT_EQ(key.Length(), 12);
  // The flag stands for an account page that was opened, so no browser is needed. Pausing and
  // resuming then follow in the order the platform reports them.
  game::LoginForm::flgLogin = true;
  main_->OnPauseChange(true);
  main_->OnPauseChange(false);
  ASSERT_EQ(game::Routines::Count(), 1u) << "one routine on the runner";
  // Nothing else drives the runner here, so each turn steps it by hand until the routine has
  // received its answer and left the list.
  ASSERT_TRUE(testsupport::SpinUntil([] {
    game::Routines::Step();
    return game::Routines::Count() == 0;
  }));
  EXPECT_EQ(Asked(), key.ToUtf8()) << "the stored account key is sent";
  EXPECT_EQ(game::LoginForm::GetUsrObjId().ToUtf8(), "obj-7");
  // The flag is used up by this resume, so a later one without a newly opened page does not ask
  // again.
  EXPECT_FALSE(game::LoginForm::flgLogin.load());
}

TEST_F(MainResumeTest, WithoutAnOpenedPageResumeAsksNothing) {
  StartOnline();
  main_->OnPauseChange(true);
  main_->OnPauseChange(false);
  // With no routine queued there is no request to wait for, so the checks below can follow at
  // once; asked_ still holds its starting text.
  EXPECT_EQ(game::Routines::Count(), 0u);
  EXPECT_EQ(Asked(), "(none)");
  EXPECT_EQ(game::LoginForm::GetUsrObjId().ToUtf8(), "");
}

}  // namespace
}  // namespace gametest
