// Sprite-bank frames drawn with the game's own effects (cropping,
// stretching, tiling, shifted strips, a shine) and the game's people: bodies
// assembled from body banks with their head, cap and drink, residents drawn
// from their own sheets, auras.

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/WappenData.h"
#include "game/model/Item.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;
using orvel::Seb;
using presentation::Piece;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// The bank of a set, or null when the set does not hold it.
std::shared_ptr<Seb> BankOf(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb) {
  // A set that is not there, an empty table and an index out of range all give null, so callers
  // need a single test.
  if (!res || res->seb.IsNull() || seb < 0 || seb >= res->seb.Length()) return nullptr;
  return res->seb[seb];
}

std::shared_ptr<orvel::Image> ImageOf(const std::shared_ptr<orvel::ResourceManager>& res, int32_t id) {
  if (!res || res->img.IsNull() || id < 0 || id >= res->img.Length()) return nullptr;
  return res->img[id];
}

// The line range of a layer argument over a frame of `lines` lines.
std::pair<int32_t, int32_t> Lines(int32_t layer, int32_t lines) {
  // Both ends are inclusive. Layer -1 means the whole frame, and a frame of no lines gives 0 to
  // -1, which loops run zero times. An explicit range is returned as given and not cut to the
  // frame, so the argument must name lines the frame has.
  const auto range = AppData::GetLayerRange(layer);
  if (!range) return {0, lines - 1};
  return {(*range)[0], (*range)[1]};
}

// Auras take their animation step from this shared counter, so all people on screen pulse
// together.
int32_t FormLoop() { return FormManager::GetInstance().loopCounter_; }

}  // namespace

// ---- single frames --------------------------------------------------------------

std::array<int32_t, 4> AppDataScene::DrawSeb(Graphics* g, int32_t x, int32_t y, Seb& seb, const ImageTable& imgs,
                                        int32_t frame, int32_t w1000, int32_t h1000, int32_t maxWidth,
                                        int32_t maxHeight) {
  // Draws a frame cropped to w1000 and h1000 thousandths and returns the area of the last piece
  // handled, not the union of all pieces. If no piece is handled, the area is x, y with size zero.
  std::array<int32_t, 4> area{x, y, 0, 0};
  if (w1000 <= 0 || h1000 <= 0) return area;
  // Values above 1000 count as full size, so an overfull gauge does not run past its frame.
  w1000 = std::min(w1000, 1000);
  h1000 = std::min(h1000, 1000);
  const auto& sprites = seb.GetSprites(frame);
  for (int32_t i = 0; i < sprites.Length(); ++i) {
    if (sprites[i].IsNull()) continue;
    const Piece p(sprites[i]);
    if (p.tex < 0) continue;
    // -1 keeps the piece's own size; another value replaces it as the size that 1000 thousandths
    // stand for.
    const int32_t fullW = maxWidth != -1 ? maxWidth : p.w;
    const int32_t fullH = maxHeight != -1 ? maxHeight : p.h;
    // Taking one pixel off before scaling and adding it afterwards keeps at least one pixel for
    // the smallest positive ratio and gives the exact size at 1000. A width of 78 at 450 gives 77
    // * 450 / 1000 + 1 = 35.
    const int32_t width = (fullW - 1) * w1000 / 1000 + 1;
    const int32_t height = (fullH - 1) * h1000 / 1000 + 1;
    // With a null g nothing is drawn and only the area is worked out.
    if (g != nullptr) {
      const auto img = seb.GetImage(imgs, p.tex);
      if (img) {
        const presentation::FlipScope flip(*g, p);
        // A target that fits in the piece is cropped, without scaling. A larger one is stretched,
        // with the source limited to the piece: for a piece 10 wide and maxWidth 50, a ratio of
        // 100 crops to 5 columns, while 1000 stretches all 10 over 50.
        if (width <= p.w && height <= p.h) {
          g->DrawImage(img, F(x + p.tx), F(y + p.ty), p.u, p.v, width, height);
        } else {
          g->DrawScaledImage(img, F(x + p.tx), F(y + p.ty), F(width), F(height), p.u, p.v, std::min(width, p.w),
                             std::min(height, p.h));
        }
      }
    }
    area = {x + p.tx, y + p.ty, width, height};
  }
  return area;
}

void AppDataScene::DrawSeb(Graphics& g, int32_t x, int32_t y, Seb& seb, const std::shared_ptr<orvel::Image>& img,
                      int32_t frame) {
  const auto& sprites = seb.GetSprites(frame);
  for (int32_t i = 0; i < sprites.Length(); ++i) {
    if (sprites[i].IsNull()) continue;
    const Piece p(sprites[i]);
    // The given image replaces the one each piece names; p.tex only tells whether the piece is
    // drawn.
    if (p.tex >= 0) presentation::Put(g, img, F(x), F(y), p, p.u, p.v);
  }
}

void AppDataScene::DrawSebU(Graphics& g, int32_t x, int32_t y, Seb& seb, const ImageTable& imgs, int32_t frame,
                       int32_t ucnt) {
  const auto& sprites = seb.GetSprites(frame);
  for (int32_t i = 0; i < sprites.Length(); ++i) {
    if (sprites[i].IsNull()) continue;
    const Piece p(sprites[i]);
    // Moves the source right by whole piece widths: with u = 32, w = 16 and ucnt = 3 it reads from
    // column 80. This overload does not compare the result with the image width.
    if (p.tex >= 0) presentation::Put(g, seb.GetImage(imgs, p.tex), F(x), F(y), p, p.u + ucnt * p.w, p.v);
  }
}

void AppDataScene::DrawSebU(Graphics& g, int32_t x, int32_t y, Seb& seb, const ImageTable& imgs, int32_t frame,
                       int32_t layer, int32_t ucnt) {
  // Unlike the overload above, this one draws a single layer of the frame and checks the shifted
  // strip against the image.
  const IntArray sp = seb.GetSprite(frame, layer);
  if (sp.IsNull()) return;
  const Piece p(sp);
  if (p.tex < 0) return;
  const auto img = seb.GetImage(imgs, p.tex);
  if (!img) return;
  const int32_t u = p.u + ucnt * p.w;
  // Falls back to the unshifted strip when the shifted one reaches the image's right edge. With u
  // = 0 and w = 16 in an image 64 wide, ucnt 2 reads column 32, while ucnt 3 would end at 64 and
  // so reads column 0.
  presentation::Put(g, img, F(x), F(y), p, u + p.w < img->GetWidth() ? u : p.u, p.v);
}

void AppDataScene::DrawSebV(Graphics& g, int32_t x, int32_t y, Seb& seb, const ImageTable& imgs, int32_t frame,
                       int32_t vcnt) {
  const auto& sprites = seb.GetSprites(frame);
  for (int32_t i = 0; i < sprites.Length(); ++i) {
    if (sprites[i].IsNull()) continue;
    const Piece p(sprites[i]);
    if (p.tex < 0) continue;
    const auto img = seb.GetImage(imgs, p.tex);
    if (!img) continue;
    const int32_t v = p.v + vcnt * p.h;
    // The same fallback as for columns, tested for each piece by itself, so pieces of one frame
    // can differ in whether they are shifted.
    presentation::Put(g, img, F(x), F(y), p, p.u, v + p.h < img->GetHeight() ? v : p.v);
  }
}

void AppDataScene::DrawSebReverse(Graphics& g, int32_t x, int32_t y, Seb& seb, int32_t frame, const ImageTable& imgs) {
  const auto& sprites = seb.GetSprites(frame);
  for (int32_t i = 0; i < sprites.Length(); ++i) {
    if (sprites[i].IsNull()) continue;
    const Piece p(sprites[i]);
    if (p.tex < 0) continue;
    const auto img = seb.GetImage(imgs, p.tex);
    // Mirrors the position of the piece about x. With x = 100, tx = 5 and w = 20 the piece
    // normally starts at 105; here it starts at 75 and ends just as far left of x.
    if (img) g.DrawImage(img, F(x - p.tx - p.w), F(y + p.ty), p.u, p.v, p.w, p.h);
  }
}

void AppDataScene::DrawSebScale(Graphics& g, int32_t x, int32_t y, Seb& seb, int32_t frame, int32_t width,
                           int32_t height) {
  // The four -1 values keep each piece's own source rectangle.
  DrawSebScale(g, x, y, width, height, seb, frame, -1, -1, -1, -1);
}

void AppDataScene::DrawSebScale(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, Seb& seb, int32_t frame,
                           int32_t sx, int32_t sy, int32_t swidth, int32_t sheight) {
  // The images come from the bank's own table, so the bank must be attached to its set.
  const ImageTable imgs = seb.img();
  const auto& sprites = seb.GetSprites(frame);
  for (int32_t i = 0; i < sprites.Length(); ++i) {
    if (sprites[i].IsNull()) continue;
    const Piece p(sprites[i]);
    if (p.tex < 0) continue;
    const auto img = seb.GetImage(imgs, p.tex);
    if (!img) continue;
    const presentation::FlipScope flip(g, p);
    // The target size applies to each piece, not to the frame as a whole: two pieces are both
    // drawn at the full width and height, each from its own offset.
    g.DrawScaledImage(img, F(x + p.tx), F(y + p.ty), F(width == -1 ? p.w : width), F(height == -1 ? p.h : height),
                      sx == -1 ? p.u : sx, sy == -1 ? p.v : sy, swidth == -1 ? p.w : swidth,
                      sheight == -1 ? p.h : sheight);
  }
}

void AppDataScene::DrawSebRepeat(Graphics& g, orvel::ResourceManager& res, int32_t x, int32_t y, int32_t seb,
                            int32_t frame, int32_t width) {
  // Only the first layer of the frame is repeated.
  const IntArray sp = presentation::BankAt(res, seb).GetSprite(frame, 0);
  if (sp.IsNull()) return;
  const Piece p(sp);
  // A piece without width would leave width unchanged and the loop below would never end.
  if (p.w <= 0) return;
  const auto img = presentation::BankAt(res, seb).GetImage(res.img, p.tex);
  if (!img) return;
  const presentation::FlipScope flip(g, p);
  while (width > 0) {
    // The last tile is cropped to what is left: a piece 16 wide over a width of 40 is drawn as 16,
    // 16 and 8. A width of zero or less draws nothing.
    const int32_t w = std::min(p.w, width);
    g.DrawImage(img, F(x + p.tx), F(y + p.ty), p.u, p.v, w, p.h);
    x += w;
    width -= w;
  }
}

void AppDataScene::DrawSebRepeat(Graphics& g, orvel::ResourceManager& res, int32_t x, int32_t y, int32_t seb,
                            int32_t frame, int32_t width, int32_t height) {
  DrawSebRepeat(g, res, x, y, presentation::BankAt(res, seb).GetSprite(frame, 0), frame, width, height);
}

void AppDataScene::DrawSebRepeat(Graphics& g, orvel::ResourceManager& res, int32_t x, int32_t y, const IntArray& sp,
                            int32_t /*frame*/, int32_t width, int32_t height) {
  if (sp.IsNull()) return;
  const Piece p(sp);
  // A piece without size would never advance.
  if (p.w <= 0 || p.h <= 0 || p.tex < 0 || res.img.IsNull() || p.tex >= res.img.Length()) return;
  const auto& img = res.img[p.tex];
  if (!img) return;
  // Here -1 means one piece's size, so the picture is drawn once in that direction.
  if (width == -1) width = p.w;
  if (height == -1) height = p.h;
  const presentation::FlipScope flip(g, p);
  for (int32_t dy = 0; dy < height; dy += p.h) {
    // The bottom row and the right column are cropped, not scaled, so the area is filled exactly.
    const int32_t h = std::min(p.h, height - dy);
    for (int32_t dx = 0; dx < width; dx += p.w) {
      g.DrawImage(img, F(x + p.tx + dx), F(y + p.ty + dy), p.u, p.v, std::min(p.w, width - dx), h);
    }
  }
}

void AppDataScene::DrawSebShine(Graphics& g, float x, float y, Seb& seb, int32_t frame, int32_t shineFrame,
                           float shineScale) {
  const bool local = g.CheckLocalMatrix();
  g.BeginLocalCoordination(x, y);
  const sys::ScopeGuard end([&] {
    if (local) g.EndLocalCoordination();
  });
  const ImageTable imgs = seb.img();
  seb.DrawFrame(g, x, y, imgs, frame, -1);
  // A negative shine frame draws the plain frame only.
  if (shineFrame < 0) return;
  // A step is a twentieth of the frame's width but at least 2 pixels, so narrow frames still see
  // the band move.
  const int32_t step = std::max(2, seb.GetBoundingRect(frame)[2] / 20);
  // The cycle has 40 steps, but the band crosses within about 20 and is outside for the rest,
  // which makes a pause between shines. At a width of 100 the step is 5 and the band starts at 100
  // on frame 20.
  const int32_t start = step * sys::Mod(shineFrame, 40);
  const auto band = static_cast<int32_t>(static_cast<float>(step) * shineScale);
  const auto& sprites = seb.GetSprites(frame);
  for (int32_t i = 0; i < sprites.Length(); ++i) {
    if (sprites[i].IsNull()) continue;
    const Piece p(sprites[i]);
    if (p.tex < 0) continue;
    // Cuts the band at the piece's last column: with p.w = 50, start 45 and band 10, it is 49 - 45
    // = 4 wide. A negative result means that the band has already left this piece. The start
    // counts from each piece's own left edge.
    const int32_t w = std::max(0, std::min(p.w - 1, start + band)) - start;
    if (w <= 0) continue;
    const auto img = seb.GetImage(imgs, p.tex);
    if (!img) continue;
    g.SetRenderMode(Graphics::OP_ADD, 255, 255);
    g.DrawImage(img, x + F(p.tx + start), y + F(p.ty), p.u + start, p.v, w, p.h);
    // The additive mode is ended right after the strip, so the next draw is not brightened as
    // well.
    g.SetRenderMode(Graphics::OP_REPL, 255, 0);
  }
}

std::array<int32_t, 4> AppDataScene::GetBRectSeb(const Seb& seb, int32_t x, int32_t y, int32_t frame) {
  const auto r = seb.GetBoundingRect(frame);
  return {x + r[0], y + r[1], r[2], r[3]};
}

std::array<float, 2> AppDataScene::GetTransPoint(float x, float y, float scaleX, float scaleY, float rotate, float localX,
                                            float localY) {
  // The order matters: the local offset is scaled, then turned about the origin, and only then
  // moved to x, y. With no rotation, local (10, 5) at scale 2 and position (100, 50) gives (120,
  // 60).
  orvel::Matrix m;
  m.SetTranslate(localX, localY);
  m.PostScale(scaleX, scaleY, 0, 0);
  m.PostRotate(rotate, 0, 0);
  m.PostTranslate(x, y);
  // The local point is already in the matrix as its first translation, so mapping the origin
  // yields it.
  float px = 0, py = 0;
  m.MapPoints(px, py);
  return {px, py};
}

std::optional<std::array<int32_t, 2>> AppDataScene::GetLayerRange(int32_t layer) {
  // Must come first, since the bits of -1 would otherwise read as the range 255 to 255.
  if (layer == -1) return std::nullopt;
  if ((layer & 0x00FFFF00) != 0) return std::array<int32_t, 2>{(layer >> 16) & 255, (layer >> 8) & 255};
  return std::array<int32_t, 2>{layer & 255, layer & 255};
}

// ---- body banks ---------------------------------------------------------------------

int32_t AppDataScene::GetRotateBody(int32_t baseSeb, int32_t dir) {
  const int32_t set = BODY_PARAMS[baseSeb][BODYPARAM_SET];
  // A set of -1 marks a body without turned pictures, which stays as it is. Otherwise dir must be
  // a valid column of the set's row.
  return set == -1 ? baseSeb : BODY_SETS[set][dir];
}

int32_t AppDataScene::GetBodyFrame(int32_t seb, int32_t frame) const {
  // Each picture is held for the number of ticks in the body's speed entry. With speed 4, 6
  // pictures and frame 30, the step is 7 and the result is picture 1.
  const int32_t q = sys::Div(frame, BODY_PARAMS[seb][BODYPARAM_SPEED]);
  const auto bank = BankOf(resBody_, seb);
  const int32_t frames = bank ? bank->GetMaxFrame() : 0;
  // Without a bank or pictures there is nothing to wrap by, and the bare step is returned.
  return frames == 0 ? q : sys::Mod(q, frames);
}

int32_t AppDataScene::GetBodySet(int32_t seb) { return BODY_PARAMS[seb][BODYPARAM_SET]; }

int32_t AppDataScene::GetResidentRotateBody(int32_t baseSeb, int32_t dir) {
  // Relies on the four directions of each pose having consecutive numbers in the order of dir.
  // Keep that order when banks are added.
  if (baseSeb >= RESRESIDENT_SIT_U && baseSeb <= RESRESIDENT_SIT_L) return RESRESIDENT_SIT_U + dir;
  if (baseSeb >= RESRESIDENT_SIT_ACT_U && baseSeb <= RESRESIDENT_SIT_ACT_L) return RESRESIDENT_SIT_ACT_U + dir;
  if (baseSeb >= RESRESIDENT_DRINK_U && baseSeb <= RESRESIDENT_DRINK_L) return RESRESIDENT_DRINK_U + dir;
  if (baseSeb == RESRESIDENT_WALK_R || baseSeb == RESRESIDENT_WALK_D) {
    // Walking has just two pictures: up and right share one, the other directions use the second.
    return dir == DIR_UP || dir == DIR_RIGHT ? RESRESIDENT_WALK_R : RESRESIDENT_WALK_D;
  }
  return baseSeb;
}

int32_t AppDataScene::GetResidentBodyFrame(int32_t seb, int32_t frame) const {
  const bool walking = seb == RESRESIDENT_WALK_R || seb == RESRESIDENT_WALK_D;
  // Walking changes picture every 6 ticks, the other poses every 11: tick 40 is step 6 when
  // walking and step 3 otherwise.
  const int32_t q = frame / (walking ? 6 : 11);
  const auto bank = BankOf(resResident_, seb);
  const int32_t frames = bank ? bank->GetMaxFrame() : 0;
  return frames == 0 ? q : sys::Mod(q, frames);
}

// ---- people -------------------------------------------------------------------------

void AppDataScene::DrawHuman(Graphics& g, int32_t x, int32_t y, int32_t sebId, int32_t frame, int32_t chara, int32_t flag,
                        int32_t headDir, int32_t layer) {
  // The number must name an existing entry of characters_, as it is dereferenced without a test.
  DrawHuman(g, x, y, sebId, frame, *characters_[chara], flag, headDir, layer);
}

void AppDataScene::DrawHuman(Graphics& g, int32_t x, int32_t y, int32_t sebId, int32_t frame, Character& chara,
                        int32_t flag, int32_t headDir, int32_t layer) {
  // A head of -1 means the person has no assembled body. Three body banks are translated to
  // resident banks, and the others draw nothing.
  if (chara.head_ == -1) {
    // Residents have only their talking, turned and bust-up pictures; the
    // bust-up frames are numbered in another order.
    static constexpr int32_t kBustupFrames[4] = {2, 0, 3, 1};
    switch (sebId) {
      case RESBODY_STAND_D: DrawResident(g, x, y, RESRESIDENT_TALK, frame, chara, -1); break;
      case RESBODY_STAND_R: DrawResident(g, x, y, RESRESIDENT_TALK_R, frame, chara, -1); break;
      case RESBODY_BUSTUP:
        // Frames 0 to 3 go through the table, so 0 becomes 2 and 1 becomes 0; others pass
        // unchanged.
        DrawResident(g, x, y, RESRESIDENT_BUSTUP, frame >= 0 && frame <= 3 ? kBustupFrames[frame] : frame, chara, -1);
        break;
      default: break;
    }
    return;
  }
  // With useAuraType_ at -1 the character's own aura level counts, otherwise the level in use. A
  // result of -1 means no aura.
  const int32_t aura = chara.useAuraType_ == -1 ? chara.auraLevel_ : chara.useAuraLevel_;
  if (aura != -1) {
    // These pictures get no aura, but the character is still drawn after this block.
    if (sebId != RESBODY_HEAD && sebId != RESBODY_BUSTUP && sebId != RESBODY_ESCAPE && sebId != RESBODY_BUSTUP_MINI) {
      const int32_t set = GetBodySet(sebId);
      // Seated poses use a second block of aura pictures that starts 20 frames later.
      const int32_t seated = set == BODYSET_SIT || set == BODYSET_AURA ? 20 : 0;
      presentation::BankAt(resCom_, RESCOM_AURA);
      // Each level has two frames that alternate every two loops: level 3 shows 6 and 7, or 26 and
      // 27 when seated. The aura is drawn before the body and so lies behind it.
      resCom_->DrawSeb(g, F(x), F(y), RESCOM_AURA, 2 * aura + (FormLoop() / 2) % 2 + seated);
    }
    DrawChara(g, x, y, sebId, frame, chara, flag, headDir, layer);
    // A character with an aura level does not get the RESCOM_WAPPEN_AURA picture as well.
    return;
  }
  DrawChara(g, x, y, sebId, frame, chara, flag, headDir, layer);
  if (ShowsWappenAura(sebId, chara)) {
    Seb& bank = presentation::BankAt(resCom_, RESCOM_WAPPEN_AURA);
    const int32_t frames = bank.GetMaxFrame();
    const int32_t q = FormLoop() / 2;
    // This picture comes after the body and so lies in front of it, unlike the aura above.
    resCom_->DrawSeb(g, F(x), F(y), RESCOM_WAPPEN_AURA, frames == 0 ? q : sys::Mod(q, frames));
  }
}

bool AppDataScene::ShowsWappenAura(int32_t sebId, Character& chara) const {
  if (sebId < 0 || sebId >= BODY_PARAMS.Length()) return false;
  // 0 in this column means the pose does not show the aura for anyone.
  const int32_t mode = BODY_PARAMS[sebId][BODYPARAM_SPIRIT];
  if (mode == 0) return false;
  // Characters of other types depend on their own spirit ratio alone, not on the mode beyond zero
  // or on what the player owns.
  if (chara.type_ != Character::TYPE_PC && chara.type_ != Character::TYPE_PUPIL) {
    return chara.GetSpiritAuraRatio() > 0;
  }
  bool owned = false;
  for (int32_t i = 0; !owned && !wappenData_.IsNull() && i < wappenData_.Length(); ++i) {
    // One owned entry is enough, and the loop condition ends the search there.
    owned = wappenData_[i] && wappenData_[i]->HasGet();
  }
  if (!owned) return false;
  if (mode == 1) return true;
  // Mode 2 shows only over the result screen.
  const auto& forms = FormManager::GetInstance();
  if (forms.Count() == 0) return false;
  // Form 0 is the bottom of the stack, so the test still holds when other forms lie over the
  // result screen.
  const auto bottom = forms.GetForm(0);
  return bottom && bottom->GetId() == FORMID_RESULT;
}

void AppDataScene::DrawChara(Graphics& g, int32_t x, int32_t y, int32_t sebId, int32_t frame, Character& chara,
                        int32_t /*flag*/, int32_t headDir, int32_t layer) {
  Seb& bank = presentation::BankAt(resBody_, sebId);
  const auto& sprites = bank.GetSprites(frame);
  const auto [first, last] = Lines(layer, sprites.Length());
  const int32_t headOffset = chara.GetHeadOffset();
  // In the bust-up, the whole picture moves up by the head offset, the head moves back down by it,
  // and the body grows by it. With an offset of 4 the head stays in place, while the body starts 4
  // lines higher and keeps its lower edge.
  if (sebId == RESBODY_BUSTUP) y -= headOffset;
  const int32_t set = GetBodySet(sebId);
  for (int32_t line = first; line <= last; ++line) {
    if (sprites[line].IsNull()) continue;
    Piece p(sprites[line]);
    if (p.tex < 0) continue;
    std::shared_ptr<orvel::Image> img;
    bool head = false;
    // The texture number tells the kind of piece: 0 is the head, 6 the drink, others below 10
    // fixed body images, and 10 upwards the bodies that vary by person.
    if (p.tex == 0) {
      img = ImageOf(resHead_, chara.head_);
      head = true;
      if (headDir != 0) {
        if (set == -1) {
          // For a body without a set, the head sheet is read in rows of 32 lines. headDir 2 with
          // p.v = 37 keeps the 5 lines within the row and gives 69.
          p.v = headDir * 32 + sys::Mod(p.v, 32);
        } else {
          const IntArray& row = BODY_SETS[set];
          int32_t j = 0;
          while (j < row.Length() && row[j] != sebId) ++j;
          // A bank that is not in its own row counts as the first direction.
          if (j == row.Length()) j = 0;
          // headDir is relative to the way the body faces. Adding 4 keeps the index positive for
          // small left turns: headDir -1 with j = 0 gives 3.
          const auto turned = BankOf(resBody_, row[(headDir + j + 4) % 4]);
          if (turned) {
            const auto& others = turned->GetSpritesLocal(frame);
            for (int32_t k = 0; k < others.Length(); ++k) {
              if (others[k].IsNull() || others[k][Seb::SP_TEX_ID] != 0) continue;
              // Only the source position and the flip come from the turned bank's first head
              // piece. Place and size stay those of the current body, so the head remains on its
              // neck.
              p.u = others[k][Seb::SP_U];
              p.v = others[k][Seb::SP_V];
              p.flip = others[k][Seb::SP_REVERS_U] + 2 * others[k][Seb::SP_REVERS_V];
              break;
            }
          }
        }
      }
      // The head and small bust-up pictures show no body to match, so the offset is left out.
      if (sebId != RESBODY_HEAD && sebId != RESBODY_BUSTUP_MINI) p.ty += headOffset;
    } else if (p.tex == 6) {
      if (chara.drink_ == -1) continue;
      const int32_t d = chara.drink_;
      int32_t drinkBank = -1, drinkFrame = 0;
      switch (sebId) {
        // Each drink has two banks, and the frame tells apart the two directions that share one.
        // Drink 1 uses bank 25 for right and up and bank 24 for down and left.
        case RESBODY_DRINK_R: drinkBank = 2 * d + 23, drinkFrame = 2; break;
        case RESBODY_DRINK_D: drinkBank = 2 * d + 22, drinkFrame = 2; break;
        case RESBODY_DRINK_U: drinkBank = 2 * d + 23, drinkFrame = 3; break;
        case RESBODY_DRINK_L: drinkBank = 2 * d + 22, drinkFrame = 3; break;
        default: break;
      }
      if (drinkBank != -1) presentation::SetAt(resPub_).DrawSeb(g, F(x), F(y + headOffset), drinkBank, drinkFrame);
      // The drink was drawn directly at its place in the line order, so later lines still cover
      // it.
      continue;
    } else if (p.tex < 10) {
      img = ImageOf(resBody_, p.tex);
    } else {
      const int32_t slot = BODY_PARAMS[sebId][BODYPARAM_BODY];
      if (slot == -1) {
        // Without a body slot, gender picks the neighbouring image: texture 12 with gender 1 gives
        // image 13.
        img = ImageOf(resBody_, p.tex + chara.gender_);
      } else {
        const int32_t b = chara.GetBody(slot);
        // A body number counts from image 10, so 3 gives image 13; -1 keeps the piece's own
        // texture.
        img = ImageOf(resBody_, b == -1 ? p.tex : b + 10);
      }
      if (sebId == RESBODY_BUSTUP) p.h += headOffset;
    }
    if (!img) continue;
    std::shared_ptr<orvel::Image> cap;
    if (head && !chara.equips_.IsNull()) {
      // Searches from the last item to the first, so the last one with a head picture wins and a
      // single cap is drawn.
      for (int32_t e = chara.equips_.Length() - 1; e >= 0; --e) {
        const auto& item = chara.equips_[e];
        if (item && item->GetData() && item->GetData()->equipHead_ != -1) {
          cap = ImageOf(resCap_, item->GetData()->equipHead_);
          break;
        }
      }
    }
    // The cap goes along with the head piece, so it follows the head's turn and offset; for other
    // pieces it is null.
    presentation::PutLocal(g, img, cap, F(x), F(y), p);
  }
}

void AppDataScene::DrawResident(Graphics& g, int32_t x, int32_t y, int32_t seb, int32_t frame, Character& chara,
                           int32_t layer) {
  Seb& bank = presentation::BankAt(resResident_, seb);
  const int32_t frames = bank.GetMaxFrame();
  // The frame is wrapped here, so callers may pass a running count.
  const auto& sprites = bank.GetSprites(frames == 0 ? frame : sys::Mod(frame, frames));
  const auto [first, last] = Lines(layer, sprites.Length());
  // One sheet, chosen by talk_, serves all pieces; their texture numbers only mark empty pieces
  // and the drink.
  const auto sheet = ImageOf(resResident_, chara.talk_);
  for (int32_t line = first; line <= last; ++line) {
    if (sprites[line].IsNull()) continue;
    const Piece p(sprites[line]);
    if (p.tex == -1) continue;
    // 200 marks the place of the drink in the line order.
    if (p.tex == 200) {
      if (chara.drink_ == -1) continue;
      const int32_t d = chara.drink_;
      switch (seb) {
        // The banks and frames are the same as in DrawChara, but each direction has its own small
        // shift and the head offset is not added.
        case RESRESIDENT_DRINK_U: presentation::SetAt(resPub_).DrawSeb(g, F(x - 2), F(y), 2 * d + 23, 3); break;
        case RESRESIDENT_DRINK_R: presentation::SetAt(resPub_).DrawSeb(g, F(x - 2), F(y + 1), 2 * d + 23, 2); break;
        case RESRESIDENT_DRINK_D: presentation::SetAt(resPub_).DrawSeb(g, F(x + 1), F(y + 1), 2 * d + 22, 2); break;
        case RESRESIDENT_DRINK_L: presentation::SetAt(resPub_).DrawSeb(g, F(x + 2), F(y + 1), 2 * d + 22, 3); break;
        default: break;
      }
      continue;
    }
    // Without a sheet the person stays undrawn, while a drink is still shown.
    if (sheet) presentation::PutLocal(g, sheet, nullptr, F(x), F(y), p);
  }
}

void AppDataScene::DrawSilhouette(Graphics& g, Character& chara, int32_t sebId, int32_t frame, int32_t color, int32_t dx,
                             int32_t dy) {
  g.PushBlendMode(Graphics::BLEND_COLOR, color);
  // Removes the colour blend even if the drawing below throws, so that it does not tint what
  // follows.
  const sys::ScopeGuard pop([&] { g.PopBlendMode(); });
  // Passes the id, so the figure drawn is the entry in characters_ and not necessarily the object
  // passed in. Its auras are drawn under the same colour blend.
  DrawHuman(g, dx, dy, sebId, frame, chara.id_, 0, 0, -1);
}

}  // namespace game
