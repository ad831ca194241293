// The base screen's depth lists by clip rectangle: which lists a box
// reaches, and one record into each of them.

#include "game/base/GameForm.h"
#include "game/core/AppData.h"

namespace game {

namespace {

// Overlap with shared edges counting as a touch.
bool touches(const sys::Array<int32_t>& clip, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (clip.IsNull() || clip.Length() < 4) return false;
  return x + w >= clip[0] && y + h >= clip[1] && clip[0] + clip[2] >= x && clip[1] + clip[3] >= y;
}

}  // namespace

int32_t GameForm::GetZListBitsFront(const sys::Array<int32_t>& frontClips, int32_t x, int32_t y, int32_t width,
                                    int32_t height) {
  return touches(frontClips, x, y, width, height) ? 1 : 0;
}

int32_t GameForm::GetZListBitsBack(const sys::Array<sys::Array<int32_t>>& backClips, int32_t x, int32_t y,
                                   int32_t width, int32_t height) {
  int32_t bits = 0;
  if (backClips.IsNull()) return bits;
  for (int32_t i = 0; i < backClips.Length() && i + 1 < SceneState::ZLIST_END; ++i) {
    if (touches(backClips[i], x, y, width, height)) bits |= 1 << (i + 1);
  }
  return bits;
}

void GameForm::InsertGameObjectLayer(int32_t zlistBits, int32_t type, int32_t id, int32_t depth, int32_t seb,
                                     int32_t frame, int32_t x, int32_t y, int32_t flag, int32_t layer,
                                     int32_t alpha) {
  AppData& app = AppData::GetInstance();
  for (int32_t list = 0; list < SceneState::ZLIST_END; ++list) {
    if ((zlistBits & (1 << list)) == 0) continue;
    app.InsertGameObject(list, type, id, depth, seb, frame, x, y, flag, layer, 100, 100, 0, 0, 0, alpha, 0);
  }
}

}  // namespace game
