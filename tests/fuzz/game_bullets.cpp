// Bullets made from a row of the bullet table and flown, over the demo
// content's master data and bullet sprite sets (loaded once), so that the
// row's trail, landing and exhaust effects and its pictures meet real
// records. The input is the row (up to the first line feed), then the
// bytes that steer the flight: the shooter and its side, the targets and
// their marks, the view, a script of speed, wait, turn and state entries,
// and per step a change of state as the battle makes one. Each step
// updates, moves and draws the bullet and asks it the hit queries; a copy
// flies beside it from some step on. Properties: a bad row or flight gives
// the system's errors only; the shot alone joins the bullet list; drawing
// leaves the bullet where it was, and a hidden bullet draws nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/field/Bullet.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/BulletData.h"
#include "game/model/Fighter.h"
#include "tests/fuzz/FuzzInput.h"
#include "tools/democontent/GameData.h"

namespace {

using fuzz::Bytes;
using game::Bullet;

// Speeds and trail spacings kept to the data's own scale, so that a step
// lays a bounded number of trail points.
void Bound(game::BulletData& data) {
  data.speed_ = std::clamp(data.speed_, -120, 120);
  if (data.locusInterval_ > 0) data.locusInterval_ = std::max(data.locusInterval_, 2);
  if (!data.attrEffectParam_.IsNull() && data.attrEffectParam_.Length() > 0) {
    data.attrEffectParam_ = data.attrEffectParam_.Clone();
    if (data.attrEffectParam_[0] > 0) data.attrEffectParam_[0] = std::max(data.attrEffectParam_[0], 2);
  }
}

void AddEntry(Bullet& b, Bytes& in, const std::shared_ptr<game::Fighter>& aim) {
  switch (in.U8() % 6) {
    case 0: {
      const int32_t speed = in.S8();
      b.AddScriptSpeed(speed, in.U8() % 40);
      break;
    }
    case 1:
      b.AddScriptWait(in.U8() % 40);
      break;
    case 2: {
      const int32_t rotate = in.S16(), rotateZ = in.S16();
      b.AddScriptRotate(rotate, rotateZ, in.U8() % 40);
      break;
    }
    case 3: {
      const auto target = in.U8() % 2 ? aim : nullptr;
      const int32_t x = in.S16(), y = in.S16(), h = in.S16(), maxAngle = in.S8();
      b.AddScriptRotate(target, x, y, h, maxAngle, in.U8() % 40);
      break;
    }
    case 4:
      b.AddScriptState(in.U8() % 6);
      break;
    default:
      // A hit entry, or a command or turn mode outside the table.
      b.AddScript({{in.U8() % 3 == 0 ? Bullet::SCR_HIT : in.S8(), 0, in.S8()}, nullptr});
      break;
  }
}

void Ask(const Bullet& b, const std::vector<std::shared_ptr<game::Fighter>>& targets) {
  for (const auto& t : targets) {
    const int32_t i = b.GetHitIndex(t);
    if (i < -1 || i >= static_cast<int32_t>(targets.size())) std::abort();
    if (b.IsCriticalHit(t) && !b.IsHit(t)) std::abort();
    if (b.IsHit(t) && !b.IsTarget(t)) std::abort();
    (void)b.GetHitInfo(t);
  }
  (void)b.GetStruckShock(true);
  (void)b.GetShakeScale();
  (void)b.GetRenderRotate();
  (void)b.GetLocusPosition();
  (void)b.GetAttributeColor();
}

// One step of the battle for the bullet: update, move and picture.
void Step(Bullet& b, int32_t ofsX, int32_t ofsY) {
  game::AppData& app = game::AppData::GetInstance();
  b.Update();
  b.Move();
  app.ClearZSortObjects(0);
  const float x = b.x_, y = b.y_, h = b.h_;
  const bool hidden = b.state_ == Bullet::STATE_FOLLOW_READY || b.state_ == Bullet::STATE_EXPLODE ||
                      b.state_ == Bullet::STATE_LOST;
  b.Render(ofsX, ofsY);
  if (std::memcmp(&x, &b.x_, sizeof x) != 0 || std::memcmp(&y, &b.y_, sizeof y) != 0 ||
      std::memcmp(&h, &b.h_, sizeof h) != 0) {
    std::abort();
  }
  if (hidden && app.gameObjectSize_[0] != 0) std::abort();
}

}  // namespace

// Once, before the first input and outside its time limit: the master data
// and bullet sprite sets, as the boot loads them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  democontent::InstallGameData(game::AppData::GetInstance(), SKYBASE_DEMO_DATA_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
  const size_t rowLength = end ? static_cast<size_t>(end - data) : size;
  Bytes in(data + std::min(rowLength + 1, size), size - std::min(rowLength + 1, size));
  game::AppData& app = game::AppData::GetInstance();
  app.bullets_.clear();
  app.ClearEffectObjects();
  app.ClearEffectEvents();
  std::shared_ptr<game::BulletData> bullet;
  try {
    bullet = std::make_shared<game::BulletData>(
        0, orvel::String::FromUtf8(std::string(reinterpret_cast<const char*>(data), rowLength)));
  } catch (const sys::Exception&) {
    return 0;  // a bad row
  }
  try {
    bullet->NewGame();
  } catch (const sys::Exception&) {
    // A sprite set the pack lacks: the bullet flies without its boxes.
  }
  Bound(*bullet);
  app.field_ = std::make_shared<game::Field>();
  app.field_->landform_ = in.U8() % 6;

  auto from = std::make_shared<game::Fighter>();
  from->area_ = in.U8() % 4 - 1;
  from->rotate_ = static_cast<float>(in.S16());
  from->speed_ = static_cast<float>(in.S8() % 20);
  std::vector<std::shared_ptr<game::Fighter>> targets;
  const int32_t n = in.U8() % 4;
  sys::Array<int32_t> influence(n);
  for (int32_t i = 0; i < n; ++i) {
    auto t = std::make_shared<game::Fighter>();
    t->id_ = in.U8() % 4;  // ids may repeat: a copy of a target counts as it
    t->state_ = in.U8() % 6;
    const float x = static_cast<float>(in.S16()), y = static_cast<float>(in.S16());
    t->SetPosition(x, y, static_cast<float>(in.S16()));
    influence[i] = in.U8();
    targets.push_back(t);
  }
  std::shared_ptr<game::Viewport> view;
  if (in.U8() % 2) {
    view = std::make_shared<game::Viewport>();
    const int32_t x = in.S8(), y = in.S8(), w = in.U8() + 1;
    view->SetViewportRect(x, y, w, in.U8() + 1);
    view->perspective_ = in.U8() % 2;
    for (auto& c : view->camera_) c = static_cast<float>(in.S16());
  }
  try {
    const auto aim = targets.empty() ? nullptr : targets[static_cast<size_t>(in.U8()) % targets.size()];
    const int32_t x = in.S16(), y = in.S16(), h = in.S16(), depth = in.S16(), dir = in.U8() % 2;
    const float rotate = static_cast<float>(in.S16()) / 8;
    auto b = Bullet::Shot(from, aim, targets, influence, nullptr, nullptr, sys::Array<int32_t>(), bullet, x, y, h,
                          depth, dir, rotate);
    if (app.bullets_.size() != 1 || app.bullets_[0] != b) std::abort();
    b->view_ = view;
    for (size_t i = 0; i < b->hit_.size(); ++i) {
      b->hit_[i] = in.U8() % 2;
      b->critical_[i] = in.U8() % 2;
    }
    for (auto& v : b->targetVector_) v = static_cast<float>(in.S8() % 20);
    b->collisionLand_ = in.U8() % 4 != 0;
    for (int32_t e = in.U8() % 6; e > 0; --e) AddEntry(*b, in, aim);
    const int32_t steps = 1 + in.U8() % 100;
    const int32_t copyAt = in.U8() % 100;
    const int32_t ofsX = in.S8();
    const int32_t ofsY = in.S8();
    std::shared_ptr<Bullet> copy;
    for (int32_t k = 0; k < steps; ++k) {
      const int32_t op = in.U8();
      if (op % 8 == 0) b->ChangeState(op / 8 % 6);
      if (op % 8 == 1) AddEntry(*b, in, aim);
      if (k == copyAt) copy = std::make_shared<Bullet>(*b);
      Step(*b, ofsX, ofsY);
      Ask(*b, targets);
      if (copy) Step(*copy, ofsX, ofsY);
      if (app.bullets_.size() != 1) std::abort();
    }
  } catch (const sys::Exception&) {
    // the system's errors for what the row or the flight holds
  }
  app.bullets_.clear();
  app.ClearEffectObjects();
  app.ClearEffectEvents();
  app.ClearZSortObjects(0);
  return 0;
}
