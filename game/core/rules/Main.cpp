/*
 * Connects the game to the framework's application life cycle, from creation through each frame to
 * the end. Creation applies the service profile, prepares the canvas and the scene object, opens
 * the boot form and loads the text tables. Each update then runs the forms, the waiting routines
 * and the jingle countdown, and sets the frame rate. An exception from an update ends in one
 * handler, which chooses the dialog by whether a game is loaded and ends the application when no
 * form is left. Drawing errors are only logged.
 */
#include "game/core/Main.h"

#include "engine/host/Engine.h"
#include "engine/render/SceneObject.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/NotPermitException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/boot/SpForm.h"
#include "game/core/AnalyticsTracker.h"
#include "game/core/AppData.h"
#include "game/core/AppPlugin.h"
#include "game/core/FormManager.h"
#include "game/core/MyConfig.h"
#include "game/data/DataTable.h"
#include "game/core/Routines.h"
#include "game/online/FCMReceiver.h"
#include "game/online/LoginForm.h"
#include "game/online/MyTapjoy.h"

namespace game {

namespace {

using orvel::Dialog;

// Each line cut at tabs: no trimming, empty cells kept, no escapes.
orvel::TextRows Rows(const StringArray& lines, bool lineFeeds) {
  orvel::TextRows rows(lines.Length());
  for (int32_t i = 0; i < lines.Length(); ++i) {
    String line = lines[i];
    // Done before the split, so a backslash and n written in the file become a line break inside a
    // cell, not a new row.
    if (lineFeeds) line = orvel::StringUtil::Replace(line, u"\\n", u"\n");
    rows[i] = orvel::StringUtil::Split(line, u"\t", false, false, false);
  }
  return rows;
}

void ShowDialog(int32_t type, const String& title, const String& text, Dialog::OnFinishMethod onFinish = nullptr) {
  auto dialog = std::make_shared<Dialog>(type, title);
  dialog->SetText(text);
  dialog->Show(std::move(onFinish));
}

String DebugSuffix(const String& text) { return orvel::Config::DEBUG ? String(u"\n") + text : String(u""); }

}  // namespace

Main::Main() { Init(this); }

Main::~Main() {
  // Only the current application signs itself off; if another has taken its place, that one stays
  // registered.
  if (orvel::IApplication::GetCurrentApp() == this) Init(nullptr);
}

// Null when there is no application or it is of another class, so late callers must check.
Main* Main::GetInstance() { return dynamic_cast<Main*>(orvel::IApplication::GetCurrentApp()); }

const orvel::Config::Overrides* Main::GetConfiguration() const { return &MyConfig::Values(); }

orvel::FormManagerBase* Main::GetFormManager() { return &FormManager::GetInstance(); }

void Main::OnCreate() {
  // The configuration just applied set the build's product id; a service
  // profile's ids and hosts go over it before anything reads them.
  MyConfig::ApplyServiceProfile();
  orvel::IApplication::OnCreate();
  AppPlugin::Init(orvel::Language::Get(), orvel::Config::PRINT);
  SetViewport(240, 280);
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  canvas.SetBackground(orvel::Graphics::GetColorOfRGB(0, 0, 0));
  canvas.SetDisplayCurrent(this);
  // The application's scene object carries the offer wall, which the
  // application's start connects, and the push receiver, which the game's
  // start starts.
  auto main = engine::SceneObject::Find("Main");
  // Object and behaviours are looked up before they are made, so a second creation does not double
  // them. The offer wall is searched by its base class, which MyTapjoy is found under.
  if (!main) main = engine::SceneObject::Create("Main");
  if (!main->GetBehaviour<orvel::Tapjoy>()) main->AddBehaviour<MyTapjoy>();
  if (!main->GetBehaviour<FCMReceiver>()) main->AddBehaviour<FCMReceiver>();
  FormManager::GetInstance().ChangeCurrentForm(app.frmBoot_, false);
  LoadTextTables();
  // An existing key is kept; only an empty one is replaced.
  if (LoginForm::GetKey().Length() == 0) LoginForm::SetKey();
}

// Each table is replaced only when its file is in the archive. A read failure ends the loading but
// not the start, and tables already set stay.
void Main::LoadTextTables() {
  try {
    const ByteArray data = orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, AppData::RSRES_XLS);
    orvel::JarInflater jar(data);
    // A final line feed ends the last line: it adds no empty row.
    const StringArray softkeys = orvel::StringUtil::LoadStringArray(jar, u"softkey.txt");
    if (!softkeys.IsNull()) orvel::Language::SetSoftLabelTable(Rows(DataTable::Lines(softkeys), false));
    const StringArray texts = orvel::StringUtil::LoadStringArray(jar, u"text.txt");
    if (!texts.IsNull()) orvel::Language::SetTextTable(Rows(DataTable::Lines(texts), true));
  } catch (const std::exception& e) {
    if (orvel::Config::PRINT) orvel::Log::Info(&e);
  }
}

void Main::OnUpdate() {
  try {
    AppData::GetInstance();
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    FormManager& forms = FormManager::GetInstance();
    // Set before the forms run, so a rate set during Execute outlasts it. The settings further
    // down come later and override both; the last one reaches the engine.
    forms.SetTargetFps(20);
    forms.Execute();
    // Routines: the steps of work that waits across frames.
    Routines::Step();
    if (jingle_) {
      const int32_t state = jingle_->GetState();
      if (state == orvel::SoundBase::PAUSED || state == orvel::SoundBase::NO_DATA) {
        // The countdown runs only once the sound has stopped, and the old value is tested. A wait
        // of 20 therefore lasts 21 frames, about a second at 20 frames per second, before the
        // music's volume returns.
        const int32_t wait = jingleWait_;
        jingleWait_ = wait - 1;
        if (wait <= 0) SetJingle(nullptr, 20);
      }
    }
    if (orvel::Config::FPS_UNLIMITED) forms.SetTargetFps(120);
    if (orvel::Config::DEBUG_FAST && canvas.CheckKeyState(orvel::Canvas::KEY_4)) forms.SetTargetFps(400);
    if (orvel::Config::DEBUG_SLOW && canvas.CheckKeyState(orvel::Canvas::KEY_ASTERISK)) forms.SetTargetFps(2);
    engine::Engine::SetVSyncCount(0);
    engine::Engine::SetTargetFrameRate(forms.GetTargetFps());
  } catch (const std::exception& e) {
    handleFailure(e);
  }
}

// Three cases: a refused start, an error with a game loaded, and an error before that. The forms
// are removed in each, since running them again could raise the same error every frame.
void Main::handleFailure(const std::exception& e) {
  FormManager& forms = FormManager::GetInstance();
  AppData& app = AppData::GetInstance();
  const String text = sys::ExceptionText(e);
  if (const auto* notPermit = dynamic_cast<const orvel::NotPermitException*>(&e)) {
    ShowDialog(Dialog::DIALOG_INFO, u"確認",
               orvel::Language::TranslateText(u"起動できません。", false) + u"<br>" + notPermit->DisplayMessage());
    forms.RemoveAllForms();
  } else if (app.save_) {
    if (orvel::Config::PRINT) orvel::Log::Info(&e);
    std::u16string formList;
    // The names must be gathered before the forms are removed, or the log would not show which
    // screens were open.
    for (const auto& form : forms.GetForms()) formList += form->ToString().Units() + u"\n";
    app.AddErrorLog(text + u":" + String(formList));
    // Holding the pound key during the error opens the support screen.
    const int32_t keys = orvel::Canvas::GetInstance().GetKeypadState();
    forms.RemoveAllForms();
    // The support screen goes below the dialog, which stays answerable.
    if ((keys & orvel::Canvas::KEY_POUND) != 0) forms.Push(std::make_shared<SpForm>(e));
    // A save whose record went in says so: the game is not lost.
    const bool saved = dynamic_cast<const SavedWithoutCopiesException*>(&e) != nullptr;
    ShowDialog(Dialog::DIALOG_INFO, u"ｴﾗｰ",
               orvel::Language::TranslateText(saved ? u"ゲームは保存されましたが、控えを保存できませんでした。"
                                                    : u"エラーが発生しました。",
                                              false) +
                   DebugSuffix(text));
  } else {
    if (orvel::Config::PRINT) orvel::Log::Info(&e);
    if (app.sysSave_ && app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] == -1) {
      // The failed forms go at once: a form whose Init failed would run it
      // again in every frame while the question waits for its answer.
      forms.RemoveAllForms();
      askReport(text, SpForm::ReportStatus(e));
      // Leaves without the check for an empty form list, which would end the application while the
      // question is still open. The answer does that check itself.
      return;
    }
    if (!app.sysSave_) {
      // Without system data the player sees the error text itself; otherwise it appears only in a
      // debug build.
      ShowDialog(Dialog::DIALOG_INFO, u"ｴﾗｰ", orvel::Language::LT(u"エラーが発生しました。\n<0>", text));
    } else {
      ShowDialog(Dialog::DIALOG_INFO, u"ｴﾗｰ",
                 orvel::Language::TranslateText(u"エラーが発生しました。", false) + DebugSuffix(text));
    }
    forms.RemoveAllForms();
  }
  endIfEmpty();
}

// Before any game was saved: asks whether to send the error information.
void Main::askReport(const String& text, std::optional<int32_t> status) {
  // The answer comes in a later frame, when the exception no longer exists, so the text and status
  // are captured as copies.
  ShowDialog(Dialog::DIALOG_YESNO, u"ｴﾗｰ",
             u"エラーが発生しました。\n問題解決の為にエラー情報を送信して頂けませんか？\n（※個人情報は送信されません）",
             [text, status](int32_t answer) {
               if (answer == Dialog::BUTTON_YES) {
                 AppData& app = AppData::GetInstance();
                 try {
                   app.AddErrorLog(u"国ｺｰﾄﾞ:" + orvel::JLocale::GetDefault()->GetCountry() + u"\n");
                 } catch (const std::exception&) {
                   // The country is only a help.
                 }
                 app.AddErrorLog(u"e:" + text + u"\n");
                 // The query is cut off because its parameters do not belong in a report.
                 app.AddErrorLog(u"http_utl:" + WithoutQuery(orvel::Http::GetErrorUrl()) + u"\n");
                 app.AddErrorLog(u"http_err:" + orvel::Http::GetErrorText() + u"\n");
                 SpForm::Show(text, true, status);
                 return;
               }
               FormManager::GetInstance().RemoveAllForms();
               // The answer may come after the application object has gone.
               if (Main* main = Main::GetInstance()) main->endIfEmpty();
             });
}

void Main::endIfEmpty() {
  if (FormManager::GetInstance().GetFormsNum() == 0) Terminate();
}

String Main::WithoutQuery(const String& url) {
  if (url.IsNull()) return u"";
  // "list?id=5" becomes "list"; a null address becomes an empty text.
  const int32_t query = url.IndexOf(u'?');
  return query < 0 ? url : url.Substring(0, query);
}

void Main::OnSuspend() { AnalyticsTracker::DispatchPageView(); }

std::shared_ptr<orvel::FormBase> Main::MakeSupportForm() { return std::make_shared<SpForm>(); }

void Main::OnResume() {
  if (!LoginForm::flgLogin.load()) return;
  std::make_shared<LoginForm>(-1)->GetUsrObjIdFromSrv(LoginForm::GetKey());
}

namespace {
// Looked up afresh each time, because the scene object may already be gone when the application
// ends.
FCMReceiver* MainReceiver() {
  const auto main = engine::SceneObject::Find("Main");
  return main ? main->GetBehaviour<FCMReceiver>() : nullptr;
}
}  // namespace

void Main::OnStart() {
  if (FCMReceiver* receiver = MainReceiver()) receiver->Start();
}

void Main::OnDestroy() {
  if (FCMReceiver* receiver = MainReceiver()) receiver->OnApplicationQuit();
  AppPlugin::Finish();
}

void Main::OnDraw() {
  try {
    FormManager::GetInstance().OnDraw();
  } catch (const std::exception& e) {
    // A failed drawing leaves the forms in place, and the next frame tries again.
    orvel::Log::Info(&e);
  }
}

void Main::SetJingle(const std::shared_ptr<orvel::SoundBase>& sound, int32_t wait) {
  // Stored before the player is fetched, so the countdown in OnUpdate works without a player too.
  // The sound is not started here; that is up to the caller.
  jingle_ = sound;
  jingleWait_ = wait;
  const auto player = orvel::SoundPlayer::GetInstance();
  if (!player) return;
  int32_t volume = 0;
  if (!sound) {
    const AppData& app = AppData::GetInstance();
    // A jingle silences the background music. Passing null brings it back at the saved level,
    // where 3 gives 153, or at full volume without system data.
    volume = app.sysSave_ ? app.sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL] * 51 : orvel::SoundPlayer::MAX_VOLUME;
  }
  player->SetVolume(orvel::SoundPlayer::TYPE_BGM, volume);
}

std::shared_ptr<orvel::SoundBase> Main::GetJingle() { return jingle_; }

}  // namespace game
