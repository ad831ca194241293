#include "game/core/MyConfig.h"

#include <algorithm>

#include "framework/runtime/util/Log.h"

namespace game {

namespace {

using orvel::Config;

// The deployment's accounts and the build stamp: settings of the
// deployment, kept here so that a build replaces them in one place.
constexpr const char16_t* kAdUnitId = u"orvel-framework-banner";
constexpr const char16_t* kBuildTimestamp = u"";
// The development user id the service answers to while DEBUG_UID is on.
constexpr const char16_t* kDebugUid = u"RCKTCUNJVQZX";

bool Skipped(const String& name) {
  for (const String& s : Config::SKIP_OVERRIDE_STATIC_FIELD_NAMES()) {
    if (s == name) return true;
  }
  return false;
}

void Write(const Config::Field& field, const MyConfig::Value& value) {
  std::visit(
      [&field, &value](auto* target) {
        using Target = std::remove_pointer_t<decltype(target)>;
        if constexpr (std::is_same_v<Target, Config::Flag>) {
          if (const bool* v = std::get_if<bool>(&value)) target->store(*v);
          else orvel::Log::Info(String(u"MyConfig: not a switch: ") + field.name, nullptr);
        } else if constexpr (std::is_same_v<Target, Config::Int>) {
          if (const int32_t* v = std::get_if<int32_t>(&value)) target->store(*v);
          else orvel::Log::Info(String(u"MyConfig: not a number: ") + field.name, nullptr);
        } else {
          if (const String* v = std::get_if<String>(&value)) target->Set(*v);
          else orvel::Log::Info(String(u"MyConfig: not a text: ") + field.name, nullptr);
        }
      },
      field.ref);
}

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
      {u"DEBUG_UID", true},
      {u"UID", String(kDebugUid)},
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

void MyConfig::Apply(bool rootApplication) {
  for (const Override& o : Values()) {
    // The application type is the framework's outside the editor.
    if (o.name == u"APPLI_TYPE" && !Config::OMBRA_EDITOR.load()) continue;
    if (!rootApplication && Skipped(o.name)) continue;
    if (const Field* field = FindField(o.name)) Write(*field, o.value);
  }
  if (DEBUG.load()) {
    for (Flag* f : {&LANG_EN_ENABLE, &LANG_CN_ENABLE, &LANG_TW_ENABLE, &LANG_HK_ENABLE, &LANG_KR_ENABLE,
                    &LANG_TH_ENABLE, &LANG_FR_ENABLE, &LANG_DE_ENABLE, &LANG_IT_ENABLE, &LANG_ES_ENABLE,
                    &LANG_PT_ENABLE, &LANG_RU_ENABLE, &LANG_AR_ENABLE, &LANG_HI_ENABLE, &LANG_TR_ENABLE,
                    &LANG_ID_ENABLE}) {
      f->store(true);
    }
  }
}

}  // namespace game
