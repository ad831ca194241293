#pragma once
// The constants and small value types of the drawing context: colours,
// flip modes, anchor bits, render operators, blend modes, and the records
// its state and brackets keep. Graphics derives from it, so each stays
// Graphics::NAME.

#include <cstdint>

#include "framework/runtime/type/PointF.h"

namespace orvel {

struct GraphicsTypes {
  // Colours (ARGB words).
  static constexpr int32_t AQUA = static_cast<int32_t>(0xFF00FFFFu);
  static constexpr int32_t BLACK = static_cast<int32_t>(0xFF000000u);
  static constexpr int32_t BLUE = static_cast<int32_t>(0xFF0000FFu);
  static constexpr int32_t FUCHSIA = static_cast<int32_t>(0xFFFF00FFu);
  static constexpr int32_t GRAY = static_cast<int32_t>(0xFF808080u);
  static constexpr int32_t GREEN = static_cast<int32_t>(0xFF008000u);
  static constexpr int32_t LIME = static_cast<int32_t>(0xFF00FF00u);
  static constexpr int32_t MAROON = static_cast<int32_t>(0xFF800000u);
  static constexpr int32_t NAVY = static_cast<int32_t>(0xFF000080u);
  static constexpr int32_t OLIVE = static_cast<int32_t>(0xFF808000u);
  static constexpr int32_t PURPLE = static_cast<int32_t>(0xFF800080u);
  static constexpr int32_t RED = static_cast<int32_t>(0xFFFF0000u);
  static constexpr int32_t SILVER = static_cast<int32_t>(0xFFC0C0C0u);
  static constexpr int32_t TEAL = static_cast<int32_t>(0xFF008080u);
  static constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFFu);
  static constexpr int32_t YELLOW = static_cast<int32_t>(0xFFFFFF00u);
  // Flip modes.
  static constexpr int32_t FLIP_NONE = 0;
  static constexpr int32_t FLIP_HORIZONTAL = 1;
  static constexpr int32_t FLIP_VERTICAL = 2;
  static constexpr int32_t FLIP_ROTATE = 3;
  static constexpr int32_t FLIP_ROTATE_LEFT = 4;
  static constexpr int32_t FLIP_ROTATE_RIGHT = 5;
  // Anchor bits: CENTER wins over RIGHT and MIDDLE over BOTTOM.
  static constexpr int32_t ANCHOR_LEFT = 1;
  static constexpr int32_t ANCHOR_CENTER = 2;
  static constexpr int32_t ANCHOR_RIGHT = 4;
  static constexpr int32_t ANCHOR_TOP = 16;
  static constexpr int32_t ANCHOR_MIDDLE = 32;
  static constexpr int32_t ANCHOR_BOTTOM = 64;
  // Render operators: ADD gives destination x dst/255 + source x src/255,
  // SUB subtracts the source part, REPL replaces.
  static constexpr int32_t OP_REPL = 0;
  static constexpr int32_t OP_ADD = 1;
  static constexpr int32_t OP_SUB = 2;
  // Blend modes.
  static constexpr int32_t BLEND_NONE = 0;
  static constexpr int32_t BLEND_COLOR = 1;
  static constexpr int32_t BLEND_LIGHT = 2;
  static constexpr int32_t BLEND_GRAYSCALE = 3;
  static constexpr float DefaultImageExpand = 0.24f;
  static constexpr int32_t DEFAULT_FONT_SIZE = 12;

  enum class Depth : int32_t { Front = 0, Back = 1 };

  // The colour channels of an ARGB word, 0 to 255 each.
  struct ARGB {
    int32_t A = 0, R = 0, G = 0, B = 0;
    friend bool operator==(const ARGB&, const ARGB&) = default;
  };

  // The stack depths saved by BeginState.
  struct StackState {
    int32_t Clip = 0, Font = 0, RenderMode = 0, Matrix = -1, BlendMode = 0, ClipEnable = 0, Origin = 0,
            RenderQueue = 0, ImageClip = 0, Culling = 0;
    float ImageExpand = 0;
    bool operator==(const StackState&) const = default;
  };

  // A stretchable strip: scale = width / widthMax.
  struct StretchArea {
    int32_t x = 0, width = 0, widthMax = 0;
    float scale = 0;
    StretchArea(int32_t x_, int32_t width_, int32_t widthMax_)
        : x(x_), width(width_), widthMax(widthMax_),
          scale(static_cast<float>(width_) / static_cast<float>(widthMax_)) {}
  };

  // Seam point of the fill bracket: corners near Point take To.
  struct GravityPoint {
    PointF Point;
    PointF To;
  };
};

}  // namespace orvel
