#pragma once
// The account deletion walk: a warning page with a confirmation code, a page
// whose four locks must be opened before its delete button works, a final
// question, the deletion on a worker (the user operation to the online
// service, then every record of record store 0) and a completion page after
// which every screen is removed. A failed deletion asks whether to retry.
//
// The request to the service goes through OrvelBase::ConnectUser, whose
// credential is the user id. The screen shows the
// user id only masked (MaskUserId), so a photo of the screen does not give
// it away.
//
// The worker writes only into its job, which it keeps alive; the screen
// reads it in its update and awaits it when it finishes, so a closed screen
// is never written into.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/forms/LibraryFormBase.h"

namespace orvel {

class DialogForm;
class TextLayout;

class AccountDeleteForm : public LibraryFormBase {
 public:
  static constexpr int32_t FRAME_MAX = 24;
  static constexpr int32_t TYPE_GAME_ACCOUNT = 0;
  static constexpr int32_t PAGE_0_SELECT = 0;
  static constexpr int32_t PAGE_1_FOURCORNERS = 1;
  static constexpr int32_t PAGE_2_FINALANSWER = 2;
  static constexpr int32_t PAGE_3_DELETE = 3;
  static constexpr int32_t PAGE_4_EXIT = 4;
  static constexpr int32_t SELECT_YES = 0;
  static constexpr int32_t SELECT_NO = 1;
  static constexpr int32_t RESLUT_NONE = -1;
  static constexpr int32_t RESLUT_CANCEL = 0;
  static constexpr int32_t RESLUT_DELETE = 1;
  static constexpr int32_t TITLE_H = 21;
  static constexpr int32_t BUTTON_H = 21;
  static constexpr int32_t DEFAULT_WINDOW_W = 212;
  static constexpr int32_t BUTTON_PADING = 6;
  static constexpr int32_t THMODE_DELETE = 0;
  static constexpr int32_t THSTATE_NONE = -1;
  static constexpr int32_t THSTATE_RUN = 0;
  static constexpr int32_t THSTATE_SUCCEED = 1;
  static constexpr int32_t THSTATE_FAILURE = 2;
  // The length of the confirmation code and where it starts in the digest.
  static constexpr int32_t PASSWORD_LENGTH = 16;
  static constexpr int32_t PASSWORD_OFFSET = 8;

  static constexpr const char16_t* TITLE_MESSAGE = u"アカウント削除";
  static constexpr const char16_t* PAGE_0_MESSAGE =
      u"<co=ff0000>アカウントの削除</co>を行います。<br><br>ゲーム内の全データが削除され、<br>有償アイテムの権利も全て失います。<br>※削除後は<co=ff0000>復旧不可</co>となります<br><br>アカウントを削除しますか？";
  static constexpr const char16_t* PAGE_1_MESSAGE =
      u"四隅の<co=0000ff>ロックを解除</co>してから、<br>中央の<co=ff0000>削除ボタン</co>を押してください。";
  static constexpr const char16_t* PAGE_2_MESSAGE =
      u"最終確認です。<br><br>本当に<co=ff0000>アカウントを削除</co>してもよろしいですか？";
  static constexpr const char16_t* PAGE_3_MESSAGE = u"通信中";
  static constexpr const char16_t* PAGE_4_MESSAGE = u"アカウントの削除が完了しました。<br>ゲームを終了します。";
  static constexpr const char16_t* PAGE_0_MESSAGE_PASSWORD = u"Password:";
  static constexpr const char16_t* PAGE_0_MESSAGE_DELETE_ID = u"RequestID:";

  using DeleteFunc = std::function<void()>;

  // `type` names the account to delete; the game account
  // (TYPE_GAME_ACCOUNT) is the only kind, so the walk is the same for every
  // caller and the form keeps nothing of it.
  AccountDeleteForm(int32_t type, const String& operationMode, const String& other, int32_t touchDlgCmd,
                    int32_t touchSwitch);
  ~AccountDeleteForm() override;

  void ResizeWindow(int32_t windowW, int32_t windowH, int32_t lineSpace);
  void SetText(const String& message);
  void ChangePage(int32_t page);
  void StartThread(int32_t thMode);
  // 16 lower-case hex digits from the digest of the friend id and the user
  // id (SHA-256; SHA-1 in debug builds). Shown, never sent.
  static String MakePassword();
  // The id with all but its last few characters (at most 4, at most half)
  // replaced by "*".
  static String MaskUserId(const String& userId);
  // The products whose page 0 also shows the (masked) request id.
  static bool ShowsRequestId(int32_t pid);

  bool Init() override;
  bool Update() override;
  void Draw(Graphics& g) override;
  bool Resume() override { return true; }
  bool Finish() override;
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;
  bool OnTouchEvent(TouchEvent& e) override;

  void SetDeleteFunc(DeleteFunc func) { deleteFunc_ = std::move(func); }
  int32_t GetPage() const { return page_; }
  int32_t GetResult() const { return result_; }
  bool IsLocked(int32_t i) const { return lock_[static_cast<size_t>(i & 3)]; }
  int32_t GetThreadState() const { return thState_; }
  const String& GetThreadError() const { return thError_; }
  bool IsThreadRunning() const;
  const std::vector<String>& GetButtonTexts() const { return buttonTexts_; }
  const std::vector<int32_t>& GetButtonResults() const { return buttonResults_; }
  int32_t GetButtonWidth() const { return buttonWidth_; }
  const std::shared_ptr<DialogForm>& GetDialog() const { return dialogForm_; }
  const String& GetOperationMode() const { return sendInfoOperationMode_; }

 private:
  struct DeleteJob;
  void onTouchLock(int32_t type, int32_t v, TouchEvent& e);
  void takeJobResult();
  void awaitJob();
  void setButtons(std::vector<const char16_t*> texts, std::vector<int32_t> results);

  int32_t frame_ = 0;
  int32_t page_ = PAGE_0_SELECT;
  int32_t result_ = RESLUT_NONE;
  std::array<bool, 4> lock_{true, true, true, true};
  std::unique_ptr<TextLayout> textLay_;
  int32_t buttonWidth_ = 99;
  std::vector<int32_t> buttonResults_;
  std::vector<String> buttonTexts_;
  std::array<int32_t, 2> windowSize_{DEFAULT_WINDOW_W, 200};
  std::array<int32_t, 2> messageSize_{204, 138};
  std::shared_ptr<DeleteJob> thread_;
  int32_t thMode_ = THMODE_DELETE;
  int32_t thState_ = THSTATE_NONE;
  std::exception_ptr thException_;
  String thError_;
  std::shared_ptr<DialogForm> dialogForm_;
  String sendInfoOperationMode_;
  String sendInfoOther_;
  int32_t TOUCH_ID_DLGCMD = ID_DLGCMD;
  int32_t TOUCH_ID_SWITCH = ID_SWITCH;
  DeleteFunc deleteFunc_;
};

}  // namespace orvel
