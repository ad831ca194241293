#pragma once
// The service wait screens. ConnectForm (form id 902) is the small
// "connecting" window: service screens draw it in place of their content
// while their workers run (DrawConnect), or it is pushed as a form of its
// own that closes once told to (close_). Its pictures come from the
// packaged "connect.dat", loaded once.
//
// HttpForm (form id 909) runs one network operation on a worker while it
// shows a spinner and "Transmission", then pops itself and hands the
// outcome to its result operation on the UI thread, or (ProcessError) shows
// the failure's HTTP error text in a dialog. The worker writes only the
// result data and sets the state last.

#include <any>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>

#include "game/core/MyFormBase.h"

namespace orvel {
class Graphics;
class JThread;
class ResourceManager;
}  // namespace orvel

namespace game {

class ConnectForm : public MyFormBase {
 public:
  static constexpr int32_t FORMID_CONNECT = 902;

  ConnectForm();

  // Loads "connect.dat" once (a failure is logged; the window draws
  // without it), restarts the dots and clears close_.
  bool Init() override;
  // Counts the dot frames; pops when close_ was set, else yields for 50 ms.
  bool Update() override;
  // The window centred on the 240 design square, 13 points down.
  void Draw(orvel::Graphics& g) override;

  // Draws the hidden connecting form (made and set up on first use) and
  // advances its dots, without waiting. Failures are dropped.
  static void DrawConnect(orvel::Graphics& g);

  // Set from outside to close a pushed connecting form.
  static inline std::atomic<bool> close_{false};
  static int32_t GetFrame() { return frame_.load(); }
  // "通信中" followed by (frame / 4) mod 4 dots.
  static String ConnectingText(int32_t frame);
  // Tests only: forgets the hidden form and the pictures.
  static void ResetForTest();

 private:
  // The base update and one dot frame; true when close_ was set.
  bool step();
  void drawInner(orvel::Graphics& g);

  static inline std::atomic<int32_t> frame_{0};
};

class HttpForm : public MyFormBase, public std::enable_shared_from_this<HttpForm> {
 public:
  static constexpr int32_t FORMID_HTTP = 909;
  static constexpr int32_t THSTATE_NONE = 0;
  static constexpr int32_t THSTATE_RUN = 1;
  static constexpr int32_t THSTATE_SUCCESS = 2;
  static constexpr int32_t THSTATE_FAILURE = 3;

  // The outcome shared by the connect and the result operations.
  class ResultData {
   public:
    void Add(const String& key, std::any data) { data_[key] = std::move(data); }
    // The entry, or an empty value.
    std::any Get(const String& key) const;
    bool HasKey(const String& key) const { return data_.count(key) != 0; }
    const std::map<String, std::any>& Entries() const { return data_; }

    std::exception_ptr Exception;
    String Error;
    bool Succeed = false;

   private:
    std::map<String, std::any> data_;
  };
  using HttpMethod = std::function<void(HttpForm&, ResultData&)>;

  HttpForm(HttpMethod connectMethod, HttpMethod resultMethod);

  void SetConnectMethod(HttpMethod method) { connectMethod_ = std::move(method); }
  void SetResultMethod(HttpMethod method) { resultMethod_ = std::move(method); }
  bool ProcessError() const { return processError_; }
  void SetProcessError(bool on) { processError_ = on; }
  bool IsCancelable() const { return cancelable_; }
  void SetIsCancelable(bool on) { cancelable_ = on; }

  // Starts the worker (state run) with fresh result data. The worker keeps
  // the form alive until it ends, so the form must be held by a shared_ptr.
  bool Init() override;
  // After the worker: pops, then runs the result operation, or shows the
  // error dialog in its place (ProcessError).
  bool Update() override;
  // The spinner while a state is set.
  void Draw(orvel::Graphics& g) override;
  bool CheckMainWindow() const override { return false; }

  // The spinner: the connecting banks of the framework's pack at the view's
  // centre, the second turning, and "Transmission" with growing dots above.
  // Failures are dropped.
  static void DrawConnect(orvel::Graphics& g);

  int32_t GetThreadState() const { return threadState_.load(); }
  bool IsRunning() const { return thread_ != nullptr && threadState_.load() == THSTATE_RUN; }
  std::map<String, std::any>& CommonData() { return commonData_; }
  const std::shared_ptr<ResultData>& GetResultData() const { return resultData_; }

 private:
  void run();

  HttpMethod connectMethod_;
  HttpMethod resultMethod_;
  bool processError_ = true;
  bool cancelable_ = false;
  std::atomic<int32_t> threadState_{THSTATE_NONE};
  std::shared_ptr<orvel::JThread> thread_;
  std::shared_ptr<ResultData> resultData_;
  std::map<String, std::any> commonData_;
};

}  // namespace game
