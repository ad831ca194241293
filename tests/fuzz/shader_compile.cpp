// Feeds arbitrary text to the shader compiler of the render device, as a
// damaged or hand-edited shader text would reach it.
//
// Properties: a refusal is a FormatException naming a line of the text; a
// compiled shader has a name, is registered under it, finds each of its
// properties by name, and holds only known enum values; compiling is
// deterministic, and line ends written as CR LF give the same shader or the
// same refusal as LF.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/sys/Exception.h"
#include "engine/sys/Utf.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

void putColor(std::ostringstream& out, const engine::Color& c) {
  out << c.r << ',' << c.g << ',' << c.b << ',' << c.a << ';';
}

void putConstant(std::ostringstream& out, const engine::ConstantSource& c) {
  out << c.fromColorProperty << c.colorProperty << '|';
  for (int i = 0; i < 4; ++i) out << c.literal[i] << ',' << c.channelProperty[i] << '|';
}

// Everything the compiler produced, as text, for comparing two results.
std::string fingerprint(const engine::Shader& sh) {
  std::ostringstream out;
  out << sh.GetNameUtf8() << '|' << sh.GetRenderQueue() << '|' << sh.GetRenderType() << '|';
  for (const engine::ShaderProperty& p : sh.GetProperties()) {
    out << p.name << '|' << p.description << '|' << int(p.kind) << '|' << p.defaultValue << '|' << p.rangeMin
        << '|' << p.rangeMax << '|' << p.defaultTexture << '|';
    putColor(out, p.defaultColor);
  }
  const engine::RenderState& s = sh.GetState();
  out << s.blend << int(s.srcColor) << int(s.dstColor) << int(s.srcAlpha) << int(s.dstAlpha) << int(s.blendOp)
      << int(s.alphaFunc) << s.alphaRef << s.zWrite << s.zTestAlways << s.colorWrite << s.stencil
      << int(s.stencilRef) << int(s.stencilComp) << int(s.stencilPass) << s.bindColor << s.bindTexcoord
      << int(s.program) << '|';
  putConstant(out, s.constant1);
  putConstant(out, s.constant2);
  return out.str();
}

void checkState(const engine::RenderState& s) {
  const auto factorOk = [](engine::BlendFactor f) { return f <= engine::BlendFactor::OneMinusSrcAlpha; };
  require(factorOk(s.srcColor) && factorOk(s.dstColor) && factorOk(s.srcAlpha) && factorOk(s.dstAlpha));
  require(s.blendOp <= engine::BlendOp::RevSub);
  require(s.alphaFunc <= engine::CompareFunc::NotEqual && s.stencilComp <= engine::CompareFunc::NotEqual);
  require(s.stencilPass <= engine::StencilOp::Replace);
  require(s.program <= engine::TextureProgram::BlendColor);
}

// "shader " and the compiled shader's fingerprint, or "refused " and the
// refusal's message.
std::string outcome(std::string_view text) {
  try {
    return "shader " + fingerprint(*engine::Shader::Parse(text));
  } catch (const sys::FormatException& e) {
    return "refused " + e.Message().ToUtf8();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  std::shared_ptr<engine::Shader> sh;
  try {
    sh = engine::Shader::Compile(text);
  } catch (const sys::FormatException& e) {
    const std::string message = e.Message().ToUtf8();
    constexpr std::string_view kPrefix = "Shader text line ";
    require(message.starts_with(kPrefix));
    const size_t line = std::strtoul(message.c_str() + kPrefix.size(), nullptr, 10);
    require(line >= 1 && line <= lines);
  }
  if (sh) {
    require(!sh->GetNameUtf8().empty());
    const auto* nameBytes = reinterpret_cast<const uint8_t*>(sh->GetNameUtf8().data());
    if (sys::utf::IsValidUtf8(std::span<const uint8_t>(nameBytes, sh->GetNameUtf8().size()))) {
      require(engine::Shader::Find(sh->GetName()) == sh);
    }
    for (const engine::ShaderProperty& p : sh->GetProperties()) {
      const engine::ShaderProperty* found = sh->FindProperty(p.name);
      require(found != nullptr && found->name == p.name);
    }
    checkState(sh->GetState());
    require(sh->GetPassCount() == 1);
  }
  engine::Shader::ResetForTest();

  const std::string first = outcome(text);
  require(first == outcome(text));
  require((sh != nullptr) == first.starts_with("shader "));
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  require(outcome(crlf) == first);
  return 0;
}
