#pragma once
// The in-game language chooser: a one- or two-column list of language
// titles (each in its own language) with the one in use marked. Choosing
// gives {the chosen index as text, null}; leaving with "戻る" gives two
// nulls. The screen itself never switches the language.
//
// Debug builds add two developer tools. The export ("CSV出力") writes the
// language pack template of the language in use (LanguagePackTools) as
// UTF-8 files with CR LF line breaks into "../../Localize/" of the
// process's current folder and asks the desktop to show that folder. The
// import ("CSV入力"): a sheet of the spreadsheet web app named by
// Config::CSV_ID and Config::CSV_NAMES is loaded on a worker and, once
// confirmed, becomes the custom language pack; the game must then restart. The worker writes only into its own job; a
// screen that closes (Finish, or its destruction) waits for the worker's end
// (its request ends by itself), so no load outlives the screen.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/forms/LibraryFormBase.h"

namespace orvel {

class DialogForm;

class LanguageSelectForm : public LibraryFormBase {
 public:
  static constexpr int32_t FORMID_LANGUAGESELECT = 201;
  static constexpr int32_t FRAME_MAX = 128;
  static constexpr int32_t STATE_SELECT = 0;
  static constexpr int32_t STATE_SHEET_SELECT = 1;
  static constexpr int32_t STATE_LOADING = 2;
  static constexpr int32_t STATE_TEST = 3;
  static constexpr int32_t STATE_END = 4;

  // Titles equal to "हिंदी" are replaced in the caller's array by "हिन्दी".
  LanguageSelectForm(const StringArray& languages, int32_t index, const String& customPackLocation);
  ~LanguageSelectForm() override;

  bool Init() override;
  bool Update() override;
  void Draw(Graphics& g) override;
  bool Resume() override { return true; }
  bool Finish() override;
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;
  // Command buttons go to the base; every event is taken.
  bool OnTouchEvent(TouchEvent& e) override;

  void ChangeState(int32_t state);
  int32_t GetState() const { return state_; }
  // {chosen index as text, null}, or two nulls.
  const StringArray& GetResults() const { return results_; }
  const StringArray& GetLanguages() const { return langs_; }
  bool IsDraw2Rows() const { return draw2rows_; }
  int32_t GetSheetSelect() const { return sheetSelect_; }
  // The dialog this screen pushed last (read back on its next update).
  const std::shared_ptr<DialogForm>& GetDialog() const { return dialogForm_; }

  bool CheckSpreadsheetSetting() const;
  // The web apps' base address of the spreadsheet scripting service.
  static inline String SpreadsheetBase{u"https://script.google.com"};
  // The export address of a sheet: the base, "/macros/s/", the deploy id,
  // "/exec?sheetName=" and the sheet name.
  static String GetSpreadsheetURL(const String& deployId, const String& sheetName);
  // Starts the worker that loads the focused sheet.
  void LoadLangPack();
  // The export: "output_ja.csv" with "_ja" replaced by "_SC", "_TC" or
  // "_ko" for the Chinese and Korean titles; a divided template goes to
  // "<name>(org).csv" and "<name>(cpy).csv". The version is the current
  // year x 100 + JCalendar::MONTH.
  void CreateLangPack();
  // The loading worker is running.
  bool IsLoading() const;

  // A title in a cell of width by height at (dx, dy).
  static void DrawLanguageTitle(Graphics& g, const String& title, int32_t dx, int32_t dy, int32_t width,
                                int32_t height, int32_t color, int32_t fontOffset);

 private:
  struct LoadJob;

  void updateSelect();
  void pushDialog(const String& title, const String& message, int32_t number);
  void cancelLoad();

  int32_t frame_ = 0;
  int32_t state_ = STATE_SELECT;
  StringArray langs_;
  int32_t index_ = 0;
  String location_;
  bool draw2rows_ = false;
  StringArray results_;
  String accessID_;
  std::vector<String> sheets_;
  int32_t sheetSelect_ = 0;
  std::shared_ptr<DialogForm> dialogForm_;
  std::shared_ptr<LoadJob> th_;
  bool thSuccess_ = false;
  Array<ByteArray> receiveBytes_;
};

}  // namespace orvel
