#pragma once
// The base of every game screen: binds the shared objects at Init, counts
// its updates and draws, closes itself with a result, and offers the text
// helpers every screen uses for numbers and money.
//
// The result protocol: an opener pushes a form and keeps it; the form's
// result_ is -1 until it closes with Pop(result), and the opener reads it in
// a later update.
//
// Money in large units (YENU): 10000 of value make one "億" and 100000000
// one "兆"; 12345 gives "1億2345G".

#include <cstdint>
#include <memory>

#include "framework/forms/FormBase.h"

namespace orvel {
class Canvas;
class IApplication;
}  // namespace orvel

namespace game {

using orvel::String;

class AppData;
class FormManager;
class SubForm;

class MyFormBase : public orvel::FormBase {
 public:
  explicit MyFormBase(int32_t id);

  bool Init() override;
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  bool Resume() override { return true; }
  bool Finish() override { return true; }

  // The settings the options screens change: the game speed and quality of
  // the game save, the sound levels, currency, orientation and vibration of
  // the system save, and key clicks. Unknown types answer 0 (and fail with
  // an ArgumentException while Config::PRINT is on).
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;

  // Sets the four soft-key labels from AppData's label table; soft3 and
  // soft4 of -1 give no label.
  virtual void SetSoftLabel(int32_t left, int32_t right, int32_t soft3, int32_t soft4);
  // This form is the top form and the application has focus.
  bool Active() const;
  // Stores result and pops this form.
  bool Pop(int32_t result);

  // --- texts ---------------------------------------------------------------
  // Decimal digits of the magnitude, "," before every group of three with
  // cs, "-" in front of a negative value (the smallest long included).
  static String Unit(int64_t value, bool cs);
  static String Comma(int64_t value) { return Unit(value, true); }
  static String Format(const String& str, int32_t len);
  static String Format(const String& str, int32_t len, char16_t padding);
  static String Format(int64_t v, int32_t len);
  static String Format(int64_t v, int32_t len, char16_t padding);
  static String Replace(const String& text, const String& arg);
  static String Replace(const String& text, const String& oldStr, const String& newStr);
  // A hundredths value with two decimals (1234 gives 12.34, -5 gives -0.05).
  static String FixedNumber(int32_t value);
  static String LT(const String& text);
  static String LT(const String& text, int64_t arg);
  static String LT(const String& text, const String& arg);
  static bool Jp();
  static bool En();
  static bool Check(int32_t flag, int32_t bit) { return (flag & bit) != 0; }
  static int32_t Tv(int32_t type, int32_t value) { return type | (value & 0xFFFF); }
  static int32_t GetBoxHeaderY(int32_t boxTop) { return boxTop - 16; }
  static int32_t GetBoxFooterY(int32_t boxBottom) { return boxBottom + 4; }

  // Money: the number and the translated unit "Ｇ".
  static String YEN(int64_t value);
  static String YEN(int64_t value, bool comma);
  static String YEN(const String& text, int64_t value, bool comma);
  static String YEN(const String& text, int64_t value) { return YEN(text, value, true); }
  static String YEN(int64_t value, const String& text) { return YEN(text, value, true); }
  static String YEN(int64_t value, const String& text, bool comma) { return YEN(text, value, comma); }
  static String YENU(int64_t value) { return YENU(value, u"G", false); }
  static String YENU(int64_t value, bool omit) { return YENU(value, u"G", omit); }
  static String YENU(int64_t value, const String& text) { return YENU(value, text, false); }
  static String YENU(int64_t value, const String& text, bool omit);
  static String UNI(const String& text, int64_t value) { return UNI(text, value, true); }
  static String UNI(const String& text, int64_t value, bool comma);

  orvel::IApplication* app_ = nullptr;
  AppData* apdat_ = nullptr;
  orvel::Canvas* canvas_ = nullptr;
  FormManager* formMan_ = nullptr;
  int32_t update_ = 0;
  int32_t draw_ = 0;
  int32_t result_ = -1;
  int32_t loopCounter_ = 0;
  // A dialog this screen opened and reads the answer of (result_ of the
  // dialog, -1 until it closes).
  std::shared_ptr<SubForm> dialog_;
};

}  // namespace game
