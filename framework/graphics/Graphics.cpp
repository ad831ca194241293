#include "framework/graphics/Graphics.h"

#include <algorithm>

#include "engine/sys/IntMath.h"

namespace orvel {

namespace {

uint32_t ChannelByte(float c) {
  return static_cast<uint32_t>(std::clamp(sys::ToInt(c * 255.0f + 0.001f), 0, 255));
}

float ChannelFloat(int32_t argb, int shift) {
  return static_cast<float>((static_cast<uint32_t>(argb) >> shift) & 0xFFu) / 255.0f;
}

}  // namespace

int32_t Graphics::ColorToArgb(const engine::Color& color) noexcept {
  return static_cast<int32_t>(ChannelByte(color.a) << 24 | ChannelByte(color.r) << 16 | ChannelByte(color.g) << 8 |
                              ChannelByte(color.b));
}

engine::Color Graphics::ArgbToColor(int32_t argb) noexcept {
  return {ChannelFloat(argb, 16), ChannelFloat(argb, 8), ChannelFloat(argb, 0), ChannelFloat(argb, 24)};
}

int32_t Graphics::GetColorOfRGB(int32_t r, int32_t g, int32_t b) noexcept {
  const auto channel = [](int32_t c) { return static_cast<uint32_t>(std::clamp(c, 0, 255)); };
  return static_cast<int32_t>(0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b));
}

}  // namespace orvel

#include "framework/graphics/Font.h"
#include "framework/graphics/MeshManager.h"

namespace orvel {

Graphics::Graphics() = default;
Graphics::~Graphics() {
  if (current_ == this) current_ = nullptr;
}

void Graphics::Init() { isGUI_ = true; }

void Graphics::ResetRender() { currentMeshManager_ = -1; }

MeshManager* Graphics::GetMeshManager(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= meshManList_.size()) return nullptr;
  return meshManList_[static_cast<size_t>(id)].get();
}

void Graphics::SetCurrentMeshManager(int32_t id) {
  if (id < 0) return;
  const auto index = static_cast<size_t>(id);
  if (index >= meshManList_.size()) meshManList_.resize(index + 1);
  if (meshManList_[index] == nullptr) {
    meshManList_[index] = std::make_unique<MeshManager>();
    meshManList_[index]->BeginMesh();
  }
  currentMeshManager_ = id;
}

void Graphics::EndGLRender(bool force) {
  if (force) {
    glRenderNest_ = 0;
  } else if (glRenderNest_ > 0) {
    --glRenderNest_;
  }
}

void Graphics::Dispose(bool keep) {
  if (keep) return;
  meshManList_.clear();
  currentMeshManager_ = -1;
}

}  // namespace orvel
