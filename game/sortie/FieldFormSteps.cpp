// The field steps' handlers by operation.

#include "game/sortie/FieldForm.h"

namespace game {

// Picks a step's handler by the operation in script[0]. The other script slots are the step's
// arguments, and f counts the step's frames from 0. A handler that is done takes its own entry off
// the queue and returns kNext. One that returns kWait leaves the entry in place and is called
// again with a later f, so a new handler that forgets the removal would run again instead of
// making way.
FieldForm::StepEnd FieldForm::RunStep(ScriptEntry& entry, int32_t f) {
  switch (entry.script[0]) {
    case SCR_WAIT:
      // A wait of n holds the queue for n frames; the next step runs in the
      // frame after.
      if (f < entry.script[2]) return StepEnd::kWait;
      // With 3 in script[2], frames 0, 1 and 2 wait and the entry leaves at frame 3. Zero or a
      // negative count leaves at frame 0.
      RemoveScriptEntry(entry);
      return StepEnd::kNext;
    case SCR_MOVE: return StepMove(entry, f);
    case SCR_EVENT: return StepEvent(entry);
    case SCR_GOAL: return StepGoal(entry);
    case SCR_MESSAGE: return StepMessage(entry);
    case SCR_CLRMSG: return StepClearMessage(entry);
    case SCR_MSGWAIT: return StepMessageWait(entry, f);
    case SCR_MSGPUSH: return StepMessagePush(entry, f);
    // Damage and repair steps carry their values for the record; nothing
    // acts on them.
    case SCR_DAMAGE:
    // The entry still has to be taken off, or the steps queued behind it would not get their turn.
    case SCR_REPAIR:
      RemoveScriptEntry(entry);
      return StepEnd::kNext;
    case SCR_EFFECT: return StepEffect(entry);
    case SCR_SE: return StepSe(entry);
    case SCR_LANDING: return StepLanding(entry);
    case SCR_CAMERA: return StepCamera(entry, f);
    case SCR_ALTITUDE: return StepAltitude(entry);
    case SCR_EVENTMODE: return StepEventMode(entry);
    case SCR_EVENTSURPRISE: return StepEventSurprise(entry, f);
    case SCR_BATTLE: return StepBattle(entry);
    case SCR_ERASE_EVENT: return StepEraseEvent(entry);
    case SCR_MAPEVENT_STATE: return StepMapEventState(entry);
    case SCR_COMMAND_BOX: return StepCommandBox(entry);
    case SCR_SCREEN_EFFECT: return StepScreenEffect(entry, f);
    case SCR_ADD_ENCHANT: return StepAddEnchant(entry);
    case SCR_DEL_ENCHANT: return StepDelEnchant(entry);
    case SCR_OPEN_MAPCHIP: return StepOpenMapChip(entry, f);
    case SCR_CONSUME_FUEL_MOVE: return StepConsumeFuelMove(entry);
    case SCR_ADV_EVENT: return StepAdvEvent(entry, f);
    case SCR_STATE: return StepState(entry);
    case SCR_ADD_AURAGAUGE: return StepAddAuraGauge(entry);
    case SCR_BIND_EVENT: return StepBindEvent(entry, f);
    case SCR_WAIT_CMDBOX: return StepWaitCommandBox(entry);
    case SCR_CHANGE_RESULT: return StepChangeResult(entry);
    case SCR_RESCUE: return StepRescue(entry);
    case SCR_CELL_JUMP: return StepCellJump(entry, f);
    case SCR_NOTICE: return StepNotice(entry, f);
    case SCR_GETITEM: return StepGetItem(entry, f);
    case SCR_RANDOMEVENT_UNIT: return StepRandomEventUnit(entry);
    case SCR_FIGHTER_STATE: return StepFighterState(entry);
    case SCR_RAID_ENEMY: return StepRaidEnemy(entry, f);
    case SCR_ENCOUNT_GAUGE_UP: return StepEncountGaugeUp(entry);
    case SCR_ENCHANT: return StepEnchant(entry);
    case SCR_PICK_ITEM: return StepPickItem(entry, f);
    case SCR_CHIP_SCRIPT: return StepChipScript(entry, f);
    case SCR_PASSAGE_TURN: return StepPassageTurn(entry, f);
    case SCR_CHECKPOINT: return StepCheckPoint(entry, f);
    case SCR_CONTACT: return StepContact(entry, f);
    case SCR_CONTACT_MAP: return StepContactMap(entry, f);
    case SCR_CONTACT_GIFT: return StepContactGift(entry, f);
    // An operation without a case ends here with its entry still queued. The separate return value
    // lets the caller tell this from a step that waits or has ended, so a new operation needs its
    // own case above.
    default: return StepEnd::kNoHandler;
  }
}

}  // namespace game
