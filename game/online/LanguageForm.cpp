/*
 * Lets the player pick, download or upload a language pack through the platform's panel. The first
 * Update fills the panel from languages_, and once it finishes takeAnswer reads the code: 0 and
 * above is an index into that list, negative codes start a download, an upload or the guide page.
 * Network work runs in an HttpForm whose lambdas hold this object by shared_ptr, since the screen
 * pops right after pushing it. The address and the change callback are static, so they outlast a
 * single screen and are shared by the button, the list choice and the download.
 */
#include "game/online/LanguageForm.h"

#include <span>
#include <string_view>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "engine/sys/Utf.h"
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
#include "game/core/HalfIcon.h"
#include "game/core/OrvelText.h"
#include "game/menus/SubForm.h"
#include "game/online/ConnectForm.h"
#include "game/online/OrvelService.h"
#include "framework/io/net/Http.h"
#include "framework/lang/LanguagePackTools.h"

namespace game {

using orvel::ByteArray;
using orvel::StringArray;

using orvel::Graphics;
using orvel::Language;

namespace {

// The reason shown for a pack past PACK_MOST, stopped in transfer or not.
constexpr const char16_t* kLanguagePackTooLarge = u"言語パックが1MBを超えています。";

// A download the pack checks refused: its reason is the text the player
// reads, where a failed request shows the HTTP error text.
SYS_DECLARE_EXCEPTION(PackRefused, sys::ArgumentException, "System.ArgumentException", "The language pack was refused.");

}  // namespace

LanguageForm::LanguageForm(int32_t mode) : MyFormBase(FORMID_LANGUAGE), mode_(mode) {}

bool LanguageForm::Init() {
  MyFormBase::Init();
  // Without the right to create packs the mode drops to MODE_SELECT; MODE_RETRY passes through
  // unchanged.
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
      // Both columns are read below, so a null or shorter row is skipped instead of indexed out of
      // range.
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
  // The preselected row stays 0 when the current pack is not listed; if two rows carry the same
  // file, the later one wins.
  const String current = Language::GetLanguagePackFile();
  for (size_t i = 0; i < languages_.size(); ++i) {
    titles[static_cast<int32_t>(i)] = languages_[i][0];
    if (!current.IsNull() && languages_[i][1] == current) index = static_cast<int32_t>(i);
  }
  // Filled from the stored location only while null, so an address typed earlier in this process
  // is offered again.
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
  if (code == ANSWER_UPLOAD) {
    langPackJapanese_ = answer.Length() > 1 && answer[1] == String(u"ja");
    FormManager::GetInstance().Push(MakeTemplateForm());
    return;
  }
  if (code == ANSWER_DOWNLOAD) {
    langDownloadUrl_ = answer.Length() > 1 ? answer[1] : String();
    langDownloadData_ = ByteArray();
    FormManager::GetInstance().Push(MakeDownloadForm());
    return;
  }
  if (code == ANSWER_GUIDE) {
    orvel::Canvas::OpenBrowser(orvel::Config::PACKAGE_HOST.Get() + GUIDE_PAGE);
    return;
  }
  // The code indexes languages_ as openPanel built it, so the order of that list must not change
  // while the panel is open.
  if (code < 0 || code >= static_cast<int32_t>(languages_.size())) return;
  const String file = languages_[static_cast<size_t>(code)][1];
  // Choosing the pack already in use ends here, without a reload and without running the callback.
  if (file == Language::GetLanguagePackFile()) return;
  if (Language::SetLanguagePack(file, ByteArray(), true) && callback_) callback_();
}

// Computes h * 31 + c over the UTF-16 units, unsigned so that overflow wraps instead of being
// undefined. For "ab" it gives 97 * 31 + 98 = 3105; null and empty text both give 0.
int32_t LanguageForm::TextHash(const String& text) {
  uint32_t h = 0;
  if (!text.IsNull()) {
    for (const char16_t c : text.View()) h = h * 31u + c;
  }
  return static_cast<int32_t>(h);
}

std::shared_ptr<HttpForm> LanguageForm::MakeTemplateForm() {
  auto upload = [self = shared_from_this()](HttpForm&, HttpForm::ResultData& result) {
    String org;
    String copy;
    orvel::LanguagePackTools::MakeLangPackTemplate(self->langPackJapanese_, VERSION, self->langPackFile_, org, copy,
                                                   true);
    // Copied after the template call because that call sets langPackFile_; read earlier, it would
    // hold the previous name.
    const String file = self->langPackFile_;
    orvel::OrvelBase& service = OrvelService::GetInstance();
    const auto send = [&service](const String& name, const String& text) {
      const int32_t hash = TextHash(text);
      // The check sends just name, version and hash; the text itself follows when the check
      // returns true.
      if (service.ConnectLangPackCheck(name, VERSION, hash)) service.ConnectLangPackSet(name, VERSION, hash, text);
    };
    if (!String::IsNullOrEmpty(copy)) {
      const std::u16string_view whole = file.View();
      // Cuts at the last dot, so "pack.csv" becomes "pack(org).csv" and "pack(cpy).csv"; a name
      // without a dot is used whole.
      const size_t dot = whole.rfind(u'.');
      const String stem(std::u16string(dot == std::u16string_view::npos ? whole : whole.substr(0, dot)));
      const String orgFile = stem + u"(org).csv";
      const String copyFile = stem + u"(cpy).csv";
      send(orgFile, org);
      send(copyFile, copy);
      result.Add(u"orgFile", orgFile);
      result.Add(u"copyFile", copyFile);
    } else {
      send(file, org);
      result.Add(u"orgFile", file);
    }
  };
  auto open = [](HttpForm&, HttpForm::ResultData& result) {
    const auto name = [&result](const char16_t* key) {
      // An upload that was not split adds no copyFile entry, and the missing key then yields a
      // null String instead of a failing any_cast.
      const std::any v = result.Get(key);
      return v.has_value() ? std::any_cast<String>(v) : String();
    };
    OrvelService::GetInstance().ConnectLangPackWeb(name(u"orgFile"), name(u"copyFile"));
  };
  return std::make_shared<HttpForm>(upload, open);
}

ByteArray LanguageForm::DownloadPack(const String& url) {
  if (url.IsNull() || !url.View().starts_with(u"https://")) {
    throw PackRefused(String(u"言語パックのアドレスは https:// で始まる必要があります。"));
  }
  // Declared outside the block so that the bytes survive it, while the response limit ends with
  // the block and does not reach later requests.
  ByteArray data;
  {
    // A longer pack stops the transfer itself.
    const orvel::Http::ResponseLimit most(PACK_MOST);
    data = orvel::Http::Connect(url, ByteArray(), false);
  }
  if (data.IsNull() || data.Length() == 0) throw PackRefused(String(u"言語パックが空です。"));
  // A pack of exactly PACK_MOST bytes passes.
  if (data.Length() > PACK_MOST) throw PackRefused(String(kLanguagePackTooLarge));
  if (!sys::utf::IsValidUtf8(std::span<const uint8_t>(data.Data(), static_cast<size_t>(data.Length())))) {
    throw PackRefused(String(u"言語パックがUTF-8のテキストではありません。"));
  }
  // A pack has header rows ("@title", ...) or data rows ("#00012", ...):
  // the first field of some line begins with "@" or "#", quoted or not.
  const std::string_view text(reinterpret_cast<const char*>(data.Data()), static_cast<size_t>(data.Length()));
  // Stops at the first line that qualifies. A line starting with a byte order mark and then
  // "@title",x loses the mark and the quote, begins with @ and has a comma, so it counts; #00012
  // without a comma does not. A last line without a newline ends at text.size(), and from then
  // passes the end and stops the loop.
  bool row = false;
  for (size_t from = 0; from < text.size() && !row;) {
    size_t to = text.find('\n', from);
    if (to == std::string_view::npos) to = text.size();
    std::string_view line = text.substr(from, to - from);
    from = to + 1;
    if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    if (line.starts_with('"')) line.remove_prefix(1);
    row = (line.starts_with('@') || line.starts_with('#')) && line.find(',') != std::string_view::npos;
  }
  if (!row) throw PackRefused(String(u"言語パックではないファイルです。"));
  // The reader's own error goes to the log, and the player gets a readable reason in its place.
  try {
    orvel::LanguagePack::CheckLanguagePack(data);
  } catch (const std::exception& e) {
    orvel::Log::Info(u"LanguageForm pack", e);
    throw PackRefused(String(u"言語パックを読み込めませんでした。"));
  }
  return data;
}

std::shared_ptr<HttpForm> LanguageForm::MakeDownloadForm() {
  auto download = [self = shared_from_this()](HttpForm&, HttpForm::ResultData&) {
    // The address is the static one, read when the operation runs, not when the form is made.
    self->langDownloadData_ = DownloadPack(langDownloadUrl_);
  };
  auto apply = [self = shared_from_this()](HttpForm&, HttpForm::ResultData& result) {
    if (!result.Succeed) {
      // The wait form has closed: the screen opens again under the error,
      // the HTTP error text or the reason the pack checks gave.
      String text = result.Error;
      if (result.Exception) {
        // Rethrown to tell the causes apart by type. PackRefused derives from sys::Exception, so
        // its handler has to come first; below the general one it would never be reached and its
        // reason would be lost.
        try {
          std::rethrow_exception(result.Exception);
        } catch (const PackRefused& e) {
          text = OrvelText::LT(e.Message());
        } catch (const sys::Exception& e) {
          // The transfer stopped at the size limit.
          if (e.Message().Contains(u"response larger than")) text = OrvelText::LT(String(kLanguagePackTooLarge));
        } catch (const std::exception&) {
          // a failed request: its HTTP error text stands
        }
      }
      if (String::IsNullOrEmpty(text)) text = String(u"通信エラーが発生しました");
      // The order matters: the language screen is pushed first and the dialog second, so that the
      // error lies on top of it.
      FormManager& forms = FormManager::GetInstance();
      forms.Push(std::make_shared<LanguageForm>(MODE_RETRY));
      forms.Push(SubForm::MakeDialog(text));
      return;
    }
    if (Language::SetLanguagePack(langDownloadUrl_, self->langDownloadData_, true) && callback_) callback_();
  };
  auto form = std::make_shared<HttpForm>(download, apply);
  // Failures are handled in apply above, which tests result.Succeed and shows its own dialog.
  form->SetProcessError(false);
  return form;
}

// Turns a failing settings query into false, so DrawButton can be called before the settings exist
// and then draws nothing.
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
  // The centre bit is tested before the right one, and no bit means the left edge. With w = 240, x
  // is 120 for centre, 220 for right and 20 otherwise; y follows the same pattern.
  const int32_t x = (anchor & Graphics::ANCHOR_CENTER) != 0 ? w / 2 : (anchor & Graphics::ANCHOR_RIGHT) != 0 ? w - 20 : 20;
  const int32_t y = (anchor & Graphics::ANCHOR_MIDDLE) != 0 ? h / 2 : (anchor & Graphics::ANCHOR_BOTTOM) != 0 ? h - 20 : 20;
  g.PushOrigin(0, 0, false);
  const sys::ScopeGuard pop([&g] { g.PopOrigin(); });
  DrawButton(g, x, y, std::move(callback));
}

// Stores the callback on each draw, so the button drawn last decides what runs after a change.
// When switching is not allowed it returns first and leaves the earlier callback in place.
void LanguageForm::DrawButton(Graphics& g, int32_t x, int32_t y, std::function<void()> callback) {
  if (!IsSwitchable()) return;
  callback_ = std::move(callback);
  g.PushOrigin(0, 0, false);
  // The guard restores the origin on the early return below as well, and if drawing throws.
  const sys::ScopeGuard popOrigin([&g] { g.PopOrigin(); });
  const auto bank = orvel::Orvellib::ButtonLanguage();
  if (!bank) return;
  const bool pressed = GameView::GetInstance().CheckTouch(TOUCH_ID, TOUCH_VALUE);
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  DrawHalfIcon(g, pressed, [&] { bank->Draw(g, fx, fy, 0, 0); });
  // While more packs exist than at the player's last look.
  Language::DrawNewLanguage(g, x, y, -1, 8);
  const auto r = bank->GetBRect(0, 0);
  // Offset and size are both halved: with r.X = -40, r.Width = 80 and x = 120 the area starts at
  // 100 and is 40 wide. Id and value must match those in CheckTouch above and in OnTouchEvent.
  GameView::AddTouch(g, TOUCH_ID, x + r.X / 2, y + r.Y / 2, r.Width / 2, r.Height / 2, TOUCH_VALUE);
  if (orvel::Config::DEBUG && !warningTextLayout_ && !Graphics::IsAutoTextLayout()) {
    warningTextLayout_ = true;
    orvel::OrvelPlugin::ShowToast(String(TEXT_LAYOUT_WARNING), 1);
  }
}

bool LanguageForm::OnTouchEvent(const orvel::TouchEvent& e) {
  if (!e.component || e.component->id != TOUCH_ID || e.component->value != TOUCH_VALUE) return true;
  // Has to be created by make_shared: the download and template forms call shared_from_this, which
  // throws on an object no shared_ptr owns.
  if (e.type == orvel::TouchEvent::TYPE_UP) FormManager::GetInstance().Push(std::make_shared<LanguageForm>());
  return false;
}

}  // namespace game
