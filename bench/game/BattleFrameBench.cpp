// Speed of one battle frame on the software device, against the 50 ms logic
// frame as its limit: the frame's update (the battle on top of the form
// stack, its flow script and choreography empty) and the repaint: the two
// sides' offscreens and the whole-screen one rendered, then the screen drawn
// with its overlay pass.
//
// The battle is set up by its own initialisation over two sides built by
// hand: four aircraft of the player's squad, each shown by its status panel,
// and four ground creatures of the demo content on the battle map. Every
// sprite bank but the bullets' is a synthetic font bank (the effects' banks
// of eight frames, as the demo's battle effects have), the bodies are box
// outlines and the pilots stand as residents.
//
// - BM_BattleFrame: the command phase, one member running after a lost half
//   of its HP and one flashing a heal, with a notice on the screen.
// - BM_ShortFormFrame/N: the short form on the battle map, N of the first
//   member's shots in the air at the creatures, each on the stretch the
//   short form lines it up on before its target. Its shots fly in no view,
//   so they lay no trail points (a trail needs a view's camera).
// - BM_CloseUpFrame/N: the close-up, the member alone in its sky view over
//   the creatures' ground view, N of its shots leaving it, each laying its
//   trail of smoke.
// - BM_BoxStripFrame: the command phase (no notice) with the command box choosing a
//   card (a hand of five, the chosen one in a combo, its hint and weapon
//   icons over it) and the turn-order strip of all eight units, their
//   card pictures made before the timing. The run fails when the box
//   collected no card area or a strip entry has no picture.
// - BM_UnitOrderMask and BM_UnitOrderMask_PeerMemcpy: the mask pass of one
//   strip card (37 by 16 pixels, its mask opaque but for a border) beside a
//   copy of a picture of that size.
// The shots are the demo's trailing kinds (missile, rocket, homing dart) by
// turns. A shot that has left its flight (hidden, lost, or at the short
// form's hit) is fired anew outside the timing, so N stay in the air and
// none strikes. Before the timing the attack runs a shot's longest flight,
// the shots fired by degrees, so their ages and the trails are spread as in
// a running volley.
//
// Counters: `limit_ms` the limit; `frames_in_limit` how many such frames fit
// in it; for the attack, `bullets_drawn` the shots the screen's pass queues
// for drawing after the last frame and `effects` the effect objects alive
// (the trail points among them). A run whose whole-screen offscreen holds no
// picture, or whose screen queues no bullet, fails.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/game/MenuRepaint.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/BulletData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "tests/support/game/OutlineKit.h"
#include "tests/support/game/PlaceUnit.h"
#include "tools/democontent/BankWriter.h"

namespace {

using game::AppData;
using game::BattleForm;
using game::Bullet;

constexpr double kLimitMillis = 50.0;
constexpr int32_t kMembers = 4;
constexpr int32_t kCreatures = 4;
// The demo's thunderbird (a creature of the ground, as all the demo's are).
constexpr int32_t kCreature = 308;
// The shape index of a model of image 0 and of a creature of bank 0.
constexpr int32_t kShapeIndex = 100;
// The short form lines a shot up this far before its target.
constexpr float kApproach = 70.0f;
// The warm-up: a shot's longest flight, from its firing to its leave.
constexpr int32_t kWarmUpFrames = Bullet::SHOT_FRAME_MAX + 1;

class BattleFrameWorld : public benchkit::DrawWorld {
 public:
  BattleFrameWorld() : DrawWorld("skybase-battle-frame-bench", Loop::kFrameLoop) {
    AppData& app = AppData::GetInstance();
    for (auto* set : {&app.resBattle_, &app.resField_, &app.resCom_, &app.resResident_, &app.resAirplane_,
                      &app.resCreature_}) {
      *set = benchkit::FontBankSet();
    }
    app.resEffect_ = benchkit::BankSet(230, democontent::bank::FontBank(8, 8, 8));
    app.airplaneShape_ = sys::Array<game::ShapeDataPtr>(kShapeIndex + 1);
    app.airplaneShape_[kShapeIndex] = gametest::BoxShape(32, 16);
    app.creatureShape_ = sys::Array<game::ShapeDataPtr>(kShapeIndex + 1);
    app.creatureShape_[kShapeIndex] = gametest::BoxShape(40, 30);
    auto model = std::make_shared<game::AirplaneData>();
    model->name_ = orvel::String(u"Kite");
    model->speck_[game::AirplaneData::SPECK_AP] = 100;
    model->speck_[game::AirplaneData::SPECK_FUEL] = 100;
    mine_ = gametest::EmptyGroup(game::FieldGroup::TYPE_MY);
    enemies_ = gametest::EmptyGroup(game::FieldGroup::TYPE_ENEMY);
    battle_ = std::make_shared<BattleForm>();
    for (int32_t i = 0; i < kMembers; ++i) {
      auto fighter = std::make_shared<game::Fighter>();
      fighter->airplane_ = std::make_shared<game::Airplane>(model);
      fighter->UpdateStatus();
      fighter->status_ = fighter->statusMax_;
      fighter->SetArea(game::FieldUnit::AREA_SKY);
      auto pilot = std::make_shared<game::Character>(3);
      pilot->head_ = -1;
      pilot->omit_ = orvel::String(u"Ken");
      fighter->SetPilot(pilot);
      const auto unit = gametest::PlaceUnit(mine_, i, fighter, game::FieldUnit::TYPE_MEMBER);
      auto box = std::make_shared<game::StatusBox>(i);
      box->SetUnit(unit);
      app.statusBox_[static_cast<size_t>(i)] = box;
    }
    for (int32_t i = 0; i < kCreatures; ++i) {
      auto fighter = std::make_shared<game::Fighter>();
      fighter->creature_ = app.creatureData_[kCreature];
      fighter->UpdateStatus();
      fighter->SetDirection(game::Fighter::DIR_LEFT, true);
      targets_.push_back(gametest::PlaceUnit(enemies_, i, fighter, game::FieldUnit::TYPE_ENEMY));
    }
    // Set up by its own initialisation on top of the stack, over the sides
    // alone (no field adds enemies).
    app.field_.reset();
    battle_->groups_ = {mine_, enemies_};
    auto& forms = game::FormManager::GetInstance();
    forms.Push(battle_);
    forms.ExecuteInitAndFinish();
    battle_->script_.clear();
    battle_->state_ = BattleForm::STATE_COMMAND;
    battle_->activeUnit_ = mine_->units_[0];
    // The enemy side's camera as the start's slide leaves it.
    battle_->commandView_[BattleForm::GROUP_ENEMY]->camera_[game::Viewport::CAM_X] = 0;
    battle_->CreateOffscreens();
  }
  ~BattleFrameWorld() {
    battle_->DisposeOffscreens(false);
    AppData::GetInstance().statusBox_ = {};
    game::CommandBox::ResetForTest();
  }
  BattleFrameWorld(const BattleFrameWorld&) = delete;
  BattleFrameWorld& operator=(const BattleFrameWorld&) = delete;

  // What a command-phase frame starts from: a member's HP halved behind its
  // panel, a heal flashing on another, the notice just shown (with notice:
  // a notice takes the command box's input away).
  void Ready(bool notice = true) {
    AppData& app = AppData::GetInstance();
    const auto& fighter = mine_->units_[1]->fighter_;
    fighter->status_[game::Fighter::STATUS_AP] = 100;
    app.statusBox_[1]->Skip();
    fighter->status_[game::Fighter::STATUS_AP] = 50;
    app.statusBox_[2]->Effect(game::StatusBox::EFFTYPE_HEAL, nullptr);
    if (notice) battle_->SetNoticeMessage(orvel::String(u"Ken attacks"), false);
  }
  void Frame(orvel::Graphics& g) {
    battle_->Update();
    for (const auto& o : {battle_->offLeft_, battle_->offEnemy_, battle_->offscreen_}) o->Render();
    battle_->Draw(g);
  }
  bool Drawn() const { return battle_->offscreen_ && !battle_->offscreen_->IsEmpty(); }

  // The box chooses the first card of a hand of five, whose value the two
  // cards played before share; the strip holds every unit, its pictures
  // made. False when an entry has no picture.
  bool BoxAndStrip() {
    AppData& app = AppData::GetInstance();
    app.cards_.clear();
    for (int32_t i = 0; i < 5; ++i) {
      auto card = std::make_shared<game::Card>(i % 2 == 0 ? game::Card::TYPE_ATTACK : game::Card::TYPE_SKILL, 3 + i % 2);
      card->x_ = i * game::CommandBox::CARD_STEP;
      app.cards_.push_back(card);
    }
    app.AddCardLog(game::Card::TYPE_SKILL, 3);
    app.AddCardLog(game::Card::TYPE_ATTACK, 3);
    auto& box = game::CommandBox::GetInstance();
    box.SetMode(game::CommandBox::MODE_CARD);
    box.cardSelect_ = 0;
    battle_->showTurnObjects_ = true;
    battle_->pauseTurnObjects_ = true;
    battle_->turnObjects_.clear();
    for (const auto& group : battle_->groups_) {
      for (const auto& unit : group->units_) {
        if (!unit) continue;
        const auto slot = BattleForm::GetTurnOrderPosition(static_cast<int32_t>(battle_->turnObjects_.size()));
        battle_->turnObjects_.push_back({{slot[0], slot[1], BattleForm::TURNOBJSTATE_NORMAL, 0}, unit});
      }
    }
    for (const auto& entry : battle_->turnObjects_) {
      if (!battle_->GetUnitOrderImage(entry.unit, true)) return false;
    }
    return true;
  }
  static bool BoxCollectedCards() {
    for (const auto& area : game::CommandBox::GetInstance().touchBuffer_) {
      if (area.id == game::GameView::ID_CARD) return true;
    }
    return false;
  }

  // The first member attacks the creatures: in the close-up, it alone in
  // its view and they in theirs, each view's camera following its first
  // unit; else in the short form on the battle map. False when the demo
  // content has no trailing shot.
  bool Attack(bool closeUp) {
    for (const auto& kind : AppData::GetInstance().bulletData_) {
      if (kind && !kind->locusEffect_.IsNull() && kind->locusEffect_.Length() > 0 && kind->locusInterval_ > 0) {
        kinds_.push_back(kind);
      }
    }
    const auto& actor = mine_->units_[0];
    battle_->actUnit_ = actor;
    battle_->actTarget_ = targets_;
    battle_->state_ = closeUp ? BattleForm::STATE_BATTLE : BattleForm::STATE_BATTLE_FAST;
    if (closeUp) {
      battle_->ResetAllViewport();
      battle_->SetUnit(actor, true);
      for (const auto& t : targets_) battle_->AddUnit(t, false);
      battle_->UpdateViewportPosition();
      battle_->StartBattleViewport();
    }
    return !kinds_.empty();
  }
  // The shots that left their flight go, and fresh ones are fired until n
  // are in the air.
  void Reload(size_t n) {
    auto& bullets = AppData::GetInstance().bullets_;
    const bool fast = battle_->state_ == BattleForm::STATE_BATTLE_FAST;
    std::erase_if(bullets, [fast](const std::shared_ptr<Bullet>& b) {
      const bool flying = b->state_ == Bullet::STATE_SHOT || b->state_ == Bullet::STATE_FOLLOW;
      return !flying || (fast && b->hitFrame_ <= 0);
    });
    while (bullets.size() < n) Fire(fired_++);
  }
  // The shots the screen's pass queues for drawing: the visible views' in
  // the close-up, those of no view in the short form.
  int32_t QueuedBullets() {
    AppData& app = AppData::GetInstance();
    app.ClearZSortObjects(AppData::ZLIST_NORMAL);
    if (battle_->state_ == BattleForm::STATE_BATTLE) {
      for (const auto& view : battle_->viewportList_) {
        if (view && view->visible_) battle_->MakeZObjects(view);
      }
    } else {
      for (const auto& b : app.bullets_) {
        if (!b->view_) b->Render(0, 0);
      }
    }
    const auto& list = app.gameObjects_[AppData::ZLIST_NORMAL];
    int32_t queued = 0;
    for (int32_t i = 0; i < app.gameObjectSize_[AppData::ZLIST_NORMAL]; ++i) {
      if (list[i][AppData::GOBJP_TYPE] == AppData::GOBJTYPE_BULLET) ++queued;
    }
    app.ClearZSortObjects(AppData::ZLIST_NORMAL);
    return queued;
  }

 private:
  // Shot k of the member, by turns of kind, target and heading: in the
  // close-up from its body, a fan ahead of it; in the short form as that
  // form leaves a shot (no view, no landing, straight across the map) at
  // a point of its stretch to the target's body.
  void Fire(int32_t k) {
    const auto& from = mine_->units_[0]->fighter_;
    const auto& kind = kinds_[static_cast<size_t>(k) % kinds_.size()];
    const auto& target = targets_[static_cast<size_t>(k) % targets_.size()];
    const game::Fighter& f = *from;
    const float rotate = 90.0f + 8.0f * static_cast<float>(k % 5 - 2);
    const auto b = Bullet::Shot(from, target->fighter_, {target->fighter_}, sys::Array<int32_t>{100}, nullptr,
                                nullptr, sys::Array<int32_t>(), kind, static_cast<int32_t>(f.x_),
                                static_cast<int32_t>(f.y_), static_cast<int32_t>(f.h_), f.GetDepth(), f.dir_, rotate);
    if (battle_->state_ != BattleForm::STATE_BATTLE_FAST) return;
    b->view_.reset();
    b->collisionLand_ = false;
    b->followTraject_ = game::BulletData::TRAJECT_STRAIGHT;
    // Tilted down, from the sky at the ground.
    b->rotate_ = 135.0f;
    b->ChangeState(Bullet::STATE_FOLLOW);
    const auto at = battle_->GetEffectPosition(target, false).value_or(std::array<int32_t, 4>{});
    const int32_t stretch = std::max(1, static_cast<int32_t>(kApproach / b->speed_));
    const int32_t steps = 1 + k % stretch;
    const auto move = b->GetMoveVector();
    const auto n = static_cast<float>(steps);
    b->x_ = static_cast<float>(at[0]) - move[0] * n;
    b->y_ = static_cast<float>(at[1]) - move[1] * n;
    b->h_ = b->baseH_ = static_cast<float>(at[2]) - move[2] * n;
    b->depth_ = at[3];
    b->hitFrame_ = steps;
  }

  std::shared_ptr<game::FieldGroup> mine_, enemies_;
  std::vector<std::shared_ptr<game::FieldUnit>> targets_;
  std::vector<std::shared_ptr<game::BulletData>> kinds_;
  int32_t fired_ = 0;
  std::shared_ptr<BattleForm> battle_;
};

// The limit, and frames per second times the limit: how many frames fit in
// one logic frame (the counter prints as a rate, "/s").
void ReportLimit(benchmark::State& state, int64_t frames) {
  state.counters["limit_ms"] = kLimitMillis;
  state.counters["frames_in_limit"] =
      benchmark::Counter(static_cast<double>(frames) * kLimitMillis / 1000.0, benchmark::Counter::kIsRate);
}

void BM_BattleFrame(benchmark::State& state) {
  BattleFrameWorld world;
  orvel::Graphics g;
  g.Init();
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.Ready();
    state.ResumeTiming();
    world.Frame(g);
    ++frames;
  }
  g.Dispose(false);
  if (!world.Drawn()) {
    state.SkipWithError("the battle screen's offscreen holds no picture");
    return;
  }
  ReportLimit(state, frames);
}

void BM_BoxStripFrame(benchmark::State& state) {
  BattleFrameWorld world;
  if (!world.BoxAndStrip()) {
    state.SkipWithError("a strip entry has no card picture");
    return;
  }
  orvel::Graphics g;
  g.Init();
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.Ready(false);
    state.ResumeTiming();
    world.Frame(g);
    ++frames;
  }
  g.Dispose(false);
  if (!world.Drawn() || !BattleFrameWorld::BoxCollectedCards()) {
    state.SkipWithError("the battle screen drew no command box with its cards");
    return;
  }
  ReportLimit(state, frames);
}

// One strip card's size.
constexpr int32_t kCardW = 37;
constexpr int32_t kCardH = 16;

std::shared_ptr<orvel::Image> PlainImage(int32_t w, int32_t h, int32_t argb) {
  auto image = orvel::Image::CreateImage(w, h, orvel::Image::Format::ARGB32, orvel::Image::Filter::Default);
  sys::Array<int32_t> pixels(w * h);
  for (int32_t i = 0; i < w * h; ++i) pixels[i] = argb;
  image->SetARGBPixels(0, 0, w, h, pixels, 0);
  return image;
}

void BM_UnitOrderMask(benchmark::State& state) {
  BattleFrameWorld world;
  const auto picture = PlainImage(kCardW, kCardH, static_cast<int32_t>(0xFF102030u));
  const auto card = PlainImage(kCardW * 2, kCardH, static_cast<int32_t>(0xFFC0A040u));
  // Opaque but for a one-pixel border, as a card's window.
  auto mask = PlainImage(kCardW, kCardH, 0);
  sys::Array<int32_t> inner((kCardW - 2) * (kCardH - 2));
  for (int32_t i = 0; i < inner.Length(); ++i) inner[i] = static_cast<int32_t>(0xFFFFFFFFu);
  mask->SetARGBPixels(1, 1, kCardW - 2, kCardH - 2, inner, 0);
  for (auto _ : state) {
    BattleForm::MaskUnitOrderImage(*picture, *card, kCardW, 0, *mask, 0, 0, kCardW, kCardH);
    benchmark::ClobberMemory();
  }
  if (static_cast<uint32_t>(picture->GetARGBPixel(kCardW / 2, kCardH / 2)) != 0xFFC0A040u) {
    state.SkipWithError("the mask pass left the card's window unframed");
    return;
  }
  state.SetBytesProcessed(state.iterations() * kCardW * kCardH * 4);
}

void BM_UnitOrderMask_PeerMemcpy(benchmark::State& state) {
  std::vector<uint32_t> from(static_cast<size_t>(kCardW * kCardH), 0xFFC0A040u);
  std::vector<uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kCardW * kCardH * 4);
}

// A frame of the attack with state.range(0) shots in the air.
void AttackFrames(benchmark::State& state, bool closeUp) {
  const auto n = static_cast<size_t>(state.range(0));
  BattleFrameWorld world;
  if (!world.Attack(closeUp)) {
    state.SkipWithError("the demo content has no bullet that leaves a trail");
    return;
  }
  orvel::Graphics g;
  g.Init();
  for (int32_t t = 1; t <= kWarmUpFrames; ++t) {
    world.Reload(std::max<size_t>(1, n * static_cast<size_t>(t) / kWarmUpFrames));
    world.Frame(g);
  }
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.Reload(n);
    state.ResumeTiming();
    world.Frame(g);
    ++frames;
  }
  g.Dispose(false);
  const int32_t drawn = world.QueuedBullets();
  if (!world.Drawn() || drawn == 0) {
    state.SkipWithError("the battle screen drew no bullet");
    return;
  }
  ReportLimit(state, frames);
  state.counters["bullets_drawn"] = drawn;
  state.counters["effects"] = static_cast<double>(AppData::GetInstance().effectObjects_.size());
}

void BM_ShortFormFrame(benchmark::State& state) { AttackFrames(state, false); }
void BM_CloseUpFrame(benchmark::State& state) { AttackFrames(state, true); }

}  // namespace

BENCHMARK(BM_BattleFrame);
BENCHMARK(BM_BoxStripFrame);
BENCHMARK(BM_UnitOrderMask)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnitOrderMask_PeerMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShortFormFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloseUpFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
