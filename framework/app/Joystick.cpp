#include "framework/app/Joystick.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/store/PlayerPrefs.h"

namespace orvel {

namespace {

bool parseInt(std::string_view text, int32_t& out) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The hint was tied to a form (which may be gone since).
bool hadForm(const std::weak_ptr<FormBase>& form) {
  const std::weak_ptr<FormBase> none;
  return form.owner_before(none) || none.owner_before(form);
}

bool isPlatform(Platforms p, std::initializer_list<Platforms> set) {
  for (const Platforms q : set) {
    if (p == q) return true;
  }
  return false;
}

}  // namespace

int32_t Joystick::KeyCode(Buttons button) {
  switch (button) {
    case Buttons::A: return Canvas::KEY_A;
    case Buttons::B: return Canvas::KEY_B;
    case Buttons::X: return Canvas::KEY_X;
    case Buttons::Y: return Canvas::KEY_Y;
    case Buttons::L: return Canvas::KEY_L;
    case Buttons::R: return Canvas::KEY_R;
    case Buttons::ZL: return Canvas::KEY_ZL;
    case Buttons::ZR: return Canvas::KEY_ZR;
    case Buttons::None: break;
  }
  return -1;
}

bool Joystick::CheckKeyPulse(Buttons button) {
  const int32_t key = KeyCode(button);
  return key != -1 && Canvas::GetInstance().CheckKeyPulse(key);
}

bool Joystick::CheckKeyState(Buttons button) {
  const int32_t key = KeyCode(button);
  return key != -1 && Canvas::GetInstance().CheckKeyState(key);
}

bool Joystick::CheckKeyRepeat(Buttons button) {
  const int32_t key = KeyCode(button);
  return key != -1 && Canvas::GetInstance().CheckKeyRepeat(key);
}

bool Joystick::IsShown() {
  const Platforms platform = Config::Platform();
  const auto consoles = {Platforms::NSwitch, Platforms::PS4, Platforms::x86};
  if (Config::OMBRA_EDITOR.load()) return isPlatform(platform, consoles);
  if (Config::JOYSTICK_ENABLE.load()) return !isPlatform(platform, {Platforms::Android, Platforms::iOS});
  const Canvas::InputDevices d = Canvas::GetInstance().GetCurrentInputDevice();
  if (d == Canvas::InputDevices::Joystick) return true;
  return d == Canvas::InputDevices::Unknown && isPlatform(platform, consoles);
}

void Joystick::ShowButton(Graphics& g, Buttons button, int32_t x, int32_t y, int32_t scaleRatio) {
  if (button == Buttons::None || !IsShown()) return;
  const int32_t s = 34 * scaleRatio;
  const bool scaled = s < 10000 || s > 10099;
  if (scaled) {
    const float f = static_cast<float>(s / 100) / 100;
    g.PushMatrix(Matrix::ScaleTemporary(f, f, 0, 0));
  }
  sys::ScopeGuard pop([&g, scaled] {
    if (scaled) g.PopMatrix();
  });
  Orvellib::DrawButtons(g, static_cast<float>(x), static_cast<float>(y), static_cast<int32_t>(button), 0, true);
}

void Joystick::ShowFadeButton(Graphics& g, Buttons button, int32_t x, int32_t y, int32_t registerID,
                              int32_t scaleRatio) {
  if (button == Buttons::None || !IsShown()) return;
  const float sx = g.GetScale() * (static_cast<float>(g.GetOriginX()) + static_cast<float>(x)) / 100;
  const float sy = g.GetScale() * (static_cast<float>(g.GetOriginY()) + static_cast<float>(y)) / 100;
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetSteamOffsetEnable(false);
  sys::ScopeGuard restore([&canvas] { canvas.SetSteamOffsetEnable(true); });
  canvas.SetJoystickButtonDraw(static_cast<int32_t>(button), sys::ToInt(sx), sys::ToInt(sy), registerID, scaleRatio);
}

std::vector<Joystick::OnceButton> Joystick::readOnceButtons() {
  std::vector<OnceButton> list;
  const String stored = PlayerPrefs::GetString(String(ONCEBUTTON_PREF_KEY), String(u""));
  if (stored.IsNull()) return list;
  const std::string text = stored.ToUtf8();
  std::string_view rest = trim(text);
  while (!rest.empty()) {
    const size_t nl = rest.find('\n');
    const std::string_view line = trim(rest.substr(0, nl));
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (line.empty()) continue;
    const size_t c1 = line.find(',');
    const size_t c2 = c1 == std::string_view::npos ? c1 : line.find(',', c1 + 1);
    // A damaged line (not three parts, or no number at either end) is
    // skipped: the hint simply shows again.
    if (c2 == std::string_view::npos || line.find(',', c2 + 1) != std::string_view::npos) continue;
    int32_t button = 0, visible = 0;
    if (!parseInt(line.substr(0, c1), button) || !parseInt(line.substr(c2 + 1), visible)) continue;
    OnceButton hint;
    hint.button_ = static_cast<Buttons>(button);
    hint.key_ = String::FromUtf8(std::string(line.substr(c1 + 1, c2 - c1 - 1)));
    hint.visible_ = visible == 1;
    list.push_back(std::move(hint));
  }
  return list;
}

std::vector<Joystick::OnceButton>& Joystick::GetOnceButtons() {
  if (onceButtons_ == nullptr) onceButtons_ = std::make_unique<std::vector<OnceButton>>(readOnceButtons());
  return *onceButtons_;
}

void Joystick::SaveOnceButtons() {
  std::string text;
  for (const OnceButton& hint : GetOnceButtons()) {
    if (!text.empty()) text += '\n';
    text += std::to_string(static_cast<int32_t>(hint.button_)) + "," + hint.key_.ToUtf8() + "," +
            (hint.visible_ ? "1" : "0");
  }
  PlayerPrefs::SetString(String(ONCEBUTTON_PREF_KEY), String::FromUtf8(text));
}

void Joystick::ShowOnceButton(Graphics& g, Buttons button, int32_t x, int32_t y, const String& key,
                              int32_t scaleRatio) {
  if (button == Buttons::None || !IsShown()) return;
  FormManagerBase* manager = FormManagerBase::GetInstance();
  const FormPtr form = manager != nullptr ? manager->GetCurrentForm() : nullptr;
  const String fullKey = (form != nullptr ? form->GetTypeName() : String(u"")) + String(u"_") + key;
  std::vector<OnceButton>& list = GetOnceButtons();
  OnceButton* hint = nullptr;
  for (OnceButton& h : list) {
    if (h.key_ == fullKey && h.button_ == button) {
      hint = &h;
      break;
    }
  }
  if (hint == nullptr) {
    list.push_back({button, fullKey, true, form, 0});
    hint = &list.back();
    SaveOnceButtons();
  } else if (!hadForm(hint->form_)) {
    hint->form_ = form;
  }
  if (!hint->visible_) return;
  hint->lastDrawFrame_ = IApplication::TotalFrames();
  ShowButton(g, button, x, y, scaleRatio);
}

void Joystick::ShowOnceButtonZLZR(Graphics& g, int32_t x, int32_t y, int32_t width, const String& key,
                                  int32_t scaleRatio) {
  ShowOnceButton(g, Buttons::ZL, x - 12, y, key, scaleRatio);
  ShowOnceButton(g, Buttons::ZR, x + width + 12, y, key, scaleRatio);
}

void Joystick::UpdateOnceButtons() {
  FormManagerBase* manager = FormManagerBase::GetInstance();
  const FormPtr top = manager != nullptr ? manager->GetTopForm() : nullptr;
  for (OnceButton& hint : GetOnceButtons()) {
    if (!hint.visible_) continue;
    const FormPtr form = hint.form_.lock();
    if (form == nullptr) {
      // The form the hint was shown on is gone.
      if (hadForm(hint.form_)) {
        hint.visible_ = false;
        SaveOnceButtons();
      }
      continue;
    }
    bool retire = !form->IsAlive();
    if (!retire && form->CheckMainWindow() && form == top && IApplication::TotalFrames() - hint.lastDrawFrame_ > 0) {
      retire = true;
    }
    if (retire) {
      hint.visible_ = false;
      SaveOnceButtons();
    }
  }
}

void Joystick::ResetOnceButtons() {
  PlayerPrefs::DeleteKey(String(ONCEBUTTON_PREF_KEY));
  PlayerPrefs::Save();
  if (onceButtons_ != nullptr) onceButtons_->clear();
}

void Joystick::ResetForTest() { onceButtons_.reset(); }

}  // namespace orvel
