#include "framework/app/Config.h"

#include <algorithm>

namespace orvel {

namespace {
// Every field of Config in declaration order, by name. A field added to
// Config is added here too.
const Config::Field kFields[] = {
    {u"APPLI_TYPE", &Config::APPLI_TYPE},
    {u"BUILD_TYPE", &Config::BUILD_TYPE},
    {u"APPLI_VERSION", &Config::APPLI_VERSION},
    {u"PID", &Config::PID},
    {u"APPLI_NAME", &Config::APPLI_NAME},
    {u"APPLI_TITLE", &Config::APPLI_TITLE},
    {u"BUILD_TIMESTAMP", &Config::BUILD_TIMESTAMP},
    {u"ROOT_FOLDER", &Config::ROOT_FOLDER},
    {u"OLD_SAVENAME", &Config::OLD_SAVENAME},
    {u"MAINPRODUCT_ID", &Config::MAINPRODUCT_ID},
    {u"APP_ID", &Config::APP_ID},
    {u"OMBRA_EDITOR", &Config::OMBRA_EDITOR},
    {u"MULTIPLE_PACKAGE", &Config::MULTIPLE_PACKAGE},
    {u"FRAMEWORK", &Config::FRAMEWORK},
    {u"RATING_CERTIFICATION", &Config::RATING_CERTIFICATION},
    {u"DEBUG", &Config::DEBUG},
    {u"PTW", &Config::PTW},
    {u"PRINT", &Config::PRINT},
    {u"COUNT_ENABLE", &Config::COUNT_ENABLE},
    {u"USE_UNUSE_CHECK", &Config::USE_UNUSE_CHECK},
    {u"SHOW_DEBUG", &Config::SHOW_DEBUG},
    {u"SHOW_FPS", &Config::SHOW_FPS},
    {u"DEBUG_CMD", &Config::DEBUG_CMD},
    {u"MUTE_SE", &Config::MUTE_SE},
    {u"FPS_UNLIMITED", &Config::FPS_UNLIMITED},
    {u"DEBUG_SLOW", &Config::DEBUG_SLOW},
    {u"DEBUG_FAST", &Config::DEBUG_FAST},
    {u"DEBUG_MONEYUP", &Config::DEBUG_MONEYUP},
    {u"TRACE_URL", &Config::TRACE_URL},
    {u"LOG_COMPRESS", &Config::LOG_COMPRESS},
    {u"LANGUAGE", &Config::LANGUAGE},
    {u"TRANSLATE", &Config::TRANSLATE},
    {u"LANG_EN_ENABLE", &Config::LANG_EN_ENABLE},
    {u"LANG_CN_ENABLE", &Config::LANG_CN_ENABLE},
    {u"LANG_TW_ENABLE", &Config::LANG_TW_ENABLE},
    {u"LANG_HK_ENABLE", &Config::LANG_HK_ENABLE},
    {u"LANG_KR_ENABLE", &Config::LANG_KR_ENABLE},
    {u"LANG_TH_ENABLE", &Config::LANG_TH_ENABLE},
    {u"LANG_FR_ENABLE", &Config::LANG_FR_ENABLE},
    {u"LANG_DE_ENABLE", &Config::LANG_DE_ENABLE},
    {u"LANG_IT_ENABLE", &Config::LANG_IT_ENABLE},
    {u"LANG_ES_ENABLE", &Config::LANG_ES_ENABLE},
    {u"LANG_PT_ENABLE", &Config::LANG_PT_ENABLE},
    {u"LANG_RU_ENABLE", &Config::LANG_RU_ENABLE},
    {u"LANG_AR_ENABLE", &Config::LANG_AR_ENABLE},
    {u"LANG_HI_ENABLE", &Config::LANG_HI_ENABLE},
    {u"LANG_TR_ENABLE", &Config::LANG_TR_ENABLE},
    {u"LANG_ID_ENABLE", &Config::LANG_ID_ENABLE},
    {u"LOCALIZE_FONT_SCALE", &Config::LOCALIZE_FONT_SCALE},
    {u"ASIA_FONT_SCALE", &Config::ASIA_FONT_SCALE},
    {u"SAVEDATA_LOCALIZE", &Config::SAVEDATA_LOCALIZE},
    {u"FORM_LANGUAGESELECT", &Config::FORM_LANGUAGESELECT},
    {u"CSV_ID", &Config::CSV_ID},
    {u"CSV_NAMES", &Config::CSV_NAMES},
    {u"OUTPUT_CSV_NAME", &Config::OUTPUT_CSV_NAME},
    {u"FULLSCREEN", &Config::FULLSCREEN},
    {u"LANDSCAPE_GAME", &Config::LANDSCAPE_GAME},
    {u"LOWDEPTH_TEST", &Config::LOWDEPTH_TEST},
    {u"SPLASH", &Config::SPLASH},
    {u"JOYSTICK_ENABLE", &Config::JOYSTICK_ENABLE},
    {u"TOUCH_EFFECT_FPS", &Config::TOUCH_EFFECT_FPS},
    {u"SAFEAREA_TYPE_BOTTOM", &Config::SAFEAREA_TYPE_BOTTOM},
    {u"FAST_LOADER", &Config::FAST_LOADER},
    {u"GUI_INPUTPANEL", &Config::GUI_INPUTPANEL},
    {u"GUI_DIALOG", &Config::GUI_DIALOG},
    {u"CHECK_NGWORD_PANEL", &Config::CHECK_NGWORD_PANEL},
    {u"USE_FORMEDITOR", &Config::USE_FORMEDITOR},
    {u"USE_STEAM", &Config::USE_STEAM},
    {u"ADMOB_ENABLE", &Config::ADMOB_ENABLE},
    {u"AD_UNIT_ID", &Config::AD_UNIT_ID},
    {u"AD_SIZE", &Config::AD_SIZE},
    {u"AD_LOCATION", &Config::AD_LOCATION},
    {u"USE_HEAP_STORAGE", &Config::USE_HEAP_STORAGE},
    {u"MULTI_USER_ENABLE", &Config::MULTI_USER_ENABLE},
    {u"INTERNET", &Config::INTERNET},
    {u"HTTPS", &Config::HTTPS},
    {u"POST_MARK", &Config::POST_MARK},
    {u"CLOCK_RECEIVER_ENABLE", &Config::CLOCK_RECEIVER_ENABLE},
    {u"ICLOUD", &Config::ICLOUD},
    {u"USE_ADVERTISING_ID", &Config::USE_ADVERTISING_ID},
    {u"ORVEL_ACOUNT_SERVER", &Config::ORVEL_ACOUNT_SERVER},
    {u"NUMB_SERVER", &Config::NUMB_SERVER},
    {u"ORVEL_NOTIFICATION_SERVER", &Config::ORVEL_NOTIFICATION_SERVER},
    {u"URL_REGIST", &Config::URL_REGIST},
    {u"URL_DATA", &Config::URL_DATA},
    {u"URL_SITE", &Config::URL_SITE},
    {u"URL_SP", &Config::URL_SP},
    {u"URL_PACKAGE", &Config::URL_PACKAGE},
    {u"URL_REVIEW", &Config::URL_REVIEW},
    {u"CGI_COMMON_QUERY", &Config::CGI_COMMON_QUERY},
    {u"drawImageCount_", &Config::drawImageCount_},
    {u"drawStringCount_", &Config::drawStringCount_},
    {u"drawShapeCount_", &Config::drawShapeCount_},
    {u"drawImageArea_", &Config::drawImageArea_},
    {u"drawSourceImageArea_", &Config::drawSourceImageArea_},
    {u"createImageArea_", &Config::createImageArea_},
    {u"checkCount_", &Config::checkCount_},
    {u"USE_MEMORY", &Config::USE_MEMORY},
    {u"USE_MEXA_UNIT1", &Config::USE_MEXA_UNIT1},
    {u"NUMPADCONTROL", &Config::NUMPADCONTROL},
    {u"FAST_BRIGHTNESS", &Config::FAST_BRIGHTNESS},
    {u"ICLOUD_V2", &Config::ICLOUD_V2},
    {u"MU_VC_APPEND_JA", &Config::MU_VC_APPEND_JA},
    {u"SCREEN_ROTATION", &Config::SCREEN_ROTATION},
    {u"LOG_TAPJOY", &Config::LOG_TAPJOY},
    {u"DEBUG_UID", &Config::DEBUG_UID},
    {u"UID", &Config::UID},
    {u"DEBUG_SEND_SC", &Config::DEBUG_SEND_SC},
    {u"DEBUG_CMD_DEV", &Config::DEBUG_CMD_DEV},
    {u"SHOW_MEM", &Config::SHOW_MEM},
    {u"SHOW_GUIDEPOINT", &Config::SHOW_GUIDEPOINT},
    {u"FREE_ASPECT_ENABLE", &Config::FREE_ASPECT_ENABLE},
    {u"PID_NAME", &Config::PID_NAME},
    {u"SPOUT_SWITCH", &Config::SPOUT_SWITCH},
    {u"URL_RANKING", &Config::URL_RANKING},
    {u"URL_REGIST_SCORE", &Config::URL_REGIST_SCORE},
    {u"URL_GET_SCORE", &Config::URL_GET_SCORE},
    {u"URL_PHP", &Config::URL_PHP},
    {u"URL_VERSIONUP", &Config::URL_VERSIONUP},
};
}  // namespace

std::span<const Config::Field> Config::Fields() { return kFields; }

const Config::Field* Config::FindField(const String& name) {
  if (name.IsNull()) return nullptr;
  for (const Field& f : kFields) {
    if (name.View() == std::u16string_view(f.name)) return &f;
  }
  return nullptr;
}

const StringArray& Config::SKIP_OVERRIDE_STATIC_FIELD_NAMES() {
  static const StringArray names{
      u"DEBUG",        u"PTW",          u"COUNT_ENABLE",   u"PRINT",         u"USE_UNUSE_CHECK",
      u"NUMPADCONTROL", u"OMBRA_EDITOR", u"AD_UNIT_ID",     u"DEBUG_CMD",     u"DEBUG_SEND_SC",
      u"DEBUG_CMD_DEV", u"SHOW_DEBUG",   u"SHOW_FPS",       u"SHOW_MEM",      u"MUTE_SE",
      u"FPS_UNLIMITED", u"SHOW_GUIDEPOINT", u"DEBUG_SLOW",  u"DEBUG_FAST",    u"DEBUG_MONEYUP",
      u"MU_VC_APPEND_JA"};
  return names;
}

Platforms Config::Platform() {
  if (!OMBRA_EDITOR.load()) return Platforms::Android;
  const int32_t detected = editorPlatform_.load();
  if (detected >= 0 && detected <= static_cast<int32_t>(Platforms::x86)) return static_cast<Platforms>(detected);
  return Platforms::Android;
}

bool Config::IsConsole() {
  const Platforms p = Platform();
  return p == Platforms::NSwitch || p == Platforms::PS4 || p == Platforms::x86;
}

namespace {
std::u16string ReplaceAll(std::u16string s, std::u16string_view from, std::u16string_view to) {
  std::size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::u16string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
  return s;
}
}  // namespace

String Config::ConvertExtension(const String& file) {
  const int32_t type = APPLI_TYPE.load();
  if (file.IsNull() || type < APPLITYPE_ANDROID || type > APPLITYPE_STEAM) return file;
  std::u16string s = ReplaceAll(file.Units(), u".gif", u".png");
  return String(ReplaceAll(std::move(s), u".mld", u".ogg"));
}

}  // namespace orvel
