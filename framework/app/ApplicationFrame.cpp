// The application component's frames: the frame update, the after-frame
// step, the pre-render step, the GUI event step with the repaint, the
// rendering resolution and screen sizes, the run-on-update queue and Sleep.

#include <algorithm>
#include <cmath>

#include "engine/host/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/KInput.h"
#include "framework/app/SplashScreen.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Balloon.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/lang/Language.h"
#include "framework/platform/DisplayMetrics.h"
#include "framework/platform/panel/FepPanel.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/Profiler.h"
#include "framework/runtime/util/Trophy.h"

namespace orvel {

namespace {

int64_t Now() { return JSystem::CurrentTimeMillis(); }

int32_t ScreenWidth() { return engine::Engine::GetScreenWidth(); }
int32_t ScreenHeight() { return engine::Engine::GetScreenHeight(); }

// Passes a callback's failure on to the engine after logging it.
template <class F>
void Logged(F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    Log::Info(sys::ExceptionText(e), nullptr);
    throw;
  }
}

}  // namespace

// --- frame update ---------------------------------------------------------------------

void IApplication::OnFrameUpdate() {
  if (bootError_) {
    const int64_t now = Now();
    if (bootErrorBeginTime_ == 0) {
      bootErrorBeginTime_ = now;
    } else if (now - bootErrorBeginTime_ > 3000) {
      TerminateCheck(true);
    }
    return;
  }
  Logged([&] { frameUpdate(); });
}

void IApplication::frameUpdate() {
  // The frame's samples are folded, then the update is one sample, closed
  // however the update ends.
  Profiler::FrameUpdate();
  Profiler::Controller updateSample(u"Update");
  // Each frame gives asynchronous image creations a fresh time budget.
  Image::ResetAsyncImageTime();
  const int32_t w = ScreenWidth(), h = ScreenHeight();
  // Portrait record: a portrait screen that grows taller than recorded
  // without full screen has lost its status bar.
  if (w >= h) updatePortraitSize_ = false;
  if (updatePortraitSize_) {
    if (!engine::Engine::IsFullscreen()) {
      portraitWidth_ = w;
      portraitHeight_ = h;
    }
  } else if (portraitHeight_ > 0 && w < h && h > portraitHeight_ && !engine::Engine::IsFullscreen()) {
    isIllegalHiddenStatusBar_ = true;
  }

  Canvas::GetInstance().Update();
  KInput::Update();
  Trophy::Update();
  measureCPUTime_ = Now();

  if (lastScreenHeight_ == 0) {
    lastScreenHeight_ = h;
  } else if (h != lastScreenHeight_ && totalFrames_.load() < 20) {
    touchOffset_ = true;
    lastScreenHeight_ = h;
  }

  if (delayQuitFrames_ > 1) {
    --delayQuitFrames_;
    return;
  }
  if (delayQuitFrames_ == 1) {
    engine::Engine::Quit();
    return;
  }
  if (TerminateCheck(false)) return;
  // A debug key of the phone build: Q switches translation on and off.
  if (Config::DEBUG.load() && Config::Platform() == Platforms::Android && KInput::GetKeyDown(engine::keycode::Q)) {
    Language::SetTranslateEnable(!Language::TranslateEnable());
  }
  if (Config::OMBRA_EDITOR.load() && isPause_.load()) return;

  UpdateResolution();
  totalFrames_.fetch_add(1);
  commonFramesUpdate.store(true);

  const int64_t start = Now();
  update_ = true;
  // An open text-entry panel covers the screen: its metrics wait.
  if (start - lastUpdateDisplayMetrics_ >= 1001 && panel::FepPanel::Current() == nullptr) {
    DisplayMetrics::Update();
    lastUpdateDisplayMetrics_ = start;
  }
  try {
    gameStep();
  } catch (const std::exception& e) {
    Error(e);
  }
  update_ = false;
  updateTime_ = Now() - start;
  TerminateCheck(false);
}

void IApplication::gameStep() {
  // The splash holds the game back; the Updated handlers still run.
  if (!splash_) {
    if (auto player = SoundPlayer::GetInstance()) player->UpdateJingle();
    // Speech balloons stretch a pre-rendered frame, made once the start-up
    // frames are over.
    if (totalFrames_.load() >= 5 && !Balloon::HasTemplate()) Balloon::MakeTemplate();
    ExecuteUIMethods();
    ExecuteUpdateMethods();
    OnUpdate();
  }
  raiseUpdated();
}

void IApplication::AddUpdatedEvent(const void* target, const char* method, UpdatedHandler handler) {
  std::lock_guard lock(updatedLock_);
  for (const UpdatedEntry& e : updated_) {
    if (e.target == target && e.method == method) return;
  }
  updated_.push_back({target, method, std::move(handler)});
}

void IApplication::RemoveUpdatedEvent(const void* target, const char* method) {
  std::lock_guard lock(updatedLock_);
  std::erase_if(updated_, [&](const UpdatedEntry& e) { return e.target == target && e.method == method; });
}

void IApplication::raiseUpdated() {
  std::vector<UpdatedHandler> handlers;
  {
    std::lock_guard lock(updatedLock_);
    for (const UpdatedEntry& e : updated_) handlers.push_back(e.handler);
  }
  for (const UpdatedHandler& h : handlers) h(*this);
}

// --- after the frame, before rendering, GUI events ---------------------------------

void IApplication::OnAfterFrame() {
  if (bootError_) return;
  Logged([&] {
    if (TerminateCheck(false)) return;
    UpdateResolution();
    if (!splash_) ExecuteUIMethods();
  });
}

void IApplication::OnPreRender() { renderBeginTime_ = Now(); }

void IApplication::OnGuiEvent(const engine::GuiEvent& event) {
  if (bootError_) {
    if (!event.IsPointer()) DrawBootError();
    return;
  }
  Logged([&] {
    if (TerminateCheck(false)) return;
    UpdateResolution();
    if (resolutionChangedWait_ > 0) {
      --resolutionChangedWait_;
      return;
    }
    if (changeResolution_) return;
    rendering_ = true;
    if (!splash_) ExecuteUIMethods();
    if (guiMode_ != GUI_MODE_NONE && !UpdateGUI()) {
      // An open panel takes the pointer; nothing reaches the canvas.
      if (event.type == engine::GuiEventType::MouseUp) ClickGUI(event.x, event.y);
    } else {
      Canvas& canvas = Canvas::GetInstance();
      if (canvas.IsTouchCancel() && engine::Input::State().TouchCount() == 0) canvas.SetTouchCancel(false);
      if (event.IsPointer()) canvas.OnInputUpdate();
    }
    if (event.IsPointer() || termination_.load()) {
      rendering_ = false;
      return;
    }
    repaint();
    rendering_ = false;
    renderTime_ = Now() - renderBeginTime_;
  });
}

void IApplication::repaint() {
  if (commonFramesUpdate.load()) {
    // The banks drawn in the last repaint advance.
    Seb::ThisFrameRenderAnimation();
    Seb::ResetThisFrameRender();
  }
  Graphics::InitGUIGroup();
  try {
    if (splash_) {
      try {
        splash_->Draw();
      } catch (const std::exception&) {
        // A splash that cannot draw does not stop the start.
      }
      if (splash_->IsDisposed()) splash_ = nullptr;
    } else {
      OnDraw();
    }
  } catch (const std::exception& e) {
    if (!termination_.load()) {
      Error(e);
      if (FormManagerBase* fm = GetFormManager()) fm->RemoveAllForms();
    }
  }
  Graphics::EndGUIGroup();
  if (Config::GUI_INPUTPANEL.load()) DrawGUI();
  PresentScreen();
  // Archives opened for this frame's images are closed once it is drawn.
  ResourceManager::CloseJarCache();
}

void IApplication::DrawBootError() {
  Graphics::InitGUIGroup();
  Canvas& canvas = Canvas::GetInstance();
  Graphics& g = *canvas.BeginPaint();
  g.SetColor(0, 0, 0);
  g.FillRect(0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
  g.PushFont(sys::ToInt(GetScaleRatio(false) * 9 / 100));
  g.SetColor(255, 255, 255);
  g.DrawString(bootErrorText_, 5, 80);
  g.PopFont();
  canvas.EndPaint();
  Graphics::EndGUIGroup();
  PresentScreen();
}

void IApplication::PresentScreen() {
  const auto& screen = engine::RenderDevice::Instance().GetScreen();
  engine::Engine::Present(engine::FrameView{screen->GetWidth(), screen->GetHeight(), screen->GetWidth() * 4,
                                            reinterpret_cast<const uint8_t*>(screen->Data()), true});
}

// The screen of the render device follows the engine's screen, one pixel a
// unit with the origin at the bottom left.
void IApplication::placeCamera() {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  if (d.GetScreenWidth() != ScreenWidth() || d.GetScreenHeight() != ScreenHeight()) {
    d.SetScreenSize(ScreenWidth(), ScreenHeight());
  }
}

// --- screen and resolution ---------------------------------------------------------

int32_t IApplication::GetWidth() const { return ScreenWidth(); }
int32_t IApplication::GetHeight() const { return ScreenHeight(); }

int32_t IApplication::GetWidth2() const {
  return sys::ToInt(static_cast<float>(GetWidth()) * 100 / resolutionScaleRatio_ + 0.01f);
}

int32_t IApplication::GetHeight2() const {
  return sys::ToInt(static_cast<float>(GetHeight()) * 100 / resolutionScaleRatio_ + 0.01f);
}

float IApplication::GetScaleRatio(bool forceAuto) const {
  if (!forceAuto && !std::isnan(fixedScaleRatio_)) return fixedScaleRatio_ * resolutionScaleRatio_ / 100;
  // The ratio of the screen to a 240-point base screen.
  const int32_t side = Config::LANDSCAPE_GAME.load() ? GetHeight() : GetWidth();
  return static_cast<float>(side) * 100 / 240;
}

void IApplication::SetResolutionScaleRatio(float scaleRatio) {
  const float target = !std::isnan(resolutionScaleMax_) && resolutionScaleMax_ < scaleRatio ? resolutionScaleMax_
                                                                                             : scaleRatio;
  // A percentage that is no number or not above 0 has no screen size.
  if (std::isnan(target) || target <= 0) {
    Log::Info(u"SetResolutionScaleRatio: ignored " + JString::ValueOf(target), nullptr);
    return;
  }
  const float current = changeResolution_ ? changeResolutionScaleRatio_ : resolutionScaleRatio_;
  if (target == current) return;
  changeResolution_ = true;
  changeResolutionWidth_ =
      std::max(1, sys::ToInt(static_cast<float>(ScreenWidth() * 100) / resolutionScaleRatio_ * target / 100 + 0.01f));
  changeResolutionHeight_ =
      std::max(1, sys::ToInt(static_cast<float>(ScreenHeight() * 100) / resolutionScaleRatio_ * target / 100 + 0.01f));
  changeResolutionScaleRatio_ = target;
  const int32_t w = changeResolutionWidth_, h = changeResolutionHeight_;
  RunOnUiThread(
      [this, w, h] {
        engine::Engine::SetResolution(w, h, engine::Engine::IsFullscreen());
        UpdateResolution();
      },
      true);
}

void IApplication::UpdateResolution() {
  if (!changeResolution_) return;
  if (ScreenWidth() != changeResolutionWidth_ || ScreenHeight() != changeResolutionHeight_) return;
  resolutionScaleRatio_ = changeResolutionScaleRatio_;
  OrvelPlugin::UpdateAppSize();
  DisplayMetrics::Update();
  OrvelPlugin::ResetResolution();
  placeCamera();
  resolutionChangedWait_ = 10;
  changeResolution_ = false;
}

float IApplication::HalfResolutionScaleRatio(int32_t shorterSide) {
  if (shorterSide <= 0) return 100;
  const int32_t q = sys::Div(shorterSide * 100, 480);
  const int32_t k = q / 100 + (q % 100 != 0 ? 1 : 0);
  return std::min(100.0f, static_cast<float>(k * 240 * 100) / static_cast<float>(shorterSide));
}

float IApplication::GetHalfResolutionScaleRatio() const {
  return HalfResolutionScaleRatio(std::min(GetWidth2(), GetHeight2()));
}

// --- run-on-update queue and Sleep ----------------------------------------------------

bool IApplication::RunOnUpdate(Action start) {
  if (update_) {
    start();
    return true;
  }
  updateMethodTasks_.push_back(std::make_shared<MethodTask>(std::move(start)));
  return false;
}

int32_t IApplication::ExecuteUpdateMethods() {
  int32_t count = 0;
  while (!updateMethodTasks_.empty()) {
    std::shared_ptr<MethodTask> task = std::move(updateMethodTasks_.front());
    updateMethodTasks_.pop_front();
    if (!task) continue;
    try {
      if (task->method1) {
        task->result = task->method1();
      } else if (task->method2) {
        task->method2();
      }
    } catch (const std::exception& e) {
      if (Config::PRINT.load()) Log::Info(u"ExecuteUpdateMethods:" + task->Text() + u":" + sys::ExceptionText(e), nullptr);
      task->error = std::current_exception();
      task->finished.store(true, std::memory_order_release);
      throw;
    }
    task->finished.store(true, std::memory_order_release);
    ++count;
  }
  return count;
}

void IApplication::Sleep(int32_t ms) {
  const int64_t start = Now();
  for (int64_t now = start; now >= start && now - start <= ms; now = Now()) {
    const int64_t slice = now;
    const int64_t wait = std::min<int64_t>(50, 50 - (Now() - slice));
    try {
      if (wait > 0) JThread::Sleep(wait);
      JThread::Yield();
    } catch (const sys::ThreadAbortException&) {
      // A sleep of the application goes on after termination.
    }
  }
}

}  // namespace orvel
