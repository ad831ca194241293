/*
 * Runs the screen that moves a game between devices: it uploads the save for a data code, or takes
 * a code and installs the save behind it. Service calls run on a worker thread with a Job of its
 * own: ThreadStart creates it, run fills it, and Update passes the finished one to takeResult,
 * which changes the form and the stored transfer state. While a job is held, the menu is neither
 * drawn nor given keys. A form created with an order mode runs that one job and closes; otherwise
 * Init may first ask the player's account for a code, which the receive row then offers.
 */
#include "game/online/MigrationForm.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/Migration.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/PlayerCalendar.h"
#include "game/menus/SubForm.h"
#include "game/online/InputPanel.h"
#include "game/online/LoginForm.h"
#include "game/online/MigrationData.h"
#include "game/online/MyMigration.h"
#include "game/online/OrvelAccountConnect.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {

using orvel::Canvas;
using orvel::Graphics;
using orvel::Migration;

float F(int32_t v) { return static_cast<float>(v); }

// Data codes come from the service: letters and digits only.
bool PlainCode(const String& code) {
  // Null and empty codes fail too, so callers need no test of their own. The ranges are plain
  // ASCII: "Ab12" passes, while "Ab-12" or full-width digits do not.
  if (String::IsNullOrEmpty(code)) return false;
  for (const char16_t c : code.View()) {
    const bool ok = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (!ok) return false;
  }
  return true;
}

// Pads the parts of a date to two digits: 7 becomes "07" and 12 stays "12".
String Two(int32_t v) { return String(std::u16string(v < 10 ? u"0" : u"")) + orvel::JInteger::ToString(v); }

}  // namespace

// One worker run: the worker writes only here and sets `state` last.
struct MigrationForm::Job {
  int32_t mode = THMODE_START;
  // What run hands to the service for reading, cancelling and asking the state; the other modes
  // ignore it.
  String arg;
  String code;                          // THMODE_MIG_START: the data code
  MigrationData::Records records;       // THMODE_MIG_READ: checked and written
  int32_t number = 0;                   // THMODE_MIG_CANCEL, THMODE_MIG_STATE
  // User id, data code and time in seconds as text. It stays empty when the account has no usable
  // code, which is not a failure.
  std::optional<std::array<String, 3>> account;  // THMODE_MIG_ACCOUNTT
  String error;
  // 0 means that the failure did not come from the service; takeResult then shows a general
  // message instead of the error text.
  int32_t errorCode = 0;
  bool nothingToSend = false;  // THMODE_MIG_START: the device holds no game save
  // It starts as running, so the form counts as busy before the thread gets its first turn. As the
  // atomic is stored last, a reader that sees another value also sees the plain fields written
  // before it.
  std::atomic<int32_t> state{THSTATE_RUN};
  std::shared_ptr<orvel::JThread> thread;
};

MigrationForm::MigrationForm() : MyFormBase(FORMID_MIGRATION), mig_(MyMigration::GetInstance()) {}

std::shared_ptr<MigrationForm> MigrationForm::CreateMigration() { return std::make_shared<MigrationForm>(); }

std::shared_ptr<MigrationForm> MigrationForm::CreateMigrationThread(int32_t thMode, const String& arg) {
  auto form = std::make_shared<MigrationForm>();
  // The order is only noted here; Init starts it. Without an order the mode stays -1.
  form->thExeOrderMode_ = thMode;
  form->thExeOrderArg_ = arg;
  return form;
}

String MigrationForm::ToString() const { return String(u"MigrationForm:") + orvel::JInteger::ToString(state_); }

bool MigrationForm::Init() {
  MyFormBase::Init();
  state_ = STATE_MIGRATION;
  SetSoftLabel();
  // An order goes before the account lookup. The lookup needs a service instance with a login, a
  // logged-in account, and no account id already held.
  if (thExeOrderMode_ != -1) {
    ThreadStart(thExeOrderMode_, thExeOrderArg_);
  } else if (orvel::OrvelBase::HasInstance() && orvel::OrvelBase::GetInstance().IsLogin() && LoginForm::IsLogined() &&
             kaUserId_.IsEmpty()) {
    ThreadStart(THMODE_MIG_ACCOUNTT, String());
  }
  return true;
}

// A finished job keeps reporting its end state until takeResult drops it; after that the answer is
// THSTATE_NONE.
int32_t MigrationForm::GetThreadState() const { return thread_ ? thread_->state.load() : THSTATE_NONE; }

bool MigrationForm::IsMigrationStart() const {
  // 0 is what takeResult stores after a successful send; later numbers come from the service's
  // answers to a cancel or a state request.
  const int32_t state = mig_.GetInt(Migration::MIGSAVEI_MIGRATION_STATE);
  return state == 0 || state == 1;
}

int32_t MigrationForm::GetTouchValue(int32_t type, int32_t index) {
  // The upper 16 bits of a touch type name the key and the lower 16 may carry a row, so the whole
  // range belongs to the selection. Other types go to the base with the lower half cleared.
  if (type >= KEY_VALUE_MIGRATION_SELECT && type <= KEY_VALUE_MIGRATION_SELECT + 0xFFFF) return migrationSelect_;
  return MyFormBase::GetTouchValue(type & ~0xFFFF, index);
}

void MigrationForm::SetTouchValue(int32_t type, int32_t value) {
  if (type >= KEY_VALUE_MIGRATION_SELECT && type <= KEY_VALUE_MIGRATION_SELECT + 0xFFFF) {
    // Draw registers a row joined with the key, so the mask leaves the row: the key with 1 in its
    // lower half selects row 1.
    migrationSelect_ = value & 0xFFFF;
    return;
  }
  MyFormBase::SetTouchValue(type & ~0xFFFF, value);
}

void MigrationForm::SetSoftLabel() {
  // The labels are chosen by state_, so it must be set before this call, as Init does.
  const auto& labels = softLabels_[static_cast<size_t>(state_)];
  SetSoftLabel(labels[0], labels[1], -1, -1);
}

void MigrationForm::SetSoftLabel(int32_t left, int32_t right, int32_t soft3, int32_t soft4) {
  // An index of -1 gives an empty label; ThreadStart passes four of them to clear the bar while a
  // worker runs.
  const auto label = [](int32_t index) { return index == -1 ? String() : AppData::softLabels_[index]; };
  FormBase::SetSoftLabel(label(left), label(right), label(soft3), label(soft4));
}

void MigrationForm::FillArcRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r) {
  AppData::FillArcRect(g, x, y, w, h, r);
}

// The event itself is not looked at; rows are chosen through the touch areas that Draw registers.
bool MigrationForm::OnTouchEvent(const orvel::TouchEvent& /*e*/) { return true; }

void MigrationForm::ThreadInterrupt() {
  // Blocks the caller for about a second at most, ten rounds of 100 ms, and stops early once the
  // worker has ended. A worker may still be running on return, so the caller has to test the state
  // again.
  for (int32_t i = 0; i < 10 && thread_ && thread_->state.load() == THSTATE_RUN; ++i) {
    try {
      thread_->thread->Interrupt();
    } catch (const std::exception&) {
      // A worker that cannot be interrupted is still waited for.
    }
    orvel::JThread::Sleep(100);
  }
}

void MigrationForm::ThreadStart(int32_t thMode, const String& arg) {
  SetSoftLabel(-1, -1, -1, -1);
  // One worker at a time: the one before is interrupted and waited for.
  ThreadInterrupt();
  // A worker that outlasts the wait keeps its place and the new request is dropped; its result is
  // still taken by Update, which brings the labels back.
  if (thread_ && thread_->state.load() == THSTATE_RUN) return;
  auto job = std::make_shared<Job>();
  job->mode = thMode;
  job->arg = arg;
  thMode_ = thMode;
  // The thread shares ownership of the job and holds nothing of the form, so the form may go away
  // during a run. The job also owns the thread, so the reset after the run breaks that circle and
  // lets both be freed.
  job->thread = std::make_shared<orvel::JThread>([job]() mutable {
    run(*job);
    job.reset();
  });
  thread_ = job;
  thread_->thread->Start();
}

void MigrationForm::run(Job& job) {
  try {
    orvel::OrvelBase& service = OrvelService::GetInstance();
    switch (job.mode) {
      case THMODE_MIG_START: {
        // The payload is made before the service is called, so a device without a game save throws
        // here and no transfer is opened.
        const String code = service.ConnectMigrationStart(MigrationData::Make());
        // Checked before the code is kept or passed on to the account.
        if (!PlainCode(code)) throw orvel::IllegalFileException(u"the service answered no data code");
        job.code = code;
        OrvelAccountConnect::SendOrvelAccountMigData(code);
        break;
      }
      case THMODE_MIG_READ: {
        // Checked whole before anything is written or the transfer is
        // marked complete on the service.
        job.records = MigrationData::Check(MigrationData::ReadPieces(service.ConnectMigrationRead(job.arg)));
        // The write runs on the UI thread and the worker waits for it, so the records are in the
        // store before the next request.
        const MigrationData::Records records = job.records;
        orvel::IApplication::RunOnUiThread([records] { MigrationData::Write(records); }, true);
        // Comes last: a failed check or write throws past it, and the service does not hear that
        // the transfer is complete.
        service.ConnectMigrationComplete(job.arg);
        break;
      }
      // Both this and the next request answer a transfer state, which takeResult compares with the
      // stored one.
      case THMODE_MIG_CANCEL: job.number = service.ConnectMigrationCancel(job.arg); break;
      case THMODE_MIG_STATE: job.number = service.ConnectMigrationState(job.arg); break;
      case THMODE_MIG_ACCOUNTT: {
        const auto data = OrvelAccountConnect::GetOrvelAccountMigData();
        // No data or a malformed code leaves the account empty, yet the job succeeds; the receive
        // row then goes straight to the code panel.
        if (!data || !PlainCode((*data)[1])) break;
        const int64_t check = service.ConnectMigrationCheck((*data)[1], orvel::JInteger::ParseInt((*data)[0]));
        const int64_t time = orvel::JLong::ParseLong((*data)[2]);
        // The account's time and the service's time for the code must lie less than 60 seconds
        // apart: 1000000 against 1000059 is accepted, against 1000060 not. An answer below 1 is
        // refused whatever the time.
        if (check >= 1 && std::llabs(time - check) < 60) {
          job.account = std::array<String, 3>{(*data)[0], (*data)[1], orvel::JLong::ToString(check)};
        }
        break;
      }
      default: break;
    }
    job.state.store(THSTATE_SUCCEED);
  } catch (const std::exception& e) {
    job.error = String::FromUtf8(e.what() ? e.what() : "");
    // The exception's type does not leave this thread, so it is noted as a flag for takeResult.
    job.nothingToSend = dynamic_cast<const MigrationData::NothingToSend*>(&e) != nullptr;
    // The service's error belongs to this worker's connection.
    job.errorCode = orvel::Http::GetErrorCode();
    // The service's own text replaces that of the exception, and it is the one the player gets to
    // see.
    if (job.errorCode != 0) job.error = orvel::Http::GetErrorText();
    job.state.store(THSTATE_FAILURE);
  }
}

bool MigrationForm::Update() {
  MyFormBase::Update();
  // The only question of this screen is the send question (DLGID_MIG_START).
  if (dialog_ && dialog_->IsClosed()) {
    // The dialog is let go before its answer is handled, so one answer starts one job. Result 0 is
    // the first choice, yes.
    const auto dialog = dialog_;
    dialog_.reset();
    if (dialog->result_ == 0) ThreadStart(THMODE_MIG_START, String());
  }
  // Wraps to 0 instead of overflowing. It also counts while a worker runs, and drives the cursor's
  // animation in Draw.
  frame_ = frame_ == INT32_MAX ? 0 : frame_ + 1;
  const int32_t state = GetThreadState();
  // A running worker ends the update here, so no key can start a second action or leave the screen
  // meanwhile.
  if (state == THSTATE_RUN) return true;
  if (state == THSTATE_SUCCEED || state == THSTATE_FAILURE) {
    takeResult();
    return true;
  }
  // A result is taken even when another form lies on top, but keys are read only while this one is
  // the top form.
  if (!AppData::IsTopForm(this)) return true;
  Canvas& canvas = *canvas_;
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP) || canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
    // With two rows, up and down do the same: 0 becomes 1 and 1 becomes 0.
    migrationSelect_ = (migrationSelect_ + 1) % 2;
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    if (migrationSelect_ == 0) {
      // This just asks; the answer is picked up at the start of a later Update, which starts the
      // send.
      Push(OrvelText::LT(u"ゲームデータの移行を始めます"), OrvelText::LT(u"はい\tいいえ"));
    } else if (LoginForm::IsLogined() && kaTimeStamp_ >= 1) {
      // The account's time is in seconds and FormatDate takes milliseconds.
      date_ = FormatDate(kaTimeStamp_ * 1000);
      auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_YESNOCANCEL, OrvelText::LT(u"データ受信"));
      dialog->SetButtons(orvel::StringArray{OrvelText::LT(u"ｺｰﾄﾞ入力"), OrvelText::LT(u"いいえ"), OrvelText::LT(u"はい")});
      dialog->SetText(OrvelText::LT(
          u"最終更新[<0>]<br>オルベルアカウントに紐づいたデータが見つかりました。<br>このデータで復元しますか?", date_));
      // The answer may come after the form is gone, so the callback holds it weakly. The code is
      // copied and stays the one the question was about.
      std::weak_ptr<MigrationForm> self = weak_from_this();
      const String code = kaUserCode_;
      dialog->Show([self, code](int32_t answer) {
        const auto form = self.lock();
        if (!form) return;
        // The answers go by the places of the buttons, not by their usual meaning: BUTTON_CANCEL
        // is the one labelled yes and receives with the found code, BUTTON_YES is the code entry.
        // Other answers leave the menu as it is.
        if (answer == orvel::Dialog::BUTTON_CANCEL) form->ThreadStart(THMODE_MIG_READ, code);
        else if (answer == orvel::Dialog::BUTTON_YES) form->openCodePanel();
      });
    } else {
      openCodePanel();
    }
  } else if (apdat_->IsPushSoftLabel(SOFT_BACK)) {
    Pop(-1);
  }
  return true;
}

void MigrationForm::openCodePanel() {
  panel_ = std::make_shared<InputPanel>(OrvelText::LT(u"ﾃﾞｰﾀｺｰﾄﾞを入力して下さい"), String(u""), 12, 1,
                                        OrvelText::LT(u"ﾃﾞｰﾀｺｰﾄﾞ"));
  std::weak_ptr<MigrationForm> self = weak_from_this();
  panel_->Show(*canvas_, [self](const String& code) {
    const auto form = self.lock();
    if (!form) return;
    form->panel_.reset();
    // An empty entry starts nothing and the menu stays; any other text goes to the service as it
    // was typed.
    if (!String::IsNullOrEmpty(code)) form->ThreadStart(THMODE_MIG_READ, code);
  });
}

void MigrationForm::takeResult() {
  // The form gives up the job first, so it counts as idle for whatever is started or shown below,
  // while the local pointer keeps the results alive.
  const std::shared_ptr<Job> job = thread_;
  thread_.reset();
  Migration& migration = mig_;
  // The guard covers each of the returns below. The mode is cleared before the pop, so the order
  // is finished once.
  const sys::ScopeGuard reset([this] {
    // A one-step screen closes once its answer is handled.
    if (thExeOrderMode_ != -1) {
      thExeOrderMode_ = -1;
      Pop(-1);
    }
  });
  if (job->state.load() == THSTATE_FAILURE) {
    // The worker cleared the labels; a silent failure gives them back too,
    // or the menu could no longer be left with back.
    SetSoftLabel();
    // A state request that fails shows no message and leaves the stored state untouched.
    if (job->mode == THMODE_MIG_STATE) return;
    if (job->mode == THMODE_MIG_START) migration.SetInt(Migration::MIGSAVEI_FORCE_MIGRATION, 0);
    if (job->mode == THMODE_MIG_ACCOUNTT) return;  // no account data: the code panel
    // The message is chosen from the most exact to the least: no game to send, then the service's
    // own text, then a general error.
    if (job->nothingToSend) {
      Push(OrvelText::LT(MigrationData::NOTHING_TO_SEND_TEXT));
    } else {
      Push(job->errorCode != 0 && !String::IsNullOrEmpty(job->error) ? job->error
                                                                    : OrvelText::LT(u"エラーが発生しました"));
    }
    return;
  }
  switch (job->mode) {
    case THMODE_MIG_START:
      // State 0 and the code together record the open transfer; they are saved before the screen
      // closes.
      migration.SetInt(Migration::MIGSAVEI_MIGRATION_STATE, 0);
      migration.SetCode(job->code);
      OrvelService::GetInstance().Save();
      Pop(-1);
      break;
    case THMODE_MIG_READ: rebootAfterReceive(); break;
    case THMODE_MIG_CANCEL:
    case THMODE_MIG_STATE:
      // An unchanged state is not saved again. A changed one is stored, and any number but 0 also
      // clears the forced-migration entry.
      if (job->number != migration.GetInt(Migration::MIGSAVEI_MIGRATION_STATE)) {
        migration.SetInt(Migration::MIGSAVEI_MIGRATION_STATE, job->number);
        if (job->number != 0) migration.SetInt(Migration::MIGSAVEI_FORCE_MIGRATION, 0);
        OrvelService::GetInstance().Save();
      }
      break;
    case THMODE_MIG_ACCOUNTT:
      if (job->account) {
        // From here on the receive row offers this code, since its test asks for a time of at
        // least 1. Without account data the fields keep their values.
        kaUserId_ = (*job->account)[0];
        kaUserCode_ = (*job->account)[1];
        kaTimeStamp_ = orvel::JLong::ParseLong((*job->account)[2]);
      }
      break;
    default: break;
  }
  // ThreadStart blanked the labels, so they are restored after a success as well.
  SetSoftLabel();
}

// Reached once the worker has written the records and the service has confirmed; it drops what the
// form holds of the transfer and goes back to the boot form.
void MigrationForm::rebootAfterReceive() {
  AppData& app = AppData::GetInstance();
  app.LoadSystem(orvel::ByteArray());
  mig_.SetInt(Migration::MIGSAVEI_FORCE_MIGRATION, 0);
  auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_INFO, OrvelText::LT(u"完了"));
  dialog->SetText(OrvelText::LT(u"データの移行が完了しました。\nアプリを再起動します"));
  dialog->Show([](int32_t) {});
  orvel::OrvelBase::GetInstance().Reboot();
  app.PlayBgm(-1);
  migrationReboot_ = true;
  // The account's code and time are forgotten, so the transfer just received is not offered again.
  kaUserCode_ = String(u"");
  kaUserId_ = String(u"");
  kaTimeStamp_ = 0;
  LoginForm::ResetUsrObjId();
  // The boot takes its short path after a received transfer.
  if (MyMigration::RebootHook) MyMigration::RebootHook();
  // Comes after the resets and the hook, so the boot form starts with them done. Without a boot
  // form the current one stays.
  if (app.frmBoot_) FormManager::GetInstance().ChangeCurrentForm(app.frmBoot_, false);
}

void MigrationForm::FillBox(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, std::span<const int32_t> colors) {
  if (colors.empty()) return;
  // Every colour but the last is a frame one pixel wide, each one pixel further in; the last fills
  // what is left. Three colours on a 223 by 249 box give frames at 0 and 1 and a fill of 219 by
  // 245 from 2, 2.
  const auto n = static_cast<int32_t>(colors.size()) - 1;
  for (int32_t i = 0; i < n; ++i) {
    g.SetColor(colors[static_cast<size_t>(i)]);
    g.DrawRect(F(x + i), F(y + i), F(w - 1 - 2 * i), F(h - 1 - 2 * i));
  }
  const int32_t fill = colors.back();
  // A fill whose top byte, its alpha, is 0 is skipped and leaves the inside open. The unsigned
  // comparison matters because opaque colours are negative as int32_t.
  if (static_cast<uint32_t>(fill) > 0xFFFFFFu) {
    g.SetColor(fill);
    g.FillRect(F(x + n), F(y + n), F(w - 2 * n), F(h - 2 * n));
  }
}

const std::array<int32_t, 2>& MigrationForm::GetAnchorPos(int32_t object_w, int32_t object_h) {
  GameView& view = GameView::GetInstance();
  return GetAnchorPos(object_w, object_h, 0, 0, view.GetGameWidth(), view.GetGameHeight(), Graphics::ANCHOR_CENTER);
}

const std::array<int32_t, 2>& MigrationForm::GetAnchorPos(int32_t object_w, int32_t object_h, int32_t offSet_x,
                                                          int32_t offSet_y, int32_t drawArea_w, int32_t drawArea_h,
                                                          int32_t anchor) {
  int32_t x = 0;
  int32_t y = 0;
  // Halves are cut off: a 223 by 249 object in a 240 by 260 area goes to 8, 5.
  if ((anchor & Graphics::ANCHOR_CENTER) != 0) {
    x = (drawArea_w - object_w) / 2;
    y = (drawArea_h - object_h) / 2;
  }
  // The edge tests come after the centre and override it on their own axis, so centre with top is
  // centred across and flush with the top. With no flag both stay 0.
  if ((anchor & Graphics::ANCHOR_TOP) != 0) y = 0;
  if ((anchor & Graphics::ANCHOR_BOTTOM) != 0) y = drawArea_h - object_h;
  if ((anchor & Graphics::ANCHOR_LEFT) != 0) x = 0;
  if ((anchor & Graphics::ANCHOR_RIGHT) != 0) x = drawArea_w - object_w;
  // The result lives in a member that the next call overwrites, so a caller that needs it longer
  // must copy it, as Draw does.
  ancPos_ = {x + offSet_x, y + offSet_y};
  return ancPos_;
}

String MigrationForm::FormatDate(int64_t millis) {
  const AppData* app = AppData::Current();
  // Without game data no player zone is known and the time is shown with no offset.
  const int64_t offset = app ? detail::PlayerZoneOffset(*app) : 0;
  const detail::LocalDate d = detail::LocalCalendar(millis, offset);
  return orvel::JInteger::ToString(d.year) + u"/" + Two(d.month) + u"/" + Two(d.day) + u" " + Two(d.hour) + u":" +
         Two(d.minute) + u":" + Two(d.second);
}

void MigrationForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  GameView& view = GameView::GetInstance();
  const int32_t w = view.GetGameWidth();
  const int32_t h = view.GetGameHeight();
  const bool top = AppData::IsTopForm(this);
  if (GetThreadState() == THSTATE_RUN) {
    if (top) {
      g.PushFont(10);
      const sys::ScopeGuard font([&g] { g.PopFont(); });
      std::u16string text(OrvelText::LT(u"読込中").View());
      // Zero to three dots, one more every 20 counts of draw_: at 50 there are two, and at 80 it
      // starts again with none.
      text.append(static_cast<size_t>((draw_ / 20) % 4), u'.');
      g.SetColor(32, 32, 32);
      g.DrawString(String(text), F(w - 48), F(h - 8), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_BOTTOM);
    }
    return;
  }
  // Nothing more is drawn while a finished job waits to be taken, while another form is on top, or
  // for a one-step screen, which has no menu.
  if (thread_ || !top || thExeOrderMode_ != -1) return;
  const auto [bx, by] = GetAnchorPos(223, 249);
  // From here on all positions count from the box's corner; the guard takes the origin back on
  // leaving.
  g.PushOrigin(F(bx), F(by), false);
  const sys::ScopeGuard origin([&g] { g.PopOrigin(); });
  static constexpr std::array<int32_t, 3> kBox{static_cast<int32_t>(0xFFCDCDCD), static_cast<int32_t>(0xFF858585),
                                               static_cast<int32_t>(0xFFFFFFFF)};
  FillBox(g, 0, 0, 223, 249, kBox);
  g.SetColor(255, 235, 190);
  g.FillRect(2.0f, 2.0f, 219.0f, 17.0f);
  // The header's colour comes from its markup.
  orvel::TextLayout::Draw(g, OrvelText::LT(u"<co=60,100,200>◆ ゲームデータの移行方法 ◆</co>"), 111.0f, 5.0f,
                          static_cast<int32_t>(0xFF1E1E1E), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP, false);
  // The instructions over the box's upper part.
  const String platforms = orvel::Config::APPLI_TYPE == orvel::Config::APPLITYPE_IPHONE
                               ? String(u"iOS\t") + LT(u"異なるプラットフォーム")
                               : String(u"Android\tiOS");
  // The last line names the two systems that a game cannot move between; they come from the
  // tab-separated text above, this device's first.
  const String help = LT(
      u"① 現在プレイしている端末で\n「ゲームデータを送る」を選び、\n表示されるデータコードをメモします。\n\n② "
      u"移行先の端末でアプリを起動し\n「ゲームデータを受け取る」を選び、\nパスワードを入力してダウンロードします。\n\n<co="
      u"255,64,0>データコードの有効期限は1週間です\n移行元の端末ではプレイ出来なくなります\n<0>から<1>へのデータ移行は出来ません</co>",
      platforms);
  {
    g.PushFont(8);
    const sys::ScopeGuard font([&g] { g.PopFont(); });
    orvel::TextLayout::Draw(g, help, 5.0f, 25.0f, 213.0f, 167.0f, static_cast<int32_t>(0xFF1E1E1E), 0,
                            Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, false);
  }
  const auto icons = orvel::Orvellib::GetSeb(orvel::Orvellib::DATA_TRANSFER);
  const auto cursor = orvel::Orvellib::ScreenCursor();
  const auto pack = orvel::Orvellib::Resource();
  for (int32_t row = 1; row >= 0; --row) {
    const int32_t y = row == 1 ? 223 : 223 - 21;
    if (row == migrationSelect_) {
      g.SetColor(255, 153, 0);
      g.FillRect(14.0f, F(y - 6), 194.0f, 18.0f);
    }
    // If the icons are not loaded, the row still gets its text and touch area.
    if (icons && pack) pack->DrawSeb(g, 15.0f, F(y - 5), orvel::Orvellib::DATA_TRANSFER, row);
    g.SetColor(30, 30, 30);
    g.DrawString(OrvelText::LT(row == 1 ? u"ゲームデータを受け取る" : u"ゲームデータを送る"), 57.0f, F(y - 3),
                 Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    // The areas are 20 high and the rows 21 apart, so they do not overlap: 195 to 214 for sending,
    // 216 to 235 for receiving. SetTouchValue takes the row back out of the joined value.
    GameView::AddTouch(g, 3, 0, y - 7, 223, 20, row | KEY_VALUE_MIGRATION_SELECT);
    if (row == migrationSelect_ && cursor && pack) {
      // Mirrored at a quarter of its size about the point it is drawn at.
      g.PushMatrix(orvel::Matrix::Scale(-0.25f, 0.25f, 0, 0));
      const sys::ScopeGuard matrix([&g] { g.PopMatrix(); });
      // Each cursor frame lasts ten updates; the lower bound of 1 keeps the remainder from
      // dividing by zero when there are no frames.
      pack->DrawSeb(g, 5.0f, F(y), orvel::Orvellib::SCREEN_CURSOR,
                    (frame_ / 10) % std::max(1, cursor->GetMaxFrame()));
    }
  }
}

}  // namespace game
