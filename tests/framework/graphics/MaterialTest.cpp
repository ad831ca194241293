/*
 * Follows one draw from the state of a frame context to the pixels on the screen. The context's
 * clip, render mode, tint and batch bracket decide a name; the name selects a shader, and name,
 * image, tint and queue offset together select a shared material. Render modes that one blend
 * cannot express are split into passes, each of which changes the context when begun and puts it
 * back when ended, so a material has to be looked up between the two. The device and the material
 * manager are shared by the whole process, and the fixture therefore resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/ShaderBuilder.h"
#include "framework/graphics/ShaderManager.h"
#include "framework/runtime/util/Log.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

using SB = ShaderBuilder;

// A solid opaque image of the ARGB colour.
std::shared_ptr<Image> Solid(uint32_t argb, int32_t size = 4) {
  // The colour is converted once and fills size * size pixels, so any texture coordinate reads the
  // same value and a test need not care about orientation or filtering.
  auto tex = std::make_shared<engine::Texture2D>(size, size);
  const engine::Color c = Graphics::ArgbToColor(static_cast<int32_t>(argb));
  std::vector<engine::Color> px(static_cast<size_t>(size * size), c);
  tex->SetPixels(px);
  return std::make_shared<Image>(tex);
}

// Gives each test its own frame context over an emptied device and material manager, so that
// counts and pointer comparisons start from nothing.
class MaterialTest : public ::testing::Test {
 protected:
  // The resets come before Init, so that the context is set up against the fresh device and not
  // against one the next line would replace.
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    g.Init();
  }
  // Materials made by a test are dropped here too, so that tests of other fixtures in the same
  // process do not find them.
  void TearDown() override { MaterialManager::ResetForTest(); }
  Graphics g;  // the frame context
};

// One builder is initialised again and again while the context changes between the calls, so each
// expected name depends on the settings left by the lines above it; moving a block changes what it
// tests. The three flags at the end of Init ask for a clear, and the flag after the alpha asks for
// a clip shape to be written.
TEST_F(MaterialTest, TheNamedStatesGiveTheirNames) {
  SB b;
  // An assertion and not an expectation, because the first names below hold only with clipping
  // off.
  ASSERT_TRUE(g.SetClipEnable(false));
  auto opaque = Solid(0xFFFFFFFFu);
  b.Init(g, nullptr, 1, false, -1, false, false, false);
  EXPECT_EQ(b.GetName(), u"Orvel/GUI/Shape");
  g.SetClipEnable(true);
  b.Init(g, opaque.get(), 1, false, -1, false, false, false);
  EXPECT_EQ(b.GetName(), u"Orvel/GUI/Unc/Texture-Opaque") << "a clip of the whole screen clips nothing";
  // A clip smaller than the screen brings in "Clipped"; the enabled clip above, with no rectangle
  // set, did not.
  g.SetClip(0, 0, 10, 10);
  b.Init(g, opaque.get(), 1, false, -1, false, false, false);
  EXPECT_EQ(b.GetName(), u"Orvel/GUI/Unc/ClippedTexture-Opaque");
  g.ClearClip();
  g.SetClipEnable(false);
  // 100 + 155 is exactly 255, so source and target can be mixed in a single pass, and the name
  // ends in Add0.
  g.SetRenderMode(Graphics::OP_ADD, 100, 155);
  b.Init(g, opaque.get(), 1, false, -1, false, false, false);
  EXPECT_EQ(b.GetName(), u"Orvel/GUI/Texture-Add0");
  g.SetRenderMode();
  b.Init(g, opaque.get(), 1, true, -1, false, false, false);
  EXPECT_EQ(b.GetName(), u"Orvel/GUI/Clip/Texture");
  b.Init(g, nullptr, 1, false, -1, true, true, false);
  EXPECT_EQ(b.GetName(), u"Orvel/Clear/ColorDepth");
  // Inside the bracket the names lose their "GUI/" part, and the alpha now shows in the ending:
  // 0.5 gives Trans, 1 gives Opaque and 0.005 gives Alpha.
  g.BeginGLRender(false);  // batched drawing
  b.Init(g, opaque.get(), 0.5f, false, -1, false, false, false);
  EXPECT_EQ(b.GetName(), u"Orvel/Texture-Trans");
  b.Init(g, opaque.get(), 1, false, -1, false, false, false);
  EXPECT_EQ(b.GetName(), u"Orvel/Unc/Texture-Opaque");
  b.Init(g, opaque.get(), 0.005f, false, -1, false, false, false);
  EXPECT_EQ(b.GetName(), u"Orvel/Texture-Alpha");
  // A single corner that is not white is enough to need vertex colours. Its alpha is still 1, so
  // the ending stays Opaque.
  const engine::Color tinted[] = {{1, 1, 1, 1}, {1, 0.5f, 1, 1}};
  b.Init(g, opaque.get(), tinted, 1, false, -1, false, false, false);
  EXPECT_EQ(b.GetName(), u"Orvel/Texture-Opaque") << "a tinted colour removes Unc/";
  // Source times 255/255 plus target times 0 is just the source, so no blending is needed and the
  // opaque shader serves.
  g.SetRenderMode(Graphics::OP_ADD, 255, 0);
  b.Init(g, opaque.get(), 1, false, -1, false, false, false);
  EXPECT_EQ(b.GetName(), u"Orvel/Unc/Texture-Opaque") << "ADD 255, 0 counts as REPL";
  g.EndGLRender(true);
}

// Compares a builder with a shader, with a string and with another object. The first two go by
// name, the last by identity, so two builders can share a hash code and still be unequal.
TEST_F(MaterialTest, ABuilderEqualsTheShaderAndTheNameOfItsState) {
  SB b, other;
  auto opaque = Solid(0xFFFFFFFFu);
  b.Init(g, opaque.get(), 1, false, -1, false, false, false);
  other.Init(g, opaque.get(), 1, false, -1, false, false, false);
  const String name = b.GetName();
  const auto shader = b.ToShader();
  ASSERT_NE(shader, nullptr);
  EXPECT_TRUE(b.Equals(shader.get()));
  // The string is built anew from the name's units, so the match has to rest on the content and
  // not on a shared string object.
  EXPECT_TRUE(b.Equals(String(name.Units())));
  // The cast picks the overload, as a bare nullptr would fit more than one of them. Neither a null
  // shader nor a default string matches a builder.
  EXPECT_FALSE(b.Equals(static_cast<const engine::Shader*>(nullptr)));
  EXPECT_FALSE(b.Equals(String()));
  EXPECT_EQ(b.GetHashCode(), other.GetHashCode()) << "the hash follows the name";
  EXPECT_TRUE(b.Equals(static_cast<const sys::Object*>(&b)));
  EXPECT_FALSE(b.Equals(static_cast<const sys::Object*>(&other))) << "two builders compare by identity";

  // The comparison reads the builder's current state.
  b.Init(g, nullptr, 1, false, -1, false, false, false);
  // The shader and the name were taken from the textured state, and the builder now stands for
  // Orvel/GUI/Shape. The second builder was not touched and keeps the old state, which is why the
  // two hash codes part here.
  EXPECT_FALSE(b.Equals(shader.get()));
  EXPECT_FALSE(b.Equals(name));
  EXPECT_TRUE(b.Equals(b.GetName()));
  EXPECT_NE(b.GetHashCode(), other.GetHashCode());
}

// Parses every exported variant in the device and checks the render state
// against what its name bits stand for.
TEST_F(MaterialTest, EveryTemplateParsesIntoTheStateOfItsBits) {
  using engine::BlendFactor;
  // Builds the product of the name bits, choosing one value from each group. Of the 16 pairs of
  // operator and index 8 survive the filter, which gives 2 * 2 * 2 * 3 * 8 * 3 * 3 = 1728
  // variants.
  std::vector<int32_t> ids;
  for (int32_t gui : {0, SB::NAMEBIT_GUI})
    for (int32_t tex : {0, SB::NAMEBIT_TEXTURE})
      for (int32_t clip : {0, SB::NAMEBIT_USECLIP})
        for (int32_t tint : {0, SB::NAMEBIT_BLEND, SB::NAMEBIT_UNTICOLOR})
          for (int32_t op : {0, SB::NAMEBIT_OPAQUE, SB::NAMEBIT_ADD, SB::NAMEBIT_SUB})
            for (int32_t index : {0, SB::NAMEBIT_INDEX0, SB::NAMEBIT_INDEX1, SB::NAMEBIT_INDEX2})
              for (int32_t alpha : {0, SB::NAMEBIT_TRANSPARENT, SB::NAMEBIT_ALPHATEST})
                for (int32_t order : {0, SB::NAMEBIT_OPATRANS1, SB::NAMEBIT_OPATRANS2}) {
                  // An index belongs to ADD and SUB alone: the pair is skipped when a plain or
                  // opaque operator has an index, and also when ADD or SUB has none.
                  if ((op == 0 || op == SB::NAMEBIT_OPAQUE) != (index == 0)) continue;
                  ids.push_back(gui | tex | clip | tint | op | index | alpha | order);
                }
  for (int32_t id : ids) {
    const String code = SB::GetCode(id);
    // Adds the variant's name to any failure below; without it a failure among the many ids could
    // not be told apart.
    SCOPED_TRACE(SB::GetName(id).ToUtf8());
    EXPECT_EQ(code.IndexOf(u'\''), -1);
    auto sh = engine::Shader::Parse(code.ToUtf8());
    const engine::RenderState& s = sh->GetState();
    EXPECT_EQ(sh->GetName(), SB::GetName(id));
    const bool gui = (id & SB::NAMEBIT_GUI) != 0;
    EXPECT_EQ(s.stencil, (id & SB::NAMEBIT_USECLIP) != 0);
    if (s.stencil) {
      EXPECT_EQ(s.stencilComp, engine::CompareFunc::NotEqual);
    }
    // Variants with the untinted bit do not bind vertex colours, so meshes drawn with them can
    // leave the colours out.
    EXPECT_EQ(s.bindColor, (id & SB::NAMEBIT_UNTICOLOR) == 0);
    const bool tex = (id & SB::NAMEBIT_TEXTURE) != 0;
    // The order of the tests matters: without a texture the program is VertexColor even if the
    // blend bit is set. The blend and untinted bits never meet, since the loop above picks one of
    // them at most.
    const auto program = !tex ? engine::TextureProgram::VertexColor
                         : (id & SB::NAMEBIT_BLEND) ? engine::TextureProgram::BlendColor
                         : (id & SB::NAMEBIT_UNTICOLOR) ? engine::TextureProgram::Texture
                                                       : engine::TextureProgram::TextureTimesPrimary;
    EXPECT_EQ(s.program, program);
    // GUI variants ignore the transparency, alpha test and order bits: they never write depth,
    // stay in queue 2000 and let every alpha pass. Each condition below therefore asks for !gui
    // first.
    const bool trans = !gui && (id & SB::NAMEBIT_TRANSPARENT) != 0;
    EXPECT_EQ(s.zWrite, !gui && !trans);
    // Transparent variants draw at 3000, alpha tested ones at 2450 and the rest at 2000. The
    // INDEX2 variant goes one lower, for example 2999, so that the pass that darkens the target is
    // drawn before the one that adds to it.
    int32_t queue = trans ? 3000 : (!gui && (id & SB::NAMEBIT_ALPHATEST)) ? 2450 : 2000;
    if (!gui && (id & SB::NAMEBIT_INDEX2)) --queue;
    EXPECT_EQ(sh->GetRenderQueue(), queue);
    if (id & SB::NAMEBIT_OPAQUE) {
      EXPECT_FALSE(s.blend);
    } else if (id & SB::NAMEBIT_INDEX2) {
      // With a source factor of zero the drawn colour adds nothing; the target is only scaled by 1
      // - alpha. An alpha of 55/255 leaves 200/255 of it.
      EXPECT_EQ(s.srcColor, BlendFactor::Zero);
      EXPECT_EQ(s.dstColor, BlendFactor::OneMinusSrcAlpha);
    } else if (id & SB::NAMEBIT_INDEX1) {
      // The target is kept whole here, and the source is added to it or, with RevSub, taken away
      // from it.
      EXPECT_EQ(s.dstColor, BlendFactor::One);
      EXPECT_EQ(s.blendOp, (id & SB::NAMEBIT_SUB) ? engine::BlendOp::RevSub : engine::BlendOp::Add);
    } else {
      // Also reached by ids with no operator bit at all, which blend by source alpha with Add.
      EXPECT_EQ(s.srcColor, BlendFactor::SrcAlpha);
      EXPECT_EQ(s.blendOp, (id & SB::NAMEBIT_SUB) ? engine::BlendOp::RevSub : engine::BlendOp::Add);
    }
    if (!gui && (id & SB::NAMEBIT_OPATRANS1)) {
      // Greater and LEqual are complements: against the same reference value a texel passes one of
      // the two order variants and fails the other, so no texel is drawn twice or left out.
      EXPECT_EQ(s.alphaFunc, engine::CompareFunc::Greater);
    } else if (!gui && (id & SB::NAMEBIT_OPATRANS2)) {
      EXPECT_EQ(s.alphaFunc, engine::CompareFunc::LEqual);
    } else if (!gui && (id & SB::NAMEBIT_ALPHATEST) && !trans) {
      EXPECT_EQ(s.alphaFunc, engine::CompareFunc::GEqual);
    } else {
      EXPECT_EQ(s.alphaFunc, engine::CompareFunc::Always);
    }
  }
  for (int32_t mask : {0, SB::NAMEBIT_MASKMODE}) {
    // Writing a clip shape replaces the stencil value with the reference, 1 normally and 0 in mask
    // mode. Draws under a clip then test that value with NotEqual, as checked above.
    auto sh = engine::Shader::Parse(SB::GetCode(SB::NAMEBIT_SETCLIP | SB::NAMEBIT_TEXTURE | mask).ToUtf8());
    EXPECT_EQ(sh->GetState().stencilRef, mask ? 0 : 1);
    EXPECT_EQ(sh->GetState().stencilPass, engine::StencilOp::Replace);
    EXPECT_EQ(sh->GetState().dstColor, BlendFactor::One);
  }
  for (int32_t clear : {SB::NAMEBIT_CLEAR_COLOR, SB::NAMEBIT_CLEAR_DEPTH, SB::NAMEBIT_CLEAR_STENCIL, SB::NAMEBIT_CLEAR}) {
    // Each clear bit switches one kind of write, and the combined value is run through the same
    // checks. The depth test must always pass, or pixels behind existing depth would stay
    // uncleared.
    auto sh = engine::Shader::Parse(SB::GetCode(clear | SB::NAMEBIT_GUI).ToUtf8());
    EXPECT_EQ(sh->GetState().colorWrite, (clear & SB::NAMEBIT_CLEAR_COLOR) != 0);
    EXPECT_EQ(sh->GetState().zWrite, (clear & SB::NAMEBIT_CLEAR_DEPTH) != 0);
    EXPECT_EQ(sh->GetState().stencil, (clear & SB::NAMEBIT_CLEAR_STENCIL) != 0);
    EXPECT_TRUE(sh->GetState().zTestAlways);
  }
}

// Exports the shaders into a temporary folder and reads one back to check the layout of its text.
TEST_F(MaterialTest, ExportWritesIndentedFiles) {
  testsupport::TempFolder temp;
  IApplication::SetDataPath(String::FromUtf8(temp.Path().string()));
  SB::OutputShaders();
  // The data path is static. It is set back before the first assertion, which could leave the test
  // early and hand the temporary folder to later tests.
  IApplication::SetDataPath(String());
  std::filesystem::path found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(temp.Path())) {
    // Only the end of the path is compared, so the folders above it do not matter; generic_string
    // gives forward slashes on every platform.
    if (e.path().generic_string().ends_with("shader/Orvel/GUI/Shape.shader")) found = e.path();
  }
  ASSERT_FALSE(found.empty());
  std::ifstream in(found);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("\n\n"), std::string::npos) << "no blank lines";
  // Expects one tab per open brace: Properties stands one level in, _MainTex two.
  EXPECT_NE(text.str().find("Shader \"Orvel/GUI/Shape\" {\n\tProperties {\n\t\t_MainTex"), std::string::npos);
  EXPECT_NE(text.str().find("\n\t}\n\tSubShader {"), std::string::npos) << "a closing brace one level out";
}

// Equal keys must return the same material object, so the checks compare pointers. A key has to
// hold everything that is stored in the material itself, or two draws would overwrite each other's
// values.
TEST_F(MaterialTest, KeysShareMaterialsByImageStateAndQueue) {
  MaterialManager& mm = MaterialManager::GetInstance();
  g.SetClipEnable(false);
  auto a = mm.GetMaterial(g, nullptr, 1, false, -1, false, false, false);
  EXPECT_EQ(a->GetImage(), nullptr);
  EXPECT_EQ(a, mm.GetMaterial(g, nullptr, 1, false, -1, false, false, false));
  auto img = Solid(0xFFFFFFFFu);
  EXPECT_NE(a, mm.GetMaterial(g, img, 1, false, -1, false, false, false));
  struct Case {
    int32_t queue;
    const char16_t* suffix;
  };
  // The offset is written with its sign, and zero adds nothing to the key. The GUI shape shader
  // has queue 2000, so the three materials draw at 2000, 2003 and 1997.
  for (const Case c : {Case{0, u""}, Case{3, u",q+3"}, Case{-3, u",q-3"}}) {
    g.SetRenderQueue(c.queue);
    auto m = mm.GetMaterial(g, nullptr, 1, false, -1, false, false, false);
    EXPECT_EQ(m->GetKey(), String(u"Orvel/GUI/Shape") + c.suffix);
    EXPECT_EQ(m->RenderQueue(), m->GetShader()->GetRenderQueue() + c.queue);
  }
  // Without this the keys below would still carry the last suffix, ",q-3".
  g.SetRenderQueue(0);
  g.SetBlendMode(Graphics::BLEND_COLOR, static_cast<int32_t>(0x80FF0000u));
  auto red = mm.GetMaterial(g, img, 1, false, -1, false, false, false);
  // Only the start is compared; what follows the colon tells one tint from another.
  EXPECT_TRUE(red->GetKey().StartsWith(u"Orvel/GUI/TextureBlend-Opaque:"));
  // The tint's top byte, 0x80 = 128, becomes 128/255, about 0.502, and is kept as a float in the
  // material.
  EXPECT_FLOAT_EQ(red->GetMaterial().GetFloat("_BlendAlpha"), 128.0f / 255.0f);
  g.SetBlendMode(Graphics::BLEND_COLOR, static_cast<int32_t>(0x8000FF00u));
  EXPECT_NE(red, mm.GetMaterial(g, img, 1, false, -1, false, false, false)) << "another tint, another key";
  // The green tint is still set in the context here, yet the key shows none of it.
  auto clip = mm.GetMaterial(g, img, 1, true, -1, false, false, false);
  EXPECT_EQ(clip->GetKey(), u"Orvel/GUI/Clip/Texture") << "no tint while a clip shape is written";
  auto forced = mm.GetMaterial(g, nullptr, 1, false, -1, false, false, false);
  auto other = Solid(0xFF000000u);
  // This overload derives a material from a given one for another image; each image gets its own,
  // and asking again for the same image returns the first result.
  auto c1 = mm.GetMaterial(*forced, img), c2 = mm.GetMaterial(*forced, other);
  EXPECT_NE(c1, c2);
  EXPECT_EQ(c1, mm.GetMaterial(*forced, img));
}

// Tests which alpha stands for a set of corner colours, and how many sweeps without use a material
// survives. Each RemoveInvalidMaterials call counts as one sweep, so the loop lengths add up
// across the whole test.
TEST_F(MaterialTest, AlphaOfColoursAndIdleSweep) {
  const engine::Color low[] = {{1, 1, 1, 1}, {1, 1, 1, 0.005f}, {1, 1, 1, 1}};
  const engine::Color mid[] = {{1, 1, 1, 1}, {1, 1, 1, 0.5f}, {1, 1, 1, 0.2f}};
  const engine::Color all[] = {{1, 1, 1, 1}, {1, 1, 1, 1}};
  EXPECT_FLOAT_EQ(MaterialManager::AlphaOf(low), 0.005f);
  // The first alpha below 1 is taken, not the smallest: 0.5 is returned although 0.2 follows it.
  EXPECT_FLOAT_EQ(MaterialManager::AlphaOf(mid), 0.5f);
  EXPECT_FLOAT_EQ(MaterialManager::AlphaOf(all), 1.0f);

  MaterialManager& mm = MaterialManager::GetInstance();
  g.BeginGLRender(false);
  auto img = Solid(0xFFFFFFFFu);
  auto untinted = mm.GetMaterial(g, img, 1, false, -1, false, false, false);
  // The longer limit tested below applies to untinted materials only, so the test makes sure it
  // has one.
  ASSERT_TRUE(untinted->UntiColor);
  // Full and half alpha give two different materials, both filed under the null image.
  auto plain = mm.GetMaterial(g, nullptr, 1, false, -1, false, false, false);
  auto half1 = mm.GetMaterial(g, nullptr, 0.5f, false, -1, false, false, false);
  ASSERT_EQ(mm.CountFor(nullptr), 2u);
  for (int i = 0; i < 50; ++i) mm.RemoveInvalidMaterials();
  EXPECT_EQ(mm.CountFor(nullptr), 2u) << "50 idle sweeps keep a material";
  // A sweep removes at most one material per image, so the second one, just as old, waits for the
  // next call.
  mm.RemoveInvalidMaterials();
  EXPECT_EQ(mm.CountFor(nullptr), 1u) << "the 51st removes one per image";
  mm.RemoveInvalidMaterials();
  EXPECT_EQ(mm.CountFor(nullptr), 0u);
  // The test still holds a pointer to the material, so its disposal comes from the manager and not
  // from the last reference going away.
  EXPECT_TRUE(plain->IsDisposed());
  EXPECT_EQ(mm.CountFor(img), 1u) << "an untinted material stays";
  // 50 + 1 + 1 sweeps have run already; 447 more make 499, and the one after the loop is the
  // 500th.
  for (int i = 0; i < 447; ++i) mm.RemoveInvalidMaterials();
  EXPECT_EQ(mm.CountFor(img), 1u);
  mm.RemoveInvalidMaterials();
  EXPECT_EQ(mm.CountFor(img), 0u) << "until its count passes 499";
  auto again = mm.GetMaterial(g, img, 1, false, -1, false, false, false);
  // A disposed image needs no waiting: one sweep is enough, even for an untinted material that was
  // used just before.
  img->Dispose();
  mm.RemoveInvalidMaterials();
  EXPECT_EQ(mm.CountFor(img), 0u);
  EXPECT_TRUE(again->IsDisposed()) << "a disposed image's materials go at once";
  g.EndGLRender(true);
}

// Checks how a source and a target ratio, each out of 255, become passes, then how an image drawn
// in two parts, a forced material and a tint change them.
TEST_F(MaterialTest, RenderModesSplitIntoPasses) {
  struct Case {
    const char* name;
    int32_t op, src, dst;
    std::vector<std::array<int32_t, 5>> passes;  // op, src, dst, colour ratio, alpha ratio
  };
  // A sum of 256 is taken as 255: 128 + 128 lowers the target to 127, and 255 + 1 lowers it to 0,
  // which is a plain replace, operator -1. 100 + 200 needs two passes: the first draws with alpha
  // 255 - 200 = 55 to darken the target to 200/255, the second adds 100 over the full target. A
  // source of 0 over a target ratio of 300 changes nothing and yields no pass.
  const Case cases[] = {
      {"add 128 128", Graphics::OP_ADD, 128, 128, {{1, 128, 127, 255, 128}}},
      {"add 255 1", Graphics::OP_ADD, 255, 1, {{-1, 255, 255, 255, 255}}},
      {"add 255 255", Graphics::OP_ADD, 255, 255, {{1, 255, 255, 255, 255}}},
      {"add 100 200", Graphics::OP_ADD, 100, 200, {{1, 0, 200, 255, 55}, {1, 100, 255, 255, 100}}},
      {"sub 0 255", Graphics::OP_SUB, 0, 255, {{2, 0, 255, 255, 0}}},
      {"add 0 300", Graphics::OP_ADD, 0, 300, {}},
      {"repl 128", Graphics::OP_REPL, 128, 0, {{-1, 255, 255, 128, 255}}},
  };
  for (const Case& c : cases) {
    g.SetRenderMode(c.op, c.src, c.dst);
    const auto passes = g.GetRenderPass();
    ASSERT_EQ(passes.size(), c.passes.size()) << c.name;
    for (size_t i = 0; i < passes.size(); ++i) {
      const auto& p = passes[i];
      // The extra parentheses keep the macro from splitting its argument at the commas inside the
      // braces.
      EXPECT_EQ((std::array<int32_t, 5>{p.RenderOperator, p.RenderSrcRatio, p.RenderDstRatio, p.ColorRatio(),
                                        p.AlphaRatio()}),
                c.passes[i])
          << c.name << " pass " << i;
    }
  }
  auto both = Solid(0xFFFFFFFFu);
  both->SetAlphaType(Image::ALPHATYPE_OPATRANS);
  g.SetRenderMode(Graphics::OP_ADD, 100, 200);
  EXPECT_EQ(g.GetRenderPass(both.get()).size(), 2u) << "GUI render mode draws it as one part";
  g.BeginGLRender(false);
  const auto four = g.GetRenderPass(both.get());
  // Two parts times two passes. Both passes of the first part come before the second part, so
  // entry 1 still has order 1, and entry 2 is the second part's darkening pass with source ratio
  // 0.
  ASSERT_EQ(four.size(), 4u);
  EXPECT_EQ(four[1].OpaqueTransOrder(), 1);
  EXPECT_EQ(four[2].OpaqueTransOrder(), 2);
  EXPECT_EQ(four[2].RenderSrcRatio, 0);
  g.SetMaterial(MaterialManager::GetInstance().GetMaterial(g, nullptr, 1, false, -1, false, false, false));
  EXPECT_EQ(g.GetRenderPass(both.get()).size(), 1u) << "a forced material draws in one pass";
  // The forced material must be released, or the tint checks below would get one pass where they
  // expect two.
  g.SetMaterial(nullptr);
  g.EndGLRender(true);
  // The tint of shapes, and its suspension in a darkening pass.
  g.SetRenderMode(Graphics::OP_ADD, 100, 200);
  g.SetBlendMode(Graphics::BLEND_COLOR, static_cast<int32_t>(0x80FF0000u));
  auto passes = g.GetRenderPass(engine::Color(1, 1, 1, 1));
  // The first pass only scales the target, so its colour must stay white; the context reports no
  // blend mode until End.
  const auto dark = passes[0].BeginShape();
  EXPECT_FLOAT_EQ(dark[0].g, 1.0f) << "no tint in the darkening pass";
  EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_NONE);
  passes[0].End();
  EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_COLOR);
  EXPECT_EQ(g.GetRenderModeDstRatio(), 200) << "the pass restores the render mode";
  const auto lit = passes[1].BeginShape();
  EXPECT_FLOAT_EQ(lit[0].r, 1.0f);
  // White mixed with red at 128/255: green falls to 1 - 128/255, about 0.498, while red stays at
  // 1.
  EXPECT_NEAR(lit[0].g, 1 - 128.0f / 255.0f, 1e-6);
  passes[1].End();
}

engine::Color32 ScreenPixel(int32_t x, int32_t yTop) {
  auto shot = engine::RenderDevice::Instance().CaptureScreen();
  // Texture rows count from the bottom, so the top screen row, yTop 0, is row height - 1.
  return engine::ToColor32(shot->GetPixel(x, shot->GetHeight() - 1 - yTop));
}

// Draws a quad of target pixels through the passes and materials as the
// primitives do.
void DrawQuad(Graphics& g, const std::shared_ptr<Image>& image, float x, float w, const engine::Color& color) {
  // Begin sets the context to this pass and returns its colours, so the material is looked up
  // after it and End comes after the draw. A null image goes through BeginShape, which mixes the
  // tint into the colours.
  for (auto& pass : g.GetRenderPass(image.get(), color)) {
    const auto colors = image ? pass.Begin() : pass.BeginShape();
    auto material = MaterialManager::GetInstance().GetMaterial(g, image, colors, false);
    material->SetPass(0);
    std::array<engine::Vector3, 4> v;
    g.GetTransRectGL(x, 0, w, 4, v, true, nullptr);
    // The corners are taken in reverse order, each paired with its texture coordinate, and all
    // share the first colour.
    const engine::Vertex q[4] = {{v[3], colors[0], {0, 0}}, {v[2], colors[0], {1, 0}},
                                 {v[1], colors[0], {1, 1}}, {v[0], colors[0], {0, 1}}};
    engine::RenderDevice::Instance().DrawQuads(q);
    pass.End();
  }
}

// A shape is tinted in its vertex colour, an image by its material, and both ways must round to
// the same bytes. For the first tint the red byte goes from 64 to about 64 * 127/255 + 128 = 160.
TEST_F(MaterialTest, AnImageAndAShapeTakeTheSameTint) {
  Graphics::InitGUIGroup();
  g.Init();
  g.SetClipEnable(false);
  for (const uint32_t tint : {0x80FF0000u, 0x400080FFu, 0xFF00FF00u}) {
    const uint32_t picture = 0xFF4080C0u;
    g.SetBlendMode(Graphics::BLEND_COLOR, static_cast<int32_t>(tint));
    // The quads lie side by side, at x 0 to 4 and 4 to 8; the pixels read below are inside each of
    // them.
    DrawQuad(g, nullptr, 0, 4, Graphics::ArgbToColor(static_cast<int32_t>(picture)));
    DrawQuad(g, Solid(picture), 4, 4, {1, 1, 1, 1});
    const engine::Color32 shape = ScreenPixel(1, 1), image = ScreenPixel(5, 1);
    EXPECT_EQ(shape, image) << std::hex << tint;
    // Without this check the test would also pass if neither quad were tinted.
    EXPECT_NE(shape, engine::ToColor32(Graphics::ArgbToColor(static_cast<int32_t>(picture)))) << "tinted";
  }
}

// A quarter turn about (100, 0) moves the square from x 100..109 to x 90..99 and keeps y at 0..9.
// Turned about the screen's origin it would land at negative x, out of sight.
TEST_F(MaterialTest, FillRectTurnsAboutItsOwnPosition) {
  Graphics::InitGUIGroup();
  g.Init();
  engine::RenderDevice::Instance().Clear(false, true, {0, 0, 0, 1});
  g.SetColor(Graphics::WHITE);
  g.PushMatrix(Matrix::RotateTemporary(90));
  g.FillRect(100, 0, 10, 10);
  const engine::Color32 white(255, 255, 255, 255), black(0, 0, 0, 255);
  // The two white pixels are opposite corners of the turned square; the three black ones lie one
  // pixel beyond its right, left and lower edges.
  EXPECT_EQ(ScreenPixel(90, 0), white);
  EXPECT_EQ(ScreenPixel(99, 9), white);
  EXPECT_EQ(ScreenPixel(100, 5), black);
  EXPECT_EQ(ScreenPixel(89, 5), black);
  EXPECT_EQ(ScreenPixel(95, 10), black);
  EXPECT_EQ(g.GetLocalMatrixIndex(), 0) << "the primitive's bracket leaves the levels as they were";
}

// Tallies are added up under a key made of queue, shader name and image name; a null material is
// counted under "null".
TEST_F(MaterialTest, DrawCallsTallyByQueueShaderAndImage) {
  Log::StartLogDrawCall();
  auto img = Solid(0xFFFFFFFFu);
  img->SetName(u"pic");
  auto m = MaterialManager::GetInstance().GetMaterial(g, img, 1, false, -1, false, false, false);
  Log::AddLogDrawCall(m.get(), 2);
  Log::AddLogDrawCall(static_cast<const Material*>(nullptr), 1);
  const auto log = Log::EndLogDrawCall();
  const String key = String(u"2000 ") + m->GetShader()->GetName() + u" : pic";
  // Asserted first, because at() throws when the key is missing.
  ASSERT_EQ(log.count(key), 1u);
  EXPECT_EQ(log.at(key), 2);
  EXPECT_EQ(log.at(String(u"null")), 1);
}

}  // namespace
}  // namespace orvel
