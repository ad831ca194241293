// The application component's frames: the frame update, the after-frame
// step with the offscreens' layouts, the pre-render step with the cameras'
// pass, the GUI event step with the repaint, the rendering resolution and
// screen sizes, the run-on-update queue and Sleep.

#include <algorithm>
#include <cmath>

#include "engine/host/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/KInput.h"
#include "framework/app/SplashScreen.h"
#include "framework/app/SteamInputManager.h"
#include "framework/app/XboxManager.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Balloon.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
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
#include "framework/runtime/util/StringUtil.h"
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
    // A quit delayed for a link opened in the frame of the forced end still
    // has to reach the engine.
    if (delayedQuit()) return;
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

  XboxManager::Update();
  Canvas::GetInstance().Update();
  KInput::Update();
  Trophy::Update();
  if (!splash_ && controllerCombinations()) return;
  measureCPUTime_ = Now();

  if (lastScreenHeight_ == 0) {
    lastScreenHeight_ = h;
  } else if (h != lastScreenHeight_ && totalFrames_.load() < 20) {
    touchOffset_ = true;
    lastScreenHeight_ = h;
  }
  if (!splash_ && updateAdvertisingId_) fetchAdvertisingId();

  if (delayedQuit()) return;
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
  if (Config::USE_STEAM.load()) SteamInputManager::Update();
  updateTime_ = Now() - start;
  TerminateCheck(false);
}

bool IApplication::delayedQuit() {
  if (delayQuitFrames_ > 1) {
    --delayQuitFrames_;
    return true;
  }
  if (delayQuitFrames_ == 1) {
    // Every later update asks again.
    engine::Engine::Quit();
    return true;
  }
  return false;
}

bool IApplication::controllerCombinations() {
  FormManagerBase* fm = GetFormManager();
  const std::shared_ptr<FormBase> top = fm ? fm->GetTopForm() : nullptr;
  if (!top) {
    beginJoystickTime_ = 0;
    return false;
  }
  Canvas& canvas = Canvas::GetInstance();
  const bool title = top->GetTypeName().IndexOf(String(u"Title")) >= 0;
  // Starts the hold timer on its first frame; true once the hold has lasted
  // more than `ms`.
  const auto heldFor = [this](int64_t ms) {
    const int64_t now = Now();
    if (beginJoystickTime_ == 0) beginJoystickTime_ = now;
    return now - beginJoystickTime_ > ms;
  };
  bool held = false;
  // The support screen: a long hold of a shoulder button on the title.
  if (title && canvas.GetSoftLabelL() == u"ｻｲﾄ" &&
      (canvas.GetJoystickButton(6, false) || canvas.GetJoystickButton(8, false))) {
    if (heldFor(4000)) {
      if (std::shared_ptr<FormBase> support = MakeSupportForm()) {
        fm->Push(support);
        return true;
      }
    }
    held = true;
  }
  if (Config::DEBUG.load()) {
    // Debug holds: ZL clicks the 0 key on a lone screen, ZR skips frames.
    if (!title && fm->GetFormsNum() == 1 && canvas.GetJoystick2Keycode(Canvas::JOYSTICK_INDEX_ZL) == 0 &&
        canvas.GetJoystickButton(Canvas::JOYSTICK_INDEX_ZL, false)) {
      if (heldFor(400)) {
        canvas.KeyClick(Canvas::KEY_0);
        beginJoystickTime_ = 0;
        canvas.SetInputGuardJoystick();
      }
      held = true;
    }
    if (canvas.GetJoystick2Keycode(Canvas::JOYSTICK_INDEX_ZR) == 0 &&
        canvas.GetJoystickButton(Canvas::JOYSTICK_INDEX_ZR, false)) {
      if (!canvas.IsJoystickSkip() && heldFor(400)) {
        canvas.SetJoystickSkip(true);
        beginJoystickTime_ = 0;
      }
      held = true;
    } else if (canvas.IsJoystickSkip()) {
      canvas.SetJoystickSkip(false);
      canvas.SetInputGuardJoystickAppFrame(TotalFrames());
    }
  }
  if (!held) beginJoystickTime_ = 0;
  return false;
}

void IApplication::fetchAdvertisingId() {
  // States 0 and 1 end the fetch, with or without an id.
  if (OrvelPlugin::CheckAdvertisingId() < 2) {
    advertisingId_ = OrvelPlugin::GetAdvertisingId();
    updateAdvertisingId_ = false;
  }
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
  updated_.push_back({target, std::string(method), std::move(handler)});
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
    // The engine's step of every offscreen after the frame's update: each
    // asks its layout again and may render once more.
    Offscreen::AfterUpdateAll();
    UpdateResolution();
    if (!splash_) ExecuteUIMethods();
  });
}

void IApplication::OnPreRender() {
  renderBeginTime_ = Now();
  if (bootError_ || termination_.load()) return;
  // The cameras render before the frame's GUI events, in ascending depth:
  // the offscreens' post-renders draw the pictures the repaint shows.
  Logged([] { engine::RenderDevice::Instance().RenderCameras(); });
}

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
    if (Log::IsLoggingDrawCall.load()) reportDrawCalls();
    if (Log::IsLoggingMesh.load()) reportMeshes();
    if (Config::FAST_LOADER.load()) loadInSpareTime();
  });
}

void IApplication::reportDrawCalls() {
  const std::map<String, int32_t> calls = Log::EndLogDrawCall();  // ordered by name
  int64_t total = 0;
  for (const auto& [name, count] : calls) total += count;
  String text = u"========== DrawCallLog ==========\ncalls [" + JString::ValueOf(total) + u"]";
  for (const auto& [name, count] : calls) {
    text = text + u"\n[" + StringUtil::FormatString(JString::ValueOf(count), 2) + u"] " + name;
  }
  Log::Info(text, nullptr);
}

void IApplication::reportMeshes() {
  std::vector<MeshLog> meshes = Log::EndLogMesh();
  // Far to near; depths closer than 1/10000 count as equal.
  std::stable_sort(meshes.begin(), meshes.end(),
                   [](const MeshLog& a, const MeshLog& b) { return sys::ToInt((b.Z - a.Z) * 10000) < 0; });
  String text = u"========== Mesh ==========";
  for (std::size_t i = 0; i < meshes.size();) {
    // One line per run of records of one image at one depth.
    std::size_t end = i + 1;
    while (end < meshes.size() && meshes[end].Image == meshes[i].Image && meshes[end].Z == meshes[i].Z) ++end;
    text = text + u"\n[" + JString::ValueOf(meshes[i].Z) + u"] " + meshes[i].Image + u" ";
    for (; i < end; ++i) {
      text = text + u"(" + JString::ValueOf(meshes[i].X) + u"," + JString::ValueOf(meshes[i].Y) + u")";
    }
  }
  Log::Info(text, nullptr);
}

void IApplication::loadInSpareTime() {
  FormManagerBase* fm = GetFormManager();
  if (fm == nullptr) return;
  const int32_t fps = fm->GetTargetFps();
  if (fps <= 0) return;
  const int64_t frameTime = 1000 / fps;
  // Workers that hand the UI thread work while it would idle are served
  // within about a millisecond, never past the frame's budget; half a frame
  // without work ends the wait.
  while (!termination_.load() && Now() - measureCPUTime_ < frameTime) {
    const int64_t windowStart = Now();
    bool served = false;
    while (Now() - windowStart < frameTime / 2 && Now() - measureCPUTime_ < frameTime) {
      // The engine's own sleep: the application's would abort once it ends.
      sys::Clock::Current().SleepMillis(1);
      if (ExecuteUIMethods() > 0) {
        served = true;
        break;
      }
    }
    if (!served) return;
  }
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

int32_t IApplication::GetWidth() const { return OrvelPlugin::GetAppWidth(); }
int32_t IApplication::GetHeight() const { return OrvelPlugin::GetAppHeight(); }

int32_t IApplication::GetWidth2() const {
  return sys::ToInt(static_cast<float>(GetWidth()) * 100 / resolutionScaleRatio_ + 0.01f);
}

int32_t IApplication::GetHeight2() const {
  return sys::ToInt(static_cast<float>(GetHeight()) * 100 / resolutionScaleRatio_ + 0.01f);
}

float IApplication::GetScaleRatio(bool forceAuto) const {
  if (!forceAuto && !std::isnan(fixedScaleRatio_)) return fixedScaleRatio_ * resolutionScaleRatio_ / 100;
  // The ratio that fits a 240 by 240 base screen into the application area.
  return OrvelPlugin::GetScaleRatio(240, 240);
}

// --- orientation ---------------------------------------------------------------------

int32_t IApplication::GetOrientation() {
  if (Config::APPLI_TYPE.load() == Config::APPLITYPE_STEAM) return 1;
  switch (engine::Engine::GetScreenOrientation()) {
    case engine::ScreenOrientation::PortraitUpsideDown:
      return 2;
    case engine::ScreenOrientation::LandscapeLeft:
      return 3;
    case engine::ScreenOrientation::LandscapeRight:
      return 1;
    default:
      return 0;
  }
}

void IApplication::SetOrientation(int32_t orientation) {
  engine::ScreenOrientation set = engine::ScreenOrientation::AutoRotation;
  switch (orientation) {
    case 0:
      set = engine::ScreenOrientation::Portrait;
      break;
    case 1:
    case 90:
      set = engine::ScreenOrientation::LandscapeRight;
      break;
    case 2:
    case 180:
      set = engine::ScreenOrientation::PortraitUpsideDown;
      break;
    case 3:
    case 270:
      set = engine::ScreenOrientation::LandscapeLeft;
      break;
    default:
      break;
  }
  engine::Engine::SetScreenOrientation(set);
}

void IApplication::ResetOrientation() {
  // An application never created has no orientation of its own to go back to.
  if (defaultOrientation_ == engine::ScreenOrientation::Unknown) return;
  engine::Engine::SetScreenOrientation(defaultOrientation_);
}

bool IApplication::IsAutoOrientation() { return engine::Engine::IsAutorotateToPortrait(); }

bool IApplication::IsSide() {
  if (Config::OMBRA_EDITOR.load() || Config::APPLI_TYPE.load() == Config::APPLITYPE_STEAM) return true;
  const engine::ScreenOrientation o = engine::Engine::GetScreenOrientation();
  return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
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
  OrvelPlugin::UpdateAppSize();
  if (!changeResolution_) return;
  if (ScreenWidth() != changeResolutionWidth_ || ScreenHeight() != changeResolutionHeight_) return;
  resolutionScaleRatio_ = changeResolutionScaleRatio_;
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

bool IApplication::IsRendering() const { return rendering_ || Offscreen::IsRendering(); }

}  // namespace orvel
