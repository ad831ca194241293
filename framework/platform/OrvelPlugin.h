#pragma once
// The framework's static facade of its Android plug-in (the Android classes
// "orvel.android.plugin.Config" and "orvel.android.plugin.Utility") and of a
// few Android system classes: one operation per plug-in call.
//
// Call pattern: every operation that reaches Android or an engine object
// runs its work on the UI thread while the caller waits
// (IApplication::RunOnUiThread). The argument-free queries run at once on
// the UI thread and hand an argument-free closure over from other threads;
// the check for the device platform and the choice between the plug-in call
// (through AndroidBridge) and the fixed off-device answer are made inside
// that work, on the UI thread. The answers that do not change are stored
// after the first successful answer; a failure leaves them unasked.
//
// The device platform is APPLI_TYPE Android, the editor switch off and a
// device behind the AndroidBridge. This machine has none, so every
// operation gives its fixed off-device answer (given with each one below);
// tests install a recording device to see the plug-in calls.
//
// Links handed to a browser or a store (the club's guide page, store pages
// of missing applications) must be http, https or market links; others are
// refused, and the package name put into a store link is percent-encoded.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "framework/app/Config.h"
#include "framework/platform/AndroidBridge.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/type/Alignment.h"
#include "framework/runtime/type/Size.h"
#include "framework/runtime/type/SizeF.h"

namespace orvel {

class Bundle;
class Image;

class OrvelPlugin {
 public:
  OrvelPlugin() = delete;

  // The Android classes by name.
  static constexpr const char16_t* CONFIG_CLASS = u"orvel.android.plugin.Config";
  static constexpr const char16_t* UTILITY_CLASS = u"orvel.android.plugin.Utility";
  static constexpr const char16_t* VERSION_CLASS = u"android.os.Build$VERSION";

  // The club application's chat intent: its actions and extras (settings;
  // its package, activity and guide page are OrvelClub's).
  static inline ConfigText CLUB_ACTION_CHAT{u"net.quenvale.android.LOBI_CHAT"};
  static inline ConfigText CLUB_ACTION_RANKING{u"net.quenvale.android.LOBI_RANKING"};
  static inline ConfigText CLUB_EXTRA_VERSION{u"net.quenvale.android.LobiDataVersion"};
  static inline ConfigText CLUB_EXTRA_DATA{u"net.quenvale.android.LobiData"};

  static constexpr int32_t SAFEAREA_LEFT = 0;
  static constexpr int32_t SAFEAREA_TOP = 1;
  static constexpr int32_t SAFEAREA_RIGHT = 2;
  static constexpr int32_t SAFEAREA_BOTTOM = 3;
  static constexpr int32_t SAFEAREA_MAX = 4;

  // APPLI_TYPE is Android, the program does not run in the editor, and a
  // device stands behind the AndroidBridge.
  static bool IsDevicePlatform();

  // --- start-up and finish ----------------------------------------------------
  // Called once while the application component is created: sets up the
  // runtime classes, starts the plug-in with the language and log switch
  // (and the application id in the ZORE build type), hands it the clock
  // receiver switch (a failure of that step is logged) and sets the
  // parameter "OMBRA_VERSION" to the engine's version.
  static void Init(int32_t language, bool log);
  // The last call into the plug-in, when the application quits.
  static void Finish();

  // --- device information -------------------------------------------------------
  static int32_t GetSDK();      // 21 off the device; stored
  static String GetRelease();   // "5.0" off the device; stored
  // The release with every character but digits and "." removed; "7.0"
  // when nothing is left ("4.4W.2" gives "4.4.2").
  static String GetReleaseNumber();
  static bool IsTablet();       // false off the device; stored
  // The engine's version as one number: its digits up to the first
  // character that is neither a digit nor "." ("12.1a4" gives 121); stored.
  static int32_t GetOmbraVarsion();
  // The package name; "" off the device; a none answer is not stored. The
  // store address and every service request take it from here.
  static String GetPackageName();
  // Tests: the answer GetPackageName gives until ResetForTest (null: ask the
  // platform again).
  static void SetPackageNameForTest(const String& name);
  // "Editor" in the editor, "Android" elsewhere off the device.
  static String GetModel();
  // The plug-in's clock on the device; off the device the system clock.
  static int64_t GetClockTime();
  // On the device the plug-in keeps the trusted clock and this returns
  // true; off the device it does nothing and returns false.
  static bool SetClockTime(int64_t time, int32_t precision);
  // {status, level}; {0, 0} off the device.
  static IntArray GetBatteryInfo();
  static bool SupportsDepth24();  // true off the device
  // The plug-in's last error message; "" off the device.
  static String GetErrMsg();
  // Writes the text to the log only on the device platform and while
  // Config::PRINT is on; elsewhere nothing.
  static void LogAndroidOnly(const String& text);
  // Whether the device model names one of the models whose sound stops on
  // resume.
  static bool IsDeviceSoundStopOnResume();
  static bool IsWeakDrawDevice() { return false; }
  static bool IsWeakDrawDevice(bool /*devNG*/) { return false; }
  static bool IsTapjoyRestriction() { return false; }
  static bool IsPB() { return false; }
  static StringArray GetLanguageCode(bool reCheck);
  static float Get_iOSVersionF() { return 0; }
  static String Get_iOSVersionS() { return String(u"Unknown"); }

  // --- preferences, files, messages and font textures ------------------------------
  // The keys of this application, its root-folder prefix removed; empty off
  // the device.
  static StringArray GetPreferenceKeys();
  // Byte-array preferences under the application's prefix
  // (Config::ROOT_FOLDER + key); off the device nothing is kept.
  static ByteArray GetPreference(const String& key);
  static void PutPreference(const String& key, const ByteArray& data);
  static void RemovePreference(const String& key);
  // True when preferences are really kept (on the device platform).
  static bool HasPreferenceStore() { return IsDevicePlatform(); }
  // A short message; off the device the text goes to the engine's debug log.
  static void ShowToast(const String& text, int32_t duration);
  // The native dialog: -1 with GUI_DIALOG on; off the device the editor's
  // dialog program answers, and without one the OK button (Dialog::BUTTON_OK).
  static int32_t ShowDialog(int32_t type, const String& title, const String& msg, const String& buttons);
  // Blocking text entry: the text unchanged when no platform answers.
  static String ImeOnBlock(const String& text, int32_t displayMode, int32_t inputMode);
  // Saves a screen capture; `file` is an extension alone or a name in which
  // "{date}" becomes the date stamp. `save` gets the name when saved.
  static bool SaveToSd(const String& file, const ByteArray& data, String& save);
  static bool SaveToSd(const String& file, const ByteArray& data);
  static bool SaveToTmpCaptureDirectory(const String& file, const ByteArray& data, String& save);
  static void DeleteTmpCaptureDirectory();
  // The date-stamped file name of the two saves at the given local time
  // (year, month 1 to 12, day, hour, minute, second).
  static String MakeCaptureFileName(const String& file, int32_t year, int32_t month, int32_t day, int32_t hour,
                                    int32_t minute, int32_t second);
  static bool FileExists(const String& path);
  // None for a missing file.
  static ByteArray ReadFile(const String& path);
  // Vibrates by the pattern (wait, vibrate, ... in ms); nothing off the device.
  static void Vibrator(const LongArray& pattern);
  // A text rendered by the platform's font; none off the device (the caller
  // draws the text itself).
  static std::shared_ptr<Image> MakeFontTexture(const String& text, int32_t color, int32_t size);
  static std::shared_ptr<Image> MakeFontTextureBold(const String& text, int32_t color, int32_t size,
                                                    int32_t outlineWidth, int32_t ourlineQuality);
  // Decodes font-texture data (width, height, then width x height ARGB
  // words, all big-endian, rows from the top). None for none or no bytes;
  // data whose length is not 8 + 4 x width x height (or whose sizes are
  // negative) raises sys::ArgumentException.
  static std::shared_ptr<Image> MakeFontTexture(const ByteArray& data);
  // The rendered size; 0 x 0 without font-size data.
  static SizeF GetFontTextureSize(const String& text, int32_t size);

  // --- screen metrics ---------------------------------------------------------------
  // The engine's screen size, or the size seen last while a text-entry
  // panel is up.
  static int32_t GetWidth();
  static int32_t GetHeight();
  // The usable application size (the engine's screen off the device); stored
  // except in the editor.
  static int32_t GetAppWidth();
  static int32_t GetAppHeight();
  static int32_t GetSystemBarHeight();
  static int32_t GetStatusBarHeight();
  static int32_t GetStatusBarPosition();
  static void Fullscreen(bool enable);
  static bool IsFullscreen();
  static void UpdateAppSize();
  static void ResetAppSize();
  static void ResetResolution();
  static Size GetSteamScreenSize();
  // The ratio (percent) by which a logical layout fits the application area.
  static float GetScaleRatio(int32_t width, int32_t height);
  // {left, top, right, bottom} on a bezel-less screen, else none.
  static IntArray GetSafeArea(bool asymmetrical);
  static bool IsBezelless();
  static Alignment GetSensorHousing();
  static void SetSensorHousingAlignment(Alignment side) { sensorHousingAlignment_.store(side); }
  // The text-entry panel tells the facade while its Android input panel is
  // open, so that the sizes keep what they were before it opened.
  static void SetTextEntryPanelUp(bool up) { textEntryPanelUp_.store(up); }

  // --- notifications, push registration and permissions -----------------------------
  static void SendNotification(int64_t delay, const String& text, const String& option);
  static void CancelNotifications(bool notify, bool ararm);
  static void ClearNotifications(bool notify, bool alarm) { CancelNotifications(notify, alarm); }
  static String GetGCMRegistrationId();
  static void SetGCMRegistrationId(const String& regId);
  static bool CheckPlayServices();
  static StringArray GetNotificationData();        // none off the device
  static StringArray GetNotificationDataDirect();  // empty off the device
  static void RemoveNotificationData();
  static void SetNotificationFilter(int32_t filterLevel);
  static int32_t GetNotificationFilter();
  static void SetNotificationBackground(bool enable);
  static void StartNotificationEnableDialog();
  static bool CheckNotification() { return true; }
  static void jumpNotificationSettings() {}
  static void QuestionDialog_PushNotify() {}
  // IApplication::RequestPermission with no message and no callback.
  static void RequestPermission(const String& permissionName, bool changeReboot);
  static void RequestPermission2(const String& permissionName);
  static bool HasPermission(const String& permissionName);  // true off the device
  static bool CheckPermissionConfirmAfter(const String& permissionName);  // false off the device
  static void LaunchSetting();
  static void ShowDetailsSettings();

  // --- applications, intents and launch data ------------------------------------------
  static bool IsInstalledApplication(const String& packageName);
  static bool IsInstalledOrvelClub();
  static String InstalledApplicationList();
  static bool CloseOrvelClub();
  // {response code, message, bonus or none}; {"-2", "", none} off the device.
  static StringArray LaunchBonusFlow(const String& data, int32_t requestCode);
  static void LaunchLobi(const String& data, int32_t type, int32_t number);
  static JavaObject CreateLobiIntent(const String& data, int32_t type, int32_t number);
  static String GetInstallReferrer(const String& key);
  static bool LaunchApplication(const String& pkg, const String& args, bool notInstalledMarket);
  static String GetLaunchArguments();
  static bool HasIntent();
  static String GetIntentAction();
  static String GetIntentPackage();
  static String GetIntentScheme();
  // None without an intent.
  static std::shared_ptr<Bundle> GetIntentExtras();
  static void setEmptyIntent();
  // `extras`: name and value pairs, written as name = "value" joined with
  // " , "; backslashes and double quotes in a value are escaped.
  static void SetResult(int32_t resultCode, const Array<StringArray>& extras);
  static String MakeResultText(const Array<StringArray>& extras);
  // Whether a link may be opened outside the game: an http, https or market
  // link.
  static bool IsOpenableLink(const String& url);
  // The store page of a package: "market://details?id=" and the
  // percent-encoded package name.
  static String MarketLink(const String& packageName);

  // --- sharing ------------------------------------------------------------------------
  // Android's share chooser for a text, a link (after a tab) and an optional
  // image file (shared through the package's file provider); nothing off
  // the device.
  static void ShowShareChooser(const String& text, const String& url, const String& imagePath);
  // The older entry: nothing is shared on this platform.
  static void Share(const String& text, const String& url, const String& textureUrl);

  // --- language selection panel (OrvelPluginLanguage.cpp) ------------------------------
  // The player picks a language pack: with Config::FORM_LANGUAGESELECT the
  // framework's LanguageSelectForm on the form stack, on the device the
  // plug-in's panel, elsewhere the editor's dialog stand-in. The caller
  // starts it once, polls IsLanguagePanelFinish and then takes the result:
  // {the chosen index as text, or -1 (a custom pack location follows), -2
  // (a pack's language code follows), -3 (the packs' web page); none when
  // the player backed out}. Every step runs on the UI thread, the caller
  // waiting. Starting also records that the player has seen the current
  // packs (Language::SaveNewLanguage); the underscore form does not.
  static void StartLanguagePanel(const StringArray& languages, int32_t index, const String& customPackLocation,
                                 int32_t mode);
  static void _startLanguagePanel(const StringArray& languages, int32_t index, const String& customPackLocation,
                                  int32_t mode);
  static bool IsLanguagePanelFinish();
  // With the framework's screen: its results, once (two nones without a
  // pending screen).
  static StringArray GetLanguagePanelResult();
  // Forgets the pending screen and the stored results (OrvelPlugin::ResetForTest).
  static void ResetLanguagePanelForTest();

  // --- parameters -------------------------------------------------------------------
  // The plug-in's named parameters; nothing and "" where no plug-in answers.
  static void SetParam(const String& key, const String& value);
  static String GetParam(const String& key);

  // --- advertising id, regions and identity -------------------------------------------
  static void StartAdvertisingId();
  // The fetch's state: 0 or 1 ended, anything else still running; 0 off the
  // device.
  static int32_t CheckAdvertisingId();
  // The id; the machine's name in the editor, "" elsewhere off the device.
  static String GetAdvertisingId();
  static inline const std::array<const char16_t*, 7> REGION_NAMES{u"jp", u"us", u"eu", u"asia", u"hk", u"ko", u"tw"};
  static int32_t GetRegionIndex() { return 0; }
  static String GetRegionName() { return String(REGION_NAMES[0]); }
  // The current local time in the calendar's format.
  static String GetDT(const String& dateFormat);
  static String GetPF();
  static String GetPFUID();
  static int64_t GetServerResponseTime() { return 0; }
  // Whether the folder under the engine's persistent data path exists.
  static bool ExistsSaveDirectory(const String& dirName);
  static bool CopySaveDirectory(const String& /*src*/, const String& /*dst*/) { return false; }
  // Replaces `dst` with a copy of the folder tree `src` (nothing when `src`
  // is missing); the first file that cannot be copied raises the failure.
  static void CopyDirectory(const String& src, const String& dst);

  // --- services this platform does not have ----------------------------------------------
  static void startInputPanel(const String&, const String&, int32_t) {}
  static bool isEndInputPanel() { return true; }
  static String getResultInputPanel() { return String(); }
  static void jumpStore(const String&) {}
  static void JumpStore(int64_t) {}
  static void jumpStoreQuenvale() {}
  static void BackupCreate() {}
  static bool BackupExists() { return false; }
  static bool BackupRestore() { return false; }
  static void TrophyInitialise() {}
  static void TrophyTerminate() {}
  static void TrophyUnlock(int32_t) {}
  static bool TrophyIsUnlock(int32_t) { return false; }
  static void iCloudLoadStart(const String&) {}
  static void iCloudLoadEnded() {}
  static void iCloudSave(const String&, const ByteArray&) {}
  static void iCloudSaveAsset(const String&, const String&) {}
  static int32_t iCloudLoadingCount() { return 0; }
  static bool iCloudCheckUpdateSync() { return false; }
  static void StartArcadeSplash(int32_t, int32_t, int32_t, bool) {}
  static bool IsEndArcadeSplash() { return true; }
  static void AuthenticateNativeUser() {}
  static bool IsAuthenticateNativeUser() { return false; }
  static String GetAuthenticateNativeUserName() { return String(); }
  static String GetAuthenticateNativeUserImage() { return String(); }
  static void ShowScores() {}
  static void SendScore(const String&, int64_t) {}
  static void StartRankingLoad(const StringArray&) {}
  static int32_t IsEndRankingLoad() { return -1; }
  static String GetResultRankingLoad() { return String(u""); }
  static void AchievementShow() {}
  static void AchievementSend(const String&, float) {}
  static void AchievementLoad() {}
  // The engine has no social-platform service here: the reset reports
  // failure through the log.
  static void AchievementResetAll();

  // --- device user -------------------------------------------------------------------
  // The game runs for the device's owner user (true off the device).
  static bool IsOwner();
  // The platform's serial number of the current device user (0 off the device).
  static int64_t GetSerialNumberForUser();

  // Forgets every stored answer (tests).
  static void ResetForTest();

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
  friend class OrvelPluginDetail;
  static int32_t getStatusBarHeight();

  static inline std::atomic<int32_t> sdk_{-1};
  static inline std::atomic<int32_t> isTablet_{-1};
  static inline std::atomic<int32_t> ombraVarsion_{2147483647};
  static inline std::mutex textLock_;  // guards release_ and packageName_
  static inline String release_;
  static inline String packageName_;

  static inline std::atomic<int32_t> systemBarHeight_{2147483647};
  static inline std::atomic<int32_t> statusBarHeight_{2147483647};
  static inline std::atomic<int32_t> statusBarPosition_{2147483647};
  static inline std::atomic<bool> fullscreenParam1_{false};
  static inline std::atomic<int32_t> lastCanvasWidth_{0};
  static inline std::atomic<int32_t> lastCanvasHeight_{0};
  static inline std::atomic<int32_t> appWidth_{-1};
  static inline std::atomic<int32_t> appHeight_{-1};
  static inline std::atomic<float> scaleRatio_{0};
  static inline std::atomic<int32_t> scaleRatioReqWidth_{0};
  static inline std::atomic<int32_t> scaleRatioReqHeight_{0};
  static inline std::atomic<int32_t> scaleRatioAppWidth_{0};
  static inline std::atomic<int32_t> scaleRatioAppHeight_{0};
  static inline std::atomic<int32_t> scaleRatioFrame_{0};
  static inline std::atomic<float> scaleRatioBase_{0};
  static inline std::atomic<Alignment> sensorHousingAlignment_{Alignment::Left};
  static inline std::atomic<bool> textEntryPanelUp_{false};
};

}  // namespace orvel
