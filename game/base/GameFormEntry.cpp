// The base screen's entry work, run once per entry on the UI thread: what a
// sortie or an arena battle left behind is tidied and settled, the screen is
// prepared and the opening or the pub entered.

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/graphics/Offscreen.h"
#include "game/base/GameForm.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/core/ZExtension.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The battle team slots the character stands in are cleared; false when it
// stood in none.
bool LeaveBattleTeam(AppData& app, const std::shared_ptr<Character>& chara) {
  bool stood = false;
  for (auto& slot : app.battleTeam_) {
    if (slot && slot == chara) {
      slot.reset();
      stood = true;
    }
  }
  return stood;
}

void DropLastCharacter(AppData& app) {
  auto& list = app.characters_;
  auto shorter = sys::Array<std::shared_ptr<Character>>(list.Length() - 1);
  for (int32_t i = 0; i < shorter.Length(); ++i) shorter[i] = list[i];
  list = shorter;
}

// A consort of this character type stays after the sortie.
constexpr int32_t CONSORT_KEEPS_TYPE = 4;
// The cards of the hand in play; the base deals a short hand up to them.
constexpr size_t HAND_IN_PLAY = 5;

// Visiting pilots of a sortie stand at the end of the character list.
void SettleSortieHelpers(AppData& app) {
  const int32_t stageId = app.save_->ints[AppData::SAVEI_ADVENTURE_STAGE];
  std::shared_ptr<StageData> stage;
  if (stageId >= 0 && stageId < app.stageData_.Length()) stage = app.stageData_[stageId];
  if (stage && stage->IsChallenge()) {
    stage->achieveRatio_ = stage->CalcAchieveRatio();
    for (int32_t n = 0; n < 2 && app.characters_.Length() > 0; ++n) {
      if (!LeaveBattleTeam(app, app.characters_[app.characters_.Length() - 1])) break;
      DropLastCharacter(app);
    }
    app.battleTeam_.fill(nullptr);
  } else if (app.characters_.Length() > 0) {
    // A consort pilot who flew along goes home, unless it joined.
    const auto& last = app.characters_[app.characters_.Length() - 1];
    if (last && last->id_ == app.save_->ints[AppData::SAVEI_ADVENTURE_CONSORT] &&
        last->state_ != Character::STATE_MEMBER && last->type_ != CONSORT_KEEPS_TYPE) {
      LeaveBattleTeam(app, last);
      DropLastCharacter(app);
    }
  }
  try {
    app.AutoSave();
  } catch (const std::exception&) {
    // The return from a sortie goes on; the next save writes it again.
  }
}

// After a sortie the weapons are full again.
void RefillWeapons(AppData& app) {
  const auto refill = [](const PartsPtr& arms) {
    if (!arms || !arms->IsArms()) return;
    arms->advUseMax_ = 0;
    arms->useNum_ = arms->GetUseMax();
  };
  for (const auto* list : {&app.airplanes_, &app.salvageAirplanes_}) {
    for (const auto& plane : *list) {
      if (!plane || plane->parts_.IsNull() || plane->parts_.Length() < 2 || plane->parts_[1].IsNull()) continue;
      for (const auto& arms : plane->parts_[1]) refill(arms);
    }
  }
  for (const auto& parts : app.parts_) refill(parts);
}

// Only the shapes of the aircraft the player keeps stay loaded; the
// creatures of the sortie are forgotten.
void KeepOwnShapes(AppData& app) {
  std::vector<bool> marked(static_cast<size_t>(std::max(app.airplaneShape_.Length(), 0)), false);
  std::vector<int32_t> wanted;
  for (const auto* list : {&app.airplanes_, &app.salvageAirplanes_}) {
    for (const auto& plane : *list) {
      if (!plane) continue;
      const int32_t index = plane->GetShapeIndex();
      if (index < 0) continue;
      if (static_cast<size_t>(index) >= marked.size()) marked.resize(static_cast<size_t>(index) + 1, false);
      if (!marked[static_cast<size_t>(index)]) wanted.push_back(index);
      marked[static_cast<size_t>(index)] = true;
    }
  }
  for (int32_t i = 0; i < app.creatureShape_.Length(); ++i) app.creatureShape_[i] = nullptr;
  std::vector<int32_t> missing;
  for (int32_t i = 0; i < app.airplaneShape_.Length(); ++i) {
    if (!marked[static_cast<size_t>(i)]) app.airplaneShape_[i] = nullptr;
  }
  for (int32_t index : wanted) {
    if (index >= app.airplaneShape_.Length() || !app.airplaneShape_[index]) missing.push_back(index);
  }
  if (missing.empty()) return;
  IntArray indices(static_cast<int32_t>(missing.size()));
  for (size_t i = 0; i < missing.size(); ++i) indices[static_cast<int32_t>(i)] = missing[i];
  app.LoadShapeData(indices, IntArray());
}

// With the secretary's contract the resident brings a present: the first
// one more than 22.5 hours after the game began (the present flag itself
// after 18 hours), each later one 23 hours after the last was handed over.
void PrepareResidentPresent(AppData& app) {
  const int64_t now = AppData::GetTimeMillis();
  int64_t& flags = app.save_->lngs[AppData::SAVEL_FLAG];
  const int64_t created = app.save_->lngs[AppData::SAVEL_CREATE_TIME];
  if ((flags & AppData::FLAG_YARROW) != 0 && (flags & AppData::FLAG_PRESENT) == 0 && now - created > 64799999) {
    flags |= AppData::FLAG_PRESENT;
  }
  if ((flags & AppData::FLAG_PRESENT) == 0 || app.save_->ints[AppData::SAVEI_RESIDENT_PRESENT] != -1) return;
  int64_t& last = app.save_->lngs[AppData::SAVEL_LAST_PRESENT_TIME];
  if (last == -1) last = created;
  if (now - last <= 82799999) return;
  Util::Randomize(now);
  DataPack present;
  if (Util::Random(100) < 50) {
    const IntArray cash = app.RandomChoiceCashItem(false);
    if (cash.IsNull() || cash.Length() < 2 || cash[0] < 0 || cash[0] >= app.itemData_.Length()) return;
    present.Init(app.itemData_[cash[0]]).SetOption(cash[1]);
  } else {
    const auto egg = app.RandomChoiceEgg(false, false, false);
    if (!egg) return;
    present.Init(egg).SetOption(1);
  }
  app.save_->ints[AppData::SAVEI_RESIDENT_PRESENT] = AppData::PackElements(present);
}

}  // namespace

void GameForm::SettleShotDown(Airplane& plane, bool arena, bool durabilityUp) {
  if (arena) {
    plane.state_ = Airplane::STATE_NORMAL;
    plane.durability_ = std::max(plane.durability_, 1);
    return;
  }
  const int32_t full = plane.GetDurabilityMax(false);
  const int32_t count = std::max(plane.shootDownDamageCount_, 0);
  int32_t percent = 0;
  if (durabilityUp) {
    const auto& table = Airplane::SHOOTDOWN_DURABILITY_DOWN2;
    percent = table[std::min<size_t>(static_cast<size_t>(count), table.size() - 1)];
  } else {
    const auto& table = Airplane::SHOOTDOWN_DURABILITY_DOWN;
    percent = table[std::min<size_t>(static_cast<size_t>(count), table.size() - 1)];
  }
  const int32_t floorPercent = durabilityUp ? Airplane::SHOOTDOWN_DURABILITY_MIN2 : Airplane::SHOOTDOWN_DURABILITY_MIN;
  const int32_t lowest = full * floorPercent / 100;
  plane.durabilityMax_ = std::max(plane.durabilityMax_ - full * percent / 100, lowest);
  plane.durability_ = std::min(plane.durability_, plane.durabilityMax_);
  ++plane.shootDownCount_;
  ++plane.shootDownDamageCount_;
}

void GameForm::_init() {
  AppData& app = AppData::GetInstance();
  errFunc_ = 3;
  errLine_ = 1000;
  if (!app.save_) throw sys::InvalidOperationException(u"the base screen's entry needs a loaded game");
  BuildSeatTable();
  for (const auto& box : app.statusBox_) {
    if (box) box->SetUnit(nullptr);
  }
  app.ClearEffect3D();
  app.ClearEffectObjects();
  errLine_ = 1001;
  app.field_.reset();
  for (const auto& creature : app.creatureData_) {
    if (creature) creature->Unuse();
  }
  app.ReadyResource(false);
  errLine_ = 1002;
  const bool arena = app.save_->ints[AppData::SAVEI_IS_ARENA_BATTLE] == 1;
  const bool durabilityUp = (app.save_->lngs[AppData::SAVEL_FLAG] & AppData::FLAG_DURABILITY_UP) != 0;
  for (auto i = static_cast<int32_t>(app.airplanes_.size()) - 1; i >= 0; --i) {
    const auto plane = app.airplanes_[static_cast<size_t>(i)];
    if (!plane || plane->state_ != Airplane::STATE_FALL) continue;
    SettleShotDown(*plane, arena, durabilityUp);
    if (arena) continue;
    app.RemoveAirplane(plane);
    app.salvageAirplanes_.push_back(plane);
  }
  errLine_ = 1003;
  KeepOwnShapes(app);
  PrepareResidentPresent(app);
  const bool sortieEnded = app.save_->ints[AppData::SAVEI_ADVENTURE_RESULT] != -1;
  if (sortieEnded || arena) app.pubObjects_.clear();
  RefillWeapons(app);
  errLine_ = 1004;
  app.UpdateAcquireDecoration();
  app.UpdateStore();
  app.UpdateTrialEvents();
  errLine_ = 1005;
  if (!init_) {
    loopCounter_ = 0;
    frame_ = 0;
    fadeType_ = -1;
    app.objects_.clear();
    passersCount_ = 0;
    app.save_->lngs[AppData::SAVEL_BEGIN_TIME] = AppData::GetTimeMillis();
    init_ = true;
  }
  while (app.cards_.size() < HAND_IN_PLAY) {
    const sys::Array<int32_t> dealt = CommandBox::MakeCard();
    app.cards_.push_back(std::make_shared<Card>(dealt[0], dealt[1]));
  }
  errLine_ = 1006;
  app.UpdateGuestChara(true);
  app.UpdateFreeMercenary();
  app.UpdateCampaigns();
  UpdatePubObjects();
  errLine_ = 1007;
  PlaceCameras();
  makeMenu();
  errLine_ = 1008;
  if (openPub_) {
    ChangeState(STATE_OPEN);
  } else {
    app.UpdateGuerrillaField(true);
    ChangeState(STATE_PUB);
  }
  loopCounter_ = 0;
  select_ = 0;
  frame_ = 0;
  sweepWait_ = 0;
  rackMoneyCount_ = 0;
  app.objects_.clear();
  ZExtension::SetEnable(true);
  openWait_ = 2;
  errLine_ = 1009;
  app.UpdateQuest(false);
  UpdateStamina();
  errLine_ = 1010;
  int32_t& money = app.save_->ints[AppData::SAVEI_DEPATURE_MONEY];
  if (money > 0) app.AddMoney(money);
  int32_t& stamina = app.save_->ints[AppData::SAVEI_DEPATURE_STAMINA];
  if (stamina > 0) app.AddStamina(stamina);
  money = 0;
  stamina = 0;
  app.UpdateUsingItems(false);
  errLine_ = 1011;
  if (sortieEnded) SettleSortieHelpers(app);
  errLine_ = 1012;
  app.battleArenaResult_ = -1;
  if (arena) ++app.save_->ints[AppData::SAVEI_ARENA_COUNT];
  app.save_->ints[AppData::SAVEI_IS_ARENA_BATTLE] = 0;
  if (arena) app.AutoSave();
  errLine_ = 1013;
  lastGameViewWidth_ = gameViewWidth();
  lastGameViewHeight_ = gameViewHeight();
  if (const auto atlases = orvel::ImageAtlasManager::GetInstance(); atlases && atlases->GetAtlasCount() > 0) {
    atlases->Compaction(0);
  }
  errLine_ = 1014;
  MakeOffscreen();
  errFunc_ = -1;
}

void GameForm::MakeOffscreen() {
  // Only offscreen_ holds the picture and Finish disposes it, so its
  // callbacks never run after this form is gone.
  orvel::IApplication::RunOnUiThread(
      [this] {
        if (offscreen_) offscreen_->Dispose();
        offscreen_.reset();
        offscreen_ = orvel::Offscreen::CreateOffscreen(
            [this](orvel::Graphics& g, orvel::Offscreen& o) { return DynamicRender(g, &o); }, nullptr,
            [this](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { GetLayoutMethod(w, h, f, m); }, 0, 1);
      },
      true);
}

}  // namespace game
