/*
 * Lets the user pick a language and hands the chosen index back as text in results_, or unset
 * entries when the screen is left without a choice. In debug mode it can also write language pack
 * templates and load a pack from a spreadsheet. state_ selects what Update reacts to and what Draw
 * shows, moving from the language list to the sheet list and then to loading. The request runs on
 * a worker thread that shares a LoadJob with the form, and Update takes the answer over once the
 * job is done.
 */
#include "framework/forms/LanguageSelectForm.h"

#include <algorithm>
#include <filesystem>

#include "engine/host/Engine.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/forms/DialogForm.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/FileIo.h"
#include "framework/lang/HindiConverter.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguagePackTools.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {

const char16_t* const kHindiOld = u"हिंदी";
const char16_t* const kHindiNew = u"हिन्दी";

// Empty parts are kept: "a//b" gives "a", "" and "b", and an empty text gives one empty part. A
// null text gives no part at all.
std::vector<String> SplitAt(const String& text, char16_t at) {
  std::vector<String> parts;
  if (text.IsNull()) return parts;
  std::u16string_view rest = text.View();
  for (;;) {
    const std::size_t cut = rest.find(at);
    parts.emplace_back(std::u16string(rest.substr(0, cut)));
    if (cut == std::u16string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return parts;
}

}  // namespace

// What the loading worker shares with the screen. The worker holds it, so it
// outlives a screen that closed; the screen reads it only after `done`.
struct LanguageSelectForm::LoadJob {
  JThreadPtr thread;
  Array<ByteArray> pieces;  // written before done
  bool success = false;     // written before done
  // Set last by the worker. The form reads the plain fields above only after it has seen true
  // here, and that order is what lets them go without a lock.
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};  // the screen no longer waits for it
};

LanguageSelectForm::LanguageSelectForm(const StringArray& languages, int32_t index, const String& customPackLocation)
    : LibraryFormBase(FORMID_LANGUAGESELECT), langs_(languages), index_(index), location_(customPackLocation) {
  if (!langs_.IsNull()) {
    for (String& title : langs_) {
      // The title is rewritten in the list itself, so drawing uses the new spelling.
      if (title == String(kHindiOld)) title = HindiConverter::ReplaceOnce(title, 0, String(kHindiOld), String(kHindiNew));
    }
  }
  const int32_t n = langs_.IsNull() ? 0 : langs_.Length();
  // Up to six languages stand in one column, seven or more in two.
  draw2rows_ = n > 6;
  select_ = index;
  // Two unset entries mean no choice was made; updateSelect fills the first one on confirmation.
  results_ = StringArray(2);
  if (Config::PRINT.load()) {
    Log::Info(String(u"langs_.Length = ") + JString::ValueOf(n) + String(u"    draw2rows_[") +
                  String(draw2rows_ ? u"True" : u"False") + String(u"]"),
              nullptr);
  }
}

// A last stop for a load that is still running when the form is destroyed; without a job it does
// nothing.
LanguageSelectForm::~LanguageSelectForm() { cancelLoad(); }

bool LanguageSelectForm::Init() {
  LibraryFormBase::Init();
  frame_ = 0;
  dialogForm_.reset();
  // A load from an earlier use is ended before its results are cleared, so the form starts with
  // neither a job nor an old answer.
  cancelLoad();
  thSuccess_ = false;
  receiveBytes_ = Array<ByteArray>();
  accessID_ = Config::CSV_ID.Get();
  sheets_.clear();
  // The test for an empty setting is needed because SplitAt would return one empty name, and
  // CheckSpreadsheetSetting would then take the sheet list as filled.
  if (!Config::CSV_NAMES.Get().IsNull() && !Config::CSV_NAMES.Get().IsEmpty()) sheets_ = SplitAt(Config::CSV_NAMES.Get(), u'/');
  sheetSelect_ = 0;
  ChangeState(STATE_SELECT);
  return true;
}

bool LanguageSelectForm::Finish() {
  cancelLoad();
  return LibraryFormBase::Finish();
}

void LanguageSelectForm::cancelLoad() {
  // Without a job there is nothing to await, so Init, Finish, the destructor and LoadLangPack can
  // all call this without checking first.
  if (!th_) return;
  // The worker is awaited, so that no load outlives the screen. It is not
  // interrupted: an interrupted wait for the UI thread would leave its
  // request's hand-over queued behind it. The request ends by itself (at the
  // latest at Http's time-out) and the cancelled worker reports nothing.
  th_->cancelled.store(true);
  // The wait goes on until done is set, not just until cancellation is noticed. The form drops its
  // share only afterwards.
  IApplication::AwaitServingUi(th_->done);
  th_.reset();
}

// The labels are more than decoration: Update and updateSelect recognise a press by comparing the
// label text. A text changed here must be changed in those comparisons as well, or the key stops
// working.
void LanguageSelectForm::ChangeState(int32_t state) {
  static const char16_t* const kRight[] = {u"戻る", u"戻る", u"ｷｬﾝｾﾙ", u"戻る"};
  if (state == STATE_SELECT && Config::DEBUG.load()) {
    SetSoftLabel(String(u"CSV出力"), String(u"戻る"), String(u"CSV入力"), String());
  } else {
    // The table is indexed by state, with the clamp keeping the index within its four entries.
    SetSoftLabel(String(u""), String(kRight[std::clamp(state, 0, 3)]), String(), String());
  }
  frame_ = 0;
  state_ = state;
}

// The sheet rows register VALUE_SELMENU with their row number in the low bits, so this whole range
// of types refers to one value, the selected sheet.
int32_t LanguageSelectForm::GetTouchValue(int32_t type, int32_t index) {
  if (type >= VALUE_SELMENU && type <= VALUE_SELMENU + 0xFFFF) return sheetSelect_;
  return LibraryFormBase::GetTouchValue(type, index);
}

void LanguageSelectForm::SetTouchValue(int32_t type, int32_t value) {
  if (type >= VALUE_SELMENU && type <= VALUE_SELMENU + 0xFFFF) {
    sheetSelect_ = value;
    return;
  }
  LibraryFormBase::SetTouchValue(type, value);
}

// Only the rows and the button registered under ID_DLGCMD are passed on. The result is false
// either way.
bool LanguageSelectForm::OnTouchEvent(TouchEvent& e) {
  if (e.component && e.component->id == ID_DLGCMD) OnTouchDlgCmd(e.type, e.component->value, e);
  return false;
}

// Both the ID and at least one sheet name are needed before the sheet list may open.
bool LanguageSelectForm::CheckSpreadsheetSetting() const {
  return !accessID_.IsNull() && !accessID_.IsEmpty() && !sheets_.empty();
}

String LanguageSelectForm::GetSpreadsheetURL(const String& deployId, const String& sheetName) {
  return SpreadsheetBase + String(u"/macros/s/") + deployId + String(u"/exec?sheetName=") + sheetName;
}

// False both without a job and with one that has ended but was not collected. Update tells the two
// apart by testing th_ afterwards.
bool LanguageSelectForm::IsLoading() const { return th_ && !th_->done.load(); }

// An earlier job is awaited first, so at most one worker belongs to the form. The old bytes and
// success flag are cleared so that Draw cannot show them as the new answer.
void LanguageSelectForm::LoadLangPack() {
  cancelLoad();
  receiveBytes_ = Array<ByteArray>();
  thSuccess_ = false;
  auto job = std::make_shared<LoadJob>();
  // The address is built here on the calling thread, and the worker receives a copy, so it does
  // not read the form's fields. Mod brings the selection into range: with three sheets, 4 becomes
  // 1. An empty list gives an empty sheet name.
  const String url =
      GetSpreadsheetURL(accessID_, sheets_.empty() ? String(u"") : sheets_[static_cast<std::size_t>(
                                                                        sys::Mod(sheetSelect_, static_cast<int32_t>(sheets_.size())))]);
  job->thread = std::make_shared<JThread>([job, url] {
    // Done however the body ends (an abort at termination included).
    struct Done {
      LoadJob& job;
      // The thread body holds its own share of the job, so this reference stays valid even when
      // the form has dropped its own.
      ~Done() { job.done.store(true); }
    } done{*job};
    try {
      job->pieces = Http::Connect(url, ByteArray(), false, false);
      const int32_t count = job->pieces.IsNull() ? 0 : job->pieces.Length();
      // Exactly one piece is accepted, because Update and Draw read receiveBytes_[0] as the whole
      // pack. The exception leads into the handler below, so a wrong count and a failed request
      // end the same way.
      if (count != 1) {
        const String text = String(u"受信データの数が違います( receiveBytes_.Length=") + JString::ValueOf(count) + String(u" )");
        Log::Info(text, nullptr);
        throw sys::InvalidOperationException(text);
      }
      job->success = true;
    } catch (const std::exception& e) {
      job->success = false;
      // The user has left by then, so no dialog appears. The job is still marked done on this
      // return, which is what cancelLoad waits for.
      if (job->cancelled.load()) return;
      try {
        auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_INFO, String(u"ｴﾗｰ"));
        String text(u"エラーが発生しました。");
        if (Config::DEBUG.load()) text = text + String(u"<br>") + sys::ExceptionText(e);
        dialog->SetText(text);
        dialog->ShowSelection();
      } catch (const std::exception&) {
        // The screen reports the failure itself.
      }
    }
  });
  // The job's done flag starts out false, so IsLoading holds from here until the worker ends.
  th_ = job;
  job->thread->Start();
}

// Writes the template for the language the form was opened with, index_, not for the row that is
// focused now.
void LanguageSelectForm::CreateLangPack() {
  static constexpr std::pair<const char16_t*, const char16_t*> kSuffixes[] = {
      {u"日本語", u""}, {u"中文(简体)", u"_SC"}, {u"中文(繁體)", u"_TC"}, {u"한국어", u"_ko"}};
  const String title = !langs_.IsNull() && index_ >= 0 && index_ < langs_.Length() ? langs_[index_] : String();
  String suffix(u"");
  bool japanese = false;
  // The flag becomes true for each of the four titles in the table, not just the first. Any other
  // title leaves it false and the suffix empty, so the file name stays as it was made.
  for (const auto& [t, s] : kSuffixes) {
    if (title == String(t)) {
      suffix = String(s);
      japanese = true;
    }
  }
  const JCalendarPtr now = JCalendar::GetInstance();
  // Year and month share one number: year 2024 and a month value of 5 give 202405.
  const int32_t version = now->Get(JCalendar::YEAR) * 100 + now->Get(JCalendar::MONTH);
  String file, text, copy;
  LanguagePackTools::MakeLangPackTemplate(japanese, version, file, text, copy, true);

  namespace fs = std::filesystem;
  const String folder = String::FromUtf8(fs::current_path().string()) + String(u"/../../Localize/");
  const fs::path dir = fs::path(folder.ToUtf8());
  // The folder must exist before it is opened and written to; an existing one is no error.
  fs::create_directories(dir);
  engine::Engine::OpenURL("file://" + folder.ToUtf8());
  Log::Info(String(u"outputCSV[") + folder + String(u"]"), nullptr);

  // The suffix takes the place of the Japanese one: pack_ja.csv becomes pack_SC.csv for the second
  // title.
  if (!suffix.IsEmpty()) file = StringUtil::Replace(file, String(u"_ja"), suffix);
  // All line ends are first brought to a single line feed. Replacing directly would turn an
  // existing carriage return and line feed into two carriage returns and a line feed.
  const auto crlf = [](const String& t) {
    return StringUtil::Replace(StringUtil::Replace(t, String(u"\r\n"), String(u"\n")), String(u"\n"),
                               String(u"\r\n"));
  };
  const auto write = [&](const String& name, const String& body) {
    const std::string bytes = crlf(body).ToUtf8();
    FileIo::ReplaceFile(dir / name.ToUtf8(), std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  };
  // With a copy text two files are written: pack.csv becomes pack(org).csv and pack(cpy).csv. A
  // name without a dot is kept whole as the stem.
  if (!String::IsNullOrEmpty(copy)) {
    const std::u16string_view whole = file.View();
    const std::size_t dot = whole.rfind(u'.');
    const String stem(std::u16string(dot == std::u16string_view::npos ? whole : whole.substr(0, dot)));
    write(stem + String(u"(org).csv"), text);
    write(stem + String(u"(cpy).csv"), copy);
  } else {
    write(file, text);
  }
}

// The number tells Update what to do afterwards: 39 ends the application, 99 returns to the
// language list, and another number, such as the 0 used for wrong settings, only drops the dialog.
void LanguageSelectForm::pushDialog(const String& title, const String& message, int32_t number) {
  dialogForm_ = std::make_shared<DialogForm>(Dialog::DIALOG_INFO, title, message, String(), false);
  dialogForm_->SetDrawBG(false);
  dialogForm_->SetNumber(number);
  if (FormManagerBase* fm = GetFormManager()) fm->Push(dialogForm_);
}

bool LanguageSelectForm::Update() {
  LibraryFormBase::Update();
  // A stored dialog is handled at the next update, and its number is read before the pointer is
  // dropped. Returning at once leaves the keys alone in that update, so the press that closed the
  // dialog is not also taken as a choice here.
  if (dialogForm_) {
    const int32_t number = dialogForm_->GetNumber();
    dialogForm_.reset();
    if (number == 39) {
      if (app_) app_->Gameover();  // the imported pack needs a restart
    } else if (number == 99) {
      ChangeState(STATE_SELECT);
    }
    return true;
  }
  frame_ = (frame_ + 1) % FRAME_MAX;
  Canvas& canvas = Canvas::GetInstance();
  FormManagerBase* fm = GetFormManager();
  switch (state_) {
    case STATE_SELECT: updateSelect(); break;
    case STATE_SHEET_SELECT: {
      const auto n = static_cast<int32_t>(sheets_.size());
      if (n > 1) {
        // Adding n - 1 instead of subtracting 1 keeps the value from going negative: with three
        // sheets, 0 moves to 2.
        if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) sheetSelect_ = (sheetSelect_ + n - 1) % n;
        if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) sheetSelect_ = (sheetSelect_ + 1) % n;
      }
      if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
        ChangeState(STATE_LOADING);
        LoadLangPack();
      } else if (IsPushSoftLabel(String(u"戻る"))) {
        ChangeState(STATE_SELECT);
      }
      break;
    }
    case STATE_LOADING:
      if (IsLoading()) {
        if (IsPushSoftLabel(String(u"ｷｬﾝｾﾙ"))) {
          results_ = StringArray(2);
          // The worker is awaited before the form leaves the stack, and the unset results tell the
          // caller that nothing was chosen.
          cancelLoad();
          if (fm) fm->Pop(SelfOnStack());
        }
        break;
      }
      if (th_) {
        // The worker has ended: its answer comes over.
        receiveBytes_ = th_->pieces;
        thSuccess_ = th_->success;
        // Dropping the job marks the answer as collected, so this block runs once per load. The
        // right-hand label changes from cancel to back at the same time.
        th_.reset();
        SetSoftLabel(String(u""), String(u"戻る"), String(), String());
        if (!thSuccess_) {
          pushDialog(String(u"CSV ERROR"), String(u"CSV読込に失敗しました。"), 99);
          break;
        }
      }
      // After a failure there is nothing to confirm; the dialog's number 99 leads back to the
      // list.
      if (!thSuccess_) break;
      if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
        // Index 0 exists here, because the worker reports success only for exactly one piece.
        if (Language::SetLanguagePack(String(u"CustomCsv"), receiveBytes_[0], true)) {
          pushDialog(String(u"CSV OK"), String(u"CSV読込が完了しました。"), 39);
        }
      } else if (IsPushSoftLabel(String(u"戻る"))) {
        ChangeState(STATE_SELECT);
      }
      break;
    default: break;
  }
  return true;
}

void LanguageSelectForm::updateSelect() {
  Canvas& canvas = Canvas::GetInstance();
  const int32_t n = langs_.IsNull() ? 0 : langs_.Length();
  if (n > 0) {
    // The selection wraps around at both ends, and by may be 2 for a move of one row in two
    // columns. With seven titles, 6 + 2 becomes 1 and 0 - 2 becomes 5.
    auto move = [&](int32_t by) { select_ = sys::Mod(select_ + by + n, n); };
    if (draw2rows_) {
      if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) {
        move(-2);
      } else if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
        move(2);
      } else if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) {
        move(-1);
      } else if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
        move(1);
      }
    } else {
      if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) move(-1);
      if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) move(1);
    }
  }
  FormManagerBase* fm = GetFormManager();
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    results_[0] = JString::ValueOf(select_);
    if (fm) fm->Pop(SelfOnStack());
  } else if (IsPushSoftLabel(String(u"CSV出力"))) {
    CreateLangPack();
  } else if (IsPushSoftLabel(String(u"CSV入力"))) {
    if (CheckSpreadsheetSetting()) {
      ChangeState(STATE_SHEET_SELECT);
    } else {
      std::u16string names;
      // The names are joined again with the separator Init split them at, so the message shows the
      // setting as it was read.
      for (std::size_t i = 0; i < sheets_.size(); ++i) names += (i ? u"/" : u"") + sheets_[i].Units();
      pushDialog(String(u"CSV ERROR"),
                 String(u"下記の設定を見直してください。\nConfig.CSV_ID = \"") + accessID_ +
                     String(u"\"\nConfig.CSV_NAMES = \"") + String(names) + String(u"\""),
                 0);
    }
  } else if (IsPushSoftLabel(String(u"戻る"))) {
    results_ = StringArray(2);
    if (fm) fm->Pop(SelfOnStack());
  }
}

void LanguageSelectForm::DrawLanguageTitle(Graphics& g, const String& title, int32_t dx, int32_t dy, int32_t width,
                                           int32_t height, int32_t color, int32_t fontOffset) {
  // The text box lies 20 inside the cell at the left and right and 4 at the top and bottom: a cell
  // of 150 by 28 leaves 110 by 20.
  DrawTextBox(g, title, static_cast<float>(dx + 20), static_cast<float>(dy + 4 + fontOffset),
              static_cast<float>(width - 40), static_cast<float>(height - 8), color, 6,
              Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
}

void LanguageSelectForm::Draw(Graphics& g) {
  LibraryFormBase::Draw(g);
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  // Everything below is placed from the screen's corner, so the origin is set to 0 and the guard
  // puts the caller's back on leaving.
  g.SetOrigin(0, 0);
  sys::ScopeGuard restoreOrigin([&] { g.SetOrigin(originX, originY); });
  const std::array<int32_t, 2> screen = GetScreenSize(g);
  const int32_t sw = screen[0], sh = screen[1];
  DrawDimmer(g, sw, sh, 128);
  if (state_ == STATE_SELECT) {
    const int32_t n = langs_.IsNull() ? 0 : langs_.Length();
    int32_t windowW = 152, rowH = 28, columnW = 150, d = 28 * n;
    if (draw2rows_) {
      rowH = 26;
      // An odd count takes one more row: seven titles need (7 + 1) / 2 = 4 rows, 104 high.
      d = ((n + 1) / 2) * 26;
      // A small landscape screen keeps the two 150-wide columns.
      if (sw - 16 < 302 && !(sw < 400 && sw > sh)) {
        // A window 302 wide would not fit with its margin, so the columns shrink: a portrait
        // screen 300 wide gives a window of 284 and columns of 141.
        windowW = sw - 16;
        columnW = (windowW - 2) / 2;
      } else {
        windowW = 302;
      }
    }
    const int32_t x0 = sw / 2 - windowW / 2;
    const int32_t y0 = sh / 2 - (d + 24) / 2;
    DrawWindow(g, x0, y0, windowW, d + 24, String(u"Select Language(") + JString::ValueOf(n) + String(u")"));
    // Hindi titles are drawn with the plain GUI face, unconverted.
    const bool hindi = Language::GetLanguageCode() == String(u"hi");
    const bool fontCancel = Font::FONT_CANCEL;
    // The setting is shared by all fonts, so the old value is kept and the guard restores it after
    // the list.
    if (hindi) Font::FONT_CANCEL = true;
    sys::ScopeGuard restoreFont([&] { Font::FONT_CANCEL = fontCancel; });
    for (int32_t i = 0; i < n; ++i) {
      const int32_t column = draw2rows_ ? i % 2 : 0;
      const int32_t row = draw2rows_ ? i / 2 : i;
      const int32_t x = x0 + column * windowW / 2;
      const int32_t y = y0 + 24 + row * rowH;
      const bool focused = i == select_;
      // The language in use gets the larger bar 3. When it is also focused, the focus bar is drawn
      // on top of it, so both states can be seen.
      if (i == index_) DrawBar(g, x + 14, y + 4, columnW - 28, 3);
      if (i != index_ || focused) DrawBar(g, x + 16, y + 6, columnW - 32, focused ? 2 : 1);
      DrawLanguageTitle(g, langs_[i], x, y, columnW, rowH, focused ? COLOR_FOCUS : COLOR_TEXT, 0);
      // The row number is joined to VALUE_SELECT with a bitwise or, so the touch value carries
      // both the kind of row and its index.
      AddTouch(ID_DLGCMD, x, y, columnW, rowH, VALUE_SELECT | i, nullptr);
    }
  } else if (state_ == STATE_SHEET_SELECT) {
    const auto s = static_cast<int32_t>(sheets_.size());
    const int32_t x0 = sw / 2 - 111;
    const int32_t y0 = sh / 2 - (28 * s + 24) / 2;
    DrawWindow(g, x0, y0, 222, 28 * s + 24, String());
    DrawTextBox(g, accessID_, static_cast<float>(x0), static_cast<float>(y0), 222, 20, COLOR_TITLE, 6,
                Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    for (int32_t i = 0; i < s; ++i) {
      const int32_t row = y0 + 24 + 28 * i;
      DrawBar(g, x0 + 16, row + 6, 188, i == sheetSelect_ ? 2 : 1);
      DrawLanguageTitle(g, sheets_[static_cast<std::size_t>(i)], x0, row, 220, 28,
                        i == sheetSelect_ ? COLOR_FOCUS : COLOR_TEXT, 0);
      AddTouch(ID_DLGCMD, x0, row, 220, 28, VALUE_SELMENU | i, nullptr);
    }
  } else if (state_ == STATE_LOADING) {
    if (IsLoading()) {
      const int32_t x0 = sw / 2 - 100, y0 = sh / 2 - 55;
      DrawWindow(g, x0, y0, 200, 110, LT(String(u"メッセージ")));
      // The dots follow frame_: each count stays for 8 updates and goes from 0 to 3, so frame 20
      // shows two.
      std::u16string dots(static_cast<std::size_t>((frame_ / 8) % 4), u'.');
      DrawTextBox(g, LT(String(u"通信中")) + String(dots), static_cast<float>(x0), static_cast<float>(y0 + 21), 200, 89,
                  COLOR_TEXT, 6, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    } else if (thSuccess_ && !receiveBytes_.IsNull() && receiveBytes_.Length() > 0) {
      const int32_t x0 = sw / 2 - 112, y0 = sh / 2 - 100;
      DrawWindow(g, x0, y0, 224, 200, LT(String(u"メッセージ")));
      const std::vector<String> lines = SplitAt(StringUtil::GetString(receiveBytes_[0]), u'\n');
      std::u16string head;
      // Only the first 12 lines are shown, as a check before confirming; the pack itself is passed
      // on whole from receiveBytes_.
      for (std::size_t i = 0; i < lines.size() && i < 12; ++i) head += (i ? u"<br>" : u"") + lines[i].Units();
      DrawTextBox(g, String(head), static_cast<float>(x0), static_cast<float>(y0 + 25), 224, 147, Graphics::BLACK, 0,
                  Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
      DrawButton(g, x0 + 52, y0 + 178, 120, String(u"Load Start"), true);
      AddTouch(ID_DLGCMD, x0 + 52, y0 + 172, 120, 28, 0, nullptr);
    }
  }
}

}  // namespace orvel
