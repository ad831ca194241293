// Sharing through Android's share chooser.

#include "framework/platform/SNSShareUtil.h"

#include <algorithm>
#include <mutex>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"

namespace orvel::util {

namespace {

// Forms the handler's key together with a behaviour's address, so adding and removing must both
// use it.
constexpr const char* kUpdatedMethod = "SNSShare";

// Holds the owning references to the running behaviours. The frame handlers keep weak ones, so a
// behaviour taken off this list ends with its last other holder.
struct Routines {
  std::mutex mutex;
  std::vector<std::shared_ptr<SNSShareUtil::ShareBehaviour>> running;
};

Routines& R() {
  static Routines r;
  return r;
}

// An absent or empty text is the empty text; another is translated, its
// "<br>" made line feeds.
String PrepareText(const String& text) {
  if (String::IsNullOrEmpty(text)) return String(u"");
  // A translation that comes back null becomes the empty text, so the result is never null.
  const String translated = Language::LT(text, String());
  if (translated.IsNull()) return String(u"");
  std::u16string out = translated.Units();
  // The search resumes just after the inserted line feed, so adjacent tags are both found:
  // "a<br><br>b" first becomes "a", a line feed and "<br>b", and the next search starts at that
  // second tag.
  for (std::size_t at = out.find(u"<br>"); at != std::u16string::npos; at = out.find(u"<br>", at + 1)) {
    out.replace(at, 4, u"\n");
  }
  return String(std::move(out));
}

String PrepareUrl(const String& url) { return String::IsNullOrEmpty(url) ? String(u"") : url; }

void Forget(const SNSShareUtil::ShareBehaviour* behaviour) {
  std::lock_guard lock(R().mutex);
  std::erase_if(R().running, [&](const auto& b) { return b.get() == behaviour; });
}

// The touch surface being drawn, or the first one.
std::shared_ptr<SurfaceBase> CurrentSurface() {
  SurfaceManagerBase* manager = Canvas::GetInstance().GetSurfaceManager();
  if (!manager || manager->GetSurfaceList().empty()) return nullptr;
  for (const auto& s : manager->GetSurfaceList()) {
    if (s.get() == SurfaceManagerBase::CurrentSurface()) return s;
  }
  return manager->GetSurfaceList().front();
}

}  // namespace

// Moves the routine by at most one step per frame end. Start already looks for the file in its own
// pass, and Ready opens the chooser only in the next one.
void SNSShareUtil::ShareBehaviour::OnFrameEnd() {
  if (destroyed_) return;
  switch (step_) {
    case Steps::Start:
    case Steps::WaitImage:
      step_ = Steps::WaitImage;
      if (OrvelPlugin::FileExists(imagePath_)) step_ = Steps::Ready;
      return;
    case Steps::Ready:
      // Set before the chooser is opened, so the routine cannot open it twice, even if the call
      // fails or leads back here.
      destroyed_ = true;
      OrvelPlugin::ShowShareChooser(text_, url_, imagePath_);
      return;
  }
}

// The text is translated here and not in Share, which takes its text and link as they are.
void SNSShareUtil::ShareText(const String& text, const String& url) { Share(PrepareText(text), PrepareUrl(url), String()); }

void SNSShareUtil::Share(const String& text, const String& url, const String& imagePath) {
  auto behaviour = std::make_shared<ShareBehaviour>(text, url, imagePath);
  // Only a null path means no image. An empty but non-null path takes the waiting route below.
  if (imagePath.IsNull()) {
    OrvelPlugin::ShowShareChooser(text, url, String());
    return;
  }
  {
    // The behaviour has to be listed before Share returns: the handler holds only a weak
    // reference, and the local one ends with this method.
    std::lock_guard lock(R().mutex);
    R().running.push_back(behaviour);
  }
  IApplication* app = IApplication::GetCurrentApp();
  if (!app) return;
  // Each routine is its own handler: the behaviour's address tells them apart.
  std::weak_ptr<ShareBehaviour> weak = behaviour;
  // The raw address serves only as a key for removal and comparison and is not dereferenced; the
  // behaviour is reached through the weak reference.
  app->AddUpdatedEvent(behaviour.get(), kUpdatedMethod, [weak, key = behaviour.get()](IApplication& sender) {
    const auto b = weak.lock();
    if (!b) {
      sender.RemoveUpdatedEvent(key, kUpdatedMethod);
      return;
    }
    // The locked reference keeps the behaviour alive through this pass, even once Forget has
    // dropped the list's.
    b->OnFrameEnd();
    if (b->IsDestroyed()) {
      sender.RemoveUpdatedEvent(key, kUpdatedMethod);
      Forget(key);
    }
  });
}

void SNSShareUtil::ShareScreenshot(const String& /*text*/, const String& /*url*/, OnCaptureCompleted method) {
  Log::Info(u"ストレージにアクセス出来ないのでこの機能は廃止中", nullptr);
  // The wait runs on its own thread so that the caller is not held for two seconds.
  auto worker = std::make_shared<JThread>([method = std::move(method)] {
    JThread::Sleep(2000);
    // The inner closure may borrow method by reference because this call waits for it to finish.
    if (method) IApplication::RunOnUiThread([&method] { method(); }, true);
  });
  worker->Start();
}

void SNSShareUtil::ShareScreenshot2(const String& text, const String& url, OnCaptureCompleted method) {
  // Text and link are prepared before the capture and copied into its callback, which may outlive
  // this call.
  const String shareText = PrepareText(text);
  const String shareUrl = PrepareUrl(url);
  OrvelPlugin::DeleteTmpCaptureDirectory();
  IApplication* app = IApplication::GetCurrentApp();
  FormManagerBase* fm = app ? app->GetFormManager() : FormManagerBase::GetInstance();
  // Without a form manager nothing is captured and method is not called.
  if (!fm) return;
  fm->Capture(
      CurrentSurface(), GetCaptureTables(),
      [shareText, shareUrl, method = std::move(method)](const StringArray& files) {
        // Called before the files are looked at, so the caller hears of the end even when no
        // picture was saved.
        if (method) method();
        if (files.IsNull() || files.Length() == 0) return;
        const String path = ScreenshotPath(IApplication::GetPersistentDataPath(), files);
        if (path.IsNull()) {
          Log::Info(u"[SNSShareUtil.ShareScreenshot] no shared picture folder under " +
                        IApplication::GetPersistentDataPath(),
                    nullptr);
          return;
        }
        if (Config::PRINT.load()) Log::Info(u"[SNSShareUtil.ShareScreenshot] textureUrl = " + path, nullptr);
        // The text is already translated, so it goes to Share directly, which waits for the
        // picture to exist.
        Share(shareText, shareUrl, path);
      },
      false, true);
}

StringArray SNSShareUtil::GetCaptureTables() {
  const Canvas& canvas = Canvas::GetInstance();
  StringArray tables(1);
  // A canvas of 1280 by 720 gives "1280:720,_share_screenshot".
  tables[0] = JString::ValueOf(canvas.GetWidth()) + u":" + JString::ValueOf(canvas.GetHeight()) +
              u",_share_screenshot";
  return tables;
}

String SNSShareUtil::ScreenshotPath(const String& persistentDataPath, const StringArray& files) {
  if (files.IsNull() || files.Length() == 0 || files[0].IsNull() || persistentDataPath.IsNull()) return String();
  const std::u16string& base = persistentDataPath.Units();
  // With the data path "/storage/0/Android/data/app" and the file "/tmp/shot.png", the answer is
  // "/storage/0/quenvale/shot.png". A file name without a slash is used whole.
  const std::size_t android = base.find(u"/Android");
  if (android == std::u16string::npos) return String();
  const std::u16string& file = files[0].Units();
  const std::size_t slash = file.rfind(u'/');
  const std::u16string name = slash == std::u16string::npos ? file : file.substr(slash + 1);
  return String(base.substr(0, android) + u"/quenvale/" + name);
}

std::vector<std::shared_ptr<SNSShareUtil::ShareBehaviour>> SNSShareUtil::Running() {
  // The list is copied under the lock, so the caller can walk it while routines end.
  std::lock_guard lock(R().mutex);
  return R().running;
}

void SNSShareUtil::ResetForTest() {
  std::vector<std::shared_ptr<ShareBehaviour>> running;
  {
    std::lock_guard lock(R().mutex);
    // The list is emptied under the lock and the handlers are removed after it is released. The
    // local copy keeps the behaviours, and so their addresses, alive until then.
    running.swap(R().running);
  }
  if (IApplication* app = IApplication::GetCurrentApp()) {
    for (const auto& b : running) app->RemoveUpdatedEvent(b.get(), kUpdatedMethod);
  }
}

}  // namespace orvel::util
