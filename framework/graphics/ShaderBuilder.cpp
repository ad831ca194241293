/*
 * Turns the state of one draw call into a fixed-function shader. Init reduces the graphics state,
 * image and colours to a few flags, GetNameId packs these into a bit set, and that set alone
 * determines both the name and the source text. The name serves as the identity: comparison,
 * hashing and the export path all go through it, so draw calls that reduce to the same bits can
 * share a shader. ToShader compiles the text at run time, while the Node tree spells out flag
 * combinations that OutputShaders writes as files. Init has to run before the bits describe a draw
 * call.
 */
#include "framework/graphics/ShaderBuilder.h"

#include <map>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

using SB = ShaderBuilder;

bool Has(int32_t bits, int32_t bit) { return (bits & bit) != 0; }

// Inserted pieces never start with a line break.
std::string_view StripLeadingBreaks(std::string_view s) {
  while (!s.empty() && (s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  return s;
}

std::string Fill(std::string text, const std::map<std::string, std::string>& pieces) {
  // Pieces go in by key order, not in the order the caller lists them, so a piece that contained
  // another placeholder would have it filled only if that key sorts later.
  for (const auto& [key, value] : pieces) {
    const std::string placeholder = "<" + key + ">";
    const std::string piece(StripLeadingBreaks(value));
    // The search resumes behind the inserted piece, so a piece holding its own placeholder cannot
    // loop forever.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + piece.size())) {
      text.replace(at, placeholder.size(), piece);
    }
  }
  // The templates write single quotes to avoid escapes. The swap covers the inserted pieces too,
  // so no apostrophe survives into the shader text.
  for (char& c : text) {
    if (c == '\'') c = '"';
  }
  return text;
}

// Every placeholder needs an entry in the map given to Fill, even an empty one, because an
// unfilled one stays in the text. The blank lines left by empty pieces are dropped by FormatCode
// on export.
const char* const kDrawingTemplate =
    "Shader '<name>' {\n"
    "Properties {\n"
    "_MainTex ('Base (RGB)', 2D)  = 'white' {}\n"
    "<prop_color>\n"
    "<prop_blend>\n"
    "}\n"
    "SubShader {\n"
    "Tags {'Queue'='<tag_queue>' 'IgnoreProjector'='True' 'RenderType'='<tag_render>'}\n"
    "Pass {\n"
    "Lighting Off <depth> Cull Off\n"
    "<alpha>\n"
    "<blend>\n"
    "<clip>\n"
    "<bind>\n"
    "<tex>\n"
    "}\n"
    "}\n"
    "}\n";

// Marks the stencil without touching the picture: Blend Zero One keeps the target colour, and the
// alpha test stops pixels below 0.01 from marking, so a texture clips by its visible shape.
const char* const kClipTemplate =
    "Shader '<name>' {\n"
    "Properties {\n"
    "_MainTex ('Base (RGB)', 2D)  = 'white' {}\n"
    "}\n"
    "SubShader {\n"
    "Tags {'Queue'='Transparent' 'IgnoreProjector'='True' 'RenderType'='Transparent'}\n"
    "Pass {\n"
    "Lighting Off ZWrite Off Cull Off\n"
    "Blend Zero One\n"
    "AlphaTest GEqual 0.01\n"
    "Stencil { Ref <stencil> Comp always Pass replace }\n"
    "<tex>\n"
    "}\n"
    "}\n"
    "}\n";

// ZTest Always lets the clearing mesh through whatever depth is already stored; the colour it
// clears to comes from its vertices.
const char* const kClearTemplate =
    "Shader '<name>' {\n"
    "SubShader {\n"
    "Tags {'Queue'='Geometry' 'IgnoreProjector'='True' 'RenderType'='Opaque'}\n"
    "Pass {\n"
    "Lighting Off <depth> Cull Off ZTest Always\n"
    "<colorMask>\n"
    "<bind>\n"
    "<stencil>\n"
    "}\n"
    "}\n"
    "}\n";

const char* const kBindColor = "BindChannels {\nBind 'vertex', vertex\nBind 'color', color\n}";
const char* const kBindTexColor =
    "BindChannels {\nBind 'vertex', vertex\nBind 'texcoord', texcoord\nBind 'color', color\n}";
// The first stage tints the texture's alpha shape with _BlendColor, the second mixes that with the
// texture, and the third applies the vertex colour. The lerp takes its first operand at 1, so
// _BlendAlpha 0.25 gives a quarter tint and three quarters texture.
const char* const kBlendStages =
    "SetTexture [_MainTex] {\nConstantColor [_BlendColor]\ncombine constant * texture alpha\n}\n"
    "SetTexture [_MainTex] {\nConstantColor (1,1,1,[_BlendAlpha])\ncombine previous lerp(constant) texture\n}\n"
    "SetTexture [_MainTex] {\ncombine previous * primary\n}";
const char* const kBlendProps =
    "_BlendColor ('BlendColor', Color) = (1,1,1,1)\n_BlendAlpha ('BlendAlpha', Range(0,1)) = 1";

// Index 0 mixes source and target in one pass, index 1 adds to or subtracts from an undimmed
// target, and index 2 only darkens. Darkening multiplies the target by one minus the source alpha:
// alpha 0.25 keeps 75 percent of it.
std::string BlendPiece(int32_t id) {
  const bool i0 = Has(id, SB::NAMEBIT_INDEX0), i1 = Has(id, SB::NAMEBIT_INDEX1), i2 = Has(id, SB::NAMEBIT_INDEX2);
  const char* const darken = "Blend Zero OneMinusSrcAlpha, One OneMinusSrcAlpha";
  if (Has(id, SB::NAMEBIT_ADD)) {
    if (i0) return "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha";
    if (i1) return "Blend SrcAlpha One";
    if (i2) return darken;
    return "";
  }
  if (Has(id, SB::NAMEBIT_SUB)) {
    if (i0) return "Blend SrcAlpha One, One OneMinusSrcAlpha BlendOp RevSub";
    if (i1) return "Blend SrcAlpha One BlendOp RevSub";
    if (i2) return darken;
    return "";
  }
  return Has(id, SB::NAMEBIT_OPAQUE) ? "Blend Off" : "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha";
}

std::string DrawingCode(int32_t id) {
  const bool gui = Has(id, SB::NAMEBIT_GUI);
  std::string depth = "ZWrite On", queue = "Geometry", render = "Opaque";
  // GUI shaders keep the default queue and just stop writing depth. Transparency is tested before
  // alpha testing, so an id with both bits is treated as transparent.
  if (gui) {
    depth = "ZWrite Off";
  } else if (Has(id, SB::NAMEBIT_TRANSPARENT)) {
    depth = "ZWrite Off", queue = "Transparent", render = "Transparent";
  } else if (Has(id, SB::NAMEBIT_ALPHATEST)) {
    queue = "AlphaTest", render = "TransparentCutout";
  }
  // The darkening pass goes one queue before the pass that adds the source.
  if (!gui && Has(id, SB::NAMEBIT_INDEX2)) queue += "-1";
  std::string alpha;
  if (!gui) {
    // The two order bits split one image between two passes at the same threshold, so no pixel
    // passes both: alpha 1 is drawn by the first and alpha 0.5 by the second.
    if (Has(id, SB::NAMEBIT_OPATRANS1)) {
      alpha = "AlphaTest Greater 0.99";
    } else if (Has(id, SB::NAMEBIT_OPATRANS2)) {
      alpha = "AlphaTest LEqual  0.99";
    } else if (Has(id, SB::NAMEBIT_ALPHATEST) && !Has(id, SB::NAMEBIT_TRANSPARENT)) {
      alpha = "AlphaTest GEqual 0.01";
    }
  }
  const bool texture = Has(id, SB::NAMEBIT_TEXTURE);
  std::string tex, propBlend;
  if (texture && Has(id, SB::NAMEBIT_BLEND)) {
    tex = kBlendStages;
    propBlend = kBlendProps;
  } else if (texture && Has(id, SB::NAMEBIT_UNTICOLOR)) {
    tex = "SetTexture [_MainTex] { combine texture }";
  } else if (texture) {
    tex = "SetTexture [_MainTex] { combine texture * primary }";
  }
  return Fill(kDrawingTemplate, {{"name", SB::GetName(id).ToUtf8()},
                                 {"depth", depth},
                                 {"tag_queue", queue},
                                 {"tag_render", render},
                                 {"alpha", alpha},
                                 {"blend", BlendPiece(id)},
                                 {"clip", Has(id, SB::NAMEBIT_USECLIP) ? "Stencil { Ref 0 Comp NotEqual }" : ""},
                                 {"bind", Has(id, SB::NAMEBIT_UNTICOLOR) ? "" : kBindTexColor},
                                 {"prop_color", ""},
                                 {"prop_blend", propBlend},
                                 {"tex", tex}});
}

}  // namespace

void ShaderBuilder::Init(const Graphics& g, Image* img, std::span<const engine::Color> colors, float alpha,
                         bool clipRegion, int32_t order, bool clearDepthFlag, bool clearColorFlag,
                         bool clearStencilFlag) {
  useTexture = img != nullptr;
  renderOperator = g.GetRenderModeOperator();
  renderSrcAlpha = g.GetRenderModeSrcRatio();
  renderDstAlpha = g.GetRenderModeDstRatio();
  isGUI = g.IsRenderGUIMode();
  // Adding a full source to a target weighted 0 is plain replacement. This must come before the
  // tests below, since untiColor and alphaType both depend on OP_REPL.
  if (renderOperator == Graphics::OP_ADD && renderSrcAlpha >= 255 && renderDstAlpha == 0) {
    renderOperator = Graphics::OP_REPL;
  }
  setClip = clipRegion || g.IsSetFigureClip();
  useBlendColor = !setClip && g.GetBlendMode() == Graphics::BLEND_COLOR;
  useClip = g.IsClipEffective();
  maskMode = setClip && g.IsSetFigureClip() && g.IsFigureClipMask();
  // Vertex colours can be left out of the shader when they would multiply by white. One component
  // below 1 in any vertex brings them back; an empty colour list keeps the shortcut.
  untiColor = !setClip && img != nullptr && alpha >= 0.99f && renderOperator == Graphics::OP_REPL &&
              renderSrcAlpha >= 255 && g.GetBlendMode() == Graphics::BLEND_NONE;
  if (untiColor) {
    for (const engine::Color& c : colors) {
      if (c.r < 1.0f || c.g < 1.0f || c.b < 1.0f) {
        untiColor = false;
        break;
      }
    }
  }
  clearDepth = clearDepthFlag;
  clearColor = clearColorFlag;
  clearStencil = clearStencilFlag;
  alphaType = img != nullptr ? img->GetAlphaType() : -1;
  opaTransOrder = order;
  if (order == 1 || order == 2) alphaType = order;
  // These overrides come last and win over the image's type and the order. An opaque image at
  // alpha below 0.01 must lose its opaque type, since that selects Blend Off and would overwrite
  // the target; from 0.01 to 0.99 it has to blend.
  if (renderOperator != Graphics::OP_REPL) {
    alphaType = Image::ALPHATYPE_TRANSPARENT;
  } else if (alpha < 0.01f) {
    if (alphaType == Image::ALPHATYPE_OPAQUE) alphaType = Image::ALPHATYPE_ALPHATEST;
  } else if (alpha <= 0.99f) {
    alphaType = Image::ALPHATYPE_TRANSPARENT;
  }
}

int32_t ShaderBuilder::GetNameId() const {
  int32_t bits = (clearColor ? NAMEBIT_CLEAR_COLOR : 0) | (clearDepth ? NAMEBIT_CLEAR_DEPTH : 0) |
                 (clearStencil ? NAMEBIT_CLEAR_STENCIL : 0);
  // Clearing wins over everything else: the remaining state is left out, so it cannot produce
  // further variants of the same clear shader.
  if (bits != 0) return bits;
  if (isGUI) bits |= NAMEBIT_GUI;
  if (useTexture) bits |= NAMEBIT_TEXTURE;
  // A clip shape writes no colour, so blend, tint and alpha bits are skipped and such draws share
  // one id.
  if (setClip) return bits | NAMEBIT_SETCLIP | (maskMode ? NAMEBIT_MASKMODE : 0);
  if (useClip) bits |= NAMEBIT_USECLIP;
  if (useBlendColor) bits |= NAMEBIT_BLEND;
  if (untiColor) bits |= NAMEBIT_UNTICOLOR;
  // The sum is tested first. For OP_ADD, source 128 with target 127 gives index 0, 255 with 255
  // gives index 1, and 200 with 100 gives index 2, the darkening pass.
  const bool within = renderSrcAlpha + renderDstAlpha == 255;
  if (renderOperator == Graphics::OP_SUB) {
    bits |= NAMEBIT_SUB | (within ? NAMEBIT_INDEX0 : renderSrcAlpha >= 1 ? NAMEBIT_INDEX1 : NAMEBIT_INDEX2);
  } else if (renderOperator == Graphics::OP_ADD) {
    bits |= NAMEBIT_ADD | (within ? NAMEBIT_INDEX0 : renderDstAlpha == 255 ? NAMEBIT_INDEX1 : NAMEBIT_INDEX2);
  } else if (alphaType == Image::ALPHATYPE_OPAQUE) {
    bits |= NAMEBIT_OPAQUE;
  }
  // The bits below steer queue, depth and alpha test, which DrawingCode ignores for the GUI;
  // adding them would only multiply equal shaders under different names.
  if (isGUI) return bits;
  if (alphaType == Image::ALPHATYPE_ALPHATEST) bits |= NAMEBIT_ALPHATEST;
  if (alphaType == Image::ALPHATYPE_TRANSPARENT) bits |= NAMEBIT_TRANSPARENT;
  if (opaTransOrder == 1) bits |= NAMEBIT_OPATRANS1;
  if (opaTransOrder == 2) bits |= NAMEBIT_OPATRANS2;
  return bits;
}

const String& ShaderBuilder::GetName(int32_t bits) {
  // References into a map stay valid when entries are added, so the returned name can be held
  // across later calls.
  static std::map<int32_t, String> nameCache;
  auto it = nameCache.find(bits);
  if (it != nameCache.end()) return it->second;
  std::u16string name = u"Orvel/";
  const auto add = [&](int32_t bit, const char16_t* piece) {
    if (Has(bits, bit)) name += piece;
  };
  if ((bits & NAMEBIT_CLEAR) != 0) {
    name += u"Clear/";
    add(NAMEBIT_CLEAR_COLOR, u"Color");
    add(NAMEBIT_CLEAR_DEPTH, u"Depth");
    add(NAMEBIT_CLEAR_STENCIL, u"Stencil");
  } else {
    // The order of the pieces is part of the name: texture, add, index 2 and transparent give
    // Orvel/Texture-Add2-Trans. Changing a piece renames the shader and its exported file alike.
    add(NAMEBIT_GUI, u"GUI/");
    if (Has(bits, NAMEBIT_SETCLIP)) name += Has(bits, NAMEBIT_MASKMODE) ? u"Mask/" : u"Clip/";
    add(NAMEBIT_UNTICOLOR, u"Unc/");
    add(NAMEBIT_USECLIP, u"Clipped");
    name += Has(bits, NAMEBIT_TEXTURE) ? u"Texture" : u"Shape";
    add(NAMEBIT_BLEND, u"Blend");
    add(NAMEBIT_ADD, u"-Add");
    add(NAMEBIT_SUB, u"-Sub");
    add(NAMEBIT_INDEX0, u"0");
    add(NAMEBIT_INDEX1, u"1");
    add(NAMEBIT_INDEX2, u"2");
    add(NAMEBIT_OPAQUE, u"-Opaque");
    add(NAMEBIT_TRANSPARENT, u"-Trans");
    add(NAMEBIT_ALPHATEST, u"-Alpha");
    add(NAMEBIT_OPATRANS1, u"OT1");
    add(NAMEBIT_OPATRANS2, u"OT2");
  }
  return nameCache.emplace(bits, String(name)).first->second;
}

String ShaderBuilder::GetCode(int32_t id) {
  const std::string name = GetName(id).ToUtf8();
  std::string code;
  if ((id & NAMEBIT_CLEAR) != 0) {
    code = Fill(kClearTemplate, {{"name", name},
                                 {"depth", Has(id, NAMEBIT_CLEAR_DEPTH) ? "ZWrite On" : "ZWrite Off"},
                                 {"colorMask", Has(id, NAMEBIT_CLEAR_COLOR) ? "" : "ColorMask 0"},
                                 {"bind", kBindColor},
                                 {"stencil", Has(id, NAMEBIT_CLEAR_STENCIL)
                                                 ? "Stencil { Ref 0 Comp always Pass replace }"
                                                 : ""}});
  } else if (Has(id, NAMEBIT_SETCLIP)) {
    // Drawing with NAMEBIT_USECLIP passes where the stencil is not 0. A clip shape therefore
    // writes 1 to open an area, and a mask writes 0 to close it again.
    code = Fill(kClipTemplate, {{"name", name},
                                {"stencil", Has(id, NAMEBIT_MASKMODE) ? "0" : "1"},
                                {"tex", Has(id, NAMEBIT_TEXTURE) ? "SetTexture [_MainTex] { combine texture }" : ""}});
  } else {
    code = DrawingCode(id);
  }
  return String::FromUtf8(code);
}

bool ShaderBuilder::Equals(const engine::Shader* shader) const {
  return shader != nullptr && shader->GetName() == GetName();
}

bool ShaderBuilder::Equals(const String& name) const { return !name.IsNull() && name == GetName(); }

int32_t ShaderBuilder::GetHashCode() const {
  // Hashes the same name that Equals compares, so equal builders get equal hashes; the upper half
  // is folded in before the cut to 32 bits.
  const std::size_t h = GetName().Hash();
  return static_cast<int32_t>(h ^ (h >> 32));
}

std::shared_ptr<engine::Shader> ShaderBuilder::ToShader() const {
  if (Config::PRINT.load()) Log::Info(String(u"ｼｪｰﾀﾞｰのﾗﾝﾀｲﾑ生成:") + GetName(), nullptr);
  // The engine compiles shaders through a material made from the text.
  const engine::Material material(engine::Shader::Compile(GetCode()));
  // The material is local, but the returned pointer shares ownership of the shader and keeps it
  // alive.
  return std::const_pointer_cast<engine::Shader>(material.GetShader());
}

// ---- Node ----

std::shared_ptr<ShaderBuilder::Node> ShaderBuilder::Node::New(std::vector<int32_t> flags) {
  auto node = std::make_shared<Node>();
  // An empty list becomes a single 0, a level that adds no bits. Without it OutputShaders would
  // have nothing to loop over and would skip the whole subtree.
  node->Flags = flags.empty() ? std::vector<int32_t>{0} : std::move(flags);
  return node;
}

std::shared_ptr<ShaderBuilder::Node> ShaderBuilder::Node::New(const Node& copy) {
  auto node = std::make_shared<Node>();
  // The copy keeps the source's parent without being listed among that parent's children; both Add
  // overloads that copy nodes replace it. The children below are copied deeply and point to their
  // new parent.
  node->Parent = copy.Parent;
  node->Flags = copy.Flags;
  for (const auto& child : copy.Nodes) {
    auto c = New(*child);
    c->Parent = node.get();
    node->Nodes.push_back(std::move(c));
  }
  return node;
}

// Returns the child, so chained calls go one level deeper. Parent is a plain pointer and does not
// keep this node alive.
std::shared_ptr<ShaderBuilder::Node> ShaderBuilder::Node::Add(std::vector<int32_t> flags) {
  auto child = New(std::move(flags));
  child->Parent = this;
  Nodes.push_back(child);
  return child;
}

std::shared_ptr<ShaderBuilder::Node> ShaderBuilder::Node::Add(const Node& node) {
  auto child = New(node);
  child->Parent = this;
  Nodes.push_back(child);
  return child;
}

ShaderBuilder::Node& ShaderBuilder::Node::Add(std::span<const std::shared_ptr<Node>> nodes) {
  // Unlike the other overloads this replaces the children and returns the node itself. Collecting
  // the copies first lets the span refer to the node's own current children.
  std::vector<std::shared_ptr<Node>> copies;
  for (const auto& n : nodes) {
    auto child = New(*n);
    child->Parent = this;
    copies.push_back(std::move(child));
  }
  Nodes = std::move(copies);
  return *this;
}

ShaderBuilder::Node* ShaderBuilder::Node::Top() {
  Node* n = this;
  while (n->Parent != nullptr) n = n->Parent;
  return n;
}

// ---- Export ----

String ShaderBuilder::FormatCode(const String& code) {
  std::string text = code.ToUtf8();
  std::string spaced;
  for (char c : text) {
    if (c == '\t') {
      spaced += "    ";
    } else {
      spaced += c;
    }
  }
  std::string out;
  int depth = 0;
  size_t start = 0;
  while (start <= spaced.size()) {
    size_t end = spaced.find('\n', start);
    if (end == std::string::npos) end = spaced.size();
    std::string_view line(spaced.data() + start, end - start);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    start = end + 1;
    if (line.empty()) continue;
    // A leading closing brace lowers the indent of its own line, so the loop below skips it at
    // index 0. A line such as Tags {...} opens and closes once and leaves the depth unchanged.
    if (line.front() == '}') --depth;
    if (!out.empty()) out += '\n';
    // Surplus closing braces can make the depth negative, which as an unsigned count would be
    // enormous.
    out.append(static_cast<size_t>(std::max(depth, 0)), '\t');
    out += line;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '{') ++depth;
      if (line[i] == '}' && i > 0) --depth;
    }
  }
  return String::FromUtf8(out);
}

void ShaderBuilder::OutputShaders(const Node& node, int32_t flag) {
  // Each flag is joined with the bits gathered on the way down, and files are written at the
  // leaves alone, one for each path through the tree.
  for (const int32_t f : node.Flags) {
    const int32_t bits = flag | f;
    if (!node.Nodes.empty()) {
      for (const auto& child : node.Nodes) OutputShaders(*child, bits);
      continue;
    }
    // The slashes in the name carry over into the path, as in
    // shader/Orvel/GUI/Texture-Opaque.shader.
    const String path = String(u"shader/") + GetName(bits) + u".shader";
    const std::string text = FormatCode(GetCode(bits)).ToUtf8();
    ByteArray bytes(static_cast<int32_t>(text.size()));
    std::copy(text.begin(), text.end(), bytes.Data());
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, path, bytes);
  }
}

void ShaderBuilder::OutputShaders() {
  using Flags = std::vector<int32_t>;
  const std::vector<int32_t> ops{NAMEBIT_ADD, NAMEBIT_SUB};
  const std::vector<int32_t> indexes{NAMEBIT_INDEX0, NAMEBIT_INDEX1, NAMEBIT_INDEX2};
  const std::vector<int32_t> alphas{0, NAMEBIT_TRANSPARENT, NAMEBIT_ALPHATEST};
  const std::vector<int32_t> orders{0, NAMEBIT_OPATRANS1, NAMEBIT_OPATRANS2};
  // Below the texture level: either the clip shape, or the drawing shaders.
  const auto drawing = [&](Node& textureLevel, bool gui) {
    textureLevel.Add(Flags{NAMEBIT_SETCLIP})->Add(Flags{0, NAMEBIT_MASKMODE});
    auto tint = textureLevel.Add(Flags{0, NAMEBIT_USECLIP})->Add(Flags{0, NAMEBIT_BLEND, NAMEBIT_UNTICOLOR});
    auto index = tint->Add(ops)->Add(indexes);
    auto plain = tint->Add(Flags{NAMEBIT_OPAQUE, 0});
    if (!gui) {
      index->Add(alphas)->Add(orders);
      plain->Add(alphas)->Add(alphas)->Add(orders);
    }
  };
  auto root = Node::New();
  // Three equal levels reach every mix of one to three clear bits: 27 paths give 7 different sets,
  // and the repeats write the same path and text again.
  root->Add(Flags{NAMEBIT_CLEAR_COLOR, NAMEBIT_CLEAR_DEPTH, NAMEBIT_CLEAR_STENCIL})
      ->Add(Flags{NAMEBIT_CLEAR_COLOR, NAMEBIT_CLEAR_DEPTH, NAMEBIT_CLEAR_STENCIL})
      ->Add(Flags{NAMEBIT_CLEAR_COLOR, NAMEBIT_CLEAR_DEPTH, NAMEBIT_CLEAR_STENCIL});
  // The parent's child list owns the node passed here, so the reference outlives the temporary
  // pointer. For the GUI this makes 2 * (2 + 2 * 3 * (6 + 2)) = 100 leaves.
  drawing(*root->Add(Flags{NAMEBIT_GUI})->Add(Flags{0, NAMEBIT_TEXTURE}), true);
  drawing(*root->Add(Flags{0})->Add(Flags{0, NAMEBIT_TEXTURE}), false);
  OutputShaders(*root, 0);
}

}  // namespace orvel
