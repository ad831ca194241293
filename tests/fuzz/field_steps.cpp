// The field map's step queue on random steps over a small random map with
// drops, enemies, map events and other teams: any operation of the queue,
// the one without a handler and numbers outside them too, each built by its
// builder with random numbers and the objects of its roles (the squad's and
// an enemy group's fighters and units, the field's chips, map events, found
// objects, texts, script rows, a quest, or none), a raw record for a number
// no builder makes, and now and then a record cut short; steps are queued
// before the first frame and between frames, at the end or at the head.
// Each frame runs the command box's own queue, then the step queue, then
// the notice's count and the lifting fog; an event's parked queue comes
// back once the queue is empty.
// Properties: every run of the queue returns and runs a step once at most;
// between runs no insertion point is left set; a step that ran in a run and
// is still queued after it is the head waiting for a later frame, or a
// check point that went to the back; never a step without a handler, and
// after a run that failed, never the step that failed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/RandomEventData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/game/LetterMap.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;
using game::AppData;
using game::FieldChip;
using game::FieldForm;
using game::Fighter;
using Entry = FieldForm::ScriptEntry;

// Frames run per input, and the most steps queued between two frames.
constexpr int32_t kFrames = 200;
constexpr int32_t kBatch = 12;
// Operations 0 to 48 are the queue's; the fuzzer also picks a few beyond.
constexpr int32_t kOperations = 49;
constexpr int32_t kSkills = 8;
constexpr int32_t kItems = 3;
constexpr int32_t kMapEvents = 4;
// The fog a revealed cell loses a frame.
constexpr int32_t kFogStep = 25;

std::shared_ptr<sys::VirtualClock>& TheClock() {
  static auto clock = std::make_shared<sys::VirtualClock>(5'000'000'000);
  return clock;
}

// The tables that stay across inputs: an aircraft model, skills (1 to 3
// an enchantment of one to three turns), the random events a unit meets,
// a creature, and events whose scripts do little.
void SetUpTables(AppData& app) {
  sys::Clock::Install(TheClock());
  orvel::ClockTime::ResetForTest();
  auto model = std::make_shared<game::AirplaneData>();
  model->id_ = 0;
  model->speck_[game::AirplaneData::SPECK_AP] = 100;
  model->speck_[game::AirplaneData::SPECK_FUEL] = 100;
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{model};

  sys::Array<std::shared_ptr<game::SkillData>> skills(kSkills);
  for (int32_t i = 0; i < kSkills; ++i) {
    auto skill = std::make_shared<game::SkillData>();
    skill->id_ = i;
    skill->name_ = orvel::String(u"Skill");
    skill->levels_ = game::IntArray{1, 10};
    skill->values_ = game::IntArray{10, 100};
    skill->fuels_ = game::IntArray{-1};
    skill->countsMax_ = game::IntArray{-1};
    if (i >= 1 && i <= 3) skill->enchantTurn_ = game::IntArray{i, i};
    skills[i] = skill;
  }
  app.skillData_ = skills;

  const auto row = [](int32_t id, int32_t flag, int32_t enchant, const char16_t* perUnit) {
    auto r = std::make_shared<game::RandomEventData>();
    r->id_ = id;
    r->flag_ = flag;
    r->enchant_ = enchant;
    r->attribute_ = -1;
    r->statusBoxEffect_ = -1;
    r->comments_ = sys::Array<orvel::String>{u"", perUnit};
    return r;
  };
  using RE = game::RandomEventData;
  sys::Array<std::shared_ptr<RE>> events(RE::ID_NONE + 1);
  events[RE::ID_THUNDER] = row(RE::ID_THUNDER, RE::FLAG_DAMAGE, -1, u"");
  events[RE::ID_HP] = row(RE::ID_HP, 0, -1, u"");
  events[RE::ID_FUEL] = row(RE::ID_FUEL, 0, -1, u"<0> <1>");
  events[RE::ID_OFFENSE_UP] = row(RE::ID_OFFENSE_UP, 0, 2, u"");
  events[RE::ID_BURN] = row(RE::ID_BURN, RE::FLAG_BAD, 99, u"");
  events[RE::ID_NONE] = row(RE::ID_NONE, 0, -1, u"");
  app.randomEventData_ = events;

  auto creature = std::make_shared<game::CreatureData>();
  creature->id_ = 0;
  creature->name_ = orvel::String(u"Wyvern");
  creature->status_ = game::IntArray(game::CreatureData::STATUS_END);
  for (int32_t s = 0; s < game::CreatureData::STATUS_END; ++s) creature->status_[s] = 4;
  creature->status_[game::CreatureData::STATUS_STEALTH] = 0;
  app.creatureData_ = sys::Array<std::shared_ptr<game::CreatureData>>{creature};

  sys::Array<std::shared_ptr<game::EventData>> scripts(3);
  for (int32_t i = 0; i < scripts.Length(); ++i) {
    scripts[i] = std::make_shared<game::EventData>();
    scripts[i]->id_ = i;
  }
  scripts[1]->execsScript_ = game::EventData::ReadScript(orvel::String(u"8,1&6,2"));
  app.eventData_ = scripts;
}

// A fresh game save, no event run, and item records 0 to 2 (2 money), each
// with an empty stack at qualities 0 to 2.
void SetUpStock(AppData& app) {
  app.sysSave_.reset();
  app.save_ = AppData::NewGameSave();
  // No event has run, so that an input plays the same whatever ran before.
  app.eventNum_ = game::IntArray(app.eventData_.Length());
  sys::Array<std::shared_ptr<game::ItemData>> records(kItems);
  app.items_.clear();
  app.itemIndexTable_ = sys::Array<game::IntArray>(kItems);
  for (int32_t id = 0; id < kItems; ++id) {
    auto record = std::make_shared<game::ItemData>();
    record->id_ = id;
    record->name_ = orvel::String(u"Potion");
    if (id == 2) record->category_ = game::ItemData::CATEGORY_GOLD;
    records[id] = record;
    game::IntArray qualities(3);
    for (int32_t q = 0; q < 3; ++q) {
      qualities[q] = static_cast<int32_t>(app.items_.size());
      auto stack = std::make_shared<game::Item>(record);
      stack->quality_ = q;
      stack->id_ = qualities[q];
      app.items_.push_back(stack);
    }
    app.itemIndexTable_[id] = qualities;
  }
  app.itemData_ = records;
}

std::shared_ptr<Fighter> PlaneFighter(const char16_t* name) {
  auto fighter = std::make_shared<Fighter>();
  fighter->airplane_ = std::make_shared<game::Airplane>(AppData::GetInstance().airplaneData_[0]);
  fighter->UpdateStatus();
  fighter->status_ = fighter->statusMax_;
  fighter->name_ = orvel::String(name);
  return fighter;
}

std::shared_ptr<Fighter> CreatureFighter() {
  auto fighter = std::make_shared<Fighter>();
  fighter->creature_ = AppData::GetInstance().creatureData_[0];
  fighter->UpdateStatus();
  return fighter;
}

std::shared_ptr<game::FieldUnit> Place(const std::shared_ptr<Fighter>& fighter,
                                       const std::shared_ptr<game::FieldGroup>& group, int32_t slot) {
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
  group->SetFrontUnit(unit, slot);
  fighter->unit_ = unit;
  return unit;
}

// What one input plays on: the map screen over its field, the squad, an
// enemy group on a cell, map events, a quest, other teams, and the objects
// the builders are given.
struct World {
  std::shared_ptr<game::Field> field;
  std::shared_ptr<FieldForm> form;
  std::shared_ptr<game::FieldGroup> enemies;
  std::vector<std::shared_ptr<Fighter>> fighters;
  std::vector<std::shared_ptr<game::FieldUnit>> units;
  std::vector<std::shared_ptr<game::MapEventData>> mapEvents;
  std::shared_ptr<game::Quest> quest;
};

World Build(Bytes& in) {
  AppData& app = AppData::GetInstance();
  World w;
  // Map events 0 to 3 of any type, in any state.
  app.mapEventData_ = sys::Array<std::shared_ptr<game::MapEventData>>(kMapEvents);
  for (int32_t i = 0; i < kMapEvents; ++i) {
    auto event = std::make_shared<game::MapEventData>();
    event->id_ = i;
    event->type_ = in.Below(5);
    event->state_ = in.Below(3);
    app.mapEventData_[i] = event;
    w.mapEvents.push_back(event);
  }

  auto area = std::make_shared<game::AreaData>();
  area->id_ = 0;
  area->type_ = in.Below(4) == 0 ? game::AreaData::TYPE_CHALLENGE : 0;
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area};
  auto stage = std::make_shared<game::StageData>();
  stage->area_ = 0;
  stage->timeLimit_ = in.Below(4);
  // Raids at a gauge of 100 or 200, or none.
  if (in.Below(2) == 0) stage->encount_ = game::IntArray{1, in.Below(2) == 0 ? 2 : -1};
  static const char kLetters[] = "oooo--=..SGEBRYUTD0123";
  const int32_t height = 1 + in.Below(4);
  const int32_t width = 1 + in.Below(6);
  std::vector<std::string> rows(static_cast<size_t>(height));
  for (auto& row : rows) {
    for (int32_t xi = 0; xi < width; ++xi) row.push_back(kLetters[in.Below(static_cast<int32_t>(sizeof(kLetters) - 1))]);
  }
  gametest::PutLetterMap(*stage, rows);
  w.field = std::make_shared<game::Field>();
  w.field->Init(area, stage);
  app.field_ = w.field;
  for (const auto& cell : w.field->cellList_) {
    if (in.Below(2) == 0) cell->blind_ = 0;
    if (cell->eventId_ == FieldChip::EVENT_DROP && in.Below(2) == 0) {
      auto drop = std::make_shared<game::DataPack>(app.itemData_[in.Below(kItems)]);
      drop->SetOption({in.Below(4), cell->xi_, cell->yi_, -1, in.Below(2)});
      cell->fieldDropItem_ = drop;
      stage->fieldDropItems_.push_back(drop);
    }
  }
  if (in.Below(3) == 0) {
    w.quest = std::make_shared<game::Quest>();
    w.quest->id_ = in.Below(8);
    w.quest->data_ = std::make_shared<game::QuestData>();
    w.quest->data_->advEventScript_ = game::EventData::ReadScript(orvel::String(u"8,1"));
    w.field->quest_ = w.quest;
  }

  w.form = std::make_shared<FieldForm>();
  app.frmField_ = w.form;
  w.form->field_ = w.field;
  game::CommandBox& box = game::CommandBox::GetInstance();
  w.form->cmdBox_ = &box;
  auto& squad = w.form->myGroup_;
  squad->Init(w.field, nullptr, game::FieldGroup::TYPE_MY);
  const int32_t members = in.Below(game::FieldGroup::UNIT_NUM + 1);
  for (int32_t slot = 0; slot < members; ++slot) {
    auto fighter = PlaneFighter(slot == 0 ? u"Ace" : u"Wing\tman");
    auto unit = Place(fighter, squad, slot);
    app.statusBox_[static_cast<size_t>(slot)] = std::make_shared<game::StatusBox>(slot);
    app.statusBox_[static_cast<size_t>(slot)]->SetUnit(unit);
    w.fighters.push_back(fighter);
    w.units.push_back(unit);
  }
  w.form->unit_ = squad->GetMainUnit();

  // The marker on a cell mostly, now and then off the map.
  if (!w.field->cellList_.empty() && in.Below(8) != 0) {
    const auto& cell = w.field->cellList_[static_cast<size_t>(in.Below(static_cast<int32_t>(w.field->cellList_.size())))];
    const auto centre = game::Field::GetCellCenter(cell->xi_, cell->yi_);
    w.form->unitX_ = centre[0];
    w.form->unitPosY_ = centre[1];
  } else {
    w.form->unitX_ = in.S16();
    w.form->unitPosY_ = in.S16();
  }

  w.enemies = std::make_shared<game::FieldGroup>();
  const auto enemyCell = w.field->cellList_.empty() ? nullptr : w.field->cellList_.front();
  w.enemies->Init(w.field, enemyCell, game::FieldGroup::TYPE_ENEMY);
  for (int32_t slot = in.Below(3); slot > 0; --slot) {
    auto fighter = CreatureFighter();
    w.units.push_back(Place(fighter, w.enemies, slot - 1));
    w.fighters.push_back(fighter);
  }
  if (enemyCell && in.Below(2) == 0) enemyCell->group_ = w.enemies;
  // A loose fighter and a unit without one.
  w.fighters.push_back(PlaneFighter(u"Stray"));
  w.units.push_back(std::make_shared<game::FieldUnit>());

  // Other teams on the squad's cell or elsewhere, in any state.
  for (int32_t t = in.Below(3); t > 0; --t) {
    auto team = std::make_shared<game::OtherTeam>();
    team->state_ = in.Below(4);
    team->unitX_ = in.Below(2) == 0 ? w.form->unitX_ : in.S8();
    team->unitPosY_ = in.Below(2) == 0 ? w.form->unitPosY_ : in.S8();
    team->group_ = std::make_shared<game::FieldGroup>();
    w.form->otherTeams_.push_back(team);
  }
  if (!w.form->otherTeams_.empty() && in.Below(2) == 0) app.challengeContact_ = w.form->otherTeams_.front();
  w.form->encountGauge_ = in.Below(4) * 50;
  return w;
}

// A number for an argument: -1, 0 or 1, a small one, or any 8-bit, 16-bit
// or 32-bit value (four bytes, high first).
int32_t Arg(Bytes& in) {
  switch (in.Below(5)) {
    case 0: return in.Below(3) - 1;
    case 1: return in.Below(40);
    case 2: return in.S8();
    case 3: return in.S16();
    default: {
      uint32_t value = 0;
      for (int32_t i = 0; i < 4; ++i) value = value << 8 | in.U8();
      return static_cast<int32_t>(value);
    }
  }
}

template <class T>
std::shared_ptr<T> Pick(Bytes& in, const std::vector<std::shared_ptr<T>>& from) {
  const int32_t n = static_cast<int32_t>(from.size());
  const int32_t at = in.Below(n + 1);
  return at == n ? nullptr : from[static_cast<size_t>(at)];
}

std::shared_ptr<FieldChip> Chip(Bytes& in, const World& w) {
  const int32_t rows = w.field->GetHeight();
  const int32_t columns = w.field->GetWidth();
  if (rows == 0 || columns == 0 || in.Below(6) == 0) return nullptr;
  const int32_t xi = in.Below(columns);
  return w.field->GetMapChip(xi, in.Below(rows));
}

std::shared_ptr<game::FieldGroup> Group(Bytes& in, const World& w) {
  switch (in.Below(4)) {
    case 0: return w.enemies;
    case 1: return w.form->myGroup_;
    case 2: return std::make_shared<game::FieldGroup>();
    default: return nullptr;
  }
}

std::shared_ptr<game::DataPack> Found(Bytes& in) {
  const auto& records = AppData::GetInstance().itemData_;
  const int32_t at = in.Below(kItems + 1);
  return at == kItems ? nullptr : std::make_shared<game::DataPack>(records[at]);
}

orvel::String Text(Bytes& in) {
  switch (in.Below(5)) {
    case 0: return orvel::String();
    case 1: return orvel::String(u"");
    case 2: return orvel::String(u"<co=0,112,192>敵</co>の襲撃");
    case 3: return orvel::String(u"a\tb<0>");
    default: return orvel::String(u"ﾁｪｯｸ");
  }
}

game::IntTable Rows(Bytes& in) {
  switch (in.Below(4)) {
    case 0: return game::IntTable();
    case 1: return game::IntTable(0);
    case 2: return game::EventData::ReadScript(orvel::String(u"8,1&6,2"));
    default: {
      const int32_t command = in.Below(64);
      return game::IntTable{game::IntArray{command, Arg(in)}};
    }
  }
}

// Queues one step: op's builder with random numbers and role objects, or a
// raw record; a few records are cut short, so that their handlers fail.
// Each value is read in its own statement, so that an input means the same
// steps whatever order a compiler gives to a call's arguments.
void Queue(Bytes& in, World& w) {
  FieldForm& form = *w.form;
  int32_t op = in.Below(kOperations + 4) - 1;
  if (op >= kOperations && in.Below(2) != 0) op = in.S16();
  if (op < 0 || op >= kOperations || in.Below(16) == 0) {
    const int32_t length = op >= 0 && op < kOperations ? 2 + in.Below(2) : 2 + in.Below(7);
    game::IntArray record(length);
    record[0] = op;
    for (int32_t i = 2; i < length; ++i) record[i] = Arg(in);
    form.AddScript(record);
    return;
  }
  switch (op) {
    case FieldForm::SCR_MOVE: {
      const int32_t x = Arg(in), y = Arg(in);
      const int32_t len = in.Below(3) == 0 ? -1 : Arg(in);
      form.AddScriptMove(x, y, len, in.Below(2) == 0);
      return;
    }
    case FieldForm::SCR_EVENT: form.AddScriptEvent(); return;
    case FieldForm::SCR_WAIT: form.AddScriptWait(Arg(in)); return;
    case FieldForm::SCR_GOAL: form.AddScriptGoal(); return;
    case FieldForm::SCR_MESSAGE: {
      const auto text = Text(in);
      form.AddScriptMessage(text, Arg(in));
      return;
    }
    case FieldForm::SCR_CLRMSG: form.AddScriptClearMessage(); return;
    case FieldForm::SCR_MSGWAIT: form.AddScriptMessageWait(Arg(in)); return;
    case FieldForm::SCR_MSGPUSH: form.AddScriptMessagePush(); return;
    case FieldForm::SCR_DAMAGE:
    case FieldForm::SCR_REPAIR: {
      const auto fighter = Pick(in, w.fighters);
      const int32_t value = Arg(in);
      if (op == FieldForm::SCR_DAMAGE) {
        form.AddScriptDamage(fighter, value);
      } else {
        form.AddScriptRepair(fighter, value);
      }
      return;
    }
    case FieldForm::SCR_EFFECT: {
      const auto fighter = Pick(in, w.fighters);
      const int32_t id = Arg(in), x = Arg(in), y = Arg(in), h = Arg(in), depth = Arg(in);
      form.AddScriptEffect(fighter, id, x, y, h, depth);
      return;
    }
    case FieldForm::SCR_SE: form.AddScriptSe(Arg(in)); return;
    case FieldForm::SCR_LANDING: form.AddScriptLanding(); return;
    case FieldForm::SCR_CAMERA: {
      const int32_t x = Arg(in), y = Arg(in), speed = Arg(in);
      form.AddScriptCamera(x, y, speed);
      return;
    }
    case FieldForm::SCR_ALTITUDE: form.AddScriptAltitude(Arg(in)); return;
    case FieldForm::SCR_EVENTMODE: form.AddScriptEventMode(Arg(in)); return;
    case FieldForm::SCR_EVENTSURPRISE: form.AddScriptEventSurprise(); return;
    case FieldForm::SCR_NOTICE: {
      const auto text = Text(in);
      const bool warn = in.Below(2) == 0;
      const auto found = Found(in);
      form.AddScriptNotice(text, warn, found, Arg(in));
      return;
    }
    case FieldForm::SCR_GETITEM: {
      const auto found = Found(in);
      const int32_t n = Arg(in);
      form.AddScriptGetItem(found, n, Chip(in, w));
      return;
    }
    case FieldForm::SCR_BATTLE: {
      const auto chip = Chip(in, w);
      form.AddScriptBattle(chip, Group(in, w));
      return;
    }
    case FieldForm::SCR_ERASE_EVENT: form.AddScriptEraseEvent(); return;
    case FieldForm::SCR_MAPEVENT_STATE: form.AddScriptMapEventState(Arg(in)); return;
    case FieldForm::SCR_COMMAND_BOX: {
      const int32_t mode = Arg(in), active = Arg(in), visible = Arg(in), init = Arg(in);
      form.AddScriptCommandBox(mode, active, visible, init);
      return;
    }
    case FieldForm::SCR_RANDOMEVENT_UNIT: {
      const auto unit = Pick(in, w.units);
      const int32_t id = Arg(in), value = Arg(in);
      form.AddScriptRandomEventUnit(unit, id, value);
      return;
    }
    case FieldForm::SCR_FIGHTER_STATE: {
      const auto fighter = Pick(in, w.fighters);
      form.AddScriptFighterState(fighter, Arg(in));
      return;
    }
    case FieldForm::SCR_SCREEN_EFFECT: {
      const int32_t type = Arg(in), wait = Arg(in);
      form.AddScriptScreenEffect(type, wait);
      return;
    }
    case FieldForm::SCR_ADD_ENCHANT: {
      const auto& records = AppData::GetInstance().itemData_;
      const auto item = in.Below(3) == 0 ? records[in.Below(kItems)] : nullptr;
      const auto from = Pick(in, w.fighters);
      const auto target = Pick(in, w.fighters);
      const int32_t skill = Arg(in), level = Arg(in);
      form.AddScriptAddEnchant(from, target, skill, level, item);
      return;
    }
    case FieldForm::SCR_DEL_ENCHANT: {
      const auto fighter = Pick(in, w.fighters);
      form.AddScriptDelEnchant(fighter, Arg(in));
      return;
    }
    case FieldForm::SCR_OPEN_MAPCHIP: {
      if (in.Below(2) == 0) {
        std::vector<std::shared_ptr<FieldChip>> chips;
        for (int32_t n = in.Below(4); n > 0; --n) chips.push_back(Chip(in, w));
        form.AddScriptOpenMapChip(chips, Arg(in));
        return;
      }
      const int32_t xi = Arg(in), yi = Arg(in), wait = Arg(in);
      form.AddScriptOpenMapChip(xi, yi, wait);
      return;
    }
    case FieldForm::SCR_ENCOUNT_GAUGE_UP: form.AddScriptEncountGaugeUp(Arg(in)); return;
    case FieldForm::SCR_RAID_ENEMY: form.AddScriptRaidEnemy(Group(in, w)); return;
    case FieldForm::SCR_ENCHANT: form.AddScriptEnchant(); return;
    case FieldForm::SCR_CONSUME_FUEL_MOVE: form.AddScriptConsumeFuelMove(); return;
    case FieldForm::SCR_PICK_ITEM: form.AddScriptPickItem(); return;
    case FieldForm::SCR_FOCUS: form.AddScriptFocus(Chip(in, w)); return;
    case FieldForm::SCR_ADV_EVENT: form.AddScriptAdvEvent(); return;
    case FieldForm::SCR_STATE: form.AddScriptState(Arg(in)); return;
    case FieldForm::SCR_ADD_AURAGAUGE: form.AddScriptAddAuraGauge(static_cast<float>(Arg(in)) / 16.0f); return;
    case FieldForm::SCR_BIND_EVENT: {
      const int32_t id = Arg(in), chara = Arg(in);
      form.AddScriptBindEvent(id, chara, Text(in));
      return;
    }
    case FieldForm::SCR_CHIP_SCRIPT: {
      const auto chip = Chip(in, w);
      form.AddScriptChipScript(chip, Rows(in));
      return;
    }
    case FieldForm::SCR_WAIT_CMDBOX: form.AddScriptWaitCommandBox(); return;
    case FieldForm::SCR_PASSAGE_TURN: form.AddScriptPassgeTurn(); return;
    case FieldForm::SCR_CHANGE_RESULT: form.AddScriptChangeResult(Arg(in)); return;
    case FieldForm::SCR_RESCUE: form.AddScriptRescue(in.Below(2) == 0 ? w.quest : nullptr); return;
    case FieldForm::SCR_CELL_JUMP: {
      const int32_t x = Arg(in), y = Arg(in);
      form.AddScriptCellJump(x, y);
      return;
    }
    case FieldForm::SCR_CHECKPOINT: form.AddScriptCheckPoint(Pick(in, w.mapEvents)); return;
    case FieldForm::SCR_CONTACT: form.AddScriptContact(); return;
    case FieldForm::SCR_CONTACT_MAP: {
      std::vector<std::array<int32_t, 2>> cells;
      for (int32_t n = in.Below(4); n > 0; --n) cells.push_back({in.S8(), in.S8()});
      form.AddScriptContactMap(cells);
      return;
    }
    case FieldForm::SCR_CONTACT_GIFT: form.AddScriptContactGift(); return;
    default: Check(false);
  }
}

// The operations the runner has a handler for.
bool Handled(int32_t op) { return op >= 0 && op < kOperations && op != FieldForm::SCR_FOCUS; }

// Every queued step, the parked queue's too, with its frame counter. The
// map holds the steps, so that a step made during a run never takes the
// place of one that left.
std::map<std::shared_ptr<Entry>, int32_t> Counters(const FieldForm& form) {
  std::map<std::shared_ptr<Entry>, int32_t> counters;
  for (const auto& e : form.script_) counters[e] = e->script[1];
  if (form.eventBackupScript_) {
    for (const auto& e : *form.eventBackupScript_) counters[e] = e->script[1];
  }
  return counters;
}

// One frame as the frame loop runs the queue, then the properties.
void Frame(World& w, bool decide) {
  FieldForm& form = *w.form;
  // The decide key moves a held notice on, as the key pass does.
  if (decide && form.noticeFrame_ >= 5 && form.noticeFrame_ <= 19) form.noticeFrame_ = 20;
  game::CommandBox::GetInstance().Update(false);
  const auto before = Counters(form);
  bool failed = false;
  try {
    form.ExecFieldScript();
  } catch (const std::exception&) {
    // A handler's failure passes on to the caller (a record cut short).
    failed = true;
  }
  Check(form.insertScriptIndex_ == -1);
  const auto head = form.script_.empty() ? nullptr : form.script_.front();
  for (const auto& [entry, counter] : Counters(form)) {
    const auto was = before.find(entry);
    // A step queued during the run starts at 0; a run runs a step once at
    // most.
    const int32_t start = was == before.end() ? 0 : was->second;
    Check(counter == start || counter == start + 1);
    const bool ran = counter != start;
    if (!Handled(entry->script[0])) Check(counter == 0);
    if (!ran || entry->script[0] == FieldForm::SCR_CHECKPOINT) continue;
    Check(!failed && entry == head);
  }
  form.UpdateNotice();
  // The fog of the cells being revealed lifts as the frame loop lifts it.
  for (const auto& cell : w.field->cellList_) {
    if (cell->blind_ >= 1 && cell->blind_ <= 99) cell->blind_ = std::max(cell->blind_ - kFogStep, 0);
  }
  if (form.script_.empty() && form.eventBackupScript_) form.UpdateEventFinish();
}

void TearDown(World& w) {
  w.form->Dispose();
  AppData& app = AppData::GetInstance();
  for (auto& box : app.statusBox_) box.reset();
  app.frmField_.reset();
  app.field_.reset();
  app.challengeContact_.reset();
  app.objects_.clear();
  app.popupScriptBuffer_.clear();
  app.popupMessages_.clear();
  app.delayEvents_.clear();
  game::CommandBox::ResetForTest();
  game::FormManager::ResetForTest();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  AppData& app = AppData::GetInstance();
  static const bool ready = (SetUpTables(app), true);
  static_cast<void>(ready);
  SetUpStock(app);
  game::Util::Randomize(in.U8());
  game::CommandBox::ResetForTest();
  World w = Build(in);
  for (int32_t n = in.Below(kBatch + 1); n > 0; --n) Queue(in, w);
  for (int32_t frame = 0; frame < kFrames; ++frame) {
    if (in.Done() && w.form->script_.empty() && !w.form->eventBackupScript_) break;
    if (!in.Done() && in.Below(4) == 0) {
      // Now and then in front of everything, as a dialog's answer puts
      // its steps.
      const bool front = in.Below(3) == 0;
      if (front) w.form->insertScriptIndex_ = 0;
      for (int32_t n = 1 + in.Below(3); n > 0; --n) Queue(in, w);
      if (front) w.form->insertScriptIndex_ = -1;
    }
    Frame(w, in.Below(2) == 0);
  }
  TearDown(w);
  return 0;
}
