#pragma once
// The framework's colour: one 32-bit ARGB word (alpha in bits 31..24, then
// red, green, blue). Every bit pattern is a valid colour; the default is 0,
// transparent black. Converts to and from int bit for bit, so two colours
// compare as their words, and to and from the engine's float colour as the
// drawing context converts them (Graphics::ColorToArgb, ArgbToColor).

#include <cstdint>
#include <memory>

#include "engine/render/RenderTypes.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class InputStream;
class OutputStream;

class Color {
 public:
  constexpr Color() noexcept = default;
  constexpr Color(int32_t argb) noexcept : color_(argb) {}
  constexpr Color(uint32_t argb) noexcept : color_(static_cast<int32_t>(argb)) {}
  // Channels are clamped to 0..255; alpha is 255 without `a`.
  Color(int32_t r, int32_t g, int32_t b) noexcept { Set(r, g, b); }
  Color(int32_t r, int32_t g, int32_t b, int32_t a) noexcept { Set(r, g, b, a); }
  // Each float channel c becomes (c * 255 + 0.001) truncated and clamped to
  // 0..255: (1, 0.5, 0, 1) is 0xFFFF7F00.
  Color(const engine::Color& color) noexcept;  // NOLINT: implicit, as the engine's colour converts

  void Set(int32_t r, int32_t g, int32_t b) noexcept { Set(r, g, b, 255); }
  void Set(int32_t r, int32_t g, int32_t b, int32_t a) noexcept;

  // Channel bytes, 0..255. The setters store the low 8 bits without clamping
  // (256 stores 0, -1 stores 255) and leave the other channels alone.
  constexpr int32_t A() const noexcept { return (color_ >> 24) & 0xFF; }
  constexpr int32_t R() const noexcept { return (color_ >> 16) & 0xFF; }
  constexpr int32_t G() const noexcept { return (color_ >> 8) & 0xFF; }
  constexpr int32_t B() const noexcept { return color_ & 0xFF; }
  void SetA(int32_t v) noexcept { SetChannel(24, v); }
  void SetR(int32_t v) noexcept { SetChannel(16, v); }
  void SetG(int32_t v) noexcept { SetChannel(8, v); }
  void SetB(int32_t v) noexcept { SetChannel(0, v); }

  constexpr int32_t GetArgb() const noexcept { return color_; }
  constexpr operator int32_t() const noexcept { return color_; }
  // The engine's colour: each channel byte divided by 255, alpha included.
  engine::Color GetColor() const noexcept;
  operator engine::Color() const noexcept { return GetColor(); }  // NOLINT: implicit, as GetColor

  int32_t GetHashCode() const noexcept { return color_; }
  // "ARGB(a,r,g,b)", each channel in decimal.
  String ToString() const;

  // The serialisable form: the word as one 32-bit integer, big-endian, so the
  // bytes are alpha, red, green, blue. A short stream fails as
  // StreamUtil::ReadInt fails and leaves the colour unchanged.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  void SetChannel(int shift, int32_t v) noexcept;

  int32_t color_ = 0;
};

}  // namespace orvel
