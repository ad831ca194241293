#pragma once
// The ranking button of the account web site: a tap registers a score value
// for the player's linked account, opens the matching ranking page in the
// browser, or both, as the button's processing kind says.
//
// The account server answers form posts ("keyword1", "keyword2", ...) to
// Config::NUMB_SERVER + a procedure name: "getEncKeyOpenSSL.php" (a value
// and its mode -> the encoded value, empty on failure) and
// "ranking/accessRankData.php" (encoded product id, encoded user object id,
// ranking type, score digits -> the registration receipt, empty on
// failure). The pages lie under Config::ORVEL_ACOUNT_SERVER: "ranking.php",
// "retSetRanking.php" and "scoreRanking.php".
//
// Everything lives in static fields; an instance only owns the routines.
// Routines run one step a frame on the UI thread (Routines, stepped by
// Main's update); a step that posts a procedure resumes on the frame after
// the post has finished and reads its answer then. An offline client posts
// nothing: every procedure answers the empty text at once, which the
// routines report as the server error with the step's code. A registration
// without a login or without a value is only logged.
//
// A registration that fails before it reaches its receipt leaves `ret_` as
// it was; the register-and-view kind then shows no result page for it, so
// an earlier receipt is never shown as the result of a failed registration.

#include <cstdint>
#include <functional>

#include "game/core/MyFormBase.h"

namespace orvel {
class IApplication;
class TouchEvent;
}  // namespace orvel

namespace game {

class FormManager;
class Main;

class RankingForm : public MyFormBase {
 public:
  using Routine = std::function<bool()>;

  static constexpr int32_t FORMID_RANKING = 912;
  // Processing kinds of a button.
  static constexpr int32_t PROC_TYPE_OPEN = 10;
  static constexpr int32_t PROC_TYPE_OPEN_ALL = 11;  // starts nothing
  static constexpr int32_t PROC_TYPE_SET = 20;
  static constexpr int32_t PROC_TYPE_SET_VIEW = 21;
  static constexpr int32_t PROC_TYPE_SET_OPEN = 22;
  static constexpr int32_t PROC_TYPE_SET_OPEN_ALL = 23;  // starts nothing
  // Codes shown in the server-error dialog.
  static constexpr const char16_t* ENC_PID_ERR_01 = u"E201";
  static constexpr const char16_t* ENC_PID_ERR_02 = u"E202";
  static constexpr const char16_t* ENC_USRID_ERR_01 = u"E211";
  static constexpr const char16_t* ENC_USRID_ERR_02 = u"E212";
  static constexpr const char16_t* ENC_USRID_ERR_03 = u"E213";
  static constexpr const char16_t* ENC_RET_ERR_01 = u"E221";
  static constexpr const char16_t* ENC_RET_ERR_02 = u"E222";
  // The button's touch area: component ID_DLGSEL of the game view.
  static constexpr int32_t TOUCH_ID = 3;
  static constexpr int32_t TOUCH_VALUE = 20180209;

  // Binds app_, main_ and formMan_.
  RankingForm();

  bool Init() override;
  bool Finish() override;
  String ToString() const override { return String(u"RankingForm"); }

  // Keeps value, type (as decimal text) and proc for the next tap, draws the
  // pack's ranking icon at (x, y) at half size (brightened and a tenth
  // larger while touched) and registers its touch area.
  static void DrawButton(orvel::Graphics& g, int32_t x, int32_t y, int32_t type, const String& value, int32_t proc);
  // The button's release runs DoProcRanking with the kept data. False for
  // the button's touches, true for every other touch (left alone).
  static bool OnTouchEvent(const orvel::TouchEvent& e);
  using MyFormBase::OnTouchEvent;
  // Starts the routine of the kind on a fresh form, with the game's product
  // id; kinds without a routine do nothing.
  static void DoProcRanking(int32_t proc, const String& type, const String& value);

  // --- routines (started by the caller on Routines) ------------------------------
  Routine OpenRankPage(const String& type, const String& pid);
  Routine SetRankData(const String& value, const String& type, const String& pid);
  Routine SetAndViewRankData(const String& value, const String& type, const String& pid);
  Routine SetAndOpenRankData(const String& value, const String& type, const String& pid);
  Routine OpenAllRankPage();
  Routine SetAndOpenAllRankData();

  static inline orvel::IApplication* app_ = nullptr;
  static inline Main* main_ = nullptr;
  static inline FormManager* formMan_ = nullptr;
  // The data of the last button drawn.
  static inline String value_;
  static inline String type_;
  static inline int32_t proc_ = 0;
  // The last error message shown (UI thread).
  static inline String msg_ = String(u"");
  // The receipt of the last registration that reached its last step.
  static inline String ret_ = String(u"");
};

}  // namespace game
