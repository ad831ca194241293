// The boot screen's loading box as the screen puts it together from the
// packed records of the boot pack: the box, the scene scrolling in its
// window, the aircraft's shadow and the crew.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/StringUtil.h"
#include "tests/support/SourceDir.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/art/Palette.h"

namespace load_art_test {

namespace fs = std::filesystem;
namespace pal = democontent::art::palette;
using democontent::FramePicture;
using democontent::Rgba;
using orvel::Seb;

fs::path DataDir() { return testsupport::SourceDir() / "tools/democontent/data"; }

bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The boot pack's banks as the game's reader takes them, and their pictures.
struct Pack {
  std::vector<Seb> banks;
  std::vector<std::vector<FramePicture>> pictures;
};

const Pack& LoadPack() {
  static const Pack pack = [] {
    const democontent::Files files = democontent::BuildArchives(DataDir(), democontent::BuildTables(DataDir()));
    orvel::JarInflater jar(sys::ByteArray::From(files.at("load.dat")));
    Pack p;
    const sys::StringArray names = orvel::StringUtil::LoadStringArray(jar, u"seb.inf");
    for (int32_t i = 0; i < names.Length(); ++i) p.banks.emplace_back(jar.GetData(names[i]));
    jar.Close();
    p.pictures = democontent::BankPictures(DataDir(), "load");
    return p;
  }();
  return pack;
}

// The record of layer 0 of a frame: its offset from the place and its size.
struct Placed {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

Placed RecordOf(int32_t bank, int32_t frame) {
  Seb seb(LoadPack().banks.at(static_cast<size_t>(bank)));
  const sys::IntArray sp = seb.GetSpriteLocal(frame, 0);
  EXPECT_FALSE(sp.IsNull()) << "bank " << bank << " frame " << frame;
  if (sp.IsNull()) return {};
  return {sp[Seb::SP_TRANS_X], sp[Seb::SP_TRANS_Y], sp[Seb::SP_W], sp[Seb::SP_H]};
}

// The screen's 240-point square; records laid over it as the game draws
// them, cut to a clip of columns.
class Screen {
 public:
  Screen() : rgba_(static_cast<size_t>(SIZE) * SIZE * 4, 0) {}

  void Put(int32_t bank, int32_t frame, int32_t x, int32_t y, int32_t clipLeft = 0, int32_t clipRight = SIZE) {
    const Placed r = RecordOf(bank, frame);
    const FramePicture& p = LoadPack().pictures.at(static_cast<size_t>(bank)).at(static_cast<size_t>(frame));
    for (int32_t dy = 0; dy < r.h; ++dy) {
      for (int32_t dx = 0; dx < r.w; ++dx) {
        const int32_t tx = x + r.x + dx, ty = y + r.y + dy;
        if (tx < std::max(0, clipLeft) || tx >= std::min(SIZE, clipRight) || ty < 0 || ty >= SIZE) continue;
        const size_t from = (static_cast<size_t>(dy) * static_cast<size_t>(p.width) + static_cast<size_t>(dx)) * 4;
        if (p.rgba[from + 3] == 0) continue;
        const size_t at = (static_cast<size_t>(ty) * SIZE + static_cast<size_t>(tx)) * 4;
        std::copy_n(p.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4, rgba_.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
  }
  Rgba At(int32_t x, int32_t y) const {
    const size_t at = (static_cast<size_t>(y) * SIZE + static_cast<size_t>(x)) * 4;
    return {rgba_[at], rgba_[at + 1], rgba_[at + 2], rgba_[at + 3]};
  }

  static constexpr int32_t SIZE = 240;

 private:
  std::vector<uint8_t> rgba_;
};

// The loading box's place, touch area and window as the screen lays them.
constexpr int32_t BOX_X = 30, BOX_Y = 60, BOX_W = 183, BOX_H = 95;
constexpr int32_t PRESS_X = 3, PRESS_Y = 5;
constexpr int32_t WINDOW_IN = 4, WINDOW_W = 172;
constexpr int32_t BANK_BOX = 2, BANK_SHADOW = 3, BANK_SCENE = 10, BANK_CREW = 11;

// The box and the scene's tiles, up or pressed, the scene scrolled by
// `scroll` points.
Screen BoxWithScene(bool pressed, int32_t scroll) {
  Screen s;
  s.Put(BANK_BOX, pressed ? 1 : 0, BOX_X, BOX_Y);
  const int32_t bx = BOX_X + (pressed ? PRESS_X : 0), by = BOX_Y + (pressed ? PRESS_Y : 0);
  const int32_t w = RecordOf(BANK_SCENE, 0).w;
  EXPECT_GT(w, 0);
  if (w <= 0) return s;
  for (int32_t x = ((-scroll) % w + w) % w - w; x < WINDOW_W; x += w) {
    s.Put(BANK_SCENE, 0, bx + WINDOW_IN + x, by + WINDOW_IN, bx + WINDOW_IN, bx + WINDOW_IN + WINDOW_W);
  }
  return s;
}

// Up and pressed, at two scrolls: the box covers its whole touch area
// (pressed, moved by the screen's offset, leaving its old top and left
// clear), closed by one outline on all four sides; the scene fills the
// window to the window's own outline on every side, with nothing of the
// box showing between them.
TEST(LoadArt, TheLoadingBoxIsAClosedFrameWhoseWindowTheSceneFills) {
  const int32_t sceneH = RecordOf(BANK_SCENE, 0).h;
  ASSERT_GT(sceneH, 0);
  ASSERT_LT(WINDOW_IN + sceneH, BOX_H - 1) << "the scene is taller than the box";
  for (const bool pressed : {false, true}) {
    for (const int32_t scroll : {0, 37}) {
      SCOPED_TRACE(std::string(pressed ? "pressed" : "up") + ", scroll " + std::to_string(scroll));
      const Screen s = BoxWithScene(pressed, scroll);
      const int32_t bx = BOX_X + (pressed ? PRESS_X : 0), by = BOX_Y + (pressed ? PRESS_Y : 0);
      const int32_t right = bx + BOX_W - 1, bottom = by + BOX_H - 1;
      // The outline round the box, the rounded corners aside.
      for (int32_t x = bx + 4; x <= right - 4; ++x) {
        ASSERT_TRUE(Same(s.At(x, by), pal::OUTLINE)) << "top at " << x;
        ASSERT_TRUE(Same(s.At(x, bottom), pal::OUTLINE)) << "bottom at " << x;
        ASSERT_EQ(s.At(x, by - 1).a, 0) << "above the top at " << x;
      }
      for (int32_t y = by + 4; y <= bottom - 4; ++y) {
        ASSERT_TRUE(Same(s.At(bx, y), pal::OUTLINE)) << "left at " << y;
        ASSERT_TRUE(Same(s.At(right, y), pal::OUTLINE)) << "right at " << y;
        ASSERT_EQ(s.At(bx - 1, y).a, 0) << "left of the left edge at " << y;
      }
      // Nothing inside the outline is clear or see-through.
      for (int32_t y = by + 1; y < bottom; ++y) {
        for (int32_t x = bx + 1; x < right; ++x) ASSERT_EQ(s.At(x, y).a, 255) << x << "," << y;
      }
      // The window's outline hugs the scene.
      const int32_t wl = bx + WINDOW_IN, wt = by + WINDOW_IN, wr = wl + WINDOW_W, wb = wt + sceneH;
      for (int32_t x = wl - 1; x <= wr; ++x) {
        ASSERT_TRUE(Same(s.At(x, wt - 1), pal::OUTLINE)) << "window top at " << x;
        ASSERT_TRUE(Same(s.At(x, wb), pal::OUTLINE)) << "window foot at " << x;
      }
      for (int32_t y = wt; y < wb; ++y) {
        ASSERT_TRUE(Same(s.At(wl - 1, y), pal::OUTLINE)) << "window left at " << y;
        ASSERT_TRUE(Same(s.At(wr, y), pal::OUTLINE)) << "window right at " << y;
      }
    }
  }
  // Pressed, the rows the box moves down from are clear.
  const Screen pressed = BoxWithScene(true, 0);
  for (int32_t x = BOX_X; x < BOX_X + BOX_W; ++x) {
    for (int32_t y = BOX_Y; y < BOX_Y + PRESS_Y; ++y) ASSERT_EQ(pressed.At(x, y).a, 0) << x << "," << y;
  }
}

// The caption (dark text from four points below the box's top, eight in)
// and the bar under it stand on the scene's rows 4 to 25: wherever the
// scene has scrolled, every pixel there is light enough for the text to
// read (a contrast of at least 4.5 to 1).
TEST(LoadArt, TheCaptionReadsOnEveryColumnOfTheScene) {
  const FramePicture& scene = LoadPack().pictures.at(BANK_SCENE).at(0);
  const auto luminance = [](Rgba c) {
    const auto lin = [](uint8_t v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
  };
  const double text = luminance({3, 5, 10, 255});
  ASSERT_GE(scene.height, 26);
  for (int32_t y = 4; y < 26; ++y) {
    for (int32_t x = 0; x < scene.width; ++x) {
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(scene.width) + static_cast<size_t>(x)) * 4;
      const Rgba c{scene.rgba[at], scene.rgba[at + 1], scene.rgba[at + 2], scene.rgba[at + 3]};
      ASSERT_GE((luminance(c) + 0.05) / (text + 0.05), 4.5) << x << "," << y;
    }
  }
}

// The aircraft's shadow (at 67 points below the box's top) falls on the
// runway, and the crew (at 84, each frame of the walk and the wave) stands
// inside the window, its feet on the scene's ground above the window's foot.
TEST(LoadArt, TheAircraftsShadowLiesOnTheRunwayAndTheCrewStandsInTheWindow) {
  const Placed scene = RecordOf(BANK_SCENE, 0);
  const FramePicture& ground = LoadPack().pictures.at(BANK_SCENE).at(0);
  const Placed shadow = RecordOf(BANK_SHADOW, 0);
  const FramePicture& shadowPicture = LoadPack().pictures.at(BANK_SHADOW).at(0);
  // The shadow's rows, from the box's top.
  int32_t top = shadow.h, foot = -1;
  for (int32_t y = 0; y < shadow.h; ++y) {
    for (int32_t x = 0; x < shadow.w; ++x) {
      if (shadowPicture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(shadowPicture.width) + static_cast<size_t>(x)) * 4 + 3] == 0) {
        continue;
      }
      top = std::min(top, y);
      foot = std::max(foot, y);
    }
  }
  ASSERT_GE(foot, top) << "the shadow is empty";
  for (int32_t y = top; y <= foot; ++y) {
    const int32_t row = 67 + shadow.y + y - WINDOW_IN;
    ASSERT_GE(row, 0);
    ASSERT_LT(row, scene.h);
    for (int32_t x = 0; x < ground.width; ++x) {
      const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(ground.width) + static_cast<size_t>(x)) * 4;
      const Rgba c{ground.rgba[at], ground.rgba[at + 1], ground.rgba[at + 2], ground.rgba[at + 3]};
      ASSERT_TRUE(Same(c, pal::ASPHALT) || Same(c, pal::ASPHALT_SHADE) || Same(c, pal::MARKING))
          << "under the shadow at " << x << ", scene row " << row;
    }
  }
  const int32_t frames = Seb(LoadPack().banks.at(BANK_CREW)).GetMaxFrame();
  ASSERT_GE(frames, 4);
  for (int32_t f = 0; f < 4; ++f) {
    const Placed crew = RecordOf(BANK_CREW, f);
    const FramePicture& p = LoadPack().pictures.at(BANK_CREW).at(static_cast<size_t>(f));
    int32_t head = crew.h, feet = -1;
    for (int32_t y = 0; y < crew.h; ++y) {
      for (int32_t x = 0; x < crew.w; ++x) {
        if (p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4 + 3] == 0) continue;
        head = std::min(head, y);
        feet = std::max(feet, y);
      }
    }
    ASSERT_GE(feet, head) << "frame " << f << " is empty";
    // The feet's outline may rest on the window's foot, which is outline too.
    EXPECT_LE(84 + crew.y + feet, WINDOW_IN + scene.h) << "frame " << f;
    EXPECT_GE(84 + crew.y + head, WINDOW_IN) << "frame " << f;
  }
}

}  // namespace load_art_test
