#pragma once
// The ready-made name-entry panel: checks the entered text (length,
// forbidden characters, empty text, "';", forbidden words), shows a warning
// and reopens the panel when the text is refused, and hands the accepted
// text (or none for the back button) to the finish callback.
//
// Length: with a maximum above 3 the measure is, in Japanese, half-width
// characters 1 and others 2 (so 14 is seven full-width characters), in other
// languages the drawn width against 1.3 times that of the maximum's number
// of "w"; with a maximum of 3 or less, UTF-16 units. An accepted text that
// differs from the default ends with the end mark U+0008 (unless switched
// off), so the localisation never takes a player's name for a source text;
// an unchanged entry answers the caller's default text exactly.
//
// Held in a shared_ptr (the warning's callback reopens the panel).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/platform/panel/FepPanel.h"

namespace orvel::panel {

class MainPanel : public FepPanel {
 public:
  static constexpr int32_t TB_OK = 0;
  static constexpr int32_t TB_NG_OVER = 1;
  static constexpr int32_t TB_NG_SYMBOL = 2;
  static constexpr int32_t TB_NG_EMPTY = 3;
  static constexpr int32_t TB_NG_SYMBOL2 = 4;
  static constexpr int32_t TB_NG_WORD = 5;

  // The result: the accepted text, or none when cancelled.
  using OnFinishMethod = std::function<void(const String& result)>;

  // Defaults only; the panel has no controls until Init.
  MainPanel();
  MainPanel(const String& label, const String& defaultText, int32_t maxLength, int32_t inputMode,
            const String& itemName);

  void Init(const String& label, const String& defaultText, int32_t maxLength, int32_t inputMode,
            const String& itemName);

  void ComponentAction(const std::shared_ptr<Component>& c, int32_t type, int32_t param) override;
  // The blocking form: returns the result (not with the built-in panel).
  virtual String Show(Canvas& canvas);
  // Opens the panel; the callback receives the result.
  virtual void Show(Canvas& canvas, OnFinishMethod onFinishMethod);
  void ReStart() { FepPanel::Start(); }

  // Replaces the forbidden characters (none for null).
  void SetProhibition(const CharArray& words);
  void SetItemName(const String& name) { itemName_ = name; }
  void SetEndMark(bool enable) { endMark_ = enable; }
  void SetTrim(bool enable) { trim_ = enable; }

  // The check of a text (line feeds already made spaces): one of the TB_ codes.
  int32_t Check(const String& s) const;
  bool IsEnd() const { return end_; }
  const String& GetResult() const { return result_; }
  int32_t GetMaxWidth() const { return maxWidth_; }

  static bool IsSupportsLanguage();
  // The drawn width in a default font.
  static int32_t GetStringWidth(const String& str);

  std::shared_ptr<Label> lbl1;
  std::shared_ptr<TextBox> txtBox;
  std::shared_ptr<Button> btn;
  std::shared_ptr<Button> btn2;

 private:
  String warningText(int32_t code) const;
  void finish();

  Canvas* bkCanvas_ = nullptr;
  int32_t maxLength_ = 0;
  int32_t maxWidth_ = 0;
  std::vector<char16_t> prohibition_{u'/', u'|', u'<', u'>'};
  String itemName_{u"名前"};
  bool endMark_ = true;
  bool trim_ = false;
  int32_t inputMode_ = TextBox::KANA;
  bool end_ = false;
  String result_;
  String defaultText_;
  String originalText_;
  std::array<String, 4> bkSoftLabels_;  // none until the non-blocking Show saves them
  OnFinishMethod onFinishMethod_;
};

}  // namespace orvel::panel
