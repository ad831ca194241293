#pragma once
// Derives the shader of a drawing state: its name bits, its name and its
// source text in the engine's fixed-function shader language, compiled on
// demand (engine::Shader::Compile). The material manager keeps one builder,
// initialises it for each request and asks it to compile on a cache miss;
// names are built once per bit set and kept for the run.
//
// Render states the names stand for (blend terms): "-Add0" / "-Sub0" weigh
// source and destination within one draw (source ratio + destination ratio
// = 255); "1" adds (or subtracts) the source; "2" darkens the destination;
// "-Opaque" replaces; "-Trans" blends without depth writes; "-Alpha" keeps
// pixels of alpha 0.01 and more; "OT1" / "OT2" draw only the opaque (alpha
// above 0.99) or only the translucent part of an image; "Clipped" draws only
// where the stencil is not 0; "Clip/" and "Mask/" write the shape into the
// stencil (1 or 0) without touching colour; "Unc/" samples the texture
// without vertex colours; "Blend" tints by the material's "_BlendColor" and
// "_BlendAlpha". UI thread only.
//
// A builder equals a shader of its current name, or that name as text; two
// builders are equal only when they are the same object. Its hash is that
// of its current name.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/sys/Object.h"
#include "framework/runtime/lang/Base.h"

namespace engine {
class Shader;
}

namespace orvel {

class Graphics;
class Image;

class ShaderBuilder : public sys::Object {
 public:
  static constexpr int32_t NAMEBIT_GUI = 1;
  static constexpr int32_t NAMEBIT_SETCLIP = 2;
  static constexpr int32_t NAMEBIT_USECLIP = 4;
  static constexpr int32_t NAMEBIT_MASKMODE = 8;
  static constexpr int32_t NAMEBIT_TEXTURE = 16;
  static constexpr int32_t NAMEBIT_BLEND = 32;
  static constexpr int32_t NAMEBIT_ADD = 64;
  static constexpr int32_t NAMEBIT_SUB = 128;
  static constexpr int32_t NAMEBIT_OPAQUE = 256;
  static constexpr int32_t NAMEBIT_TRANSPARENT = 512;
  static constexpr int32_t NAMEBIT_ALPHATEST = 1024;
  static constexpr int32_t NAMEBIT_OPATRANS1 = 2048;
  static constexpr int32_t NAMEBIT_OPATRANS2 = 4096;
  static constexpr int32_t NAMEBIT_INDEX0 = 8192;
  static constexpr int32_t NAMEBIT_INDEX1 = 16384;
  static constexpr int32_t NAMEBIT_INDEX2 = 32768;
  static constexpr int32_t NAMEBIT_UNTICOLOR = 65536;
  static constexpr int32_t NAMEBIT_CLEAR_COLOR = 131072;
  static constexpr int32_t NAMEBIT_CLEAR_DEPTH = 262144;
  static constexpr int32_t NAMEBIT_CLEAR_STENCIL = 524288;
  static constexpr int32_t NAMEBIT_CLEAR = 917504;

  // A tree of flag alternatives, used by the export.
  class Node {
   public:
    // Without flags (or with none) the node has the single alternative 0.
    static std::shared_ptr<Node> New(std::vector<int32_t> flags = {});
    static std::shared_ptr<Node> New(const Node& copy);
    // Appends a child with those flags and returns it.
    std::shared_ptr<Node> Add(std::vector<int32_t> flags);
    // Appends a copy of `node` and returns the copy.
    std::shared_ptr<Node> Add(const Node& node);
    // Replaces the children by copies of `nodes`; returns this node.
    Node& Add(std::span<const std::shared_ptr<Node>> nodes);
    std::shared_ptr<Node> Clone() const { return New(*this); }
    Node* Top();

    Node* Parent = nullptr;  // non-owning: the parent owns its children
    std::vector<int32_t> Flags;
    std::vector<std::shared_ptr<Node>> Nodes;
  };

  bool setClip = false;
  bool useClip = false;
  bool maskMode = false;
  bool useTexture = false;
  bool useBlendColor = false;
  int32_t renderOperator = 0;
  int32_t renderSrcAlpha = 255;
  int32_t renderDstAlpha = 0;
  bool isGUI = false;
  int32_t alphaType = -1;
  int32_t opaTransOrder = -1;
  bool untiColor = false;
  bool clearDepth = false;
  bool clearColor = false;
  bool clearStencil = false;

  // Reads the drawing state of g; `colors` may be empty.
  void Init(const Graphics& g, Image* img, std::span<const engine::Color> colors, float alpha, bool clipRegion,
            int32_t opaTransOrder, bool clearDepth, bool clearColor, bool clearStencil);
  void Init(const Graphics& g, Image* img, float alpha, bool clipRegion, int32_t opaTransOrder, bool clearDepth,
            bool clearColor, bool clearStencil) {
    Init(g, img, {}, alpha, clipRegion, opaTransOrder, clearDepth, clearColor, clearStencil);
  }

  int32_t GetNameId() const;
  const String& GetName() const { return GetName(GetNameId()); }
  String GetCode() const { return GetCode(GetNameId()); }
  static const String& GetName(int32_t nameBits);
  static String GetCode(int32_t nameId);
  // Compiles the current state's source and returns the shader.
  std::shared_ptr<engine::Shader> ToShader() const;

  bool Equals(const sys::Object* other) const override { return other == this; }
  bool Equals(const engine::Shader* shader) const;
  bool Equals(const String& name) const;
  int32_t GetHashCode() const override;

  // Writes the source of every variant under "shader/" of the application's
  // files folder (a developer tool).
  static void OutputShaders();
  static void OutputShaders(const Node& node, int32_t flag);
  // The text as the export writes it: tabs as four blanks, lines trimmed,
  // blank lines dropped, indented with tabs by brace depth.
  static String FormatCode(const String& code);
};

}  // namespace orvel
