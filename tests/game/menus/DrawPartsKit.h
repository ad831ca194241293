#pragma once
// What the parts table's and the aircraft lists' tests read a drawing
// with: every text, fill and picture it shows, with the colour it is drawn
// in, found by name and place; and the values of the list rows it made
// touchable.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/GameView.h"
#include "tests/support/game/DrawKit.h"

namespace gametest::drawpartskit {

// A colour as one packed int, as the recorder reports it.
constexpr int32_t RgbInt(int32_t r, int32_t g, int32_t b) { return r << 16 | g << 8 | b; }

// The values of the list rows (`GameView::ID_SLIST`) among areas, in order.
inline std::vector<int32_t> RowValues(const std::vector<TouchArea>& areas) {
  std::vector<int32_t> values;
  for (const TouchArea& a : WithId(areas, game::GameView::ID_SLIST)) values.push_back(a.value);
  return values;
}

// Installed for its lifetime, in place of the observer before it.
class Painted final : public orvel::Graphics::DrawObserver {
 public:
  struct Mark {
    std::string name;
    std::string text;
    std::array<float, 4> args;
    int32_t rgb;
  };
  Painted() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~Painted() override { orvel::Graphics::SetDrawObserver(previous_); }
  Painted(const Painted&) = delete;
  Painted& operator=(const Painted&) = delete;
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    marks.push_back({call.Name, call.Text ? call.Text->ToUtf8() : std::string(), call.Args, g.GetColor() & 0xFFFFFF});
  }
  std::vector<Mark> Named(const std::string& name) const {
    return Where([&name](const Mark& m) { return m.name == name; });
  }
  // The calls of that name drawn at (x, y).
  std::vector<Mark> At(const std::string& name, float x, float y) const {
    return Where([&](const Mark& m) { return m.name == name && m.args[0] == x && m.args[1] == y; });
  }
  // The texts drawn at (x, y).
  std::vector<Mark> TextsAt(float x, float y) const { return At("DrawString", x, y); }
  // The calls of that name drawn on the line y.
  std::vector<Mark> OnLine(const std::string& name, float y) const {
    return Where([&](const Mark& m) { return m.name == name && m.args[1] == y; });
  }
  std::vector<Mark> marks;

 private:
  template <typename Match>
  std::vector<Mark> Where(const Match& match) const {
    std::vector<Mark> out;
    for (const Mark& m : marks) {
      if (match(m)) out.push_back(m);
    }
    return out;
  }

  orvel::Graphics::DrawObserver* previous_;
};

}  // namespace gametest::drawpartskit
