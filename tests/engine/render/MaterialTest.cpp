/*
 * Exercises materials, passes and device state through the public render API, checking results by
 * getters or by single pixels read back from a RenderTexture. In the drawing tests, values go from
 * a Material into the device at SetPass, a later draw call combines them with the texture and
 * vertices, and the target's Data() shows the outcome. SetRenderTarget and LoadPixelMatrix come
 * first there, so vertex coordinates are pixels of that target. Most tests build their own 4x4
 * device, while one uses the shared instance and has to reset it.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "tests/engine/render/ShaderText.h"

namespace {

using namespace engine;
using namespace rendertest;

// Each call parses a new Shader, so two materials share one only when a material is copied.
std::shared_ptr<Shader> BlendShader() {
  DrawingPieces p;
  p.name = "Orvel/TextureBlend";
  p.tex = "blendcolor";
  return Shader::Parse(DrawingShader(p));
}

TEST(MaterialProperties, ValuesFallBackToTheShaderDefaults) {
  Material m(BlendShader());
  EXPECT_EQ(m.GetColor("_BlendColor"), Color(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(m.GetFloat("_BlendAlpha"), 1.0f);
  // A name the material doesn't know reads as zero instead of throwing; HasProperty is what tells
  // it from a stored 0.
  EXPECT_FLOAT_EQ(m.GetFloat("_Unknown"), 0.0f);
  EXPECT_TRUE(m.HasProperty("_BlendAlpha"));
  EXPECT_FALSE(m.HasProperty("_Unknown"));
  m.SetFloat(sys::String("_BlendAlpha"), 0.25f);
  m.SetInt(sys::String("_Count"), 3);
  m.SetColor(sys::String("_BlendColor"), Color(1, 0, 0, 1));
  m.SetVector(sys::String("_V"), Vector4{1, 2, 3, 4});
  m.SetMatrix(sys::String("_M"), Matrix4x4::Translate(1, 2, 3));
  EXPECT_FLOAT_EQ(m.GetFloat("_BlendAlpha"), 0.25f);
  // A value stored by SetInt reads back through GetFloat, so 3 comes out as 3.0.
  EXPECT_FLOAT_EQ(m.GetFloat("_Count"), 3.0f);
  EXPECT_EQ(m.GetColor("_BlendColor"), Color(1, 0, 0, 1));
  EXPECT_EQ(m.GetVector("_V"), (Vector4{1, 2, 3, 4}));
  EXPECT_EQ(m.GetMatrix("_M"), Matrix4x4::Translate(1, 2, 3));
  EXPECT_THROW(Material(nullptr), sys::ArgumentNullException);
}

TEST(MaterialProperties, CopiesAreIndependent) {
  auto tex = std::make_shared<Texture2D>(2, 2);
  Material a(BlendShader());
  a.SetTexture(sys::String("_MainTex"), tex);
  a.SetFloat(sys::String("_BlendAlpha"), 0.5f);
  // The copy points at the same shader and texture objects but holds its own property values, so
  // the writes to b below must not show up in a.
  Material b(a);
  EXPECT_EQ(b.GetMainTexture(), tex);
  EXPECT_EQ(b.GetShader(), a.GetShader());
  b.SetFloat(sys::String("_BlendAlpha"), 0.75f);
  b.SetMainTexture(nullptr);
  EXPECT_FLOAT_EQ(a.GetFloat("_BlendAlpha"), 0.5f);
  EXPECT_EQ(a.GetMainTexture(), tex);
  EXPECT_EQ(a.GetRenderQueue(), 2000);
}

TEST(MaterialPass, OnlyPassZeroExistsAndThePassIsASnapshot) {
  RenderDevice dev(4, 4);
  auto target = std::make_shared<RenderTexture>(4, 4, 24);
  dev.SetRenderTarget(target);
  dev.LoadPixelMatrix();
  dev.Clear(true, true, Color(0, 0, 0, 1));
  auto tex = std::make_shared<Texture2D>(1, 1);
  tex->SetPixel(0, 0, Color(0, 0, 1, 1));
  DrawingPieces p;
  p.name = "Orvel/TextureBlend";
  p.tex = "blendcolor";
  p.blend = "Blend Off";
  Material m(Shader::Parse(DrawingShader(p)));
  m.SetMainTexture(tex);
  m.SetColor(sys::String("_BlendColor"), Color(1, 0, 0, 1));
  // A pass index out of range is reported by a false return, not an exception.
  EXPECT_FALSE(dev.SetPass(m, 1));
  ASSERT_TRUE(dev.SetPass(m, 0));
  m.SetFloat(sys::String("_BlendAlpha"), 0.0f);  // after SetPass: not seen by this pass
  const Vertex q[4] = {{{0, 0, 0}, Color(1, 1, 1, 1), {0, 0}}, {{4, 0, 0}, Color(1, 1, 1, 1), {1, 0}},
                       {{4, 4, 0}, Color(1, 1, 1, 1), {1, 1}}, {{0, 4, 0}, Color(1, 1, 1, 1), {0, 1}}};
  dev.DrawQuads(q);
  // The expected red is _BlendColor with none of the texel's blue, which fits the default
  // _BlendAlpha of 1 taken at SetPass and not the 0 set afterwards.
  EXPECT_EQ(target->Data()[0], (Color32{255, 0, 0, 255}));
}

TEST(MaterialPass, DrawingSeesTheTextureAsItIsAtDrawTime) {
  RenderDevice dev(4, 4);
  auto target = std::make_shared<RenderTexture>(8, 8, 0);
  dev.SetRenderTarget(target);
  dev.LoadPixelMatrix();
  auto tex = std::make_shared<Texture2D>(1, 1);
  DrawingPieces p;
  p.name = "Orvel/Unc/Texture-Opaque";
  p.blend = "Blend Off";
  p.bind = false;
  p.tex = "plain";
  Material m(Shader::Parse(DrawingShader(p)));
  m.SetMainTexture(tex);
  dev.SetPass(m);
  // Replaced by a bigger picture after the pass was set: its storage moved.
  Texture2D big(64, 64);
  std::vector<Color32> green(64 * 64, Color32{0, 255, 0, 255});
  big.SetPixels32(green);
  // This changes the same Texture2D the material holds, from 1x1 to 64x64. A pass that had kept a
  // pixel pointer or size from SetPass would read stale storage here, so the draw has to look them
  // up itself.
  tex->LoadImage(big.EncodeToPNG());
  tex->SetFilterMode(FilterMode::Point);
  const Vertex q[4] = {{{0, 0, 0}, Color(1, 1, 1, 1), {0, 0}}, {{8, 0, 0}, Color(1, 1, 1, 1), {1, 0}},
                       {{8, 8, 0}, Color(1, 1, 1, 1), {1, 1}}, {{0, 8, 0}, Color(1, 1, 1, 1), {0, 1}}};
  dev.DrawQuads(q);
  // Index 9 in a target 8 wide is pixel (1, 1).
  EXPECT_EQ(target->Data()[9], (Color32{0, 255, 0, 255}));
}

TEST(GuiTexture, DrawsWithoutAMaterialAndKeepsThePass) {
  RenderDevice dev(4, 4);
  auto target = std::make_shared<RenderTexture>(16, 16, 24);
  dev.SetRenderTarget(target);
  dev.LoadPixelMatrix();
  dev.Clear(true, true, Color(0, 0, 0, 1), true);
  auto tex = std::make_shared<Texture2D>(2, 2);
  const Color32 px[4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {255, 255, 255, 0}};
  tex->SetPixels32(px);
  tex->SetFilterMode(FilterMode::Point);
  Material opaque(Shader::Parse(ClearShader("Orvel/Clear/Color", true, false, false)));
  dev.SetPass(opaque);
  const RectInt clip{0, 0, 16, 3};
  // The left half of the texture into 2x4 pixels at (1, 1); rows above 2 are clipped.
  dev.DrawTexture(Rect{1, 1, 2, 4}, tex, Rect{0, 0, 0.5f, 1}, Color(1, 1, 1, 1), true, &clip);
  // Reads the target anew on each call, so one helper serves the checks after every draw below.
  auto at = [&](int x, int y) { return target->Data()[y * 16 + x]; };
  EXPECT_EQ(at(1, 1), (Color32{255, 0, 0, 255}));
  // Four target rows cover two texel rows: row 1 samples v = 0.125 and row 2 samples v = 0.375,
  // both in the lower texel row, whose left texel is red.
  EXPECT_EQ(at(2, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(at(1, 3), (Color32{0, 0, 0, 255})) << "clipped";
  // The rectangle covers columns 1 and 2 only, so column 3 keeps the clear colour.
  EXPECT_EQ(at(3, 1), (Color32{0, 0, 0, 255}));
  // Blending off replaces, alpha included; the tint multiplies.
  dev.DrawTexture(Rect{8, 8, 2, 2}, tex, Rect{0, 0, 1, 1}, Color(1, 1, 1, 1), false);
  EXPECT_EQ(at(9, 8), (Color32{0, 255, 0, 128}));
  dev.DrawTexture(Rect{8, 8, 2, 2}, tex, Rect{0, 0, 1, 1}, Color(0.5f, 1, 1, 1), true);
  // Half of 255 is 127.5, which rounds up to 128; the red texel is opaque, so blending keeps the
  // tinted value.
  EXPECT_EQ(at(8, 8).r, 128);
  // The white with alpha 0 was left by the unblended draw before, so these two draws must stay in
  // this order.
  EXPECT_EQ(at(9, 9), (Color32{255, 255, 255, 0})) << "alpha 0 leaves the pixel";
  // The material's pass is still the active one, and the whole target drawable.
  const Vertex q[4] = {{{12, 12, 0}, Color(1, 1, 0, 1), {}}, {{16, 12, 0}, Color(1, 1, 0, 1), {}},
                       {{16, 16, 0}, Color(1, 1, 0, 1), {}}, {{12, 16, 0}, Color(1, 1, 0, 1), {}}};
  // Rows 12 to 15 lie outside the earlier clip of rows 0 to 2, so this also shows that a clip
  // lasts for its own DrawTexture call only.
  dev.DrawQuads(q);
  EXPECT_EQ(at(15, 15), (Color32{255, 255, 0, 255}));
}

TEST(DeviceState, MisusedBracketsRaise) {
  RenderDevice dev(4, 4);
  EXPECT_THROW(dev.PopMatrix(), sys::InvalidOperationException);
  EXPECT_THROW(dev.End(), sys::InvalidOperationException);
  EXPECT_THROW(dev.AddVertex(0, 0, 0), sys::InvalidOperationException);
  dev.Begin(PrimitiveMode::Quads);
  EXPECT_THROW(dev.Begin(PrimitiveMode::Quads), sys::InvalidOperationException);
  // The rejected second Begin must leave the first bracket open, or this End would throw as the
  // one above does.
  dev.End();
  dev.PushMatrix();
  dev.MultMatrix(Matrix4x4::Translate(5, 0, 0));
  dev.PopMatrix();
  // PopMatrix brings back the matrix saved by PushMatrix, dropping the translation by 5.
  EXPECT_EQ(dev.GetModelView(), Matrix4x4::Identity());
}

TEST(DeviceState, ScreenResizeAndTheSharedInstance) {
  // The instance is shared by the whole process: this reset discards state from earlier tests, and
  // the one at the end keeps the 720x840 screen from reaching later ones.
  RenderDevice::ResetForTest();
  RenderDevice& d = RenderDevice::Instance();
  EXPECT_EQ(&d, &RenderDevice::Instance());
  d.SetScreenSize(720, 840);
  EXPECT_EQ(d.GetScreenWidth(), 720);
  EXPECT_EQ(d.GetMainCamera().GetPixelHeight(), 840);
  EXPECT_EQ(d.GetRenderTarget(), d.GetScreen());
  EXPECT_EQ(d.GetViewport(), (Rect{0, 0, 720, 840}));
  EXPECT_TRUE(d.HasStencil());
  RenderDevice::ResetForTest();
}

TEST(DeviceState, CameraProjectionFollowsTheTargetAspect) {
  RenderDevice dev(4, 4);
  Camera cam(dev);
  auto rt = std::make_shared<RenderTexture>(64, 32, 24);
  cam.SetTargetTexture(rt);
  cam.SetOrthographicSize(16);  // half height 16: 32 units tall, 64 wide
  cam.SetPosition({32, 16, -10});
  // The target's aspect is 64 / 32 = 2, so the half width is 32 and the corner lands at x = (64 -
  // 32) / 32 = 1. With the 4x4 screen's aspect of 1 it would land at 2. Depth is 5 - (-10) = 15,
  // so z is not squeezed into a unit range.
  const Matrix4x4 vp = cam.GetViewProjection();
  const Vector3 corner = vp.MultiplyPoint({64, 32, 5});
  EXPECT_FLOAT_EQ(corner.x, 1.0f);
  EXPECT_FLOAT_EQ(corner.y, 1.0f);
  EXPECT_FLOAT_EQ(corner.z, 15.0f) << "depth is z minus the camera's z";
  const Vector3 origin = vp.MultiplyPoint({0, 0, 0});
  EXPECT_FLOAT_EQ(origin.x, -1.0f);
  EXPECT_FLOAT_EQ(origin.y, -1.0f);
}

}  // namespace
