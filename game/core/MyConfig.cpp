#include "game/core/MyConfig.h"

#include <array>
#include <mutex>

#include "engine/net/WebRequest.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/service/AnalyticsTracker.h"
#include "framework/service/OrvelBase.h"

namespace game {

namespace {

using orvel::Config;

// The deployment's accounts and the build stamp: settings of the
// deployment, kept here so that a build replaces them in one place.
constexpr const char16_t* kAdUnitId = u"orvel-framework-banner";
constexpr const char16_t* kBuildTimestamp = u"";

// The record files' scramble key, as 32-bit words. Stored records depend on
// these exact values.
constexpr std::array<int32_t, 11> kRecordKeyWords{-382550626, -73884540,   1748001892, -1525376355,
                                                  -325144179, 542134782,   1299119158, -2020638805,
                                                  396491067,  -1125378358, -707360184};

// The checksums of the packaged data assets of this build.
constexpr std::array<int64_t, 30> kAssetChecksums{
    INT64_C(2666938466587389386),  INT64_C(-6364383552215639470), INT64_C(5240202968982904184),
    INT64_C(1133228620909306038),  INT64_C(1499135533861843277),  INT64_C(5191095610554048390),
    INT64_C(-4068736144272580813), INT64_C(-8714894750778679684), INT64_C(-4094259555314925059),
    INT64_C(-5505172541606676818), INT64_C(-6555619365018796330), INT64_C(-4334628274755194351),
    INT64_C(-5633976083091388427), INT64_C(6102604420306888307),  INT64_C(-3244607075700316179),
    INT64_C(-8843776697473090345), INT64_C(7529802367176174216),  INT64_C(-8363306720322268502),
    INT64_C(2918878467534984712),  INT64_C(-3544490327554961745), INT64_C(-3355441250840781091),
    INT64_C(-3514327443799120906), INT64_C(7872621016286832879),  INT64_C(-3979259377380732632),
    INT64_C(6486774077577200680),  INT64_C(-4194971419495605527), INT64_C(-4561352313970089014),
    INT64_C(-5677115334245837710), INT64_C(-4225484405663036567), INT64_C(-341453057620610351)};

}  // namespace

const MyConfig::Overrides& MyConfig::Values() {
  static const Overrides values{
      {u"APPLI_TYPE", int32_t{2}},
      {u"DEBUG", false},
      {u"PTW", false},
      {u"COUNT_ENABLE", false},
      {u"PRINT", false},
      {u"USE_UNUSE_CHECK", false},
      {u"NUMPADCONTROL", true},
      {u"FAST_BRIGHTNESS", true},
      {u"LANGUAGE", int32_t{1}},
      {u"BUILD_TIMESTAMP", String(kBuildTimestamp)},
      {u"APPLI_VERSION", int32_t{211}},
      {u"LOWDEPTH_TEST", false},
      {u"FULLSCREEN", false},
      {u"AD_SIZE", int32_t{0}},
      {u"ICLOUD", false},
      {u"AD_UNIT_ID", String(kAdUnitId)},
      {u"LOCALIZE_FONT_SCALE", true},
      {u"HTTPS", true},
      {u"USE_ADVERTISING_ID", true},
      {u"FORM_LANGUAGESELECT", true},
      {u"TRACE_URL", true},
      // No development user id ships: the service sees the player's own.
      {u"DEBUG_UID", false},
      {u"ADMOB_ENABLE", true},
      {u"DEBUG_CMD", false},
      {u"DEBUG_SEND_SC", false},
      {u"DEBUG_CMD_DEV", false},
      {u"SHOW_DEBUG", false},
      {u"SHOW_FPS", false},
      {u"SHOW_MEM", false},
      {u"MUTE_SE", false},
      {u"FPS_UNLIMITED", false},
      {u"SHOW_GUIDEPOINT", false},
      {u"DEBUG_SLOW", false},
      {u"DEBUG_FAST", false},
      {u"DEBUG_MONEYUP", false},
      {u"OMBRA_EDITOR", false},
      // Dialogs and text entry are the framework's own panels in the window.
      {u"GUI_DIALOG", true},
      {u"GUI_INPUTPANEL", true},
      {u"PID", int32_t{106}},
      {u"APPLI_NAME", String(u"Zeltrane_en")},
      {u"OUTPUT_CSV_NAME", String(u"Zeltrane")},
  };
  return values;
}

namespace {

// The profile of the run, set before the application starts.
struct KeptProfile {
  std::mutex lock;
  std::optional<MyConfig::ServiceProfile> profile;
};

KeptProfile& Kept() {
  static KeptProfile kept;
  return kept;
}

}  // namespace

void MyConfig::UseServiceProfile(std::optional<ServiceProfile> profile) {
  {
    std::lock_guard lock(Kept().lock);
    Kept().profile = std::move(profile);
  }
  ApplyServiceProfile();
}

void MyConfig::ApplyServiceProfile() {
  std::optional<ServiceProfile> profile;
  {
    std::lock_guard lock(Kept().lock);
    profile = Kept().profile;
  }
  if (!profile) return;
  String host = profile->address;
  if (!host.EndsWith(u"/")) host = host + u"/";
  SERVICE_HOST_DEVELOP = host;
  SERVICE_HOST_PUBLIC = host;
  NEWS_HOST_DEVELOP = host;
  NEWS_HOST_PUBLIC = host;
  orvel::OrvelBase::COMMON_SERVER_DEVELOP = host;
  orvel::OrvelBase::COMMON_SERVER_PUBLIC = host;
  orvel::OrvelBase::COINLOG_SERVER = host;
  orvel::OrvelBase::BACKUP_SERVER_DEVELOP = host;
  orvel::OrvelBase::BACKUP_SERVER_PUBLIC = host;
  // The stand-in takes measurement hits on its own host.
  orvel::analytics::AnalyticsTracker::HOSTS = host;
  const String root = host.Substring(0, host.Length() - 1);
  // The support endpoint takes the host with its port, without the scheme.
  String authority = root;
  const int32_t scheme = authority.IndexOf(u"://");
  if (scheme >= 0) authority = authority.Substring(scheme + 3);
  orvel::OrvelBase::SUPPORT_HOST = authority;
  // The framework builds these at start from the hosts below: both are set,
  // so a later build gives the same addresses.
  Config::SERVICE_HOST_DEV = host;
  Config::NOTIFICATION_HOST = host;
  Config::ORVEL_NOTIFICATION_SERVER = host + u"android/notification/cgi/";
  Config::ACCOUNT_HOST = root;
  Config::ACCOUNT_HOST_DEV = root;
  Config::ORVEL_ACOUNT_SERVER = host + u"web/";
  Config::NUMB_SERVER = host + u"ncmb/";
  Config::PID = profile->productId;
  // The support screen's endpoint; Config::Init builds it from the package
  // host, so the application's start puts the profile in place again after
  // that build.
  Config::URL_SP = orvel::OrvelBase::SupportAddress(u"save.php");
  orvel::ScrambleSettings::SetQueryKey(profile->queryKey);
  Config::POST_MARK = profile->postMark.has_value();
  if (profile->postMark) orvel::Http::POST_MARK_VALUE = *profile->postMark;
  // Only the profile's authority vouches for the service; verification
  // stays on.
  engine::WebRequestSettings web = engine::WebRequest::GetSettings();
  web.trustedCaFile = profile->caFile;
  engine::WebRequest::SetSettings(web);
  SERVICE_OFFLINE = false;
}

void MyConfig::InstallScrambleSettings() {
  orvel::ScrambleSettings::SetRecordKeyWords(kRecordKeyWords);
  orvel::ScrambleSettings::SetAssetChecksums(kAssetChecksums);
}

}  // namespace game
