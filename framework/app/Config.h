#pragma once
// Build and run-time switches of the framework. Every field is static with the
// framework's default; the game's configuration overrides them at start.
//
// Switches and numbers are atomics: they are set on the UI thread at start
// and a few change at run time while workers read them. Texts are ConfigText,
// a text guarded by its own lock, so that a run-time change (the root folder
// of a contained application, the translation sheet ids) never tears a read.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <variant>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/SaveTexts.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

// The target platform.
enum class Platforms : int32_t { Android = 0, iOS = 1, NSwitch = 2, PS4 = 3, x86 = 4 };

// A configuration text: reads and writes are whole values under a lock.
class ConfigText {
 public:
  ConfigText(String value) : value_(std::move(value)) {}  // NOLINT: reads like the field it stands for
  ConfigText(const ConfigText&) = delete;
  ConfigText& operator=(const ConfigText&) = delete;

  String Get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void Set(String value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }
  operator String() const { return Get(); }  // NOLINT
  ConfigText& operator=(String value) {
    Set(std::move(value));
    return *this;
  }
  friend String operator+(const ConfigText& a, const String& b) { return a.Get() + b; }
  friend String operator+(const String& a, const ConfigText& b) { return a + b.Get(); }
  friend bool operator==(const ConfigText& a, const String& b) { return a.Get() == b; }

 private:
  mutable std::mutex mutex_;
  String value_;
};

class Config {
 public:
  using Flag = std::atomic<bool>;
  using Int = std::atomic<int32_t>;

  // Application types (values of APPLI_TYPE).
  static constexpr int32_t APPLITYPE_DOCOMO = 0;
  static constexpr int32_t APPLITYPE_SOFTBANK = 1;
  static constexpr int32_t APPLITYPE_ANDROID = 2;
  static constexpr int32_t APPLITYPE_IPHONE = 3;
  static constexpr int32_t APPLITYPE_STEAM = 4;
  // Build types (values of BUILD_TYPE).
  static constexpr int32_t BUILDTYPE_NORMAL = 0;
  static constexpr int32_t BUILDTYPE_AMAZON = 1;
  static constexpr int32_t BUILDTYPE_AU = 2;
  static constexpr int32_t BUILDTYPE_ZORE = 3;
  static constexpr int32_t BUILDTYPE_HATCH = 4;
  static constexpr int32_t BUILDTYPE_ARCADE = 5;
  // Bottom safe areas (values of SAFEAREA_TYPE_BOTTOM).
  static constexpr int32_t SAFEAREA_B_NONE = 0;
  static constexpr int32_t SAFEAREA_B_PORTRAIT = 1;
  static constexpr int32_t SAFEAREA_B_LANDSCAPE = 2;
  static constexpr int32_t SAFEAREA_B_ALL = 3;
  // Age rating schemes (values of RATING_CERTIFICATION).
  static constexpr int32_t RATINGCERT_CERO = 0;
  static constexpr int32_t RATINGCERT_IARC = 1;
  static constexpr int32_t RATINGCERT_PS4_UNION = 2;

  Config() = default;
  virtual ~Config() = default;

  // --- Identity and build ---
  static inline Int APPLI_TYPE{2};
  static inline Int BUILD_TYPE{0};
  static inline Int APPLI_VERSION{100};
  static inline Int PID{25};
  static inline ConfigText APPLI_NAME{u"OrvelApplication"};
  static inline ConfigText APPLI_TITLE{u""};
  static inline ConfigText BUILD_TIMESTAMP{u""};
  static inline ConfigText ROOT_FOLDER{u""};
  static inline ConfigText OLD_SAVENAME{u""};
  static inline ConfigText MAINPRODUCT_ID{u""};
  static inline ConfigText APP_ID{String()};
  static inline Flag OMBRA_EDITOR{true};
  static inline Flag MULTIPLE_PACKAGE{false};
  static inline Flag FRAMEWORK{false};
  static inline Int RATING_CERTIFICATION{0};

  // --- Debugging and logging ---
  // Shipped off; a game's configuration switches it on for its debug builds.
  static inline Flag DEBUG{false};
  static inline Flag PTW{false};
  // Logging through Log is written: the log's own print switch.
  static inline Flag& PRINT = Log::IsPrinting;
  static inline Flag COUNT_ENABLE{true};
  static inline Flag USE_UNUSE_CHECK{true};
  static inline Flag SHOW_DEBUG{true};
  static inline Flag SHOW_FPS{true};
  static inline Flag DEBUG_CMD{true};
  static inline Flag MUTE_SE{true};
  static inline Flag FPS_UNLIMITED{false};
  static inline Flag DEBUG_SLOW{true};
  static inline Flag DEBUG_FAST{true};
  static inline Flag DEBUG_MONEYUP{true};
  static inline Flag TRACE_URL{true};
  static inline Flag LOG_COMPRESS{true};

  // --- Languages and text ---
  static inline Int LANGUAGE{-1};
  static inline Flag TRANSLATE{true};
  static inline Flag LANG_EN_ENABLE{true};
  static inline Flag LANG_CN_ENABLE{true};
  static inline Flag LANG_TW_ENABLE{true};
  static inline Flag LANG_HK_ENABLE{false};
  static inline Flag LANG_KR_ENABLE{true};
  static inline Flag LANG_TH_ENABLE{true};
  static inline Flag LANG_FR_ENABLE{true};
  static inline Flag LANG_DE_ENABLE{true};
  static inline Flag LANG_IT_ENABLE{true};
  static inline Flag LANG_ES_ENABLE{true};
  static inline Flag LANG_PT_ENABLE{true};
  static inline Flag LANG_RU_ENABLE{true};
  static inline Flag LANG_AR_ENABLE{true};
  static inline Flag LANG_HI_ENABLE{true};
  static inline Flag LANG_TR_ENABLE{true};
  static inline Flag LANG_ID_ENABLE{true};
  static inline Flag LOCALIZE_FONT_SCALE{true};
  static inline Flag ASIA_FONT_SCALE{false};
  // Texts read and written by the data streams also pass the save-text
  // translation: the streams' own switch.
  static inline Flag& SAVEDATA_LOCALIZE = SaveTexts::IsTranslated;
  static inline Flag FORM_LANGUAGESELECT{false};
  static inline ConfigText CSV_ID{u""};
  static inline ConfigText CSV_NAMES{u""};
  static inline ConfigText OUTPUT_CSV_NAME{u"output"};

  // --- Screen, input and dialogs ---
  static inline Flag FULLSCREEN{false};
  static inline Flag LANDSCAPE_GAME{false};
  static inline Flag LOWDEPTH_TEST{false};
  static inline Int SPLASH{-1};
  static inline Flag JOYSTICK_ENABLE{false};
  static inline Int TOUCH_EFFECT_FPS{0};
  static inline Int SAFEAREA_TYPE_BOTTOM{0};
  static inline Flag FAST_LOADER{false};
  static inline Flag GUI_INPUTPANEL{false};
  static inline Flag GUI_DIALOG{false};
  static inline Flag CHECK_NGWORD_PANEL{false};
  static inline Flag USE_FORMEDITOR{false};
  static inline Flag USE_STEAM{false};
  static inline Flag ADMOB_ENABLE{false};
  static inline ConfigText AD_UNIT_ID{u"orvel-framework-banner"};
  static inline Int AD_SIZE{0};
  static inline Int AD_LOCATION{1};

  // --- Storage, network and platform services ---
  static inline Flag USE_HEAP_STORAGE{true};
  static inline Flag MULTI_USER_ENABLE{false};
  static inline Flag INTERNET{true};
  // Shipped on: known addresses are upgraded to https.
  static inline Flag HTTPS{true};
  static inline Flag POST_MARK{true};
  static inline Flag CLOCK_RECEIVER_ENABLE{true};
  static inline Flag ICLOUD{false};
  static inline Flag USE_ADVERTISING_ID{false};

  // --- Service and web addresses (development addresses until Init builds them) ---
  static inline ConfigText ORVEL_ACOUNT_SERVER{u"https://account-dev.orvel.invalid/web/"};
  static inline ConfigText NUMB_SERVER{u"https://account-dev.orvel.invalid/ncmb/"};
  static inline ConfigText ORVEL_NOTIFICATION_SERVER{u"https://service-dev.orvel.invalid/android/notification/cgi/"};
  static inline ConfigText URL_REGIST{u""};
  static inline ConfigText URL_DATA{u""};
  static inline ConfigText URL_SITE{u""};
  // The site link opens the app's page of the Android store instead.
  static inline Flag JUMP_TO_PLAY_STORE{false};
  static inline ConfigText URL_SP{u""};
  static inline ConfigText URL_PACKAGE{u""};
  static inline ConfigText URL_REVIEW{u""};
  static inline ConfigText CGI_COMMON_QUERY{u""};

  // --- Hosts and ids the addresses are built from (settings) ---
  static inline ConfigText PACKAGE_HOST{u"https://portal.orvel.invalid"};
  static inline ConfigText PACKAGE_PATH{u"Tq4wZp8m"};
  static inline ConfigText PORTAL_ANDROID_PAGE{u"https://portal.orvel.invalid/android/"};
  static inline ConfigText PORTAL_IPHONE_PAGE{u"https://portal.orvel.invalid/iphone/"};
  static inline ConfigText REVIEW_PORTAL{u"https://apps.orvel.invalid"};
  static inline ConfigText ACCOUNT_HOST_DEV{u"https://account-dev.orvel.invalid"};
  static inline ConfigText ACCOUNT_HOST{u"https://account.orvel.invalid"};
  static inline ConfigText SERVICE_HOST_DEV{u"https://service-dev.orvel.invalid/"};
  static inline ConfigText NOTIFICATION_HOST{u"https://notification.orvel.invalid/"};
  static inline ConfigText CAMPAIGN_PAGE_DEV{u"https://campaign-stg.carrier.invalid/?cid=0000"};
  static inline ConfigText CAMPAIGN_PAGE{u"https://campaign.carrier.invalid/?cid=0000"};
  static inline ConfigText DESKTOP_DEVELOPER_PAGE{u"https://store.desktop.invalid/developer/orvel"};
  // The desktop store's product page (the product id follows).
  static inline ConfigText DESKTOP_STORE_PAGE{u"https://store.desktop.invalid/app/"};
  // The maker's page of controller maps (language and anchor follow).
  static inline ConfigText CONTROLLER_MAP_PAGE{u"https://www.orvel.invalid/steam/"};
  // The Android store's web page of app details (the app's id follows in "id").
  static inline ConfigText ANDROID_STORE_PAGE{u"https://store.android.invalid/store/apps/details"};
  // The maker's site holding "priv.html", the privacy policy, and the
  // service site holding the payment-law notices (paths follow each).
  static inline ConfigText PRIVACY_POLICY_SITE{u"https://www.orvel.invalid/"};
  static inline ConfigText SETTLEMENT_SITE{u"https://service.orvel.invalid"};

  // --- Run-time counters (written only while COUNT_ENABLE is on) ---
  static inline Int drawImageCount_{0};
  static inline Int drawStringCount_{0};
  static inline Int drawShapeCount_{0};
  static inline Int drawImageArea_{0};
  static inline Int drawSourceImageArea_{0};
  static inline Int createImageArea_{0};
  static inline Int checkCount_{0};

  // --- Declared and defaulted, consulted by nothing ---
  static inline Flag USE_MEMORY{true};
  static inline Flag USE_MEXA_UNIT1{true};
  static inline Flag NUMPADCONTROL{false};
  static inline Flag FAST_BRIGHTNESS{true};
  static inline Int ICLOUD_V2{0};
  static inline Flag MU_VC_APPEND_JA{false};
  static inline Flag SCREEN_ROTATION{false};
  static inline Flag LOG_TAPJOY{true};
  static inline Flag DEBUG_UID{true};
  // No debug user id is shipped: empty unless a configuration sets one.
  static inline ConfigText UID{u""};
  static inline Flag DEBUG_SEND_SC{false};
  static inline Flag DEBUG_CMD_DEV{true};
  static inline Flag SHOW_MEM{false};
  static inline Flag SHOW_GUIDEPOINT{true};
  static inline Flag FREE_ASPECT_ENABLE{false};
  static inline ConfigText PID_NAME{u"pn"};
  static inline Flag SPOUT_SWITCH{false};
  static inline ConfigText URL_RANKING{u""};
  static inline ConfigText URL_REGIST_SCORE{u""};
  static inline ConfigText URL_GET_SCORE{u""};
  static inline ConfigText URL_PHP{u""};
  static inline ConfigText URL_VERSIONUP{u""};

  // --- Internal ---
  // The platform detected in the editor; -1 = not detected.
  static inline Int editorPlatform_{-1};
  // Fields a contained application does not take from its configuration.
  static const StringArray& SKIP_OVERRIDE_STATIC_FIELD_NAMES();

  // Android outside the editor; in the editor the detected platform, else Android.
  static Platforms Platform();
  static bool IsConsole();
  static bool IsPS4() { return Platform() == Platforms::PS4; }
  static bool IsXbox() { return false; }
  static bool IsXboxConsole() { return false; }
  static bool IsXboxDesktop() { return false; }
  static bool CheckVRAM() { return false; }
  // For APPLI_TYPE 2 to 4 every ".gif" becomes ".png" and every ".mld" ".ogg".
  static String ConvertExtension(const String& file);

  // A game's configuration class: the static fields it declares, by name, in
  // declaration order, with the game's values.
  using Value = std::variant<bool, int32_t, String>;
  struct Override {
    String name;
    Value value;
  };
  using Overrides = std::vector<Override>;

  // Applies a game's configuration (null: nothing). Every declared field that
  // Config has is copied by name (a value of another kind than the field is
  // ignored with a log line); names Config lacks are ignored; in a contained
  // application the skip-list fields keep the root application's values.
  // APPLI_TYPE is taken only in the editor. In the editor the preference
  // "BUILD_EMULATION" may fix LANGUAGE and an empty BUILD_TIMESTAMP becomes
  // the current local time; with DEBUG on every language switch is turned on.
  static void Create(const Overrides* config);
  // Builds the service and web addresses from PID, APPLI_TYPE, BUILD_TYPE and
  // the host settings; `sourceUrl` is the package address of types 0 and 1.
  static void Init(const String& sourceUrl);
  // The alphanumeric value of `key` in the user configuration file
  // ("Ombra/config.inf" under the user's application-data folder: $APPDATA,
  // else $XDG_CONFIG_HOME, else ~/.config); null when the file or the line
  // is missing. The key is matched literally.
  static String GetConfigValue(const String& key);

  // The field registry: every static field by its name, for copying a
  // game's configuration by field name. A field added to Config is added to
  // the table in Config.cpp.
  using FieldRef = std::variant<Flag*, Int*, ConfigText*>;
  struct Field {
    const char16_t* name;
    FieldRef ref;
  };
  static std::span<const Field> Fields();
  // The field of that name; nullptr when Config has none.
  static const Field* FindField(const String& name);
};

}  // namespace orvel
