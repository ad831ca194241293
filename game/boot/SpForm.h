#pragma once
// The support screen: sends the error report and the device's save data to
// the support endpoint (Config::URL_SP), or receives data that support left
// under an inquiry code. Opened after a failure (Show, or a push with the
// failure's text) or without one (SpForm()).
//
// The transfer runs on a worker over the endpoint's plain HTTP client, in
// chunks of CHUNK_SIZE bytes; the steps not yet done stay in the task list
// (task_), so a retry sends or fetches only what is left. An upload's list,
// its step count (taskMax_) and its folder name (folder_) are made on the UI
// thread, where the saves live, before the first run (MakeSendDataTask).
// The worker writes only into the shared transfer state (under its lock)
// and sets `done` last; the screen reads the outcome once the worker has
// ended.
//
// Received data comes from outside: the announced size is capped, every
// chunk must have the length asked for, and the decoded records are checked
// whole (each loads as its typed save record) before any is written, and a
// write that fails part way puts the written records back. Data that does
// not decode or cannot be written leaves the old records and returns to
// the list with a message; only data written whole is reported complete.
// The inquiry code is letters and digits only and travels URL-encoded;
// nothing of the report is logged.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "framework/service/SupportTransfer.h"
#include "game/core/MyFormBase.h"

namespace orvel {
class JThread;
class Property;
}  // namespace orvel

namespace orvel::panel {
class MainPanel;
}  // namespace orvel::panel

namespace game {

using orvel::String;

class SpForm : public MyFormBase, public std::enable_shared_from_this<SpForm> {
 public:
  // The support screen shares the ranking screen's form id, so every rule
  // by form id (AppData::CheckForm, the game pad's back key) takes both
  // alike.
  static constexpr int32_t FORMID_SUPPORT = 5;
  static constexpr int32_t STATE_MAIN = 0;
  static constexpr int32_t STATE_SEND = 1;
  static constexpr int32_t STATE_RECV = 2;
  static constexpr int32_t CMD_SYSTEM = -1;
  static constexpr int32_t CMD_ALL = -2;
  static constexpr int32_t CMD_SHOW_ERROR = -3;
  static constexpr int32_t CMD_INQUIRY = -4;
  // Bytes per upload or download request.
  static constexpr int32_t CHUNK_SIZE = 51200;
  // The largest download accepted (bytes).
  static constexpr int32_t RECV_MAX = 16 * 1024 * 1024;
  // Inquiry codes: letters and digits, at most this many.
  static constexpr int32_t CODE_MAX = 12;
  static constexpr int32_t KEY_UP = 0x20000;
  static constexpr int32_t KEY_DOWN = 0x80000;
  static constexpr int32_t KEY_SELECT = 0x100000;
  static constexpr int32_t TOUCH_SELECT = 0x20000;
  static constexpr int32_t SOFTLABEL_BACK = 3;
  static constexpr std::array<std::array<int32_t, 2>, 3> softLabels_{{{0, 3}, {0, 0}, {0, 0}}};

  // One upload step: the bytes, the endpoint's file name and index.
  using SendStep = orvel::SupportTask;
  // One download step.
  using RecvStep = orvel::SupportTransfer::Chunk;
  // What the screen and its worker share: the steps left, and for a
  // download whether its size has been asked and the bytes received.
  struct Transfer {
    std::mutex lock;
    std::vector<SendStep> send;
    std::vector<RecvStep> recv;
    bool recvSized = false;
    orvel::ByteArray data;  // the received bytes
    std::atomic<bool> succeed{false};
    std::atomic<bool> done{true};
  };

  // Without a failure.
  SpForm() : SpForm(String()) {}
  // For a failure, given as its full text (null or empty: none) and the
  // status its report carries (ReportStatus).
  explicit SpForm(const String& error, bool bootFailed = false, std::optional<int32_t> status = std::nullopt);
  // For a failure: its full text and status.
  explicit SpForm(const std::exception& failure, bool bootFailed = false);
  ~SpForm() override;

  // Removes every form and pushes a support screen for the failure.
  static void Show(const String& error, bool bootFailed, std::optional<int32_t> status = std::nullopt);
  static void Show(const std::exception& failure, bool bootFailed);

  String ToString() const override;
  bool Init() override;
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  bool Finish() override;
  bool ProcessBackKey() override { return true; }
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;

  const String& GetError() const { return error_; }
  bool IsBootFailed() const { return bootFailed_; }
  const String& GetReportText() const { return text_; }
  int32_t GetState() const { return state_; }
  const std::vector<std::array<String, 3>>& GetCommands() const { return commands_; }
  bool IsRunning() const;
  const std::shared_ptr<Transfer>& GetTransfer() const { return task_; }
  int32_t GetTaskMax() const { return taskMax_; }
  const String& GetFolder() const { return folder_; }

  // The upload of the entry at send_: task_ becomes a new task list of the
  // info step with the report text of that entry and the chunk steps of its
  // payload (MakeSteps, MakePayload), taskMax_ their count and folder_ the
  // payload's size in kilobytes, "k_", the device's country, "_" and the
  // version, then "_timeout" when the boot's watchdog fired. Everything is
  // made before any of the three changes, so a failure leaves them as they
  // were. UI thread.
  void MakeSendDataTask();

  // The report text of a failure's full text: the failing HTTP request's
  // script and code when the last request failed, then the text from its
  // type's short name on, then "," and the status when there is one.
  static String MakeReportText(const String& error, std::optional<int32_t> status = std::nullopt);
  // The status the report of a failure carries: that of a connection or a
  // user-interface failure; none for any other.
  static std::optional<int32_t> ReportStatus(const std::exception& failure);
  // 1 to CODE_MAX letters and digits, the end mark of entered text removed;
  // null for anything else.
  static String CheckCode(const String& code);
  // The upload payload of an entry: "save", "0", the platform byte, then
  // for CMD_SYSTEM kind 255 and every record of store 0 as a piece (a
  // missing or damaged record as none; scratch pad 0 on platform type 0),
  // for CMD_ALL kind 254 and both scratch pads.
  static orvel::ByteArray MakePayload(int32_t id);
  // The upload steps of a report and a payload.
  static std::vector<SendStep> MakeSteps(const String& report, const orvel::ByteArray& payload);
  // The download steps of a file of that size.
  static std::vector<RecvStep> MakeRecvSteps(int32_t size);
  // Received data, decoded and checked whole; nothing is written yet.
  struct Received {
    // The records to write, in writing order (record 0 last).
    std::vector<std::pair<int32_t, orvel::ByteArray>> records;
    // The scratch pads to write, by number (platform type 0 takes them).
    std::vector<std::pair<int32_t, orvel::ByteArray>> pads;
    // A single game save: its record, whose summary goes into the system save.
    std::shared_ptr<orvel::Property> gameSave;
    // The application must end so the next start reads the new records.
    bool restart = false;
  };
  // Decodes received data for a store of `storeRecords` records: "save", a
  // version and a platform byte and a kind (0 to 127 one game save, -1 all
  // records, or scratch pad 0 on platform type 0, -2 scratch pads 0 and 1),
  // or bare bytes taken as the game save. Every record must load as its
  // typed save record (records 0, 2 and 4 the system save, 1, 3 and 5 the
  // game save) and every piece must be whole; anything that does not
  // decode raises, naming what is wrong.
  static Received DecodeReceived(const orvel::ByteArray& data, int32_t storeRecords);
  // Writes decoded data: the records into store 0 in their order, then the
  // pads. The old bytes of each record are kept until the last write is
  // done; when a write fails, those already written get their old bytes
  // back and the first failure is raised, so the store holds all old
  // records or all new ones. (A record that was missing or damaged before
  // has nothing to go back to and keeps what was written.) The pads go to
  // the scratch pads (ScratchPad), which keep nothing on this device.
  static void WriteReceived(const Received& received);
  // "d日hh時mm分ss.cc秒\n" of a duration; negative counts as 0.
  static String DurationText(int64_t millis);

  // Set by the boot screen when its watchdog fired in this process; the
  // upload's folder then says so.
  static inline std::atomic<bool> bootTimedOut_{false};

 private:
  friend class SpFormTestPeer;

  void addCommand(int32_t id, const String& label, int64_t size);
  void changeState(int32_t state);
  void setSoftLabel();
  // A question (buttons with a tab) goes into dialog_ and its answer is
  // read by Update; a message is only shown, so closing it answers nothing.
  void showDialog(const String& text, const String& buttons);
  // The dialog in dialog_ has closed: with an answer, or with none (the
  // back label pops a dialog with result -1).
  bool dialogClosed() const;
  void startWorker();
  void startSend();
  void startRecv(const String& code);
  void askRetry();
  void openCodePanel();
  void applyReceived();
  void finishReceived(bool restart);
  String makeReport(int32_t id) const;
  // Forgets the task list with its count and folder.
  void dropTask();
  static void runWorker(const std::shared_ptr<Transfer>& task, int32_t state, String code, String date,
                        String folder);

  int32_t frame_ = 0;
  String error_;
  String text_;
  String date_;
  int32_t state_ = STATE_MAIN;
  std::vector<std::array<String, 3>> commands_;
  int32_t select_ = 0;
  int32_t send_ = 0;
  String recvDataId_{u""};
  bool bootFailed_;
  String os_;
  // The pending steps; none before the first run.
  std::shared_ptr<Transfer> task_;
  // The number of steps when the task list was made (a download's once its
  // size is known).
  int32_t taskMax_ = 0;
  // The upload's folder name; null until its task list is made.
  String folder_;
  std::shared_ptr<orvel::JThread> th_;
  // A platform dialog is open; its answer arrives in dialog_.
  bool waitDialog_ = false;
  // The code-entry panel while it is open.
  std::shared_ptr<orvel::panel::MainPanel> panel_;
};

}  // namespace game
