/*
 * Feeds generated shader texts to Shader::Parse and compares the render state that comes out with
 * a table. DrawingPieces holds the statements that vary, DrawingShader, ClipShader and ClearShader
 * turn them into complete texts, and each Case pairs such a text with the expected state. Further
 * tests cover the name and properties, the registry that Compile fills and Find searches, and the
 * FormatException raised for texts outside the accepted form. That registry is static, so the test
 * using it resets it at both ends.
 */
#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "engine/sys/Exception.h"
#include "tests/engine/render/ShaderText.h"

namespace {

using engine::BlendFactor;
using engine::BlendOp;
using engine::CompareFunc;
using engine::RenderState;
using engine::Shader;
using engine::StencilOp;
using engine::TextureProgram;
using F = BlendFactor;
using namespace rendertest;

constexpr const char* kStd = "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha";

// The expected outcome of one parse. The factors and op are compared only when blend is true, and
// ref, comp and pass only when stencil is true; elsewhere their values just fill the row. The
// initialisers name the fields, and C++ requires them in the order of declaration, so a moved
// field means reordering the rows.
struct Expect {
  int queue;
  bool zWrite;
  bool blend;
  F sc, dc, sa, da;
  BlendOp op;
  CompareFunc alphaFunc;
  float alphaRef;
  bool stencil;
  int ref;
  CompareFunc comp;
  StencilOp pass;
  bool bindColor;
  TextureProgram program;
  // These two have defaults because just the clear shaders depart from them or need to state them;
  // the other rows leave them out.
  bool colorWrite = true;
  bool zAlways = false;
};

struct Case {
  const char* label;
  std::string text;
  Expect e;
};

// Starts from the defaults of DrawingPieces, so each case sets only what differs: ordinary alpha
// blending, depth writing on, queue 2000, vertex colour bound and no texture.
DrawingPieces P(const char* name) {
  DrawingPieces p;
  p.name = name;
  return p;
}

// Each block has its own p, so a piece set for one case cannot leak into the next. A and K shorten
// the values that stand for no test and no stencil change.
std::vector<Case> Cases() {
  std::vector<Case> c;
  const auto A = CompareFunc::Always;
  const auto K = StencilOp::Keep;
  {
    auto p = P("Orvel/GUI/Shape");
    p.depth = "ZWrite Off";
    c.push_back({"GUI shape", DrawingShader(p),
                 {.queue = 2000, .zWrite = false, .blend = true,
                  .sc = F::SrcAlpha, .dc = F::OneMinusSrcAlpha, .sa = F::One, .da = F::OneMinusSrcAlpha,
                  .op = BlendOp::Add,
                  .alphaFunc = A, .alphaRef = 0,
                  .stencil = false, .ref = 0, .comp = A, .pass = K,
                  .bindColor = true, .program = TextureProgram::VertexColor}});
  }
  {
    auto p = P("Orvel/Unc/Texture-Opaque");
    // Blend Off is expected to leave the factors at One and Zero. The test does not compare them,
    // since blend is false here.
    p.blend = "Blend Off";
    // Without the binding the vertex colour is not used, and the "plain" program returns the
    // texture alone.
    p.bind = false;
    p.tex = "plain";
    c.push_back({"untinted opaque texture", DrawingShader(p),
                 {.queue = 2000, .zWrite = true, .blend = false,
                  .sc = F::One, .dc = F::Zero, .sa = F::One, .da = F::Zero, .op = BlendOp::Add,
                  .alphaFunc = A, .alphaRef = 0,
                  .stencil = false, .ref = 0, .comp = A, .pass = K,
                  .bindColor = false, .program = TextureProgram::Texture}});
  }
  {
    auto p = P("Orvel/Texture-Trans");
    p.depth = "ZWrite Off";
    // Named queues become numbers: Geometry is 2000, AlphaTest 2450 and Transparent 3000.
    p.queue = "Transparent";
    // The render type has no field in Expect. The additive cases further down leave it unset and
    // still get queue 3000 from the queue alone.
    p.renderType = "Transparent";
    p.tex = "primary";
    c.push_back({"transparent texture", DrawingShader(p),
                 {.queue = 3000, .zWrite = false, .blend = true,
                  .sc = F::SrcAlpha, .dc = F::OneMinusSrcAlpha, .sa = F::One, .da = F::OneMinusSrcAlpha,
                  .op = BlendOp::Add,
                  .alphaFunc = A, .alphaRef = 0,
                  .stencil = false, .ref = 0, .comp = A, .pass = K,
                  .bindColor = true, .program = TextureProgram::TextureTimesPrimary}});
  }
  {
    auto p = P("Orvel/Texture-Alpha");
    p.queue = "AlphaTest";
    p.renderType = "TransparentCutout";
    p.alpha = "AlphaTest GEqual 0.01";
    p.tex = "primary";
    c.push_back({"alpha-test texture", DrawingShader(p),
                 {.queue = 2450, .zWrite = true, .blend = true,
                  .sc = F::SrcAlpha, .dc = F::OneMinusSrcAlpha, .sa = F::One, .da = F::OneMinusSrcAlpha,
                  .op = BlendOp::Add,
                  .alphaFunc = CompareFunc::GEqual, .alphaRef = 0.01f,
                  .stencil = false, .ref = 0, .comp = A, .pass = K,
                  .bindColor = true, .program = TextureProgram::TextureTimesPrimary}});
  }
  {
    auto p = P("Orvel/Texture-Add1-Trans");
    p.depth = "ZWrite Off";
    p.queue = "Transparent";
    // With a single pair of factors the alpha channel takes the same pair, hence SrcAlpha and One
    // for sa and da as well. A second pair after a comma sets alpha on its own.
    p.blend = "Blend SrcAlpha One";
    p.tex = "primary";
    c.push_back({"additive index 1", DrawingShader(p),
                 {.queue = 3000, .zWrite = false, .blend = true,
                  .sc = F::SrcAlpha, .dc = F::One, .sa = F::SrcAlpha, .da = F::One, .op = BlendOp::Add,
                  .alphaFunc = A, .alphaRef = 0,
                  .stencil = false, .ref = 0, .comp = A, .pass = K,
                  .bindColor = true, .program = TextureProgram::TextureTimesPrimary}});
  }
  {
    auto p = P("Orvel/Texture-Add2-Trans");
    p.depth = "ZWrite Off";
    // An offset is applied to the named queue: 3000 - 1 = 2999, so this shader draws just before
    // the other transparent ones.
    p.queue = "Transparent-1";
    p.blend = "Blend Zero OneMinusSrcAlpha, One OneMinusSrcAlpha";
    p.tex = "primary";
    c.push_back({"darkening index 2, one queue earlier", DrawingShader(p),
                 {.queue = 2999, .zWrite = false, .blend = true,
                  .sc = F::Zero, .dc = F::OneMinusSrcAlpha, .sa = F::One, .da = F::OneMinusSrcAlpha,
                  .op = BlendOp::Add,
                  .alphaFunc = A, .alphaRef = 0,
                  .stencil = false, .ref = 0, .comp = A, .pass = K,
                  .bindColor = true, .program = TextureProgram::TextureTimesPrimary}});
  }
  {
    auto p = P("Orvel/Texture-Sub0-Trans");
    p.depth = "ZWrite Off";
    p.queue = "Transparent";
    // BlendOp follows the factors without a separator, so the parser has to end the alpha pair
    // before it. The operation holds for colour and alpha alike.
    p.blend = "Blend SrcAlpha One, One OneMinusSrcAlpha BlendOp RevSub";
    p.tex = "primary";
    c.push_back({"subtractive index 0", DrawingShader(p),
                 {.queue = 3000, .zWrite = false, .blend = true,
                  .sc = F::SrcAlpha, .dc = F::One, .sa = F::One, .da = F::OneMinusSrcAlpha, .op = BlendOp::RevSub,
                  .alphaFunc = A, .alphaRef = 0,
                  .stencil = false, .ref = 0, .comp = A, .pass = K,
                  .bindColor = true, .program = TextureProgram::TextureTimesPrimary}});
  }
  {
    auto p = P("Orvel/GUI/Shape-Sub1");
    p.depth = "ZWrite Off";
    p.blend = "Blend SrcAlpha One BlendOp RevSub";
    c.push_back({"subtractive index 1 shape", DrawingShader(p),
                 {.queue = 2000, .zWrite = false, .blend = true,
                  .sc = F::SrcAlpha, .dc = F::One, .sa = F::SrcAlpha, .da = F::One, .op = BlendOp::RevSub,
                  .alphaFunc = A, .alphaRef = 0,
                  .stencil = false, .ref = 0, .comp = A, .pass = K,
                  .bindColor = true, .program = TextureProgram::VertexColor}});
  }
  {
    auto p = P("Orvel/ClippedTextureBlend-Trans");
    p.depth = "ZWrite Off";
    p.queue = "Transparent";
    // No Pass operation is written, so the expected one is Keep: drawing through the clip tests
    // the stencil and does not change it.
    p.clip = "Stencil { Ref 0 Comp NotEqual }";
    p.tex = "blendcolor";
    c.push_back({"clipped blend-colour texture", DrawingShader(p),
                 {.queue = 3000, .zWrite = false, .blend = true,
                  .sc = F::SrcAlpha, .dc = F::OneMinusSrcAlpha, .sa = F::One, .da = F::OneMinusSrcAlpha,
                  .op = BlendOp::Add,
                  .alphaFunc = A, .alphaRef = 0,
                  .stencil = true, .ref = 0, .comp = CompareFunc::NotEqual, .pass = K,
                  .bindColor = true, .program = TextureProgram::BlendColor}});
  }
  {
    auto p = P("Orvel/Texture-OpaqueOT1");
    // Goes with the LEqual 0.99 case below. Between them the two comparisons take every alpha
    // exactly once, so an image drawn with both shaders has no fragment dropped or drawn twice.
    p.alpha = "AlphaTest Greater 0.99";
    p.blend = "Blend Off";
    p.tex = "primary";
    c.push_back({"opaque part of a mixed image", DrawingShader(p),
                 {.queue = 2000, .zWrite = true, .blend = false,
                  .sc = F::One, .dc = F::Zero, .sa = F::One, .da = F::Zero, .op = BlendOp::Add,
                  .alphaFunc = CompareFunc::Greater, .alphaRef = 0.99f,
                  .stencil = false, .ref = 0, .comp = A, .pass = K,
                  .bindColor = true, .program = TextureProgram::TextureTimesPrimary}});
  }
  {
    auto p = P("Orvel/Texture-TransOT2");
    p.depth = "ZWrite Off";
    p.queue = "Transparent";
    // The two blanks before the number are part of the test: the parser must accept more than one
    // between words.
    p.alpha = "AlphaTest LEqual  0.99";
    p.tex = "primary";
    c.push_back({"transparent part of a mixed image", DrawingShader(p),
                 {.queue = 3000, .zWrite = false, .blend = true,
                  .sc = F::SrcAlpha, .dc = F::OneMinusSrcAlpha, .sa = F::One, .da = F::OneMinusSrcAlpha,
                  .op = BlendOp::Add,
                  .alphaFunc = CompareFunc::LEqual, .alphaRef = 0.99f,
                  .stencil = false, .ref = 0, .comp = A, .pass = K,
                  .bindColor = true, .program = TextureProgram::TextureTimesPrimary}});
  }
  // The first flag chooses the stencil value, 1 for a clip and 0 for a mask, and the second
  // chooses texture or vertex colour. The factors Zero and One keep the target's colour, and the
  // alpha test lets only fragments of alpha 0.01 or more mark the stencil.
  c.push_back({"clip shape with texture", ClipShader("Orvel/GUI/Clip/Texture", false, true),
               {.queue = 3000, .zWrite = false, .blend = true,
                .sc = F::Zero, .dc = F::One, .sa = F::Zero, .da = F::One, .op = BlendOp::Add,
                .alphaFunc = CompareFunc::GEqual, .alphaRef = 0.01f,
                .stencil = true, .ref = 1, .comp = A, .pass = StencilOp::Replace,
                .bindColor = false, .program = TextureProgram::Texture}});
  c.push_back({"mask shape", ClipShader("Orvel/Mask/Shape", true, false),
               {.queue = 3000, .zWrite = false, .blend = true,
                .sc = F::Zero, .dc = F::One, .sa = F::Zero, .da = F::One, .op = BlendOp::Add,
                .alphaFunc = CompareFunc::GEqual, .alphaRef = 0.01f,
                .stencil = true, .ref = 0, .comp = A, .pass = StencilOp::Replace,
                .bindColor = false, .program = TextureProgram::VertexColor}});
  // The flags stand for colour, depth and stencil in that order. Each one that is off must switch
  // the matching write off, while the depth test is passed in every case so that a clear is not
  // stopped by nearer depths.
  c.push_back({"clear colour and depth", ClearShader("Orvel/Clear/ColorDepth", true, true, false),
               {.queue = 2000, .zWrite = true, .blend = false,
                .sc = F::One, .dc = F::Zero, .sa = F::One, .da = F::Zero, .op = BlendOp::Add,
                .alphaFunc = A, .alphaRef = 0,
                .stencil = false, .ref = 0, .comp = A, .pass = K,
                .bindColor = true, .program = TextureProgram::VertexColor, .colorWrite = true, .zAlways = true}});
  c.push_back({"clear stencil", ClearShader("Orvel/Clear/Stencil", false, false, true),
               {.queue = 2000, .zWrite = false, .blend = false,
                .sc = F::One, .dc = F::Zero, .sa = F::One, .da = F::Zero, .op = BlendOp::Add,
                .alphaFunc = A, .alphaRef = 0,
                .stencil = true, .ref = 0, .comp = A, .pass = StencilOp::Replace,
                .bindColor = true, .program = TextureProgram::VertexColor, .colorWrite = false, .zAlways = true}});
  return c;
}

// Each text is parsed afresh and compared field by field. The checks do not stop at the first
// failure, so one run shows all wrong fields, and the trace names the case.
TEST(ShaderParser, GeneratedShapesGiveTheRenderStateOfTheirName) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.label);
    auto sh = Shader::Parse(c.text);
    const RenderState& s = sh->GetState();
    const Expect& e = c.e;
    EXPECT_EQ(sh->GetRenderQueue(), e.queue);
    EXPECT_EQ(s.zWrite, e.zWrite);
    EXPECT_EQ(s.zTestAlways, e.zAlways);
    EXPECT_EQ(s.colorWrite, e.colorWrite);
    EXPECT_EQ(s.blend, e.blend);
    // Without blending the factors have no effect, so they are left out of the comparison.
    if (e.blend) {
      EXPECT_EQ(s.srcColor, e.sc);
      EXPECT_EQ(s.dstColor, e.dc);
      EXPECT_EQ(s.srcAlpha, e.sa);
      EXPECT_EQ(s.dstAlpha, e.da);
      EXPECT_EQ(s.blendOp, e.op);
    }
    EXPECT_EQ(s.alphaFunc, e.alphaFunc);
    EXPECT_FLOAT_EQ(s.alphaRef, e.alphaRef);
    EXPECT_EQ(s.stencil, e.stencil);
    if (e.stencil) {
      EXPECT_EQ(s.stencilRef, e.ref);
      EXPECT_EQ(s.stencilComp, e.comp);
      EXPECT_EQ(s.stencilPass, e.pass);
    }
    EXPECT_EQ(s.bindColor, e.bindColor);
    EXPECT_EQ(s.program, e.program);
  }
}

// The "blendcolor" program brings two properties with it. The state refers to them by name, so the
// values can be looked up in a material later; index 3 of channelProperty is the alpha channel of
// the second constant.
TEST(ShaderParser, NameAndPropertiesOfTheText) {
  auto p = P("Orvel/TextureBlend-Trans");
  p.tex = "blendcolor";
  auto sh = Shader::Parse(DrawingShader(p));
  EXPECT_EQ(sh->GetName(), sys::String("Orvel/TextureBlend-Trans"));
  const auto* color = sh->FindProperty("_BlendColor");
  const auto* alpha = sh->FindProperty("_BlendAlpha");
  ASSERT_NE(color, nullptr);
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(color->defaultColor, engine::Color(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(alpha->rangeMax, 1.0f);
  EXPECT_FLOAT_EQ(alpha->defaultValue, 1.0f);
  EXPECT_EQ(sh->GetState().constant1.colorProperty, "_BlendColor");
  EXPECT_EQ(sh->GetState().constant2.channelProperty[3], "_BlendAlpha");
}

TEST(ShaderParser, CompileRegistersUnderTheDeclaredName) {
  // The registry outlives a test, so without this reset a shader compiled elsewhere under the same
  // name would break the null check below.
  Shader::ResetForTest();
  EXPECT_EQ(Shader::Find(sys::String("Orvel/Clear/Depth")), nullptr);
  auto sh = Shader::Compile(sys::String(ClearShader("Orvel/Clear/Depth", false, true, false)));
  EXPECT_EQ(Shader::Find(sys::String("Orvel/Clear/Depth")), sh);
  // A second compilation of the name replaces the first.
  auto again = Shader::Compile(ClearShader("Orvel/Clear/Depth", false, true, false));
  EXPECT_EQ(Shader::Find(sys::String("Orvel/Clear/Depth")), again);
  // Both texts are the same, yet a new object must result: compiling does not hand back the
  // registered shader.
  EXPECT_NE(again, sh);
  Shader::ResetForTest();
}

TEST(ShaderParser, RefusesWhatTheGeneratorDoesNotWrite) {
  auto base = P("X");
  // Selects the program whose combine line the table changes below. With another program those
  // words would not be in the text.
  base.tex = "primary";
  const std::string good = DrawingShader(base);
  // Changes the first place where from occurs in the good text, so each entry differs from an
  // accepted shader in one spot. If from is missing, the check reports it and replace then throws
  // std::out_of_range, so a change in the generator's wording cannot go unnoticed.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  // Every entry must raise FormatException, including statements that are valid in the wider
  // shader language but that the generators do not produce. The stencil reference 300 fails
  // because a stencil value has 8 bits and ends at 255. The entry without its closing brace is cut
  // just before the last one, so everything ahead of it is still correct.
  const std::pair<const char*, std::string> bad[] = {
      {"empty text", ""},
      {"single quotes left in", replaced("\"X\"", "'X'")},
      {"unknown blend factor", replaced("Blend SrcAlpha OneMinusSrcAlpha,", "Blend DstColor OneMinusSrcAlpha,")},
      {"unknown statement", replaced("Cull Off", "Cull Off Fog { Mode Off }")},
      {"unknown combine program", replaced("combine texture * primary", "combine texture + primary")},
      {"other texture sampled", replaced("[_MainTex] { combine", "[_Other] { combine")},
      {"unknown queue", replaced("\"Geometry\"", "\"Overlay\"")},
      {"stencil reference too big", replaced("Lighting Off", "Stencil { Ref 300 Comp NotEqual }\nLighting Off")},
      {"stencil comparison not written", replaced("Lighting Off", "Stencil { Ref 0 Comp Less }\nLighting Off")},
      {"missing closing brace", good.substr(0, good.rfind('}'))},
      {"text after the end", good + "Shader \"Y\" {}"},
      {"unterminated quote", replaced("\"X\"", "\"X")},
      {"two passes", replaced("Pass {", "Pass {\n}\nPass {")},
      {"ColorMask other than 0", replaced("Cull Off", "Cull Off ColorMask RGB")},
  };
  for (const auto& [label, text] : bad) {
    SCOPED_TRACE(label);
    EXPECT_THROW(Shader::Parse(text), sys::FormatException);
  }
  // The comparisons used by the accepted texts are GEqual, Greater and LEqual. Less is spelled
  // like them and followed by a proper number, so the refusal must come from the comparison
  // itself.
  auto withTest = replaced("Cull Off", "Cull Off\nAlphaTest Less 0.5");
  EXPECT_THROW(Shader::Parse(withTest), sys::FormatException);
}

TEST(ShaderParser, ErrorNamesTheLine) {
  auto p = P("X");
  p.blend = "Blend Sideways";
  try {
    Shader::Parse(DrawingShader(p));
    // Reached only if Parse accepts the text. Without it the test would pass when no exception is
    // thrown.
    FAIL() << "no error";
  } catch (const sys::FormatException& e) {
    EXPECT_NE(e.Message().ToUtf8().find("line 12"), std::string::npos) << e.Message();
  }
}

}  // namespace
