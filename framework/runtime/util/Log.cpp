#include "framework/runtime/util/Log.h"

#include <mutex>

#include "engine/prefs/PreferenceStore.h"
#include "engine/device/DebugConsole.h"
#include "engine/render/Shader.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Material.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

namespace {

std::mutex g_listenerMutex;
std::shared_ptr<LogListener> g_listener;  // guarded by g_listenerMutex

// Statistics: UI thread only.
std::map<String, int32_t> g_drawCallLog;
std::vector<MeshLog> g_meshLog;

std::atomic<Log::UiThreadRunner> g_uiThreadRunner{nullptr};

bool Printing() { return Log::IsPrinting.load(); }

void RunOnUiThread(const std::function<void()>& work) {
  if (const Log::UiThreadRunner runner = g_uiThreadRunner.load()) {
    runner(work);
  } else {
    work();
  }
}

std::shared_ptr<LogListener> Listener() {
  std::lock_guard lock(g_listenerMutex);
  return g_listener;
}

String SimpleName(const String& full) {
  if (full.IsNull()) return String(u"");
  std::u16string_view v = full.View();
  const auto dot = v.find_last_of(u'.');
  if (dot != std::u16string_view::npos) v.remove_prefix(dot + 1);
  return String(v);
}

String DropSuffix(const String& s, std::u16string_view suffix) {
  const std::u16string_view v = s.View();
  if (v.size() >= suffix.size() && v.substr(v.size() - suffix.size()) == suffix) {
    return String(v.substr(0, v.size() - suffix.size()));
  }
  return s;
}

// Keeps the last `limit` units, never starting in the middle of a surrogate pair.
String KeepTail(const String& s, int32_t limit) {
  const int32_t n = s.Length();
  if (n <= limit) return s;
  int32_t start = n - limit;
  const char16_t first = s[start];
  if (first >= 0xDC00 && first <= 0xDFFF) ++start;
  return s.Substring(start);
}

// The statistics key of an image.
String ImageKey(const std::shared_ptr<Image>& image) {
  if (!image || String::IsNullOrEmpty(image->GetName())) return String(u"unknown");
  return image->GetName();
}

}  // namespace

void Log::SetUiThreadRunner(UiThreadRunner runner) { g_uiThreadRunner.store(runner); }

void Log::Print(const String& text) {
  if (Printing()) DebugLog(text);
}

void Log::Println(const String& text) {
  if (Printing()) DebugLog(text);
}

void Log::DebugLog(const String& text) {
  try {
    engine::DebugConsole::Write(text);
  } catch (const std::exception&) {
    // The console is the last resort; nothing is left to report to.
  }
}

void Log::DebugLog(const std::exception* t) {
  if (t && Printing()) DebugLog(sys::ExceptionText(*t));
}

String Log::Info(const String& text, const std::exception* t) {
  const String text2 = GetThrowableLog(text, t);
  if (Printing()) {
    if (!text2.IsNull()) DebugLog(text2);
    if (t) DebugLog(t);
  }
  return text2.IsNull() ? String(u"") : text2;
}

String Log::Info(const std::exception* t) {
  if (t && Printing()) DebugLog(t);
  return String(u"");
}

String Log::Error(const String& text, const std::exception* t) {
  const String text2 = GetThrowableLog(text, t);
  Info(text, t);
  if (!text2.IsNull()) {
    if (auto listener = Listener()) {
      try {
        listener->OnRecvLog(text2);
      } catch (const std::exception& e) {
        DebugLog(sys::ExceptionText(e));
      }
    }
  }
  return text2.IsNull() ? String(u"") : text2;
}

String Log::Error(const std::exception* t) {
  if (!t) return String(u"");
  if (Printing()) DebugLog(t);
  if (auto listener = Listener()) {
    try {
      listener->OnRecvLog(sys::ExceptionText(*t));
    } catch (const std::exception& e) {
      DebugLog(sys::ExceptionText(e));
    }
  }
  return String(u"");
}

void Log::SetListener(std::shared_ptr<LogListener> listener) {
  std::lock_guard lock(g_listenerMutex);
  g_listener = std::move(listener);
}

String Log::GetThrowableLog(const String& text, const std::exception* t) {
  if (!t) return text;
  const String name = GetThrowableName(t);
  if (text.IsNull()) return name;
  return name + u":" + text;
}

String Log::GetThrowableName(const std::exception* t) {
  if (!t) return String(u"");
  try {
    String name = SimpleName(sys::ExceptionTypeName(*t));
    name = DropSuffix(name, u"Exception");
    return DropSuffix(name, u"Error");
  } catch (const std::exception&) {
    return SimpleName(sys::ExceptionTypeName(*t));
  }
}

void Log::Write(const String& text) {
  const String line = text.IsNull() ? String(u"") : text;
  try {
    RunOnUiThread(
        [&line] {
          String log = engine::PreferenceStore::GetString(PREF_LOG, u"");
          log = log + line;
          if (!line.EndsWith(u"\n")) log = log + u"\n";
          // The log lives in the preference store for good; keep it bounded.
          engine::PreferenceStore::SetString(PREF_LOG, KeepTail(log, PREF_LOG_LIMIT));
          engine::PreferenceStore::Save();
        });
  } catch (const std::exception& e) {
    // The text stays in the store's memory and still reaches the console.
    Info(u"Log.Write", &e);
  }
  Info(text, nullptr);
}

String Log::Read() {
  String log(u"");
  try {
    RunOnUiThread([&log] { log = engine::PreferenceStore::GetString(PREF_LOG, u""); });
  } catch (const std::exception& e) {
    Info(u"Log.Read", &e);
  }
  return log;
}

void Log::Delete() {
  try {
    RunOnUiThread([] {
      engine::PreferenceStore::DeleteKey(PREF_LOG);
      engine::PreferenceStore::Save();
    });
  } catch (const std::exception& e) {
    Info(u"Log.Delete", &e);
  }
}

void Log::StartLogDrawCall() {
  g_drawCallLog.clear();
  IsLoggingDrawCall.store(true);
}

std::map<String, int32_t> Log::EndLogDrawCall() {
  IsLoggingDrawCall.store(false);
  return g_drawCallLog;
}

void Log::AddLogDrawCall(const String& name, int32_t count) {
  if (name.IsNull()) return;
  g_drawCallLog[name] += count;
}

void Log::AddLogDrawCall(const std::shared_ptr<Image>& image, int32_t count) {
  g_drawCallLog[ImageKey(image)] += count;
}

void Log::AddLogDrawCall(const Material* material, int32_t count) {
  if (material == nullptr) {
    g_drawCallLog[String(u"null")] += count;
    return;
  }
  String key = JString::ValueOf(material->RenderQueue()) + u" " + material->GetShader()->GetName();
  if (const auto& image = material->GetImage()) {
    key = key + u" : " + (String::IsNullOrEmpty(image->GetName()) ? String(u"unknown") : image->GetName());
  }
  g_drawCallLog[key] += count;
}

void Log::StartLogMesh() {
  g_meshLog.clear();
  IsLoggingMesh.store(true);
}

void Log::AddLogMesh(const std::shared_ptr<Image>& image, float x, float y, float z) {
  g_meshLog.push_back(MeshLog{ImageKey(image), x, y, z});
}

std::vector<MeshLog> Log::EndLogMesh() {
  IsLoggingMesh.store(false);
  return g_meshLog;
}

}  // namespace orvel
