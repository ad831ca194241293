// A room object's records in the base screen's depth lists.

#include <cmath>

#include "engine/sys/IntMath.h"
#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/QuestData.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// The special guests' own pictures, drawn into list 0 beside (or instead
// of) their bodies.
struct GuestPicture {
  // The character id this row belongs to; the lookup takes the first match, so an id should appear
  // once.
  int32_t chara;
  bool gameSet;  // the game set, else the pub set
  int32_t seb;
  int32_t frameDiv;  // frame (count_ / frameDiv) mod 2; 0 for frame 0
  // Added to the body's depth, not a depth of its own.
  int32_t depth;
  // This and dy shift the picture from the point where the body is drawn.
  int32_t dx;
  int32_t dy;
  // False when the picture replaces the body; Render then skips the character's own sprite.
  bool bodyDrawn;
};

constexpr std::array<GuestPicture, 6> GUEST_PICTURES = {{
    {4, false, AppData::RESPUB_PUB_TANSEL, 10, -800, 0, -4, false},
    {10, false, AppData::RESPUB_PUB_CAMEL, 25, -1000, -1, -5, true},
    {11, true, AppData::RESGAME_BIKE, 0, -400, -8, -2, true},
    {14, false, AppData::RESPUB_PAINTER_BG, 0, -2000, -9, -6, true},
    {15, false, AppData::RESPUB_PUB_BRUMLO, 10, 0, 0, 0, false},
    {19, false, AppData::RESPUB_PUB_BELL, 10, 0, 0, 0, false},
}};

// Null for a guest without a picture. The pointer leads into the constant table, so it stays
// valid.
const GuestPicture* guestPicture(int32_t chara) {
  for (const auto& g : GUEST_PICTURES) {
    if (g.chara == chara) return &g;
  }
  return nullptr;
}

}  // namespace

void RoomObject::Render(int32_t viewX, int32_t viewY, int32_t camX, int32_t camY,
                        const sys::Array<int32_t>& frontClips, const sys::Array<sys::Array<int32_t>>& backClips) {
  AppData& app = AppData::GetInstance();
  // vx and vy turn room coordinates into screen ones; the helpers below take them and add the
  // object's own position.
  const int32_t vx = viewX - camX;
  // A scroll_ of 100 follows the camera exactly; at 50 a camera move of 10 shifts the object by
  // 20. Only the vertical is scaled.
  const int32_t vy = viewY - sys::Div(camY * 100, scroll_);
  const int32_t X = GetX();
  const int32_t Y = GetY();
  const int32_t H = GetH();
  const int32_t sy = Y + vy - H;
  // The floor position dominates and the height breaks ties: Y 30 with H 5 at scroll_ 100 gives
  // 6005. A scroll_ of 50 adds 100000.
  const int32_t d = Y * 200 + (100 - scroll_) * 2000 + H;
  const auto chara = isCharaData() ? GetChara() : nullptr;

  // These flags stop only the body and its extras. The balloon is decided further down, where
  // GetFukidashiInfo makes its own check for invisibility.
  if ((flag_ & (FLAG_TOUCH_ONLY | FLAG_INVISIBLE)) == 0) {
    bool bodyDrawn = true;
    if (type_ == TYPE_GUEST && chara) {
      // renderGuest looks the row up again and dereferences it, so it may be called only once this
      // lookup has succeeded.
      if (const GuestPicture* g = guestPicture(chara->id_)) {
        bodyDrawn = g->bodyDrawn;
        renderGuest(vx, sy, d);
      }
    }
    if (chara) {
      if (bodyDrawn) {
        if (orvel::Seb* seb = GetSeb()) {
          Render(isResident() ? AppData::GOBJTYPE_RESIDENT : AppData::GOBJTYPE_CHARA, chara->id_, *seb, seb_, frame_,
                 vx + X, sy, d, 255, frontClips, backClips);
        }
      }
    } else if (type_ == TYPE_VIEWOBJECT) {
      renderViewObject(vx, sy, d, frontClips, backClips);
    } else if (type_ != TYPE_PLANE) {
      int32_t objType = AppData::GOBJTYPE_PUB;
      if (type_ == TYPE_IMAGE || type_ == TYPE_FOUNTAIN) {
        // Images and fountains carry their resource set as an integer in data_; without one the
        // set is -1.
        const auto kind = data_ ? data_->GetInteger() : nullptr;
        objType = kind ? kind->IntValue() : -1;
      } else if (type_ == TYPE_SWEEP || type_ == TYPE_GOLD_FRUIT || type_ == TYPE_POINT_FRUIT ||
                 type_ == TYPE_MECHANIC) {
        // The mechanic's sprite is of the hangar set too, so its record
        // draws from that set.
        objType = AppData::GOBJTYPE_HANGAR;
      }
      if (orvel::Seb* seb = GetSeb()) Render(objType, -1, *seb, seb_, frame_, vx + X, sy, d, 255, frontClips, backClips);
      if (type_ == TYPE_QUEST && app.Check(AppData::FLAG_QUEST)) renderQuestBoard(vx, sy, d);
    }
  }

  const GameForm* base = form();
  // No balloon while the screen is opening; a missing base screen counts as opening too.
  const bool opening = !base || base->openWait_ != 0 || base->state_ == GameForm::STATE_OPEN;
  const auto info = opening ? std::nullopt : GetFukidashiInfo(false);
  if (info) {
    const auto& f = *info;
    app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_FUKIDASHI, 0, f[FUKIINFO_DEPTH], 0,
                         f[FUKIINFO_ID], vx + f[FUKIINFO_X], vy + f[FUKIINFO_Y] - f[FUKIINFO_HEIGHT]);
  } else if (type_ == TYPE_MASTER && app.recruitRun_) {
    // The recruiting gauge takes the balloon's place, so the master shows it only when no balloon
    // is up. The frame is the percentage elapsed: 1500 of 6000 ms gives frame 25.
    const int64_t elapsed = AppData::GetTimeMillis() - app.recruitBegin_;
    const auto frame = static_cast<int32_t>(sys::Div(elapsed * 100, app.recruitTimeMax_));
    app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_GAUGE, 0, Y * 200 + 1000, 0, frame, vx + X,
                         vy + Y - 35);
  }

  // The null test here is what lets renderSideThings use GetChara without checking it.
  if (chara) renderSideThings(vx, vy, frontClips, backClips);
}

void RoomObject::renderGuest(int32_t vx, int32_t sy, int32_t d) {
  AppData& app = AppData::GetInstance();
  const auto chara = GetChara();
  const GuestPicture& g = *guestPicture(chara->id_);
  const int32_t X = GetX();
  // With a divisor of 25, counts 0 to 24 show frame 0 and 25 to 49 frame 1. A divisor of 0 must
  // skip the division.
  const int32_t frame = g.frameDiv > 0 ? sys::Mod(count_ / g.frameDiv, 2) : 0;
  app.InsertGameObject(SceneState::ZLIST_NORMAL, g.gameSet ? AppData::GOBJTYPE_GAME : AppData::GOBJTYPE_PUB, -1,
                       d + g.depth, g.seb, frame, vx + X + g.dx, sy + g.dy);
  if (chara->id_ != 14) return;
  // The painter shows the colours chosen so far, the latest first.
  const String colors = app.save_->strs[AppData::SAVES_PAINT_COLORS];
  if (colors.IsNull() || colors.Length() == 0) return;
  const auto list = orvel::StringUtil::Split(colors, u",");
  const int32_t n = list.Length();
  for (int32_t i = 0; i < n; ++i) {
    // Read from the end, so "3,7,1" is drawn as 1, 7, 3.
    const int32_t color = orvel::JInteger::ParseInt(list[n - 1 - i]);
    const bool odd = i % 2 == 1;
    // The icons zigzag leftwards: each is 4 further left, and every second one sits 9 higher with
    // 90 more depth. The first three stand at x -17, -21, -25 and y -20, -29, -20.
    app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_GAME, -1, d - 1200 + (odd ? 90 : 0),
                         AppData::RESGAME_ICON_COLOR, color, vx + X - 17 - 4 * i, sy - (odd ? 29 : 20));
  }
}

void RoomObject::renderQuestBoard(int32_t vx, int32_t sy, int32_t d) {
  AppData& app = AppData::GetInstance();
  const auto& quests = app.questList_;
  int32_t important = 0;
  bool fresh = false;
  // Only posted quests feed the important count and the new mark.
  for (const auto& q : quests) {
    if (!q || q->state_ != Quest::STATE_POST) continue;
    if (q->data_ && q->data_->Check(QuestData::FLAG_IMPORTANT)) ++important;
    if (q->new_) fresh = true;
  }
  const int32_t X = GetX();
  // The number of papers follows the length of the whole quest list, capped by the places on the
  // board. A paper does not stand for the quest at its index: the important frames are simply
  // dealt to the first places, so two important quests among five mark papers 0 and 1.
  for (size_t i = 0; i < QUEST_PAPER.size() && i < quests.size(); ++i) {
    int32_t frame = 0;
    if (important > 0) {
      frame = 1;
      --important;
    }
    app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_PUB, -1, d + 50, AppData::RESPUB_QUEST, frame,
                         vx + X + QUEST_PAPER[i][0] - 15, sy + QUEST_PAPER[i][1] + 5);
  }
  // One mark serves the whole board, moving up by one on every other ten counts.
  if (fresh) {
    app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_COM, -1, d + 100, AppData::RESCOM_NEW, 0,
                         vx + X + 2, sy + 18 - sys::Mod(count_ / 10, 2));
  }
}

void RoomObject::renderViewObject(int32_t vx, int32_t sy, int32_t d, const sys::Array<int32_t>& frontClips,
                                  const sys::Array<sys::Array<int32_t>>& backClips) {
  AppData& app = AppData::GetInstance();
  const auto kindValue = data_ ? data_->GetInteger() : nullptr;
  // Without a kind there is no picture to choose, so nothing is drawn.
  if (!kindValue) return;
  const int32_t kind = kindValue->IntValue();
  int32_t x = vx + GetX();
  int32_t base = 0;
  int32_t frame = 0;
  if (kind == VIEWOBJ_BOAT) {
    base = AppData::RESPUB_CAFE_BOAT_L;
  } else if (IsViewHeli(kind)) {
    base = AppData::RESPUB_CAFE_HELI_L;
    // Each helicopter kind owns two frames starting at 2 * kind - 2. In the air they alternate
    // every 2 counts; on the ground the second is held.
    frame = 2 * kind - 2 + (GetH() > 0 ? sys::Mod(count_ / 2, 2) : 1);
  } else if (IsViewPlane(kind)) {
    base = AppData::RESPUB_CAFE_PLANE_L;
    // The threshold depends on the direction: above 4 for direction 1, otherwise h_ above 0 and
    // below 10.
    const bool lifted = dir_ == 1 ? GetH() > 4 : (h_ > 0 && h_ < 10);
    frame = 2 * kind - 8 + (lifted ? 1 : 0);
  } else if (kind == VIEWOBJ_WHALE) {
    base = AppData::RESPUB_CAFE_WHALE_L;
    // A cycle of 130 counts: frames 0 and 1 alternate every 20 up to 119, then frame 2 holds for
    // the last 10.
    const int32_t c = sys::Mod(count_, 130);
    frame = c < 120 ? sys::Mod(c / 20, 2) : 2;
  } else if (kind == VIEWOBJ_YACHT) {
    base = AppData::RESPUB_CAFE_YACHT_L;
    frame = sys::Mod(count_ / 20, 2);
    // The angle moves on by one every 5 counts and wraps at 360, so the sway, at most 3 to either
    // side, repeats after 1800 counts.
    const auto angle = static_cast<float>(sys::Mod(count_ / 5, 360));
    x += static_cast<int32_t>(std::lround(3 * orvel::FastMath::Sin(angle)));
  } else {
    return;
  }
  // The sprite for direction 1 directly follows the _L one in the bank, for every kind above.
  const int32_t sebId = base + (dir_ == 1 ? 1 : 0);
  if (orvel::Seb* seb = FindBank(app.resPub_, sebId)) {
    Render(AppData::GOBJTYPE_PUB, -1, *seb, sebId, frame, x, sy, d, 255, frontClips, backClips);
  }
}

void RoomObject::renderSideThings(int32_t vx, int32_t vy, const sys::Array<int32_t>& frontClips,
                                  const sys::Array<sys::Array<int32_t>>& backClips) {
  AppData& app = AppData::GetInstance();
  const auto chara = GetChara();
  const size_t dir = static_cast<size_t>(sys::Mod(dir_, 4));
  const int32_t X = GetX();
  const int32_t Y = GetY();
  // An offset row holds x, floor y, height and a depth shift that does not move the picture. At Y
  // 50 and scroll_ 100, the row {4, 2, 12, 1} draws 40 below vy with depth 53 * 200 + 12 = 10612.
  const auto place = [&](const std::array<int32_t, 4>& o, int32_t sebId, int32_t frame) {
    orvel::Seb* seb = FindBank(app.resPub_, sebId);
    if (!seb) return;
    const int32_t y = Y + o[1];
    Render(AppData::GOBJTYPE_PUB, -1, *seb, sebId, frame, vx + X + o[0], vy + y - o[2],
           (y + o[3]) * 200 + o[2] + (100 - scroll_) * 2000, 255, frontClips, backClips);
  };
  if (chara->drink_ != -1) {
    // Each drink has two sprites, the second for directions 0 and 1: drink 3 is 7 past the first
    // sprite in direction 0 and 6 past it in direction 2.
    const int32_t sebId = AppData::RESPUB_DRINK00 + 2 * chara->drink_ + (dir_ == 0 || dir_ == 1 ? 1 : 0);
    // Residents are recognised by their range of drinking sprites, others by body set 5. The index
    // is checked against the table before the set is looked up.
    const bool drinking = isResident() ? seb_ >= AppData::RESRESIDENT_DRINK_U && seb_ <= AppData::RESRESIDENT_DRINK_L
                                       : seb_ >= 0 && seb_ < AppData::BODY_PARAMS.Length() &&
                                             AppData::GetBodySet(seb_) == 5;
    // The drink's second frame shows only while the body is on frame 1 of a drinking sprite, which
    // keeps hand and glass in step.
    place(DRINK_OFFSET[dir], sebId, frame_ == 1 && drinking ? 1 : 0);
  }
  if (present_) {
    // The animation runs over the box's own length; without the sprite the frame is 0 and place
    // then draws nothing.
    const orvel::Seb* box = FindBank(app.resPub_, AppData::RESPUB_PRESENT_BOX);
    place(PRESENT_OFFSET[dir], AppData::RESPUB_PRESENT_BOX, box ? sys::Mod(count_, box->Length()) : 0);
  }
}

void RoomObject::Render(int32_t objType, int32_t id, orvel::Seb& seb, int32_t sebId, int32_t frame, int32_t x,
                        int32_t y, int32_t depth, int32_t alpha, const sys::Array<int32_t>& frontClips,
                        const sys::Array<sys::Array<int32_t>>& backClips) {
  const auto [left, top, width, height] = GetBoundRect();
  // The frame is split into runs with depths of their own, so one sprite can lie partly before and
  // partly behind other things.
  const auto runs = seb.GetDepthInfo(frame, 200, 0);
  if (runs.IsNull()) return;
  for (int32_t i = 0; i < runs.Length(); ++i) {
    const auto& run = runs[i];
    if (!run) continue;
    // Runs at -200000 or lower are matched against the back clips, the rest against the front
    // ones, both with the object's whole bounding box and not the run's part of it.
    const int32_t bits = run->depth <= -200000
                             ? GameForm::GetZListBitsBack(backClips, x + left, y + top, width, height)
                             : GameForm::GetZListBitsFront(frontClips, x + left, y + top, width, height);
    if (bits == 0) continue;
    // The run's start goes above bit 16 and its last above bit 8: start 3 and last 7 pack to
    // 0x30700.
    const int32_t layer = (run->GetLast() << 8) | (run->start << 16);
    GameForm::InsertGameObjectLayer(bits, objType, id, depth + run->depth, sebId, frame, x, y, 0, layer, alpha);
  }
}

}  // namespace game
