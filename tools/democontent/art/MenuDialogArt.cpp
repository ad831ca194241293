// The banks the message dialogs, the talk window and the quest screens draw, by archive.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// The stamina cost the player cannot pay: the stamina font's digits in red.
constexpr PictureSize STAMINA_FONT{7, 11};
constexpr char STAMINA_SIGNS[] = {':', '/', '/', '-', '+', '%'};

void RedStaminaFrame(Canvas& c, int32_t frame) {
  const int32_t gw = STAMINA_FONT.width - 2, gh = STAMINA_FONT.height - 2;
  const char ch = frame < 10 ? static_cast<char>('0' + frame) : STAMINA_SIGNS[(frame - 10) % 6];
  Glyph(c, ch, 1, 1, gw, gh, 2, pal::RED);
  Finish(c);
}

// The money mark of a quest's cost, where the other quests show their
// item's icon: the icons' size, from its top left corner.
constexpr PictureSize GOLD_MARK{14, 14};

void GoldFrame(Canvas& c, int32_t) {
  Coin(c, 7, 7, 6);
  Finish(c);
}

// The mark of an important quest: a red "!" on a gold plate.
void SurpriseFrame(Canvas& c, int32_t) {
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) { s.RoundRect(10, 6, 12, 20, 3); });
  Glyph(c, '!', 13, 8, 6, 16, 3, pal::RED);
  Finish(c);
}

// The goal-met stamp of a quest: a green disc with a white tick, from its
// top left corner; as high as a quest row's second line leaves room for
// under its point, so the next row never covers it.
constexpr PictureSize OK_STAMP{16, 16};

void OkFrame(Canvas& c, int32_t) {
  Piece(c, pal::GREEN, pal::GREEN_SHADE, [](Canvas& s) { s.Ellipse(8, 8, 7, 7); });
  c.Polygon({{4, 8}, {7, 11}, {11, 5}, {13, 7}, {7, 13}, {3, 9}});
  c.Fill(pal::WHITE);
  Finish(c);
}

}  // namespace

std::vector<BankArt> MenuDialogArt(const std::string& archive) {
  std::vector<BankArt> art;
  if (archive == "com") {
    art.push_back(BankArt::Anchored(
        100, GoldFrame, [](int32_t) { return GOLD_MARK; }, [](int32_t) { return PicturePoint{0, 0}; }));
    art.emplace_back(140, SurpriseFrame);
    art.push_back(BankArt::Sized(165, RedStaminaFrame, [](int32_t) { return STAMINA_FONT; }));
  } else if (archive == "game") {
    art.push_back(BankArt::Anchored(
        37, OkFrame, [](int32_t) { return OK_STAMP; }, [](int32_t) { return PicturePoint{0, 0}; }));
  }
  return art;
}

}  // namespace democontent::art
