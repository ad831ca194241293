/*
 * Turns shader text into a Shader and keeps compiled shaders by name. The text is first split
 * completely into tokens; ShaderParser then walks them by recursive descent with one token of
 * look-ahead, filling the properties, tags and render state. Texture stages are collected on the
 * way and matched to a known program once the whole text is read. Text that doesn't fit the
 * grammar ends in Refuse, which throws, so a caller gets a complete shader or none. Compile also
 * stores the result in the registry that Find reads, while Parse leaves the registry alone.
 */
#include "engine/render/Shader.h"

#include <cctype>
#include <charconv>
#include <map>
#include <string>

#include "engine/sys/Exception.h"

namespace engine {

namespace {

// A Text token holds its contents without the quotes. The line is that of the token's start,
// counted from 1, for error messages.
struct Token {
  enum class Kind { Word, Text, Punct, End } kind = Kind::End;
  std::string text;
  int line = 1;
};

// The dot is included so that a number such as 0.5 forms one word. A sign is not, so unquoted
// signed numbers are refused.
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// The casts matter: tolower is undefined for a negative char, which bytes above 127 can be.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Being noreturn, it lets value-returning functions such as Number end in a refusal without a
// return statement.
[[noreturn]] void Refuse(int line, const std::string& what) {
  throw sys::FormatException(sys::String("Shader text line " + std::to_string(line) + ": " + what));
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  int line = 1;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '"') {
      // There are no escapes: the next quote ends the text, whatever precedes it.
      const size_t end = s.find('"', i + 1);
      if (end == std::string_view::npos) Refuse(line, "unterminated quoted text");
      const std::string_view body = s.substr(i + 1, end - i - 1);
      // Lines are counted in the newline branch alone, so a break skipped inside quotes would
      // shift every later line number.
      if (body.find('\n') != std::string_view::npos) Refuse(line, "line break inside quoted text");
      out.push_back({Token::Kind::Text, std::string(body), line});
      i = end + 1;
    } else if (IsWordChar(c)) {
      size_t j = i;
      while (j < s.size() && IsWordChar(s[j])) ++j;
      out.push_back({Token::Kind::Word, std::string(s.substr(i, j - i)), line});
      i = j;
    } else if (std::string_view("{}()[],=*").find(c) != std::string_view::npos) {
      out.push_back({Token::Kind::Punct, std::string(1, c), line});
      ++i;
    } else {
      Refuse(line, std::string("unexpected character '") + c + "'");
    }
  }
  // The closing End token means the list is never empty, and its wording shows up in "expected ...
  // but found" messages.
  out.push_back({Token::Kind::End, "end of text", line});
  return out;
}

// One texture stage as written.
struct Stage {
  // Tells a stage with a ConstantColor apart from one without, which Classify requires to match
  // exactly.
  bool hasConstant = false;
  ConstantSource constant;
  // Sources: "texture", "primary", "previous", "constant"; op: "", "*", "lerp".
  std::string a, b, c;
  // Set when the source of the same letter is followed by "alpha".
  bool aAlpha = false, bAlpha = false, cAlpha = false;
  // Empty when the stage has a single source; b and c then stay empty too.
  std::string op;
};

}  // namespace

class ShaderParser {
 public:
  explicit ShaderParser(std::string_view src) : toks_(Tokenize(src)) {}

  // Reads the fixed outline: name, optional Properties, then one SubShader with optional Tags and
  // exactly one Pass. Properties come before the pass, so they are all known when Classify looks
  // up references.
  std::shared_ptr<Shader> Run() {
    std::shared_ptr<Shader> sh(new Shader());
    Keyword("Shader");
    sh->nameUtf8_ = Text();
    if (sh->nameUtf8_.empty()) Refuse(Line(), "the shader has no name");
    sh->name_ = sys::String::FromUtf8(sh->nameUtf8_);
    Punct("{");
    if (IsKeyword("Properties")) Properties(*sh);
    Keyword("SubShader");
    Punct("{");
    if (IsKeyword("Tags")) Tags(*sh);
    Keyword("Pass");
    Punct("{");
    // Stages are gathered first because the program depends on their number and combination. Each
    // PassCommand consumes tokens or throws, so the loop also stops on text that ends early.
    std::vector<Stage> stages;
    while (!IsPunct("}")) PassCommand(*sh, stages);
    Punct("}");
    Punct("}");
    Punct("}");
    if (Peek().kind != Token::Kind::End) Refuse(Line(), "text after the end of the shader");
    Classify(*sh, stages);
    return sh;
  }

 private:
  const Token& Peek() const { return toks_[pos_]; }
  int Line() const { return Peek().line; }
  // Does not move past End, so Peek stays within the list. The returned reference remains valid
  // after the step because the tokens don't change during parsing.
  const Token& Next() {
    const Token& t = toks_[pos_];
    if (t.kind != Token::Kind::End) ++pos_;
    return t;
  }
  bool IsKeyword(std::string_view w) const {
    return Peek().kind == Token::Kind::Word && EqualsNoCase(Peek().text, w);
  }
  bool IsPunct(std::string_view p) const { return Peek().kind == Token::Kind::Punct && Peek().text == p; }
  [[noreturn]] void Expected(const std::string& what) const {
    Refuse(Line(), "expected " + what + " but found '" + Peek().text + "'");
  }
  void Keyword(std::string_view w) {
    if (!IsKeyword(w)) Expected("'" + std::string(w) + "'");
    Next();
  }
  // One of the given words, returned as its index.
  size_t OneOf(std::initializer_list<std::string_view> words) {
    // The index follows the order of the given words, and callers use it to pick from tables, so
    // both orders must be changed together.
    size_t i = 0;
    for (std::string_view w : words) {
      if (IsKeyword(w)) {
        Next();
        return i;
      }
      ++i;
    }
    // Reached when no word matched. For On and Off the message lists 'On' or 'Off'.
    std::string list;
    for (std::string_view w : words) list += (list.empty() ? "" : " or ") + std::string("'") + std::string(w) + "'";
    Expected(list);
  }
  void Punct(std::string_view p) {
    if (!IsPunct(p)) Expected("'" + std::string(p) + "'");
    Next();
  }
  std::string Text() {
    if (Peek().kind != Token::Kind::Text) Expected("quoted text");
    return Next().text;
  }
  std::string Ident() {
    // Word tokens hold at least one character, so reading text[0] is in range. A leading digit or
    // dot is refused.
    const Token& t = Peek();
    if (t.kind != Token::Kind::Word || !(std::isalpha(static_cast<unsigned char>(t.text[0])) || t.text[0] == '_'))
      Expected("a name");
    return Next().text;
  }
  float Number() {
    const Token& t = Peek();
    float v = 0;
    if (t.kind == Token::Kind::Word) {
      const char* b = t.text.data();
      const char* e = b + t.text.size();
      // from_chars ignores the locale, so the decimal separator is a dot everywhere.
      auto r = std::from_chars(b, e, v);
      // The whole word must be used up, which refuses 1.5x. The first-digit test refuses .5 as
      // well as inf and nan, which from_chars would accept.
      if (r.ec == std::errc() && r.ptr == e && std::isdigit(static_cast<unsigned char>(t.text[0]))) {
        Next();
        return v;
      }
    }
    Expected("a number");
  }

  void Properties(Shader& sh) {
    Keyword("Properties");
    Punct("{");
    while (!IsPunct("}")) {
      ShaderProperty p;
      // An entry reads name ("description", kind) = default, and the form of the default depends
      // on the kind.
      p.name = Ident();
      Punct("(");
      p.description = Text();
      Punct(",");
      // 2D is a single word token, since digits are word characters.
      switch (OneOf({"2D", "Color", "Range"})) {
        case 0:
          p.kind = ShaderProperty::Kind::Texture2D;
          Punct(")");
          Punct("=");
          p.defaultTexture = Text();
          Punct("{");
          Punct("}");
          break;
        case 1:
          p.kind = ShaderProperty::Kind::Color;
          Punct(")");
          Punct("=");
          Punct("(");
          p.defaultColor.r = Number();
          Punct(",");
          p.defaultColor.g = Number();
          Punct(",");
          p.defaultColor.b = Number();
          Punct(",");
          p.defaultColor.a = Number();
          Punct(")");
          break;
        // OneOf returns 0, 1 or 2 here, so this is Range. It has brackets of its own, hence two
        // closing ones: the first ends the limits, the second the entry.
        default:
          p.kind = ShaderProperty::Kind::Range;
          Punct("(");
          p.rangeMin = Number();
          Punct(",");
          p.rangeMax = Number();
          Punct(")");
          Punct(")");
          Punct("=");
          p.defaultValue = Number();
          break;
      }
      // Names must be unique because FindProperty returns the first match.
      for (const ShaderProperty& q : sh.properties_) {
        if (q.name == p.name) Refuse(Line(), "property " + p.name + " declared twice");
      }
      sh.properties_.push_back(std::move(p));
    }
    Punct("}");
  }

  void Tags(Shader& sh) {
    Keyword("Tags");
    Punct("{");
    while (!IsPunct("}")) {
      // Taken before the tag is consumed, so that a refusal names the line of its key.
      const int line = Line();
      const std::string key = Text();
      Punct("=");
      const std::string value = Text();
      // Keys and values are quoted text and compared with case, unlike keywords. A repeated Queue
      // or RenderType replaces the earlier one.
      if (key == "Queue") {
        sh.renderQueue_ = QueueNumber(line, value);
      } else if (key == "RenderType") {
        sh.renderType_ = value;
      } else if (key == "IgnoreProjector") {
        if (value != "True") Refuse(line, "IgnoreProjector must be True");
      } else {
        Refuse(line, "unknown tag '" + key + "'");
      }
    }
    Punct("}");
  }

  // Reads a queue name with an optional signed offset: "Transparent+10" gives 3010 and
  // "Geometry-1" gives 1999.
  static int32_t QueueNumber(int line, const std::string& v) {
    static const std::pair<const char*, int32_t> kQueues[] = {
        {"Geometry", 2000}, {"AlphaTest", 2450}, {"Transparent", 3000}};
    for (const auto& [name, base] : kQueues) {
      const std::string_view n(name);
      if (v.compare(0, n.size(), n) != 0) continue;
      const std::string_view rest = std::string_view(v).substr(n.size());
      if (rest.empty()) return base;
      // The sign and at most four characters are allowed, so the sum stays far inside the int32_t
      // range.
      if ((rest[0] == '+' || rest[0] == '-') && rest.size() > 1 && rest.size() <= 5) {
        int32_t off = 0;
        auto r = std::from_chars(rest.data() + 1, rest.data() + rest.size(), off);
        if (r.ec == std::errc() && r.ptr == rest.data() + rest.size())
          return rest[0] == '+' ? base + off : base - off;
      }
      // No queue name is a prefix of another, so after a bad offset the remaining names cannot
      // match.
      break;
    }
    Refuse(line, "unknown queue '" + v + "'");
  }

  static BlendFactor Factor(size_t i) {
    // Same order as kFactors in PassCommand, whose index selects the entry.
    static const BlendFactor k[] = {BlendFactor::Zero, BlendFactor::One, BlendFactor::SrcAlpha,
                                    BlendFactor::OneMinusSrcAlpha};
    return k[i];
  }

  // Reads one statement and stores its effect in the render state. Statements may come in any
  // order, and a later one overwrites what an earlier one set. Lighting and Cull accept just Off
  // and change no state.
  void PassCommand(Shader& sh, std::vector<Stage>& stages) {
    RenderState& st = sh.state_;
    const int line = Line();
    if (IsKeyword("Lighting")) {
      Next();
      Keyword("Off");
    } else if (IsKeyword("ZWrite")) {
      Next();
      st.zWrite = OneOf({"On", "Off"}) == 0;
    } else if (IsKeyword("Cull")) {
      Next();
      Keyword("Off");
    } else if (IsKeyword("ZTest")) {
      Next();
      Keyword("Always");
      st.zTestAlways = true;
    } else if (IsKeyword("ColorMask")) {
      Next();
      // Compared as text, so 0.0 is refused too.
      if (Peek().text != "0") Expected("'0'");
      Next();
      st.colorWrite = false;
    } else if (IsKeyword("Blend")) {
      Next();
      if (IsKeyword("Off")) {
        Next();
        // Leaves the factors as they were; only the switch changes.
        st.blend = false;
        return;
      }
      static const std::initializer_list<std::string_view> kFactors = {"Zero", "One", "SrcAlpha",
                                                                        "OneMinusSrcAlpha"};
      st.blend = true;
      st.srcColor = Factor(OneOf(kFactors));
      st.dstColor = Factor(OneOf(kFactors));
      // One pair of factors serves colour and alpha alike unless a second pair follows a comma. In
      // "Blend SrcAlpha OneMinusSrcAlpha, One Zero" alpha uses One and Zero.
      st.srcAlpha = st.srcColor;
      st.dstAlpha = st.dstColor;
      if (IsPunct(",")) {
        Next();
        st.srcAlpha = Factor(OneOf(kFactors));
        st.dstAlpha = Factor(OneOf(kFactors));
      }
    } else if (IsKeyword("BlendOp")) {
      Next();
      st.blendOp = OneOf({"Add", "RevSub"}) == 0 ? BlendOp::Add : BlendOp::RevSub;
    } else if (IsKeyword("AlphaTest")) {
      Next();
      // Must keep the order of the words passed to OneOf below.
      static const CompareFunc k[] = {CompareFunc::Greater, CompareFunc::LEqual, CompareFunc::GEqual};
      st.alphaFunc = k[OneOf({"Greater", "LEqual", "GEqual"})];
      st.alphaRef = Number();
    } else if (IsKeyword("Stencil")) {
      Next();
      Punct("{");
      Keyword("Ref");
      const float ref = Number();
      // The range is tested before the cast, which would be undefined for a value too large for
      // int. The cast then exposes fractions: 12.5 becomes 12 and differs.
      if (ref < 0 || ref > 255 || ref != static_cast<float>(static_cast<int>(ref)))
        Refuse(line, "stencil reference must be a whole number 0..255");
      st.stencil = true;
      st.stencilRef = static_cast<uint8_t>(ref);
      // The order inside the block is fixed: Ref, Comp, then an optional Pass.
      Keyword("Comp");
      st.stencilComp = OneOf({"always", "NotEqual"}) == 0 ? CompareFunc::Always : CompareFunc::NotEqual;
      // Without a Pass entry a stencil block tests but does not write.
      st.stencilPass = StencilOp::Keep;
      if (IsKeyword("Pass")) {
        Next();
        Keyword("replace");
        st.stencilPass = StencilOp::Replace;
      }
      Punct("}");
    } else if (IsKeyword("BindChannels")) {
      Next();
      Punct("{");
      // With a binding block only the channels it lists reach the pass.
      st.bindTexcoord = false;
      st.bindColor = false;
      while (!IsPunct("}")) {
        Keyword("Bind");
        const int l = Line();
        const std::string what = Text();
        Punct(",");
        const std::string to = Ident();
        // Accepted without setting a flag: the state switches just texture coordinates and colour.
        if (what == "vertex" && to == "vertex") {
        } else if (what == "texcoord" && to == "texcoord") {
          st.bindTexcoord = true;
        } else if (what == "color" && to == "color") {
          st.bindColor = true;
        } else {
          Refuse(l, "unsupported binding '" + what + "', " + to);
        }
      }
      Punct("}");
    } else if (IsKeyword("SetTexture")) {
      Next();
      Punct("[");
      // The name is an identifier, so it is matched with case.
      const std::string tex = Ident();
      if (tex != "_MainTex") Refuse(line, "only _MainTex can be sampled, not " + tex);
      Punct("]");
      Punct("{");
      // Fields the statement doesn't mention stay empty, and Classify relies on that to recognise
      // shorter stages.
      Stage s;
      if (IsKeyword("ConstantColor")) {
        Next();
        s.hasConstant = true;
        s.constant = Constant();
      }
      Keyword("combine");
      Source(s.a, s.aAlpha);
      if (IsPunct("*")) {
        Next();
        s.op = "*";
        Source(s.b, s.bAlpha);
      } else if (IsKeyword("lerp")) {
        Next();
        // Written as a lerp (b) c: the bracketed source goes to b and the last one to c.
        s.op = "lerp";
        Punct("(");
        Source(s.b, s.bAlpha);
        Punct(")");
        Source(s.c, s.cAlpha);
      }
      Punct("}");
      stages.push_back(std::move(s));
    } else {
      Expected("a pass statement");
    }
  }

  // Accepts either one colour property in square brackets or four channels in round ones, where
  // each channel is a number or a bracketed property.
  ConstantSource Constant() {
    ConstantSource c;
    if (IsPunct("[")) {
      Next();
      c.fromColorProperty = true;
      c.colorProperty = Ident();
      Punct("]");
      return c;
    }
    Punct("(");
    for (int i = 0; i < 4; ++i) {
      if (i > 0) Punct(",");
      if (IsPunct("[")) {
        Next();
        // A filled name marks the channel as coming from a property; an empty one means the
        // literal applies.
        c.channelProperty[i] = Ident();
        Punct("]");
      } else {
        c.literal[i] = Number();
      }
    }
    Punct(")");
    return c;
  }

  void Source(std::string& name, bool& alpha) {
    // Both lists must have the same order. Storing the table's spelling makes the name lower case
    // however it was written, so Classify can compare exactly.
    static const char* kNames[] = {"texture", "primary", "previous", "constant"};
    name = kNames[OneOf({"texture", "primary", "previous", "constant"})];
    alpha = false;
    if (IsKeyword("alpha")) {
      Next();
      alpha = true;
    }
  }

  void CheckPropertyRef(const Shader& sh, const std::string& name, ShaderProperty::Kind kind) {
    const ShaderProperty* p = sh.FindProperty(name);
    // Runs after parsing, so the line given is that of the end of the text.
    if (!p || p->kind != kind) Refuse(Line(), "texture stage refers to undeclared property " + name);
  }

  // Maps the stages onto one of the three combine programs the generator writes.
  void Classify(Shader& sh, const std::vector<Stage>& st) {
    RenderState& rs = sh.state_;
    // Matches a stage exactly, alpha flags included. Operand order counts too: "texture * primary"
    // is recognised, "primary * texture" is not. With c left at its default, a stage that has a
    // third source fails.
    auto is = [](const Stage& s, const char* a, bool aa, const char* op, const char* b, bool ba,
                 const char* c = "") {
      return s.a == a && s.aAlpha == aa && s.op == op && s.b == b && s.bAlpha == ba && s.c == c &&
             !s.cAlpha;
    };
    // A pass without SetTexture draws with the vertex colour.
    if (st.empty()) {
      rs.program = TextureProgram::VertexColor;
    } else if (st.size() == 1 && !st[0].hasConstant && is(st[0], "texture", false, "", "", false)) {
      rs.program = TextureProgram::Texture;
    } else if (st.size() == 1 && !st[0].hasConstant && is(st[0], "texture", false, "*", "primary", false)) {
      rs.program = TextureProgram::TextureTimesPrimary;
    } else if (st.size() == 3 && st[0].hasConstant && st[0].constant.fromColorProperty &&
               is(st[0], "constant", false, "*", "texture", true) && st[1].hasConstant &&
               !st[1].constant.fromColorProperty &&
               is(st[1], "previous", false, "lerp", "constant", false, "texture") &&
               !st[2].hasConstant && is(st[2], "previous", false, "*", "primary", false)) {
      // The three stages are: a colour property times texture alpha, a lerp with texture weighted
      // by the second constant, and a product with primary.
      rs.program = TextureProgram::BlendColor;
      rs.constant1 = st[0].constant;
      rs.constant2 = st[1].constant;
      // The first constant must name a declared Color; each named channel of the second must name
      // a declared Range.
      CheckPropertyRef(sh, rs.constant1.colorProperty, ShaderProperty::Kind::Color);
      for (const std::string& p : rs.constant2.channelProperty) {
        if (!p.empty()) CheckPropertyRef(sh, p, ShaderProperty::Kind::Range);
      }
    } else {
      Refuse(Line(), "unsupported texture combine program");
    }
  }

  std::vector<Token> toks_;
  size_t pos_ = 0;
};

namespace {
// The map is built on first use, so it is ready even for a call made during static initialisation.
std::map<std::string, std::shared_ptr<Shader>>& Registry() {
  static std::map<std::string, std::shared_ptr<Shader>> r;
  return r;
}
}  // namespace

std::shared_ptr<Shader> Shader::Parse(std::string_view source) { return ShaderParser(source).Run(); }

std::shared_ptr<Shader> Shader::Compile(std::string_view source) {
  std::shared_ptr<Shader> sh = Parse(source);
  // Stored after parsing succeeds, so refused text leaves the registry untouched. A shader of the
  // same name is replaced, while holders of the old one keep it alive.
  Registry()[sh->nameUtf8_] = sh;
  return sh;
}

std::shared_ptr<Shader> Shader::Compile(const sys::String& source) {
  if (source.IsNull()) throw sys::ArgumentNullException(sys::String("source"));
  // The named string must outlive the call, as the view refers to its bytes. Afterwards it can go,
  // because tokens copy their text.
  const std::string utf8 = source.ToUtf8();
  return Compile(std::string_view(utf8));
}

std::shared_ptr<Shader> Shader::Find(const sys::String& name) {
  // A null name finds nothing, whereas null source text raises an exception in Compile. Other
  // names must match exactly, including case.
  if (name.IsNull()) return nullptr;
  auto it = Registry().find(name.ToUtf8());
  return it == Registry().end() ? nullptr : it->second;
}

// Shaders held elsewhere survive, but Find no longer returns them.
void Shader::ResetForTest() { Registry().clear(); }

// The result points into the shader's own list, so it must not be used after the shader is gone.
// Names are matched with case.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const ShaderProperty& p : properties_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

}  // namespace engine
