#pragma once
// The framework's start-up screen: black, with the mascot and
// "システム準備中" in the lower right corner, and a state machine of start-up
// steps (fade-in, achievement start, damaged-save questions, the auto-save
// notice, the cloud-save check, an arcade-cabinet splash). At the end it
// switches to the screen the opener gave. Init starts the wait of 60
// frames; the other steps run when the opener sets their state afterwards.

#include <cstdint>
#include <memory>

#include "framework/forms/LibraryFormBase.h"

namespace orvel {

class DialogForm;

class SplashForm : public LibraryFormBase {
 public:
  static constexpr int32_t FADE_MAX = 8;
  static constexpr int32_t STATE_SPLASHWAIT = 0;
  static constexpr int32_t STATE_FADEIN = 1;
  static constexpr int32_t STATE_CHECKBROKEN = 2;
  static constexpr int32_t STATE_TROPHYINIT = 3;
  static constexpr int32_t STATE_CHECKSPACE = 4;
  static constexpr int32_t STATE_CHECKSPACE_C = 5;
  static constexpr int32_t STATE_RESTART = 6;
  static constexpr int32_t STATE_RESTORE = 7;
  static constexpr int32_t STATE_AUTOSAVE = 8;
  static constexpr int32_t STATE_READY = 9;
  static constexpr int32_t STATE_EXITGAME = 10;
  static constexpr int32_t STATE_ARCADESPLASH = 11;
  static constexpr int32_t STATE_CLOUDLOAD = 12;
  static constexpr int32_t STATE_CLOUDWAIT = 13;
  static constexpr int32_t STATE_RESUMECHECK = 14;

  enum class ORVEL_PS4_RATING : int32_t { NORMAL = 0, vsMONSTER = 1, vsHUMAN = 2, vsWARS = 3, NORMAL_GAMBLE = 4 };

  static constexpr const char16_t* PREF_ARCADE_DISP = u"_arcade_disp";
  static constexpr const char16_t* SOFTLABEL_CANCEL = u"ｷｬﾝｾﾙ";
  static constexpr const char16_t* ICLOUD_UPDATE_MESSAGE =
      u"別の端末でiCloudのセーブデータが更新されました。<br>iCloudから受信すると現在のこの端末のデータに上書きされます。"
      u"<br><br>このまま続けてプレイした後にセーブをすると、現在のデータがサーバーに上書きされます。";
  static constexpr const char16_t* ICLOUD_YES_RECEIVE = u"データを受信してこの端末に上書きする";
  static constexpr const char16_t* ICLOUD_NO_CONTINUE = u"このまま続けてプレイする";
  static constexpr const char16_t* RESTART_MESSAGE = u"破損したセーブデータを削除して<br>ゲームを開始しますか？";
  static constexpr const char16_t* EXITGAME_MESSAGE = u"ゲームを終了してください。";
  static constexpr const char16_t* AUTOSAVE_MESSAGE =
      u"このゲームはオートセーブに対応しています。<br><br>このアイコンが表示されている間は<br>電源を切らないでください。";

  SplashForm();
  ~SplashForm() override;

  // Resets the state to STATE_SPLASHWAIT, clears the soft labels and turns
  // automatic text layout off until Finish.
  bool Init() override;
  bool Update() override;
  void Draw(Graphics& g) override;
  bool Resume() override { return true; }
  bool Finish() override;

  void ChangeState(int32_t state) {
    frame_ = 0;
    state_ = state;
  }
  void SetState(int32_t state) { ChangeState(state); }
  int32_t GetState() const { return state_; }
  int32_t GetFrame() const { return frame_; }
  // The screen switched to at the end.
  void SetNextForm(FormPtr next) { nextForm_ = std::move(next); }
  // The cloud check: whether another device saved a newer game.
  void Run();
  // Hands the achievement count to the achievements; -1 skips their start
  // on debug builds.
  void SetTrophyData(int32_t trophyMax);
  void SetOrvelRating(ORVEL_PS4_RATING /*pattern*/) {}
  void SetReserveSaveSize(int64_t /*reserveSize*/) {}
  static void SetiCloudDataNum(int32_t dataNum) { iCloudDataNum_ = dataNum; }
  static int32_t GetiCloudDataNum() { return iCloudDataNum_; }
  bool IsTrophySkip() const { return trophySkip_; }
  // The dialog this screen opened and has not read back yet.
  const std::shared_ptr<DialogForm>& GetDialog() const { return dialogForm_; }
  String ToString() const override;

 private:
  void pushDialog(int32_t type, const String& message);

  int32_t frame_ = 0;
  int32_t state_ = -1;
  int32_t subState_ = 0;
  int32_t colorBG_;
  int32_t colorFont_;
  int32_t colorBold_;
  FormPtr nextForm_;
  std::shared_ptr<DialogForm> dialogForm_;
  bool trophySkip_ = false;
  bool tagChange_ = false;
  bool saveAutoTextLayout_ = false;
  bool isInit_ = false;
  static inline int32_t iCloudDataNum_ = 3;
};

}  // namespace orvel
