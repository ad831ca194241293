#include "framework/runtime/type/Color.h"

#include <algorithm>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/io/serial/StreamUtil.h"

namespace orvel {
namespace {

uint32_t ClampChannel(int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); }

}  // namespace

Color::Color(const engine::Color& color) noexcept : color_(Graphics::ColorToArgb(color)) {}

engine::Color Color::GetColor() const noexcept { return Graphics::ArgbToColor(color_); }

void Color::Set(int32_t r, int32_t g, int32_t b, int32_t a) noexcept {
  color_ = static_cast<int32_t>(ClampChannel(a) << 24 | ClampChannel(r) << 16 |
                                ClampChannel(g) << 8 | ClampChannel(b));
}

void Color::SetChannel(int shift, int32_t v) noexcept {
  const uint32_t mask = 0xFFu << shift;
  const uint32_t word = static_cast<uint32_t>(color_);
  color_ = static_cast<int32_t>((word & ~mask) | ((static_cast<uint32_t>(v) & 0xFFu) << shift));
}

String Color::ToString() const {
  return String("ARGB(" + std::to_string(A()) + "," + std::to_string(R()) + "," +
                std::to_string(G()) + "," + std::to_string(B()) + ")");
}

void Color::Serialize(const std::shared_ptr<OutputStream>& stream) const { StreamUtil::WriteInt(stream, color_); }

void Color::Deserialize(const std::shared_ptr<InputStream>& stream) { color_ = StreamUtil::ReadInt(stream); }

}  // namespace orvel
