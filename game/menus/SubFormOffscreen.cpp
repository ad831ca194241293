// The hooks of a screen's offscreen picture: its layout by type, the
// render of the stage mini map, of the ceremony stage (the rating rise and
// the ending), of the decoration award and of the technology workshop, and
// the static layer, which draws nothing. The set-up creates the picture
// with these hooks; the screens' drawing shows it.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/FloorData.h"
#include "game/data/StageData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"

namespace game {

namespace {
namespace offscreenhooks {

using orvel::Graphics;

// The picture's format (RGB24) and filter (point).
constexpr int32_t kFormatRgb24 = 3;
constexpr int32_t kFilterPoint = 0;
// The mini map's view width and its offsets.
constexpr int32_t kMapWidth = 183;
constexpr int32_t kMapOfsX = -1;
constexpr int32_t kMapOfsY = -3;
// The scene packs of the event slots and the banks drawn from the sets.
constexpr int32_t kStagePack = SubForm::EVENT_PRIZE;
constexpr int32_t kWorkshopPack = SubForm::EVENT_TECK;
constexpr int32_t RESGAME_FLAG = 7;
constexpr int32_t RESGAME_MC = 70;
constexpr int32_t RESCOM_TECHNOLOGY = 9;
constexpr int32_t RESCOM_TECHNOLOGY_SHINE = 11;
constexpr int32_t RESHANGAR_FLOOR = 1;
constexpr int32_t RESEFFECT_BURST = 131;
constexpr int32_t kEffectBase = 208;
// The floor whose sprite stands in the workshop, and the lab resident.
constexpr int32_t kWorkshopFloor = 3;
constexpr int32_t kLabResident = 7;
// The stages' border colour.
constexpr int32_t kBorderR = 68, kBorderG = 19, kBorderB = 21;
// The sizes of the scene pictures.
constexpr int32_t kCeremonyW = 178, kCeremonyH = 153;
constexpr int32_t kAwardW = 178, kAwardH = 80;
constexpr int32_t kWorkshopW = 177, kWorkshopH = 75;
// Entries of a ceremony actor row.
constexpr size_t kActorKind = 0, kActorChara = 1, kActorX = 2, kActorY = 3, kActorHeight = 4, kActorPose = 5,
                 kActorSprite = 6, kActorFrame = 7, kActorMark = 10;

float F(int32_t v) { return static_cast<float>(v); }

// The layout and the render both take the view's height from here, so the size of the picture and
// the area DrawMiniMap fills change together.
int32_t MapHeight(int32_t type) { return type == SubForm::TYPE_CHALLENGE_AREA ? 88 : 34; }

// Picks the mini map branch in both GetLayoutMethod and DynamicRender. A type left out here, and
// out of their switches, gets a picture as large as the game view with nothing drawn into it.
bool IsMiniMap(int32_t type) {
  return type == SubForm::TYPE_STAGE_SELECT || type == SubForm::TYPE_BELL_STAGE ||
         type == SubForm::TYPE_CHALLENGE_AREA;
}

// Reads a slot of a row that may be null or shorter than expected; a missing slot counts as 0. For
// the actor rows 0 is a real value (character 0, pose 0), so "no character" has to be stored as
// -1.
int32_t At(const IntArray& row, size_t index) {
  return !row.IsNull() && static_cast<int32_t>(index) < row.Length() ? row[static_cast<int32_t>(index)] : 0;
}

// The same tolerant read for the opt_ values of a data pack entry: a null entry or a missing value
// gives 0.
int32_t At(const std::shared_ptr<DataPack>& entry, size_t index) {
  return entry && index < entry->opt_.size() ? entry->opt_[index] : 0;
}

// Bounds-checked lookup in the shared character table. A bad index gives null, so callers test the
// result before they dereference it.
std::shared_ptr<Character> CharaAt(int32_t index) {
  const auto& table = AppData::GetInstance().characters_;
  if (index < 0 || table.IsNull() || index >= table.Length()) return nullptr;
  return table[index];
}

// A ceremony actor row's character (none for index -1), its frame and
// pose, and its two running frames: every 11 frames and every 3.
struct Actor {
  std::shared_ptr<Character> chara;
  int32_t frame, pose, f11, f3;
};

Actor ActorOf(const IntArray& row) {
  const int32_t index = At(row, kActorChara);
  const int32_t frame = At(row, kActorFrame);
  // Both running frames alternate between 0 and 1. With frame 14, f11 is (14 / 11) % 2 = 1 and f3
  // is (14 / 3) % 2 = 0. The drawing adds an offset to reach the wanted pair of sprite frames,
  // such as f3 + 2 for frames 2 and 3.
  return {index == -1 ? nullptr : CharaAt(index), frame, At(row, kActorPose), (frame / 11) % 2, (frame / 3) % 2};
}

// The screen's event pack in slot `slot`, none when the slot is empty.
std::shared_ptr<orvel::ResourceManager> PackOf(const SubForm& s, int32_t slot) {
  // The cast turns a negative slot into a huge index, so this one comparison rejects both ends of
  // the range.
  return static_cast<size_t>(slot) < s.resEvents_.size() ? s.resEvents_[static_cast<size_t>(slot)] : nullptr;
}

// Animation `anim` of a scene pack, every layer.
// Frames a pack or a set lacks draw nothing.
void DrawPack(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& pack, float x, float y, int32_t anim,
              int32_t frame) {
  const orvel::Seb* bank = FindBank(pack, anim);
  // The pack is dereferenced only after a bank was found in it. The range check lets callers pass
  // counters that run past the end of an animation, which then simply stops showing.
  if (bank && frame >= 0 && frame < bank->GetMaxFrame()) pack->DrawSeb(g, x, y, anim, frame, -1);
}

void DrawBank(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y, int32_t seb,
              int32_t frame) {
  const orvel::Seb* bank = FindBank(set, seb);
  if (bank && frame >= 0 && frame < bank->GetMaxFrame()) set->DrawSeb(g, x, y, seb, frame);
}

void Border(Graphics& g, int32_t w, int32_t h) {
  g.SetColor(kBorderR, kBorderG, kBorderB);
  g.DrawRect2(0, 0, F(w), F(h));
}

}  // namespace offscreenhooks
}  // namespace

// Gives the map of the current page, or null if the page is out of range or the map has no usable
// first row. Callers may therefore read (*map)[0] without a check; later rows are not checked. The
// pointer refers into miniMaps_ and is valid only while that container stays unchanged.
const IntTable* SubFormDrawing::miniMapShown() const {
  const SubForm& s = self();
  if (s.page_ < 0 || static_cast<size_t>(s.page_) >= s.miniMaps_.size()) return nullptr;
  const IntTable& map = s.miniMaps_[static_cast<size_t>(s.page_)];
  if (map.IsNull() || map.Length() == 0 || map[0].IsNull()) return nullptr;
  return &map;
}

// page_ indexes list1_ as well as miniMaps_, so the two must keep the same order; the entry in
// list1_ is the stage's id. Null is a normal result, and the layout then uses its standard size.
std::shared_ptr<StageData> SubFormDrawing::miniMapStage() const {
  const SubForm& s = self();
  const auto& stages = AppData::GetInstance().stageData_;
  if (s.list1_.IsNull() || s.page_ < 0 || s.page_ >= s.list1_.Length()) return nullptr;
  const int32_t id = s.list1_[s.page_];
  if (stages.IsNull() || id < 0 || id >= stages.Length()) return nullptr;
  return stages[id];
}

// Sets all four outputs on every path: fixed sizes for the scenes, the view's size for types
// without a picture of their own, and a computed size for mini maps.
void SubFormDrawing::GetLayoutMethod(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) {
  using namespace offscreenhooks;
  const SubForm& s = self();
  format = kFormatRgb24;
  filterMode = kFilterPoint;
  switch (s.type_) {
    case SubForm::TYPE_RATING_UP:
    case SubForm::TYPE_ENDING:
      width = kCeremonyW;
      height = kCeremonyH;
      return;
    case SubForm::TYPE_ACQUIRE_DECORATION:
      width = kAwardW;
      height = kAwardH;
      return;
    case SubForm::TYPE_TECHNOLOGY_LVUP:
      width = kWorkshopW;
      height = kWorkshopH;
      return;
    default: break;
  }
  if (!IsMiniMap(s.type_)) {
    const GameView& view = GameView::GetInstance();
    width = view.GetWidth();
    height = view.GetHeight();
    return;
  }
  // From here c is the map's scale in percent, b the width to cover in hundredths of a pixel and d
  // an extra height in map pixels. Cells are 7 by 6 pixels. With the starting values and H = 34
  // this gives 27 columns and 7 rows, a picture of 229 by 82.
  const int32_t H = MapHeight(s.type_);
  const IntTable* map = miniMapShown();
  const auto stage = miniMapStage();
  const int32_t R = map ? map->Length() : 0;
  const int32_t C = map ? (*map)[0].Length() : 0;
  int32_t c = 100;
  int32_t b = 18400;
  int32_t d = 3;
  // Only a challenge stage with a map fits its scale to the map's size; other stages, and pages
  // without a map, keep the starting values.
  if (stage && stage->IsChallenge() && R > 0 && C > 0) {
    // The scale at which the whole map fits the view, taken from the tighter of width and height
    // and at most 100. For 40 columns and 10 rows with H = 88 the width allows 18300 / 279 = 65
    // and the height 8800 / 57 = 154, so e is 65.
    const int32_t e = AppData::ClampMax(18300 / std::max(7 * C - 1, 1),
                                        AppData::ClampMax(100 * H / std::max(6 * R - 3, 1), 100));
    if (e < 95) {
      // The map is shrunk. With c = 65 the picture needs (18300 / 65 + 6) / 7 = 41 columns and
      // (8800 / 65 + 5) / 6 = 23 rows, so it becomes 327 by 178. The lower bound of 1 keeps the
      // divisions by c below from dividing by zero.
      c = std::max(e, 1);
      b = 18300;
      d = 0;
    } else {
      // From 95 percent up the map stays at full scale, c still being 100, and the covered area
      // follows half the map's size instead. For 20 columns b is (1 + 70) * 100 + 9200 = 16300;
      // for 10 rows and H = 88 d is 3 - 44 + 30 = -11.
      b = (c / 100 + 7 * C * c / 200) * 100 + 9200;
      d = 3 * c / 100 - H / 2 + 6 * R * c / 200;
    }
  }
  // Adding 6 here, and 5 in the next line, before the division rounds up, so a partly covered cell
  // still gets its full 7 or 6 pixels.
  const int32_t columns = (b / c + 6) / 7;
  const int32_t rows = ((d + H) * 100 / c + 5) / 6;
  width = 7 * columns + 40;
  height = 6 * rows + 40;
}

bool SubFormDrawing::StaticRender(orvel::Graphics& /*g*/, orvel::Offscreen& /*offscreen*/) { return true; }

bool SubFormDrawing::DynamicRender(orvel::Graphics& g, orvel::Offscreen& offscreen) {
  using namespace offscreenhooks;
  SubForm& s = self();
  // An inactive screen keeps its last picture.
  if (!offscreen.IsEmpty() && !s.Active()) return false;
  if (IsMiniMap(s.type_)) {
    const IntTable* map = miniMapShown();
    // The scale DrawMiniMap returns is kept on the screen object. A page without a map stores 100,
    // so no scale from an earlier page lingers.
    s.minimapScale_ = map ? s.DrawMiniMap(g, 0, 0, kMapWidth, MapHeight(s.type_), kMapOfsX, kMapOfsY,
                                          miniMapStage(), *map)
                          : 100;
    return true;
  }
  switch (s.type_) {
    case SubForm::TYPE_RATING_UP:
    case SubForm::TYPE_ENDING: renderCeremony(g, 73, 174, false); break;
    case SubForm::TYPE_ACQUIRE_DECORATION: renderAward(g); break;
    case SubForm::TYPE_TECHNOLOGY_LVUP: renderWorkshop(g); break;
    default: break;
  }
  return true;
}

// Each entry of ary1_ holds x, y and the sprite frame. shiftX moves all flags together; the
// workshop uses it to shift them 20 pixels left.
void SubFormDrawing::renderFlags(orvel::Graphics& g, int32_t shiftX) {
  using namespace offscreenhooks;
  SubForm& s = self();
  const auto& set = AppData::GetInstance().resGame_;
  for (const auto& e : s.ary1_) {
    if (e) DrawBank(g, set, F(At(e, 0) + shiftX), F(At(e, 1)), RESGAME_FLAG, At(e, 2));
  }
}

void SubFormDrawing::renderBalloons(orvel::Graphics& g, int32_t base1, int32_t baseOther) {
  using namespace offscreenhooks;
  SubForm& s = self();
  const auto pack = PackOf(s, kStagePack);
  for (IntArray& row : s.qlist2_) {
    if (row.IsNull() || row.Length() < 3) continue;
    const int32_t counter = row[2];
    // The counter advances with each render, not with the screen's update, and is written back
    // into the row. It moves the balloon up by one pixel for every second run of 30 renders:
    // counts 0 to 29 draw at base, 30 to 59 at base - 1.
    row[2] = counter + 1;
    const int32_t base = row[0] == 1 ? base1 : baseOther;
    DrawPack(g, pack, 89, F(base - (counter / 30) % 2), row[0] + 1, row[1]);
  }
}

// The row's kind selects the source of the figure: 2 a pack animation that needs no character, 1 a
// resident, 0 a human. Poses other than 0 (standing) and 1 (cheering) draw nothing.
void SubFormDrawing::renderCeremonyActor(orvel::Graphics& g, const IntArray& row, int32_t px, int32_t py) {
  using namespace offscreenhooks;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto pack = PackOf(s, kStagePack);
  const auto [chara, frame, pose, f11, f3] = ActorOf(row);
  if (pose != 0 && pose != 1) return;
  switch (At(row, kActorKind)) {
    case 2: DrawPack(g, pack, F(px), F(py), 7, pose == 1 ? f3 + 2 : f11); return;
    case 1:
      if (pose == 0) {
        if (chara) app.DrawResident(g, px, py, At(row, kActorSprite) == 3 ? 0 : 2, f11, *chara);
        return;
      }
      if (!chara) return;
      // A cheering resident has its own drawing per character id. An id without a case here
      // disappears while it cheers, although its standing pose is drawn.
      switch (chara->id_) {
        case 0: DrawBank(g, app.resGame_, F(px), F(py), RESGAME_MC, f3); return;
        case 7:
        case 28: app.DrawResident(g, px, py, 0, app.GetResidentBodyFrame(0, frame), *chara); return;
        case 20: DrawPack(g, pack, F(px), F(py), 5, f3 + 7); return;
        case 21: DrawPack(g, pack, F(px), F(py), 3, f3 + 2); return;
        case 27: app.DrawHuman(g, px, py, 3, app.GetBodyFrame(3, frame), *chara, 0, 0, -1); return;
        default: return;
      }
    case 0:
      if (chara) {
        const int32_t seb = pose == 1 ? 5 : 2;
        app.DrawHuman(g, px, py, seb, app.GetBodyFrame(seb, frame), *chara, 0, 0, -1);
      }
      return;
    default: return;
  }
}

void SubFormDrawing::renderCeremony(orvel::Graphics& g, int32_t groundY, int32_t balloonBase, bool /*award*/) {
  using namespace offscreenhooks;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto pack = PackOf(s, kStagePack);
  DrawPack(g, pack, 0, F(groundY), 0, 0);
  for (const auto& e : s.ary2_) {
    // An effect entry holds kind, x, y and a counter. A negative counter means it has not started;
    // halving it shows each sprite frame for two counts, and DrawBank ends the effect once the
    // frames run out. Adding 89, half the picture's width, makes x relative to the centre.
    if (e && At(e, 3) >= 0) DrawBank(g, app.resEffect_, F(At(e, 1) + 89), F(At(e, 2)), At(e, 0) + kEffectBase, At(e, 3) / 2);
  }
  // Rows are drawn in list order, so later actors cover earlier ones. An actor's height above the
  // ground is subtracted from y, which raises it on the picture.
  for (const IntArray& row : s.qlist1_) {
    renderCeremonyActor(g, row, At(row, kActorX) + 89, At(row, kActorY) + 134 - At(row, kActorHeight));
  }
  renderFlags(g, 0);
  renderBalloons(g, balloonBase, balloonBase - 8);
  Border(g, kCeremonyW, kCeremonyH);
}

// Here the row's place in qlist1_ decides how it is drawn, not its kind slot, so the cast must
// keep the order of the PRIZEDECO numbers.
void SubFormDrawing::renderAwardActor(orvel::Graphics& g, int32_t index, const IntArray& row, int32_t px,
                                      int32_t py) {
  using namespace offscreenhooks;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto pack = PackOf(s, kStagePack);
  const auto [chara, frame, p, f11, f3] = ActorOf(row);
  switch (index) {
    case 0:
      if (p == 1) DrawBank(g, app.resGame_, F(px), F(py), RESGAME_MC, f3);
      if (p == 0 && chara) app.DrawResident(g, px, py, 2, f11, *chara);
      return;
    case 1:
    case 2:
      if (chara && (p == 0 || p == 1)) {
        const int32_t seb = p == 1 ? 5 : 2;
        app.DrawHuman(g, px, py, seb, app.GetBodyFrame(seb, frame), *chara, 0, 0, -1);
      }
      return;
    case 3:
      if (p == 0 || p == 1) DrawPack(g, pack, F(px), F(py), 7, p == 1 ? f3 + 2 : f11);
      return;
    case 4: {
      const int32_t seb = p == 1 ? 5 : p == 0 ? 2 : 0;
      const int32_t bf = app.GetBodyFrame(seb, frame);
      if (!chara) return;
      app.DrawHuman(g, px, py, seb, bf, *chara, 0, 0, -1);
      const int32_t mark = At(row, kActorMark);
      // The medal slot is one-based: 0 means no medal, 1 shows frame 0 of animation 10. The body's
      // bank is looked up only when there is a medal to place.
      orvel::Seb* body = mark >= 1 ? FindBank(app.resBody_, seb) : nullptr;
      if (!body) return;
      // The medal follows the body's animation. It is placed at the horizontal middle of the first
      // layer with texture id 0 in the frame just drawn, and at that layer's lower edge, adjusted
      // by the character's head offset. The loop stops there, so at most one medal is drawn.
      const auto& layers = body->GetSprites(bf);
      for (int32_t i = 0; !layers.IsNull() && i < layers.Length(); ++i) {
        const IntArray& sp = layers[i];
        if (sp.IsNull() || sp.Length() <= orvel::Seb::SP_TRANS_Y || sp[orvel::Seb::SP_TEX_ID] != 0) continue;
        DrawPack(g, pack, F(px + sp[orvel::Seb::SP_TRANS_X] + sp[orvel::Seb::SP_W] / 2),
                 F(py + sp[orvel::Seb::SP_TRANS_Y] + sp[orvel::Seb::SP_H] + chara->GetHeadOffset() - 9), 10, mark - 1);
        break;
      }
      return;
    }
    case 5:
      if (p == 0 || p == 1) DrawPack(g, pack, F(px), F(py), 3, p == 1 ? f3 + 2 : f11);
      return;
    case 6:
      switch (p) {
        case 0:
          if (chara) app.DrawResident(g, px, py, 0, f11, *chara);
          return;
        case 1:
        case 2: DrawPack(g, pack, F(px), F(py), 5, (frame / 3) % 4); return;
        // Shows sprite frame 5 during counts 10 to 19 and frame 6 before and after, one pixel
        // higher than the other poses.
        case 3: DrawPack(g, pack, F(px), F(py - 1), 5, frame >= 10 && frame <= 19 ? 5 : 6); return;
        case 4: DrawPack(g, pack, F(px), F(py), 5, (frame / 4) % 4); return;
        case 5: DrawPack(g, pack, F(px), F(py), 5, (frame / 4) % 2 + 7); return;
        default: return;
      }
    default: return;
  }
}

void SubFormDrawing::renderAward(orvel::Graphics& g) {
  using namespace offscreenhooks;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto pack = PackOf(s, kStagePack);
  if (s.offscreen_ && s.offscreen_->Image()) g.DrawImage(s.offscreen_->Image(), 0, 0, 0, 0, kAwardW, kAwardH);
  DrawPack(g, pack, 0, 0, 0, 0);
  // The award's cast is its first seven rows.
  const auto rows = std::min<size_t>(s.qlist1_.size(), 7);
  for (size_t i = 0; i < rows; ++i) {
    const IntArray& row = s.qlist1_[i];
    renderAwardActor(g, static_cast<int32_t>(i), row, At(row, kActorX) + 89, At(row, kActorY) + 58 - At(row, kActorHeight));
  }
  renderFlags(g, 0);
  // The decoration appears five frames into mode 1, fading in while it rises from y 28 towards 18.
  if (s.mode_ == 1 && s.frame_ >= 5) {
    const int32_t t = s.frame_ - 5;
    const int32_t rise = orvel::Graph::Easing(0, 10, 5, t, 80);
    const int32_t alpha = orvel::Graph::Easing(0, 255, 3, t, 80);
    const bool blended = alpha <= 254;
    // The two weights add up to 255, so the decoration gains strength as the background under it
    // gives way. At full alpha the normal mode is used, and the guard then has nothing to restore.
    // Otherwise it resets the mode at the end of this block, before the balloons and the border
    // are drawn.
    if (blended) g.SetRenderMode(Graphics::OP_ADD, alpha, 255 - alpha);
    const sys::ScopeGuard reset([&] {
      if (blended) g.SetRenderMode();
    });
    // acquireRank_ counts from 0 while the drawing is given a rank from 1; without a decoration
    // the rank is 1.
    const int32_t rank = s.decoration_ ? s.decoration_->acquireRank_ + 1 : 1;
    app.DrawDecoration(g, 89, 28 - rise, s.decoration_, rank, false, s.frame_ - 10);
  }
  renderBalloons(g, 101, 93);
  Border(g, kAwardW, kAwardH);
}

void SubFormDrawing::renderWorkshop(orvel::Graphics& g) {
  using namespace offscreenhooks;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  DrawBank(g, app.resHangar_, -7, -78, RESHANGAR_FLOOR, 0);
  DrawBank(g, app.resHangar_, -7, 2, RESHANGAR_FLOOR, 0);
  const auto& floors = app.floorData_;
  if (!floors.IsNull() && kWorkshopFloor < floors.Length() && floors[kWorkshopFloor]) {
    const int32_t seb = floors[kWorkshopFloor]->seb_;
    if (orvel::Seb* bank = FindBank(app.resHangar_, seb)) {
      // loopCounter_ keeps the floor's sprite moving independently of frame_, one sprite frame per
      // ten counts. The lower bound of 1 prevents a division by zero for an empty bank.
      app.resHangar_->DrawSeb(g, 88, 73, seb, (s.loopCounter_ / 10) % std::max(1, bank->GetMaxFrame()));
    }
  }
  // The figures hold their first frame until frame_ passes 10, then animate from 0.
  const int32_t f = std::max(s.frame_ - 10, 0);
  const auto pack = PackOf(s, kWorkshopPack);
  DrawPack(g, pack, 48, 70, 0, (f / 10) % 2);
  if (const auto resident = CharaAt(kLabResident)) {
    app.DrawResident(g, 88, 70, 2, app.GetResidentBodyFrame(0, f), *resident);
  }
  if (const auto leader = app.GetLeader()) app.DrawHuman(g, 128, 70, 6, app.GetBodyFrame(6, f), *leader, 0, 0, -1);
  const int32_t alpha = orvel::Graph::Easing(0, 255, 3, s.frame_, 0);
  // The icon, the burst and the shine all subtract this rise, so they climb together; changing it
  // for one of them would pull them apart.
  const int32_t rise = orvel::Graph::Easing(0, 15, 8, s.frame_, 80);
  if (s.technology_ && FindBank(app.resCom_, RESCOM_TECHNOLOGY)) {
    // The blend mode stays on even at full alpha. The guard ends it with this block, so the burst
    // and the shine are drawn in the normal mode.
    g.SetRenderMode(Graphics::OP_ADD, alpha, 255 - alpha);
    const sys::ScopeGuard reset([&] { g.SetRenderMode(); });
    app.resCom_->DrawSebAnchor(g, 88, F(35 - rise), RESCOM_TECHNOLOGY, s.technology_->icon_,
                               Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  }
  if (s.frame_ >= 10) {
    // The burst starts at frame 10 and shows each sprite frame for two frames: frame 15 gives (15
    // - 10) / 2 = 2. It is not drawn again after its last frame.
    const int32_t burst = (s.frame_ - 10) / 2;
    if (orvel::Seb* bank = FindBank(app.resEffect_, RESEFFECT_BURST); bank && burst < bank->GetMaxFrame()) {
      app.resEffect_->DrawSeb(g, 88, F(43 - rise), RESEFFECT_BURST, burst);
    }
  }
  if (s.frame_ >= 20) {
    // Lifts the shine up to 3 pixels further than the icon, starting at frame 20 with an easing
    // time of 1. With the full rise of 15 it ends at y 31 - 15 - 3 = 13.
    const int32_t bob = orvel::Graph::Easing(0, 3, 3, s.frame_ - 19, 80);
    if (orvel::Seb* shine = FindBank(app.resCom_, RESCOM_TECHNOLOGY_SHINE)) {
      app.DrawSebShine(g, 88, F(31 - rise - bob), *shine, 0, s.loopCounter_, 1.0f);
    }
  }
  renderFlags(g, -20);
}

}  // namespace game
