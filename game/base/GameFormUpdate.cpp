// The base screen's life cycle and frame update: the entry through the
// worker, the scene fades and soft keys, the logic updates of a frame and
// the opening after the title screen.

#include <algorithm>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/AppEvent.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchComponent.h"
#include "framework/graphics/Offscreen.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/GameFormWorker.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"

namespace game {

namespace {

// Counters wrap from 2147483646 back to 0.
int32_t Next(int32_t counter) { return counter >= 2147483646 ? 0 : counter + 1; }

// Every this many entries the notification invitation shows again while
// notifications stay off.
constexpr int32_t PUSH_INTRO_PERIOD = 17;

// The two instants fall on one calendar day of the player's zone.
bool SameDay(AppData& app, int64_t a, int64_t b) {
  const IntArray x = app.GetCalendar(a, true);
  const IntArray y = app.GetCalendar(b, true);
  return x[0] == y[0] && x[1] == y[1] && x[2] == y[2];
}

}  // namespace

bool GameForm::Init() {
  MyFormBase::Init();
  if (!orvel::Config::DEBUG) {
    apdat_->frmBoot_.reset();
    apdat_->frmTitle_.reset();
  }
  keyInvalidWait_ = 2;
  // Starts the worker that runs _init on the UI thread; Update does little more than count frames
  // until it ends.
  ThreadStart(THMODE_INIT);
  pushIntro_ = false;
  if (orvel::OrvelPlugin::CheckNotification()) return true;
  // Reached only while notifications are off, so entries with them on don't advance the counter.
  // It is saved at once to survive a restart.
  pushIntro_ = CountPushIntro(apdat_->sysSave_->ints[AppData::SYSSAVEI_PUSH_INTRO_CNT]);
  apdat_->SaveSystem();
  return true;
}

// Due when the counter stands at 0. Counting runs 0 to 16 and then back to 0, so from a fresh
// counter entries 1, 18 and 35 are due. A negative or too large stored count is brought back into
// range without being due, unless adding one leaves it in range.
bool GameForm::CountPushIntro(int32_t& count) {
  const bool due = count == 0;
  ++count;
  if (count < 0 || count >= PUSH_INTRO_PERIOD) count = 0;
  return due;
}

bool GameForm::Finish() {
  MyFormBase::Finish();
  AppData& app = AppData::GetInstance();
  app.ClearPopupMessages();
  app.ClearEffectObjects();
  if (offscreen_) offscreen_->Dispose();
  offscreen_.reset();
  return true;
}

// Runs one frame: entry wait, fade, soft keys, then one or more logic updates. An earlier stage
// can end the frame, so the later ones don't see it.
bool GameForm::Update() {
  MyFormBase::Update();
  UpdateGameViewSize();
  UpdateNotifyValue();
  if (worker_ && worker_->mode == THMODE_INIT && worker_->state.load() == THSTATE_RUN) {
    // The worker sleeps until this count reaches INIT_DARK_FRAMES, so the entry would not finish
    // if these frames didn't count.
    worker_->initFrame.fetch_add(1);
    return true;
  }
  // A frame that ends under another screen has the next one on top run the
  // re-activation steps.
  sys::ScopeGuard leave([this] {
    if (!AppData::IsTopForm(this)) deactive_ = false;
  });
  errFunc_ = 1;
  errLine_ = 0;
  if (!apdat_->save_) {
    // The entry's own failure names the cause first.
    takeWorkerResult();
    throw sys::InvalidOperationException(u"the base screen runs without a loaded game");
  }
  const int32_t fps = FormManager::GetInstance().GetTargetFps();
  apdat_->PlayBgm(2);
  advanceRankPointNotice();
  auto& canvas = orvel::Canvas::GetInstance();
  // Game speed 1 doubles the updates in the pub, and a frame rate of 10 or less doubles them again
  // further down: both together make 4 per frame.
  int32_t repeat = state_ == STATE_PUB && apdat_->save_->ints[AppData::SAVEI_GAME_SPEED] == 1 ? 2 : 1;
  if (orvel::Config::DEBUG && canvas.CheckKeyState(orvel::Canvas::KEY_4)) {
    repeat = canvas.CheckKeyState(orvel::Canvas::KEY_5) ? 400 : 20;
  }
  // No logic update runs during a fade. Type 1 is the fade out, type 2 the fade in.
  if (fadeType_ != -1) {
    if (++fadeFrame_ < FADE_FRAMES) return true;
    fadeFrame_ = 0;
    if (fadeType_ == 1) {
      // The state changes at the end of the fade out, before the fade in starts. fadeType_ is
      // still 1 here, so ChangeState leaves the soft keys blank; they return below once no fade is
      // left.
      if (fadeState_ != -1) ChangeState(fadeState_);
      fadeState_ = -1;
    }
    fadeType_ = fadeNext_;
    fadeNext_ = -1;
    if (fadeType_ != -1) return true;
    SetStateSoftLabel(state_);
    return false;
  }
  bool result = true;
  if (keyInvalidWait_ <= 0 && updateSoftKeys(result)) return result;
  if (fps <= 10) repeat *= 2;
  repeat = std::max(repeat, 1);
  for (int32_t i = 0; i < repeat; ++i) {
    // An update may open another screen; the remaining repeats are then dropped.
    if (!AppData::IsTopForm(this)) break;
    // Runs once each time this screen comes back on top: the guard above clears the flag when a
    // frame ends under another screen.
    if (!deactive_) {
      apdat_->UpdateGuestChara(false);
      apdat_->UpdateFreeMercenary();
      apdat_->UpdateTrialEvents();
      apdat_->save_->ints[AppData::SAVEI_SCRIPT_ACTIVE_WAIT] = 10;
      deactive_ = true;
    }
    _update(i);
  }
  errFunc_ = -1;
  loopCounter_ = Next(loopCounter_);
  apdat_->UpdateFighterCache();
  return true;
}

// A frame of 0 means no notice. Once set to 1 it counts to 59, then 60 % 60 gives 0 and the notice
// stops by itself.
void GameForm::advanceRankPointNotice() {
  auto& ints = apdat_->save_->ints;
  int32_t& frame = ints[AppData::SAVEI_RANKPOINT_NOTICE_FRAME];
  if (state_ == STATE_OPEN || frame <= 0 || ints[AppData::SAVEI_RANKPOINT_NOTICE_VALUE] <= 0) return;
  frame = (frame + 1) % 60;
}

// Returns true when the frame is to end here, with result as Update's return value. The fades
// return false: this frame's updates still run and the fade begins with the next one.
bool GameForm::updateSoftKeys(bool& result) {
  if (apdat_->IsPushSoftLabel(SOFT_MENU)) {
    result = pushMenu();
    return true;
  }
  if (apdat_->IsPushSoftLabel(SOFT_SAVE)) {
    result = pushSave();
    return true;
  }
  if (apdat_->IsPushSoftLabel(SOFT_HANGAR)) {
    SetFade(STATE_HANGAR, true, true);
    apdat_->EndEvent(546);
    apdat_->ClearTouchGuide(27);
    return false;
  }
  if (apdat_->IsPushSoftLabel(SOFT_BACK)) {
    SetFade(STATE_PUB, true, true);
    return false;
  }
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_USER1)) {
    if (pushSelectScreen()) {
      result = true;
      return true;
    }
    return false;
  }
  // The quest board's window asks for the quest list.
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_USER2)) {
    RoomObject::Talk(RoomObject::TYPE_QUEST);
    result = true;
    return true;
  }
  return false;
}

bool GameForm::_update(int32_t frameCount) {
  apdat_->scriptArgCharacter_ = -1;
  apdat_->scriptArgVisitMoney_ = -1;
  apdat_->scriptArgVisitSatisfaction_ = -1;
  if (dialog_) {
    // Dialogs are answered in the frame's first update only, so a higher game speed doesn't handle
    // one answer several times.
    if (frameCount != 0) return true;
    if (!AnswerDialog()) return true;
  }
  ShowPushIntro();
  // Checked again because ShowPushIntro may have opened a dialog.
  if (dialog_) return true;
  if (frameCount != 0 && !AppData::IsTopForm(this)) return false;
  frame_ = Next(frame_);
  // The delayed events of this update wait for the hour as it stands now.
  const int32_t hour = apdat_->GetHour();
  // The game stands still while a worker runs, and for this update after a failed login, which
  // asks for a retry.
  if (!takeWorkerResult()) return true;
  logDebugDay();
  apdat_->UpdateEffect();
  apdat_->UpdateEffect3D();
  apdat_->UpdateAcquireDecoration();
  if (state_ == STATE_OPEN) {
    updateOpening();
    return true;
  }
  if (state_ != STATE_PUB && state_ != STATE_HANGAR) return true;
  // A value from the checks ends the update with that result; without one the update goes on.
  if (const auto ended = updateChecks(frameCount, hour)) return *ended;
  if (Active()) {
    UpdatePubObjects();
    apdat_->UpdatePopupMessage();
    updateRoomObjects(apdat_->pubObjects_);
    if (apdat_->hangar_) updateRoomObjects(apdat_->hangar_->roomObjects_);
    // Input is read once per frame however many updates it has, while openWait_ counts updates and
    // so passes faster at higher speed.
    if (frameCount == 0 && openWait_ == 0) Key();
    if (openWait_ > 0) --openWait_;
    apdat_->UpdateTakeData(false);
  }
  return true;
}

void GameForm::updateRoomObjects(std::vector<RoomObjectPtr>& list) {
  // Each object once; one that is to go (before or after its update)
  // leaves the list and the pass goes on with the one that took its place.
  for (size_t i = 0; i < list.size();) {
    // Copied, not referenced: if Update adds to the list, the vector may move its elements. The
    // size is read anew at each step, so objects added at the end are still reached in this pass.
    const RoomObjectPtr obj = list[i];
    if (obj && obj->state_ != RoomObject::STATE_REMOVE) obj->Update();
    if (!obj || obj->state_ == RoomObject::STATE_REMOVE) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void GameForm::updateOpening() {
  // The frame count stays at 11 until all tasks are through, since the returns below skip the
  // increment.
  if (openFrame_ == 11) {
    while (openTask_ <= 5) {
      // Advanced before the task runs, so when a worker or another screen interrupts the opening,
      // it resumes with the next task instead of repeating this one.
      const int32_t task = openTask_++;
      if (task == 0) {
        if (openArena()) return;
      } else if (task == 1) {
        if (openLogin()) return;
      } else if (task == 2) {
        const IntArray& login = apdat_->pupilLoginInfo_;
        // Entries 2, 3 and 4 are the gold, points and medals that applyLogin granted; the bonus
        // screen opens only if one of them is above zero.
        if (!login.IsNull() && login.Length() >= 5 && (login[2] > 0 || login[3] > 0 || login[4] > 0)) {
          pushLoginBonus();
        }
        const int64_t now = AppData::GetTimeMillis();
        // The news opens the first time and then again only when the calendar day has changed.
        if (loginNewsDate_ == 0 || !SameDay(*apdat_, loginNewsDate_, now)) {
          loginNewsDate_ = now;
          pushLoginNews();
        }
      } else if (task == 3) {
        UpdateBootDays();
      } else if (task == 5 && orvel::OrvelBase::GetInstance().GetAsyncConnectNum() > 0) {
        ThreadStart(THMODE_ASYNC);
        return;
      }
      // A screen opened by the task comes first; the next task waits until this one is on top
      // again.
      if (!AppData::IsTopForm(this)) return;
    }
  }
  if (ThState() == THSTATE_NONE && Active()) ++openFrame_;
  if (openFrame_ > 19) {
    apdat_->UpdateGuerrillaField(true);
    // Changed before the compensation screen opens, so that one lies over the pub.
    ChangeState(STATE_PUB);
    if (!apdat_->compensations_.empty()) pushCompensation();
  }
  // The leader walks in from (66, 205) over the first ten counted frames.
  const auto leader = apdat_->GetLeader();
  if (!leader) return;
  for (const auto& obj : GetRoomObjects(RoomObject::TYPE_CHARA, RoomObject::SCENE_PUB)) {
    if (obj->GetChara() != leader) continue;
    // x goes from PLAYER_X - 4 to PLAYER_X and y from PLAYER_Y + 10 to PLAYER_Y. At frame 9, (9 -
    // 5) / 2 - 2 = 0 reaches the final x, and y follows at frame 10; min and max hold both from
    // then on.
    obj->x_ = static_cast<float>(std::min(PLAYER_X + (openFrame_ - 5) / 2 - 2, PLAYER_X));
    obj->y_ = static_cast<float>(std::max(PLAYER_Y - openFrame_ + 10, PLAYER_Y));
    break;
  }
}

// Returns true when a worker was started, which makes updateOpening wait for it.
bool GameForm::openArena() {
  if (apdat_->save_->ints[AppData::SAVEI_ARENA_INITIAL_SEND] != 1) return false;
  apdat_->UpdateArenaLog();
  // Offline nothing could be sent or fetched, and sending would mark the
  // results sent.
  if (orvel::OrvelBase::OfflineMode()) return false;
  // With nothing to send, the worker is needed only if the logs weren't fetched since the app was
  // last hidden; ProcessEvent clears that flag.
  if (!apdat_->IsSendArena() && initialArenaUpdate_) return false;
  ThreadStart(THMODE_ARENA);
  return true;
}

bool GameForm::openLogin() {
  if (apdat_->isLoginPupil_) return false;
  // Set before the offline check and the request, so neither being offline nor a failure makes the
  // opening try again by itself.
  apdat_->isLoginPupil_ = true;
  // Offline no login is tried, so no retry question shows at each start.
  if (orvel::OrvelBase::OfflineMode()) return false;
  ThreadStart(THMODE_LOGIN);
  return true;
}

void GameForm::ChangeState(int32_t state) {
  SetStateSoftLabel(state);
  // Kept because the steps below depend on which state is being left.
  const int32_t old = state_;
  frame_ = 0;
  dialog_.reset();
  state_ = state;
  if (state == STATE_PUB && old == STATE_OPEN && AppData::GetInstance().hangar_) {
    AppData::GetInstance().hangar_->Update();
  }
  if (state == STATE_HANGAR && (old == STATE_OPEN || old == STATE_PUB)) {
    ++AppData::GetInstance().save_->ints[AppData::SAVEI_HANGAR_VIEW_COUNT];
  }
  if (state == STATE_OPEN) {
    openTask_ = 0;
    openFrame_ = 0;
  }
  const auto cursor = GetSceneCursor();
  // With init the camera centres on the scene's remembered cursor. Without it the camera would
  // follow a movement of zero and stay where it was.
  SetCursor(cursor[0], cursor[1], true);
  ResetOffscreen();
}

void GameForm::SetStateSoftLabel(int32_t state) {
  if (state < 0 || state >= static_cast<int32_t>(softLabels_.size())) return;
  // Soft keys are blank during a fade or the opening wait.
  if (fadeType_ != -1 || openWait_ > 0) {
    SetSoftLabel(0, 0, -1, -1);
    return;
  }
  const auto& row = softLabels_[static_cast<size_t>(state)];
  SetSoftLabel(row[0], row[1], -1, -1);
}

// With both flags the screen fades out, changes state and fades in; with fadeOut alone it ends
// after the change. A state of -1 fades without changing.
void GameForm::SetFade(int32_t state, bool fadeOut, bool fadeIn) {
  fadeState_ = state;
  fadeFrame_ = 0;
  fadeType_ = 1;
  fadeNext_ = -1;
  if (fadeOut) {
    if (fadeIn) fadeNext_ = 2;
  } else if (fadeIn) {
    // Without a fade out the state changes at once. The fade in doesn't apply fadeState_, so the
    // change isn't made twice.
    if (state != -1) ChangeState(state);
    fadeType_ = 2;
  }
  SetSoftLabel(0, 0, -1, -1);
}

bool GameForm::ProcessEvent(const orvel::AppEvent& evt) {
  const auto type = static_cast<int32_t>(evt.Type);
  if (type < 0 || type > static_cast<int32_t>(orvel::AppEventType::Exit)) return false;
  AppData& app = AppData::GetInstance();
  // Saves on every accepted event type, not just on exit, provided nothing but menus lies above
  // this screen.
  if (AppData::IsTopForm(this) || onlyMenusAbove()) app.AutoSave();
  if (evt.Type == orvel::AppEventType::Hidden) initialArenaUpdate_ = false;
  return true;
}

bool GameForm::OnTouchEvent(orvel::TouchEvent& e) {
  const int32_t id = e.component ? e.component->id : -1;
  if (id == GameView::ID_ARENALOG) {
    if (e.type == orvel::TouchEvent::TYPE_UP) {
      apdat_->ClearTouchGuide(30);
      pushArenaLog();
    }
    return false;
  }
  if (id == GameView::ID_CAMERA) {
    OnTouchCamera(e.type, 0, e);
    return false;
  }
  return true;
}

int32_t GameForm::GetTouchValue(int32_t type, int32_t index) {
  // The 65536 values from VALUE_SELECT on all stand for the one selection. For other types the low
  // 16 bits are cleared before the base class sees them: 0x30005 becomes 0x30000.
  if (type >= VALUE_SELECT && type <= VALUE_SELECT + 0xFFFF) return select_;
  return MyFormBase::GetTouchValue(type & ~0xFFFF, index);
}

void GameForm::SetTouchValue(int32_t type, int32_t value) {
  if (type >= VALUE_SELECT && type <= VALUE_SELECT + 0xFFFF) {
    select_ = value;
    return;
  }
  MyFormBase::SetTouchValue(type & ~0xFFFF, value);
}

void GameForm::DrawMedalPoint(orvel::Graphics& g) { AppData::GetInstance().DrawMedalPoint(g, VIEW_Y, true, true); }

String GameForm::ToString() const {
  return u"GameForm:" + orvel::JInteger::ToString(state_) + u"," + orvel::JInteger::ToString(errFunc_) + u"," +
         orvel::JInteger::ToString(errLine_);
}

}  // namespace game
