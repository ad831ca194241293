#pragma once
// A development screen for the platform's game-service features: seven
// commands over the leaderboard and achievement facades, the signed-in
// state, the leaderboard or achievement a command acts on (left and right),
// and the result of a leaderboard load in a dialog.
//
// The load waits on a worker that polls the facade every 50 ms; "ｷｬﾝｾﾙ"
// stops waiting and returns to the menu (a platform that never reports the
// end of the load would otherwise hold the screen for good). The worker
// writes only into its job and is awaited when the screen finishes.

#include <array>
#include <cstdint>
#include <memory>

#include "framework/forms/LibraryFormBase.h"
#include "framework/service/Achievement.h"
#include "framework/service/Leaderboard.h"

namespace orvel {

class DialogForm;
class Image;

class SocialForm : public LibraryFormBase {
 public:
  static constexpr int32_t FADE_MAX = 8;
  static constexpr int32_t STATE_MAINSELECT = 0;
  static constexpr int32_t STATE_LEADERBOARD = 1;
  static constexpr int32_t STATE_ACHIEVEMENT = 2;
  static constexpr int32_t STATE_LEADERBOARD_RECV = 3;
  static constexpr int32_t MENU_SHOW_SCORES = 0;
  static constexpr int32_t MENU_LOAD_SCORE = 1;
  static constexpr int32_t MENU_SEND_SCORE = 2;
  static constexpr int32_t MENU_SHOW_ACHIEVEMENTS = 3;
  static constexpr int32_t MENU_LOG_ACHIEVEMENTS = 4;
  static constexpr int32_t MENU_UNLOCK_ACHIEVEMENT = 5;
  static constexpr int32_t MENU_RESET_ACHIEVEMENT = 6;
  static constexpr int32_t MENU_MAX = 7;
  static constexpr int32_t POLL_MILLIS = 50;
  static constexpr const char16_t* SOFTLABEL_CANCEL = u"ｷｬﾝｾﾙ";

  SocialForm();
  ~SocialForm() override;

  bool Init() override;
  bool Update() override;
  void Draw(Graphics& g) override;
  bool Resume() override { return true; }
  bool Finish() override;
  bool OnTouchEvent(TouchEvent& e) override;

  void ChangeState(int32_t state);
  void SetState(int32_t state) { ChangeState(state); }
  static bool IsLogin();
  static std::shared_ptr<DialogForm> MakeInductionDialog();
  bool IsEnabledMenu(int32_t menuIndex) const;
  // The key the entry acts on; null when it has none.
  String GetMenuStringID(int32_t menuIndex) const;
  // Runs a menu entry as a signed-in player's select does.
  void RunMenu(int32_t menuIndex);
  // The dialog text for a finished load's result.
  static String RankingLoadMessage(int32_t value, const String& resultText);
  static void DrawButtonImage(Graphics& g, const std::shared_ptr<Image>& img, int32_t buttonX, int32_t buttonY,
                              int32_t buttonW, int32_t buttonH, bool focus);
  String ToString() const override;

  int32_t GetState() const { return state_; }
  int32_t GetSelectLeaderboard() const { return selectLDB_; }
  int32_t GetSelectAchievement() const { return selectACV_; }
  const std::shared_ptr<DialogForm>& GetDialog() const { return dialogForm_; }
  bool IsLoading() const;
  const std::array<String, MENU_MAX>& GetMenus() const { return menus_; }

 private:
  struct LoadJob;
  void startLoad();
  void stopLoad();
  void drawMain(Graphics& g, int32_t width, int32_t height);
  void drawList(Graphics& g, int32_t width, int32_t height);

  int32_t frame_ = 0;
  int32_t state_ = -1;
  int32_t subState_ = 0;
  int32_t colorBG_;
  int32_t colorFont_;
  int32_t colorBold_;
  std::shared_ptr<DialogForm> dialogForm_;
  std::array<String, MENU_MAX> menus_;
  std::shared_ptr<LoadJob> th_;
  bool drawConnecting_ = false;
  Leaderboard::Table leaderboards_;
  Achievement::Table achievements_;
  int32_t selectLDB_ = 0;
  int32_t selectACV_ = 0;
};

}  // namespace orvel
