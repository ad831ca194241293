#pragma once
// The statistics overlay the form manager can draw over every screen:
// frames per second, free memory, images drawn and the draw and update
// times. It is installed with FormManagerBase::SetPrintForm, never pushed.
//
// On a tall screen (above 240 pixels) the cells sit side by side on a white
// band at y 240, each framed; on a short screen only the rate and the two
// times are drawn, stacked down the left edge from y 24, unframed. The labels
// show during the first 40 draws, the values afterwards.

#include <array>
#include <cstdint>

#include "game/core/MyFormBase.h"

namespace orvel {
class JRuntime;
}

namespace game {

class PrintForm : public MyFormBase {
 public:
  PrintForm();

  bool Init() override;
  void Draw(orvel::Graphics& g) override;
  bool Update() override;
  bool Resume() override { return true; }
  bool Finish() override;
  bool CheckMainWindow() const override { return false; }

  // One cell at the cursor pos, w pixels wide; moves the cursor on. The
  // number is drawn whole.
  virtual void DrawInfo(orvel::Graphics& g, int64_t value, std::array<int32_t, 2>& pos, int32_t w, int32_t color,
                        bool percent, const String& text);
  // A number right-aligned at x + w and centred on y; with percent a
  // hundredths value whose two decimals follow a point.
  void DrawNum(orvel::Graphics& g, int64_t value, int32_t x, int32_t y, int32_t w) {
    DrawNum(g, value, x, y, w, false);
  }
  void DrawNum(orvel::Graphics& g, int64_t value, int32_t x, int32_t y, int32_t w, bool percent);

  // The times shown in the "drw" and "upd" cells.
  static inline int64_t drawMSec_ = 0;
  static inline int64_t updateMSec_ = 0;

  orvel::JRuntime* runtime_ = nullptr;
  int32_t loop_ = 0;
  int32_t screenHeight_ = 0;
  int32_t mode_ = 0;
  std::array<int32_t, 2> pos_{};

 private:
  bool shortScreen() const { return screenHeight_ <= 240; }
};

}  // namespace game
