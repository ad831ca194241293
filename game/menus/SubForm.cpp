#include "game/menus/SubForm.h"

#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JThread.h"
#include "game/base/HarvestPanel.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/CreatureData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubFormImprove.h"
#include "game/menus/SubFormReinforce.h"
#include "game/model/ArenaLog.h"
#include "game/model/DelayEvent.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// A mark is cleared only where the player has also seen the thing.
template <class Table>
void ClearSeenNew(const Table& table) {
  for (const auto& record : table) {
    if (record && record->new_ && record->read_) record->new_ = false;
  }
}

// Both marks of every seen record go.
template <class T>
void ClearSeen(const sys::Array<std::shared_ptr<T>>& table) {
  for (const auto& record : table) {
    if (record && record->read_) {
      record->new_ = false;
      record->read_ = false;
    }
  }
}

}  // namespace

SubForm::SubForm() : SubForm(TYPE_TALK) {}

String SubForm::GetScreenName() const { return GetTypeName() + u"-" + orvel::JString::ValueOf(type_); }

SubForm::SubForm(int32_t type) : MyFormBase(AppData::FORMID_SUB), type_(type) { untilActiveHide_ = true; }

SubForm::SubForm(int32_t type, int32_t x, int32_t y) : MyFormBase(AppData::FORMID_SUB), type_(type), x_(x), y_(y) {
  untilActiveHide_ = true;
}

SubForm::~SubForm() {
  // A run still held is detached before any field goes, so that a worker
  // inside WithScreen never sees a screen in destruction.
  threadFrame_.Release();
}

bool SubForm::Finish() {
  // A worker still running is let go: its outcome has no screen to go to.
  if (th_) ThreadInterrupt();
  // The selection screens of the battle keep the game view's touch effects.
  if (type_ < TYPE_SKILL_SELECT || type_ > TYPE_TARGET_SELECT) MyFormBase::Finish();
  AppData& app = AppData::GetInstance();
  releaseOwned(app);
  recordInventory(app);
  Improve{*this}.finish();
  Reinforce{*this}.finish();
  if (type_ == TYPE_LOST_PLANE) {
    app.ClearTouchGuide(AppData::TGUIDE_LOST_PURCHASE);
    app.ClearTouchGuide(AppData::TGUIDE_LOST_MEDALGET);
  }
  clearNewMarks(app);
  clearMarksOverMainScreen(app);
  if (delayEvent_) {
    const auto event = delayEvent_;
    delayEvent_.reset();
    if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = event->chara_;
    app.ExecuteScript(event->script_, true, event->args_, event->argi_, event->line_);
  }
  if (checkBackupBgm_ && backupBgm_ != -1 && isEndlessTrack(app, backupBgm_)) app.PlayBgm(backupBgm_);
  return true;
}

void SubForm::releaseOwned(AppData& app) {
  for (auto it = resEvents_.rbegin(); it != resEvents_.rend(); ++it) {
    if (*it) (*it)->Dispose();
    it->reset();
  }
  resEvents_.clear();
  if (offscreen_) offscreen_->Dispose();
  offscreen_.reset();
  if (type_ == TYPE_ARENA_LOG || type_ == TYPE_LOBBY) {
    if (app.resLobby_) app.resLobby_->Dispose();
    app.resLobby_.reset();
  } else if (type_ == TYPE_LOTTERY) {
    if (app.resLottery_) app.resLottery_->Dispose();
    app.resLottery_.reset();
  }
  for (auto* image : {&imgTmp_, &hangarImage_}) {
    if (*image) (*image)->Dispose();
    image->reset();
  }
  for (const auto& image : floorEditImage_) {
    if (image) image->Dispose();
  }
  floorEditImage_.clear();
  if (harvestPanel_) harvestPanel_->Dispose();
}

// A plan's slots only reserve their items (SubFormAdventurePlan.cpp), so
// the stock is whole already: the close keeps what was chosen for the next
// plan and gives its reservations up with the screen.
void SubForm::recordInventory(AppData& app) const {
  if ((type_ != TYPE_ARENA_PLAN && type_ != TYPE_ADVENTURE_PLAN) || !enableInventory_) return;
  const int32_t rows = adventureInventory_.IsNull() ? 0 : adventureInventory_.Length();
  app.advInventoryRecord_ = IntArray(rows);
  for (int32_t i = 0; i < rows; ++i) app.advInventoryRecord_[i] = adventureInventory_[i][0];
}

void SubForm::clearNewMarks(AppData& app) const {
  switch (type_) {
    case TYPE_QUEST_LIST: ClearSeenNew(app.questList_); break;
    case TYPE_SE_BOOK: ClearSeenNew(app.specialEffectData_); break;
    case TYPE_LUNCH_SELECT: ClearSeenNew(app.itemData_); break;
    case TYPE_CREATE_FLOOR_SELECT: ClearSeen(app.floorData_); break;
    case TYPE_CREATURE_LIST:
      for (const auto& creature : app.creatureData_) {
        if (creature && !creature->Check(CreatureData::FLAG_HIDE) && creature->photoNew_ && creature->photoRead_) {
          creature->photoNew_ = false;
        }
      }
      break;
    case TYPE_ARENA_LOG:
      for (const auto& list : app.arenaLog_) {
        for (const auto& log : list) {
          if (log && log->read_) log->new_ = false;
        }
      }
      break;
    default: break;
  }
}

void SubForm::clearMarksOverMainScreen(AppData& app) const {
  const FormManager& forms = FormManager::GetInstance();
  const int32_t index = forms.GetFormIndex(this);
  // At the bottom, or not on the stack: there is no screen below to ask.
  if (index <= 0) return;
  const auto below = forms.GetForm(index - 1);
  if (!below || below->GetId() == AppData::FORMID_SUB) return;
  ClearSeen(app.itemData_);
  ClearSeen(app.airplaneData_);
  ClearSeen(app.partsData_);
  ClearSeen(app.floorData_);
  ClearSeen(app.skillData_);
}

bool SubForm::isEndlessTrack(const AppData& app, int32_t bgm) {
  const auto& bank = app.resSound_;
  if (!bank || bgm < 0 || bgm >= bank->sound.Length() || !bank->sound[bgm]) return false;
  return bank->sound[bgm]->GetLoop() == orvel::SoundPlayer::LOOP_INFINITY;
}

bool SubForm::Resume() {
  MyFormBase::Resume();
  return true;
}

int32_t SubForm::GetHashCode() const { return MyFormBase::GetHashCode(); }

String SubForm::ToString() const { return String(u"SubForm:") + orvel::JString::ValueOf(type_); }

}  // namespace game
