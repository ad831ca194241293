#include "game/core/GameView.h"

#include "engine/sys/Exception.h"

namespace game {

std::array<float, 4> GameView::GetImageRect(int32_t imgId) {
  if (imgId < 0 || imgId >= static_cast<int32_t>(TEXTURES.size())) throw sys::IndexOutOfRangeException();
  const auto& t = TEXTURES[static_cast<std::size_t>(imgId)];
  return {t[T_X] * 0.75f, t[T_Y] * 0.75f, t[T_W] * 0.75f, t[T_H] * 0.75f};
}

bool GameView::CheckHitRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                            int32_t h2) {
  return x1 + w1 >= x2 && x2 + w2 >= x1 && y2 + h2 >= y1 && y1 + h1 >= y2;
}

int32_t GameView::Join(int32_t type, int32_t v) {
  const int32_t t = (type >= -32768 && type <= 32767) ? type : type >> 16;
  return static_cast<int32_t>(static_cast<uint32_t>(t) << 16) | (v & 0xFFFF);
}

}  // namespace game
