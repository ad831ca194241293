#pragma once
// The boot screen: the first screen of the game (form id 0). Its Init, on the
// UI thread, loads the system save with its fallbacks (record 0, then record
// 4, the preference "sys", record 2, else a fresh save), makes sure store 0
// holds its six records, starts the online client and the boot's two small
// packs ("load.dat", "connect.dat"), and starts the worker (Run), which
// loads every pack and master-data table (Load), runs the service start and
// hands over to the title screen. A failure of Init after the save repair
// passes to the form manager (and so to Main's error path).
//
// While the worker runs the screen draws a loading box whose aircraft taxis
// along with the progress, in fixed 50 ms logic steps (at most 20 per
// update; a longer stall drops its steps). Outside Japanese a watchdog ends
// the boot with "Process has timed out." when neither the step code, the
// progress nor the service start moved for 90 seconds while the screen was
// active. A failure shows the message with its step code ("ｴﾗｰｺｰﾄﾞ(n)") and,
// before any game was saved, offers the support report.
//
// Threads: Init, Update, Draw and Resume run on the UI thread, Run and Load
// on the worker. The fields both sides touch are atomics written whole; the
// message and the failure are guarded by a lock of their own.

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "game/core/MyFormBase.h"

namespace orvel {
class InterstitialAd;
class JThread;
class ResourceManager;
}  // namespace orvel

namespace game {

class BootFormTestPeer;

class BootForm : public MyFormBase {
 public:
  static constexpr int32_t WAIT = 4;
  static constexpr int32_t STATE_BOOT = 0;
  static constexpr int32_t STATE_LOAD = 1;
  static constexpr int32_t STATE_ERROR = 2;
  static constexpr int32_t STATE_FINISH = 3;
  // The service client's version and network level.
  static constexpr int32_t SERVICE_VERSION = 211;
  static constexpr int32_t SERVICE_NETWORK_LEVEL = 2;
  // Logic step length, the most steps one update runs, the watchdog's limit.
  static constexpr int32_t STEP_MS = 50;
  static constexpr int32_t MAX_STEPS = 20;
  static constexpr int64_t TIMEOUT_MS = 90000;
  // The progress steps the loader counts, and the widest the bar grows.
  static constexpr int32_t LOAD_STEPS = 34;
  static constexpr int32_t BAR_WIDTH = 80;

  BootForm();
  // Ends the worker first: it works on this screen.
  ~BootForm() override;

  bool Init() override;
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  bool Resume() override;
  bool Finish() override;
  String ToString() const override;
  // While it is the current form, updates do not ask for the music again.
  bool ResumesMusic() const override { return false; }

  void ChangeState(int32_t state);
  // The worker's body: the boot sequence that runs off the UI thread; it
  // always clears th_ when it ends.
  void Run();
  // Loads every pack and master-data table (BootLoad.cpp): the packs of the
  // resource store, whose records are the packaged files RSFILENAMESS
  // names, and the creature, airplane and sound folders as loose packaged
  // files; a missing file fails naming it. loadMaxPlus progress steps are
  // counted on top of the loader's own 34 for the bar. A failure passes to
  // the caller with errLine_ holding the code of the step that was running.
  void Load(int32_t loadMaxPlus);

  int32_t GetState() const { return state_.load(); }
  int32_t GetErrLine() const { return errLine_.load(); }
  int32_t GetLoadCnt() const { return loadCnt_.load(); }
  int32_t GetLoadMax() const { return loadMax_.load(); }
  bool IsFirstBoot() const { return firstBoot_.load(); }
  String GetError() const;
  // The worker is running.
  bool IsWorking() const;

  // Set by the title screen after a completed data transfer; the worker
  // takes its short path and clears it at its end.
  std::atomic<bool> migrationReboot_{false};
  // The watchdog fired in this process (the support report marks it).
  static inline std::atomic<bool> timeout_{false};
  // The error-log line that keeps the client's stored record when it did
  // not read (the client then starts without it, and the next system save
  // writes over the damaged record, so its bytes travel with the support
  // report until a send succeeds): "svc_rec(<bytes>):" and the bytes in
  // Base64. A line that would pass RECORD_LOG_MAX characters (half the error
  // log, so the lines after it leave its head in the log) keeps the
  // record's first bytes and says so: "svc_rec(<bytes>,first <kept>):" and
  // the kept bytes in Base64.
  static constexpr int32_t RECORD_LOG_MAX = 5120;
  static String DamagedRecordLog(const sys::ByteArray& record);

 private:
  friend class BootFormTestPeer;

  void InitApp();
  // Debug-build import of a packaged game save on the first start.
  void ImportPackagedSave();
  void UpdateRecordStore();
  // Steps 2 and 3 of Init: the system save with its fallbacks, then the
  // save-date repair.
  void LoadSystemSave();
  bool TryCandidate(const sys::ByteArray& bytes);
  void StartService();
  void LoadBootPacks();
  void _update();
  // Runs the logic steps due at now; the number run.
  int32_t RunSteps(int64_t now);
  void RearmWatchdog(int64_t now);
  void CheckWatchdog(int64_t now);
  void UpdateError();
  void ShowErrorDialog();
  void SmartBeginPaint(orvel::Graphics& g);
  void LoadBox(orvel::Graphics& g, const String& str, int32_t cnt, int32_t num);
  void Fail(const std::exception* e, const String& message);
  int32_t StartProgress() const;

  // The worker's parts.
  void RunFirstPart();
  void RunLoadingPart();
  void RunTerms();
  bool RunServiceStart();
  void RunAppList();
  void RunSavedServiceWork();
  void RunAdOrLineup();
  // --- the random player's details and the line-up screen ---
  void RunRandomFriendInfo();
  // Draws one line-up entry and, when one is showable, shows the line-up
  // screen and waits until it closes.
  void RunLineup();
  void RunFinalPause();

  // The loader's parts.
  void LoadRecordPacks();
  void LoadSounds();
  void LoadStageArchive();
  void LoadCreatureArchive();
  void LoadAirplaneArchive();
  void LoadBulletSizes();
  void LoadFinal();

  static int64_t NowMillis();

 public:
  // The aircraft archive as the boot reads it: its sprite pack, the models'
  // shape files and the image file names of each model's colours (the
  // images load when first drawn). `mark` hears the step reached, for the
  // boot's error report.
  static void LoadAirplaneArchive(AppData& app, const std::function<void(int32_t)>& mark);
  // The stage archive's sprite pack and image file names, and the creature
  // archive's pack, shape files and image file names, as the boot reads
  // them; the images load when a photograph or a battle needs them.
  static void LoadStageArchive(AppData& app);
  static void LoadCreatureArchive(AppData& app, const std::function<void(int32_t)>& mark);
  // An aircraft image name to its 16 colour files ("a_b.png" gives "a_02.png"
  // ... in the order of AirplaneData::COLORFILE); a name without "_" stays
  // alone.
  static sys::Array<String> AirplaneColorFiles(const String& file);
  // Per sprite bank: minus the y offset of the last layer of frame 0 that
  // draws texture 0; 0 without one.
  static sys::Array<int32_t> BodyHeadHeights(orvel::ResourceManager& body);
  // A bullet size file: one row of comma-separated ints per line.
  static sys::Array<sys::Array<int32_t>> SizeRows(const sys::ByteArray& bytes);

 private:

  std::atomic<int32_t> frame_{0};
  std::atomic<int32_t> loop_{0};
  std::atomic<int32_t> bowWait_{0};
  std::atomic<int32_t> loadMax_{0};
  std::atomic<int32_t> loadCnt_{0};
  std::atomic<int32_t> scroll_{0};
  std::atomic<int32_t> airplaneX_{-20};
  std::atomic<int32_t> airplaneH_{0};
  std::atomic<bool> airplaneFly_{false};
  std::atomic<int32_t> airplaneFlyFrame_{0};
  std::atomic<int32_t> yarrowX_{0};
  int64_t oldUpdateTime_ = 0;
  sys::Array<int32_t> spriteBg_ = sys::Array<int32_t>(12);
  std::atomic<int32_t> state_{STATE_BOOT};
  // The code of the step that runs: the error dialog shows it and the
  // watchdog watches it.
  std::atomic<int32_t> errLine_{0};
  std::atomic<int32_t> adType_{-1};
  std::atomic<bool> firstBoot_{false};
  // Watchdog marks: the values last seen and when they were seen (0: not
  // armed).
  int64_t timeoutProgress_ = 0;
  int64_t timeoutLine_ = 0;
  int32_t timeoutStart_ = 0;
  int64_t timeoutTime_ = 0;
  // The error dialog of this error state is showing or answered.
  bool errorShown_ = false;
  // False from the worker's start until its last step.
  std::atomic<bool> workerEnded_{true};
  // The screen is being destroyed: the worker's waits end.
  std::atomic<bool> closing_{false};

  mutable std::mutex lock_;  // guards error_, e_, eStatus_, th_ and interstitial_
  String error_;
  std::exception_ptr e_;
  // The status the support report of e_ carries (SpForm::ReportStatus).
  std::optional<int32_t> eStatus_;
  std::shared_ptr<orvel::JThread> th_;
  std::shared_ptr<orvel::InterstitialAd> interstitial_;

  // Per state the left and right soft-label index: none in every state.
  static constexpr std::array<std::array<int32_t, 2>, 4> softLabels_{};
};

}  // namespace game
