#pragma once
// The base of the game's state object: it decides on which thread, under
// which locks and at which moment the game's save hooks run. It writes
// nothing itself.
//
// Two ways to save:
// - Save now, SaveGame(auto, immediate): the game's OnSaveGame runs on the UI
//   thread under the save monitor and the save lock, between the online
//   client's save notifications; a manual save first cancels a running
//   automatic save. Not immediate: the save is deferred to the end of the
//   current frame update (the form manager's forced Unlock), a manual one
//   before an automatic one, each kind once however often it was asked for.
// - Background auto-save, SaveGame(auto, property, callbacks...): the record
//   blocks of a Property are packed on a worker thread while the game runs.
//   A packing that no frame update disturbed is taken as it is; otherwise the
//   blocks are packed twice and compared, and blocks that keep changing are
//   packed again while the form update loop is held, at most five attempts.
//
// The save lock is a real lock: a thread takes it only while no other thread
// holds it (it polls every 10 ms), its holder may take it again, and only the
// holder's Unlock releases it. The frame update holds it throughout, so game
// logic and saves never interleave.
//
// The files of a save are written by the save worker (SaveWriter): a hook
// packs its records on the UI thread and hands the file steps over
// (HandOverWrite, HandOverSystemWrite, WriteAndWait). A save that a frame
// update runs (SaveGame called in the application's game step, while the
// update holds the save lock, or deferred to its end; SaveSystem called on
// the UI thread there) goes on once its write is handed over, so the frame
// pays for the packing only, and its failure reaches the game at the start
// of the next frame update: raised there, or given to the reaction a
// system save's caller left (SaveSystem(failed)). Any other save writes its
// files itself once the writes handed over before are done; a system save
// made on a worker (whose caller acts on its outcome) is packed on the UI
// thread and written by that worker, in the writer's turn held for it from
// the packing on, so no frame waits for its flush. A system save writes its
// whole record, so no later save relies on its files and its failure stops
// no write behind it, and a system save handed over while another one
// still waits takes that one's place. Before their hooks run, SaveGame and
// SaveSystem put back what failed writes changed in memory.
//
// Threads: SaveGame and SaveSystem bodies always run on the UI thread. The
// auto-save thread never takes the save lock; it works between frames and
// learns of frame updates from the form manager's update start time. Its
// flags are atomics, polled; a derived class's destructor should call
// CancelAutoSave before its own members go (the base destructor does so too,
// but the derived hooks are gone by then).

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/forms/FormBase.h"
#include "framework/io/serial/Property.h"
#include "framework/io/store/SaveRecorderBase.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

class SaveRecorder : public SaveRecorderBase {
 public:
  // Packs block `id` of the record being saved.
  using PackMethod = std::function<ByteArray(int32_t id)>;
  // Before an auto-save attempt.
  using PreSaveMethod = std::function<void()>;
  // Receives the finished record as bytes and stores it.
  using PostSaveMethod = std::function<void(const ByteArray& save)>;
  // Before each packing pass.
  using PrePackMethod = std::function<void()>;
  // After each packing pass, with the packed blocks (indexed by block id).
  using PostPackMethod = std::function<void(const Array<ByteArray>& bins)>;

  // The figures of one consistent snapshot.
  struct AutoSaveLogData {
    int64_t LockTotalTime = 0;  // ms the update loop was held in all
    int64_t LockTime = 0;       // ms of the last hold
    int32_t TryCount = 0;       // attempts
    IntArray DataIds;           // block ids, in the order of the last sort
    IntArray DataMis;           // per entry of DataIds: how often its two packings differed
  };

  // `existAutoSave`: the game keeps a separate automatic save slot.
  explicit SaveRecorder(bool existAutoSave);
  ~SaveRecorder() override;

  // Saves the game now on the UI thread (the caller waits), or at the end of
  // the current frame update when `immediate` is false. A failing hook
  // passes to the caller after the locks are released.
  void SaveGame(bool autoSave, bool immediate);
  // SaveGame(autoSave, true) whose files are written before it returns, in
  // a frame update too: for a caller that tells the player how the save
  // went. A failure of the packing or of a file step passes to the caller,
  // with what the save changed in memory put back.
  void SaveGameAndWait(bool autoSave);
  // A caller's reaction to a failed system save.
  using SaveFailure = std::function<void(const std::exception& e)>;

  // Runs OnSaveSystem on the UI thread under the save monitor (the caller
  // waits for the packing); takes neither the save lock nor the online
  // notifications. In a frame update (called on the UI thread) the write
  // is handed over and its failure raised at the start of the next frame
  // update; otherwise the call returns once the write is done, and its
  // failure passes to the caller.
  void SaveSystem();
  // SaveSystem for a caller that goes on whatever becomes of the save:
  // nothing is raised, a failure goes to `failed` (empty: dropped) instead.
  // A failure known before the call returns (the packing's, or the write's
  // of a save that waited) reaches it at once; a handed-over write's, on
  // the UI thread at the start of a later frame update.
  void SaveSystem(const SaveFailure& failed);
  // SaveSystem(failed) whose write is handed over wherever it is called:
  // for a save that nothing waits for, also off a frame update (the one a
  // game's load makes on the title's worker).
  void HandOverSystemSave(const SaveFailure& failed);
  // While it lives (UI thread), a system save handed over without a
  // reaction of its own takes `failed` as its reaction: for a caller whose
  // save goes through a layer that takes none (the online client's Save
  // and SaveAll). A failure raised before the save returns still passes to
  // the caller.
  class ReactionScope {
   public:
    ReactionScope(SaveRecorder& recorder, SaveFailure failed);
    ~ReactionScope();
    ReactionScope(const ReactionScope&) = delete;
    ReactionScope& operator=(const ReactionScope&) = delete;

   private:
    SaveRecorder& recorder_;
    SaveFailure failed_;
    const SaveFailure* outer_;
  };

  void Lock() override;
  void Unlock() { Unlock(false); }
  void Unlock(bool forced) override;

  // The background auto-save. With `autoSave` false, or while the
  // application terminates, the blocks are packed at once on the calling
  // thread instead. A request while an auto-save thread runs makes that
  // thread start over (with the callbacks it has); it is not queued.
  // `property` and `packMethod` are required (ArgumentNullException).
  void SaveGame(bool autoSave, std::shared_ptr<PropertyBase> property, PackMethod packMethod,
                PreSaveMethod preSaveMethod, PostSaveMethod postSaveMethod, PrePackMethod prePackMethod,
                PostPackMethod postPackMethod, bool log);
  // Stops a running auto-save and waits until its thread has ended (on the UI
  // thread the wait keeps serving the UI-thread queue).
  void CancelAutoSave();
  // An auto-save thread runs, is packing, and the top form is one of those
  // that were live at the request.
  bool IsAutoSaving() const;

  // Steps of the auto-save.
  // A consistent snapshot of `src`, or null when cancelled, redone or when
  // the UI thread was waiting. Fails with "serialize failure (full syncro)"
  // when blocks still differ after the fifth attempt.
  std::shared_ptr<Property> MakeSaveData(const PropertyBase& src, AutoSaveLogData& log);
  // The top form is one of those that were live at the request; any failure
  // answers false.
  bool CheckSaveForm() const;
  // Until cancelled: returns once CheckSaveForm holds; fails with
  // "serialize failure (changed form)" when fewer than two forms remain;
  // looks again every 100 ms.
  void WaitSaveForm();
  bool IsBreak() const { return asCancel_.load() || asRedo_.load(); }
  // Copies every slot of `src` but the byte-array blocks into `dst`, nested
  // records recursively; arrays of another length are reallocated.
  static void CopyProperty(Property& dst, const PropertyBase& src);
  // Puts the block references of `src` into `dst` and returns `dst`.
  static Property& SetBin(Property& dst, const Array<ByteArray>& src);

  // --- record writes outside a save (SaveRecorderWrites.cpp) ---
  // Runs write on the UI thread, waiting for it, under the save monitor and
  // the save lock as an immediate save does: for records the game writes
  // outside its save hooks (a recovered or restored game save). Its failure
  // passes to the caller after the locks are released.
  void RunSaveWrite(const std::function<void()>& write);
  // True on the thread that holds the save lock.
  bool HoldsSaveLock();
  // --- end of record writes outside a save ---

  // --- the files of a save (SaveRecorderWrites.cpp) ---
  // Hands `write` (a save's file steps, in their order) to the save worker,
  // behind the writes handed over before. In a save of a frame update the
  // call returns at once: a failure reaches the player at the start of the
  // next frame update, after `undo` (may be empty) has run on the UI thread
  // to put back what the save changed in memory. Elsewhere the caller runs
  // `write` itself once the writes handed over before are done
  // (SaveWriter::RunNow); a failure runs `undo` and passes to the caller.
  void HandOverWrite(std::function<void()> write, std::function<void()> undo);
  // Runs `write` once the writes handed over before are done, the caller
  // waiting; its failure passes to the caller.
  void WriteAndWait(std::function<void()> write);
  // OnSaveSystem's file step, as the SaveSystem running the hook decided:
  // handed over (a frame update's save, or HandOverSystemSave), kept for the
  // worker that made the save to run once the hook is done, or run at once
  // by the UI thread (outside a frame update, and outside SaveSystem).
  void HandOverSystemWrite(std::function<void()> write);
  // --- end of the files of a save ---

 protected:
  // The game writes its save / its system record.
  virtual void OnSaveGame(bool autoSave) = 0;
  virtual void OnSaveSystem() = 0;
  virtual void PreSaveGame() {}
  virtual void PostSaveGame() {}

  bool existAutoSave_;
  LongArray lastSaveTime_;

 private:
  // The SaveSystem whose hook runs (SaveRecorderWrites.cpp).
  struct SystemSave;
  // `handOver`: hand the write over wherever the call is made, with
  // `reaction` (may be empty) as the failure's reaction.
  void saveSystem(bool handOver, const SaveFailure& reaction);
  void AutoSaveRun();
  // SaveGame's immediate save; `wait`: its files are written before the call
  // returns, whoever calls it.
  void saveGameNow(bool autoSave, bool wait);
  // One attempt of the auto-save thread; true when the thread is to stop.
  bool _autoSaveAttempt();
  ByteArray _pack(int32_t id, bool& failed) const;

  // Deferred requests: 0 a manual save, 1 an automatic one.
  std::atomic<bool> saveReserve_[2] = {false, false};
  // UI thread only: the deferred saves of a frame update run.
  bool runningDeferred_ = false;
  // UI thread only: the save running was started by a frame update, so its
  // write is handed over without waiting.
  bool frameSave_ = false;
  // UI thread only: the system save whose hook runs, or null.
  SystemSave* systemSave_ = nullptr;
  // UI thread only: the reaction of the innermost ReactionScope, or null.
  const SaveFailure* scopeReaction_ = nullptr;

  std::mutex saveLock_;  // guards lockThread_ and lockThreadCount_
  JThreadPtr lockThread_;
  int32_t lockThreadCount_ = 0;

  // Written only while no auto-save thread runs; read by that thread.
  std::shared_ptr<PropertyBase> asProperty_;
  PackMethod asPackMethod_;
  PreSaveMethod asPreSaveMethod_;
  PostSaveMethod asPostSaveMethod_;
  PrePackMethod asPrePackMethod_;
  PostPackMethod asPostPackMethod_;

  std::atomic<bool> asRedo_{false};
  std::atomic<bool> asCancel_{false};
  std::atomic<bool> asLog_{false};
  std::atomic<bool> asCheckSaveForm_{false};

  mutable std::mutex asMutex_;  // guards asThread_ and asForms_
  JThreadPtr asThread_;
  std::vector<FormPtr> asForms_;

  // The save monitor: serialises the bodies of SaveGame and SaveSystem; a
  // hook may save again from inside.
  std::recursive_mutex SaveGame_lock;
};

}  // namespace orvel
