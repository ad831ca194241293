#include "game/core/MyFormBase.h"

#include <string>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffectManager.h"

namespace game {

namespace {

// Counters of forms wrap from 2147483646 back to 0.
int32_t Next(int32_t counter) { return counter >= 2147483646 ? 0 : counter + 1; }

String Decimal(int64_t value) { return orvel::JString::ValueOf(value); }

}  // namespace

MyFormBase::MyFormBase(int32_t id) : orvel::FormBase(id) {}

bool MyFormBase::Init() {
  app_ = orvel::IApplication::GetCurrentApp();
  apdat_ = &AppData::GetInstance();
  canvas_ = &orvel::Canvas::GetInstance();
  formMan_ = &FormManager::GetInstance();
  view_ = &GameView::GetInstance();
  pad_ = &GamePad::GetInstance();
  result_ = -1;
  canvas_->DecideKeyState();
  TouchEffectManager::GetInstance().RemoveSurface(view_);
  return true;
}

bool MyFormBase::Finish() {
  if (GameView::Exists()) TouchEffectManager::GetInstance().RemoveSurface(&GameView::GetInstance());
  return true;
}

bool MyFormBase::Update() {
  update_ = Next(update_);
  if (orvel::OrvelPlugin::IsDeviceSoundStopOnResume()) {
    const auto current = FormManager::GetInstance().GetCurrentForm();
    const auto* form = dynamic_cast<const MyFormBase*>(current.get());
    if (form == nullptr || form->ResumesMusic()) AppData::GetInstance().ResumeBgm();
  }
  return true;
}

void MyFormBase::Draw(orvel::Graphics& /*g*/) { draw_ = Next(draw_); }

void MyFormBase::SetSoftLabel(int32_t left, int32_t right, int32_t soft3, int32_t soft4) {
  const auto& labels = AppData::softLabels_;
  FormBase::SetSoftLabel(labels[left], labels[right], soft3 == -1 ? String() : labels[soft3],
                         soft4 == -1 ? String() : labels[soft4]);
}

bool MyFormBase::Active() const {
  const auto* app = orvel::IApplication::GetCurrentApp();
  return FormManager::GetInstance().GetTopForm().get() == this && app != nullptr && app->Focus();
}

bool MyFormBase::Pop(int32_t result) {
  result_ = result;
  FormBase::Pop();
  return true;
}

String MyFormBase::Unit(int64_t value, bool cs) {
  // The magnitude as unsigned, so the smallest long keeps its digits.
  const uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::u16string out;
  if (value < 0) out += u'-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (cs && i > 0 && (digits.size() - i) % 3 == 0) out += u',';
    out += static_cast<char16_t>(digits[i]);
  }
  return String(out);
}

String MyFormBase::Format(const String& str, int32_t len) { return orvel::StringUtil::FormatString(str, len); }

String MyFormBase::Format(const String& str, int32_t len, char16_t padding) {
  return orvel::StringUtil::FormatString(str, len, String(std::u16string(1, padding)));
}

String MyFormBase::Format(int64_t v, int32_t len) { return orvel::StringUtil::Format(v, len); }

String MyFormBase::Format(int64_t v, int32_t len, char16_t padding) {
  return orvel::StringUtil::Format(v, len, String(std::u16string(1, padding)));
}

String MyFormBase::Replace(const String& text, const String& arg) { return orvel::StringUtil::Replace(text, arg); }

String MyFormBase::Replace(const String& text, const String& oldStr, const String& newStr) {
  return orvel::StringUtil::Replace(text, oldStr, newStr);
}

String MyFormBase::FixedNumber(int32_t value) {
  const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const uint32_t cents = magnitude % 100;
  std::string text =
      (value < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
  return String::FromUtf8(text);
}

String MyFormBase::LT(const String& text) {
  const String translated = orvel::Language::TranslateText(text, true);
  if (!text.IsNull() && text.IndexOf(u"あとで") >= 0) orvel::Log::Info(text + u" : " + translated, nullptr);
  return translated;
}

String MyFormBase::LT(const String& text, int64_t arg) {
  return Replace(orvel::Language::TranslateText(text, true), Decimal(arg));
}

String MyFormBase::LT(const String& text, const String& arg) {
  return Replace(orvel::Language::TranslateText(text, true), arg);
}

bool MyFormBase::Jp() { return orvel::Language::Japanese(); }

bool MyFormBase::En() { return orvel::Language::English(); }

String MyFormBase::YEN(int64_t value) { return YEN(LT(u"Ｇ"), value, true); }

String MyFormBase::YEN(int64_t value, bool comma) { return YEN(LT(u"Ｇ"), value, comma); }

String MyFormBase::YEN(const String& text, int64_t value, bool comma) {
  if (text == u"\\") return text + (comma ? Unit(value, true) : Decimal(value));
  int64_t v = value;
  if (text == LT(u"億")) v = value / 10000;
  return (comma ? Unit(v, true) : Decimal(v)) + text;
}

String MyFormBase::YENU(int64_t value, const String& text, bool omit) {
  const int64_t a = value % 100000000;
  const int64_t c = a / 10000;
  const int64_t b = a % 10000;
  String s = u"";
  if (value >= 100000000) s = LT(u"<0>兆", value / 100000000);
  if (s.Length() > 0 && !omit) {
    s = s + LT(u"<0>億", Format(c, 4, u'0'));
  } else if (a >= 10000) {
    s = s + LT(u"<0>億", c);
  }
  if (s.Length() > 0 && !omit) return s + Format(b, 4, u'0') + text;
  if (b <= 0 && s.Length() > 0) return s;
  return s + Decimal(b) + text;
}

String MyFormBase::UNI(const String& text, int64_t value, bool comma) {
  return (comma ? Unit(value, true) : Decimal(value)) + text;
}

}  // namespace game
