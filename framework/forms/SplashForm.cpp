/*
 * Moves start-up along one state at a time: Update counts the frame, reads back an answered dialog
 * and lets the current state act, while Draw picks its picture from the same state and count.
 * ChangeState restarts the count, so a wait is measured from its own start. The wait set by Init
 * leads straight to STATE_READY, while a fade-in passes through the achievement start and the save
 * check first. Questions span two updates, one that pushes the dialog and one that reads it. Init
 * and Finish bracket a change to the text layout setting that Graphics holds.
 */
#include "framework/forms/SplashForm.h"

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/Trophy.h"

namespace orvel {

SplashForm::SplashForm()
    : LibraryFormBase(FORMID_SPLASH), colorBG_(Graphics::GetColorOfRGB(0, 0, 0)),
      colorFont_(Graphics::GetColorOfRGB(255, 255, 255)), colorBold_(Graphics::GetColorOfRGB(30, 30, 30)) {}

SplashForm::~SplashForm() = default;

bool SplashForm::Init() {
  LibraryFormBase::Init();
  frame_ = 0;
  state_ = STATE_SPLASHWAIT;
  SetSoftLabel(String(), String(), String(), String());
  // The old value has to be read before the next line turns the setting off, since Finish writes
  // it back.
  saveAutoTextLayout_ = Graphics::IsAutoTextLayout();
  Graphics::SetAutoTextLayout(false);
  isInit_ = true;
  return true;
}

bool SplashForm::Finish() {
  LibraryFormBase::Finish();
  SetSoftLabel(String(u""), String(u""), String(u""), String(u""));
  // isInit_ keeps a Finish without an Init, or a second Finish, from writing an outdated value
  // over the current setting.
  if (isInit_) {
    Graphics::SetAutoTextLayout(saveAutoTextLayout_);
    isInit_ = false;
  }
  return true;
}

// The answer is only stored here and STATE_RESUMECHECK acts on it, so Run has to come before that
// state is updated; otherwise the screen closes with no question asked.
void SplashForm::Run() { tagChange_ = OrvelPlugin::iCloudCheckUpdateSync(); }

void SplashForm::SetTrophyData(int32_t trophyMax) {
  Trophy::SetData(trophyMax);
  // Both conditions are needed: with -1 but without the debug flag, STATE_TROPHYINIT still starts
  // the achievements.
  trophySkip_ = Config::DEBUG.load() && trophyMax == -1;
}

String SplashForm::ToString() const { return String(u"SplashForm:") + JString::ValueOf(state_); }

// The dialog is kept in dialogForm_ as well as pushed, because Update recognises an answer by that
// pointer being set.
void SplashForm::pushDialog(int32_t type, const String& message) {
  dialogForm_ = std::make_shared<DialogForm>(type, LT(String(u"メッセージ")), LT(message), String(), false);
  if (FormManagerBase* fm = GetFormManager()) fm->Push(dialogForm_);
}

bool SplashForm::Update() {
  LibraryFormBase::Update();
  ++frame_;
  // A dialog this screen opened has been answered once the screen is
  // updated again: it is read back here, once.
  const bool answered = dialogForm_ != nullptr;
  const int32_t answer = answered ? dialogForm_->GetDialogResult() : -99;
  dialogForm_.reset();
  FormManagerBase* fm = GetFormManager();
  const auto closeSelf = [&] {
    if (fm) fm->Pop(SelfOnStack());
  };
  switch (state_) {
    case STATE_SPLASHWAIT:
      // Init leaves the count at 0 and Update adds 1 before the state runs, so the 60th update
      // gets here and the 61st runs STATE_READY.
      if (frame_ >= 60) {
        Graphics::SetOutlineWidth(0.5f);
        ChangeState(STATE_READY);
      }
      break;
    case STATE_FADEIN:
      if (frame_ >= FADE_MAX) ChangeState(STATE_TROPHYINIT);
      break;
    case STATE_CHECKBROKEN:
      if (answered) {
        ChangeState(answer == Dialog::BUTTON_YES ? STATE_RESTORE : STATE_RESTART);
      } else {
        ChangeState(STATE_READY);
      }
      break;
    case STATE_TROPHYINIT:
      if (!trophySkip_) {
        Trophy::Initialise();
        if (Config::PRINT.load()) Log::Println(String(u"Trophy::Initialise"));
      }
      ChangeState(STATE_CHECKBROKEN);
      break;
    case STATE_CHECKSPACE: ChangeState(STATE_READY); break;
    case STATE_CHECKSPACE_C: break;
    case STATE_RESTART:
      // The first pass pushes the question and stays in this state; the next update finds it
      // answered. Any answer but yes leads to STATE_EXITGAME, whose notice comes back here, so the
      // question repeats until it gets a yes.
      if (!answered) {
        pushDialog(Dialog::DIALOG_YESNO, String(RESTART_MESSAGE));
      } else {
        ChangeState(answer == Dialog::BUTTON_YES ? STATE_READY : STATE_EXITGAME);
      }
      break;
    case STATE_RESTORE: ChangeState(answered ? STATE_RESTART : STATE_READY); break;
    case STATE_AUTOSAVE:
      if (frame_ >= 120) ChangeState(STATE_READY);
      break;
    case STATE_READY:
      if (fm && nextForm_) fm->ChangeCurrentForm(nextForm_, false);
      closeSelf();
      break;
    case STATE_EXITGAME:
      if (!answered) {
        pushDialog(Dialog::DIALOG_INFO, String(EXITGAME_MESSAGE));
      } else {
        ChangeState(STATE_RESTART);
      }
      break;
    case STATE_ARCADESPLASH:
      // Polled once per update. The preference is written and saved only after the plugin reports
      // the end, so a splash cut short does not set it.
      if (OrvelPlugin::IsEndArcadeSplash()) {
        ChangeState(STATE_CLOUDLOAD);
        Graphics::SetOutlineWidth(0.5f);
        PlayerPrefs::SetInt(String(PREF_ARCADE_DISP), 1);
        PlayerPrefs::Save();
      }
      break;
    case STATE_CLOUDLOAD:
    case STATE_CLOUDWAIT: ChangeState(STATE_READY); break;
    case STATE_RESUMECHECK:
      if (answered) {
        // A yes removes all forms, not just this one; any other answer closes this screen alone.
        if (answer == Dialog::BUTTON_YES) {
          if (fm) fm->RemoveAllForms();
        } else {
          closeSelf();
        }
      } else if (tagChange_) {
        dialogForm_ = std::make_shared<DialogForm>(
            Dialog::DIALOG_YESNO, LT(String(u"メッセージ")), LT(String(ICLOUD_UPDATE_MESSAGE)),
            LT(String(ICLOUD_YES_RECEIVE)) + u"," + LT(String(ICLOUD_NO_CONTINUE)), true);
        dialogForm_->SetDrawBG(false);
        if (fm) fm->Push(dialogForm_);
      } else {
        closeSelf();
      }
      break;
    default: break;
  }
  return true;
}

void SplashForm::Draw(Graphics& g) {
  LibraryFormBase::Draw(g);
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  g.SetOrigin(0, 0);
  sys::ScopeGuard restore([&] { g.SetOrigin(originX, originY); });
  const std::array<int32_t, 2> size = GetScreenSize();
  const int32_t w = size[0], h = size[1];
  g.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h), colorBG_);
  // Frame counts 0, 1 and 2 of the wait stay plain black, without mascot or text. The resume check
  // shows its connecting animation instead.
  if (state_ != STATE_RESUMECHECK && !(state_ == STATE_SPLASHWAIT && frame_ < 3)) {
    if (const std::shared_ptr<Seb> mascot = Orvellib::GetSeb(Orvellib::ORVELKUN)) {
      mascot->Draw(g, static_cast<float>(w - 24), static_cast<float>(h - 8));
    }
    // The text in the font colour, outlined in the bold colour.
    const int32_t saved = g.GetColor();
    g.SetColor(colorFont_);
    g.DrawStringBold(LT(String(u"システム準備中")), static_cast<float>(w - 48), static_cast<float>(h - 14), colorBold_,
                     Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
    g.SetColor(saved);
  }
  if (state_ == STATE_AUTOSAVE) {
    g.PushFont(10);
    sys::ScopeGuard popFont([&] { g.PopFont(); });
    // Laid out, so that its line breaks hold while automatic text layout
    // is off: centred, its last line ending at (width / 2, height / 2 - 12).
    DrawTextBox(g, String(AUTOSAVE_MESSAGE), 0, 0, static_cast<float>(w), static_cast<float>(h / 2 - 12), colorFont_,
                0, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
  }
  if (state_ == STATE_RESUMECHECK) {
    Orvellib::DrawConnectingAnim(g, static_cast<float>(w / 2), static_cast<float>(h / 2 + 12), false);
  }
  // Drawn last so that it covers everything: black whose alpha eases from 255 at frame 0 towards 0
  // at FADE_MAX, the count at which Update leaves this state.
  if (state_ == STATE_FADEIN) {
    g.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h),
               Graphics::GetColorOfRGB(0, 0, 0, Graph::Easing(255, 0, FADE_MAX, frame_, 0)));
  }
}

}  // namespace orvel
