/*
 * Walks the player through deleting an account page by page, with page_ deciding what is drawn and
 * where a decision leads. Draw registers the touch areas of the current page, and Update moves one
 * page forward or back per decision. Entering the deletion page starts a worker, which shares a
 * reference-counted job with the form. Update polls that job, copies its result once the done flag
 * is set, and then shows the completion page or a retry dialog. Finish and the destructor both
 * wait for a job still held.
 */
#include "framework/forms/AccountDeleteForm.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <atomic>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/forms/DialogForm.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

// The products whose warning page also shows the request id.
constexpr std::array<int32_t, 1> kRequestIdProducts{106};

// Writes two lower-case digits per byte, high half first, so 0xA7 becomes "a7". SHA-256 gives 64
// characters and SHA-1 gives 40; a failed digest throws instead of returning a partial text.
String HexDigest(const std::string& bytes, const EVP_MD* md) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, md, nullptr) != 1) {
    throw sys::InvalidOperationException(u"the digest failed");
  }
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string text;
  for (unsigned int i = 0; i < size; ++i) {
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0xF]);
  }
  return String(text);
}

}  // namespace

// What the deletion worker shares with the screen. The worker holds it, so
// it outlives a screen that closed; the screen reads it only after `done`.
struct AccountDeleteForm::DeleteJob {
  JThreadPtr thread;
  int32_t mode = THMODE_DELETE;
  // Copies of the form's values, so the worker reads nothing of the form while it runs.
  String operationMode;
  String other;
  DeleteFunc deleteFunc;
  int32_t state = THSTATE_RUN;  // written before done
  std::exception_ptr error;     // written before done
  String errorText;             // written before done
  // Stored last. A reader that loads true also sees the plain fields written before the store, so
  // they need no lock.
  std::atomic<bool> done{false};
};

AccountDeleteForm::AccountDeleteForm(int32_t /*type*/, const String& operationMode, const String& other,
                                     int32_t touchDlgCmd, int32_t touchSwitch)
    : LibraryFormBase(FORMID_ACCOUNT_DELETE), sendInfoOperationMode_(operationMode),
      sendInfoOther_(other), TOUCH_ID_DLGCMD(touchDlgCmd), TOUCH_ID_SWITCH(touchSwitch) {
  select_ = SELECT_NO;
  // The order matters: a button's index is compared with select_, so yes must be 0 (SELECT_YES)
  // and no must be 1 (SELECT_NO).
  setButtons({u"はい", u"いいえ"}, {Dialog::BUTTON_YES, Dialog::BUTTON_NO});
  // (210 - 6 * 2) / 2 is 99, just under the cap of 100.
  buttonWidth_ = std::min(100, (210 - BUTTON_PADING * 2) / 2);
  // Must come before ChangePage: it creates the text layout, without which SetText does nothing.
  ResizeWindow(DEFAULT_WINDOW_W, 200, 4);
  ChangePage(PAGE_0_SELECT);
}

// Covers a form destroyed without Finish; after Finish the job is already released and this
// returns at once.
AccountDeleteForm::~AccountDeleteForm() { awaitJob(); }

void AccountDeleteForm::setButtons(std::vector<const char16_t*> texts, std::vector<int32_t> results) {
  buttonTexts_.clear();
  for (const char16_t* t : texts) buttonTexts_.push_back(Language::LT(String(t), String(u"")));
  buttonResults_ = std::move(results);
}

void AccountDeleteForm::ResizeWindow(int32_t windowW, int32_t windowH, int32_t /*lineSpace*/) {
  windowSize_ = {windowW, windowH};
  messageSize_ = {windowW - 8, windowH - 62};
  textLay_ = std::make_unique<TextLayout>();
  textLay_->SetSize(static_cast<float>(messageSize_[0]), static_cast<float>(messageSize_[1]));
  textLay_->SetLineSpace(4);
  textLay_->SetColor(COLOR_TEXT);
  SetText(String(PAGE_0_MESSAGE));
}

void AccountDeleteForm::SetText(const String& message) {
  if (!textLay_) return;
  textLay_->SetText(LT(message));
  textLay_->Flush();
}

void AccountDeleteForm::ChangePage(int32_t page) {
  switch (page) {
    case PAGE_0_SELECT: SetText(String(PAGE_0_MESSAGE)); break;
    case PAGE_1_FOURCORNERS:
      // Closed again on each entry, also when the player steps back from the final question.
      lock_ = {true, true, true, true};
      SetText(String(PAGE_1_MESSAGE));
      break;
    case PAGE_2_FINALANSWER: SetText(String(PAGE_2_MESSAGE)); break;
    case PAGE_3_DELETE:
      SetText(String(PAGE_3_MESSAGE));
      StartThread(THMODE_DELETE);
      break;
    case PAGE_4_EXIT:
      setButtons({u"了解"}, {Dialog::BUTTON_OK});
      SetSoftLabel(String(u""), String(u""), String(), String());
      SetText(String(PAGE_4_MESSAGE));
      break;
    default: break;
  }
  // Each page starts on "no", so a yes given on one page never counts for the next.
  select_ = SELECT_NO;
  page_ = page;
}

bool AccountDeleteForm::IsThreadRunning() const { return thread_ && !thread_->done.load(); }

void AccountDeleteForm::StartThread(int32_t thMode) {
  SetSoftLabel(String(u""), String(u""), String(), String());
  thMode_ = thMode;
  thState_ = THSTATE_RUN;
  thException_ = nullptr;
  thError_ = String();
  // A deletion still running is the one this page waits for: never a
  // second request beside it.
  if (IsThreadRunning()) return;
  auto job = std::make_shared<DeleteJob>();
  job->mode = thMode;
  job->operationMode = sendInfoOperationMode_;
  job->other = sendInfoOther_;
  job->deleteFunc = deleteFunc_;
  job->thread = std::make_shared<JThread>([job] {
    // Declared outside the try, so its destructor runs after the catch block has written the
    // failure. Setting done in a destructor covers both outcomes; a job that never set it would
    // keep awaitJob waiting.
    struct Done {
      DeleteJob& job;
      ~Done() { job.done.store(true); }
    } done{*job};
    try {
      if (job->mode == THMODE_DELETE) {
        // Only a raised failure stops the deletion; nothing local is removed
        // before the service took the request.
        OrvelBase::GetInstance().ConnectUser(job->operationMode, job->other);
        const RecordStorePtr store = RecordStore::OpenRecordStore(0);
        sys::ScopeGuard close([&] { store->CloseRecordStore(); });
        store->RemoveAllRecord();
        // Runs on the worker thread. An exception here fails the whole job too, and a retry starts
        // again from the request to the service.
        if (job->deleteFunc) job->deleteFunc();
      }
      job->state = THSTATE_SUCCEED;
    } catch (const std::exception& e) {
      job->state = THSTATE_FAILURE;
      job->error = std::current_exception();
      job->errorText = sys::ExceptionText(e);
      Log::Info(String(u"AccountDeleteForm.Run"), e);
    }
  });
  thread_ = job;
  job->thread->Start();
}

// Drops the job without taking its result, since the form is closing. Releasing it makes a second
// call harmless.
void AccountDeleteForm::awaitJob() {
  if (!thread_) return;
  IApplication::AwaitServingUi(thread_->done);
  thread_.reset();
}

void AccountDeleteForm::takeJobResult() {
  if (!thread_ || !thread_->done.load()) return;
  thState_ = thread_->state;
  thException_ = thread_->error;
  thError_ = thread_->errorText;
  // Released so that one result is handed on once, and so that a retry can start a new job.
  thread_.reset();
}

String AccountDeleteForm::MakePassword() {
  OrvelBase& client = OrvelBase::GetInstance();
  const std::string ids = client.GetFriendId().ToUtf8() + client.GetUserId().ToUtf8();
  const String hex = HexDigest(ids, Config::DEBUG.load() ? EVP_sha1() : EVP_sha256());
  // Takes digits 8 to 23 of the digest text; even the shorter SHA-1 text of 40 digits reaches that
  // far. The same two ids give the same code each time, so nothing is stored.
  return hex.Substring(PASSWORD_OFFSET, PASSWORD_LENGTH);
}

String AccountDeleteForm::MaskUserId(const String& userId) {
  if (String::IsNullOrEmpty(userId)) return String(u"");
  const int32_t n = userId.Length();
  // Ten characters show the last 4 behind 6 stars; five show 5 / 2 = 2 behind 3 stars; a single
  // one shows none.
  const int32_t shown = std::min(4, n / 2);
  return String(std::u16string(static_cast<size_t>(n - shown), u'*')) + userId.Substring(n - shown);
}

bool AccountDeleteForm::ShowsRequestId(int32_t pid) {
  return std::find(kRequestIdProducts.begin(), kRequestIdProducts.end(), pid) != kRequestIdProducts.end();
}

bool AccountDeleteForm::Init() {
  LibraryFormBase::Init();
  frame_ = 0;
  SetSoftLabel(String(u""), String(u"戻る"), String(), String());
  return true;
}

bool AccountDeleteForm::Finish() {
  awaitJob();
  LibraryFormBase::Finish();
  textLay_.reset();
  return true;
}

int32_t AccountDeleteForm::GetTouchValue(int32_t type, int32_t index) {
  if (type >= VALUE_BOOL && type <= VALUE_BOOL + 0xFFFF) return lock_[static_cast<size_t>(index & 3)] ? 1 : 0;
  return LibraryFormBase::GetTouchValue(type, index);
}

void AccountDeleteForm::SetTouchValue(int32_t type, int32_t value) {
  if (type >= VALUE_BOOL && type <= VALUE_BOOL + 0xFFFF) {
    // `value` is the index of the lock to toggle, not its new state. An index outside 0 to 3 is
    // ignored here, while GetTouchValue wraps it with & 3.
    if (value >= 0 && value < 4) lock_[static_cast<size_t>(value)] = !lock_[static_cast<size_t>(value)];
    return;
  }
  LibraryFormBase::SetTouchValue(type, value);
}

bool AccountDeleteForm::OnTouchEvent(TouchEvent& e) {
  if (!e.component) return false;
  if (e.component->id == TOUCH_ID_DLGCMD) {
    OnTouchDlgCmd(e.type, e.component->value, e);
  } else if (e.component->id == TOUCH_ID_SWITCH) {
    onTouchLock(e.type, e.component->value, e);
  }
  return false;
}

void AccountDeleteForm::onTouchLock(int32_t type, int32_t v, TouchEvent& e) {
  if (type == TouchEvent::TYPE_UP) Set(v, e.component);
}

bool AccountDeleteForm::Update() {
  LibraryFormBase::Update();
  FormManagerBase* fm = GetFormManager();
  if (dialogForm_ && dialogForm_->IsDecided()) {
    if (page_ == PAGE_3_DELETE) {
      // Any answer but yes closes the form and leaves result_ as it was; yes enters the deletion
      // page again, which starts a new job.
      if (dialogForm_->GetDialogResult() != Dialog::BUTTON_YES) {
        if (fm) fm->Pop(SelfOnStack());
      } else {
        ChangePage(PAGE_3_DELETE);
      }
    }
    dialogForm_.reset();
  }
  frame_ = (frame_ + 1) % FRAME_MAX;
  Canvas& canvas = Canvas::GetInstance();
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    // Tested before select_, which is still SELECT_NO here although the page's single button has
    // index 0.
    if (page_ == PAGE_4_EXIT) {
      result_ = RESLUT_DELETE;
      if (fm) fm->RemoveAllForms();
    } else if (select_ != SELECT_YES) {
      if (page_ == PAGE_0_SELECT) {
        if (fm) fm->Pop(SelfOnStack());
      } else {
        // A "no" goes back one page instead of leaving: from the final question it returns to the
        // locks.
        ChangePage(page_ - 1);
      }
    } else {
      ChangePage(page_ + 1);
    }
  } else if (IsPushSoftLabel(String(u"戻る"))) {
    if (page_ == PAGE_0_SELECT) {
      if (fm) fm->Pop(SelfOnStack());
    } else {
      ChangePage(page_ - 1);
    }
  }
  takeJobResult();
  if (thState_ == THSTATE_FAILURE || thState_ == THSTATE_SUCCEED) {
    if (thMode_ == THMODE_DELETE) {
      if (thState_ == THSTATE_FAILURE) {
        dialogForm_ = std::make_shared<DialogForm>(Dialog::DIALOG_YESNO, LT(String(u"メッセージ")),
                                                   LT(String(u"エラーが発生しました<br>リトライしますか？")),
                                                   String(), false);
        if (fm) fm->Push(dialogForm_);
      } else {
        ChangePage(PAGE_4_EXIT);
      }
    }
    // Cleared once handled; otherwise a failure would push another dialog on every frame.
    thState_ = THSTATE_NONE;
    thException_ = nullptr;
  }
  return true;
}

void AccountDeleteForm::Draw(Graphics& g) {
  LibraryFormBase::Draw(g);
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  g.SetOrigin(0, 0);
  // A guard, because the deletion and lock pages return early from this method.
  sys::ScopeGuard restore([&] { g.SetOrigin(originX, originY); });
  const std::array<int32_t, 2> screen = GetScreenSize(g);
  const int32_t sw = screen[0], sh = screen[1];
  DrawDimmer(g, sw, sh, 255);
  const int32_t ww = windowSize_[0], wh = windowSize_[1];
  const int32_t x = sw / 2 - ww / 2, y = sh / 2 - wh / 2;
  DrawWindow(g, x, y, ww, wh, LT(String(TITLE_MESSAGE)));
  if (textLay_) textLay_->Draw(g, static_cast<float>(x + 4), static_cast<float>(y + 28));

  if (page_ == PAGE_0_SELECT) {
    String line = String(PAGE_0_MESSAGE_PASSWORD) + u"<co=0000ff>" + MakePassword() + u"</co>";
    if (ShowsRequestId(Config::PID.load())) {
      line = line + u"<br>" + PAGE_0_MESSAGE_DELETE_ID + u"<co=0000ff>" +
             MaskUserId(OrvelBase::GetInstance().GetUserId()) + u"</co>";
    }
    const int32_t textH = textLay_ ? textLay_->GetHeight() : 0;
    g.SetColor(COLOR_TEXT);
    g.DrawString2(line, static_cast<float>(x + 4), static_cast<float>(y + 28 + 4 + textH));
  } else if (page_ == PAGE_3_DELETE) {
    Orvellib::DrawConnectingAnim(g, static_cast<float>(sw / 2), static_cast<float>(sh / 2), false);
    return;
  } else if (page_ == PAGE_1_FOURCORNERS) {
    for (int32_t i = 0; i < 4; ++i) {
      // i % 2 picks the column and i / 2 the row: lock 0 is top left, lock 3 is bottom right at x
      // + 197, y + 180.
      const int32_t px = x + 16 + 181 * (i % 2), py = y + 100 + 80 * (i / 2);
      if (const std::shared_ptr<Seb> seb = Orvellib::GetSeb(lock_[static_cast<size_t>(i)] ? Orvellib::LINKED
                                                                                         : Orvellib::UNLINKED)) {
        g.PushMatrix(Matrix::ScaleTemporary(0.5f, 0.5f, 0, 0));
        sys::ScopeGuard pop([&] { g.PopMatrix(); });
        seb->Draw(g, static_cast<float>(px), static_cast<float>(py), 0, -1);
      }
      // A 64 by 64 area with the lock's drawing position at its centre.
      AddTouch(TOUCH_ID_SWITCH, px - 32, py - 32, 64, 64, VALUE_BOOL | i, nullptr);
    }
    const bool open = std::none_of(lock_.begin(), lock_.end(), [](bool l) { return l; });
    const int32_t bx = x + (ww - buttonWidth_) / 2, by = y + 128;
    DrawButton(g, bx, by, buttonWidth_, LT(String(TITLE_MESSAGE)), open);
    // Registered only while all four locks are open; before that the button is drawn but has no
    // touch area.
    if (open) AddTouch(TOUCH_ID_DLGCMD, bx, by - 12, buttonWidth_, 40, VALUE_SELECT | SELECT_YES, nullptr);
    return;
  }

  const auto n = static_cast<int32_t>(buttonTexts_.size());
  const int32_t bw = buttonWidth_;
  for (int32_t i = 0; i < n; ++i) {
    // Centres the row. With two buttons of 99 in a window of 212, the first starts at x + 56 - 52
    // = x + 4 and the second at x + 109, leaving 4 free on either side.
    const int32_t bx = x + (ww - bw) / 2 - (n - 1) * (bw + BUTTON_PADING) / 2 + (bw + BUTTON_PADING) * i;
    const int32_t by = y + 178;
    DrawButton(g, bx, by, bw, buttonTexts_[static_cast<size_t>(i)], i == select_);
    if (n > 1) AddTouch(TOUCH_ID_DLGCMD, bx, by - 12, bw, 40, VALUE_SELECT | i, nullptr);
  }
  // A single button leaves nothing to choose, so the touch is registered without a rectangle.
  if (n == 1) AddTouch(TOUCH_ID_DLGCMD, nullptr);
}

}  // namespace orvel
