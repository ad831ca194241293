#pragma once
// The install-bonus screen (form id 905). Type 0 saves everything, runs the
// install-bonus flow on a worker while it shows the loading overlay, and
// pops itself when the flow ends (pushing a boot-wait screen when a bonus
// may still come today). Type 1 opens the companion app's guide page;
// type 2 bridges the moment the companion app's screen closes (closed from
// outside through close_); type 3 shows a page over the game. The "戻る"
// soft key closes types 0 and 3.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "game/core/MyFormBase.h"

namespace orvel {
class Graphics;
class JThread;
class WebBox;
}  // namespace orvel

namespace game {

class InstallForm : public MyFormBase {
 public:
  static constexpr int32_t FORMID_INSTALL_BONUS = 905;
  static constexpr int32_t TYPE_INSTALL_BONUS = 0;
  static constexpr int32_t TYPE_NO_INSTALL = 1;
  static constexpr int32_t TYPE_BOOT_WAIT = 2;
  static constexpr int32_t TYPE_WEB_VIEW = 3;
  static constexpr int32_t THTYPE_INSTALL_BONUS = 0;
  static constexpr int32_t THTYPE_INSTALL_RECIEVE = 1;
  static constexpr int32_t THSTATE_NONE = 0;
  static constexpr int32_t THSTATE_RUN = 1;
  static constexpr int32_t THSTATE_SUCCESS = 2;
  static constexpr int32_t THSTATE_FAILURE = 3;
  static constexpr int32_t WEB_VIEW_STEP_SAVE = 0;
  static constexpr int32_t WEB_VIEW_STEP_SHOW = 1;
  static constexpr int32_t WEB_VIEW_STEP_CLOSE = 2;
  // Soft-label index of "戻る".
  static constexpr int32_t SOFT_BACK = 3;

  InstallForm() : InstallForm(TYPE_INSTALL_BONUS) {}
  explicit InstallForm(int32_t type);
  static std::shared_ptr<InstallForm> MakeInstallBootWait(const String& arg);
  // A web-view screen for url (the post data is kept, not sent).
  static std::shared_ptr<InstallForm> CreateWeb(const String& url, const String& postData);

  String ToString() const override;
  bool Init() override;
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  // Starts the worker of that type.
  void ThreadStart(int32_t type);

  // Set from outside (the flow) to close a boot-wait screen.
  static inline std::atomic<bool> close_{false};

  int32_t GetType() const { return type_; }
  int32_t GetProcessStep() const { return processStep_; }
  int32_t GetThreadState() const { return threadState_.load(); }
  int32_t GetThreadType() const { return threadType_; }
  const String& GetError() const { return error_; }
  const std::shared_ptr<orvel::WebBox>& GetWeb() const { return web_; }
  // The web view's place over a game view of w by h: centred at 95 % of the
  // width and 80 % of the height.
  static std::array<int32_t, 4> WebViewRect(int32_t w, int32_t h);

 private:
  struct Job;
  void updateInner();
  static void run(Job& job);

  int32_t type_;
  int32_t processStep_ = 0;
  int32_t frame_ = 0;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t dialogId_ = -1;
  bool untilActiveHide_ = true;
  int32_t threadType_ = 0;
  std::atomic<int32_t> threadState_{THSTATE_NONE};
  int32_t threadFrame_ = 0;
  String error_{u""};
  std::shared_ptr<Job> th_;
  std::shared_ptr<orvel::WebBox> web_;
  String url_;
  String postData_;
  String arg_;
};

}  // namespace game
