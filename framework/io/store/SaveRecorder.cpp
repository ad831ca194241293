#include "framework/io/store/SaveRecorder.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

int64_t NowMillis() { return sys::Clock::Current().NowMillis(); }

String Num(int64_t v) { return String(std::to_string(v)); }

// Two packings of a block agree: both exist and hold the same bytes.
bool SameBlock(const ByteArray& a, const ByteArray& b) {
  if (a.IsNull() || b.IsNull() || a.Length() != b.Length()) return false;
  return std::equal(a.begin(), a.end(), b.begin());
}

template <class T>
void CopySlot(Array<T>& dst, const Array<T>& src) {
  if (src.IsNull()) {
    dst = Array<T>();
    return;
  }
  if (dst.IsNull() || dst.Length() != src.Length()) dst = Array<T>(src.Length());
  std::copy(src.begin(), src.end(), dst.begin());
}

void CopyPlain(Property& dst, const Property& src, int32_t depth) {
  CopySlot(dst.ints, src.ints);
  CopySlot(dst.lngs, src.lngs);
  CopySlot(dst.strs, src.strs);
  if (src.pros.IsNull()) {
    dst.pros = Property::PropertyArray();
    return;
  }
  if (dst.pros.IsNull() || dst.pros.Length() != src.pros.Length()) {
    Property::PropertyArray fresh(src.pros.Length());
    if (!dst.pros.IsNull()) {
      for (int32_t i = 0; i < std::min(fresh.Length(), dst.pros.Length()); ++i) fresh[i] = dst.pros[i];
    }
    dst.pros = fresh;
  }
  if (depth >= Property::MAX_DEPTH) throw sys::IOException(u"Property nesting too deep");
  for (int32_t i = 0; i < src.pros.Length(); ++i) {
    const auto& from = src.pros[i];
    if (!from) {
      dst.pros[i] = nullptr;
      continue;
    }
    if (!dst.pros[i]) dst.pros[i] = std::make_shared<Property>();
    CopyPlain(*dst.pros[i], *from, depth + 1);
  }
}

// Holds the save lock's release in a clean-up step.
struct SaveLockRelease {
  SaveRecorder* recorder;
  ~SaveLockRelease() { recorder->Unlock(false); }
};

}  // namespace

SaveRecorder::SaveRecorder(bool existAutoSave) : existAutoSave_(existAutoSave), lastSaveTime_(2) {}

SaveRecorder::~SaveRecorder() {
  // The thread's body refers to this recorder: it must have ended first.
  // After termination every sleep of the wait raises an abort; the wait is
  // taken up again until the thread (which ends at its own next sleep) is gone.
  for (;;) {
    try {
      CancelAutoSave();
      break;
    } catch (const sys::ThreadAbortException&) {
    }
  }
  // The writes handed over reach their files; the undo steps kept refer to
  // the game that goes.
  SaveWriter& writer = SaveWriter::Instance();
  writer.AwaitIdle();
  writer.Forget();
}

// --- the save lock -----------------------------------------------------------

void SaveRecorder::Lock() {
  const JThreadPtr self = JThread::CurrentThread();
  for (;;) {
    {
      std::lock_guard lock(saveLock_);
      if (lockThreadCount_ <= 0 || JThread::Same(lockThread_, self)) {
        lockThread_ = self;
        ++lockThreadCount_;
        return;
      }
    }
    try {
      JThread::Sleep(10);
    } catch (const sys::ThreadAbortException&) {
      // Termination does not end the wait: the holder releases the lock.
    }
  }
}

void SaveRecorder::Unlock(bool forced) {
  const JThreadPtr self = JThread::CurrentThread();
  {
    std::lock_guard lock(saveLock_);
    // Only the holder releases; another thread's unlock would let two threads
    // hold the lock at once.
    if (lockThreadCount_ > 0 && JThread::Same(lockThread_, self)) {
      if (forced || --lockThreadCount_ < 1) {
        lockThreadCount_ = 0;
        lockThread_ = nullptr;
      }
    }
  }
  if (!forced) return;
  // The saves deferred to the end of the frame update are saves of the frame.
  const bool outer = runningDeferred_;
  runningDeferred_ = true;
  const sys::ScopeGuard restore([this, outer] { runningDeferred_ = outer; });
  for (int32_t index = 0; index < 2; ++index) {
    if (!saveReserve_[index].exchange(false)) continue;
    try {
      SaveGame(index == 1, true);
    } catch (const std::exception& e) {
      Log::Info(&e);
    }
  }
}

// --- save now ------------------------------------------------------------------

void SaveRecorder::SaveGame(bool autoSave, bool immediate) {
  if (!immediate) {
    IApplication::RunOnUiThread(
        [this, autoSave] {
          std::lock_guard monitor(SaveGame_lock);
          saveReserve_[autoSave ? 1 : 0].store(true);
        },
        true);
    return;
  }
  saveGameNow(autoSave, false);
}

void SaveRecorder::SaveGameAndWait(bool autoSave) { saveGameNow(autoSave, true); }

void SaveRecorder::saveGameNow(bool autoSave, bool wait) {
  IApplication::RunOnUiThread(
      [this, autoSave, wait] {
        std::lock_guard monitor(SaveGame_lock);
        // A save of the frame update: run by its game step (work handed to
        // the UI thread included), by its forms (which run under the save
        // lock) or deferred to its end.
        const IApplication* app = IApplication::GetCurrentApp();
        const bool ofFrame = (app && app->IsUpdating()) || HoldsSaveLock() || runningDeferred_;
        Lock();
        SaveLockRelease release{this};
        const bool outer = frameSave_;
        frameSave_ = ofFrame && !wait;
        const sys::ScopeGuard restore([this, outer] { frameSave_ = outer; });
        SaveWriter::Instance().RunUndos();
        if (!autoSave) CancelAutoSave();
        OrvelBase& client = OrvelBase::GetInstance();
        client.OnSaveGameBegin();
        PreSaveGame();
        OnSaveGame(autoSave);
        PostSaveGame();
        client.OnSaveGameEnd();
      },
      true);
  // The save went through: the requests deferred meanwhile can go out.
  if (IApplication* app = IApplication::GetCurrentApp()) app->StartAsyncConnectThread();
}

// --- the auto-save request -------------------------------------------------------

void SaveRecorder::SaveGame(bool autoSave, std::shared_ptr<PropertyBase> property, PackMethod packMethod,
                            PreSaveMethod preSaveMethod, PostSaveMethod postSaveMethod, PrePackMethod prePackMethod,
                            PostPackMethod postPackMethod, bool log) {
  if (!property) throw sys::ArgumentNullException(u"Value cannot be null.\nParameter name: property");
  if (!packMethod) throw sys::ArgumentNullException(u"Value cannot be null.\nParameter name: packMethod");

  IApplication* app = IApplication::GetCurrentApp();
  if (!autoSave || (app && app->IsTermination())) {
    CancelAutoSave();
    Array<ByteArray>& blocks = property->bins;
    const Array<ByteArray> kept = blocks.IsNull() ? Array<ByteArray>() : blocks.Clone();
    // The record's own blocks come back whatever happens to the packing.
    struct PutBack {
      Array<ByteArray>& blocks;
      const Array<ByteArray>& kept;
      ~PutBack() {
        if (!kept.IsNull()) std::copy(kept.begin(), kept.end(), blocks.begin());
      }
    } putBack{blocks, kept};
    if (preSaveMethod) preSaveMethod();
    if (prePackMethod) prePackMethod();
    const int32_t n = blocks.IsNull() ? 0 : blocks.Length();
    for (int32_t id = 0; id < n; ++id) blocks[id] = packMethod(id);
    if (postPackMethod) postPackMethod(blocks);
    if (postSaveMethod) postSaveMethod(property->ToByteArray());
    return;
  }

  std::vector<FormPtr> forms;
  if (FormManagerBase* fm = FormManagerBase::GetInstance()) {
    for (const FormPtr& form : fm->GetForms()) {
      const int32_t mode = form->GetProcessMode();
      if (mode != FormManagerBase::MODE_INIT && mode != FormManagerBase::MODE_FINISH) forms.push_back(form);
    }
  }

  std::lock_guard lock(asMutex_);
  asForms_ = std::move(forms);
  if (asThread_) {
    // The thread looks at this flag and ends under the same lock, so the
    // request is either seen by it or starts a thread of its own.
    asRedo_.store(true);
    return;
  }
  asProperty_ = std::move(property);
  asPackMethod_ = std::move(packMethod);
  asPreSaveMethod_ = std::move(preSaveMethod);
  asPostSaveMethod_ = std::move(postSaveMethod);
  asPrePackMethod_ = std::move(prePackMethod);
  asPostPackMethod_ = std::move(postPackMethod);
  asRedo_.store(false);
  asLog_.store(log);
  asThread_ = std::make_shared<JThread>([this] { AutoSaveRun(); });
  asThread_->Start();
}

void SaveRecorder::CancelAutoSave() {
  asCancel_.store(true);
  IApplication::Wait(
      [this] {
        std::lock_guard lock(asMutex_);
        return asThread_ == nullptr;
      },
      1, 0);
  asCancel_.store(false);
}

bool SaveRecorder::IsAutoSaving() const {
  {
    std::lock_guard lock(asMutex_);
    if (!asThread_) return false;
  }
  return asCheckSaveForm_.load() && CheckSaveForm();
}

// --- the auto-save thread ------------------------------------------------------------

void SaveRecorder::AutoSaveRun() {
  // Whatever ends the thread (also an abort at termination), the recorder
  // learns that it has ended; nothing of the recorder is touched after that.
  struct Ended {
    SaveRecorder* self;
    bool done = false;
    ~Ended() {
      if (done) return;
      std::lock_guard lock(self->asMutex_);
      self->asThread_ = nullptr;
    }
  } ended{this};
  try {
    for (;;) {
      const bool stop = _autoSaveAttempt();
      std::lock_guard lock(asMutex_);
      if (stop || !asRedo_.load()) {
        asThread_ = nullptr;
        ended.done = true;
        return;
      }
    }
  } catch (const std::exception& e) {
    Log::Info(&e);
    if (asLog_.load()) {
      const auto* se = dynamic_cast<const sys::Exception*>(&e);
      OrvelPlugin::ShowToast(se ? se->Message() : String(e.what()), 0);
    }
  }
}

bool SaveRecorder::_autoSaveAttempt() {
  asRedo_.store(false);
  asCheckSaveForm_.store(true);
  const int64_t start = NowMillis();
  PreSaveGame();
  if (asPreSaveMethod_) asPreSaveMethod_();
  // A request that arrived meanwhile is served by this attempt.
  asRedo_.store(false);
  if (asCancel_.load()) return true;

  AutoSaveLogData log;
  const std::shared_ptr<Property> snapshot = MakeSaveData(*asProperty_, log);
  const int64_t packed = NowMillis();

  if (!CheckSaveForm()) return false;
  if (asCancel_.load()) return true;
  if (asRedo_.load()) return false;
  if (!snapshot) return false;

  asCheckSaveForm_.store(false);
  if (asPostSaveMethod_) asPostSaveMethod_(snapshot->ToByteArray());
  PostSaveGame();
  if (asCancel_.load()) return true;

  if (asLog_.load() && !asRedo_.load()) {
    String text = String(u"try : ") + Num(log.TryCount) + u"\npack : " + Num(packed - start) + u" ms\ntotal : " +
                  Num(NowMillis() - start) + u" ms";
    String missed;
    for (int32_t e = 0; e < log.DataIds.Length(); ++e) {
      if (log.DataMis[e] == 0) continue;
      missed = missed.IsNull() ? Num(log.DataIds[e]) : missed + u"," + Num(log.DataIds[e]);
    }
    if (!missed.IsNull()) text = text + u"\nmiss : " + missed;
    if (log.LockTotalTime >= 1) text = text + u"\nlock : " + Num(log.LockTime) + u" / " + Num(log.LockTotalTime) + u" ms";
    OrvelPlugin::ShowToast(text, 0);
  }
  return false;
}

ByteArray SaveRecorder::_pack(int32_t id, bool& failed) const {
  try {
    return asPackMethod_(id);
  } catch (const std::exception&) {
    failed = true;
    return {};
  }
}

std::shared_ptr<Property> SaveRecorder::MakeSaveData(const PropertyBase& src, AutoSaveLogData& log) {
  std::shared_ptr<Property> result = src.ToProperty();
  const int32_t n = src.bins.IsNull() ? 0 : src.bins.Length();
  log = AutoSaveLogData{};
  Array<ByteArray> a(n);
  Array<ByteArray> b(n);
  log.DataIds = IntArray(n);
  log.DataMis = IntArray(n);
  std::iota(log.DataIds.begin(), log.DataIds.end(), 0);
  std::fill(log.DataMis.begin(), log.DataMis.end(), 0);
  FormManagerBase* fm = FormManagerBase::GetInstance();

  for (;;) {
    if (IsBreak()) return nullptr;
    ++log.TryCount;
    // From the fifth attempt on every block counts as changing, so all of
    // them are packed while the update loop is held.
    if (log.TryCount > 4) {
      for (int32_t& mis : log.DataMis) ++mis;
    }

    if (log.TryCount == 1) {
      // Background packing: a pass that no update pass disturbed is taken.
      for (int32_t pass = 0; pass < 2; ++pass) {
        Array<ByteArray>& into = pass == 0 ? a : b;
        if (!fm || !fm->WaitLateUpdate()) return nullptr;
        WaitSaveForm();
        if (IsBreak()) return nullptr;
        const int64_t began = fm->GetUpdateStartTime();
        if (asPrePackMethod_) asPrePackMethod_();
        CopyProperty(*result, src);
        bool failed = false;
        for (int32_t id = 0; id < n; ++id) into[id] = _pack(id, failed);
        if (asPostPackMethod_) asPostPackMethod_(into);
        if (!failed && fm->GetUpdateStartTime() == began) {
          SetBin(*result, into);
          return result;
        }
      }
    } else {
      // The blocks that changed before (they come first) are packed while the
      // update loop is held; the others are packed again in the background.
      const int32_t j = static_cast<int32_t>(std::count_if(log.DataMis.begin(), log.DataMis.end(),
                                                           [](int32_t mis) { return mis > 0; }));
      if (!fm->WaitLateUpdate()) return nullptr;
      WaitSaveForm();
      fm->LockUpdate();
      {
        struct Hold {
          FormManagerBase* fm;
          AutoSaveLogData& log;
          ~Hold() {
            const int64_t held = fm->UnlockUpdate();
            log.LockTotalTime += held;
            log.LockTime = held;
          }
        } hold{fm, log};
        if (!IsBreak()) {
          if (asPrePackMethod_) asPrePackMethod_();
          CopyProperty(*result, src);
          for (int32_t e = 0; e < j; ++e) {
            const int32_t id = log.DataIds[e];
            const ByteArray bytes = asPackMethod_(id);
            a[id] = bytes;
            b[id] = bytes;
          }
        }
      }
      if (IsBreak()) return nullptr;
      for (int32_t e = j; e < n; ++e) {
        const int32_t id = log.DataIds[e];
        a[id] = b[id];
        bool failed = false;
        b[id] = _pack(id, failed);
      }
      if (asPostPackMethod_) asPostPackMethod_(b);
      if (IsBreak()) return nullptr;
    }

    bool allMatch = true;
    for (int32_t e = 0; e < n; ++e) {
      const int32_t id = log.DataIds[e];
      if (!SameBlock(a[id], b[id])) {
        ++log.DataMis[e];
        allMatch = false;
      }
    }
    if (allMatch) {
      SetBin(*result, b);
      return result;
    }

    // Most often changing first; equals keep their order.
    std::vector<std::pair<int32_t, int32_t>> entries;  // (id, mis)
    for (int32_t e = 0; e < n; ++e) entries.emplace_back(log.DataIds[e], log.DataMis[e]);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    for (int32_t e = 0; e < n; ++e) {
      log.DataIds[e] = entries[static_cast<std::size_t>(e)].first;
      log.DataMis[e] = entries[static_cast<std::size_t>(e)].second;
    }
    if (log.TryCount > 4) throw sys::Exception(u"serialize failure (full syncro)");
  }
}

bool SaveRecorder::CheckSaveForm() const {
  try {
    FormManagerBase* fm = FormManagerBase::GetInstance();
    if (!fm) return false;
    const FormPtr top = fm->GetTopForm();
    if (!top) return false;
    std::lock_guard lock(asMutex_);
    return std::find(asForms_.begin(), asForms_.end(), top) != asForms_.end();
  } catch (const std::exception&) {
    return false;
  }
}

void SaveRecorder::WaitSaveForm() {
  while (!asCancel_.load()) {
    if (CheckSaveForm()) return;
    FormManagerBase* fm = FormManagerBase::GetInstance();
    if (!fm || fm->GetFormsNum() < 2) throw sys::Exception(u"serialize failure (changed form)");
    JThread::Sleep(100);
  }
}

// --- record copies ---------------------------------------------------------------------

void SaveRecorder::CopyProperty(Property& dst, const PropertyBase& src) {
  if (const auto* plain = dynamic_cast<const Property*>(&src)) {
    CopyPlain(dst, *plain, 0);
  } else {
    // Another record form: its plain values.
    CopyPlain(dst, *src.ToProperty(), 0);
  }
}

Property& SaveRecorder::SetBin(Property& dst, const Array<ByteArray>& src) {
  if (src.IsNull()) return dst;
  if (dst.bins.IsNull() || dst.bins.Length() != src.Length()) dst.bins = Array<ByteArray>(src.Length());
  std::copy(src.begin(), src.end(), dst.bins.begin());
  return dst;
}

}  // namespace orvel
