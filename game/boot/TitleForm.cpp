/*
 * Runs the title screen: it starts or continues the game in slot 0, moves save data to or from
 * another device under a data code, and opens the friend, ranking and support screens. Slow work
 * runs on one worker at a time. ThreadStart copies the inputs into a Job, runJob fills it in, and
 * takeResult moves the outcome into the form on the UI thread, where handleResult acts on it.
 * Update drives this once a frame through frameStep, while a second thread follows the opening
 * jingle and then starts the title music. A transfer state of 0 or 1 in the system save locks the
 * screen: updateLocked then replaces the menu and polls the service until the state changes. Jobs
 * and music flags are shared objects, so a thread that outlives the form still writes into live
 * memory.
 */
#include "game/boot/TitleForm.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/sys/Clock.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/io/serial/Property.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/panel/MainPanel.h"
#include "game/online/InputPanel.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/boot/SpForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/menus/SubForm.h"
#include "game/online/LanguageForm.h"
#include "game/online/LoginForm.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "game/online/MyMigration.h"
#include "game/online/RankForm.h"

namespace game {

namespace {

using orvel::OrvelBase;

// The time-shift window of debug builds.
constexpr int32_t TYPE_DEBUG_TIMEADVANCE = 138;
// With the number of tries below, ThreadInterrupt waits about 10 x 100 ms = 1 second for a worker
// to end. The same pause also delays the start of each job and the switch to the looping title
// music.
constexpr int32_t WORKER_WAIT_MILLIS = 100;
constexpr int32_t WORKER_WAIT_TRIES = 10;
constexpr int32_t LEFT_TOP = orvel::Graphics::ANCHOR_LEFT | orvel::Graphics::ANCHOR_TOP;
constexpr int32_t CENTER_TOP = orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_TOP;
constexpr int32_t RIGHT_TOP = orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_TOP;

int64_t Now() { return sys::Clock::Current().NowMillis(); }

// A dialog that was never opened counts as not closed, so callers can test dialog_ without a null
// check of their own.
bool Closed(const std::shared_ptr<SubForm>& dialog) { return dialog && dialog->IsClosed(); }

}  // namespace

// One run of the worker: what it was given and what it leaves. The worker
// writes only here and sets `done` last.
struct TitleForm::Job {
  // The inputs, down to the leader, are copied from the form in ThreadStart before the thread
  // starts. The worker reads these copies and not the form, so later changes to the selection
  // cannot reach a running job.
  int32_t mode = THMODE_GAME;
  String arg;
  int32_t slot = 0;
  bool newGame = false;
  std::shared_ptr<Character> leader;

  // Failure is the starting value; runJob sets success as the last statement of its try block, so
  // a job that stops anywhere earlier reports a failure.
  int32_t state = THSTATE_FAILURE;
  // The data code a started transfer was given; null for the other modes.
  String text;
  // The transfer state answered by a cancel or a poll, which handleResult stores in the system
  // save. -1 until the service has answered.
  int32_t number = -1;
  MigrationData::Records records;
  // The received records are in store 0 (even when a later step failed).
  bool written = false;
  // Carries the exception across threads, so that handleMigrationFailure can rethrow it on the UI
  // thread and tell its type.
  std::exception_ptr error;
  int32_t errorCode = 0;
  String errorText;
  std::shared_ptr<orvel::JThread> thread;
  // Guards the plain fields above: takeResult reads them only after this is true, and the worker
  // writes none of them afterwards.
  std::atomic<bool> done{false};
};

// The music thread's flags; the thread keeps them alive and sets `done`
// last.
struct TitleForm::Music {
  // When the jingle started, in milliseconds of Now(); runMusic measures its time limit from here.
  int64_t bgmTime = 0;
  // A request from the UI thread. runMusic looks at it once per round and again just before it
  // starts the next track.
  std::atomic<bool> stop{false};
  // Set when the jingle has ended or run out of time. It stays set, so IsPlaneGo keeps answering
  // true until startMusic makes a new Music.
  std::atomic<bool> planeGo{false};
  std::shared_ptr<orvel::JThread> thread;
  std::atomic<bool> done{false};
};

TitleForm::TitleForm() : MyFormBase(AppData::FORMID_TITLE) {}

TitleForm::~TitleForm() {
  // A screen dropped without its Finish still ends its music thread, and
  // waits for it: the thread reaches the clock and the game state.
  stopMusic();
}

String TitleForm::ToString() const { return String(u"TitleForm:") + orvel::JString::ValueOf(state_); }

// State 0 is a transfer that still waits and can be cancelled, state 1 one that no longer can;
// both lock the title, and any other value leaves it open. Without a system save the answer is
// false, which is why updateLocked and drawLocked, reached only after a true answer, use sysSave_
// without testing it.
bool TitleForm::IsMigration() const {
  const AppData& app = AppData::GetInstance();
  if (!app.sysSave_) return false;
  const int32_t state = app.sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE];
  return state == 0 || state == 1;
}

// Drops the backspace characters that entered text may carry and accepts what is left if it is 1
// to CODE_MAX ASCII letters and digits. Just the mark goes, not the character before it: "ab\b12"
// becomes "ab12". A space, a full-width digit or an empty rest gives null. Typed codes, the
// service's answer and the stored code all pass through here.
String TitleForm::CheckCode(const String& code) {
  if (code.IsNull()) return String();
  std::u16string kept;
  for (char16_t c : code.View()) {
    if (c == u'\b') continue;
    const bool ok = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (!ok) return String();
    kept.push_back(c);
  }
  if (kept.empty() || static_cast<int32_t>(kept.size()) > CODE_MAX) return String();
  return String(kept);
}

// The place is the number before the slash: "12/3400" gives 12, and "12" without a slash gives 12
// as well. Empty text or text that is no number gives 0 instead of raising, so a damaged entry
// cannot stop the title from opening.
int32_t TitleForm::RankPlace(const String& text) {
  if (String::IsNullOrEmpty(text)) return 0;
  const int32_t slash = text.IndexOf(u'/');
  try {
    return orvel::JInteger::ParseInt(slash < 0 ? text : text.Substring(0, slash));
  } catch (const std::exception&) {
    return 0;
  }
}

// Each rank takes three consecutive columns and the middle one is read here: rank 0 reads 1, rank
// 2 reads 7.
String TitleForm::GetExp(int32_t level, int32_t rank) {
  return Format(int64_t{CreatureData::GetValueFromRank(9, rank * 3 + 1, level)}, 4);
}

bool TitleForm::Init() {
  MyFormBase::Init();
  AppData& app = AppData::GetInstance();
  loadTitlePack();
  state_ = STATE_MENU;
  frame_ = 0;
  app.save_.reset();
  selMenu_ = 0;
  // Only slot 0 is played: its game save is record 1, and the records after
  // it hold the system-save copies and the backup. Whatever slot the system
  // save names (one received from elsewhere may name any), slot 0 is used,
  // so no such record is loaded as the game or overwritten by its mirror.
  selectSave_ = 0;
  // Levels are stored in small steps and scaled by 51, so level 5 becomes 255. Level 0 also mutes
  // the channel. Channel 0 takes the music level and channel 1 the effects level.
  if (app.sysSave_) {
    if (auto player = orvel::SoundPlayer::GetInstance()) {
      const int32_t bgm = app.sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL];
      const int32_t se = app.sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL];
      player->SetVolume(0, bgm * 51);
      player->SetMute(0, bgm == 0);
      player->SetVolume(1, se * 51);
      player->SetMute(1, se == 0);
    }
  }
  poundPressCnt_ = 0;
  rebuildCharacters();
  showMenu_ = true;
  // The count starts at its own value here, while later input sets it back to 0. frameStep hides
  // the menu once it passes MENU_HIDE_FRAME.
  showMenuFrame_ = MENU_FIRST_FRAME;
  thState_ = THSTATE_NONE;
  restoreTry_ = false;
  migrationCheckTime_ = 0;
  newGameDialog_ = std::make_shared<SubForm>(SubForm::TYPE_CREATE_PC);
  initDemo();
  // The jingle must not loop: runMusic waits for sound 0 to stop playing, and a looping one would
  // hold it until the time limit.
  try {
    const auto& sounds = app.resSound_;
    if (sounds && sounds->sound.Length() > 0 && sounds->sound[0]) sounds->sound[0]->SetLoop(0);
  } catch (const std::exception&) {
    // Without the sound set the title is silent.
  }
  // The jingle has to be playing before the music thread starts, because runMusic takes a sound
  // that is not playing as one that has finished and would move on to the next track at once.
  app.PlayBgm(0);
  startMusic();
  SetSoftlabel();
  // The friend entry shows once a nickname is registered.
  if (MyFriend::GetInstance().CheckRegistFriend()) {
    menus_ = {MENU_START, MENU_FRIEND, MENU_DATA};
  } else {
    menus_ = {MENU_START, MENU_DATA};
  }
  makeOffscreen();
  rankingRise();
  return true;
}

// Makes new Character objects from the source lines, so changes made to the old ones do not carry
// into the next game. It runs when the title opens and again when a new game is confirmed. Without
// source lines the present list stays.
void TitleForm::rebuildCharacters() {
  AppData& app = AppData::GetInstance();
  const StringArray& lines = app.characterSource_;
  if (lines.IsNull()) return;
  sys::Array<std::shared_ptr<Character>> list(lines.Length());
  for (int32_t i = 0; i < lines.Length(); ++i) list[i] = std::make_shared<Character>(i, lines[i]);
  app.characters_ = AppData::AdjustDataList(list);
}

// Compares the stored places with those of the last visit and prepares the texts of the ranking
// box. The current text then becomes the old one, so a rise shows on the first title visit after
// it happened and a later visit with the same place shows none.
void TitleForm::rankingRise() {
  AppData& app = AppData::GetInstance();
  rankList_.clear();
  rankTexts_.clear();
  if (!app.sysSave_) return;
  auto& strs = app.sysSave_->strs;
  const int32_t pairs[2][2] = {{AppData::SYSSAVES_RANK_PLAYSCORE, AppData::SYSSAVES_RANK_PLAYSCORE_OLD},
                               {AppData::SYSSAVES_RANK_CHALLENGE, AppData::SYSSAVES_RANK_CHALLENGE_OLD}};
  for (int32_t i = 0; i < 2; ++i) {
    const String current = strs[pairs[i][0]];
    if (String::IsNullOrEmpty(current)) continue;
    const String old = strs[pairs[i][1]];
    // A smaller place is better, so old minus current is the number of places gained: from
    // "12/300" to "9/310" gives 12 - 9 = 3, shown as "+3". A loss is negative and gets no text.
    if (!String::IsNullOrEmpty(old)) rankingUp_[i] = RankPlace(old) - RankPlace(current);
    strs[pairs[i][1]] = current;
  }
  app.TrySaveSystem();
  const char16_t* names[2] = {u"ﾌﾟﾚｲﾎﾟｲﾝﾄ", u"新大陸"};
  for (int32_t i = 0; i < 2; ++i) {
    const String current = strs[pairs[i][0]];
    if (String::IsNullOrEmpty(current)) continue;
    // Rankings without a text are left out, so a row of the box is not the ranking's number.
    // rankList_ keeps that number for each row and rankTexts_ runs parallel to it; with only the
    // second ranking present, row 0 refers to ranking 1.
    rankList_.push_back(i);
    const int32_t up = rankingUp_[i];
    rankTexts_.push_back({LT(names[i]), LT(u"<0>位", RankPlace(current)),
                          up >= 1 ? String(u"+") + orvel::JString::ValueOf(up) : String(u"")});
  }
}

bool TitleForm::Resume() {
  MyFormBase::Resume();
  return true;
}

// The threads are stopped before the pictures are released. ThreadInterrupt may give up after its
// second of waiting; the form can still go, since the worker holds its own Job and does not touch
// the form.
bool TitleForm::Finish() {
  MyFormBase::Finish();
  stopMusic();
  ThreadInterrupt();
  if (offscreen_) offscreen_->Dispose();
  offscreen_.reset();
  AppData& app = AppData::GetInstance();
  if (app.resTitle_) app.resTitle_->Dispose();
  app.resTitle_.reset();
  GamePad::versionVisible_ = false;
  return true;
}

// --- the music thread ---------------------------------------------------------------

bool TitleForm::IsMusicDone() const { return !thBGM_ || thBGM_->done.load(); }

bool TitleForm::IsPlaneGo() const { return thBGM_ && thBGM_->planeGo.load(); }

void TitleForm::startMusic() {
  stopMusic();
  auto music = std::make_shared<Music>();
  music->bgmTime = Now();
  // The thread captures the shared Music by value and no pointer to the form. The Done guard sets
  // the flag when the lambda's body is left by whatever path, so stopMusic cannot wait for a flag
  // that never comes.
  music->thread = std::make_shared<orvel::JThread>([music] {
    struct Done {
      Music& music;
      ~Done() { music.done.store(true); }
    } done{*music};
    runMusic(*music);
  });
  thBGM_ = music;
  music->thread->Start();
}

// Raises the stop flag and waits while still serving UI calls. runMusic hands its sound calls to
// the UI thread and waits for them, so a plain wait on the UI thread would block both sides.
// thBGM_ is kept, so calling this twice is harmless and the flags can still be read.
void TitleForm::stopMusic() {
  if (!thBGM_) return;
  thBGM_->stop.store(true);
  orvel::IApplication::AwaitServingUi(thBGM_->done);
}

// Polls the jingle about every millisecond until it ends or JINGLE_MILLIS have passed, sets
// planeGo, and after a short pause starts track 1. The loop goes round only while the jingle
// plays; each other path returns.
void TitleForm::runMusic(Music& music) {
  try {
    for (;;) {
      if (music.stop.load()) return;
      // The lambda writes this local by reference, so the UI call has to be finished before it is
      // read. That is what the waiting form of RunOnUiThread, with true as its last argument, is
      // for.
      std::atomic<bool> playing{false};
      orvel::IApplication::RunOnUiThread(
          [&playing] {
            const AppData& app = AppData::GetInstance();
            const auto& sounds = app.resSound_;
            playing = sounds && sounds->sound.Length() > 0 && sounds->sound[0] &&
                      sounds->sound[0]->GetState() == orvel::SoundBase::PLAYING;
          },
          true);
      if (playing.load() && Now() - music.bgmTime < JINGLE_MILLIS) {
        orvel::JThread::Sleep(1);
        continue;
      }
      music.planeGo.store(true);
      orvel::JThread::Sleep(WORKER_WAIT_MILLIS);
      // The title may have been closed during the pause; without this second look its music would
      // start over the next screen.
      if (music.stop.load()) return;
      orvel::IApplication::RunOnUiThread([] { AppData::GetInstance().PlayBgm(1); }, true);
      return;
    }
  } catch (const std::exception&) {
    // The title music is only a nicety.
  }
}

// The upper 16 bits of a touch type name the list and the lower 16 the row, so a type of 0x30001
// is compared as 0x30000. drawMigrationWindow builds its types this way by joining the row number
// with TOUCH_MIGRATION_SELECT.
int32_t TitleForm::GetTouchValue(int32_t type, int32_t index) {
  switch (type & ~0xFFFF) {
    case TOUCH_MIGRATION_SELECT: return migrationSelect_;
    case TOUCH_MENU_SELECT: return selMenu_;
    default: return MyFormBase::GetTouchValue(type, index);
  }
}

void TitleForm::SetTouchValue(int32_t type, int32_t value) {
  switch (type & ~0xFFFF) {
    case TOUCH_MIGRATION_SELECT: migrationSelect_ = value; break;
    case TOUCH_MENU_SELECT: selMenu_ = value; break;
    default: MyFormBase::SetTouchValue(type, value); break;
  }
}

// False means the event has been used up and goes no further. The login and language handlers are
// asked first. The areas handled here act on a click but use up their other events too, so a press
// or a drag on them reaches nothing behind.
bool TitleForm::OnTouchEvent(orvel::TouchEvent& e) {
  if (!LoginForm::OnTouchEvent(std::as_const(e))) return false;
  if (!LanguageForm::OnTouchEvent(std::as_const(e))) return false;
  if (e.component && e.component->id == GameView::ID_DLGCMD && e.component->value == TOUCH_RANDOM_FRIEND) {
    if (e.type == orvel::TouchEvent::TYPE_CLICK) {
      showMenuFrame_ = 0;
      MyFriend& friends = MyFriend::GetInstance();
      Push(friends.GetCurrentForm(friends.GetRandomFriend()));
      FormManager::GetInstance().DrawAllForms();
    }
    return false;
  }
  // The touch area that Draw registers under 1002 while the menu is hidden: a click brings the
  // menu back and restarts its hiding count.
  if (e.component && e.component->id == GameView::ID_DLGCMD && e.component->value == 1002) {
    if (e.type == orvel::TouchEvent::TYPE_CLICK) {
      showMenu_ = true;
      showMenuFrame_ = 0;
    }
    return false;
  }
  // The same condition under which Draw shows the button, so account deletion cannot be reached
  // while a transfer locks the title.
  if (AppData::IsAccountDeleteEnable() && !IsMigration() && AppData::AccountDeleteEvent(e)) return false;
  return true;
}

// The frame count restarts with each state. STATE_CLOSE depends on it: both the fade and the
// moment the game form takes over are counted from here.
void TitleForm::ChangeState(int32_t state) {
  state_ = state;
  frame_ = 0;
}

// The first matching case wins. A running job or a waiting cancel takes both labels away, so
// neither can be pressed twice; a poll does not count, since it runs unseen. A locked title offers
// cancel in state 0 alone, and an open one uses the row of softLabels_ for state_, which must
// therefore be a valid row number.
void TitleForm::SetSoftlabel() {
  const AppData& app = AppData::GetInstance();
  const int32_t migration = app.sysSave_ ? app.sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE] : -1;
  if ((IsThreadRunning() && thMode_ != THMODE_MIG_STATE) || pendingCancel_) {
    MyFormBase::SetSoftLabel(0, 0, -1, -1);
  } else if (migration == 1) {
    MyFormBase::SetSoftLabel(0, 0, -1, -1);
  } else if (migration == 0) {
    MyFormBase::SetSoftLabel(0, SOFTLABEL_CANCEL, -1, -1);
  } else {
    const auto& labels = softLabels_[static_cast<size_t>(state_)];
    MyFormBase::SetSoftLabel(labels[0], labels[1], -1, -1);
  }
}

// --- the worker ------------------------------------------------------------------

bool TitleForm::IsThreadRunning() const { return thread_ && !thread_->done.load(); }

// Returns true when no worker runs any more and false when it is still busy after the last try. It
// does not clear thread_, so the result of an ended job can still be taken.
bool TitleForm::ThreadInterrupt() {
  if (!thread_) return true;
  if (thread_->thread) thread_->thread->Interrupt();
  for (int32_t i = 0; i < WORKER_WAIT_TRIES && IsThreadRunning(); ++i) {
    // The worker may be waiting for a UI call, as when received records are written. On the UI
    // thread those calls have to be run here, or the worker could not end before the tries are
    // used up.
    if (orvel::IApplication::CheckUiThread()) {
      if (auto* app = orvel::IApplication::GetCurrentApp()) app->ExecuteUIMethods();
    }
    orvel::JThread::Sleep(WORKER_WAIT_MILLIS);
  }
  return !IsThreadRunning();
}

// Call it on the UI thread. It returns false, with the old job left in place, when the previous
// worker does not end in time. A previous job that has ended is dropped together with its result,
// so a caller that needs that result must let takeResult run first, as startPendingCancel does.
bool TitleForm::ThreadStart(int32_t thMode, const String& arg) {
  MyFormBase::SetSoftLabel(0, 0, -1, -1);
  // A worker that did not end is never joined by a second one.
  if (!ThreadInterrupt()) return false;
  thread_.reset();
  thException_ = nullptr;
  thErrorCode_ = 0;
  thErrorText_ = String();
  thMode_ = thMode;
  thState_ = THSTATE_RUN;
  thArguments_ = arg;
  auto job = std::make_shared<Job>();
  job->mode = thMode;
  job->arg = arg;
  job->slot = selectSave_;
  job->newGame = isNewGame_;
  job->leader = playerChara_;
  job->thread = std::make_shared<orvel::JThread>([job] {
    // The guard's destructor runs after runJob has returned, which makes `done` the last write to
    // the job even when an exception leaves the body.
    struct Done {
      Job& job;
      ~Done() { job.done.store(true); }
    } done{*job};
    runJob(*job);
  });
  thread_ = job;
  job->thread->Start();
  return true;
}

// The body of the worker. Each mode leaves its result in the job, and a standard exception from
// any step ends as THSTATE_FAILURE with the exception and the HTTP error kept. Nothing of the form
// is read or written here.
void TitleForm::runJob(Job& job) {
  try {
    orvel::JThread::Sleep(WORKER_WAIT_MILLIS);
    OrvelBase& service = OrvelBase::GetInstance();
    AppData& app = AppData::GetInstance();
    // A menu that returned to the title asked for the last game's run-time
    // state to go first.
    if (job.mode == THMODE_GAME && app.reservedAllInit_) app.AllInit();
    switch (job.mode) {
      case THMODE_GAME: {
        if (job.newGame) {
          app.NewGame(job.slot, job.leader);
          break;
        }
        try {
          app.LoadGame(job.slot, ByteArray());
        } catch (const std::exception&) {
          // The error of the normal load is kept, because that is the one to report if no fallback
          // loads either.
          const std::exception_ptr first = std::current_exception();
          // The mirror record, then the preference copy.
          ByteArray fallbacks[2];
          try {
            fallbacks[0] = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_MIRROR);
          } catch (const std::exception&) {
            // A damaged mirror is no fallback.
          }
          fallbacks[1] = orvel::OrvelPlugin::GetPreference(u"save");
          bool loaded = false;
          for (const ByteArray& bytes : fallbacks) {
            // A mirror that could not be read is null and a preference that was never written may
            // be empty; both are passed over.
            if (bytes.IsNull() || bytes.Length() == 0) continue;
            try {
              // A trial load into a throwaway save comes first, so bytes that do not decode raise
              // here, before LoadGame is given them.
              AppData::NewGameSave()->Load(bytes);
              app.LoadGame(job.slot, bytes);
            } catch (const std::exception&) {
              continue;  // the next fallback
            }
            loaded = true;
            // Written back as a save writes it, under the save lock. The
            // loaded game stays when this fails: the next save writes it.
            try {
              app.RunSaveWrite(
                  [&] { orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, bytes); });
            } catch (const std::exception& e) {
              orvel::Log::Info(String(u"the recovered game was not written back"), e);
            }
            break;
          }
          if (!loaded) std::rethrow_exception(first);
        }
        break;
      }
      case THMODE_MIG_START: {
        const ByteArray payload = MigrationData::Make();
        // The service's answer is held to the same rule as typed text. Anything else fails the
        // job, so no unusable code is stored and the title is not locked under one.
        const String code = CheckCode(service.ConnectMigrationStart(payload));
        if (code.IsNull()) throw orvel::IllegalFileException(u"the service answered no data code");
        job.text = code;
        break;
      }
      case THMODE_MIG_READ: {
        const ByteArray payload = service.ConnectMigrationRead(job.arg);
        // Checked whole before anything is written or the transfer is
        // marked complete on the service.
        job.records = MigrationData::Check(MigrationData::ReadPieces(payload));
        const MigrationData::Records records = job.records;
        orvel::IApplication::RunOnUiThread([records] { MigrationData::Write(records); }, true);
        // Set between the write and the completion call. If that call raises, the job fails but
        // this flag still tells handleResult that the store already holds the new records.
        job.written = true;
        service.ConnectMigrationComplete(job.arg);
        break;
      }
      case THMODE_MIG_CANCEL:
        job.number = service.ConnectMigrationCancel(job.arg);
        break;
      case THMODE_MIG_STATE:
        job.number = service.ConnectMigrationState(job.arg);
        break;
      default:
        break;
    }
    job.state = THSTATE_SUCCEED;
  } catch (const std::exception& e) {
    job.error = std::current_exception();
    // The HTTP error state belongs to this thread.
    job.errorCode = orvel::Http::GetErrorCode();
    job.errorText = orvel::Http::GetErrorText();
    job.state = THSTATE_FAILURE;
    if (orvel::Config::PRINT) orvel::Log::Info(String(u"TitleForm.Run"), e);
  }
}

// Returns true once per job, on the first call after the worker has ended. Clearing thread_ marks
// the answer as taken, and thState_ is set last, so frameStep finds the result fields filled in
// when it sees success or failure.
bool TitleForm::takeResult() {
  if (!thread_ || !thread_->done.load()) return false;
  const auto job = thread_;
  thread_.reset();
  thResultText_ = job->text;
  thResultInt_ = job->number;
  thResultRecords_ = job->records;
  thResultWritten_ = job->written;
  thException_ = job->error;
  thErrorCode_ = job->errorCode;
  thErrorText_ = job->errorText;
  thState_ = job->state;
  return true;
}

// --- update ------------------------------------------------------------------------

bool TitleForm::Update() {
  MyFormBase::Update();
  AppData& app = AppData::GetInstance();
  // Just three kinds of dialog are answered here. Any other stays in dialog_ for updateMenu or
  // updateMigrationWindow, which run later in the same frame.
  if (Closed(dialog_)) {
    if (dialog_->type_ == TYPE_DEBUG_TIMEADVANCE) {
      // Closed without an answer it shifts nothing and the title stays.
      if (dialog_->result_ != -1) {
        if (app.save_) {
          // The dialog's value is in hours: 2 adds 7,200,000 ms. It is widened before the
          // multiplication, because from 597 hours on the product (2,149,200,000) no longer fits
          // 32 bits.
          app.save_->lngs[AppData::SAVEL_OFFSETTIME] += int64_t{dialog_->value1_} * 3600000;
          app.save_->lngs[AppData::SAVEL_BEGIN_TIME] = AppData::GetTimeMillis();
        }
        ChangeState(STATE_CLOSE);
      }
      dialog_.reset();
    } else if (dialog_->dialogId_ == DLGID_MIGRATION_CANCEL) {
      if (dialog_->result_ == 0) {
        dialog_.reset();
        // A poll that still runs is never interrupted by the cancel: the
        // cancel follows it once its answer is taken.
        pendingCancel_ = true;
        startPendingCancel();
      }
    } else if (dialog_->dialogId_ == DLGID_RESTORE) {
      const int32_t answer = dialog_->result_;
      // Cleared before the answer is acted on, since ContinueGame may push a message that takes
      // the place of dialog_ and must not be dropped.
      dialog_.reset();
      if (answer == 0) {
        auto read = [](int32_t record) {
          try {
            return orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, record);
          } catch (const std::exception&) {
            return ByteArray();
          }
        };
        // Both records are read before either is written, so the exchange loses neither and a
        // second one would undo it. One that is missing, empty or unreadable is not copied over
        // the other.
        const ByteArray save = read(AppData::RSSYS_SAVE1);
        const ByteArray backup = read(AppData::RSSYS_SAVE_BACKUP);
        // The exchange runs as a save does, under the save lock.
        app.RunSaveWrite([&] {
          if (!backup.IsNull() && backup.Length() > 0) {
            orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, backup);
          }
          if (!save.IsNull() && save.Length() > 0) {
            orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_BACKUP, save);
          }
        });
        // Remembers that the older data has been tried: if this load fails too, handleResult shows
        // a plain message instead of asking again. Init clears it.
        restoreTry_ = true;
        ContinueGame();
      }
    }
  }
  orvel::OrvelPlugin::StartNotificationEnableDialog();
  bool result = true;
  frameStep(result);
  SetSoftlabel();
  return result;
}

// One frame in fixed order: the demo, the worker's result, the new-game answer, the support key,
// and then either the locked screen or the current state. Each stage that acts returns, so a
// single frame does not act twice.
void TitleForm::frameStep(bool& result) {
  AppData& app = AppData::GetInstance();
  // The counters go back to 0 at the largest value, because adding 1 there would overflow a signed
  // integer.
  frame_ = frame_ == INT32_MAX ? 0 : frame_ + 1;
  loopCounter_ = loopCounter_ == INT32_MAX ? 0 : loopCounter_ + 1;
  const bool firstOfPhase = titleFrame_ == 0;
  titleFrame_ = titleFrame_ == INT32_MAX ? 0 : titleFrame_ + 1;
  updateDemo(firstOfPhase);

  takeResult();
  // When a poll ends with a cancel waiting, this frame still sees success or failure and just
  // records the poll's answer. thState_ becomes none at the end of handling, and the next frame
  // starts the cancel with the updated state.
  if (pendingCancel_ && thState_.load() == THSTATE_NONE) startPendingCancel();
  const int32_t state = thState_.load();
  // Input waits for a running job, though the demo above keeps moving. A poll lets the frame go
  // on.
  if (state == THSTATE_RUN && thMode_ != THMODE_MIG_STATE) return;
  if (state == THSTATE_SUCCEED || state == THSTATE_FAILURE) {
    // Clears the results when handleResult is left, also by an exception, so that an outcome is
    // handled once. As it sets thState_ to none at the end, handleResult must not start a new
    // worker: its running state would be overwritten.
    struct Reset {
      TitleForm& form;
      ~Reset() {
        form.thResultText_ = String();
        form.thResultRecords_ = {};
        form.thResultWritten_ = false;
        form.thException_ = nullptr;
        form.thArguments_ = String();
        form.thState_ = THSTATE_NONE;
      }
    } reset{*this};
    handleResult(thMode_, state);
    return;
  }

  // The answer is set back to -1 before the start, or the next idle frame would start the game
  // again. The characters are rebuilt and the chosen leader copied first, because ThreadStart
  // takes the job's inputs from the form.
  if (newGameDialog_ && newGameDialog_->result_ == 1) {
    newGameDialog_->result_ = -1;
    rebuildCharacters();
    isNewGame_ = true;
    playerChara_ = newGameDialog_->chara_;
    ThreadStart(THMODE_GAME, String());
    return;
  }

  // Support: a long press of the pound key.
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  const bool top = AppData::IsTopForm(this);
  // The key must be held for more than POUND_PRESS_MAX frames in a row. Letting go, or another
  // form on top, starts the count again.
  if (top && canvas.CheckKeyState(KEY_POUND)) {
    if (++poundPressCnt_ > POUND_PRESS_MAX) {
      poundPressCnt_ = 0;
      Push(std::make_shared<SpForm>());
      result = true;
      return;
    }
  } else {
    poundPressCnt_ = 0;
  }
  // The menu hides when nothing happens.
  if (showMenu_) {
    // From 0 on the count moves only while the title is on top, so the menu does not hide behind a
    // dialog. A negative count moves in either case.
    if (showMenuFrame_ < 0 || top) ++showMenuFrame_;
    if (showMenuFrame_ > MENU_HIDE_FRAME) showMenu_ = false;
  }
  // While a transfer locks the title, state_ is not looked at. The menu and the transfer window
  // are unreachable, and no game can be started from them.
  if (IsMigration()) {
    updateLocked();
    return;
  }
  switch (state_) {
    case STATE_MIGRATION: updateMigrationWindow(result); break;
    case STATE_CLOSE:
      // ChangeState set frame_ to 0, so the game form takes over on the 12th frame, after the fade
      // of drawClose has had time to cover the view.
      if (frame_ > 11) {
        auto game = std::make_shared<GameForm>();
        game->openPub_ = true;  // a started or continued game enters through the opening
        app.frmGame_ = game;
        FormManager::GetInstance().ChangeCurrentForm(game, false);
      }
      break;
    case STATE_MENU: updateMenu(); break;
    default: break;
  }
}

// Acts on one ended job. The migration modes leave the switch with break to reach the failure
// message at the end; the other paths return.
void TitleForm::handleResult(int32_t mode, int32_t state) {
  AppData& app = AppData::GetInstance();
  const bool ok = state == THSTATE_SUCCEED;
  switch (mode) {
    case THMODE_GAME:
      if (ok && orvel::Config::DEBUG && !isNewGame_) {
        // Debug builds may shift the loaded game's clock first.
        dialog_ = std::make_shared<SubForm>(TYPE_DEBUG_TIMEADVANCE);
        Push(dialog_);
        return;
      }
      if (ok) {
        ChangeState(STATE_CLOSE);
        return;
      }
      // A failed load may have left a partly filled game behind; it is dropped before the menu is
      // offered again.
      app.save_.reset();
      showMenu_ = true;
      showMenuFrame_ = 0;
      if (isNewGame_) {
        Push(LT(u"ゲーム開始に失敗しました"));
        return;
      }
      {
        bool backup = false;
        try {
          const ByteArray data = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_BACKUP);
          backup = !data.IsNull() && data.Length() > 0;
        } catch (const std::exception&) {
          backup = false;
        }
        if (!restoreTry_ && backup) {
          Push(LT(u"ロードに失敗しました\n１つ前のデータへ戻しますか？"), LT(u"はい\tいいえ"));
          dialog_->dialogId_ = DLGID_RESTORE;
        } else {
          Push(LT(u"ロードに失敗しました"));
        }
      }
      return;
    case THMODE_MIG_START:
      if (!ok) break;
      showMenuFrame_ = 0;
      // State and code are stored together and saved at once, so the lock is still there after a
      // restart. From the next frame updateLocked takes over; the menu state set below is what
      // shows once the lock is lifted.
      app.sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE] = 0;
      app.sysSave_->strs[AppData::SYSSAVES_MIGRATION_CODE] = thResultText_;
      app.TrySaveSystem();
      ChangeState(STATE_MENU);
      migrationCheckTime_ = 0;
      return;
    case THMODE_MIG_READ:
      // Once the records are written the game restarts with them, also when
      // the service did not take the word that the transfer is complete.
      if (!ok && !thResultWritten_) break;
      rebootAfterMigration();
      return;
    case THMODE_MIG_CANCEL:
    case THMODE_MIG_STATE:
      if (!ok) {
        if (mode == THMODE_MIG_STATE) return;  // polls fail quietly
        break;
      }
      if (mode == THMODE_MIG_CANCEL) showMenuFrame_ = 0;
      // Saved only on a change, since most polls are expected to bring the state already known. A
      // new state other than 0 or 1 opens the title again.
      if (thResultInt_ != app.sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE]) {
        app.sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE] = thResultInt_;
        app.TrySaveSystem();
      }
      return;
    default:
      return;
  }
  handleMigrationFailure();
}

// Shows one message for any failed transfer step. Having nothing to send has its own text;
// otherwise the service's text is used when there is an HTTP error code with a text, and the
// general one when there is not.
void TitleForm::handleMigrationFailure() {
  bool nothingToSend = false;
  try {
    if (thException_) std::rethrow_exception(thException_);
  } catch (const MigrationData::NothingToSend&) {
    nothingToSend = true;
  } catch (...) {
    // Told by the service's text or the general one below.
  }
  String text;
  if (nothingToSend) {
    text = LT(MigrationData::NOTHING_TO_SEND_TEXT);
  } else {
    text = thErrorCode_ != 0 && !String::IsNullOrEmpty(thErrorText_) ? thErrorText_ : LT(u"エラーが発生しました");
  }
  Push(text);
  showMenuFrame_ = 0;
}

void TitleForm::rebootAfterMigration() {
  AppData& app = AppData::GetInstance();
  // The system save in memory is older than the records just written. It is loaded anew first,
  // because saving the old one would overwrite what was received.
  app.LoadSystem(ByteArray());
  auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_INFO, LT(u"完了"));
  dialog->SetText(LT(u"データの移行が完了しました。\nアプリを再起動します"));
  dialog->Show([](int32_t) {});
  // The music thread must have ended before PlayBgm(-1) below, or it could still start track 1
  // after that call.
  stopMusic();
  OrvelBase::GetInstance().Reboot();
  app.PlayBgm(-1);
  if (MyMigration::RebootHook) MyMigration::RebootHook();
  if (app.frmBoot_) FormManager::GetInstance().ChangeCurrentForm(app.frmBoot_, false);
}

// A save date of -1 marks an empty slot. updateMenu also comes here when there is no system save
// at all, and the player then gets the same message. The load itself runs on the worker and its
// outcome arrives in handleResult.
void TitleForm::ContinueGame() {
  const AppData& app = AppData::GetInstance();
  if (!app.sysSave_ || app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE + selectSave_] == -1) {
    Push(LT(u"セーブデータがありません"));
    return;
  }
  isNewGame_ = false;
  ThreadStart(THMODE_GAME, String());
}

// The same dialog object is used again, so the answer left from last time is cleared before it is
// shown. The game starts later, when frameStep finds the answer 1.
void TitleForm::NewGame() {
  if (!newGameDialog_) newGameDialog_ = std::make_shared<SubForm>(SubForm::TYPE_CREATE_PC);
  newGameDialog_->arg1_ = selectSave_;
  newGameDialog_->result_ = -1;
  Push(newGameDialog_);
}

// Starts the cancel the player confirmed, once no job is left in thread_. Until then
// pendingCancel_ stays set and frameStep tries again on later frames.
void TitleForm::startPendingCancel() {
  // A finished poll whose answer is not taken yet still holds the state the
  // cancel must read.
  if (thread_) return;
  const AppData& app = AppData::GetInstance();
  pendingCancel_ = false;
  // The poll it followed may have found the transfer taken or cancelled:
  // only a transfer that still waits is cancelled.
  if (app.sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE] != 0) return;
  ThreadStart(THMODE_MIG_CANCEL, app.sysSave_->strs[AppData::SYSSAVES_MIGRATION_CODE]);
}

// The frame of a locked title: it offers the cancel while the transfer still waits and otherwise
// polls the service for the state. The caller has checked IsMigration, so the system save exists.
void TitleForm::updateLocked() {
  AppData& app = AppData::GetInstance();
  // No poll starts while a cancel waits for the last one.
  if (pendingCancel_) return;
  if (app.IsPushSoftLabel(SOFTLABEL_CANCEL) && app.sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE] == 0) {
    showMenuFrame_ = 0;
    Push(LT(u"データ移行を中止します"), LT(u"はい\tいいえ"), 1);
    dialog_->dialogId_ = DLGID_MIGRATION_CANCEL;
    return;
  }
  const int64_t now = Now();
  // A time of 0 means the clock has not started, and a running poll keeps moving it on. The
  // interval therefore counts from the end of the last poll, and the first poll also waits a full
  // MIGRATION_CHECK_MILLIS.
  if (migrationCheckTime_ == 0 || IsThreadRunning()) {
    migrationCheckTime_ = now;
    if (IsThreadRunning()) return;
  }
  if (now - migrationCheckTime_ > MIGRATION_CHECK_MILLIS) {
    migrationCheckTime_ = now;
    ThreadStart(THMODE_MIG_STATE, app.sysSave_->strs[AppData::SYSSAVES_MIGRATION_CODE]);
  }
}

// Called by the input panel. Null means that nothing was entered and passes without a word; text
// that is no valid code gets a message, and the service is not asked.
void TitleForm::startMigrationRead(const String& entered) {
  if (entered.IsNull()) return;
  const String code = CheckCode(entered);
  if (code.IsNull()) {
    Push(LT(u"ﾃﾞｰﾀｺｰﾄﾞが正しくありません"));
    return;
  }
  ThreadStart(THMODE_MIG_READ, code);
}

void TitleForm::updateMigrationWindow(bool& result) {
  AppData& app = AppData::GetInstance();
  if (Closed(dialog_)) {
    // The row is tested as well as the answer, because the message about a wrong code, opened from
    // the receive row, is also closed here and must not start a transfer.
    if (dialog_->result_ == 0 && migrationSelect_ == 0) ThreadStart(THMODE_MIG_START, String());
    dialog_.reset();
    result = false;
    return;
  }
  if (!AppData::IsTopForm(this)) return;
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  // With two rows both keys switch to the other one: (0 + 1) % 2 = 1, and (1 + 3) % 2 = 0.
  if (canvas.CheckKeyRepeat(KEY_UP)) migrationSelect_ = (migrationSelect_ + 1) % 2;
  if (canvas.CheckKeyRepeat(KEY_DOWN)) migrationSelect_ = (migrationSelect_ + 3) % 2;
  if (canvas.CheckKeyPulse(KEY_SELECT)) {
    if (migrationSelect_ == 0) {
      Push(LT(u"ゲームデータの移行を始めます"), LT(u"はい\tいいえ"));
    } else {
      panel_ = std::make_shared<InputPanel>(LT(u"ﾃﾞｰﾀｺｰﾄﾞを入力して下さい"), String(u""), CODE_MAX, 1,
                                                             LT(u"ﾃﾞｰﾀｺｰﾄﾞ"));
      // The panel belongs to the form and keeps this callback, so a strong pointer here would let
      // each keep the other alive. If the form is gone when the player answers, the code is
      // dropped.
      std::weak_ptr<TitleForm> self = weak_from_this();
      panel_->Show(canvas, [self](const String& code) {
        if (const auto form = self.lock()) form->startMigrationRead(code);
      });
    }
  } else if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    showMenuFrame_ = 0;
    ChangeState(STATE_MENU);
  }
}

void TitleForm::updateMenu() {
  AppData& app = AppData::GetInstance();
  if (Closed(dialog_)) {
    // The exit question gets value1_ 0 when it is pushed below. Together with answer 0, its first
    // button, this removes all forms.
    const bool quit = dialog_->result_ == 0 && dialog_->value1_ == 0;
    dialog_.reset();
    if (quit) {
      FormManager::GetInstance().RemoveAllForms();
      return;
    }
  }
  if (app.resCom_ && !app.resCom_->seb.IsNull() && app.resCom_->seb.Length() > 1 && app.resCom_->seb[1]) {
    app.resCom_->seb[1]->Frame();
  }
  if (app.IsPushSoftLabel(SOFTLABEL_END)) {
    showMenuFrame_ = 0;
    Push(LT(u"ゲームを終了します"), LT(u"はい\tいいえ"), 1);
    dialog_->value1_ = 0;
    return;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_SITE)) {
    showMenuFrame_ = 0;
    orvel::Canvas::OpenBrowser(orvel::Config::URL_SITE.Get());
    return;
  }
  if (!AppData::IsTopForm(this)) return;
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  if (canvas.GetKeyState() != 0) {
    showMenuFrame_ = 0;
    // The press that brings back a hidden menu does nothing else. Without the early return the
    // same key could select an entry the player had not seen.
    if (!showMenu_) {
      showMenu_ = true;
      canvas.DecideKeyState();
      return;
    }
  }
  const auto n = static_cast<int32_t>(menus_.size());
  if (n == 0) return;
  // Adding n before taking 1 away keeps the value from going negative: with three entries, 0
  // becomes (0 + 3 - 1) % 3 = 2.
  if (canvas.CheckKeyRepeat(KEY_LEFT)) selMenu_ = (selMenu_ + n - 1) % n;
  if (canvas.CheckKeyRepeat(KEY_RIGHT)) selMenu_ = (selMenu_ + 1) % n;
  if (canvas.CheckKeyPulse(KEY_SELECT)) {
    showMenuFrame_ = 0;
    // selMenu_ can also be set from outside by SetTouchValue, so it is brought into range before
    // it indexes the entries.
    const int32_t entry = menus_[static_cast<size_t>(std::clamp(selMenu_, 0, n - 1))];
    if (entry == MENU_START) {
      // The same save date that ContinueGame tests decides here between a new game and the old
      // one: start creates a player only when slot 0 is empty.
      if (app.sysSave_ && app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE + selectSave_] == -1) {
        NewGame();
      } else {
        ContinueGame();
      }
    } else if (entry == MENU_FRIEND) {
      Push(MyFriend::GetInstance().GetCurrentForm());
      FormManager::GetInstance().DrawAllForms();
    } else if (entry == MENU_RANKING) {
      Push(std::make_shared<RankForm>());
    } else if (entry == MENU_DATA) {
      ChangeState(STATE_MIGRATION);
    }
  } else if (canvas.CheckKeyPulse(KEY_RANKING)) {
    // The ranking box's tap.
    Push(std::make_shared<RankForm>());
  }
  // A finger on the view counts as input: the menu stays.
  if (GameView::Exists() && GameView::GetInstance().IsTouch()) showMenuFrame_ = 0;
}

// --- drawing -------------------------------------------------------------------

void TitleForm::Draw(orvel::Graphics& g) {
  MyFormBase::Draw(g);
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const int32_t w = view.GetGameWidth();
  const int32_t h = view.GetGameHeight();
  // Covers a running job and a result not handled yet, but not a poll, so the connecting sign does
  // not appear at each check of a locked title.
  const bool pending = thState_.load() != THSTATE_NONE && thMode_ != THMODE_MIG_STATE;
  drawBackground(g);
  drawScene(g);
  try {
    drawLogo(g);
  } catch (const std::exception&) {
    // A missing pack or font leaves the logo out.
  }
  try {
    if (IsDebugTime() && !FormManager::GetInstance().IsCapturing()) {
      const String code = orvel::Language::GetLanguageCode();
      g.SetColor(255, 0, 0);
      g.DrawString(String(u"Debug Mode[") + (code.IsNull() ? String(u" null ") : code) + u"]", 2.0f, 2.0f, LEFT_TOP);
      g.DrawStringBold(orvel::Config::BUILD_TIMESTAMP.Get(), 2.0f, 16.0f,
                       orvel::Graphics::GetColorOfRGB(255, 255, 255), LEFT_TOP);
    }
    if (IsMigration()) {
      drawLocked(g);
    } else if (state_ == STATE_MENU && showMenu_ && thState_.load() == THSTATE_NONE && AppData::IsTopForm(this)) {
      drawRanking(g);
      drawMenu(g);
    } else if (state_ == STATE_MENU && !showMenu_ && thState_.load() == THSTATE_NONE) {
      // No area is given, only the value; OnTouchEvent answers a click on it by showing the menu
      // again.
      GameView::AddTouch(GameView::ID_DLGCMD, 1002);
    }
    if (state_ == STATE_MENU && thState_.load() == THSTATE_NONE) drawRandomFriend(g);
    if (state_ == STATE_MIGRATION && thState_.load() == THSTATE_NONE && AppData::IsTopForm(this)) {
      drawMigrationWindow(g);
    }
    if (state_ == STATE_MENU && thState_.load() == THSTATE_NONE) {
      // A new language starts the game again from the boot screen, which
      // loads every text and pack in it.
      LanguageForm::DrawButton(
          g,
          [] {
            AppData& game = AppData::GetInstance();
            if (game.frmBoot_) FormManager::GetInstance().ChangeCurrentForm(game.frmBoot_, false);
          },
          orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_TOP);
      if (AppData::IsAccountDeleteEnable() && !IsMigration()) {
        AppData::AccountDeleteButton(g, w - 1, LanguageForm::IsSwitchable() ? 60 : 15,
                                     orvel::Graphics::ANCHOR_RIGHT);
      }
    }
  } catch (const std::exception&) {
    // A missing pack or font only leaves parts of the screen undrawn.
  }
  if (pending) app.DrawConnecting(g, w / 2, h / 2);
  if (state_ == STATE_CLOSE) drawClose(g);
}

void TitleForm::drawRanking(orvel::Graphics& g) {
  const auto n = static_cast<int32_t>(rankList_.size());
  if (n == 0) return;
  const int32_t h = GameView::GetInstance().GetGameHeight();
  // The box grows upwards with its rows. On a view 240 high, two rows start at 240 - 26 - 43 = 171
  // and the box, 29 high, ends at 200, just above the menu's touch areas, which begin at 204.
  const int32_t y0 = h - n * 13 - 43;
  AppData& app = AppData::GetInstance();
  const auto& com = app.resCom_;
  const auto comBank = [&com](int32_t id) {
    return com && !com->seb.IsNull() && id < com->seb.Length() && com->seb[id] ? com->seb[id].get() : nullptr;
  };
  // Behind two rankings: the banner of the current challenge area, 10
  // points high, repeated over the box.
  if (n > 1 && app.challengeArea_) {
    if (orvel::Seb* banner = comBank(RESCOM_AREA_BANNER)) {
      const int32_t frame = app.challengeArea_->icon_;
      const auto r = banner->GetBoundingRect(frame);
      if (r[2] > 0 && r[3] > 0) {
        // The frame is scaled to 10 points high: one of 236 x 20 gives a scale of 0.5 and a step
        // of 118, which fills the strip once. Narrower frames are repeated and the clip cuts the
        // last one off.
        const float s = 10.0f / static_cast<float>(r[3]);
        const auto step = static_cast<int32_t>(static_cast<float>(r[2]) * s);
        g.PushRenderMode(orvel::Graphics::OP_ADD, 150, 105);
        g.PushClip(61.0f, static_cast<float>(y0 + 16), 118.0f, 10.0f);
        // A very narrow frame can give a step of 0 after rounding down. The test keeps the loop
        // from running for ever at the same x.
        for (int32_t x = 61; step > 0 && x < 61 + 118; x += step) {
          // Scaled about the point it is drawn at: the frame's box starts at x.
          g.PushMatrix(orvel::Matrix::Scale(s, s, 0, 0));
          com->DrawSeb(g, static_cast<float>(x) - static_cast<float>(r[0]) * s,
                       static_cast<float>(y0 + 16) - static_cast<float>(r[1]) * s, RESCOM_AREA_BANNER, frame);
          g.PopMatrix();
        }
        g.PopClip();
        g.PopRenderMode();
      }
    }
  }
  g.SetColor(0, 0, 0, 128);
  g.FillRect(58.0f, static_cast<float>(y0), 124.0f, static_cast<float>(n * 13 + 3));
  g.SetColor(0, 0, 0);
  g.DrawRect(58.0f, static_cast<float>(y0), 124.0f, static_cast<float>(n * 13 + 3));
  for (int32_t i = 0; i < n; ++i) {
    const auto& texts = rankTexts_[static_cast<size_t>(i)];
    const auto y = static_cast<float>(y0 + 2 + i * 13);
    g.SetColor(0, 0, 0, 64);
    g.FillRect(60.0f, y, 50.0f, 12.0f);
    g.SetColor(255, 255, 255, 48);
    g.FillRect(111.0f, y, 69.0f, 12.0f);
    g.SetColor(255, 255, 255);
    g.DrawString(texts[0], 85.0f, y, CENTER_TOP);
    // The text is drawn twice, first in black one point lower, which gives it a shadow. The rise
    // below is done the same way.
    g.SetColor(0, 0, 0);
    g.DrawString(texts[1], 150.0f, y + 1, RIGHT_TOP);
    g.SetColor(255, 255, 255);
    g.DrawString(texts[1], 150.0f, y, RIGHT_TOP);
    // The row is turned into the ranking's number first, since rankingUp_ is indexed by ranking
    // while the texts are indexed by row.
    if (rankingUp_[static_cast<size_t>(rankList_[static_cast<size_t>(i)])] >= 1) {
      if (comBank(RESCOM_RISE_ARROW)) {
        g.PushMatrix(orvel::Matrix::Scale(0.67f, 0.67f, 0, 0));
        com->DrawSeb(g, 152.0f, y, RESCOM_RISE_ARROW, 0);
        g.PopMatrix();
      }
      g.SetColor(0, 0, 0);
      g.DrawString(texts[2], 159.0f, y + 1, LEFT_TOP);
      g.SetColor(255, 255, 0);
      g.DrawString(texts[2], 159.0f, y, LEFT_TOP);
    }
  }
  // A tap on the box opens the ranking screen.
  auto option = orvel::TouchOption::Create();
  // The touch area sends the ranking key, so the tap is answered in updateMenu like a key press.
  option->Margin(31, 31, 18, 5).Keys(KEY_RANKING);
  GameView::AddTouch(g, GameView::ID_DLGCMD, 58, y0, 124, n * 13 + 3, 0, option);
}

void TitleForm::drawMenu(orvel::Graphics& g) {
  const int32_t h = GameView::GetInstance().GetGameHeight();
  const auto n = static_cast<int32_t>(menus_.size());
  static constexpr const char16_t* TITLENAMES[MENU_END] = {u"スタート", u"フレンド", u"Netﾗﾝｷﾝｸﾞ", u"ﾃﾞｰﾀ移行"};
  for (int32_t i = 0; i < n; ++i) {
    // The entries share the width evenly, whatever their number. The third value of the cell is
    // used as the middle of the button: pictures and text are centred on it and the touch area
    // reaches 50 to each side.
    const auto cell = AppData::GetEvenlyDivisionArea(2, 238, 0, i, n);
    const int32_t x = cell[2];
    const int32_t y = h - 16;
    const auto& pack = AppData::GetInstance().resTitle_;
    const auto bank = [&pack](int32_t id) {
      return pack && !pack->seb.IsNull() && id < pack->seb.Length() && pack->seb[id];
    };
    const auto half = [&](int32_t id, int32_t frame) {
      if (!bank(id)) return;
      g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
      pack->DrawSeb(g, static_cast<float>(x), static_cast<float>(y), id, frame);
      g.PopMatrix();
    };
    // The highlight goes down before the button, so it lies behind it. Its two frames change every
    // 4 counts of loopCounter_.
    if (i == selMenu_) half(BANK_HIGHLIGHT, (loopCounter_ / 4) % 2);
    half(BANK_BUTTON, i == selMenu_ ? 1 : 0);
    if (i == selMenu_) {
      g.SetColor(21, 21, 21);
    } else {
      g.SetColor(254, 254, 253);
    }
    g.DrawString(LT(TITLENAMES[menus_[static_cast<size_t>(i)]]), static_cast<float>(x), static_cast<float>(y),
                 orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_MIDDLE);
    if (menus_[static_cast<size_t>(i)] == MENU_FRIEND && MyFriend::GetInstance().IsFriendDataUpdated()) {
      // The friend lists met someone new since the last look.
      AppData::GetInstance().DrawNew(g, x + 24, y - 12, orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_MIDDLE,
                                     1.0f);
    }
    GameView::AddTouch(g, GameView::ID_TITLEMENU, x - 50, h - 36, 100, 40, i);
  }
}

void TitleForm::drawLocked(orvel::Graphics& g) {
  const AppData& app = AppData::GetInstance();
  const String code = app.sysSave_->strs[AppData::SYSSAVES_MIGRATION_CODE];
  // The code was checked when it was stored; anything else shows nothing.
  const String shown = CheckCode(code).IsNull() ? String(u"") : CheckCode(code);
  MyMigration::DrawCodeBox(g, shown, app.sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE] == 1);
}

void TitleForm::drawMigrationWindow(orvel::Graphics& g) {
  // The window lays itself out on a 240 x 240 square centred on the view.
  GameView& view = GameView::GetInstance();
  g.PushOrigin(static_cast<float>((view.GetGameWidth() - 240) / 2),
               static_cast<float>((view.GetGameHeight() - 240) / 2), false);
  // The guard restores the origin even if drawing raises. Draw catches such exceptions and goes on
  // drawing, so a shifted origin left behind would move everything that follows.
  const sys::ScopeGuard origin([&g] { g.PopOrigin(); });
  const auto w = DrawWindow(g, 218, 246, LT(u"<co=60,100,200>◆ ゲームデータの移行方法 ◆</co>"), 6, 6, 6, 0);
  const int32_t left = w[WNDRET_BOX_LEFT];
  const int32_t right = w[WNDRET_BOX_RIGHT];
  const int32_t bottom = w[WNDRET_BOX_BOTTOM];
  const auto& com = AppData::GetInstance().resCom_;
  const auto comBank = [&com](int32_t id) {
    return com && !com->seb.IsNull() && id < com->seb.Length() && com->seb[id] != nullptr;
  };
  const String rows[2] = {LT(u"ゲームデータを送る"), LT(u"ゲームデータを受け取る")};
  for (int32_t i = 0; i < 2; ++i) {
    // Rows are placed from the bottom: the first at bottom - 42, the second at bottom - 21. The
    // help text further down ends at bottom - 46, one point above the upper ruled line at bottom -
    // 45.
    const int32_t y = bottom - (2 - i) * 21;
    const bool selected = i == migrationSelect_;
    // The ruled line above each row; the upper row has a second line.
    if (i == 0) {
      g.SetColor(AppData::COLOR_LINE);
      g.FillRect(static_cast<float>(left), static_cast<float>(y - 3), static_cast<float>(right - left), 1.0f);
    }
    g.SetColor(AppData::COLOR_RULED_LINE);
    g.FillRect(static_cast<float>(left), static_cast<float>(y - 2), static_cast<float>(right - left), 1.0f);
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(static_cast<float>(left), static_cast<float>(y), static_cast<float>(right - left), 18.0f);
    }
    if (comBank(RESCOM_DATA_TRANSFER)) {
      com->DrawSeb(g, static_cast<float>(left + 5), static_cast<float>(y), RESCOM_DATA_TRANSFER, i);
    }
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_TEXT);
    } else {
      g.SetColor(30, 30, 30);
    }
    g.DrawString(rows[i], static_cast<float>(left + 47), static_cast<float>(y + 2), LEFT_TOP);
    if (selected && AppData::IsTopForm(this) && comBank(AppData::RESCOM_FINGER_R)) {
      // A picture that reports no frames would make the divisor 0, so at least 1 is used.
      com->DrawSeb(g, static_cast<float>(left - 7), static_cast<float>(y + 8), AppData::RESCOM_FINGER_R,
                   sys::Mod(loopCounter_, std::max(1, com->seb[AppData::RESCOM_FINGER_R]->GetMaxFrame())));
    }
    GameView::AddTouch(g, GameView::ID_DLGSEL, left, y, right - left, 20, i | TOUCH_MIGRATION_SELECT);
  }
  // The two names are separated by a tab and fill the places <0> and <1> of the help text, so the
  // order matters: the first is the platform the data comes from.
  const String platforms = orvel::Config::APPLI_TYPE == orvel::Config::APPLITYPE_IPHONE
                               ? String(u"iOS\t") + LT(u"異なるプラットフォーム")
                               : String(u"Android\tiOS");
  const String help = LT(
      u"① 現在プレイしている端末で\n「ゲームデータを送る」を選び、\n表示されるデータコードをメモします。\n\n② "
      u"移行先の端末でアプリを起動し\n「ゲームデータを受け取る」を選び、\nパスワードを入力してダウンロードします。\n\n<co="
      u"255,64,0>データコードの有効期限は1週間です\n移行元の端末ではプレイ出来なくなります\n<0>から<1>、"
      u"異なる言語版アプリへのデータ移行は出来ません</co>",
      platforms);
  g.PushFont(10);
  const sys::ScopeGuard font([&g] { g.PopFont(); });
  orvel::TextLayout::Draw(g, help, static_cast<float>(left + 4), static_cast<float>(w[WNDRET_BOX_TOP] + 4),
                          static_cast<float>(right - left - 8), static_cast<float>(bottom - 50 - w[WNDRET_BOX_TOP]),
                          static_cast<int32_t>(0xFF1E1E1E), 0, LEFT_TOP, false);
}

void TitleForm::drawClose(orvel::Graphics& g) {
  GameView& view = GameView::GetInstance();
  const int32_t h = view.GetGameHeight();
  for (int32_t k = 0; k * 5 < view.GetGameWidth(); ++k) {
    // Each strip 5 points wide has its own clock, which runs ahead the further it is from x = 120,
    // so the outer strips darken first. At x = 0 it reaches 0 on frame 3 and 60 on frame 5; at x =
    // 120 it does so on frames 7 and 9. The clamp keeps the alpha between 0 and 255 before and
    // after that span.
    const int32_t t = frame_ * 30 + std::abs(120 - 5 * k) - 210;
    const int32_t alpha = std::clamp(orvel::Graph::Easing(0, 255, 60, t, 0), 0, 255);
    g.SetColor(0, 0, 0, alpha);
    g.FillRect(static_cast<float>(5 * k), 0.0f, 5.0f, static_cast<float>(h));
  }
}

}  // namespace game
