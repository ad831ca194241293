#pragma once
// What the second band's widget and screen tests read back from a draw:
// every primitive with its colour, font size, render operator and the clip
// in force, and the colour a font bank's frame fills with.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "tools/democontent/BankWriter.h"

namespace gametest::drawseen {

// The colour a font bank's frame f fills with (RGB).
inline int32_t FrameRgb(int32_t f) { return (democontent::bank::FrameRed(f) << 16) | 0x4080; }

// Every primitive with its colour, font size, render operator and clip.
class Seen final : public orvel::Graphics::DrawObserver {
 public:
  struct Call {
    std::string name, text;
    std::array<float, 4> args;
    int32_t rgb, font, op;
    std::array<float, 4> clip;
  };
  Seen() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~Seen() override { orvel::Graphics::SetDrawObserver(previous_); }
  Seen(const Seen&) = delete;
  Seen& operator=(const Seen&) = delete;
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    calls.push_back({call.Name, call.Text ? call.Text->ToUtf8() : std::string(), call.Args, g.GetColor() & 0xFFFFFF,
                     g.GetFontSize(), g.GetRenderModeOperator(), g.GetRenderRect()});
  }
  std::vector<Call> Named(const std::string& name, int32_t rgb = -1) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.name == name && (rgb == -1 || c.rgb == rgb)) out.push_back(c);
    }
    return out;
  }
  // The font bank frames of that size (each a filled rectangle).
  std::vector<Call> Frames(int32_t frame, float w, float h) const {
    std::vector<Call> out;
    for (const Call& c : Named("FillRect", FrameRgb(frame))) {
      if (c.args[2] == w && c.args[3] == h) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> Texts(const std::string& text) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.text == text) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> calls;

 private:
  orvel::Graphics::DrawObserver* previous_;
};

}  // namespace gametest::drawseen
