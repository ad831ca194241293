// The 3D effect records of AppData (explosions, bail-outs, damage numbers,
// status marks, caskets, sparkles, bells) and the perspective projection the
// scene drawing shares.

#include <algorithm>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/Fighter.h"

namespace game {

using orvel::Graph;

namespace {

// Distance of the perspective camera in front of the centre.
constexpr float kEyeDistance = 208.05f;

// Returns null for a missing manager, an unset bank table or an index outside it, so callers test
// one pointer instead of repeating the checks. The pointer is borrowed from the manager and must
// not be kept or freed.
const orvel::Seb* BankOf(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb) {
  if (!res || res->seb.IsNull() || seb < 0 || seb >= res->seb.Length()) return nullptr;
  return res->seb[seb].get();
}

// A bank that can't be found counts as 0 frames. The end tests in UpdateEffect3D compare with >=,
// so an effect whose bank is missing is removed at its first update instead of staying in the
// list.
int32_t FramesOf(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb) {
  const orvel::Seb* bank = BankOf(res, seb);
  return bank == nullptr ? 0 : bank->GetMaxFrame();
}

int32_t Trunc(float v) { return sys::ToInt(v); }

int32_t Sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// True only while the battle form is on top and in its battle state, so a form opened over it
// makes this false. The test for an unset frmBattle_ comes first because a null top form would
// otherwise compare equal to it.
bool BattleRunning(const AppData& app) {
  auto* manager = orvel::FormManagerBase::GetInstance();
  if (manager == nullptr || !app.frmBattle_ || manager->GetTopForm() != app.frmBattle_) return false;
  const auto* battle = dynamic_cast<const BattleForm*>(app.frmBattle_.get());
  return battle != nullptr && battle->state_ == BattleForm::STATE_BATTLE;
}

// While the battle is the bottom screen, the fighter of its units with the
// id, which stands in for the scene's fighter of that id; else none.
std::shared_ptr<Fighter> BattleUnitFighter(const AppData& app, int32_t id) {
  // This asks for the bottom form where BattleRunning asks for the top one, so units are still
  // found while another form covers the battle. Empty groups, empty units and units without a
  // fighter are skipped, and the first id match wins.
  auto* manager = orvel::FormManagerBase::GetInstance();
  if (manager == nullptr || !app.frmBattle_ || manager->GetDownForm() != app.frmBattle_) return nullptr;
  const auto* battle = dynamic_cast<const BattleForm*>(app.frmBattle_.get());
  if (battle == nullptr) return nullptr;
  for (const auto& group : battle->groups_) {
    if (!group) continue;
    for (const auto& unit : group->units_) {
      if (unit && unit->fighter_ && unit->fighter_->id_ == id) return unit->fighter_;
    }
  }
  return nullptr;
}

}  // namespace

// Builds the record, adds it to the list and returns it. Callers go on writing speeds and extra
// arguments into the returned array after it was stored, which works because copies of an IntArray
// share their elements; with a deep copy those writes would be lost.
IntArray AppDataScene::AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                  int32_t id, int32_t x, int32_t y, int32_t h, int32_t depth, int32_t rotate, bool flip,
                                  int32_t frame, int32_t arg) {
  // The values must stand in the order of the EFF3DP_ indices. -1 marks a missing viewport or
  // fighter, the three zeros after the position are the speeds, 255 is the starting alpha, and the
  // last two zeros are the second and third arguments.
  IntArray o({id, view ? view->id_ : -1, fighter ? fighter->id_ : -1, x, y, h, 0, 0, 0, rotate, depth, flip ? 1 : 0,
              frame, 255, arg, 0, 0});
  // With a fighter the position is stored relative to it, and DrawEffect3D adds the fighter's
  // current position back, so the effect follows the fighter. A fighter at x 40 and an effect at x
  // 55 store 15; when the fighter moves to 60, the effect is drawn at 75.
  if (fighter) {
    o[EFF3DP_X] = Trunc(static_cast<float>(x) - fighter->x_);
    o[EFF3DP_Y] = Trunc(static_cast<float>(y) - fighter->y_);
    o[EFF3DP_H] = Trunc(static_cast<float>(h) - fighter->h_);
    o[EFF3DP_DEPTH] = Trunc(static_cast<float>(depth) - 200.0f * fighter->y_);
  }
  objects_.push_back(o);
  return o;
}

void AppDataScene::AddEffectExplosionS(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                  int32_t x, int32_t y, int32_t h, int32_t depth) {
  AddEffectObject(view, fighter, EFF3D_EXPLOSION_S, x, y, h, depth, 0, false, 0, 0);
}

// The start frame may be negative to delay the explosion: DrawEffect3D skips it below 0 while the
// update keeps counting. Starting at -6, it first shows after six updates.
void AppDataScene::AddEffectExplosionL(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                  int32_t x, int32_t y, int32_t h, int32_t depth, int32_t frame) {
  AddEffectObject(view, fighter, EFF3D_EXPLOSION_L, x, y, h, depth, 0, false, frame, 0);
}

void AppDataScene::AddEffectEscape(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Character>& pilot,
                              int32_t x, int32_t y, int32_t h, int32_t depth, int32_t rotate, bool flip) {
  AddEffectEscape(view, pilot, x, y, h, 0, 0, 0, depth, rotate, flip);
}

void AppDataScene::AddEffectEscape(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Character>& pilot,
                              int32_t x, int32_t y, int32_t h, float vx, float vy, float vh, int32_t depth,
                              int32_t rotate, bool flip) {
  // DrawEffect3D adds 200 times the current y to the stored depth, so the starting share is taken
  // out here. With depth 1000 and y 3 the record holds 400 and is drawn at 1000; once y reaches 4
  // it is drawn at 1200. No fighter is passed, so the position is absolute.
  IntArray o = AddEffectObject(view, nullptr, EFF3D_ESCAPE, x, y, h, depth - 200 * y, rotate, flip, 0,
                               pilot ? pilot->id_ : -1);
  // Speeds are kept as whole hundredths of a unit per step because the record holds integers: 2.5
  // becomes 250. Move divides by 100 again.
  o[EFF3DP_VX] = Trunc(vx * 100);
  o[EFF3DP_VY] = Trunc(vy * 100);
  o[EFF3DP_VH] = Trunc(vh * 100);
}

void AppDataScene::AddEffectDamage(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                              int32_t damage, bool critical, int32_t x, int32_t y, int32_t h, int32_t depth, float vx,
                              float vy, float vh) {
  // Outside a running battle the launch speed is scaled by position. The upward speed gets 50 to
  // 100 percent as y - h goes from 0 to 60, a leftward speed fades out as x drops from 70 to 10,
  // and a rightward one as x grows from 170 to 230, which keeps the number from flying far out to
  // the sides.
  if (!BattleRunning(App())) {
    if (vh > 0) vh = vh * static_cast<float>(Graph::Easing(50, 100, 60, y - h, 0)) / 100;
    if (vx < 0) vx = vx * static_cast<float>(Graph::Easing(0, 100, 60, x - 10, 0)) / 100;
    if (vx > 0) vx = vx * static_cast<float>(Graph::Easing(100, 0, 60, x - 170, 0)) / 100;
  }
  // Packs the amount into the upper 16 bits and the critical flag into bit 0, so a critical 300
  // gives 19660801. Shifting as unsigned keeps a negative amount well defined, but bits of the
  // amount above the lowest 16 are lost.
  const int32_t arg = static_cast<int32_t>(static_cast<uint32_t>(damage) << 16) | (critical ? 1 : 0);
  IntArray o = AddEffectObject(view, fighter, EFF3D_DAMAGE, x, y, h, depth - 200 * y, 0, false, 0, arg);
  o[EFF3DP_VX] = Trunc(vx * 100);
  o[EFF3DP_VY] = Trunc(vy * 100);
  o[EFF3DP_VH] = Trunc(vh * 100);
}

IntArray AppDataScene::AddEffect(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t seb, int32_t speed, int32_t x, int32_t y, int32_t h, int32_t depth, int32_t rotate,
                            bool flip) {
  // The bank goes above the low 8 bits and the speed into them: bank 5 at speed 2 gives 1282. The
  // speed is the number of steps each picture lasts, and its range is 0 to 255, since 256 would
  // wrap to 0.
  return AddEffectObject(view, fighter, EFF3D_EFFECT, x, y, h, depth, rotate, flip, 0, (seb << 8) | (speed & 255));
}

void AppDataScene::AddEffectStatus(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                              int32_t x, int32_t y, int32_t h, int32_t depth, int32_t statusId, int32_t value) {
  // The status id selects the label picture when drawn, and the value goes into the second
  // argument. A negative value is shown without its sign in a different number bank.
  IntArray o = AddEffectObject(view, fighter, EFF3D_STATUS, x, y, h, depth - 200 * y, 0, false, 0, statusId);
  o[EFF3DP_ARG2] = value;
}

void AppDataScene::AddEffectMiss(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t x, int32_t y, int32_t h, int32_t depth) {
  AddEffectObject(view, fighter, EFF3D_MISS, x, y, h, depth - 200 * y, 0, false, 0, 0);
}

void AppDataScene::AddEffectMiss2(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                             int32_t x, int32_t y, int32_t h, int32_t depth) {
  AddEffectObject(view, fighter, EFF3D_MISS2, x, y, h, depth - 200 * y, 0, false, 0, 0);
}

void AppDataScene::AddEffectCasket(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                              int32_t x, int32_t y, int32_t h, int32_t depth, float vx, float vy, float vh, bool rare) {
  AddEffectCasket(view, fighter, x, y, h, depth, vx, vy, vh, 0, rare);
}

void AppDataScene::AddEffectCasket(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                              int32_t x, int32_t y, int32_t h, int32_t depth, float vx, float vy, float vh, int32_t arg,
                              bool rare) {
  // An argument of 0 gives a casket that bounces on the ground and has a second picture lying
  // there. With another value UpdateCasket skips the landing and DrawEffect3D leaves the ground
  // picture out.
  IntArray o = AddEffectObject(view, fighter, EFF3D_CASKET, x, y, h, depth - 200 * y, 0, false, 0, arg);
  o[EFF3DP_VX] = Trunc(vx * 100);
  o[EFF3DP_VY] = Trunc(vy * 100);
  o[EFF3DP_VH] = Trunc(vh * 100);
  o[EFF3DP_ARG2] = rare ? 1 : 0;
}

void AppDataScene::AddEffectKirakira(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                int32_t x, int32_t y, int32_t h, int32_t depth) {
  AddEffectObject(view, fighter, EFF3D_KIRAKIRA, x, y, h, depth - 200 * y, 0, false, 0, 0);
}

void AppDataScene::AddEffectBell(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t x, int32_t y, int32_t h, int32_t depth) {
  AddEffectObject(view, fighter, EFF3D_BELL, x, y, h, depth - 200 * y, 0, false, 0, 0);
}

void AppDataScene::AddEffectInsertIcon(const std::shared_ptr<Viewport>& view, int32_t id, int32_t x, int32_t y,
                                  int32_t h, int32_t depth, int32_t pattern) {
  IntArray o = AddEffectObject(view, nullptr, EFF3D_INSERT_ICON, x, y, h, depth - 200 * y, 0, false, 0, id);
  o[EFF3DP_ARG2] = pattern;
}

void AppDataScene::AddEffectEnchantLost(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                                   int32_t x, int32_t y, int32_t h, int32_t depth, int32_t enchantId, int32_t bottom,
                                   float /*vx*/, float vy, float /*vh*/) {
  IntArray o = AddEffectObject(view, fighter, EFF3D_ENCHANT_LOST, x, y, h, depth - 200 * y, 0, false, 0, enchantId);
  const int32_t jump = Util::Random(4);
  const int32_t side = Util::Random(2);
  // Keeps the starting height, already relative to the fighter if there is one.
  o[EFF3DP_ARG2] = o[EFF3DP_H];
  // Moves the floor height into the same frame as the stored height, since o[EFF3DP_H] - h is the
  // offset AddEffectObject applied. With the fighter at height 50, h 80 and bottom 10, the stored
  // height is 30 and the floor becomes 10 + 30 - 80 = -40.
  o[EFF3DP_ARG3] = bottom + o[EFF3DP_H] - h;
  // The sideways direction and the jump come from random draws, so only vy is taken from the
  // caller. The sideways speed is one unit per step either way.
  o[EFF3DP_VX] = side == 0 ? -100 : 100;
  o[EFF3DP_VY] = Trunc(vy * 100);
  o[EFF3DP_VH] = (3 + jump) * 100;
}

namespace {

// Integer division drops the part below a full unit, toward zero: a speed of 99 doesn't move the
// effect, and -150 moves it by -1. The remainder isn't carried over to the next step.
void Move(const IntArray& o) {
  o[AppData::EFF3DP_X] += o[AppData::EFF3DP_VX] / 100;
  o[AppData::EFF3DP_Y] += o[AppData::EFF3DP_VY] / 100;
  o[AppData::EFF3DP_H] += o[AppData::EFF3DP_VH] / 100;
}

// One step of a bail-out; true when it ends.
bool UpdateEscape(const IntArray& o) {
  using A = AppData;
  // Builds the direction of the early push by swapping the two speeds and scaling to length 1: vx
  // 300 and vh 400 give px 0.8 and ph 0.6. The upward part is never negative. Without sideways
  // speed the push goes sideways, and from rest it goes straight up; these cases also keep the
  // division away from a zero length.
  const int32_t vx0 = o[A::EFF3DP_VX], vh0 = o[A::EFF3DP_VH];
  float px = 0, ph = 1;
  if (vx0 != 0) {
    const float len = std::sqrt(static_cast<float>(vx0) * static_cast<float>(vx0) +
                                static_cast<float>(vh0) * static_cast<float>(vh0));
    px = static_cast<float>(Sign(vx0) * vh0) / len;
    ph = static_cast<float>(std::abs(vx0)) / len;
  } else if (vh0 != 0) {
    px = static_cast<float>(Sign(vh0));
    ph = 0;
  }
  // The flight has three phases. Frames 1 to 6 add a shrinking push, then the pilot falls faster
  // by 100 a step until the speed is below -500, and from then on ARG2 is above 0 and counts the
  // steps of the slowed descent. DrawEffect3D switches to the second picture on that same value.
  const int32_t frame = ++o[A::EFF3DP_FRAME];
  if (frame <= 6) {
    const float b = static_cast<float>(Graph::Easing(200, 0, 7, frame, -80));
    o[A::EFF3DP_VX] += Trunc(px * b);
    o[A::EFF3DP_VH] += Trunc(ph * b);
  } else if (o[A::EFF3DP_ARG2] == 0) {
    o[A::EFF3DP_VH] = std::max(o[A::EFF3DP_VH] - 100, -2000);
    if (o[A::EFF3DP_VH] <= -501) o[A::EFF3DP_ARG2] = 1;
  } else {
    // Brakes the fall to a steady 3 units per step. A speed of -450 drops to -550 and starts this
    // phase; the next steps give -350, then -300, where it stays.
    ++o[A::EFF3DP_ARG2];
    int32_t& vh = o[A::EFF3DP_VH];
    if (vh < -500) {
      vh += 200;
    } else if (vh <= -200) {
      vh = -300;
    } else {
      vh -= 100;
    }
  }
  // In the slowed descent the sideways speed loses about one percent per step, and truncation
  // brings even small values down to 0. The drift in y starts strong and eases out over 30 steps.
  if (o[A::EFF3DP_ARG2] >= 1) {
    o[A::EFF3DP_VX] = o[A::EFF3DP_VX] * 99 / 100;
    o[A::EFF3DP_Y] -= Graph::Easing(5, 0, 30, o[A::EFF3DP_ARG2], -80);
  }
  // While falling, the angle is first brought into 0 to 359 and then lowered by one degree per
  // step until it is upright. An angle of -30 becomes 330 and then 329, so it takes the long way
  // round instead of the short one.
  if (o[A::EFF3DP_VH] < 0) {
    int32_t r = o[A::EFF3DP_ROTATE] % 360;
    if (r < 0) r += 360;
    if (r != 0) --r;
    o[A::EFF3DP_ROTATE] = r;
  }
  Move(o);
  // Ends on reaching the ground. The frame limit catches flights that stay in the air too long.
  return o[A::EFF3DP_H] < 1 || o[A::EFF3DP_FRAME] > 200;
}

// One step of a casket; true when it ends.
bool UpdateCasket(const IntArray& o) {
  using A = AppData;
  // p is the sideways speed after one percent of damping, in ten-thousandths of a unit. Hence p /
  // 100 is the new stored speed and p / 10000 the distance for this step.
  const int32_t p = o[A::EFF3DP_VX] * 99;
  const int32_t h = o[A::EFF3DP_H];
  if (h >= 1) {
    o[A::EFF3DP_VH] -= 150;
    o[A::EFF3DP_VX] = p / 100;
    const int32_t vh = o[A::EFF3DP_VH];
    // The landing is worked out within the step, so the casket doesn't sink below the ground
    // first. As h is at least 1 here, passing the test means vh is -100 or lower, so the division
    // below can't be by zero.
    if (h + vh / 100 <= 0 && o[A::EFF3DP_ARG] == 0) {
      // t is the part of the step used up before touching the ground. With h 5 and vh -1000, t is
      // 0.5: half the movement happens before the impact, and the other half at a third of the
      // speed after it.
      const float t = static_cast<float>(-h * 100) / static_cast<float>(vh);
      o[A::EFF3DP_X] += Trunc(t * (static_cast<float>(p) / 10000));
      o[A::EFF3DP_Y] += Trunc(t * (static_cast<float>(o[A::EFF3DP_VY]) / 100));
      o[A::EFF3DP_H] = 0;
      // A slow impact stops the casket for good: the zeroed speeds leave it at height 0, and later
      // steps just count frames. This has to come before the speeds are copied for the rebound.
      if (vh >= -299) o[A::EFF3DP_VX] = o[A::EFF3DP_VY] = o[A::EFF3DP_VH] = 0;
      const int32_t vx1 = o[A::EFF3DP_VX], vy1 = o[A::EFF3DP_VY], vh1 = o[A::EFF3DP_VH];
      o[A::EFF3DP_X] += Trunc(static_cast<float>(vx1) / 300 * (1 - t));
      o[A::EFF3DP_Y] += Trunc(static_cast<float>(vy1) / 300 * (1 - t));
      // The rebound goes up at a third of the impact speed for the rest of the step. With vh -1000
      // and t 0.5 that is 1000 / 300 * 0.5, about 1.67 units before conversion, and the stored
      // upward speed becomes 333.
      o[A::EFF3DP_H] = Trunc(static_cast<float>(-vh1) / 300 * (1 - t));
      o[A::EFF3DP_VY] = vy1 / 3;
      o[A::EFF3DP_VH] = -vh1 / 3;
      o[A::EFF3DP_VX] = vx1 / 3;
      ++o[A::EFF3DP_FRAME];
    } else {
      ++o[A::EFF3DP_FRAME];
      o[A::EFF3DP_X] += p / 10000;
      o[A::EFF3DP_Y] += o[A::EFF3DP_VY] / 100;
      o[A::EFF3DP_H] += vh / 100;
    }
  } else {
    // On or below the ground no gravity applies. This holds a resting casket in place and also
    // lifts one whose rebound height came out as 0, after which the branch above takes over again.
    o[A::EFF3DP_VX] = p / 100;
    ++o[A::EFF3DP_FRAME];
    o[A::EFF3DP_X] += p / 10000;
    o[A::EFF3DP_Y] += o[A::EFF3DP_VY] / 100;
    o[A::EFF3DP_H] += o[A::EFF3DP_VH] / 100;
  }
  return o[A::EFF3DP_FRAME] >= 60;
}

}  // namespace

void AppDataScene::UpdateEffect3D() {
  // Runs from the back so that erasing an entry shifts only those already updated. The local o
  // shares its elements with the stored record, so changes to it are changes to the list entry.
  for (size_t i = objects_.size(); i-- > 0;) {
    const IntArray o = objects_[i];
    bool remove = false;
    switch (o[EFF3DP_ID]) {
      case EFF3D_EXPLOSION_S:
      case EFF3D_EXPLOSION_L: {
        const int32_t bank = o[EFF3DP_ID] == EFF3D_EXPLOSION_S ? RESFIELD_EXPLOSION_S : RESFIELD_EXPLOSION_L;
        // Each picture lasts two steps, so a bank of 10 frames ends when the counter reaches 20.
        // DrawEffect3D halves the counter the same way.
        remove = ++o[EFF3DP_FRAME] / 2 >= FramesOf(resField_, bank);
        break;
      }
      case EFF3D_ESCAPE:
        remove = UpdateEscape(o);
        break;
      case EFF3D_EFFECT: {
        const int32_t rate = o[EFF3DP_ARG] & 255;
        const int32_t frame = ++o[EFF3DP_FRAME];
        // A rate of 0 holds the first picture, so such an effect stays until it is cleared,
        // provided its bank has frames. Otherwise bank 5 at rate 2 shows a new picture every
        // second step.
        remove = (rate == 0 ? 0 : frame / rate) >= FramesOf(resEffect_, o[EFF3DP_ARG] >> 8);
        break;
      }
      case EFF3D_DAMAGE:
        ++o[EFF3DP_FRAME];
        // Moves before gravity is applied, so the first step uses the full launch speed. The
        // number fades over frames 20 to 30 when drawn and is removed as the fade ends.
        Move(o);
        o[EFF3DP_VH] -= 200;
        remove = o[EFF3DP_FRAME] >= 30;
        break;
      case EFF3D_REMOVE_ICON:
      case EFF3D_LABO_THROW:
        remove = updateEffect3DFloor(o);
        break;
      case EFF3D_INSERT_ICON:
        // The icon rises and slows to a stop. The speed runs 370, 340, 310 and so on down to 0,
        // which after division by 100 makes 19 units in total. The reduction stops at 0, so it
        // doesn't fall back.
        if (o[EFF3DP_FRAME] == 0) o[EFF3DP_VH] = 400;
        if (o[EFF3DP_VH] > 0) o[EFF3DP_VH] = std::max(o[EFF3DP_VH] - 30, 0);
        Move(o);
        // The fade covers frames 25 to 29, but the record stays in the list until frame 60.
        if (++o[EFF3DP_FRAME] >= 25) o[EFF3DP_ALPHA] = Graph::Easing(255, 0, 5, o[EFF3DP_FRAME] - 24, 0);
        remove = o[EFF3DP_FRAME] >= 60;
        break;
      case EFF3D_STATUS:
      case EFF3D_MISS:
      case EFF3D_MISS2:
        remove = ++o[EFF3DP_FRAME] >= 30;
        break;
      case EFF3D_CASKET:
        remove = UpdateCasket(o);
        break;
      case EFF3D_KIRAKIRA:
        remove = ++o[EFF3DP_FRAME] >= FramesOf(resField_, RESFIELD_KIRAKIRA);
        break;
      case EFF3D_BELL:
        remove = ++o[EFF3DP_FRAME] >= 10;
        break;
      case EFF3D_ENCHANT_LOST: {
        const int32_t oldVh = o[EFF3DP_VH];
        Move(o);
        o[EFF3DP_VH] -= 100;
        // Bounces with half the speed: an old speed of -500 has just become -600, and (100 + 500)
        // / 2 sends it up at 300. Testing for a negative speed first keeps a rising icon near the
        // floor from being turned around. The 7 units make it turn above the stored floor.
        if (o[EFF3DP_VH] < 0 && o[EFF3DP_H] < o[EFF3DP_ARG3] + 7) o[EFF3DP_VH] = (100 - oldVh) / 2;
        remove = ++o[EFF3DP_FRAME] >= 30;
        break;
      }
      default:
        break;
    }
    if (remove) objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void AppDataScene::DrawEffect3D(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY) {
  for (const IntArray& o : objects_) {
    // Positions start out as stored and become absolute once the fighter's position is added.
    // Depth follows y at 200 per unit, both for the record's own y and for the fighter's.
    int32_t b = o[EFF3DP_X], c = o[EFF3DP_Y], d = o[EFF3DP_H];
    int32_t e = o[EFF3DP_DEPTH] + 200 * o[EFF3DP_Y];
    if (o[EFF3DP_FIGHTER] != -1) {
      std::shared_ptr<Fighter> fighter;
      for (const auto& f : fighters_) {
        if (f && f->id_ == o[EFF3DP_FIGHTER]) {
          fighter = f;
          break;
        }
      }
      // A battle unit's fighter takes precedence over the scene's fighter with the same id. If
      // neither exists the record is skipped, not deleted; it keeps aging in UpdateEffect3D.
      if (auto unitFighter = BattleUnitFighter(App(), o[EFF3DP_FIGHTER])) fighter = std::move(unitFighter);
      if (!fighter) continue;
      b += Trunc(fighter->x_);
      c += Trunc(fighter->y_);
      d += Trunc(fighter->h_);
      e += Trunc(200 * fighter->y_);
    }
    // Records without a viewport are drawn only in a pass without one, and the others only in the
    // pass of their own viewport, so one record doesn't show up in several views.
    if (o[EFF3DP_VIEW] == -1) {
      if (view) continue;
    } else if (GetViewport(o[EFF3DP_VIEW]) != view) {
      continue;
    }
    int32_t s = 100;
    const bool projects = view && view->perspective_;
    if (projects) {
      const auto& cam = view->camera_;
      const auto r = GetPerspectiveRender(static_cast<float>(b), static_cast<float>(c), static_cast<float>(d),
                                          cam[Viewport::CAM_X], cam[Viewport::CAM_Y], cam[Viewport::CAM_H]);
      // A scale of 1 percent or less is treated as not visible. This also catches the scale 0 that
      // GetPerspectiveRender returns for points behind the camera.
      if (r[3] <= 1) continue;
      b = Trunc(r[0]);
      c = Trunc(r[1]);
      d = Trunc(r[2]);
      s = Trunc(r[3]);
    }
    // Height counts upward while the screen's y counts downward, so it is subtracted.
    const int32_t sx = ofsX + b, sy = ofsY + c - d;
    // A negative horizontal scale mirrors the picture.
    const int32_t sxs = o[EFF3DP_FLIP] == 1 ? -s : s;
    const int32_t frame = o[EFF3DP_FRAME];
    const auto rotate = static_cast<float>(o[EFF3DP_ROTATE]);
    switch (o[EFF3DP_ID]) {
      case EFF3D_EXPLOSION_S:
      case EFF3D_EXPLOSION_L:
        if (frame >= 0) {
          const int32_t bank = o[EFF3DP_ID] == EFF3D_EXPLOSION_S ? RESFIELD_EXPLOSION_S : RESFIELD_EXPLOSION_L;
          InsertGameObject(ZLIST_NORMAL, GOBJTYPE_FIELD, 0, e, bank, frame / 2, sx, sy, 0, -1, sxs, s, rotate);
        }
        break;
      case EFF3D_ESCAPE:
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_CHARA, o[EFF3DP_ARG], e, RESBODY_ESCAPE, o[EFF3DP_ARG2] > 0 ? 1 : 0,
                         sx, sy, 0, -1, sxs, s, rotate);
        break;
      case EFF3D_EFFECT: {
        const int32_t bank = o[EFF3DP_ARG] >> 8, rate = o[EFF3DP_ARG] & 255;
        const int32_t f = rate == 0 ? 0 : frame / rate;
        // Skips effects lying wholly more than 40 units outside the left or right edge of the
        // view. There is no vertical test, and the bounds are those of the unscaled picture. The
        // break leaves the switch, so the loop goes on with the next record.
        if (view) {
          const orvel::Seb* seb = BankOf(resEffect_, bank);
          if (seb != nullptr && f < seb->GetMaxFrame()) {
            const auto br = seb->GetBoundingRect(f);
            const auto& vr = view->GetViewRect();
            if (sx + br[0] + br[2] < vr[0] - 40 || vr[0] + vr[2] + 40 < sx + br[0]) break;
          }
        }
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_EFFECT, 0, e, bank, f, sx, sy, 0, -1, sxs, s, rotate);
        break;
      }
      case EFF3D_DAMAGE:
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_DAMAGE, 0, e, o[EFF3DP_ARG], frame, sx, sy, 0, -1, 100, 100, 0, 0, 0,
                         Graph::Easing(255, 0, 10, frame - 20, 0), 0);
        break;
      case EFF3D_STATUS: {
        int32_t bank = -1;
        switch (o[EFF3DP_ARG]) {
          case -1: bank = RESFIELD_DURABILITY; break;
          case 0: bank = RESFIELD_HP; break;
          case 1: bank = RESFIELD_FUEL; break;
          case 2: bank = RESFIELD_STEALTH; break;
          default: break;
        }
        if (bank < 0) break;
        // The label and number open vertically and fade in together over the first five frames.
        // The label is shifted by its own width so that it sits to the left of the point, with the
        // number to its right.
        const int32_t a = Graph::Easing(0, 255, 5, frame, 0);
        const int32_t sy2 = Graph::Easing(0, 100, 5, frame, 0);
        const orvel::Seb* seb = BankOf(resField_, bank);
        const int32_t w = seb == nullptr ? 0 : seb->GetBoundingRect()[2];
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_FIELD, 0, e, bank, 0, sx - w - 10, sy + 3, 0, -1, 100, sy2, 0, 0, -6,
                         a, 0);
        const int32_t value = o[EFF3DP_ARG2];
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_NUMBER, 0, e + 200 * o[EFF3DP_Y], value >= 0 ? RESCOM_NUM22 : RESCOM_NUM30,
                         std::abs(value), sx + 16, sy, 0, 4, 100, sy2, 0, 0, -6, a, 0);
        break;
      }
      case EFF3D_MISS:
        // The mark rises two units per frame, so it is 24 above its point at frame 10. It stays
        // opaque up to frame 25 and fades over the last five before its removal at 30.
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_COM, 0, e, RESCOM_MISS, 0, sx, sy - 2 * frame - 4, 0, -1, 100, 100, 0,
                         0, 0, frame <= 25 ? 255 : Graph::Easing(255, 0, 5, frame - 25, 0), 0);
        break;
      case EFF3D_CASKET: {
        // Opaque up to frame 40, then faded out over ten frames, so a casket is already invisible
        // for the last ten steps of its life.
        const int32_t a = Graph::Easing(255, 0, 10, frame - 40, 0);
        const int32_t bank = o[EFF3DP_ARG2] != 0 ? RESCOM_CASKET10 : RESCOM_CASKET00;
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_COM, 0, e, bank, 1, sx, sy, 0, -1, 100, 100, 0, 0, 0, a, 0);
        // The ground picture uses the same x and y at height 0, which needs its own projection,
        // since height and position can't be separated afterwards in the casket's projected
        // values. The break here gives up the ground picture alone, as the casket has already been
        // inserted.
        if (projects) {
          const auto& cam = view->camera_;
          const auto r = GetPerspectiveRender(static_cast<float>(o[EFF3DP_X]), static_cast<float>(o[EFF3DP_Y]), 0,
                                              cam[Viewport::CAM_X], cam[Viewport::CAM_Y], cam[Viewport::CAM_H]);
          if (r[3] <= 1) break;
          b = Trunc(r[0]);
          c = Trunc(r[1]);
        }
        // The ground picture takes half of the casket's alpha, 128 at most, so both fade together.
        // Its depth is 2000 lower to sort it apart from the casket.
        if (o[EFF3DP_ARG] == 0) {
          InsertGameObject(ZLIST_NORMAL, GOBJTYPE_COM, 0, e - 2000, bank, 0, ofsX + b, ofsY + c, 0, -1, 100, 100, 0, 0,
                           0, a * 128 / 255, 0);
        }
        break;
      }
      case EFF3D_KIRAKIRA:
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_FIELD, 0, e, RESFIELD_KIRAKIRA, frame, sx, sy);
        break;
      case EFF3D_BELL: {
        // Grows from 10 to 200 percent in ten frames and fades over the last three, which matches
        // the removal at frame 10.
        const int32_t k = Graph::Easing(10, 200, 10, frame, 80);
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_EFFECT, 0, e, RESEFFECT_BELL, 0, sx, sy, 0, -1, k, k, 0, 0, 0,
                         Graph::Easing(255, 0, 3, frame - 7, 0), 0);
        break;
      }
      case EFF3D_MISS2:
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_COM, 0, e + 200 * o[EFF3DP_Y], RESCOM_MISS, 0, sx, sy, 0, -1, 100,
                         Graph::Easing(0, 100, 5, frame, 80), 0, 0, 0, Graph::Easing(0, 255, 3, frame, 0), 0);
        break;
      case EFF3D_REMOVE_ICON:
      case EFF3D_INSERT_ICON:
      case EFF3D_LABO_THROW:
      case EFF3D_ENCHANT_LOST:
        drawEffect3DIcon(o, sx, sy, e);
        break;
      default:
        break;
    }
  }
}

void AppDataScene::ClearEffect3D() { objects_.clear(); }

// Passing null removes the records that belong to no viewport, not the whole list.
void AppDataScene::ClearEffect3D(const std::shared_ptr<Viewport>& view) {
  const int32_t id = view ? view->id_ : -1;
  std::erase_if(objects_, [&](const IntArray& o) { return o[EFF3DP_VIEW] == id; });
}

// Passing null removes the records without a fighter, which includes the bail-outs and inserted
// icons, since those are added without one.
void AppDataScene::ClearEffect3D(const std::shared_ptr<Fighter>& fighter) {
  const int32_t id = fighter ? fighter->id_ : -1;
  std::erase_if(objects_, [&](const IntArray& o) { return o[EFF3DP_FIGHTER] == id; });
}

// Writes into the caller's array, which needs room for three values, and returns that same array.
FloatArrayRef AppDataScene::GetPerspectivePoint(float x, float h, float y, float cx, float cy, float ch,
                                           const FloatArrayRef& varOut) const {
  const auto p = GetPerspectivePoint(x, h, y, cx, cy, ch);
  for (int32_t k = 0; k < 3; ++k) varOut[k] = p[static_cast<size_t>(k)];
  return varOut;
}

// Takes the height before y, unlike GetPerspectiveRender, so arguments are easily swapped. The
// third result is the distance to the camera: a larger y is nearer and appears larger. Nothing
// here guards against a distance of 0 or less, so callers must check it before using the other two
// values.
std::array<float, 3> AppDataScene::GetPerspectivePoint(float x, float h, float y, float cx, float cy, float ch) const {
  const float e = ch + kEyeDistance - y;
  return {(x - cx) * SCALE / e + cx, (cy - h) * SCALE / e + cy, e};
}

// Projects relative to the centre and returns x, y, height and scale in percent. The y comes back
// unchanged and the height is adjusted so that y minus height gives the projected screen position,
// which lets callers use the same formula as without perspective. The negated comparison also
// rejects a distance that is not a number.
std::array<float, 4> AppDataScene::GetPerspectiveRender(float x, float y, float h, float centerX, float centerY,
                                                   float centerH) const {
  const auto p = GetPerspectivePoint(x - centerX, h - centerH, y - centerY, 0, 0, 0);
  // A point at or behind the camera has no picture: scale 0 draws nothing.
  if (!(p[2] > 0)) return {centerX, y, centerH, 0};
  // The scale is measured by projecting a second point 120 units to the right: if those units
  // cover 60 on screen, the scale is 60 * 100 / 120 = 50 percent. The width is converted to an
  // integer first, so the scale changes in steps of 100 / 120 percent.
  const float u = GetPerspectivePoint(x - centerX + 120, h - centerH, y - centerY, 0, 0, 0)[0];
  return {p[0] + centerX, (y - centerY) + centerY, (y - centerY) - p[1] + centerH,
          static_cast<float>(Trunc(u - p[0])) * 100.0f / 120.0f};
}

}  // namespace game
