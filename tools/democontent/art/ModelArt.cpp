#include "tools/democontent/art/ModelArt.h"

#include <array>
#include <string>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

std::vector<uint8_t> PilotPicture(int32_t width, int32_t height) {
  Canvas c(width, height);
  c.Ellipse(8, 5, 2.5, 2.5);
  c.Fill(pal::SKIN);
  c.Rect(5, 2, 6, 2.5);
  c.Fill(pal::WOOD);
  c.Box(8, 3, 3, 2, pal::SKY_LOW);
  Finish(c);
  return c.Png();
}

std::vector<uint8_t> BannerPicture(int32_t index, int32_t width, int32_t height) {
  constexpr std::array<Rgba, 4> RIBBONS{pal::RED, pal::GOLD, pal::GREEN, pal::BLUE};
  constexpr std::array<Rgba, 4> RIBBON_SHADES{pal::RED_SHADE, pal::GOLD_SHADE, pal::GREEN_SHADE, pal::BLUE_SHADE};
  Canvas c(width, height);
  c.Rect(0, 0, width, height);
  c.FillLinear(0, 0, 0, height, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
  // Clouds along the strip, placed by the index so the banners differ.
  for (int32_t k = 0; k < 3; ++k) {
    Canvas puff(34, 16);
    Cloud(puff, 1, 1, 32, 14);
    Finish(puff);
    c.Draw(puff, (index * 37 + k * 83) % (width - 34), 3 + (k * 11 + index * 5) % std::max(1, height - 18));
  }
  // A ribbon across the lower edge and the aircraft towing it.
  const size_t r = static_cast<size_t>(index) % RIBBONS.size();
  const double y = height * 0.62;
  c.Polygon({{width * 0.08, y - 5}, {width * 0.62, y - 5}, {width * 0.58, y}, {width * 0.62, y + 5}, {width * 0.08, y + 5}});
  c.Fill(RIBBONS[r]);
  c.Box(static_cast<int32_t>(width * 0.08), static_cast<int32_t>(y + 2), static_cast<int32_t>(width * 0.52), 3,
        RIBBON_SHADES[r]);
  // The cloth's word in pixel capitals, centred on it; dark on the gold
  // cloth, where white would not read.
  constexpr std::array<const char*, 4> WORDS{"SOAR!", "GOLD", "LAND", "STAR"};  // RIBBONS[1] is gold
  const std::string word = WORDS[r];
  const auto wordWidth = static_cast<int32_t>(word.size()) * (PIXEL_LETTER_W + 1) - 1;
  PixelWord(c, word, static_cast<int32_t>(width * 0.33) - wordWidth / 2, static_cast<int32_t>(y) - 4, 1,
            r == 1 ? pal::OUTLINE : pal::CLOUD);
  c.MoveTo(width * 0.62, y);
  c.LineTo(width * 0.70, y - 6);
  c.Stroke(pal::OUTLINE, 1);
  Plane(c, width * 0.70, y - 8, 26, pal::RED, pal::RED_SHADE);
  Finish(c);
  c.Box(0, 0, width, 1, pal::OUTLINE);
  c.Box(0, height - 1, width, 1, pal::OUTLINE);
  return c.Png();
}

}  // namespace democontent::art
