/*
 * Drives the window from two counters that Update advances and Draw reads. While fadeFrame_ is 0
 * or more, the fade-in is running: Update ignores input and Draw paints only the dimmer, without a
 * window or touch area. Once it is -1, frame_ loops for the animations and result_ picks the
 * behaviour: select first opens the store page and sets RESLUT_REVIEW, then Draw swaps the texts,
 * and the next select pops the form. Both ways of answering report to ReviewManager, which saves
 * the state.
 */
#include "framework/forms/ReviewForm.h"

#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/forms/ReviewManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"

namespace orvel {

namespace {

// Used both as the soft label and as the text that IsPushSoftLabel is asked about, so label and
// check have to stay the same string. It is also the default text of the closing button.
const char16_t* const kBack = u"戻る";

}  // namespace

ReviewForm::ReviewForm() : LibraryFormBase(FORMID_REVIEW) {
  titleMessage_ = String(u"おねがい");
  fukidashiMessage_ = String(u"よかったらストアでレビューしてね");
  thanksMessage_ = String(u"レビューありがとう!!");
  writeMessage_ = String(u"レビューする");
  endMessage_ = String(kBack);
  titleColor_ = Graphics::GetColorOfRGB(255, 255, 255);
  fukidashiColor_ = Graphics::GetColorOfRGB(30, 30, 30);
  selectColor_ = Graphics::GetColorOfRGB(87, 248, 251);
  writeColor_ = Graphics::GetColorOfRGB(30, 30, 30);
  touchDlgCmd_ = ID_DLGCMD;
}

// Delegates to the default constructor first, so texts and colours are already set and only the
// layout and state are filled in here.
ReviewForm::ReviewForm(int32_t viewW, int32_t viewH, int32_t touchDlgCmd) : ReviewForm() {
  frame_ = 0;
  fadeFrame_ = -1;
  viewW_ = viewW;
  viewH_ = viewH;
  result_ = RESLUT_NONE;
  touchDlgCmd_ = touchDlgCmd;
  fukidashiOffsetX_ = 0;
  fukidashiOffsetY_ = 0;
  fukidashiVisible_ = true;
}

void ReviewForm::SetFukidashiColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  fukidashiColor_ = Graphics::GetColorOfRGB(red, green, blue, alpha);
}
void ReviewForm::SetTitleColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  titleColor_ = Graphics::GetColorOfRGB(red, green, blue, alpha);
}
void ReviewForm::SetSelectColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  selectColor_ = Graphics::GetColorOfRGB(red, green, blue, alpha);
}
void ReviewForm::SetWriteColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  writeColor_ = Graphics::GetColorOfRGB(red, green, blue, alpha);
}

bool ReviewForm::Init() {
  LibraryFormBase::Init();
  frame_ = 0;
  result_ = RESLUT_NONE;
  // The back label is left empty while a fade is pending, because Update does not react to it
  // until the fade ends and sets the label itself.
  SetSoftLabel(String(u""), fadeFrame_ < 0 ? String(kBack) : String(u""), String(), String());
  return true;
}

bool ReviewForm::Update() {
  LibraryFormBase::Update();
  if (fadeFrame_ >= 0) {
    // Keys and soft keys wait until the window is fully shown.
    if (++fadeFrame_ > FRAME_MAX - 1) {
      fadeFrame_ = -1;
      Canvas::GetInstance().SetInputGuard(100);
      SetSoftLabel(String(u""), String(kBack), String(), String());
    }
    return true;
  }
  // Wraps at 20, a multiple of both animation periods used in Draw (20 and 10 frames), so neither
  // jumps at the wrap.
  frame_ = (frame_ + 1) % FRAME_MAX;
  FormManagerBase* fm = GetFormManager();
  if (Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT)) {
    // This is the second press: the store page was opened by an earlier one, so the button now
    // only closes the form.
    if (result_ == RESLUT_REVIEW) {
      if (fm) fm->Pop(SelfOnStack());
      return true;
    }
    Canvas::OpenBrowser(Config::URL_REVIEW.Get());
    result_ = RESLUT_REVIEW;
    // Recorded as soon as the page is opened, not when the form closes, so quitting the game from
    // the store does not bring the prompt back.
    ReviewManager::ChangeState(ReviewManager::STATE_FINISH, 0);
  }
  if (IsPushSoftLabel(String(kBack))) {
    result_ = RESLUT_CANCEL;
    ReviewManager::ChangeState(ReviewManager::STATE_FINISH, 0);
    if (fm) fm->Pop(SelfOnStack());
  }
  return true;
}

bool ReviewForm::OnTouchEvent(TouchEvent& e) {
  // The id is the one given to the constructor and used by Draw in AddTouch; events without a
  // component or with another id are passed over.
  if (e.component && e.component->id == touchDlgCmd_) OnTouchDlgCmd(e.type, e.component->value, e);
  return false;
}

// Builds a 200 by 130 frame centred on (cx, cy) from 16 pixel cells: corners keep their size,
// edges stretch along one axis and the middle along both. Across, 16 + 168 + 16 gives 200; down,
// 16 + 98 + 16 gives 130.
void ReviewForm::DrawFrame(Graphics& g, int32_t cx, int32_t cy) {
  const std::shared_ptr<ResourceManager> pack = Orvellib::Resource();
  const std::shared_ptr<Image> img = pack ? pack->GetImage(IMG_WINDOW) : nullptr;
  if (!img) {
    // Without the framework pack the window is drawn in the shared window
    // style, its title bar under the title.
    DrawWindow(g, cx - 96, cy - 65, 192, 126, String());
    return;
  }
  const auto cell = [&](int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx, int32_t dy, int32_t dw,
                        int32_t dh) {
    g.DrawScaledImage(img, static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dw),
                      static_cast<float>(dh), sx, sy, sw, sh);
  };
  cell(0, 0, 16, 16, cx - 100, cy - 65, 16, 16);
  cell(32, 0, 16, 16, cx + 84, cy - 65, 16, 16);
  cell(0, 32, 16, 16, cx - 100, cy + 49, 16, 16);
  cell(32, 32, 16, 16, cx + 84, cy + 49, 16, 16);
  cell(16, 0, 16, 16, cx - 84, cy - 65, 168, 16);
  cell(0, 16, 16, 16, cx - 100, cy - 49, 16, 98);
  cell(32, 16, 16, 16, cx + 84, cy - 49, 16, 98);
  cell(16, 32, 16, 16, cx - 84, cy + 49, 168, 16);
  cell(16, 16, 16, 16, cx - 84, cy - 49, 168, 98);
  // The title strip.
  cell(0, 48, 16, 20, cx - 100, cy - 65, 16, 20);
  // The strip is 20 high and is drawn last, because it covers the 16 high top row and the first 4
  // pixels below it.
  cell(16, 48, 16, 20, cx - 84, cy - 65, 168, 20);
  cell(32, 48, 16, 20, cx + 84, cy - 65, 16, 20);
}

void ReviewForm::Draw(Graphics& g) {
  LibraryFormBase::Draw(g);
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  g.SetOrigin(0, 0);
  // Restores the caller's origin on every way out, including the early return during the fade.
  sys::ScopeGuard restore([&] { g.SetOrigin(originX, originY); });
  const std::array<int32_t, 2> screen = GetScreenSize();
  if (fadeFrame_ >= 0) {
    DrawDimmer(g, screen[0], screen[1], Graph::Easing(0, 128, 10, fadeFrame_, 0));
    return;
  }
  DrawDimmer(g, screen[0], screen[1], 128);
  const int32_t cx = viewW_ / 2, cy = viewH_ / 2;
  DrawFrame(g, cx, cy);
  g.DrawString(titleMessage_, static_cast<float>(cx), static_cast<float>(cy - 61), Graphics::ANCHOR_CENTER,
               titleColor_);

  const std::shared_ptr<Seb> review = Orvellib::GetSeb(Orvellib::REVIEW);
  // Animation 12 shows for frames 0 to 9 and 13 for frames 10 to 19.
  if (review) review->Draw(g, static_cast<float>(cx - 90), static_cast<float>(cy - 43), 0, (frame_ / 10) % 2 + 12);
  if (fukidashiVisible_) {
    // The offset moves the balloon and its text together; the mascot, button and touch area stay
    // where they are.
    const int32_t bx = cx + fukidashiOffsetX_, by = cy + fukidashiOffsetY_;
    if (review) review->Draw(g, static_cast<float>(bx - 90), static_cast<float>(by - 34), 0, 14);
    DrawTextBox(g, result_ == RESLUT_REVIEW ? thanksMessage_ : fukidashiMessage_, static_cast<float>(bx - 84),
                static_cast<float>(by - 30), 168, 14, fukidashiColor_, 6,
                Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  }

  g.FillRect(static_cast<float>(cx - 60), static_cast<float>(cy + 43), 120, 16, selectColor_);
  DrawTextBox(g, result_ == RESLUT_REVIEW ? endMessage_ : writeMessage_, static_cast<float>(cx - 60),
              static_cast<float>(cy + 43), 120, 16, writeColor_, 6, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  // Shifts the mark by one pixel every five frames: x is cx - 74 for frames 0 to 4 and cx - 73 for
  // 5 to 9.
  if (review) review->Draw(g, static_cast<float>(cx + (frame_ / 5) % 2 - 74), static_cast<float>(cy + 46), 0, 15);

  // Before reviewing only the window is a button; afterwards a tap anywhere
  // closes the screen.
  if (result_ == RESLUT_REVIEW) {
    AddTouch(g, touchDlgCmd_, 0, 0, viewW_, viewH_, VALUE_SELECT, nullptr);
  } else {
    AddTouch(g, touchDlgCmd_, cx - 100, cy - 65, 200, 146, VALUE_SELECT, nullptr);
  }
}

}  // namespace orvel
