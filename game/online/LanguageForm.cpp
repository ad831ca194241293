#include "game/online/LanguageForm.h"

#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguagePack.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"

namespace game {

using orvel::ByteArray;
using orvel::StringArray;

using orvel::Graphics;
using orvel::Language;

LanguageForm::LanguageForm(int32_t mode) : MyFormBase(FORMID_LANGUAGE), mode_(mode) {}

bool LanguageForm::Init() {
  MyFormBase::Init();
  if (mode_ == MODE_CREATE && !Language::IsLanguageCreate()) mode_ = MODE_SELECT;
  return true;
}

void LanguageForm::Draw(Graphics& g) { MyFormBase::Draw(g); }

bool LanguageForm::Update() {
  MyFormBase::Update();
  if (!start_) {
    start_ = true;
    openPanel();
    return true;
  }
  if (!orvel::OrvelPlugin::IsLanguagePanelFinish()) return true;
  takeAnswer();
  return Pop(-1);
}

void LanguageForm::openPanel() {
  languages_.clear();
  const auto packs = Language::SystemLangPackFiles();
  if (!packs.IsNull()) {
    for (const auto& row : packs) {
      if (row.IsNull() || row.Length() < 2) continue;
      languages_.push_back({row[0], row[1]});
    }
  }
  const String location = Language::GetCustomLanguagePackLocation();
  if (!String::IsNullOrEmpty(location)) {
    try {
      const String file(orvel::LanguagePack::CUSTOM_LANG_FILE);
      if (orvel::Storage::Exists(orvel::Storage::MEDIA_DATAFOLDER, file)) {
        const auto info =
            orvel::LanguagePack::GetLanguagePackInfo(orvel::Storage::Read(orvel::Storage::MEDIA_DATAFOLDER, false, file));
        String title = info.Title.IsNull() ? String(u"") : info.Title;
        if (!String::IsNullOrEmpty(info.Author)) title = title + u"@" + info.Author;
        languages_.push_back({title, location});
      }
    } catch (const std::exception& e) {
      // An unreadable custom pack is left out of the list.
      if (orvel::Config::PRINT) orvel::Log::Info(String(u"LanguageForm"), e);
    }
  }
  StringArray titles(static_cast<int32_t>(languages_.size()));
  int32_t index = 0;
  const String current = Language::GetLanguagePackFile();
  for (size_t i = 0; i < languages_.size(); ++i) {
    titles[static_cast<int32_t>(i)] = languages_[i][0];
    if (!current.IsNull() && languages_[i][1] == current) index = static_cast<int32_t>(i);
  }
  if (langDownloadUrl_.IsNull()) langDownloadUrl_ = location;
  orvel::OrvelPlugin::StartLanguagePanel(titles, index, langDownloadUrl_, mode_);
}

void LanguageForm::takeAnswer() {
  const StringArray answer = orvel::OrvelPlugin::GetLanguagePanelResult();
  if (answer.IsNull() || answer.Length() == 0 || String::IsNullOrEmpty(answer[0])) return;
  int32_t code = 0;
  try {
    code = orvel::JInteger::ParseInt(answer[0]);
  } catch (const std::exception&) {
    return;  // an answer that is no number chooses nothing
  }
  if (code == ANSWER_GUIDE) {
    orvel::Canvas::OpenBrowser(orvel::Config::PACKAGE_HOST.Get() + GUIDE_PAGE);
    return;
  }
  if (code < 0 || code >= static_cast<int32_t>(languages_.size())) return;
  const String file = languages_[static_cast<size_t>(code)][1];
  if (file == Language::GetLanguagePackFile()) return;
  if (Language::SetLanguagePack(file, ByteArray(), true) && callback_) callback_();
}

bool LanguageForm::IsSwitchable() {
  try {
    return Language::IsLanguageSwitch();
  } catch (const std::exception&) {
    return false;  // no language settings
  }
}

void LanguageForm::DrawButton(Graphics& g, std::function<void()> callback, int32_t anchor) {
  GameView& view = GameView::GetInstance();
  const int32_t w = view.GetGameWidth();
  const int32_t h = view.GetGameHeight();
  const int32_t x = (anchor & Graphics::ANCHOR_CENTER) != 0 ? w / 2 : (anchor & Graphics::ANCHOR_RIGHT) != 0 ? w - 20 : 20;
  const int32_t y = (anchor & Graphics::ANCHOR_MIDDLE) != 0 ? h / 2 : (anchor & Graphics::ANCHOR_BOTTOM) != 0 ? h - 20 : 20;
  g.PushOrigin(0, 0, false);
  const sys::ScopeGuard pop([&g] { g.PopOrigin(); });
  DrawButton(g, x, y, std::move(callback));
}

void LanguageForm::DrawButton(Graphics& g, int32_t x, int32_t y, std::function<void()> callback) {
  if (!IsSwitchable()) return;
  callback_ = std::move(callback);
  g.PushOrigin(0, 0, false);
  const sys::ScopeGuard popOrigin([&g] { g.PopOrigin(); });
  const auto bank = orvel::Orvellib::ButtonLanguage();
  if (!bank) return;
  const bool pressed = GameView::GetInstance().CheckTouch(TOUCH_ID, TOUCH_VALUE);
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  {
    if (pressed) {
      g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 128);
      g.PushMatrix(orvel::Matrix::Scale(1.1f, 1.1f, 0, 0));
    }
    const sys::ScopeGuard popPressed([&g, pressed] {
      if (!pressed) return;
      g.PopMatrix();
      g.PopBlendMode();
    });
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    const sys::ScopeGuard popHalf([&g] { g.PopMatrix(); });
    bank->Draw(g, fx, fy, 0, 0);
  }
  const auto r = bank->GetBRect(0, 0);
  GameView::AddTouch(g, TOUCH_ID, x + r.X / 2, y + r.Y / 2, r.Width / 2, r.Height / 2, TOUCH_VALUE);
}

bool LanguageForm::OnTouchEvent(const orvel::TouchEvent& e) {
  if (!e.component || e.component->id != TOUCH_ID || e.component->value != TOUCH_VALUE) return true;
  if (e.type == orvel::TouchEvent::TYPE_UP) FormManager::GetInstance().Push(std::make_shared<LanguageForm>());
  return false;
}

}  // namespace game
