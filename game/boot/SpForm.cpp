/*
 * Runs the support screen: it sends the saved data with a text report to the support endpoint, or
 * downloads a file by an inquiry code and writes it to the store. Update drives three states: the
 * list, sending and receiving. A transfer runs on a worker thread that shares just a Transfer
 * object with the screen; its step lists and data are guarded by the Transfer's lock, and its two
 * atomic flags report the end. Finished steps leave the list, so a retry continues where the last
 * run stopped. Received data is decoded and checked in full before anything is written.
 */
#include "game/boot/SpForm.h"

#include "game/online/MigrationData.h"

#include <algorithm>
#include <cstring>

#include "engine/device/SystemInfo.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/ScratchPad.h"
#include "framework/platform/panel/MainPanel.h"
#include "game/online/InputPanel.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"
#include "framework/service/SupportTransfer.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

using orvel::ByteArray;
using orvel::Http;
using orvel::IllegalFileException;
using orvel::JString;
using orvel::RecordStore;
using orvel::StreamUtil;

constexpr int32_t WORKER_WAIT_MILLIS = 100;
constexpr const char16_t* VERSION = u"211";
constexpr int32_t LEFT_TOP = orvel::Graphics::ANCHOR_LEFT | orvel::Graphics::ANCHOR_TOP;
constexpr int32_t CENTER_TOP = orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_TOP;
constexpr int32_t RIGHT_TOP = orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_TOP;

String Num(int64_t v) { return JString::ValueOf(v); }

// Pads the date fields, which are not negative, to two digits: 7 gives 07 and 12 stays 12.
String Two(int32_t v) { return v < 10 ? String(u"0") + Num(v) : Num(v); }

// Tests the four letters alone; the digit MakePayload writes after them is read and skipped by
// DecodeReceived.
bool IsSave(const ByteArray& data) {
  return !data.IsNull() && data.Length() >= 4 && data[0] == 's' && data[1] == 'a' && data[2] == 'v' &&
         data[3] == 'e';
}

// The data loads into the typed record; otherwise the data is refused.
void CheckRecord(const std::shared_ptr<orvel::Property>& record, const ByteArray& data, int32_t rcId) {
  if (data.IsNull() || data.Length() == 0) throw IllegalFileException(u"record " + Num(rcId) + u": empty");
  try {
    record->Load(data);
  } catch (const std::exception&) {
    throw IllegalFileException(u"record " + Num(rcId) + u": not a save record");
  }
}

// The typed check of a record of store 0: the system-save records (0, 2,
// 4) and the game-save records (1, 3, 5); other records are kept as bytes.
void CheckStoreRecord(int32_t rcId, const ByteArray& data) {
  if (rcId > AppData::RSSYS_SAVE_MIRROR) return;
  // The parity of the id picks the record type: 3 % 2 is 1, so record 3 must load as a game save.
  CheckRecord(rcId % 2 == 0 ? AppData::NewSystemSave() : AppData::NewGameSave(), data, rcId);
}

// The pad opens this screen, without an error, when the web key is held on
// the title; the maker is installed as the program starts.
std::shared_ptr<orvel::FormBase> MakePadSupportScreen() { return std::make_shared<SpForm>(String(u"")); }
// The variable exists for its initializer, which registers the maker before main runs; the comma
// expression then yields true.
[[maybe_unused]] const bool g_padSupportScreen = (GamePad::SetSupportScreenMaker(&MakePadSupportScreen), true);

}  // namespace

SpForm::SpForm(const String& error, bool bootFailed, std::optional<int32_t> status)
    : MyFormBase(FORMID_SUPPORT), error_(error), bootFailed_(bootFailed) {
  // Without an error text_ stays unset, and Init offers the show-error row just when it is set.
  if (!String::IsNullOrEmpty(error)) text_ = MakeReportText(error, status);
}

SpForm::SpForm(const std::exception& failure, bool bootFailed)
    : SpForm(sys::ExceptionText(failure), bootFailed, ReportStatus(failure)) {}

SpForm::~SpForm() = default;

void SpForm::Show(const String& error, bool bootFailed, std::optional<int32_t> status) {
  FormManager& forms = FormManager::GetInstance();
  // The other forms go first, so the support screen is the one form on the stack.
  forms.RemoveAllForms();
  forms.Push(std::make_shared<SpForm>(error, bootFailed, status));
}

void SpForm::Show(const std::exception& failure, bool bootFailed) {
  Show(sys::ExceptionText(failure), bootFailed, ReportStatus(failure));
}

std::optional<int32_t> SpForm::ReportStatus(const std::exception& failure) {
  return orvel::SupportTransfer::ErrorStatus(failure);
}

String SpForm::ToString() const { return String(u"SpForm:") + Num(state_); }

String SpForm::MakeReportText(const String& error, std::optional<int32_t> status) {
  return orvel::SupportTransfer::ErrorText(error, status);
}

// Returns the code to use, or a null String when it is refused: null input, another character than
// an ASCII letter or digit, nothing left, or more than CODE_MAX characters. Backspace characters
// are dropped without removing the character before them, so a, b, backspace, 1 becomes ab1.
String SpForm::CheckCode(const String& code) {
  if (code.IsNull()) return String();
  std::u16string kept;
  for (char16_t c : code.View()) {
    if (c == u'\b') continue;
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return String();
    kept.push_back(c);
  }
  if (kept.empty() || static_cast<int32_t>(kept.size()) > CODE_MAX) return String();
  return String(kept);
}

String SpForm::DurationText(int64_t millis) {
  // A negative span, as after the clock was set back, counts as zero. The last element is in
  // milliseconds and prints as hundredths: 456 * 100 / 1000 gives 45.
  const auto e = AppData::GetTimeElements(std::max<int64_t>(millis, 0));
  return Num(e[4]) + u"日" + Format(int64_t{e[3]}, 2) + u"時" + Format(int64_t{e[2]}, 2) + u"分" +
         Format(int64_t{e[1]}, 2) + u"." + Format(int64_t{e[0] * 100 / 1000}, 2, u'0') + u"秒\n";
}

// --- the list -------------------------------------------------------------------------

void SpForm::addCommand(int32_t id, const String& label, int64_t size) {
  // A row is three strings: id, label and size in bytes. Update and Draw parse the numbers back,
  // and a size of -1 means that no size is drawn.
  commands_.push_back({Num(id), label, Num(size)});
}

bool SpForm::Init() {
  MyFormBase::Init();
  os_ = engine::SystemInfo::OperatingSystem();
  commands_.clear();
  select_ = 0;
  changeState(STATE_MAIN);
  const bool pads = orvel::Config::APPLI_TYPE == 0;
  int64_t size = 0;
  try {
    if (pads) {
      size = orvel::ScratchPad::GetSPSize(0, 0);
    } else {
      const auto store = RecordStore::OpenRecordStore(AppData::RS_SYSTEM);
      const int32_t n = store->GetNumRecords();
      // A negative record size adds nothing to the sum.
      for (int32_t i = 0; i < n; ++i) size += std::max(store->GetRecordSize(i), 0);
    }
  } catch (const std::exception&) {
    // A store that cannot be read must not keep the screen from opening, since it also serves
    // failed starts; the row then shows 0k.
    size = 0;
  }
  addCommand(CMD_SYSTEM, bootFailed_ ? LT(u"エラー情報を送信") : LT(u"全てのﾃﾞｰﾀを送信"), size);
  if (pads) {
    addCommand(CMD_ALL, String(u"まるごと送信"),
               int64_t{orvel::ScratchPad::GetSPSize(0, 0)} + orvel::ScratchPad::GetSPSize(1, 0));
  }
  if (orvel::Config::DEBUG && !text_.IsNull()) addCommand(CMD_SHOW_ERROR, String(u"エラー内容を表示する"), -1);
  // After a failed start the list offers no download.
  if (!bootFailed_) addCommand(CMD_INQUIRY, LT(u"お問合せコードを入力"), -1);
  const auto cal = orvel::JCalendar::GetInstance();
  cal->SetTimeInMillis(orvel::ClockTime::GetTime());
  // The date is taken once per Init, so retries of an upload carry the same one. MONTH counts from
  // 0, hence the + 1: March is 2 and prints as 03.
  date_ = Num(cal->Get(orvel::JCalendar::YEAR)) + u"." + Two(cal->Get(orvel::JCalendar::MONTH) + 1) + u"." +
          Two(cal->Get(orvel::JCalendar::DAY_OF_MONTH)) + u"_" + Two(cal->Get(orvel::JCalendar::HOUR_OF_DAY)) + u"." +
          Two(cal->Get(orvel::JCalendar::MINUTE)) + u"." + Two(cal->Get(orvel::JCalendar::SECOND));
  return true;
}

bool SpForm::Finish() {
  MyFormBase::Finish();
  return true;
}

int32_t SpForm::GetTouchValue(int32_t type, int32_t index) {
  // Draw registers row i as TOUCH_SELECT with i in the low 16 bits, so this range covers the rows.
  // Other types go to the base class with those low bits cleared.
  if (type >= TOUCH_SELECT && type <= 0x2FFFF) return select_;
  return MyFormBase::GetTouchValue(type & ~0xFFFF, index);
}

void SpForm::SetTouchValue(int32_t type, int32_t value) {
  if (type >= TOUCH_SELECT && type <= 0x2FFFF) {
    select_ = value;
    return;
  }
  MyFormBase::SetTouchValue(type & ~0xFFFF, value);
}

// Changes the state and the soft key labels together; writing state_ alone would leave the labels
// of the state before. The state is also the index into softLabels_, so a new state needs its own
// entry there.
void SpForm::changeState(int32_t state) {
  state_ = state;
  setSoftLabel();
}

void SpForm::setSoftLabel() {
  const auto& labels = softLabels_[static_cast<size_t>(state_)];
  MyFormBase::SetSoftLabel(labels[0], labels[1], -1, -1);
}

// Shows a message, or a question when buttons holds a tab between two labels. With the common pack
// loaded the game's own dialog is pushed; without it, as after a failed start, the platform dialog
// is used. Its answer is put into dialog_ as 0 for yes and 1 for no, so Update handles both kinds
// in one place.
void SpForm::showDialog(const String& text, const String& buttons) {
  const bool yesNo = !buttons.IsNull() && buttons.IndexOf(u'\t') >= 0;
  if (AppData::GetInstance().resCom_) {
    if (yesNo) {
      Push(text, buttons);
    } else {
      Push(text);
    }
    return;
  }
  auto dialog = std::make_shared<orvel::Dialog>(yesNo ? orvel::Dialog::DIALOG_YESNO : orvel::Dialog::DIALOG_INFO,
                                                String(u"メッセージ"));
  dialog->SetText(text);
  if (!yesNo) {
    dialog->Show([](int32_t) {});
    return;
  }
  waitDialog_ = true;
  // The dialog may outlive the screen, so its callback holds a weak reference and does nothing
  // once the screen is gone.
  std::weak_ptr<SpForm> self = weak_from_this();
  dialog->Show([self](int32_t answer) {
    const auto form = self.lock();
    if (!form) return;
    form->waitDialog_ = false;
    auto closed = std::make_shared<SubForm>(SubForm::TYPE_DIALOG);
    closed->result_ = answer == orvel::Dialog::BUTTON_YES ? 0 : 1;
    form->dialog_ = closed;
  });
}

bool SpForm::dialogClosed() const { return dialog_ && dialog_->IsClosed(); }

bool SpForm::IsRunning() const { return task_ && !task_->done.load(); }

// --- update -------------------------------------------------------------------------

bool SpForm::Update() {
  MyFormBase::Update();
  // An answer is handled before the state's own work. While sending or receiving it answers the
  // retry question; in the list it confirms the selected row.
  if (dialogClosed()) {
    const int32_t answer = dialog_->result_;
    dialog_.reset();
    if (state_ == STATE_SEND || state_ == STATE_RECV) {
      if (answer == 0) {
        // The task is kept for a retry, so finished steps are not repeated: if the third of five
        // steps fails, three are left and the display resumes at 40%. Refusing drops the task and
        // returns to the list.
        startWorker();
      } else {
        dropTask();
        changeState(STATE_MAIN);
      }
    } else if (answer == 0) {
      send_ = select_;
      const int32_t id = orvel::JInteger::ParseInt(commands_[static_cast<size_t>(send_)][0]);
      dropTask();
      changeState(id == CMD_INQUIRY ? STATE_RECV : STATE_SEND);
      startWorker();
    }
  }
  // Wraps before the signed counter can overflow, as the animations take it modulo small numbers.
  frame_ = frame_ == INT32_MAX ? 0 : frame_ + 1;
  if (state_ == STATE_RECV && task_ && taskMax_ == 0) {
    // A download's steps are known once the worker has its size.
    std::lock_guard lock(task_->lock);
    // Counts the steps of the whole file from its size, not those still in the list, since the
    // worker may have finished some before this frame.
    if (task_->recvSized) taskMax_ = static_cast<int32_t>(MakeRecvSteps(task_->data.Length()).size());
  }
  // The finished task stays in place while the retry question is open, so without this return the
  // question would be asked again on each frame.
  if (waitDialog_ || dialog_) return true;
  switch (state_) {
    case STATE_RECV:
      if (IsRunning() || !task_) break;
      if (task_->succeed.load()) {
        applyReceived();
      } else {
        askRetry();
      }
      break;
    case STATE_SEND: {
      if (IsRunning() || !task_) break;
      if (!task_->succeed.load()) {
        askRetry();
        break;
      }
      // Dropping the task first makes this branch run once: the state stays STATE_SEND until the
      // form is popped, and the test above ends on a missing task.
      dropTask();
      AppData& app = AppData::GetInstance();
      if (app.sysSave_) {
        app.sysSave_->strs[AppData::SYSSAVES_ERROR] = String(u"");
        // A failed write is dropped: the log is cleared at the next save.
        app.SaveSystem([](const std::exception&) {});
      }
      auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_INFO, String(u"完了"));
      dialog->SetText(Replace(LT(u"送信を完了しました。\nご協力ありがとうございます。<0>"), String(u"<0>"),
                              bootFailed_ ? String(u"") : LT(u"\nサポートへのご連絡も\nお願い致します。")));
      waitDialog_ = true;
      std::weak_ptr<SpForm> self = weak_from_this();
      dialog->Show([self](int32_t) {
        if (const auto form = self.lock()) {
          form->waitDialog_ = false;
          form->Pop(0);
        }
      });
      break;
    }
    case STATE_MAIN: {
      orvel::Canvas& canvas = orvel::Canvas::GetInstance();
      const auto n = static_cast<int32_t>(commands_.size());
      if (n == 0) break;
      // Moves with wrap-around; adding n before the modulo keeps the value from going negative:
      // with 3 rows, up from 0 gives (0 + 3 - 1) % 3 = 2.
      if (canvas.CheckKeyRepeat(KEY_UP)) select_ = (select_ + n - 1) % n;
      if (canvas.CheckKeyRepeat(KEY_DOWN)) select_ = (select_ + 1) % n;
      // A touch writes select_ without a range check, so it is brought into the list before it is
      // used as an index.
      select_ = std::clamp(select_, 0, n - 1);
      if (canvas.CheckKeyPulse(KEY_SELECT)) {
        const int32_t id = orvel::JInteger::ParseInt(commands_[static_cast<size_t>(select_)][0]);
        if (id == CMD_INQUIRY && orvel::Config::DEBUG) {
          // Debug builds may fetch the endpoint's own file instead.
          canvas.UpdateSoftLabel();
          auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_YESNO, String(u"※デバッグ※"));
          dialog->SetText(String(u"'save.bin'をダウンロードしますか？"));
          waitDialog_ = true;
          std::weak_ptr<SpForm> self = weak_from_this();
          dialog->Show([self](int32_t answer) {
            const auto form = self.lock();
            if (!form) return;
            form->waitDialog_ = false;
            if (answer == orvel::Dialog::BUTTON_YES) {
              // With an empty code runWorker asks for save.bin and sends no delete request
              // afterwards.
              form->recvDataId_ = String(u"");
              form->send_ = form->select_;
              form->dropTask();
              form->changeState(STATE_RECV);
              form->startWorker();
            } else {
              form->openCodePanel();
            }
          });
        } else if (id == CMD_INQUIRY) {
          canvas.UpdateSoftLabel();
          openCodePanel();
        } else if (id == CMD_SHOW_ERROR) {
          orvel::Canvas::ImeOnBlock(text_, 0, 1);
        } else if (bootFailed_) {
          startSend();
        } else if (id == CMD_ALL) {
          // Asks and nothing more; the sending starts in the dialog branch at the top of Update
          // when the answer is 0.
          showDialog(String(u"まるごと送信します"), String(u"はい\tいいえ"));
        } else if (id == CMD_SYSTEM) {
          showDialog(LT(u"全てのデータを送信します"), LT(u"はい\tいいえ"));
        }
      } else if (AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_BACK)) {
        Pop(0);
      }
      break;
    }
    default:
      break;
  }
  return true;
}

void SpForm::openCodePanel() {
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  panel_ = std::make_shared<InputPanel>(LT(u"サポート専用\nお問合せｺｰﾄﾞを入力して下さい"), recvDataId_,
                                                     CODE_MAX, 0, LT(u"お問合せｺｰﾄﾞ"));
  std::weak_ptr<SpForm> self = weak_from_this();
  panel_->Show(canvas, [self](const String& code) {
    if (const auto form = self.lock()) form->startRecv(code);
  });
}

void SpForm::askRetry() { showDialog(LT(u"エラーが発生しました\nリトライしますか？"), LT(u"はい\tいいえ")); }

void SpForm::startSend() {
  send_ = select_;
  // Without this an earlier task and folder would make startWorker reuse the old list; dropping
  // them has the report and payload made anew.
  dropTask();
  changeState(STATE_SEND);
  startWorker();
}

void SpForm::startRecv(const String& entered) {
  // A null text leaves the screen as it is, while a text CheckCode refuses gets a message.
  if (entered.IsNull()) return;
  const String code = CheckCode(entered);
  if (code.IsNull()) {
    showDialog(LT(u"お問合せｺｰﾄﾞが正しくありません"), String(u""));
    return;
  }
  // Kept in the screen for two later uses: a retry runs with it, and the code panel opens with it
  // filled in.
  recvDataId_ = code;
  send_ = select_;
  dropTask();
  changeState(STATE_RECV);
  startWorker();
}

// Lets go of the task; a worker still running holds its own reference and finishes on the old
// Transfer, whose result nobody reads. The null folder tells startWorker that the send list must
// be made.
void SpForm::dropTask() {
  task_.reset();
  taskMax_ = 0;
  folder_ = String();
}

// Starts a run of the current state, and does nothing while one is going on. A send list is made
// here, on the calling thread, and just when there is none yet; a retry comes with task and folder
// set and keeps the remaining steps.
void SpForm::startWorker() {
  if (IsRunning()) return;
  if (state_ == STATE_SEND && (!task_ || folder_.IsNull())) {
    try {
      MakeSendDataTask();
    } catch (const std::exception& e) {
      // A failed run: the retry question follows, and a retry makes the
      // list again.
      if (orvel::Config::PRINT) orvel::Log::Info(String(u"SpForm.MakeSendDataTask"), e);
      dropTask();
      // For the retry question to follow, a new Transfer has to start out as done and not
      // succeeded, because Update asks only about a task that is no longer running.
      task_ = std::make_shared<Transfer>();
      return;
    }
  }
  if (!task_) task_ = std::make_shared<Transfer>();
  const auto task = task_;
  // Both flags are reset before the thread starts; otherwise the next Update could take the result
  // of the run before for this one.
  task->done.store(false);
  task->succeed.store(false);
  const int32_t state = state_;
  const String code = recvDataId_;
  const String date = date_;
  const String folder = folder_;
  // The worker gets copies and does not capture the screen, so the screen may be closed during a
  // transfer.
  th_ = std::make_shared<orvel::JThread>([task, state, code, date, folder] {
    struct Done {
      Transfer& task;
      // Sets done on every way out of the worker, and after succeed has its final value, so
      // whoever sees done can rely on succeed.
      ~Done() { task.done.store(true); }
    } done{*task};
    runWorker(task, state, code, date, folder);
  });
  th_->Start();
}

void SpForm::MakeSendDataTask() {
  // Uses the row fixed in send_ when sending was chosen, so a later change of select_ does not
  // change what is sent.
  const int32_t id = orvel::JInteger::ParseInt(commands_.at(static_cast<size_t>(send_))[0]);
  const String report = makeReport(id);
  const ByteArray payload = MakePayload(id);
  // The folder name is made of the payload size in whole kilobytes, the country and VERSION: 5000
  // bytes give 4k, since the division rounds down.
  String folder =
      Num(payload.Length() / 1024) + u"k_" + orvel::JLocale::GetDefault()->GetCountry() + u"_" + VERSION;
  if (bootTimedOut_.load()) folder = folder + u"_timeout";
  auto task = std::make_shared<Transfer>();
  task->send = MakeSteps(report, payload);
  taskMax_ = static_cast<int32_t>(task->send.size());
  task_ = std::move(task);
  folder_ = folder;
}

// --- the worker ------------------------------------------------------------------------

String SpForm::makeReport(int32_t id) const {
  AppData& app = AppData::GetInstance();
  std::u16string out = u"dev=" + std::u16string(app.platform_.IsNull() ? u"" : app.platform_.View());
  out += u"\nver" + std::u16string(VERSION);
  out += u"\nos=" + std::u16string(os_.IsNull() ? u"" : os_.View());
  const String log = app.sysSave_ ? app.sysSave_->strs[AppData::SYSSAVES_ERROR] : String(u"");
  out += u"\nerr=" + std::u16string(log.IsNull() ? u"" : log.View()) + u"\n";
  String userId(u""), friendId(u"");
  try {
    userId = orvel::OrvelBase::GetInstance().GetUserId();
    // The user id is asked for first, so a failure here still leaves it in the report.
    friendId = orvel::OrvelBase::GetInstance().GetFriendId();
  } catch (const std::exception&) {
    friendId = String(u"");
  }
  out += u"ﾕｰｻﾞｰID:" + std::u16string(userId.IsNull() ? u"" : userId.View()) + u"\n";
  out += u"ﾌﾚﾝﾄﾞID:" + std::u16string(friendId.IsNull() ? u"" : friendId.View()) + u"\n";
  if (app.sysSave_ && app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] != -1) {
    try {
      auto save = AppData::NewGameSave();
      save->Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1));
      // The game's part is gathered in its own string and appended when it is complete, so a
      // failure halfway leaves no cut text in the report.
      std::u16string game;
      const String team = app.sysSave_->strs[AppData::SYSSAVES_TEAM_NAME];
      game += std::u16string(team.IsNull() ? u"" : team.View()) + u"\n";
      game += u"経過時間 " +
              std::u16string(DurationText(AppData::GetTimeMillis() - save->lngs[AppData::SAVEL_CREATE_TIME]).View());
      game += u"ﾌﾟﾚｲ時間 " + std::u16string(DurationText(save->lngs[AppData::SAVEL_PLAYTIME]).View());
      if (orvel::Config::DEBUG) {
        const String playLog = save->strs[AppData::SAVES_LOG];
        game += u"===== ﾌﾟﾚｲﾛｸﾞ =====\n" + std::u16string(playLog.IsNull() ? u"" : playLog.View()) +
                u"===================\n";
      }
      out += game;
    } catch (const std::exception&) {
      // Without a readable game save the report goes without its pieces.
    }
  }
  out += id == CMD_ALL ? u"all" : u"system";
  return String(out);
}

// Builds the file to upload: the letters save and a digit, a byte for the platform type, a byte
// for the kind, then the pieces. The kind is 0xFE for both scratch pads and 0xFF otherwise;
// DecodeReceived reads it as signed, so these come back as -2 and -1. The two methods have to keep
// the same layout.
ByteArray SpForm::MakePayload(int32_t id) {
  const auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::Write(out, ByteArray{'s', 'a', 'v', 'e', '0'});
  const int32_t type = orvel::Config::APPLI_TYPE.load();
  StreamUtil::WriteByte(out, static_cast<uint8_t>(type & 0xFF));
  StreamUtil::WriteByte(out, static_cast<uint8_t>(id == CMD_ALL ? 0xFE : 0xFF));
  if (id == CMD_ALL || type == 0) {
    // The scratch pads of platform type 0.
    const int32_t pads = id == CMD_ALL ? 2 : 1;
    for (int32_t p = 0; p < pads; ++p) {
      StreamUtil::Write(out, orvel::ScratchPad::ReadByteArray(p, 0, orvel::ScratchPad::GetSPSize(p, 0)), true);
    }
    return out->ToByteArray();
  }
  const auto store = RecordStore::OpenRecordStore(AppData::RS_SYSTEM);
  const int32_t n = store->GetNumRecords();
  for (int32_t i = 0; i < n; ++i) {
    ByteArray record;
    try {
      if (store->ExistRecord(i)) record = store->ReadRecord(i);
    } catch (const std::exception&) {
      record = ByteArray();  // damaged: sent as none, the rest still goes
    }
    // A missing or damaged record is still written, as a null piece: the position in the file is
    // the record id, and leaving one out would shift all that follow.
    StreamUtil::Write(out, record, true);
  }
  return out->ToByteArray();
}

std::vector<SpForm::SendStep> SpForm::MakeSteps(const String& report, const ByteArray& payload) {
  const std::string utf8 = report.IsNull() ? std::string() : report.ToUtf8();
  ByteArray info(static_cast<int32_t>(utf8.size()));
  // The copy is skipped for an empty report, where there are no bytes to point at.
  if (!utf8.empty()) std::memcpy(info.Data(), utf8.data(), utf8.size());
  return orvel::SupportTransfer::MakeTasks(info, payload, CHUNK_SIZE);
}

std::vector<SpForm::RecvStep> SpForm::MakeRecvSteps(int32_t size) {
  // Depends on the size alone, so Update can work out the full number of steps while the worker is
  // using up its own list.
  return orvel::SupportTransfer::MakeChunks(size, CHUNK_SIZE);
}

// One run on the worker thread. Progress goes to the Transfer step by step, and any exception ends
// the run as failed with the remaining steps still listed. It touches no member of the screen.
void SpForm::runWorker(const std::shared_ptr<Transfer>& task, int32_t state, String code, String date,
                       String folder) {
  using orvel::SupportTransfer;
  try {
    orvel::JThread::Sleep(WORKER_WAIT_MILLIS);
    const String base = orvel::Config::URL_SP.Get() + u"&ver=" + VERSION;
    if (state == STATE_RECV) {
      const String file = String::IsNullOrEmpty(code) ? String(u"save.bin") : orvel::URLEncoder::Encode(code) + u".bin";
      const String address = base + u"&load=" + file;
      bool sized = false;
      {
        std::lock_guard lock(task->lock);
        sized = task->recvSized;
      }
      // On a retry the size is already known; asking again would replace the buffer and the step
      // list and lose the parts that have arrived.
      if (!sized) {
        // The screen tells an empty file apart; a code that names nothing
        // is a failed run like any other refusal.
        const std::optional<int32_t> size = SupportTransfer::AskSize(address);
        if (!size) throw sys::IOException(u"the endpoint refused the download");
        // Checked before the buffer is allocated, so the announced size cannot ask for more than
        // RECV_MAX bytes.
        if (*size > RECV_MAX) throw IllegalFileException(u"the endpoint announced no usable size");
        // The three fields change under one lock, so Update never sees recvSized set before the
        // data has its full length.
        std::lock_guard lock(task->lock);
        task->recv = MakeRecvSteps(*size);
        task->data = ByteArray(*size);
        task->recvSized = true;
      }
      SupportTransfer::Fetch(
          address,
          [&]() -> std::optional<RecvStep> {
            std::lock_guard lock(task->lock);
            if (task->recv.empty()) return std::nullopt;
            return task->recv.front();
          },
          [&](const RecvStep& step, const ByteArray& bytes) {
            std::lock_guard lock(task->lock);
            std::memcpy(task->data.Data() + step.offset, bytes.Data(), static_cast<size_t>(step.length));
            // A step leaves the list after its bytes are in place, so a run that fails before this
            // point fetches it again.
            task->recv.erase(task->recv.begin());
          });
      // The file is deleted on the endpoint after its last part has arrived. If this request
      // throws, a retry finds no part left to fetch and comes back to it.
      if (!String::IsNullOrEmpty(code)) {
        Http::Connect(base + u"&delete=" + orvel::URLEncoder::Encode(code) + u".bin", ByteArray(), true);
      }
    } else {
      if (!Jp()) {
        try {
          const String url = orvel::Config::URL_SP.Get();
          const int32_t at = url.IndexOf(u"save.php");
          if (at >= 0) {
            // Swaps the script name and keeps what stands around it; 8 is the length of save.php.
            Http::Connect(url.Substring(0, at) + u"test.php" + url.Substring(at + 8), ByteArray(), true);
          }
        } catch (const std::exception&) {
          // Only a check of the way; the upload goes on.
        }
      }
      SupportTransfer::Send(
          base, u"&date=(" + orvel::URLEncoder::Encode(date) + u")_" + orvel::URLEncoder::Encode(folder),
          [&]() -> std::optional<SendStep> {
            std::lock_guard lock(task->lock);
            if (task->send.empty()) return std::nullopt;
            return task->send.front();
          },
          [&] {
            std::lock_guard lock(task->lock);
            // Removed after the step has gone out, which is what lets a retry go on with the first
            // unsent one.
            task->send.erase(task->send.begin());
          });
    }
    task->succeed.store(true);
  } catch (const std::exception& e) {
    task->succeed.store(false);
    // The report stays out of the log; only what failed.
    if (orvel::Config::PRINT) orvel::Log::Info(String(u"SpForm.Run"), e);
  }
}

// --- received data -----------------------------------------------------------------------

void SpForm::applyReceived() {
  ByteArray data;
  {
    // The inner scope releases the lock before dropTask, which may destroy the Transfer and with
    // it the mutex. The local data keeps the bytes.
    std::lock_guard lock(task_->lock);
    data = task_->data;
  }
  dropTask();
  const int32_t n = data.IsNull() ? 0 : data.Length();
  // An empty file counts as a finished download, so it is told apart here and reported as not
  // found.
  if (n == 0) {
    auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_INFO, LT(u"失敗"));
    dialog->SetText(LT(u"ファイルが見つかりません。"));
    waitDialog_ = true;
    std::weak_ptr<SpForm> self = weak_from_this();
    dialog->Show([self](int32_t) {
      if (const auto form = self.lock()) {
        form->waitDialog_ = false;
        form->changeState(STATE_MAIN);
      }
    });
    return;
  }
  AppData& app = AppData::GetInstance();
  try {
    const auto store = RecordStore::OpenRecordStore(AppData::RS_SYSTEM);
    // Decoding comes before writing, so a damaged file throws while the store is still untouched.
    const Received received = DecodeReceived(data, store->GetNumRecords());
    WriteReceived(received);
    // Set just for a file that holds a single game save. The system save then keeps its own
    // record, and its summary of the save has to be brought in line.
    if (received.gameSave) {
      try {
        const auto& record = *received.gameSave;
        if (app.sysSave_) {
          // Packs the game date into one number: year 3, month 11, week 2 gives 30000 + 1100 + 2 =
          // 31102.
          app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] = record.ints[AppData::SAVEI_YEAR] * 10000 +
                                                             record.ints[AppData::SAVEI_MONTH] * 100 +
                                                             record.ints[AppData::SAVEI_WEEK];
          app.sysSave_->strs[AppData::SYSSAVES_SAVE1_MONEY] = Num(record.lngs[AppData::SAVEL_MONEY]);
          app.sysSave_->strs[AppData::SYSSAVES_SAVE1_NAME] = record.strs[AppData::SAVES_NAME];
          // A failed write is dropped as well.
          app.SaveSystem([](const std::exception&) {});
        }
      } catch (const std::exception&) {
        // The summary follows at the next save.
      }
    }
    finishReceived(received.restart);
  } catch (const std::exception& e) {
    if (orvel::Config::PRINT) orvel::Log::Info(String(u"SpForm.Receive"), e);
    changeState(STATE_MAIN);
    auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_INFO, LT(u"失敗"));
    dialog->SetText(LT(u"受信したデータを読み込めませんでした。"));
    dialog->Show([](int32_t) {});
  }
}

// Turns a downloaded file into the records or pads to write, without writing anything. A file
// without the save header, or shorter than its 7 bytes, is taken whole as a game save. Otherwise
// the kind byte decides: 0 or more holds one game save, -1 the store's records or the first pad,
// -2 both pads. Empty data and records that do not load throw.
SpForm::Received SpForm::DecodeReceived(const ByteArray& data, int32_t storeRecords) {
  Received out;
  const int32_t n = data.IsNull() ? 0 : data.Length();
  if (n == 0) throw IllegalFileException(u"no data");
  if (n < 7 || !IsSave(data)) {
    auto record = AppData::NewGameSave();
    CheckRecord(record, data, AppData::RSSYS_SAVE1);
    out.records.emplace_back(AppData::RSSYS_SAVE1, data);
    out.gameSave = record;
    return out;
  }
  const auto in = std::make_shared<orvel::ByteArrayInputStream>(data);
  StreamUtil::Read(in, 4);
  // Skips the digit after the letters and the platform type, neither of which is examined.
  StreamUtil::ReadByte(in);
  StreamUtil::ReadByte(in);
  const int8_t kind = StreamUtil::ReadByte(in);
  if (kind >= 0) {
    const ByteArray save = StreamUtil::Read(in, true);
    auto record = AppData::NewGameSave();
    CheckRecord(record, save, AppData::RSSYS_SAVE1);
    out.records.emplace_back(AppData::RSSYS_SAVE1, save);
    out.gameSave = record;
    return out;
  }
  const bool pads = orvel::Config::APPLI_TYPE == 0;
  if (kind == -1 && !pads) {
    // The loop index is the record id, so it also advances over null pieces, whose records are
    // left as they are. Pieces beyond the store's own number of records are not read.
    for (int32_t i = 0; i < storeRecords && in->Available() > 0; ++i) {
      const ByteArray piece = StreamUtil::Read(in, true);
      if (piece.IsNull()) continue;
      CheckStoreRecord(i, piece);
      out.records.emplace_back(i, piece);
    }
    // Record 0 last, so a cut write leaves the old system save.
    std::stable_sort(out.records.begin(), out.records.end(), [](const auto& a, const auto& b) {
      // Sorts id 0 as the largest value: 0, 1, 2, 3 is written as 1, 2, 3, 0.
      return (a.first == 0 ? INT32_MAX : a.first) < (b.first == 0 ? INT32_MAX : b.first);
    });
    out.restart = true;
    return out;
  }
  if (kind == -1 || kind == -2) {
    // Scratch pad 0 (all records on platform type 0), or pads 0 and 1; every
    // piece is read before anything is written. Off platform type 0 the
    // pads keep nothing.
    const int32_t count = kind == -1 ? 1 : 2;
    for (int32_t p = 0; p < count; ++p) {
      const ByteArray piece = StreamUtil::Read(in, true);
      if (!piece.IsNull()) out.pads.emplace_back(p, piece);
    }
    out.restart = kind == -2;
    return out;
  }
  // Any other kind writes nothing.
  return out;
}

void SpForm::WriteReceived(const Received& received) {
  // A game save is taken only when it reads as a continue reads it, as a
  // transfer's is; then all or nothing, as a transfer: the old game or the
  // new one.
  for (const auto& [rcId, bytes] : received.records) {
    if (rcId == AppData::RSSYS_SAVE1) AppData::GetInstance().CheckGameSave(bytes);
  }
  MigrationData::WriteWithCopies(received.records);
  // The scratch pads keep nothing on this device, so a pad write cannot
  // fail and leaves nothing to put back.
  for (const auto& [pad, bytes] : received.pads) orvel::ScratchPad::WriteByteArray(pad, 0, bytes);
}

// Reports success, then either closes all forms or just this screen once the message is dismissed.
void SpForm::finishReceived(bool restart) {
  auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_INFO, LT(u"完了"));
  dialog->SetText(
      Replace(LT(u"受信完了しました。<0>"), String(u"<0>"), restart ? LT(u"\nアプリを終了します") : String(u"")));
  waitDialog_ = true;
  std::weak_ptr<SpForm> self = weak_from_this();
  dialog->Show([self, restart](int32_t) {
    const auto form = self.lock();
    if (form) form->waitDialog_ = false;
    // Does not depend on the screen: the forms have to be closed even when this one is already
    // gone, while a plain pop needs it.
    if (restart) {
      FormManager::GetInstance().RemoveAllForms();
    } else if (form) {
      form->Pop(0);
    }
  });
}

// --- drawing -------------------------------------------------------------------------------

void SpForm::Draw(orvel::Graphics& g) {
  MyFormBase::Draw(g);
  GameView& view = GameView::GetInstance();
  view.BeginWindow(g);
  // The screen lays itself out on a 240 x 240 square centred on the view.
  g.PushOrigin(static_cast<float>((view.GetGameWidth() - 240) / 2),
               static_cast<float>((view.GetGameHeight() - 240) / 2), false);
  // Undoes both calls in reverse order on every way out, including the early return below and
  // exceptions.
  const sys::ScopeGuard reset([&g, &view] {
    g.PopOrigin();
    view.EndWindow();
  });
  if (!AppData::IsTopForm(this)) return;
  const auto& com = AppData::GetInstance().resCom_;
  int32_t h = 48;
  for (const auto& c : commands_) h += orvel::JInteger::ParseInt(c[0]) < 0 ? 19 : 35;
  // A single row gets the height of one more, so the window does not become too flat for the
  // progress texts: 48 + 35 + 19 = 102 when its id is not negative.
  if (commands_.size() == 1) h += 19;
  // Without the common pack (after a failed start) no frame is drawn and
  // the rectangles are the window's own.
  int32_t innerTop = 141 - h / 2, innerLeft = 16, innerRight = 224, innerBottom = 99 + (h - h / 2);
  try {
    if (com) {
      const auto w = DrawWindow(g, 220, h, LT(u"データの送信"), 6, 6, 21, 4);
      innerTop = w[WNDRET_BOX_TOP];
      innerLeft = w[WNDRET_BOX_LEFT];
      innerRight = w[WNDRET_BOX_RIGHT];
      innerBottom = w[WNDRET_BOX_BOTTOM];
    }
    if (state_ == STATE_MAIN) {
      int32_t y = innerTop + 6;
      const int32_t rowLeft = innerLeft + 4;
      const int32_t rowWidth = innerRight - innerLeft - 8;
      for (size_t i = 0; i < commands_.size(); ++i) {
        const bool selected = static_cast<int32_t>(i) == select_;
        if (selected) {
          g.SetColor(200, 200, 255);
          g.FillRect(static_cast<float>(rowLeft), static_cast<float>(y - 2), static_cast<float>(rowWidth), 16.0f);
        }
        auto option = orvel::TouchOption::Create();
        option->Margin(0, 0, 10, 10);
        // The row index travels in the low 16 bits of the touch type; GetTouchValue and
        // SetTouchValue test for the same range.
        GameView::AddTouch(g, GameView::ID_DLGSEL, rowLeft, y - 2, rowWidth, 16,
                           static_cast<int32_t>(i) | TOUCH_SELECT, option);
        g.SetColor(30, 30, 30);
        g.DrawString(commands_[i][1], static_cast<float>(innerLeft + 10), static_cast<float>(y), LEFT_TOP);
        const int64_t size = orvel::JInteger::ParseInt(commands_[i][2]);
        if (size != -1) {
          // Rounds up to whole kilobytes: 1024 bytes show as 1k and 1025 as 2k.
          g.DrawString(Num((size + 1023) / 1024) + u"k", static_cast<float>(innerRight - 10), static_cast<float>(y),
                       RIGHT_TOP);
        }
        if (selected && com && !com->seb.IsNull() && AppData::RESCOM_FINGER_R < com->seb.Length() &&
            com->seb[AppData::RESCOM_FINGER_R]) {
          // At least one frame, as the count divides the frame number in the modulo below.
          const int32_t frames = std::max(1, com->seb[AppData::RESCOM_FINGER_R]->GetMaxFrame());
          com->DrawSeb(g, static_cast<float>(rowLeft - 7), static_cast<float>(y + 6), AppData::RESCOM_FINGER_R,
                       frame_ % frames);
        }
        if (i + 1 < commands_.size()) {
          g.SetColor(206, 187, 153);
          g.FillRect(static_cast<float>(rowLeft), static_cast<float>(y + 15), static_cast<float>(rowWidth), 1.0f);
        }
        y += 19;
      }
      g.SetColor(60, 100, 200);
      g.DrawString(LT(u"送る内容を選んでください"), 120.0f, static_cast<float>(GetBoxFooterY(innerBottom)), CENTER_TOP);
    } else {
      int32_t left = 0, max = 0;
      if (task_) {
        // The worker removes steps while this draws, so the lists are measured under the lock.
        std::lock_guard lock(task_->lock);
        left = static_cast<int32_t>(state_ == STATE_SEND ? task_->send.size() : task_->recv.size());
        max = taskMax_;
      }
      // Counts 0 to 3 dots, each for four frames: frames 0 to 3 show none and 12 to 15 show three.
      const int32_t dots = (frame_ % 16) / 4;
      const String label = state_ == STATE_SEND ? LT(u"データの送信中") : LT(u"データの受信中");
      // Placed by the width without its dots, so the text stands still
      // while they count.
      const int32_t half = g.GetFont()->StringWidth(label) / 2;
      const int32_t mid = (innerTop + innerBottom) / 2 - 8;
      g.SetColor(30, 30, 30);
      g.DrawString(label + String(std::u16string(static_cast<size_t>(dots), u'.')), static_cast<float>(105 - half),
                   static_cast<float>(mid), LEFT_TOP);
      // A total of 0 means the steps are not known yet and shows 0% instead of dividing by zero.
      // With 8 steps and 2 left it shows 6 * 100 / 8 = 75.
      g.DrawString(Num(max == 0 ? 0 : (max - left) * 100 / max) + u"%", static_cast<float>(105 + half + 19),
                   static_cast<float>(mid), LEFT_TOP);
      g.DrawString(LT(u"電源キーを押さないでください。"), 120.0f, static_cast<float>(mid + 16), CENTER_TOP);
    }
  } catch (const std::exception&) {
    // Drawing without the common pack leaves parts out.
  }
}

}  // namespace game
