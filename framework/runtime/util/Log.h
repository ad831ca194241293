#pragma once
// The one logging facade. Texts reach the engine's debug console only while
// the print switch (IsPrinting, which the configuration names Config::PRINT)
// is on; error texts also go to an optional listener. Log also keeps a
// persistent log text in the engine's preference store and collects
// draw-call and mesh statistics for one repaint on request.
//
// Log never raises, and null texts and null errors are allowed everywhere.
// The console and listener calls may come from any thread; Write, Read and
// Delete run their preference work through the UI-thread runner the
// application host installs (SetUiThreadRunner) and wait for it; with no
// runner installed the work runs on the calling thread.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/util/LogListener.h"
#include "framework/runtime/util/MeshLog.h"

namespace orvel {

class Image;
class Material;

class Log {
 public:
  // The preference key of the persistent log.
  static inline const String PREF_LOG{u"@PREF_LOG"};
  // The persistent log keeps its last this many UTF-16 units.
  static constexpr int32_t PREF_LOG_LIMIT = 10240;

  // The print switch, off unless the game's settings turn it on (shipped
  // builds print nothing). The configuration exposes this very flag as
  // Config::PRINT.
  static inline std::atomic<bool> IsPrinting{false};

  // Runs work on the UI thread and waits for it, raising its failure in the
  // caller. Null restores running on the calling thread.
  using UiThreadRunner = void (*)(const std::function<void()>& work);
  static void SetUiThreadRunner(UiThreadRunner runner);

  // Statistics switches, read by the drawing code before it calls the Add
  // operations (UI thread).
  static inline std::atomic<bool> IsLoggingDrawCall{false};
  static inline std::atomic<bool> IsLoggingMesh{false};

  static void Print(const String& text);
  static void Println(const String& text);
  // Writes to the console whatever PRINT says.
  static void DebugLog(const String& text);
  // The error's full text, when t is not null and PRINT is on.
  static void DebugLog(const std::exception* t);

  // GetThrowableLog(text, t), written (with the error) when PRINT is on;
  // returns it, or the empty text for null.
  static String Info(const String& text, const std::exception* t);
  static String Info(const String& text, const std::exception& t) { return Info(text, &t); }
  static String Info(const std::exception* t);
  // As Info, and the listener (when set) receives the text whatever PRINT says.
  static String Error(const String& text, const std::exception* t);
  static String Error(const String& text, const std::exception& t) { return Error(text, &t); }
  static String Error(const std::exception* t);

  static void SetListener(std::shared_ptr<LogListener> listener);

  // text when t is null; else the error's name, ":" and text (the name alone
  // for a null text).
  static String GetThrowableLog(const String& text, const std::exception* t);
  // The type's simple name without a trailing "Exception" and then without a
  // trailing "Error"; empty for null.
  static String GetThrowableName(const std::exception* t);

  // Appends the text (and a line feed unless it ends with one) to the
  // persistent log and saves the preferences; then Info(text, null).
  static void Write(const String& text);
  // The persistent log, empty when there is none.
  static String Read();
  // Removes the persistent log and saves the preferences.
  static void Delete();

  static void StartLogDrawCall();
  static std::map<String, int32_t> EndLogDrawCall();
  // A null name changes nothing.
  static void AddLogDrawCall(const String& name, int32_t count);
  // Keyed by the image's name; "unknown" for no image or an empty name.
  static void AddLogDrawCall(const std::shared_ptr<Image>& image, int32_t count);
  // Keyed by the render queue, a blank and the shader's name, then " : "
  // and the image's name ("unknown" when empty) when it has an image;
  // "null" for no material.
  static void AddLogDrawCall(const Material* material, int32_t count);
  static void StartLogMesh();
  // Appends a record with the image's name ("unknown" as above) and the position.
  static void AddLogMesh(const std::shared_ptr<Image>& image, float x, float y, float z);
  static std::vector<MeshLog> EndLogMesh();
};

}  // namespace orvel
