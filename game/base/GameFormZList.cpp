// The base screen's depth lists by clip rectangle: which lists a box
// reaches, and one record into each of them.

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/ResourceBanks.h"

namespace game {

namespace {

// Overlap with shared edges counting as a touch.
bool touches(const sys::Array<int32_t>& clip, int32_t x, int32_t y, int32_t w, int32_t h) {
  // A clip is read as {x, y, width, height}; a null or shorter array is touched by no box.
  if (clip.IsNull() || clip.Length() < 4) return false;
  // With clip {0, 0, 240, 320}, a box starting at x = 240 still counts, since 0 + 240 >= 240,
  // while one at x = 241 does not. A box that ends exactly on the clip's left or top edge counts
  // too.
  return x + w >= clip[0] && y + h >= clip[1] && clip[0] + clip[2] >= x && clip[1] + clip[3] >= y;
}

// Bit n of zlistBits selects depth list n. Entry n of result receives what AppData returned for
// that list and stays -1 for a list not selected, so result needs ZLIST_END entries.
void insertInto(sys::Array<int32_t>& result, int32_t zlistBits, int32_t type, int32_t id, int32_t depth, int32_t seb,
                int32_t frame, int32_t x, int32_t y, int32_t flag, int32_t layer, int32_t alpha) {
  // The array is reused from call to call, so it is reset before the test for zero bits; otherwise
  // a call that selects no list would hand back the previous call's entries.
  for (int32_t& entry : result) entry = -1;
  if (zlistBits == 0) return;
  AppData& app = AppData::GetInstance();
  for (int32_t list = 0; list < SceneState::ZLIST_END; ++list) {
    if ((zlistBits & (1 << list)) == 0) continue;
    result[list] = app.InsertGameObject(list, type, id, depth, seb, frame, x, y, flag, layer, 100, 100, 0, 0, 0,
                                        alpha, 0);
  }
}

// The bounding rectangle of the frame placed at (x, y); false when the
// kind's bank has no such sprite.
bool frameRect(int32_t type, int32_t seb, int32_t frame, int32_t x, int32_t y, std::array<int32_t, 4>& rect) {
  const auto res = AppData::GetInstance().GetResource(type);
  const orvel::Seb* bank = FindBank(res, seb);
  if (!bank) return false;
  rect = AppData::GetBRectSeb(*bank, x, y, frame);
  return true;
}

}  // namespace

// Each function below returns a reference to its own array, which its next call overwrites: read
// the entries before inserting again. Two arrays let a plain result outlast a layered insertion.
sys::Array<int32_t> GameForm::insertGameObject_result(SceneState::ZLIST_END);
sys::Array<int32_t> GameForm::insertGameObjectLayer_result(SceneState::ZLIST_END);

int32_t GameForm::GetZListBitsFront(const sys::Array<int32_t>& frontClips, int32_t x, int32_t y, int32_t width,
                                    int32_t height) {
  // The front clip belongs to depth list 0, hence bit 0.
  return touches(frontClips, x, y, width, height) ? 1 : 0;
}

int32_t GameForm::GetZListBitsBack(const sys::Array<sys::Array<int32_t>>& backClips, int32_t x, int32_t y,
                                   int32_t width, int32_t height) {
  int32_t bits = 0;
  if (backClips.IsNull()) return bits;
  // Back clip i belongs to list i + 1, because list 0 is the front. Clips past the last list are
  // ignored. A box touching clips 0 and 1 gives 2 | 4 = 6.
  for (int32_t i = 0; i < backClips.Length() && i + 1 < SceneState::ZLIST_END; ++i) {
    if (touches(backClips[i], x, y, width, height)) bits |= 1 << (i + 1);
  }
  return bits;
}

int32_t GameForm::GetZListBits(const sys::Array<int32_t>& frontClips, const sys::Array<sys::Array<int32_t>>&,
                               const std::array<int32_t, 4>& rect) {
  return GetZListBitsFront(frontClips, rect);
}

const sys::Array<int32_t>& GameForm::InsertGameObject(int32_t zlistBits, int32_t type, int32_t id, int32_t depth,
                                                      int32_t seb, int32_t frame, int32_t x, int32_t y, int32_t flag,
                                                      int32_t alpha) {
  sys::Array<int32_t>& result = insertGameObject_result;
  // The plain form passes layer -1; InsertGameObjectLayer is the way to choose one.
  insertInto(result, zlistBits, type, id, depth, seb, frame, x, y, flag, -1, alpha);
  return result;
}

const sys::Array<int32_t>& GameForm::InsertGameObjectLayer(int32_t zlistBits, int32_t type, int32_t id,
                                                           int32_t depth, int32_t seb, int32_t frame, int32_t x,
                                                           int32_t y, int32_t flag, int32_t layer, int32_t alpha) {
  sys::Array<int32_t>& result = insertGameObjectLayer_result;
  insertInto(result, zlistBits, type, id, depth, seb, frame, x, y, flag, layer, alpha);
  return result;
}

sys::Array<int32_t> GameForm::InsertGameObjectFront(const sys::Array<int32_t>& frontClips, int32_t type, int32_t id,
                                                    int32_t depth, int32_t seb, int32_t frame, int32_t x, int32_t y) {
  std::array<int32_t, 4> rect{};
  // A missing sprite or a box outside the clip returns a default-made array, not one filled with
  // -1, so a caller must check it before indexing by list.
  if (!frameRect(type, seb, frame, x, y, rect)) return {};
  const int32_t bits = GetZListBitsFront(frontClips, rect);
  if (bits == 0) return {};
  return InsertGameObject(bits, type, id, depth, seb, frame, x, y);
}

sys::Array<int32_t> GameForm::InsertGameObjectBack(const sys::Array<sys::Array<int32_t>>& backClips, int32_t type,
                                                   int32_t id, int32_t depth, int32_t seb, int32_t frame, int32_t x,
                                                   int32_t y) {
  std::array<int32_t, 4> rect{};
  if (!frameRect(type, seb, frame, x, y, rect)) return {};
  // One object may enter several back lists when its box spans several clips. Entry 0 of the
  // result stays -1, as back bits start at 1.
  const int32_t bits = GetZListBitsBack(backClips, rect);
  if (bits == 0) return {};
  return InsertGameObject(bits, type, id, depth, seb, frame, x, y);
}

}  // namespace game
