// The screen's life cycle as every screen type shares it: set-up, the
// common head of the update and the drawing's dispatch.

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/JThread.h"
#include "game/base/GameForm.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormAdventureResult.h"
#include "game/menus/SubFormAnalyze.h"
#include "game/menus/SubFormConsort.h"
#include "game/menus/SubFormFloorEdit.h"
#include "game/menus/SubFormImprove.h"
#include "game/menus/SubFormPrize.h"
#include "game/menus/SubFormPupil.h"
#include "game/menus/SubFormQuest.h"
#include "game/menus/SubFormRecruit.h"
#include "game/menus/SubFormReinforce.h"
#include "game/menus/SubFormSkill.h"
#include "game/menus/SubFormTool.h"
#include "game/menus/SubFormTown.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormTrial.h"
#include "game/menus/SubFormLobby.h"
#include "game/menus/SubFormTeam.h"
#include "game/menus/SubFormCompose.h"
#include "game/menus/SubFormPaint.h"
#include "game/menus/SubFormLogin.h"
#include "game/menus/SubFormMedalShop.h"
#include "game/menus/SubFormTrunk.h"
#include "game/menus/SubFormBelongings.h"
#include "game/menus/SubFormMinstrel.h"
#include "game/menus/SubFormBook.h"
#include "game/menus/SubFormSettings.h"
#include "game/menus/SubFormDebug.h"
#include "game/menus/SubFormLottery.h"
#include "game/menus/SubFormTraining.h"
#include "game/model/Fighter.h"

namespace game {

// Set-up goes in a fixed order: shared state is reset, the type's own set-up runs, the types that
// show a rendered picture get one, and the soft labels come last. The resets must stay ahead of
// the type switch, because a value the type's set-up puts into jingle_ or thState_ has to survive
// until Update reads it. Both exits return true, so the result tells a caller nothing about the
// type.
bool SubForm::Init() {
  MyFormBase::Init();
  frame_ = 0;
  th_.reset();
  // -1 stands for no jingle waiting; Update plays any other value once and puts -1 back.
  jingle_ = -1;
  thState_ = THSTATE_NONE;
  reserveBaseSave();
  switch (type_) {
    case TYPE_TALK: initTalk(); break;
    case TYPE_EVENT: initEvent(); break;
    case TYPE_NEWS: initNews(); break;
    case TYPE_DIALOG:
    case TYPE_WAIT:
    case TYPE_NO_MYMENU:
    case TYPE_DIALOG_MEDAL:
    case TYPE_DIALOG_STAMINA:
    case TYPE_DIALOG_MONEY:
    case TYPE_DIALOG_INSTALL: initDialogs(); break;
    case TYPE_MAIN_MENU:
    case TYPE_ACTION_MENU:
    case TYPE_SYSTEM_MENU:
    case TYPE_SAVE_MENU:
    case TYPE_TEAM_MENU:
    case TYPE_CHARA_COMMAND_MENU:
    case TYPE_PLANE_SORT_MENU:
    case TYPE_LOST_COMMAND_MENU: initMenus(); break;
    case TYPE_CREATE_PC:
    case TYPE_CREATE_PUPIL: initCreatePc(); break;
    case TYPE_LOGIN_NEWS: initLoginNews(); break;
    case TYPE_FLOOR_INFO: initFloorInfo(); break;
    case TYPE_WORK_SPEEDUP: initWorkSpeedup(); break;
    case TYPE_TANSEL_SHOP:
    case TYPE_TOWN_SHOP:
    case TYPE_PLANE_SHOP:
    case TYPE_WEAPON_SHOP:
    case TYPE_CUSTOM_SHOP:
    case TYPE_PAWN_SHOP:
    case TYPE_TOOL_SHOP: initShop(); break;
    case TYPE_BUY_PLANE_SELECT: initBuyPlane(); break;
    case TYPE_AIRPLANE_INFO:
    case TYPE_BOARD_AIRPLANE:
    case TYPE_IMPROVE_PLANE_SELECT:
    case TYPE_REPAIR_FINISH:
    case TYPE_SALE_PLANE_SELECT:
    case TYPE_PAINT_PLANE:
    case TYPE_COMPOSE_PLANE_SELECT:
    case TYPE_LOST_PLANE:
    case TYPE_TRUNK_PUSH_SELECT:
    case TYPE_TRUNK_POP_SELECT:
    case TYPE_SALE_PLANE_SELECT2: initPlaneInfo(); break;
    case TYPE_AIRPLANE_LIST:
    case TYPE_BOARD_AIRPLANELIST:
    case TYPE_SALEPLANE_LIST:
    case TYPE_TRUNK_PUSH_LIST:
    case TYPE_TRUNK_POP_LIST: initPlaneList(); break;
    case TYPE_EQUIP_PARTS:
    case TYPE_EQUIP_ARMS: initEquip(); break;
    case TYPE_GET_AIRPLANE:
    case TYPE_SALVAGE:
    case TYPE_ADD_FLOOR:
    case TYPE_NEW_FLOOR:
    case TYPE_NEW_LUNCH:
    case TYPE_NEW_TRAINING:
    case TYPE_GIFT:
    case TYPE_NEW_AIRPLANE:
    case TYPE_NEW_PARTS:
    case TYPE_PHOTO_BONUS:
    case TYPE_RECEIVED_INSTALLBONUS:
    case TYPE_WAIRO_GIFT:
    case TYPE_GUEST: initResult(); break;
    case TYPE_NOTICE:
    case TYPE_ARMS_SELECT:
    case TYPE_TARGET_SELECT:
    case TYPE_ESCAPE_SELECT:
    case TYPE_CARD_SELECT:
    case TYPE_CARD_REPAINT:
    case TYPE_CONTACT: initBattleMenu(); break;
    case TYPE_ADVENTURE_PLAN:
    // The plan of the arena shares the adventure's set-up, while the other arena screens are
    // spread over initChara and Arena, so the set-up of a type has to be looked up here and not
    // inferred from its name.
    case TYPE_ARENA_PLAN: initAdventurePlan(); break;
    case TYPE_FIELD_SELECT:
    case TYPE_STAGE_SELECT:
    case TYPE_NEW_FIELD:
    case TYPE_BELL_FIELD:
    case TYPE_BELL_STAGE:
    case TYPE_BELL_EXEC:
    case TYPE_CHALLENGE_AREA: initFieldSelect(); break;
    case TYPE_CHARA_INFO:
    case TYPE_CHARA_RECRUIT:
    case TYPE_CHARA_LAYOFF:
    case TYPE_CHARALIST:
    case TYPE_PILOT_SELECT:
    case TYPE_CHARA_JOB:
    case TYPE_MERCENARY_EXPIRED:
    case TYPE_PUPIL_SELECT:
    case TYPE_PUPIL_DELETE:
    case TYPE_USE_TOOL_CHARA:
    case TYPE_ARENA_CHARA_INFO: initChara(); break;
    case TYPE_TOWN:
    case TYPE_TOWN_GROWTH:
    // The helper is a temporary around this screen and is gone at the end of the statement, so
    // whatever the set-up must leave behind for later updates has to be stored outside the helper.
    // The same holds for the other braces calls below.
    case TYPE_TOWN_INFO: Town{*this}.init(); break;
    case TYPE_ARENA:
    case TYPE_ARENA_RESULT:
    case TYPE_ARENA_LOG:
    case TYPE_ARENA_REVANGE:
    // For this type GetPlane reads a list id as an index into ary1_ and takes the aircraft of that
    // entry's character. For the other types the same id selects among the owned, salvage and
    // trunk lists: 105 is index 5 of the salvage list there, but index 105 of ary1_ here.
    case TYPE_ARENA_AIRPLANE_INFO:
    case TYPE_ARENA_EXPLAIN: Arena{*this}.init(); break;
    case TYPE_TRIAL_LIST:
    case TYPE_TRIAL_RESULT:
    case TYPE_COMPENSATION: Trials{*this}.init(); break;
    case TYPE_LOBBY:
    case TYPE_FRIEND_INVITE: Lobby{*this}.init(); break;
    case TYPE_TEAM_INFO:
    case TYPE_TEAM_REGIST:
    case TYPE_EMBLEM_SELECT: Team{*this}.init(); break;
    case TYPE_COMPOSE_MENU:
    case TYPE_COMPOSE_PARTS_SELECT:
    case TYPE_COMPOSE_MATERIAL:
    case TYPE_COMPOSE_EXECUTE: Compose{*this}.init(); break;
    case TYPE_CHOOSE_PARTS_SE:
    case TYPE_CHOOSE_PARTS_ATTRIBUTE:
    case TYPE_PAINT_COLOR:
    case TYPE_PAINT_EXEC: Paint{*this}.init(); break;
    case TYPE_LOGIN:
    case TYPE_LOGIN_BONUS: Login{*this}.init(); break;
    case TYPE_MEDAL_SHOP:
    case TYPE_MEDAL_SHOP2: MedalShop{*this}.init(); break;
    case TYPE_TRUNK_ROOM: Trunk{*this}.init(); break;
    case TYPE_BELONGINGS:
    case TYPE_SWEEP_ITEM: Belongings{*this}.init(); break;
    case TYPE_MINSTREL: Minstrel{*this}.init(); break;
    case TYPE_SE_BOOK:
    case TYPE_AIRPLANE_BOOKLIST:
    case TYPE_ATTRIBUTE_CHART:
    case TYPE_AIRPLANE_BOOK:
    case TYPE_CREATURE_LIST:
    case TYPE_CREATURE_BOOK: Books{*this}.init(); break;
    case TYPE_CONFIG:
    case TYPE_MANUAL:
    case TYPE_SAVE:
    case TYPE_AUTO_SAVE: Settings{*this}.init(); break;
    case TYPE_DEBUG_TIMEADVANCE:
    case TYPE_ITEM_TEST:
    case TYPE_JOB_TEST: Debug{*this}.init(); break;
    case TYPE_LOTTERY_SELECT:
    case TYPE_LOTTERY: Lottery{*this}.init(); break;
    case TYPE_IMPROVE_PLANE:
    case TYPE_WORKSHOP_START:
    case TYPE_IMPROVE_CONFIRM:
    case TYPE_IMPROVE_FINISH:
    case TYPE_REINFORCE_CONFIRM:
    case TYPE_ANALYZE_CONFIRM:
    // Improve has no data member but its reference to the screen, so one built later around the
    // same screen finds the state this one left.
    case TYPE_LVUP_TECHNOLOGY_CONFIRM: Improve{*this}.init(); break;
    case TYPE_ANALYZE:
    case TYPE_ANALYZE_ITEM:
    case TYPE_ANALYZE_FINISH:
    case TYPE_LVUP_TECHNOLOGY_LIST:
    case TYPE_TECHNOLOGY_LVUP: Analyze{*this}.init(); break;
    case TYPE_REINFORCE_PARTS_SELECT:
    case TYPE_REINFORCE_PARTS_ITEM:
    case TYPE_REINFORCE_PARTS:
    case TYPE_REINFORCE_REMOVE:
    case TYPE_REINFORCE_FINISH: Reinforce{*this}.init(); break;
    case TYPE_QUEST_LIST:
    case TYPE_QUEST_INFO:
    case TYPE_QUEST_PRIZE: Quests{*this}.init(); break;
    case TYPE_ADVENTURE_RESULT:
    case TYPE_ADV_SPECIAL_BONUS: AdventureResult{*this}.init(); break;
    case TYPE_TRAINING:
    case TYPE_RANKUP:
    case TYPE_POWERUP_CHARA_PLAN:
    case TYPE_POWERUP_CHARA_EXEC:
    case TYPE_LUNCH_SELECT: Training{*this}.init(); break;
    case TYPE_PUPIL_SELECT_LIST:
    case TYPE_PUPIL_DELETE_LIST:
    case TYPE_PUPIL_MANAGER: Pupils{*this}.init(); break;
    case TYPE_RECRUIT_LIST:
    case TYPE_MERCENARY_REQUIRE:
    case TYPE_EMPLOY:
    case TYPE_CONTRACT_CONTINUE: Recruit{*this}.init(); break;
    case TYPE_CONSORT_SELECT:
    case TYPE_FIGHTER_STATUS_LIST:
    case TYPE_FIGHTER_STATUS:
    case TYPE_CONSORT_RESULT:
    case TYPE_ESTIMATE_BONUS: Consorts{*this}.init(); break;
    case TYPE_EQUIP_SKILL:
    case TYPE_ACQUIRE_SKILL:
    case TYPE_JOB_SELECT:
    case TYPE_SKILL_SELECT:
    case TYPE_ACQUIRE_SKILL_TRY:
    case TYPE_SKILL_CHARA: Skills{*this}.init(); break;
    case TYPE_USE_INVENTORY_SELECT:
    case TYPE_EQUIP_ITEM:
    case TYPE_INVENTORY_SELECT:
    case TYPE_USE_TOOL_SELECT:
    case TYPE_USE_TOOL: Tools{*this}.init(); break;
    case TYPE_FLOOR_EDIT:
    case TYPE_FLOOR_BUILD:
    case TYPE_CREATE_FLOOR_SELECT:
    case TYPE_BUILD_CONFIRM:
    case TYPE_BUILD_FINISH: FloorEdit{*this}.init(); break;
    case TYPE_DECORATION_INFO:
    case TYPE_RATING_UP:
    case TYPE_ACQUIRE_DECORATION:
    case TYPE_ENDING: Prize{*this}.init(); break;
    // A type without a case is no error: it gets no set-up of its own, yet still receives its soft
    // labels and a true result. A new type that needs set-up must therefore be added above, as
    // nothing reports its absence.
    default: break;
  }
  // --- the offscreen picture ---
  // The stage lists' mini map, the ceremonies' stage and the workshop's
  // scene are rendered into the screen's picture by its own hooks.
  switch (type_) {
    case TYPE_STAGE_SELECT:
    case TYPE_BELL_STAGE:
    case TYPE_CHALLENGE_AREA:
    case TYPE_RATING_UP:
    case TYPE_ENDING:
    case TYPE_ACQUIRE_DECORATION:
    case TYPE_TECHNOLOGY_LVUP:
      // A screen set up a second time still holds its earlier picture, which is disposed of before
      // the pointer is overwritten.
      if (offscreen_) offscreen_->Dispose();
      // The three callbacks capture this screen by pointer, so the picture must not be rendered
      // once the screen is destroyed.
      offscreen_ = orvel::Offscreen::CreateOffscreen(
          [this](orvel::Graphics& g, orvel::Offscreen& o) { return DynamicRender(g, o); },
          [this](orvel::Graphics& g, orvel::Offscreen& o) { return StaticRender(g, o); },
          [this](int32_t& w, int32_t& h, int32_t& format, int32_t& filter) { GetLayoutMethod(w, h, format, filter); },
          0, 1);
      // The stage lists' first mini map is ready for the first repaint; the
      // application renders every picture again after each update.
      if (type_ == TYPE_STAGE_SELECT || type_ == TYPE_BELL_STAGE || type_ == TYPE_CHALLENGE_AREA) {
        // initFieldSelect has already run for these three types, so the picture is rendered from a
        // screen that is set up. Moving the picture's creation above the first switch would lose
        // that.
        offscreen_->Render();
      }
      break;
    default: break;
  }
  // --- end of the offscreen picture ---
  switch (type_) {
    // These take their labels from their first update.
    case TYPE_SE_BOOK:
    case TYPE_LOGIN_BONUS:
    case TYPE_CHARA_COMMAND_MENU:
    case TYPE_ESTIMATE_BONUS:
    case TYPE_ATTRIBUTE_CHART:
    case TYPE_LOST_COMMAND_MENU: return true;
    default: break;
  }
  // The labels are set after the type's set-up, so they can depend on what it prepared.
  SetSoftlabel();
  return true;
}

// Raises the base form's ReserveAutoSave when the type's configuration row asks for it. Nothing is
// saved here, and the flag is never lowered here, so a type that does not ask leaves an earlier
// reservation standing.
void SubForm::reserveBaseSave() const {
  if (type_ < 0 || type_ >= configData_.Length()) return;
  const IntArray& row = configData_[type_];
  // Column 5 is the sixth entry, so a row of five or fewer has none and counts as not asking. The
  // null test has to come before the length is read.
  if (row.IsNull() || row.Length() <= 5 || row[5] != 1) return;
  const auto forms = FormManager::GetInstance().GetForms();
  // The reservation is made only if the first form in the manager's list is the game form; under
  // any other base, or with no form at all, the request is dropped.
  if (forms.empty() || !forms[0] || forms[0]->GetId() != AppData::FORMID_GAME) return;
  if (auto* base = dynamic_cast<GameForm*>(forms[0].get())) base->ReserveAutoSave = true;
}

// Runs the steps common to the types and then hands over to updateFirstLink. The wait and a
// running worker can end the update early with true, in which case the pending jingle and the
// chain are left for a later update.
bool SubForm::Update() {
  MyFormBase::Update();
  untilActiveHide_ = false;
  // The marks are raised even while wait_ holds the screen, since this comes before that return.
  // Clearing the list afterwards means each entry is raised once, and its target must still exist
  // at this point.
  for (const auto& mark : drawnReads_) *mark = true;
  drawnReads_.clear();
  // A wait of n holds back n - 1 updates. With 3, two updates redraw and return with 2 and 1 left,
  // and the third redraws, reaches 0 and carries on. A wait of 1 only forces a redraw.
  if (wait_ >= 1) {
    FormManager::GetInstance().DrawAllForms();
    --wait_;
    if (wait_ > 0) return true;
  }
  AppData& app = AppData::GetInstance();
  // The music is noted once, in the first update that gets past the wait, so later changes of
  // music do not overwrite it.
  if (!checkBackupBgm_) {
    checkBackupBgm_ = true;
    backupBgm_ = app.GetBgm();
  }
  // The counter returns to 0 one step below the largest signed 32-bit value, so the increment
  // cannot overflow and turn it negative.
  loopCounter_ = loopCounter_ == 2147483646 ? 0 : loopCounter_ + 1;
  // The common banks' animations move once per update.
  if (const auto& res = app.resCom_) {
    for (const int32_t bank : {1, 2}) {
      // The length is tested before the bank is indexed, and a bank that is out of range or null
      // is passed over.
      if (bank < res->seb.Length() && res->seb[bank]) res->seb[bank]->Frame();
    }
  }
  // This stands before the worker's early return, so the status panels go on being redrawn while a
  // request runs.
  if (StatusPanelsChanged(app)) FormManager::GetInstance().DrawAllForms();
  // A talk window drops the input of its first 299 ms, so a tap that
  // closed the window before it does not also page this one.
  if (touchInvalidTime_ != 0 && orvel::JSystem::CurrentTimeMillis() - touchInvalidTime_ <= 299) {
    orvel::Canvas::GetInstance().ClearKeyBuffer();
  }
  if (thState_ != THSTATE_NONE) {
    // The abort key is tested before the mode, so it also reaches the lottery's sample draw, which
    // does not return here and goes on to the chain.
    if (thState_ == THSTATE_RUN) {
      // The abort key fails every running request at once, so the worker
      // ends without waiting for a time-out.
      if (app.IsPushSoftLabel(AppData::SOFT_ABORT)) orvel::Http::Interrupt();
      // The lottery's sample draw animates while its worker runs.
      if (thMode_ != THMODE_LOTTERY_SAMPLE) return true;
    } else if (const std::optional<bool> ended = handleWorkerResult()) {
      // A value from the handler becomes the result of this update; an empty one lets the update
      // continue with the jingle and the chain.
      return *ended;
    }
  }
  // The request is cleared as soon as it is played, so it sounds once. One made while a worker
  // blocks the update stays pending until the update gets this far.
  if (jingle_ != -1) {
    app.PlayJingle(jingle_, 20);
    jingle_ = -1;
  }
  return updateFirstLink();
}

// Tells whether a panel needs repainting, stopping at the first reason found. It only compares and
// does not refresh status_, so a difference is reported again on each call until the box's stored
// values are brought up to date elsewhere.
bool SubForm::StatusPanelsChanged(const AppData& app) {
  for (const auto& box : app.statusBox_) {
    if (!box || !box->unit_ || !box->unit_->fighter_) continue;
    // A running effect counts as a change even when the numbers agree, because its animation needs
    // the redraw.
    if (box->effect_ || box->effType_ != -1 || box->shockFrame_ != -1) return true;
    const Fighter& fighter = *box->unit_->fighter_;
    for (size_t k = 0; k < StatusBox::STATUSTABLE.size(); ++k) {
      const int32_t id = StatusBox::STATUSTABLE[k];
      // Entry 3 is compared with the durability, and its id from the table goes unused. The index
      // k pairs STATUSTABLE with status_, so reordering the table means moving this special case
      // too.
      const int32_t live = k == 3 ? fighter.GetDurability() : fighter.GetStatus(id);
      if (box->status_[k] != live) return true;
    }
  }
  return false;
}

}  // namespace game
