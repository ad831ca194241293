#include "framework/graphics/Graphics.h"

#include <algorithm>

#include "engine/font/FixedFont.h"
#include "engine/font/FreeTypeFont.h"
#include "engine/font/TextLayout.h"
#include "engine/host/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sys/IntMath.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/MeshManager.h"

namespace orvel {

namespace {

uint32_t ChannelByte(float c) {
  return static_cast<uint32_t>(std::clamp(sys::ToInt(c * 255.0f + 0.001f), 0, 255));
}

float ChannelFloat(int32_t argb, int shift) {
  return static_cast<float>((static_cast<uint32_t>(argb) >> shift) & 0xFFu) / 255.0f;
}

std::string ShaderText(const std::string& name, const std::string& textureStage) {
  return "Shader \"" + name +
         "\" {\n"
         "Properties {\n"
         "_MainTex (\"Base (RGB)\", 2D)  = \"white\" {}\n"
         "}\n"
         "SubShader {\n"
         "Tags {\"Queue\"=\"Transparent\" \"IgnoreProjector\"=\"True\" \"RenderType\"=\"Transparent\"}\n"
         "Pass {\n"
         "Lighting Off ZWrite Off Cull Off\n"
         "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha\n"
         "BindChannels {\nBind \"vertex\", vertex\nBind \"texcoord\", texcoord\nBind \"color\", color\n}\n" +
         textureStage +
         "\n}\n"
         "}\n"
         "}\n";
}

// A quad in top-left screen pixels; the device draws bottom-left.
void ScreenQuad(float x, float y, float w, float h, const engine::Color& c) {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  const float screenH = static_cast<float>(d.GetScreenHeight());
  const float y0 = screenH - (y + h), y1 = screenH - y;
  const engine::Vertex v[4] = {
      {{x, y0, 0}, c, {0, 0}},
      {{x + w, y0, 0}, c, {1, 0}},
      {{x + w, y1, 0}, c, {1, 1}},
      {{x, y1, 0}, c, {0, 1}},
  };
  d.DrawQuads(v);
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

void Graphics::InitGUIGroup() {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  const int32_t w = engine::Engine::GetScreenWidth(), h = engine::Engine::GetScreenHeight();
  if (d.GetScreenWidth() != w || d.GetScreenHeight() != h) d.SetScreenSize(w, h);
  d.SetRenderTarget(nullptr);
  d.LoadPixelMatrix();
}

void Graphics::EndGUIGroup() {
  try {
    engine::RenderDevice::Instance().SetRenderTarget(nullptr);
  } catch (const std::exception&) {
  }
}

void Graphics::SetColor(int32_t argb) { color_ = argb; }

void Graphics::SetColor(int32_t r, int32_t g, int32_t b) { color_ = GetColorOfRGB(r, g, b); }

void Graphics::SetColor(int32_t r, int32_t g, int32_t b, int32_t a) {
  const auto c = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  color_ = static_cast<int32_t>(c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b));
}

void Graphics::FillRect(float x, float y, float w, float h) {
  if (!colorMaterial_) {
    colorMaterial_ = std::make_shared<engine::Material>(engine::Shader::Compile(ShaderText("Orvel/Color", "")));
  }
  colorMaterial_->SetPass(0);
  ScreenQuad(x, y, w, h, ArgbToColor(color_));
}

void Graphics::PushFont(int32_t size) { fontSizes_.push_back(std::max(1, size)); }

void Graphics::PopFont() {
  if (fontSizes_.size() > 1) fontSizes_.pop_back();
}

engine::Font& Graphics::engineFont() {
  const int32_t size = GetFontSize();
  if (!engineFont_ || engineFontSize_ != size) {
    try {
      engineFont_ = std::make_unique<engine::FreeTypeFont>(engine::FontSettings::GetDefaultPath(), size);
    } catch (const std::exception&) {
      engineFont_ = std::make_unique<engine::FixedFont>(std::clamp(size / engine::FixedFont::CELL_HEIGHT, 1, 64));
    }
    engineFontSize_ = size;
  }
  return *engineFont_;
}

int32_t Graphics::StringWidth(const String& text) {
  if (text.IsNull() || text.IsEmpty()) return 0;
  return engine::RenderText(engineFont(), text.View()).width;
}

void Graphics::DrawString(const String& text, float x, float y) { DrawString(text, x, y, ANCHOR_LEFT | ANCHOR_TOP); }

void Graphics::DrawString(const String& text, float x, float y, int32_t anchor) {
  if (text.IsNull() || text.IsEmpty()) return;
  const engine::AlphaImage image = engine::RenderText(engineFont(), text.View());
  if (image.width <= 0 || image.height <= 0) return;
  if (anchor & ANCHOR_CENTER) x -= static_cast<float>(image.width / 2);
  if (anchor & ANCHOR_RIGHT) x -= static_cast<float>(image.width);
  if (anchor & ANCHOR_MIDDLE) y -= static_cast<float>(image.height / 2);
  if (anchor & ANCHOR_BOTTOM) y -= static_cast<float>(image.height);
  auto texture = std::make_shared<engine::Texture2D>(image.width, image.height);
  std::vector<engine::Color32> texels(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int32_t row = 0; row < image.height; ++row) {
    for (int32_t col = 0; col < image.width; ++col) {
      // Texture rows run bottom first.
      texels[static_cast<std::size_t>(image.height - 1 - row) * static_cast<std::size_t>(image.width) +
             static_cast<std::size_t>(col)] = engine::Color32(255, 255, 255, image.At(col, row));
    }
  }
  texture->SetPixels32(texels);
  texture->SetFilterMode(engine::FilterMode::Point);
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  if (!textMaterial_) {
    textMaterial_ = std::make_shared<engine::Material>(engine::Shader::Compile(
        ShaderText("Orvel/Text", "SetTexture [_MainTex] { combine texture * primary }")));
  }
  textMaterial_->SetMainTexture(texture);
  textMaterial_->SetPass(0);
  ScreenQuad(x, y, static_cast<float>(image.width), static_cast<float>(image.height), ArgbToColor(color_));
}

}  // namespace orvel
