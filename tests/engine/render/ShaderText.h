/*
 * Builds shader source strings from a few options, and the tests pass them to Shader::Parse. Each
 * builder picks a fragment or an empty string per option and joins the pieces through JoinLines,
 * so an option left out becomes a blank line. Nothing is validated here, so a malformed fragment
 * first matters when the text is parsed.
 */
#pragma once
// Shader texts in the exact shapes that the drawing layer's generator writes
// (one statement per line, single quotes already turned into double quotes),
// so that the tests feed the compiler what it meets at run time.

#include <string>
#include <vector>

namespace rendertest {

struct DrawingPieces {
  std::string name;
  // Pasted between "Lighting Off" and "Cull Off" on one line, so it can carry several states, such
  // as "ZWrite Off ZTest Always".
  std::string depth = "ZWrite On";
  std::string queue = "Geometry";
  std::string renderType = "Opaque";
  std::string alpha;
  std::string blend = "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha";
  std::string clip;
  bool bind = true;               // position, texture coordinate and colour
  // Any other value acts like "": the pass gets no SetTexture.
  std::string tex;                // "", "plain", "primary", "blendcolor"
};

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

inline const char* kBindAll =
    "BindChannels {\nBind \"vertex\", vertex\nBind \"texcoord\", texcoord\nBind \"color\", color\n}";
inline const char* kBindColor = "BindChannels {\nBind \"vertex\", vertex\nBind \"color\", color\n}";

inline std::string DrawingShader(const DrawingPieces& p) {
  std::string tex, propBlend;
  if (p.tex == "plain") tex = "SetTexture [_MainTex] { combine texture }";
  if (p.tex == "primary") tex = "SetTexture [_MainTex] { combine texture * primary }";
  // Stage one multiplies _BlendColor by the texture's alpha. Stage two mixes that with the texture
  // by _BlendAlpha: 1 keeps stage one, 0 gives the plain texture. Stage three multiplies by the
  // vertex colour.
  if (p.tex == "blendcolor") {
    tex = JoinLines({"SetTexture [_MainTex] {", "ConstantColor [_BlendColor]", "combine constant * texture alpha",
                     "}", "SetTexture [_MainTex] {", "ConstantColor (1,1,1,[_BlendAlpha])",
                     "combine previous lerp(constant) texture", "}", "SetTexture [_MainTex] {",
                     "combine previous * primary", "}"});
    propBlend = "_BlendColor (\"BlendColor\", Color) = (1,1,1,1)\n_BlendAlpha (\"BlendAlpha\", Range(0,1)) = 1";
  }
  return JoinLines({"Shader \"" + p.name + "\" {", "Properties {",
                    "_MainTex (\"Base (RGB)\", 2D)  = \"white\" {}", "", propBlend, "}", "SubShader {",
                    "Tags {\"Queue\"=\"" + p.queue + "\" \"IgnoreProjector\"=\"True\" \"RenderType\"=\"" +
                        p.renderType + "\"}",
                    "Pass {", "Lighting Off " + p.depth + " Cull Off", p.alpha, p.blend, p.clip,
                    p.bind ? kBindAll : "", tex, "}", "}", "}"});
}

// "Blend Zero One" keeps the target's colour, so a draw changes only the stencil: 0 for a mask, 1
// otherwise. Pixels with alpha below 0.01, or failing the default depth test, leave the stencil as
// it was.
inline std::string ClipShader(const std::string& name, bool mask, bool texture) {
  return JoinLines({"Shader \"" + name + "\" {", "Properties {", "_MainTex (\"Base (RGB)\", 2D)  = \"white\" {}", "}",
                    "SubShader {",
                    "Tags {\"Queue\"=\"Transparent\" \"IgnoreProjector\"=\"True\" \"RenderType\"=\"Transparent\"}",
                    "Pass {", "Lighting Off ZWrite Off Cull Off", "Blend Zero One", "AlphaTest GEqual 0.01",
                    std::string("Stencil { Ref ") + (mask ? "0" : "1") + " Comp always Pass replace }",
                    texture ? "SetTexture [_MainTex] { combine texture }" : "", "}", "}", "}"});
}

// The cleared depth is the quad's own, so its vertices choose the value; "ZTest Always" lets it
// replace nearer depths too.
inline std::string ClearShader(const std::string& name, bool color, bool depth, bool stencil) {
  return JoinLines({"Shader \"" + name + "\" {", "SubShader {",
                    "Tags {\"Queue\"=\"Geometry\" \"IgnoreProjector\"=\"True\" \"RenderType\"=\"Opaque\"}", "Pass {",
                    std::string("Lighting Off ") + (depth ? "ZWrite On" : "ZWrite Off") + " Cull Off ZTest Always",
                    color ? "" : "ColorMask 0", kBindColor,
                    stencil ? "Stencil { Ref 0 Comp always Pass replace }" : "", "}", "}", "}"});
}

}  // namespace rendertest
