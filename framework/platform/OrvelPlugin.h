#pragma once
// The framework's facade of the Android plug-in: here its byte-array
// preference store and the device user.
//
// The Android side exists only on the device platform (APPLI_TYPE Android
// with the editor switch off). It reaches this facade through a
// PreferenceBridge that the device side installs; calls run on the UI thread
// while the caller waits. Off the device platform, or with no bridge, the
// preference operations store nothing and read none.

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

// The Android side's preference store of byte arrays, by full (prefixed) key.
class PreferenceBridge {
 public:
  virtual ~PreferenceBridge() = default;
  virtual ByteArray Get(const String& key) = 0;  // null when absent
  virtual void Put(const String& key, const ByteArray& data) = 0;
  virtual void Remove(const String& key) = 0;
  virtual StringArray Keys() = 0;  // every key of the store
};

class OrvelPlugin {
 public:
  OrvelPlugin() = delete;

  // APPLI_TYPE is Android and the program does not run in the editor.
  static bool IsDevicePlatform();

  // Installs the Android side's preference store (null removes it).
  static void SetPreferenceBridge(std::shared_ptr<PreferenceBridge> bridge);
  // True when preferences are really kept: on the device platform with a
  // bridge installed.
  static bool HasPreferenceStore();

  // The keys of this application, its root-folder prefix removed; empty off
  // the device.
  static StringArray GetPreferenceKeys();
  // Byte-array preferences under the application's prefix
  // (Config::ROOT_FOLDER + key).
  static ByteArray GetPreference(const String& key);
  static void PutPreference(const String& key, const ByteArray& data);
  static void RemovePreference(const String& key);

  // The app's package name; empty off the device (this build has no
  // Android side to ask).
  static String GetPackageName();

  // The game runs for the device's owner user (true off the device).
  static bool IsOwner();
  // The platform's serial number of the current device user (0 off the device).
  static int64_t GetSerialNumberForUser();

  // A short message for the player, shown on the UI thread while the caller
  // waits. This build has no Android toast: the text goes to the engine's
  // debug log.
  static void ShowToast(const String& text, int32_t duration);

  // Writes the text to the log only on the device platform and while
  // Config::PRINT is on; elsewhere nothing.
  static void LogAndroidOnly(const String& text);

  // On the device the plug-in keeps the trusted clock and this returns
  // true; off the device it does nothing and returns false.
  static bool SetClockTime(int64_t time, int32_t precision);
  // The plug-in's clock on the device; off the device the device time.
  static int64_t GetClockTime();

  // The screen size in pixels: the engine's current screen size, which is
  // also stored as the last canvas size.
  static int32_t GetWidth();
  static int32_t GetHeight();

  // Vibrates by the pattern (wait, vibrate, ... in ms); this build has no
  // vibrator, so nothing happens.
  static void Vibrator(const LongArray& pattern);

  // The forbidden-word check of entered texts; it has no word list, so no
  // text is refused.
  static bool CheckNgWord(const String& text);

  // Text-entry panels (OrvelPluginFep.cpp). A result array has two texts:
  // the first is not null exactly when the positive button ended the panel,
  // the second is the text at the end. With Config::GUI_INPUTPANEL on the
  // panel is the application's built-in input panel (which has no length
  // limit); without a platform panel (off the device) a started panel has
  // ended at once with no result, which ends the entry as a cancel.
  //
  // The blocking panel; with GUI_INPUTPANEL on it fails (the built-in panel
  // is drawn by the UI thread, which the caller would block).
  static StringArray ShowFepPanel(const String& title, const String& text, int32_t mode, const String& positive,
                                  const String& negative, int32_t maxLength);
  static void StartFepPanel(const String& title, const String& text, int32_t mode, const String& positive,
                            const String& negative, int32_t maxLength);
  static bool IsFepPanelFinish();
  static StringArray GetFepPanelResult();

 private:
  static inline std::atomic<int32_t> lastCanvasWidth_{0};
  static inline std::atomic<int32_t> lastCanvasHeight_{0};
};

}  // namespace orvel
