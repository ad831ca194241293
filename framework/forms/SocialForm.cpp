/*
 * Shows a menu of leaderboard and achievement actions and runs the chosen one once the player is
 * logged in. Most actions are a single call made from RunMenu; loading a ranking instead starts a
 * worker thread that polls for the result, builds a message dialog and pushes it. Worker and
 * screen meet only in the LoadJob held by th_: the screen sets cancelled, the worker sets done
 * last. In STATE_LEADERBOARD_RECV, Update waits for done, then for the dialog to be closed, and
 * goes back to the menu. Init, Finish and the destructor all stop a running load first or before
 * they return.
 */
#include "framework/forms/SocialForm.h"

#include <algorithm>
#include <atomic>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/forms/DialogForm.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JRandom.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

constexpr int32_t kInnerW = 152;
// Height of a menu row; drawMain uses it for the window height, the row positions and the touch
// areas, which therefore stay in step.
constexpr int32_t kRowH = 28;
constexpr int32_t kPanel = static_cast<int32_t>(0xFFFAFAE1u);  // (250, 250, 225)

}  // namespace

// What the load worker shares with the screen. The worker holds it, so it
// outlives a screen that closed; the screen reads it only after `done`.
struct SocialForm::LoadJob {
  JThreadPtr thread;
  std::shared_ptr<DialogForm> dialog;  // written before done
  // Set when the worker's function ends, whichever way it ends. The atomic store also makes the
  // earlier write of dialog visible to the screen.
  std::atomic<bool> done{false};
  // Set by stopLoad; the worker looks at it before each poll and once more before it builds the
  // dialog.
  std::atomic<bool> cancelled{false};
};

// The menu texts are indexed by the MENU_ constants, so their order has to match them and there
// must be at least MENU_MAX of them. Either data list can be null, which the other methods check
// before using it.
SocialForm::SocialForm()
    : LibraryFormBase(FORMID_SOCIAL), colorBG_(Graphics::GetColorOfRGB(0, 0, 0)),
      colorFont_(Graphics::GetColorOfRGB(255, 255, 255)), colorBold_(Graphics::GetColorOfRGB(30, 30, 30)),
      menus_{String(u"Show Scores"),       String(u"Load Scores"),        String(u"Send Score"),
             String(u"Show Achievements"), String(u"Log Achievements"),   String(u"Unlock Achievement"),
             String(u"Reset Achievement")},
      leaderboards_(Leaderboard::GetData()), achievements_(Achievement::GetData()) {
  // Moves the starting selection to the second achievement when the first one's key is the text
  // "(null)".
  if (achievements_ && !achievements_->empty() && (*achievements_)[0].key_ == String(u"(null)")) selectACV_ = 1;
}

SocialForm::~SocialForm() { stopLoad(); }

bool SocialForm::Init() {
  LibraryFormBase::Init();
  frame_ = 0;
  ChangeState(STATE_MAINSELECT);
  stopLoad();
  return true;
}

// The load is stopped before the base class finishes, so the worker has ended its work on the
// dialog by then.
bool SocialForm::Finish() {
  stopLoad();
  LibraryFormBase::Finish();
  SetSoftLabel(String(u""), String(u""), String(), String());
  return true;
}

void SocialForm::ChangeState(int32_t state) {
  // Label and state are set together because Update asks for the label text that belongs to the
  // current state: cancel while receiving, back otherwise.
  SetSoftLabel(String(u""), String(state == STATE_LEADERBOARD_RECV ? SOFTLABEL_CANCEL : u"戻る"), String(), String());
  frame_ = 0;
  state_ = state;
}

bool SocialForm::IsLogin() { return OrvelPlugin::IsAuthenticateNativeUser(); }

std::shared_ptr<DialogForm> SocialForm::MakeInductionDialog() {
  return std::make_shared<DialogForm>(
      Dialog::DIALOG_INFO, LT(String(u"メッセージ")),
      LT(String(u"この機能を利用するにはGame Centerへのログインが必要です。<br><br>設定アプリ > Game Center")),
      String(), false);
}

// Tells drawMain which bars to dim. It does not block an action; RunMenu makes its own null
// checks. The three score entries depend on the leaderboard list and unlocking on the achievement
// list, while the other entries stay enabled.
bool SocialForm::IsEnabledMenu(int32_t menuIndex) const {
  if (menuIndex >= MENU_SHOW_SCORES && menuIndex <= MENU_SEND_SCORE) return leaderboards_ != nullptr;
  if (menuIndex == MENU_UNLOCK_ACHIEVEMENT) return achievements_ != nullptr;
  return true;
}

// Returns the key of the selected leaderboard or achievement for the entries that act on one. A
// missing or empty key comes back as a null String, so drawMain needs only IsNull to choose
// between the one-line and two-line row.
String SocialForm::GetMenuStringID(int32_t menuIndex) const {
  String key;
  if ((menuIndex == MENU_LOAD_SCORE || menuIndex == MENU_SEND_SCORE) && leaderboards_) {
    key = Leaderboard::GetKey(selectLDB_);
  } else if (menuIndex == MENU_UNLOCK_ACHIEVEMENT && achievements_) {
    key = Achievement::GetKey(selectACV_);
  }
  return key.IsNull() || key.IsEmpty() ? String() : key;
}

String SocialForm::ToString() const { return String(u"SocialForm:") + JString::ValueOf(state_); }

bool SocialForm::IsLoading() const { return th_ && !th_->done.load(); }

// Turns the polled code into the dialog's text. Named errors are matched first, a positive value
// yields resultText, and whatever is left, zero included, gets the general failure text with the
// number in brackets.
String SocialForm::RankingLoadMessage(int32_t value, const String& resultText) {
  switch (value) {
    case Leaderboard::RESULT_ERROR_CLOSE: return LT(String(u"このランキングは現在開催していません。"));
    case Leaderboard::RESULT_ERROR_NODATA: return LT(String(u"このランキングにはまだ登録していません。"));
    case Leaderboard::RESULT_ERROR_OS: return LT(String(u"この機能をご利用になるには[iOS 14～]が必要です。"));
    default: break;
  }
  if (value > 0) return resultText;
  return LT(String(u"順位を取得できませんでした。")) + u"<br><br>(" + JString::ValueOf(value) + u")";
}

void SocialForm::startLoad() {
  // Ends an earlier load first, so th_ stands for one worker at a time.
  stopLoad();
  auto job = std::make_shared<LoadJob>();
  job->thread = std::make_shared<JThread>([job] {
    // Declared outside the try block, so its destructor runs after a return, a normal end or a
    // caught exception. Without it a failed load would leave done false, and both Update and
    // stopLoad would wait for it without end.
    struct Done {
      LoadJob& job;
      ~Done() { job.done.store(true); }
    } done{*job};
    try {
      int32_t value = Leaderboard::RESULT_CONNECTING;
      for (;;) {
        if (job->cancelled.load()) return;
        value = Leaderboard::IsEndRankingLoad();
        Log::Info(String(u"SocialForm.Run(") + JString::ValueOf(value) + u")", nullptr);
        // Any value but RESULT_CONNECTING ends the polling, so that code does not reach
        // RankingLoadMessage from here.
        if (value != Leaderboard::RESULT_CONNECTING) break;
        JThread::Sleep(POLL_MILLIS);
      }
      if (job->cancelled.load()) return;
      auto dialog = std::make_shared<DialogForm>(Dialog::DIALOG_INFO, LT(String(u"メッセージ")),
                                                 RankingLoadMessage(value, Leaderboard::GetResultRankingLoad()),
                                                 String(), false);
      dialog->SetDrawBG(false);
      // Stored before the push and before done, so when Update sees done it can take the dialog
      // and look for it on the form stack.
      job->dialog = dialog;
      IApplication* app = IApplication::GetCurrentApp();
      FormManagerBase* fm = app ? app->GetFormManager() : FormManagerBase::GetInstance();
      if (fm) fm->Push(dialog);
    } catch (const std::exception& e) {
      Log::Info(String(u"SocialForm.Run"), e);
    }
  });
  th_ = job;
  job->thread->Start();
}

// Cancels the worker and returns once it has reported done; without a job it does nothing. The
// flag has to be set before the wait, or the worker would go on polling for as long as the ranking
// is still connecting. A worker that is asleep notices the flag only when its POLL_MILLIS sleep is
// over.
void SocialForm::stopLoad() {
  if (!th_) return;
  th_->cancelled.store(true);
  // The worker may wait for the UI thread (its dialog's push).
  IApplication::AwaitServingUi(th_->done);
  th_.reset();
}

// Update calls this only after the login check and with an index clamped to the menu. Entries that
// need a data list do nothing when it is null.
void SocialForm::RunMenu(int32_t menuIndex) {
  switch (menuIndex) {
    case MENU_SHOW_SCORES:
      if (leaderboards_) Leaderboard::Show();
      break;
    case MENU_LOAD_SCORE:
      if (!leaderboards_) break;
      // The request goes out before the worker starts, since the worker only asks whether it has
      // ended. An old dialog is dropped too, so Update cannot take it for this load's result.
      Leaderboard::StartRankingLoad();
      dialogForm_.reset();
      ChangeState(STATE_LEADERBOARD_RECV);
      startLoad();
      break;
    case MENU_SEND_SCORE: {
      if (!leaderboards_) break;
      JRandom random(JSystem::CurrentTimeMillis());
      // A random test score from 0 to 99.
      const int32_t score = random.NextInt(100);
      Leaderboard::Send(selectLDB_, score);
      Log::Info(Leaderboard::GetKey(selectLDB_) + u"へ\n" + JString::ValueOf(score) + u"点 を送信しました。", nullptr);
      break;
    }
    case MENU_SHOW_ACHIEVEMENTS: Achievement::Show(); break;
    case MENU_LOG_ACHIEVEMENTS: Achievement::LoadAll(); break;
    case MENU_UNLOCK_ACHIEVEMENT:
      if (achievements_) Achievement::Unlock(selectACV_, 100, true);
      break;
    case MENU_RESET_ACHIEVEMENT: Achievement::ResetAll(); break;
    default: break;
  }
}

bool SocialForm::OnTouchEvent(TouchEvent& e) { return LibraryFormBase::OnTouchEvent(e); }

bool SocialForm::Update() {
  LibraryFormBase::Update();
  ++frame_;
  Canvas& canvas = Canvas::GetInstance();
  FormManagerBase* fm = GetFormManager();
  switch (state_) {
    case STATE_MAINSELECT: {
      // A null or empty list counts as one entry, which keeps the remainders below from dividing
      // by zero.
      const int32_t a = std::max<int32_t>(1, leaderboards_ ? static_cast<int32_t>(leaderboards_->size()) : 0);
      const int32_t b = std::max<int32_t>(1, achievements_ ? static_cast<int32_t>(achievements_->size()) : 0);
      if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) {
        // Adding MENU_MAX - 1 steps back by one without going negative: from 0 it lands on the
        // last entry.
        select_ = (select_ + MENU_MAX - 1) % MENU_MAX;
      } else if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
        select_ = (select_ + 1) % MENU_MAX;
      } else if (const int32_t step = canvas.CheckKeyRepeat(Canvas::KEY_LEFT)    ? -1
                                      : canvas.CheckKeyRepeat(Canvas::KEY_RIGHT) ? 1
                                                                                 : 0;
                 step != 0) {
        // Left and right change the leaderboard on the score entries and the achievement on the
        // entries after them.
        if (select_ <= MENU_SEND_SCORE) {
          // In C++ the remainder of a negative number is negative, hence the second round. With 3
          // entries, stepping left from 0 gives -1, then -1 + 3 = 2; stepping right from 2 gives 3
          // and then 0.
          selectLDB_ = ((selectLDB_ + step) % a + a) % a;
        } else {
          selectACV_ = ((selectACV_ + step) % b + b) % b;
        }
      }
      if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
        // Checked at each press, so an entry works as soon as the player has logged in, without
        // reopening the screen.
        if (!IsLogin()) {
          dialogForm_ = MakeInductionDialog();
          if (fm) fm->Push(dialogForm_);
        } else {
          RunMenu(std::clamp(select_, 0, MENU_MAX - 1));
        }
      } else if (IsPushSoftLabel(String(u"戻る"))) {
        if (fm) fm->Pop(SelfOnStack());
      }
      break;
    }
    case STATE_LEADERBOARD_RECV:
      // Handing over the dialog and dropping the job marks the change from loading to showing the
      // result. The dialog is null if the worker failed before making it.
      if (th_ && th_->done.load()) {
        dialogForm_ = th_->dialog;
        th_.reset();
      }
      // With the load over, the menu returns when there is no dialog, when it has been decided, or
      // when it is no longer on the form stack.
      if (!th_ && (!dialogForm_ || dialogForm_->IsDecided() || (fm && fm->GetFormIndex(dialogForm_) < 0))) {
        dialogForm_.reset();
        ChangeState(STATE_MAINSELECT);
      } else if (th_ && IsPushSoftLabel(String(SOFTLABEL_CANCEL))) {
        stopLoad();
        ChangeState(STATE_MAINSELECT);
      }
      break;
    case STATE_LEADERBOARD:
    case STATE_ACHIEVEMENT:
      if (IsPushSoftLabel(String(u"戻る"))) ChangeState(STATE_MAINSELECT);
      break;
    default: break;
  }
  return true;
}

// Draws the image at its own size with (buttonX, buttonY) as its centre; a 40 by 20 image at (100,
// 50) starts at (80, 40). With focus it is drawn under a blend colour and a 1.1 scale.
void SocialForm::DrawButtonImage(Graphics& g, const std::shared_ptr<Image>& img, int32_t buttonX, int32_t buttonY,
                                 int32_t /*buttonW*/, int32_t /*buttonH*/, bool focus) {
  if (!img) return;
  const float w = static_cast<float>(img->GetWidth()), h = static_cast<float>(img->GetHeight());
  const float x = static_cast<float>(buttonX) - w / 2, y = static_cast<float>(buttonY) - h / 2;
  if (!focus) {
    g.DrawImage(img, x, y);
    return;
  }
  g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 128);
  sys::ScopeGuard popBlend([&] { g.PopBlendMode(); });
  g.PushMatrix(Matrix::ScaleTemporary(1.1f, 1.1f, w / 2, h / 2));
  // Guards run in reverse order, so the matrix is popped before the blend mode, mirroring the
  // pushes.
  sys::ScopeGuard popMatrix([&] { g.PopMatrix(); });
  g.DrawImage(img, x, y);
}

void SocialForm::Draw(Graphics& g) {
  LibraryFormBase::Draw(g);
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  g.SetOrigin(0, 0);
  sys::ScopeGuard restore([&] { g.SetOrigin(originX, originY); });
  const std::array<int32_t, 2> screen = GetScreenSize(g);
  const int32_t width = screen[0], height = screen[1];
  switch (state_) {
    case STATE_LEADERBOARD_RECV:
      // The menu stays visible under the dimmer while the ranking loads.
      drawMain(g, width, height);
      DrawDimmer(g, width, height, 64);
      Orvellib::DrawConnectingAnim(g, static_cast<float>(width / 2), static_cast<float>(height / 2 + 12), false);
      break;
    case STATE_LEADERBOARD:
    case STATE_ACHIEVEMENT: drawList(g, width, height); break;
    case STATE_MAINSELECT: drawMain(g, width, height); break;
    default: break;
  }
}

void SocialForm::drawList(Graphics& g, int32_t width, int32_t height) {
  // The window is 320 high but shrinks to fit a lower screen.
  const int32_t ww = 240, wh = std::min(height, 320);
  const int32_t x = width / 2 - ww / 2, y = height / 2 - wh / 2;
  DrawWindow(g, x, y, ww, wh, String());
  DrawTextBox(g, LT(menus_[static_cast<size_t>(state_ % 3)]), static_cast<float>(x + 8), static_cast<float>(y + 3),
              224, 16, COLOR_TITLE, 6, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  const int32_t px = x + 8, py = y + 32, ph = wh - 40;
  g.FillRect(static_cast<float>(px), static_cast<float>(py), 224, static_cast<float>(ph), kPanel);
  g.PushClip(static_cast<float>(px), static_cast<float>(py), 224, static_cast<float>(ph));
  sys::ScopeGuard popClip([&] { g.PopClip(); });
  // Draws empty row frames every 32 pixels and relies on the clip to cut the last one. In a 320
  // high window the panel is 280 high, so nine rows start at 0 to 256 and the ninth would run past
  // the bottom edge.
  for (int32_t ry = 0; ry < ph; ry += 32) {
    g.DrawRect(static_cast<float>(px), static_cast<float>(py + ry), 223, 30, colorBold_);
  }
}

void SocialForm::drawMain(Graphics& g, int32_t width, int32_t height) {
  const int32_t cx = width / 2;
  const int32_t x0 = cx - kInnerW / 2;
  // 24 pixels for the title above the rows; row i then starts at y0 + 24 + 28 * i, so row 2 is at
  // y0 + 80.
  const int32_t wh = kRowH * MENU_MAX + 24;
  const int32_t y0 = height / 2 - wh / 2;
  DrawWindow(g, x0, y0, kInnerW, wh, String());
  const String title = LT(String(u"Game Center")) + u"(" +
                       (IsLogin() ? LT(String(u"ログイン済み")) : LT(String(u"未ログイン"))) + u")";
  DrawTextBox(g, title, static_cast<float>(x0 + 3), static_cast<float>(y0 + 4), 146, 13, kPanel, 6,
              Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  for (int32_t i = 0; i < MENU_MAX; ++i) {
    const int32_t m = y0 + 24 + kRowH * i;
    const bool enabled = IsEnabledMenu(i);
    // Only the bar is drawn dimmed; the mode is popped again before the label.
    if (!enabled) g.PushBlendMode(Graphics::BLEND_COLOR, 128, 128, 128, 255);
    DrawBar(g, x0 + 16, m + 6, 118, i == select_ ? 2 : 1);
    if (!enabled) g.PopBlendMode();
    const String key = GetMenuStringID(i);
    String label = LT(menus_[static_cast<size_t>(i)]);
    if (key.IsNull()) {
      DrawTextBox(g, label, static_cast<float>(x0 + 20), static_cast<float>(m + 4), 110, 20,
                  i == select_ ? COLOR_FOCUS : COLOR_TEXT, 2, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    } else {
      // With a key the label moves up and gets 14 pixels instead of 20, leaving room for the key
      // in a smaller font below it.
      DrawTextBox(g, label, static_cast<float>(x0 + 20), static_cast<float>(m + 1), 110, 14,
                  i == select_ ? COLOR_FOCUS : COLOR_TEXT, 2, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
      g.PushFont(8);
      DrawTextBox(g, String(u"(") + key + u")", static_cast<float>(x0 + 20), static_cast<float>(m + 14), 110, 10,
                  i == select_ ? COLOR_FOCUS : COLOR_TEXT, 2, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
      g.PopFont();
    }
    // The row number is packed into the low bits of the touch value, so it has to fit in the bits
    // VALUE_SELECT leaves free.
    AddTouch(ID_DLGCMD, x0, m, 150, kRowH, VALUE_SELECT | i, nullptr);
    // Only rows with a key have something to step through, so only they get arrows.
    if (!key.IsNull()) {
      g.PushMatrix(Matrix::ScaleTemporary(0.3f, 0.3f, 0, 0));
      Orvellib::DrawButtons(g, static_cast<float>(x0), static_cast<float>(m + 14), 12, 0, false);
      Orvellib::DrawButtons(g, static_cast<float>(x0 + 150), static_cast<float>(m + 14), 14, 0, false);
      g.PopMatrix();
      auto left = TouchOption::Create();
      // Both arrows share the id and the row value; this extra value is what tells left from
      // right.
      left->ExtendValues(IntArray{VALUE_KEY | 0x10});
      auto right = TouchOption::Create();
      right->ExtendValues(IntArray{VALUE_KEY | 0x12});
      // The two 28 wide areas are centred on the row area's edges, x0 and x0 + 150, so each
      // overlaps the row by 14 pixels.
      AddTouch(ID_ARROW, x0 - 14, m, 28, 28, VALUE_SELECT | i, left);
      AddTouch(ID_ARROW, x0 + 136, m, 28, 28, VALUE_SELECT | i, right);
    }
  }
}

}  // namespace orvel
