// FormManagerBase: the repaint and the drawing of the stack.

#include <exception>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/Joystick.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/platform/InterstitialAd.h"
#include "framework/runtime/util/Profiler.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

int64_t NowMillis() { return sys::Clock::Current().NowMillis(); }

// drawStack skips a form in another mode, and OnDraw leaves such a top form's mode as it is.
bool IsShown(const FormBase& form) {
  const int32_t mode = form.GetProcessMode();
  return mode == FormManagerBase::MODE_PREUPDATE || mode == FormManagerBase::MODE_UPDATE ||
         mode == FormManagerBase::MODE_DRAW;
}

constexpr const char16_t* kLoading = u"Loading";

}  // namespace

// One repaint runs in a fixed order: counters, surface layout, painting, then bookkeeping that
// also runs when painting was skipped or BeginPaint gave no graphics. An empty stack returns
// before any of it, so drawskip_ then keeps its value.
void FormManagerBase::OnDraw() {
  if (GetFormsNum() == 0) return;
  Canvas& canvas = Canvas::GetInstance();
  if (IsFormChanging()) canvas.SetSoftLabel(String(u""), String(u""), String(), String());
  PreDraw();
  if (Config::COUNT_ENABLE.load()) {
    Config::drawImageCount_ = 0;
    Config::drawStringCount_ = 0;
    Config::drawShapeCount_ = 0;
    Config::drawImageArea_ = 0;
    Config::drawSourceImageArea_ = 0;
  }
  // The counter restarts at 0 once it reaches 2147483646, so the addition cannot overflow a 32-bit
  // integer.
  Config::checkCount_ = Config::checkCount_.load() >= 2147483646 ? 0 : Config::checkCount_.load() + 1;
  SurfaceManagerBase* surfaces = canvas.GetSurfaceManager();
  // The flag is read once, so layout and painting below follow the same decision even if another
  // thread changes it meanwhile.
  const bool skip = drawskip_.load();
  if (surfaces != nullptr) {
    surfaces->ClearTouchComponent();
    if (!skip) surfaces->DoAdjustSurfaceLayout();
  }
  if (!skip) {
    if (Graphics* g = canvas.BeginPaint()) {
      // The exchange reads and clears in one step. A surface change reported after it stays set
      // for the next repaint instead of being lost.
      if (surfaceChanged_.exchange(false)) drawall_.store(true);
      // Glyphs are drawn only in the repaints whose screens ask for them.
      canvas.ResetJoystickButtonDraw();
      Joystick::UpdateOnceButtons();
      if (surfaces != nullptr) {
        surfaces->BeginTouchRegist(*g);
        surfaces->Draw(*g);
      }
      // The print form is drawn after the surfaces but before touch registration ends.
      if (GetPrintForm()) DrawPrintForm(*g);
      if (surfaces != nullptr) {
        surfaces->EndTouchRegist(*g);
        surfaces->DrawComponents(*g);
      }
      InterstitialAd::DrawLoading(*g);
      canvas.DrawJoystickButtons(*g);
      canvas.DrawTouchEffect(*g);
      if (surfaces != nullptr && Profiler::Visible() && !surfaces->GetSurfaceList().empty()) {
        const SurfaceBase& first = *surfaces->GetSurfaceList().front();
        Profiler::Draw(*g, static_cast<float>(first.GetX()), static_cast<float>(first.GetY()),
                       static_cast<float>(first.GetWidth()), static_cast<float>(first.GetHeight()));
      }
      canvas.EndPaint();
      Image::UnuseExpirationImages();
    }
  }
  // Painted or not, the top form is updated at the next execute.
  if (const FormPtr top = GetTopForm(); top && IsShown(*top)) top->SetProcessMode(MODE_PREUPDATE);
  // A skip request holds for one repaint and is used up here.
  drawskip_.store(false);
  Drawn();
  ResourceManager::CloseJarCache();
  if (IApplication* app = IApplication::GetCurrentApp(); app && app->IsTermination()) {
    // At termination the async thread is stopped before stackLock_ is taken, so this thread does
    // not hold the lock while stopping it.
    StopAsyncThread();
    std::lock_guard lock(stackLock_);
    formStack_.clear();
  }
}

// While a form change is running this draws the loading picture instead of the stack, using
// asyncMethod_ when one is set. A standard exception ends the drawing here, so the caller can
// still close its paint.
void FormManagerBase::Draw(Graphics& g) {
  try {
    if (IsFormChanging()) {
      const int64_t delta = loadingTime();
      if (asyncMethod_) {
        asyncMethod_(g, delta);
      } else {
        SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
        const int32_t w = surface != nullptr ? surface->GetGameWidth() : g.GetWidth();
        const int32_t h = surface != nullptr ? surface->GetGameHeight() : g.GetHeight();
        g.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h), Graphics::BLACK);
        drawLoadingMark(g, delta, String(kLoading));
      }
    } else {
      drawStack(g);
    }
  } catch (const std::exception& e) {
    if (Config::PRINT.load()) Log::Info(&e);
  }
  // Reached after a caught exception too, so a request to draw everything is not carried into the
  // next repaint.
  drawall_.store(false);
}

// The form at end shows in any case. A lower one shows when each form above it, up to end, lets
// lower forms through: with end 2, form 0 needs that from forms 1 and 2. Otherwise the form's own
// filled-screen or main-window test decides.
bool FormManagerBase::showsInRepaint(const std::vector<FormPtr>& forms, size_t index, size_t end) const {
  if (drawall_.load() || index == end) return true;
  bool lowerShown = true;
  for (size_t above = index + 1; above <= end && lowerShown; ++above) lowerShown = forms[above]->IsShowLowerForm();
  if (lowerShown) return true;
  return Config::FRAMEWORK.load() ? forms[index]->IsFilledScreen() : forms[index]->CheckMainWindow();
}

void FormManagerBase::drawStack(Graphics& g) {
  const bool framework = Config::FRAMEWORK.load();
  // In framework mode the flag is dropped before the loop, so showsInRepaint goes by the forms'
  // own answers.
  if (framework) drawall_.store(false);
  // The loop works on its own list, so a form that pushes or pops while it is drawn does not shift
  // the indexes.
  const std::vector<FormPtr> forms = GetForms();
  if (forms.empty()) return;
  size_t start = 0;
  size_t end = forms.size() - 1;
  const bool waiting = IsWait();
  if (framework) {
    // The search runs from the top down and stops at the highest shown form that fills the screen
    // and hides what is below. Of forms 0 to 3, if 2 is such a form and 3 is not, drawing starts
    // at 2; with none it starts at 0.
    for (size_t i = forms.size(); i-- > 0;) {
      const FormBase& f = *forms[i];
      if (f.IsFilledScreen() && IsShown(f) && !f.IsShowLowerForm()) {
        start = i;
        break;
      }
    }
    if (waiting) {
      const int32_t at = GetFormIndex(GetWaitForm());
      // While waiting, forms above the awaited one are left out. An awaited form below start is
      // ignored, which keeps end from falling under start.
      if (at >= 0 && static_cast<size_t>(at) >= start) end = static_cast<size_t>(at);
    }
  }
  fontBuf_ = g.GetFont();
  SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
  for (size_t i = start; i <= end; ++i) {
    const FormPtr& form = forms[i];
    if (!showsInRepaint(forms, i, end)) continue;
    // Touch areas are taken from the last form drawn and from lower forms the surface allows.
    // While waiting, no form registers any.
    const bool registOff = surface != nullptr && (waiting || (i != end && !surface->CanForceRegistTouch(form.get())));
    const bool regist = surface != nullptr && surface->IsTouchRegistEnable();
    if (registOff) surface->SetTouchRegistEnable(false);
    const auto restore = sys::ScopeGuard([surface, registOff, regist] {
      if (registOff) surface->SetTouchRegistEnable(regist);
    });
    if (!IsShown(*form)) continue;
    const bool bracket = SurfaceManagerBase::IsAutoGLRender();
    if (bracket) g.BeginGLRender(true);
    // Guards unwind in reverse order: GL rendering is closed first, then touch registration is
    // restored, also when the form throws.
    const auto closing = sys::ScopeGuard([&g, bracket] {
      if (bracket) g.EndGLRender(false);
    });
    // Every form starts with the font that was set before the stack, whatever the form below it
    // left behind.
    g.SetFont(fontBuf_);
    callForm(form, CallMethodType::Draw, &g);
  }
  // Floating UI components are drawn by the component tree, which this
  // build does not have.
}

// Origin and clip are reset because the surfaces drawn before may have changed them. A standard
// exception is swallowed, so OnDraw still reaches EndTouchRegist and EndPaint.
void FormManagerBase::DrawPrintForm(Graphics& g) {
  try {
    g.SetOrigin(0, 0);
    g.ClearClip();
    if (const FormPtr print = GetPrintForm()) DoMethod(print, CallMethodType::Draw, &g);
  } catch (const std::exception&) {
  }
}

// Zero in asyncBeginTime_ means not started: the first call sets the start and returns 0, later
// calls return the time since.
int64_t FormManagerBase::loadingTime() {
  if (asyncBeginTime_ == 0) {
    asyncBeginTime_ = NowMillis();
    return 0;
  }
  return NowMillis() - asyncBeginTime_;
}

void FormManagerBase::drawLoadingMark(Graphics& g, int64_t deltaTime, const String& text) {
  SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
  const int32_t w = surface != nullptr ? surface->GetGameWidth() : g.GetWidth();
  const int32_t h = surface != nullptr ? surface->GetGameHeight() : g.GetHeight();
  g.PushFont(8);
  const auto popFont = sys::ScopeGuard([&g] { g.PopFont(); });
  const int32_t textWidth = g.StringWidth(String(kLoading));
  if (const auto pack = Orvellib::Resource(); pack && !pack->seb.IsNull() && pack->seb.Length() > 2 && pack->seb[2]) {
    g.PushMatrix(Matrix::ScaleTemporary(0.13f, 0.13f, 0, 0));
    // 30 degrees every 100 ms.
    g.PushMatrix(Matrix::RotateTemporary(static_cast<float>(static_cast<int32_t>(deltaTime) / 100 * 30), 0, 0));
    // Both matrices are popped when this block ends, so the text below is drawn unscaled. The
    // rotation moves in steps: at 250 ms, 250 / 100 * 30 gives 60 degrees.
    const auto popMatrices = sys::ScopeGuard([&g] {
      g.PopMatrix();
      g.PopMatrix();
    });
    pack->DrawSeb(g, static_cast<float>(w - textWidth / 2 - 4), static_cast<float>(h - 20), 2);
  }
  const int32_t saved = g.GetColor();
  g.SetColor(Graphics::WHITE);
  g.DrawString(text, static_cast<float>(w - textWidth - 4), static_cast<float>(h - 4), Graphics::ANCHOR_BOTTOM);
  g.SetColor(saved);
}

void FormManagerBase::DrawLoading(Graphics& g, int32_t screenAlpha, int32_t screenColor, const String& text) {
  if (asyncMethod_) {
    asyncMethod_(g, NowMillis() - asyncBeginTime_);
    return;
  }
  g.PushOrigin(0, 0, false);
  const auto popOrigin = sys::ScopeGuard([&g] { g.PopOrigin(); });
  SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
  const auto w = static_cast<float>(surface != nullptr ? surface->GetGameWidth() : g.GetWidth());
  const auto h = static_cast<float>(surface != nullptr ? surface->GetGameHeight() : g.GetHeight());
  g.SetColor(screenColor);
  if (screenAlpha >= 255) {
    g.FillRect(0, 0, w, h);
  } else if (screenAlpha >= 1) {
    // The two factors add up to 255, which cross-fades the colour with the picture below: alpha
    // 100 gives 100 and 155. An alpha under 1 fills nothing, but the loading mark is still drawn.
    g.PushRenderMode(Graphics::OP_ADD, screenAlpha, 255 - screenAlpha);
    g.FillRect(0, 0, w, h);
    g.PopRenderMode();
  }
  drawLoadingMark(g, loadingTime(), text);
}

}  // namespace orvel
