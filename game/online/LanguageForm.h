#pragma once
// The language-pack screen: fills the platform's language panel with the
// built-in packs (and a custom pack kept on the device), waits for the
// player's choice and switches the pack. It is not drawn: the panel is the
// screen. Other screens show its button (DrawButton) and pass their touch
// events to OnTouchEvent, which opens the screen on a release of the
// button.
//
// A download of a custom pack and the upload of a template of the current
// texts run on the service wait form (HttpForm) after this screen closed,
// on the fields of this screen object, which the wait form's operations
// hold; a failed download opens the screen again in MODE_RETRY under the
// error.
//
// A custom pack comes from an address the player typed, so the download
// takes only an https address, at most PACK_MOST bytes (a longer answer
// stops the transfer itself: Http::ResponseLimit), and the bytes must
// read as a pack (strict UTF-8 with at least one header or data row, read
// whole by the pack's own reader) before Language::SetLanguagePack installs
// them; anything else fails the download with a text that says why, in the
// player's language.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/core/MyFormBase.h"

namespace orvel {
class TouchEvent;
}  // namespace orvel

namespace game {

class HttpForm;

class LanguageForm : public MyFormBase, public std::enable_shared_from_this<LanguageForm> {
 public:
  static constexpr int32_t FORMID_LANGUAGE = 908;
  // The modes handed to the panel: with the pack-making tools, reopened
  // after a failed download, without the tools.
  static constexpr int32_t MODE_CREATE = 0;
  static constexpr int32_t MODE_RETRY = 1;
  static constexpr int32_t MODE_SELECT = 2;
  // The panel's answers below 0.
  static constexpr int32_t ANSWER_DOWNLOAD = -1;
  static constexpr int32_t ANSWER_UPLOAD = -2;
  static constexpr int32_t ANSWER_GUIDE = -3;
  // The language button's touch area.
  static constexpr int32_t TOUCH_ID = 3;
  static constexpr int32_t TOUCH_VALUE = 20160614;
  static constexpr const char16_t* GUIDE_PAGE = u"/language_pack_en.html";
  // The application version the template upload names.
  static constexpr int32_t VERSION = 211;
  // The largest custom pack a download takes.
  static constexpr int32_t PACK_MOST = 1024 * 1024;
  static constexpr const char16_t* TEXT_LAYOUT_WARNING =
      u"自動テキストレイアウトが無効になっています。\nGraphics.SetAutoTextLayout() を使って有効にする事を推奨します。";

  LanguageForm() : LanguageForm(MODE_CREATE) {}
  explicit LanguageForm(int32_t mode);

  bool Init() override;
  // The first update opens the panel; later ones wait for its answer, act
  // on it and close the screen.
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  bool CheckMainWindow() const override { return false; }

  // The language settings let the player switch; false before they were
  // read.
  static bool IsSwitchable();
  // The button at a corner or the centre of the game view, 20 points from
  // its edges, by the Graphics anchor bits (centre 2, right 4, middle 32,
  // bottom 64); nothing when the language may not be switched.
  static void DrawButton(orvel::Graphics& g, std::function<void()> callback, int32_t anchor);
  // The button at (x, y): callback runs once the pack changed.
  static void DrawButton(orvel::Graphics& g, int32_t x, int32_t y, std::function<void()> callback);
  // True when the event is not the button's; a release on the button opens
  // the screen. The screen's own touches go through the form's handler.
  static bool OnTouchEvent(const orvel::TouchEvent& e);
  using MyFormBase::OnTouchEvent;

  // [title, pack file or location] of the entries shown.
  const std::vector<std::array<String, 2>>& GetLanguages() const { return languages_; }
  int32_t GetMode() const { return mode_; }

  // Run after the pack changed; set by DrawButton.
  static inline std::function<void()> callback_;
  // The custom pack address offered to the panel; survives the screen.
  static inline String langDownloadUrl_;
  // The debug builds' warning about the automatic text layout was looked
  // at (once a process).
  static inline bool warningTextLayout_ = false;

  // The wait forms of the panel's download and template answers, not yet
  // pushed; this screen must be held by a shared_ptr. The template
  // (langPackJapanese_) goes up under its file name (with "(org).csv" and
  // "(cpy).csv" when split) when the service asks for it, and its page opens
  // after the upload; the download of langDownloadUrl_ applies the pack, or
  // reopens the screen in MODE_RETRY with the error text.
  std::shared_ptr<HttpForm> MakeDownloadForm();
  std::shared_ptr<HttpForm> MakeTemplateForm();
  // The 32-bit hash sent with an uploaded text (the service only compares
  // it with the one it stored).
  static int32_t TextHash(const String& text);
  // The custom pack at url, checked as the header comment says; raises
  // sys::ArgumentException with the reason.
  static orvel::ByteArray DownloadPack(const String& url);

  void SetLangPackJapanese(bool japanese) { langPackJapanese_ = japanese; }
  const String& GetLangPackFile() const { return langPackFile_; }
  const orvel::ByteArray& GetLangDownloadData() const { return langDownloadData_; }

 private:
  void openPanel();
  void takeAnswer();

  int32_t mode_;
  bool start_ = false;
  std::vector<std::array<String, 2>> languages_;
  // The template's file name, set by the upload.
  String langPackFile_;
  bool langPackJapanese_ = false;
  // The downloaded custom pack, set by the download.
  orvel::ByteArray langDownloadData_;
};

}  // namespace game
