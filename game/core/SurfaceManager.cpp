#include "game/core/SurfaceManager.h"

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/Storage.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffectManager.h"

namespace game {

namespace {

std::unique_ptr<SurfaceManager>& Instance() {
  static std::unique_ptr<SurfaceManager> instance;
  return instance;
}

int32_t Cut(float v) { return sys::ToInt(v + 0.01f); }

}  // namespace

void SurfaceManager::Setup() {
  auto& instance = Instance();
  if (!instance) {
    instance = std::make_unique<SurfaceManager>();
    try {
      const orvel::ByteArray data = orvel::Storage::Read(3, false, u"system.dat");
      if (!data.IsNull()) {
        orvel::JarInflater jar(data);
        GameView::Load(jar);
      }
    } catch (const std::exception&) {
      // The surfaces work without their images.
    }
    view_ = GameView::GetShared();
    gpad_ = &GamePad::GetInstance();
    instance->GetSurfaceList().push_back(view_);
    // The pad lives as long as the process; the list does not own it.
    instance->GetSurfaceList().push_back(std::shared_ptr<orvel::SurfaceBase>(std::shared_ptr<void>(), gpad_));
  }
  orvel::Canvas::GetInstance().SetSurfaceManager(instance.get());
}

SurfaceManager* SurfaceManager::GetInstance() { return Instance().get(); }

void SurfaceManager::ResetForTest() {
  if (orvel::Canvas* canvas = orvel::Canvas::GetInstance(false);
      canvas != nullptr && canvas->GetSurfaceManager() == Instance().get()) {
    canvas->SetSurfaceManager(nullptr);
  }
  Instance().reset();
  view_.reset();
  gpad_ = nullptr;
}

void SurfaceManager::AdjustSurfaceLayout() {
  const orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
  if (app == nullptr || view_ == nullptr) return;
  const orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  const float scale = app->GetScaleRatio(false);
  view_->SetScaleRatio(scale);
  const int32_t viewW = Cut(scale * 240 / 100);
  const int32_t viewH = Cut(scale * 280 / 100);
  const int32_t sw = canvas.GetWidth2();
  const int32_t sh = canvas.GetHeight2();
  const int32_t oldW = view_->GetWidth(), oldH = view_->GetHeight();
  const int32_t height = std::min(viewH, sh);
  view_->SetSize(viewW, height > 0 ? height : viewH);
  view_->SetLocation(std::max(0, (sw - viewW) / 2), 0);
  if (gpad_ != nullptr) {
    gpad_->SetMode(GamePad::MODE_PLAIN);
    gpad_->SetSize(sw, sh);
    gpad_->SetLocation(0, 0);
  }
  if (oldW != view_->GetWidth() || oldH != view_->GetHeight()) {
    TouchEffectManager::GetInstance().RemoveSurface(view_.get());
  }
}

void SurfaceManager::Draw(orvel::Graphics& g) {
  SurfaceManagerBase::Draw(g);
  TouchEffectManager::GetInstance().Frame();
}

}  // namespace game
