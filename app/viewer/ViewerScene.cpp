/*
 * Builds its materials and textures once in OnComponentCreate, then redraws the whole picture on
 * every Repaint event and hands the finished pixels to the host. OnFrameUpdate records the pointer
 * position and watches for the quit key, and Draw reads that position later. Draw uses the
 * materials and the text texture without a null check, so OnComponentCreate must have run before
 * the first Repaint. Positions are computed from the render device's screen size, which Draw first
 * brings in line with the engine's.
 */
#include "app/viewer/ViewerScene.h"

#include <iostream>
#include <vector>

#include "engine/font/FixedFont.h"
#include "engine/font/FreeTypeFont.h"
#include "engine/font/TextLayout.h"
#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"

namespace viewer {

using engine::Color;
using engine::Vertex;

namespace {

// The two shaders differ only in name and texture stage. Depth writes are off, so draw order
// decides what covers what. The separate alpha blend keeps an opaque target opaque: source alpha a
// over 1 gives a + 1 * (1 - a) = 1.
std::string ShaderText(const std::string& name, const std::string& textureStage) {
  return "Shader \"" + name + "\" {\n"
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

// A quad in screen fractions with the origin at the top left; the device
// draws in pixels with the origin at the bottom left.
void Quad(float fx0, float fy0, float fx1, float fy1, const Color& left, const Color& right) {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  const float w = static_cast<float>(d.GetScreenWidth());
  const float h = static_cast<float>(d.GetScreenHeight());
  // On a 960 x 540 screen, fy0 = 0.10 gives yTop = 540 - 54 = 486 and fy1 = 0.45 gives yBottom =
  // 297.
  const float x0 = fx0 * w, x1 = fx1 * w, yTop = h - fy0 * h, yBottom = h - fy1 * h;
  const Vertex v[4] = {
      {{x0, yBottom, 0}, left, {0, 0}},
      {{x1, yBottom, 0}, right, {1, 0}},
      {{x1, yTop, 0}, right, {1, 1}},
      {{x0, yTop, 0}, left, {0, 1}},
  };
  d.DrawQuads(v);
}

// A quad in pixels (bottom-left origin).
void PixelQuad(float x0, float y0, float x1, float y1, const Color& c) {
  const Vertex v[4] = {
      {{x0, y0, 0}, c, {0, 0}},
      {{x1, y0, 0}, c, {1, 0}},
      {{x1, y1, 0}, c, {1, 1}},
      {{x0, y1, 0}, c, {0, 1}},
  };
  engine::RenderDevice::Instance().DrawQuads(v);
}

// Any std::exception from the FreeType font leads to the built-in one, so a bad path costs the
// typeface but not the scene. The built-in font takes a scale rather than a pixel size: 38 / 8
// gives 4, and the lower bound of 1 covers sizes under 8.
std::unique_ptr<engine::Font> OpenFont(const std::string& path, int32_t size) {
  try {
    return std::make_unique<engine::FreeTypeFont>(path, size);
  } catch (const std::exception& e) {
    std::cerr << "viewer: " << e.what() << "; using the built-in font\n";
    return std::make_unique<engine::FixedFont>(std::max(1, size / 8));
  }
}

}  // namespace

ViewerScene::ViewerScene(std::string fontPath) : fontPath_(std::move(fontPath)) {}
ViewerScene::~ViewerScene() = default;

void ViewerScene::OnComponentCreate() {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  d.SetScreenSize(engine::Engine::GetScreenWidth(), engine::Engine::GetScreenHeight());

  colorMaterial_ = std::make_shared<engine::Material>(engine::Shader::Compile(ShaderText("Viewer/Color", "")));
  // Compiled once and shared by the checker and text materials, which differ only in their main
  // texture. The stage multiplies texel by vertex colour, so white vertices show the texture
  // unchanged.
  const auto textured = engine::Shader::Compile(
      ShaderText("Viewer/Textured", "SetTexture [_MainTex] { combine texture * primary }"));

  auto checker = std::make_shared<engine::Texture2D>(8, 8);
  std::vector<engine::Color32> cells;
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      cells.push_back((x + y) % 2 ? engine::Color32(255, 255, 255, 255) : engine::Color32(0, 150, 150, 255));
    }
  }
  checker->SetPixels32(cells);
  // Point filtering keeps the cell edges sharp when 8 texels are stretched over a large quad.
  checker->SetFilterMode(engine::FilterMode::Point);
  checker->SetWrapMode(engine::TextureWrapMode::Clamp);
  checkerMaterial_ = std::make_shared<engine::Material>(textured);
  checkerMaterial_->SetMainTexture(checker);

  // The text as a texture: white with the glyph coverage as alpha.
  const int32_t size = std::max(8, engine::Engine::GetScreenHeight() / 14);
  // A height of 540 gives size 38. The font is needed only until RenderText has returned the
  // coverage image, so it is released when this method ends.
  const std::unique_ptr<engine::Font> font = OpenFont(fontPath_, size);
  const engine::AlphaImage text = engine::RenderText(*font, TEXT);
  // Empty text still yields a 1 x 1 texture; the copy loop below then writes nothing.
  textTexture_ = std::make_shared<engine::Texture2D>(std::max(1, text.width), std::max(1, text.height));
  std::vector<engine::Color32> texels(static_cast<size_t>(textTexture_->GetWidth()) * textTexture_->GetHeight());
  for (int32_t y = 0; y < text.height; ++y) {
    for (int32_t x = 0; x < text.width; ++x) {
      // Texture rows run bottom first.
      texels[static_cast<size_t>(text.height - 1 - y) * text.width + x] =
          engine::Color32(255, 255, 255, text.At(x, y));
    }
  }
  textTexture_->SetPixels32(texels);
  textTexture_->SetFilterMode(engine::FilterMode::Point);
  textTexture_->SetWrapMode(engine::TextureWrapMode::Clamp);
  textMaterial_ = std::make_shared<engine::Material>(textured);
  textMaterial_->SetMainTexture(textTexture_);
}

void ViewerScene::OnFrameUpdate() {
  const engine::InputState& in = engine::Input::State();
  // A touch wins over the mouse. With no touch, the mouse counts only once the left button is held
  // or a position is already known; from then on the marker follows it without a button, also
  // after a touch has ended.
  if (in.TouchCount() > 0) {
    pointerX_ = in.GetTouch(0).x;
    pointerY_ = in.GetTouch(0).y;
  } else if (in.GetMouseButton(engine::MouseButton::Left) || pointerX_ >= 0) {
    pointerX_ = in.MouseX();
    pointerY_ = in.MouseY();
  }
  if (in.GetKeyDown(engine::keycode::ESCAPE)) engine::Engine::Quit();
}

void ViewerScene::OnGuiEvent(const engine::GuiEvent& event) {
  if (event.type == engine::GuiEventType::Repaint) Draw();
}

void ViewerScene::Draw() {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  // Only the device follows a resize here. The text texture keeps the pixel size chosen at
  // creation.
  if (d.GetScreenWidth() != engine::Engine::GetScreenWidth() ||
      d.GetScreenHeight() != engine::Engine::GetScreenHeight()) {
    d.SetScreenSize(engine::Engine::GetScreenWidth(), engine::Engine::GetScreenHeight());
  }
  d.SetRenderTarget(nullptr);
  d.LoadPixelMatrix();
  d.Clear(true, true, Color(20 / 255.0f, 30 / 255.0f, 60 / 255.0f, 1), true);
  const float w = static_cast<float>(d.GetScreenWidth());
  const float h = static_cast<float>(d.GetScreenHeight());

  // The pass set here applies to the quads that follow, so drawing is grouped by material.
  colorMaterial_->SetPass(0);
  Quad(0.05f, 0.10f, 0.30f, 0.45f, Color(230 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1),
       Color(230 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1));
  Quad(0.35f, 0.10f, 0.60f, 0.45f, Color(0, 0.8f, 0, 1), Color(1, 0.9f, 0, 1));
  const int32_t frame = std::max(0, engine::Engine::GetFrameCount());
  const float side = 0.13f * h;
  // At 960 x 540 the side is 70.2, so the square steps from 0 to 888 and then starts again at 0.
  // The lower bound of 1 avoids a modulo by zero when the screen is no wider than the square.
  const float mx = static_cast<float>(frame % std::max(1, static_cast<int32_t>(w - side)));
  PixelQuad(mx, 0.05f * h, mx + side, 0.05f * h + side, Color(1, 0.55f, 0, 1));
  if (pointerX_ >= 0) {
    const float r = std::max(2.0f, h / 60);
    PixelQuad(pointerX_ - r, pointerY_ - r, pointerX_ + r, pointerY_ + r, Color(1, 1, 1, 1));
  }

  checkerMaterial_->SetPass(0);
  Quad(0.65f, 0.10f, 0.95f, 0.45f, Color(1, 1, 1, 1), Color(1, 1, 1, 1));

  textMaterial_->SetPass(0);
  // ty is the top edge of the text, 243 for a height of 540. The quad extends down from it by the
  // texture's own size, one texel to a pixel.
  const float tx = 0.05f * w, ty = h - 0.55f * h;
  PixelQuad(tx, ty - static_cast<float>(textTexture_->GetHeight()), tx + static_cast<float>(textTexture_->GetWidth()),
            ty, Color(1, 1, 1, 1));

  const auto& screen = d.GetScreen();
  // The view points straight into the device's screen pixels, with rows of four bytes a pixel.
  engine::Engine::Present(engine::FrameView{screen->GetWidth(), screen->GetHeight(), screen->GetWidth() * 4,
                                            reinterpret_cast<const uint8_t*>(screen->Data()), true});
}

}  // namespace viewer
