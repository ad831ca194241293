// The application component's built-in panels: the text-input panel and the
// message panel, their key step, clicks, text entry and drawing.

#include <algorithm>
#include <string>

#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/lang/Language.h"

namespace orvel {

namespace {

// The input panel's two results as passed to closeGUI. The message panel closes with codes from
// inputButtonsResult_ instead, so a stored guiResult_ only has meaning together with the kind of
// panel that was open.
constexpr int32_t RESULT_OK = 1;
constexpr int32_t RESULT_CANCEL = 2;

String OrEmpty(const String& s) { return s.IsNull() ? String(u"") : s; }

// Splits at each comma without trimming or dropping empty pieces: "a,,b" gives "a", "" and "b",
// and an empty text gives one empty piece, so the result holds at least one element.
std::vector<String> SplitCommas(const String& cmds) {
  std::vector<String> out;
  std::u16string_view rest = cmds.View();
  for (;;) {
    const std::size_t comma = rest.find(u',');
    // Without a further comma, substr(0, npos) takes the whole rest, so the last piece is stored
    // here before the loop ends.
    out.emplace_back(std::u16string(rest.substr(0, comma)));
    if (comma == std::u16string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

// Removes the last character (a surrogate pair counts as one).
std::u16string WithoutLastCharacter(std::u16string text) {
  if (text.empty()) return text;
  const char16_t last = text.back();
  text.pop_back();
  // A character outside the basic plane takes two units, a high surrogate followed by a low one.
  // Both must go, or half a character would stay behind. An unpaired low surrogate is removed
  // alone.
  if (last >= 0xDC00 && last <= 0xDFFF && !text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) {
    text.pop_back();
  }
  return text;
}

int32_t Trunc(float v) { return sys::ToInt(v); }

// The lines of a text in the current font, broken at line feeds and
// wherever a line would grow wider than `width`.
std::vector<String> wrapped(Graphics& g, const String& text, float width) {
  std::vector<String> lines;
  std::u16string line;
  for (const char16_t c : text.View()) {
    if (c == u'\n') {
      lines.emplace_back(line);
      line.clear();
      continue;
    }
    std::u16string longer = line + c;
    // The test on an empty line lets a single character wider than the width still get a line of
    // its own, so no empty line is made for it. Widths are those of the current font, so the
    // caller pushes the font before calling.
    if (!line.empty() && static_cast<float>(g.StringWidth(String(longer))) > width) {
      lines.emplace_back(line);
      longer = std::u16string(1, c);
    }
    line = std::move(longer);
  }
  // The last line is added even when empty, so "ab\n" gives "ab" and an empty line, and an empty
  // text gives one empty line.
  lines.emplace_back(line);
  return lines;
}

}  // namespace

// --- opening and closing -----------------------------------------------------------

void IApplication::openGUI(const String& title) {
  // Shared reset for both panels. It leaves guiMode_ alone: the caller sets the mode after this,
  // then calls updateGUITextEntry, which depends on both the mode and the selection.
  guiSelect_ = 0;
  guiResult_ = 0;
  guiIndex_ = 0;
  guiResultTexts_ = StringArray();
  guiResetFocus_ = true;
  guiResetFontSize_ = true;
  guiFontSizeButton_ = 20;
  // A title of several lines gets the smaller size. These are unscaled sizes that InitGUI
  // multiplies by the scale: at scale 2 such a title is drawn at 30, a one-line title at 40.
  guiFontSizeLabel_ = title.Contains(u"\n") || title.Contains(u"<br>") ? 15 : 20;
  guiRects_.clear();
  Canvas::GetInstance().ClearKeyBuffer();
}

void IApplication::StartGUI_Input(const String& title, const String& text, int32_t /*mode*/,
                                  const String& positive, const String& negative) {
  inputTitle_ = OrEmpty(title);
  inputText_ = OrEmpty(text);
  openGUI(inputTitle_);
  inputPositive_ = OrEmpty(positive);
  inputNegative_ = OrEmpty(negative);
  inputButtonsText_.clear();
  inputButtonsResult_.clear();
  guiMode_ = GUI_MODE_INPUT;
  // Text typed before the panel opened is not the panel's.
  guiTextFrame_ = engine::Engine::GetFrameCount();
  // Has to follow the setting of the mode. openGUI has put the selection on 0, the text field, so
  // this call turns text entry on.
  updateGUITextEntry();
}

void IApplication::StartGUI_Dialog(int32_t type, const String& title, const String& msg, const String& cmds) {
  inputTitle_ = OrEmpty(title);
  openGUI(inputTitle_);
  inputText_ = OrEmpty(msg);
  inputPositive_ = u"OK";
  inputNegative_ = u"";
  guiMode_ = GUI_MODE_DIALOG;
  const String yes = Language::LT(u"はい", String(u""));
  const String no = Language::LT(u"いいえ", String(u""));
  switch (type) {
    case Dialog::DIALOG_YESNO:
      inputButtonsText_ = {yes, no};
      inputButtonsResult_ = {Dialog::BUTTON_YES, Dialog::BUTTON_NO};
      break;
    case Dialog::DIALOG_YESNOCANCEL:
      inputButtonsText_ = {yes, no, Language::LT(u"中止", String(u""))};
      inputButtonsResult_ = {Dialog::BUTTON_YES, Dialog::BUTTON_NO, Dialog::BUTTON_CANCEL};
      break;
    default:
      inputButtonsText_ = {Language::LT(u"了解", String(u""))};
      inputButtonsResult_ = {Dialog::BUTTON_OK};
      break;
  }
  // The texts given replace the captions. For a known type the result codes stay: DIALOG_YESNO
  // with "Go,Stay,Later" shows "Go" and "Stay", which still return BUTTON_YES and BUTTON_NO.
  if (!cmds.IsNull()) {
    std::vector<String> texts = SplitCommas(cmds);
    // Types outside this range have no result codes of their own, so each button returns its
    // position: "A,B,C" gives 0, 1 and 2. With null cmds such a type keeps the single default
    // button.
    if (type < Dialog::DIALOG_INFO || type > Dialog::DIALOG_YESNOCANCEL) {
      inputButtonsResult_.clear();
      for (std::size_t i = 0; i < texts.size(); ++i) inputButtonsResult_.push_back(static_cast<int32_t>(i));
    }
    // As many buttons as results: extra texts are not shown, missing ones
    // stay blank.
    texts.resize(inputButtonsResult_.size(), String(u""));
    inputButtonsText_ = std::move(texts);
  }
  // The mode is no longer the input panel's here, so this turns off text entry that an input panel
  // may have left on.
  updateGUITextEntry();
}

// The common way out of both panels. The mode is cleared before updateGUITextEntry runs, since
// that call stops text entry only once it sees that the input panel is gone. The result stays in
// guiResult_ until openGUI resets it.
void IApplication::closeGUI(int32_t result) {
  guiMode_ = GUI_MODE_NONE;
  guiResult_ = result;
  guiRects_.clear();
  updateGUITextEntry();
  Canvas::GetInstance().SetInputGuard(100);
}

void IApplication::EndGUI_DialogButton(int32_t result) { closeGUI(result); }
void IApplication::EndGUI_InputOK() { closeGUI(RESULT_OK); }
void IApplication::EndGUI_InputCancel() { closeGUI(RESULT_CANCEL); }

// For the message panel this closes with the result of the selected button, so with "yes" and "no"
// and selection 1 the result is BUTTON_NO. The input panel closes as cancelled.
void IApplication::CancelGUI_Dialog() {
  if (guiMode_ == GUI_MODE_DIALOG) {
    // A negative selection is raised to 0 before the cast, which would otherwise turn it into a
    // huge index. A selection past the last button gives the result 0.
    const std::size_t at = static_cast<std::size_t>(std::max(0, guiSelect_));
    closeGUI(at < inputButtonsResult_.size() ? inputButtonsResult_[at] : 0);
  } else if (guiMode_ == GUI_MODE_INPUT) {
    EndGUI_InputCancel();
  }
}

// --- text entry --------------------------------------------------------------------

// The engine's text entry is on exactly while the input panel's text field
// has the keyboard.
void IApplication::updateGUITextEntry() {
  engine::InputState& in = engine::Input::State();
  const bool want = guiMode_ == GUI_MODE_INPUT && guiSelect_ == 0;
  // Start and stop are called only when the state differs, so this may be called after any change
  // of mode or selection without restarting an entry already under way.
  if (want && !in.IsTextInputActive()) in.StartTextInput();
  if (!want && in.IsTextInputActive()) in.StopTextInput();
  // The flag makes UpdateGUI ignore keys, and takeGUIText refreshes it only while the input panel
  // is open. Left set here, it could outlast the field's focus.
  if (!want) SetImeComposition(false);
}

// Takes the frame's typed text into the field, once per engine frame.
void IApplication::takeGUIText() {
  const int32_t frame = engine::Engine::GetFrameCount();
  // UpdateGUI is reached from both IsEndGUI and DrawGUI, possibly in the same frame. Without the
  // frame test the same typed text would be appended twice.
  if (guiMode_ != GUI_MODE_INPUT || frame == guiTextFrame_) return;
  guiTextFrame_ = frame;
  const engine::InputState& in = engine::Input::State();
  // Refreshed before the selection is tested, so that the flag stays current while a button is
  // selected too.
  SetImeComposition(!in.CompositionString().empty());
  if (guiSelect_ != 0) return;
  std::u16string text = inputText_.Units();
  if (!in.InputString().empty()) text += String::FromUtf8(in.InputString()).Units();
  // Backspace acts after the frame's text is added: with "abc" in the field, "d" and backspace in
  // one frame leave "abc". During a composition the key belongs to the input method's own text, so
  // the field is left as it is.
  if (!ImeComposition() && in.GetKeyDown(engine::keycode::BACKSPACE)) text = WithoutLastCharacter(std::move(text));
  if (text != inputText_.View()) inputText_ = String(std::move(text));
}

// --- key step ----------------------------------------------------------------------

bool IApplication::IsEndGUI() { return guiMode_ == GUI_MODE_NONE || UpdateGUI(); }

// Returns true only from the call that closes the panel. False means either that it is still open
// or that none was open, which is why IsEndGUI tests the mode first.
bool IApplication::UpdateGUI() {
  if (guiMode_ == GUI_MODE_NONE) return false;
  takeGUIText();
  Canvas& canvas = Canvas::GetInstance();
  const int32_t back = Config::USE_FORMEDITOR.load() ? Canvas::KEY_BACK : Canvas::KEY_B_BACK;
  if (guiMode_ == GUI_MODE_DIALOG) {
    const int32_t count = static_cast<int32_t>(inputButtonsResult_.size());
    // The selection stops at both ends instead of wrapping round. A move ends the step, so a
    // select press seen in the same call cannot close the panel on the newly selected button.
    if (canvas.CheckKeyPulse(Canvas::KEY_RIGHT)) {
      if (guiSelect_ + 1 < count) ++guiSelect_;
      guiResetFocus_ = true;
      return false;
    }
    if (canvas.CheckKeyPulse(Canvas::KEY_LEFT)) {
      if (guiSelect_ > 0) --guiSelect_;
      guiResetFocus_ = true;
      return false;
    }
    if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) || canvas.CheckKeyPulse(back)) {
      CancelGUI_Dialog();
      return true;
    }
    return false;
  }
  // Keys pressed during a composition steer the input method. Without this return, the key that
  // confirms a candidate could also close the panel.
  if (ImeComposition()) return false;
  const int32_t before = guiSelect_;
  // Selection 0 is the text field, 1 the negative button, 2 the positive one. The four tests run
  // in order on the updated value: from the field, down and right together first give 1, then 2.
  // Left and right alone do nothing while the field is selected.
  if (canvas.CheckKeyPulse(Canvas::KEY_UP)) guiSelect_ = 0;
  if (canvas.CheckKeyPulse(Canvas::KEY_DOWN)) guiSelect_ = 1;
  if (canvas.CheckKeyPulse(Canvas::KEY_RIGHT) && guiSelect_ != 0) guiSelect_ = 2;
  if (canvas.CheckKeyPulse(Canvas::KEY_LEFT) && guiSelect_ != 0) guiSelect_ = 1;
  if (guiSelect_ != before) {
    guiResetFocus_ = true;
    // The move may have entered or left the field, and text entry has to follow it.
    updateGUITextEntry();
    return false;
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    // Select accepts from the text field as well as from the positive button; only selection 1
    // cancels.
    closeGUI(guiSelect_ == 1 ? RESULT_CANCEL : RESULT_OK);
    return true;
  }
  if (canvas.CheckKeyPulse(back)) {
    closeGUI(RESULT_CANCEL);
    return true;
  }
  return false;
}

// Tests the point against the areas recorded by the last drawing, so nothing can be hit before a
// panel's first drawing. Returns true when an area was hit; a click elsewhere leaves the panel
// open and returns false.
bool IApplication::ClickGUI(float x, float y) {
  if (guiMode_ == GUI_MODE_NONE) return false;
  for (const GuiRect& r : guiRects_) {
    if (!r.Contains(x, y)) continue;
    if (guiMode_ == GUI_MODE_INPUT) {
      if (r.select == 0) {
        guiSelect_ = 0;
        guiResetFocus_ = true;
        updateGUITextEntry();
      } else {
        // closeGUI empties guiRects_, the list this loop walks, and leaves r dangling. So r.select
        // is read before the call, and the method returns without another pass of the loop.
        closeGUI(r.select == 1 ? RESULT_CANCEL : RESULT_OK);
      }
    } else {
      guiSelect_ = r.select;
      // The index is in range because drawGUIDialog records one area per button text, and
      // StartGUI_Dialog keeps as many texts as results.
      closeGUI(inputButtonsResult_[static_cast<std::size_t>(r.select)]);
    }
    return true;
  }
  return false;
}

// --- drawing -----------------------------------------------------------------------

int32_t IApplication::GUIScale(int32_t width, int32_t height) { return std::max(1, std::min(width, height) / 240); }

void IApplication::InitGUI(float scale) {
  bool changed = false;
  // Sizes are made again only at the first call or when the scale changes. At scale 3 the input
  // font is 60 and the message font 36.
  if (!guiStylesMade_ || scale != inputScale_) {
    // The first styles are made at the scale asked for, like later ones.
    guiStylesMade_ = true;
    inputScale_ = scale;
    inputFontSize_ = Trunc(scale * 20);
    buttonFontSize_ = inputFontSize_;
    labelFontSize_ = inputFontSize_;
    messageFontSize_ = Trunc(scale * 12);
    changed = true;
  }
  // The button and label sizes also depend on the panel, so openGUI asks for this step even when
  // the scale is unchanged. After a change of scale it replaces the sizes set just above.
  if (changed || guiResetFontSize_) {
    guiResetFontSize_ = false;
    buttonFontSize_ = Trunc(inputScale_ * static_cast<float>(guiFontSizeButton_));
    labelFontSize_ = Trunc(inputScale_ * static_cast<float>(guiFontSizeLabel_));
  }
}

void IApplication::DrawGUI() {
  // The key step runs before any painting, so a panel that closes in this call is not drawn once
  // more.
  if (guiMode_ == GUI_MODE_NONE || UpdateGUI()) return;
  const int32_t s = GetGUI_Scale();
  InitGUI(static_cast<float>(s));
  Canvas& canvas = Canvas::GetInstance();
  Graphics* g = canvas.BeginPaint();
  if (g == nullptr) return;
  // Each drawing records its areas anew. Otherwise the list would grow with each frame, and
  // ClickGUI, which takes the first match, would answer to old positions.
  guiRects_.clear();
  if (guiMode_ == GUI_MODE_INPUT) {
    drawGUIInput(*g, s);
  } else {
    drawGUIDialog(*g, s);
  }
  guiResetFocus_ = false;
  canvas.EndPaint();
}

namespace {

void DrawButton(Graphics& g, float x, float y, float w, float h, const String& label, bool focused, int32_t size) {
  g.SetColor(focused ? 250 : 90, focused ? 200 : 90, focused ? 80 : 96);
  g.FillRect(x, y, w, h);
  g.SetColor(focused ? 70 : 50, focused ? 70 : 50, focused ? 78 : 56);
  // The smaller rectangle covers the middle of the first one, leaving a border of 2 units that
  // does not grow with the scale.
  g.FillRect(x + 2, y + 2, w - 4, h - 4);
  // The button style's text colour.
  g.SetColor(focused ? 255 : 179, focused ? 255 : 179, focused ? 255 : 179);
  g.PushFont(size);
  g.DrawString(label, x + w / 2, y + h / 2, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  g.PopFont();
}

void DrawLabel(Graphics& g, float x, float y, float w, float h, const String& text, int32_t size) {
  std::u16string shown = text.Units();
  // Each replacement shortens the text by three units and cannot form a new "<br>", so the loop
  // ends.
  for (std::size_t at; (at = shown.find(u"<br>")) != std::u16string::npos;) shown.replace(at, 4, u"\n");
  g.SetColor(255, 255, 255);
  g.PushFont(size);
  std::vector<std::u16string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t lf = shown.find(u'\n', start);
    lines.push_back(shown.substr(start, lf == std::u16string::npos ? std::u16string::npos : lf - start));
    if (lf == std::u16string::npos) break;
    start = lf + 1;
  }
  const float lineH = static_cast<float>(size) * 1.2f;
  // Centre of the first line, placed so that the block of lines is centred in the height. With
  // size 20 a line takes 24: two lines in a height of 48 are centred at 12 and 36.
  float ly = y + h / 2 - lineH * static_cast<float>(lines.size()) / 2 + lineH / 2;
  for (const std::u16string& line : lines) {
    g.DrawString(String(line), x + w / 2, ly, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    ly += lineH;
  }
  g.PopFont();
}

}  // namespace

void IApplication::drawGUIInput(Graphics& g, int32_t si) {
  const float s = static_cast<float>(si);
  const float w = static_cast<float>(GetWidth()), h = static_cast<float>(GetHeight());
  g.SetColor(0, 0, 0, 128);
  g.FillRect(0, 0, 2 * w, 2 * h);
  const float pw = 240 * s, ph = static_cast<float>(BOX_H) * s;
  const float x0 = static_cast<float>(GetWidth() / 2) - pw / 2, y0 = static_cast<float>(GetHeight() / 2) - ph / 2;
  g.SetColor(Canvas::GetInstance().GetBackColor() | static_cast<int32_t>(0xFF000000u));
  g.FillRect(x0 - s, y0 - s, pw + 2 * s, ph + 2 * s);
  g.SetColor(26, 26, 31);
  g.FillRect(x0, y0, pw, ph);

  float y = y0 + 5 * s;
  DrawLabel(g, x0, y, pw, static_cast<float>(LABEL_H) * s, inputTitle_, labelFontSize_);
  // Takes back the margin of 5 added above the label, so the field starts exactly LABEL_H + OFFSET
  // scaled units below the panel's top.
  y += static_cast<float>(LABEL_H) * s + static_cast<float>(OFFSET) * s - 5 * s;

  // The text field "InputField".
  const float fw = static_cast<float>(INPUTFIELD_W) * s, fh = 28 * s;
  const float fx = x0 + (pw - fw) / 2;
  const bool fieldFocused = guiSelect_ == 0;
  g.SetColor(fieldFocused ? 250 : 90, fieldFocused ? 200 : 90, fieldFocused ? 80 : 96);
  g.FillRect(fx - 1, y - 1, fw + 2, fh + 2);
  g.SetColor(12, 12, 14);
  g.FillRect(fx, y, fw, fh);
  guiRects_.push_back({fx, y, fw, fh, 0});
  const String composition = String::FromUtf8(engine::Input::State().CompositionString());
  g.PushFont(inputFontSize_);
  // The end of a long text stays in view.
  std::u16string shown = inputText_.Units();
  const float room = fw - 8 * s;
  // Drops units from the front of a copy until the rest and the composition fit; inputText_ keeps
  // the whole text. If the composition alone is too wide, the loop stops once the copy is empty.
  while (!shown.empty() && static_cast<float>(g.StringWidth(String(shown + composition.Units()))) > room) {
    shown.erase(0, 1);
  }
  const float tx = fx + 4 * s, ty = y + fh / 2;
  g.SetColor(230, 230, 230);
  g.DrawString(String(shown), tx, ty, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE);
  float cx = tx + static_cast<float>(g.StringWidth(String(shown)));
  if (fieldFocused && !composition.IsEmpty()) {
    // The input method's text, not yet committed, underlined.
    g.SetColor(255, 230, 150);
    g.DrawString(composition, cx, ty, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE);
    const float cw = static_cast<float>(g.StringWidth(composition));
    g.FillRect(cx, ty + static_cast<float>(inputFontSize_) / 2, cw, std::max(1.0f, s));
    cx += cw;
  }
  if (fieldFocused) {
    g.SetColor(230, 230, 230);
    g.FillRect(cx + 1, ty - static_cast<float>(inputFontSize_) / 2, std::max(1.0f, s), static_cast<float>(inputFontSize_));
  }
  g.PopFont();

  // The button row: "InputNegative", then "InputPositive".
  const float bh = 28 * s;
  const float by = y0 + ph - bh - 5 * s;
  // Two buttons and three gaps of 6 fill the panel: at scale 1, (240 - 18) / 2 = 111, and 6 + 111
  // + 6 + 111 + 6 = 240.
  const float bw = (pw - 18 * s) / 2;
  g.SetColor(40, 40, 46);
  g.FillRect(x0 + 3 * s, by - 3 * s, pw - 6 * s, bh + 6 * s);
  DrawButton(g, x0 + 6 * s, by, bw, bh, inputNegative_, guiSelect_ == 1, buttonFontSize_);
  DrawButton(g, x0 + 12 * s + bw, by, bw, bh, inputPositive_, guiSelect_ == 2, buttonFontSize_);
  // The last value of each area is the selection it stands for. It must match the numbering used
  // in UpdateGUI and ClickGUI, where 1 cancels and 2 accepts.
  guiRects_.push_back({x0 + 6 * s, by, bw, bh, 1});
  guiRects_.push_back({x0 + 12 * s + bw, by, bw, bh, 2});
}

void IApplication::drawGUIDialog(Graphics& g, int32_t si) {
  const float s = static_cast<float>(si);
  const float w = static_cast<float>(GetWidth()), h = static_cast<float>(GetHeight());
  g.SetColor(0, 0, 0, 128);
  g.FillRect(0, 0, w, h);
  const float pw = 244 * s, ph = static_cast<float>(MESSAGE_BOX_H) * s;
  const float x0 = static_cast<float>(GetWidth() / 2) - pw / 2, y0 = static_cast<float>(GetHeight() / 2) - ph / 2;
  const float labelH = static_cast<float>(LABEL_H) * s;
  g.SetColor(Canvas::GetInstance().GetBackColor() | static_cast<int32_t>(0xFF000000u));
  g.FillRect(x0 - s, y0 - s, pw + 2 * s, ph + 2 * s);
  g.SetColor(26, 26, 31);
  g.FillRect(x0, y0, pw, labelH);
  // Title and body are filled separately with a gap of one scaled unit, through which the back
  // colour shows as a dividing line.
  g.FillRect(x0, y0 + labelH + s, pw, ph - labelH - s);

  float y = y0 + 4 * s;
  DrawLabel(g, x0, y, pw, labelH, inputTitle_, labelFontSize_);
  y += labelH + s;

  const float bh = 28 * s;
  const float by = y0 + ph - 4 * s - bh;
  // The message, from the top, clipped to its view.
  const float mw = static_cast<float>(INPUTFIELD_W) * s;
  // The view ends 4 scaled units above the buttons. The height is held at 0 or more for a panel
  // too low to leave room for a message.
  const float mx = x0 + (pw - mw) / 2, mh = std::max(0.0f, by - 4 * s - y);
  g.SetClip(mx, y, mw, mh);
  g.SetColor(230, 230, 230);
  g.PushFont(messageFontSize_);
  const float lineH = static_cast<float>(messageFontSize_) * 1.3f;
  float ly = y;
  for (const String& line : wrapped(g, inputText_, mw)) {
    // Stops at the first line that would start below the view. A line that starts inside but
    // reaches past the end is still drawn and cut by the clip, which is cleared before the buttons
    // are drawn.
    if (ly >= y + mh) break;
    g.DrawString(line, mx, ly);
    ly += lineH;
  }
  g.PopFont();
  g.ClearClip();

  // The button row "DialogButton0", "DialogButton1", ...
  const int32_t n = static_cast<int32_t>(inputButtonsText_.size());
  if (n == 0) return;
  const float gap = 2 * s;
  // The narrowest of the two fixed limits and an equal share of the row. For three buttons at
  // scale 1 the share is (244 - 8 - 4) / 3, about 77.3.
  const float bw = std::min({static_cast<float>(BUTTON_W) * s, static_cast<float>(BUTTON_MAX_W) * s,
                             (pw - 8 * s - gap * static_cast<float>(n - 1)) / static_cast<float>(n)});
  const float rowW = bw * static_cast<float>(n) + gap * static_cast<float>(n - 1);
  float bx = x0 + (pw - rowW) / 2;
  for (int32_t i = 0; i < n; ++i) {
    DrawButton(g, bx, by, bw, bh, inputButtonsText_[static_cast<std::size_t>(i)], i == guiSelect_, buttonFontSize_);
    // The area carries the button's index, which ClickGUI uses to look up the result in
    // inputButtonsResult_.
    guiRects_.push_back({bx, by, bw, bh, i});
    bx += bw + gap;
  }
}

}  // namespace orvel
