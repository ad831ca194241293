#pragma once
// Shaders of the render device. A shader is compiled from the fixed-function
// shader text that the drawing layer generates: one sub-shader with one pass.
// The compiler accepts exactly the statements that generator writes and
// refuses anything else with a FormatException naming the line.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/sys/String.h"

namespace engine {

enum class BlendFactor : uint8_t { Zero, One, SrcAlpha, OneMinusSrcAlpha };
enum class BlendOp : uint8_t { Add, RevSub };
enum class CompareFunc : uint8_t { Always, Greater, GEqual, LEqual, NotEqual };
enum class StencilOp : uint8_t { Keep, Replace };

// What a pass computes as the fragment colour before the tests and blending.
enum class TextureProgram : uint8_t {
  VertexColor,          // no texture stage: the vertex colour (white when not bound)
  Texture,              // combine texture
  TextureTimesPrimary,  // combine texture * primary
  BlendColor,           // constant*texture alpha; previous lerp(constant) texture; * primary
};

// A value of a constant colour: a literal or a material property.
struct ConstantSource {
  bool fromColorProperty = false;  // the whole colour from a colour property
  std::string colorProperty;
  float literal[4] = {1, 1, 1, 1};
  std::string channelProperty[4];  // per channel float property, empty = literal
};

struct RenderState {
  // Blending. Disabled: the fragment replaces the target colour.
  bool blend = false;
  BlendFactor srcColor = BlendFactor::One, dstColor = BlendFactor::Zero;
  BlendFactor srcAlpha = BlendFactor::One, dstAlpha = BlendFactor::Zero;
  BlendOp blendOp = BlendOp::Add;
  // Alpha test: the fragment is kept when alpha <func> alphaRef.
  CompareFunc alphaFunc = CompareFunc::Always;
  float alphaRef = 0;
  // Depth: test LEqual unless ZTest Always; smaller depth is nearer.
  bool zWrite = true;
  bool zTestAlways = false;
  bool colorWrite = true;  // false for ColorMask 0
  // Stencil: passes when ref <comp> stored; on a pass (stencil and depth) the
  // pass operation runs.
  bool stencil = false;
  uint8_t stencilRef = 0;
  CompareFunc stencilComp = CompareFunc::Always;
  StencilOp stencilPass = StencilOp::Keep;
  // Channel bindings. Without a BindChannels block texture coordinates are
  // bound and the colour is white; with one, exactly what it lists.
  bool bindColor = false;
  bool bindTexcoord = true;
  TextureProgram program = TextureProgram::VertexColor;
  ConstantSource constant1;  // BlendColor stage 1
  ConstantSource constant2;  // BlendColor stage 2 (its alpha is the mix amount)
};

struct ShaderProperty {
  enum class Kind : uint8_t { Texture2D, Color, Range };
  std::string name;
  std::string description;
  Kind kind = Kind::Texture2D;
  Color defaultColor{1, 1, 1, 1};
  float defaultValue = 0;
  float rangeMin = 0, rangeMax = 0;
  std::string defaultTexture;  // "white", ...
};

class Shader {
 public:
  // Compiles shader text and registers the shader under its declared name
  // (replacing one of the same name). Raises sys::FormatException.
  static std::shared_ptr<Shader> Compile(std::string_view source);
  static std::shared_ptr<Shader> Compile(const sys::String& source);
  static std::shared_ptr<Shader> Compile(const std::string& source) { return Compile(std::string_view(source)); }
  // Parses without registering.
  static std::shared_ptr<Shader> Parse(std::string_view source);
  // The registered shader of that name, or null.
  static std::shared_ptr<Shader> Find(const sys::String& name);
  static void ResetForTest();

  const sys::String& GetName() const { return name_; }
  const std::string& GetNameUtf8() const { return nameUtf8_; }
  int32_t GetRenderQueue() const { return renderQueue_; }
  const std::string& GetRenderType() const { return renderType_; }
  const RenderState& GetState() const { return state_; }
  const std::vector<ShaderProperty>& GetProperties() const { return properties_; }
  const ShaderProperty* FindProperty(std::string_view name) const;
  int32_t GetPassCount() const { return 1; }

 private:
  friend class ShaderParser;
  Shader() = default;
  sys::String name_;
  std::string nameUtf8_;
  int32_t renderQueue_ = 2000;
  std::string renderType_;
  RenderState state_;
  std::vector<ShaderProperty> properties_;
};

}  // namespace engine
