#include "game/core/MyConfig.h"



namespace game {

namespace {

using orvel::Config;

// The deployment's accounts and the build stamp: settings of the
// deployment, kept here so that a build replaces them in one place.
constexpr const char16_t* kAdUnitId = u"orvel-framework-banner";
constexpr const char16_t* kBuildTimestamp = u"";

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
      {u"PID", int32_t{106}},
      {u"APPLI_NAME", String(u"Zeltrane_en")},
      {u"OUTPUT_CSV_NAME", String(u"Zeltrane")},
  };
  return values;
}


}  // namespace game
