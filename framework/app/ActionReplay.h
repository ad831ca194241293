#pragma once
// The developer's input recorder: in the engine's editor it records the
// mouse of a run frame by frame and writes it, with the record files of the
// game, into a replay file; a later run loads such a file, puts its record
// files in place of the player's and feeds the recorded mouse back frame by
// frame, so that a run repeats.
//
// Switches (engine preferences): "DEVCMD_REPLAY_RECORD" ("on" records this
// run), "DEVCMD_REPLAY_PLAY" (the replay file's name without ".bin"),
// "DEVCMD_REPLAY_CAPTURE" ("on" captures screens where the recording did).
//
// Replay file (big-endian, StreamUtil): the new layout starts with a version
// below 11 (version 1 is written), then the record count and the records
// (scroll x, y, mouse x, y, z, wheel as floats; the capture flag from
// version 1 on; held, down, up of mouse buttons 0 and 1), then the file
// count and the files (name, length-prefixed content). The old layout starts
// with a record count of 11 or more, each record scroll x, y, mouse x, y, z
// and held, down, up of button 0, and nothing follows.
//
// The record files a replay restores are named by base names only; a name
// with a folder part, "." or ".." refuses the whole file before anything
// changes. Before they are replaced, the player's record files are copied to
// the backup folder beside the record folder, and only then removed, so a
// run that dies during a replay leaves them on disk; the next replay keeps
// that backup rather than backing up the replay's files, and Restore puts it
// back.
//
// UI thread only.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class FormBase;

class ActionReplay {
 public:
  ActionReplay() = delete;

  enum class Modes : int32_t { None = 0, Record = 1, Play = 2 };
  static constexpr int32_t MODE_OFF = 0;
  static constexpr int32_t MODE_RECORD = 1;
  static constexpr int32_t MODE_REPLAY = 2;

  // The mode the switches ask for (Create sets it): 1 while the record switch
  // is on, else 2 when a replay file was found, else 0. Code that must not
  // change stored data or the live service reads it.
  static inline std::atomic<int32_t> Mode{MODE_OFF};

  // One frame of mouse input; the position has the engine's bottom-left
  // origin.
  struct Record {
    std::array<float, 2> scrollDelta{};
    std::array<float, 3> position{};
    std::array<bool, 2> button{};
    std::array<bool, 2> buttonDown{};
    std::array<bool, 2> buttonUp{};
    float wheel = 0;
    bool capture = false;
    friend bool operator==(const Record&, const Record&) = default;
  };

  static constexpr const char16_t* DEVCMD_REPLAY_RECORD = u"DEVCMD_REPLAY_RECORD";
  static constexpr const char16_t* DEVCMD_REPLAY_PLAY = u"DEVCMD_REPLAY_PLAY";
  static constexpr const char16_t* DEVCMD_REPLAY_CAPTURE = u"DEVCMD_REPLAY_CAPTURE";

  // Reads the record switch and looks for the replay file; sets Mode.
  static void Create();
  // The play switch names a file that exists in the replay folder.
  static bool CheckReplayFile();
  // Chooses the running mode and loads the replay file (debug displays off
  // while a mode is chosen).
  static void Init();
  // Reads a replay file; a new-layout file puts its record files in place.
  // Damaged data raises EOFException or IllegalFileException and changes
  // nothing on disk.
  static void Load(const ByteArray& data);
  // The recording with the record files as they are at the call (new layout).
  static ByteArray Save();
  // The screen stack changed its current form (a form whose class name has
  // "Boot" is not announced): the first call fixes the running mode.
  static void Start(const FormBase& form);
  // Records this frame's mouse.
  static void Push(bool capture);
  // Removes and answers the next record to play.
  static std::optional<Record> Pop();
  // Puts the player's record files back after a replay.
  static void Restore();

  // The key merge's frame step in the editor: records the frame while
  // recording (unless paused or capturing the screen) and, while a mode
  // runs and the screen is not being captured, answers the record
  // that replaces this frame's mouse, with `capture` replaced where the
  // replay captures. A replay that runs out terminates the application.
  static std::optional<Record> FrameStep(bool paused, bool capturing, bool& capture);
  // The application's quit: a recording is written to "default.bin" in the
  // replay folder and announced; the record switch is deleted; the record
  // files are restored.
  static void OnQuit();

  static Modes RunningMode() { return mode_; }
  static Modes ReserveMode() { return reserveMode_; }
  static bool IsOldVersion() { return oldVersion_; }
  static bool IsCaptureEnable() { return captureEnable_; }
  static const std::vector<Record>& GetRecords() { return records_; }
  // Records still to play.
  static size_t ReplayCount() { return replay_.size() - replayNext_; }

  // Replay files: "Assets/Resources/Replay" below the working folder unless
  // set.
  static std::filesystem::path GetReplayFolder();
  static void SetReplayFolder(std::filesystem::path folder) { replayFolder_ = std::move(folder); }
  // The record stores' folder, and the backup folder beside it.
  static std::filesystem::path GetRecordFolder();
  static std::filesystem::path GetBackupFolder();

  static void ResetForTest();

 private:
  static inline Modes mode_ = Modes::None;
  static inline Modes reserveMode_ = Modes::None;
  static inline std::vector<Record> records_;
  static inline std::vector<Record> replay_;
  static inline size_t replayNext_ = 0;
  static inline std::optional<std::vector<Record>> oldReplay_;
  static inline bool oldVersion_ = false;
  static inline bool captureEnable_ = false;
  static inline bool start_ = false;
  static inline bool backupExist_ = false;
  static inline String devcmdReplayRecord_;
  static inline bool checkReplayFile_ = false;
  static inline std::filesystem::path replayFolder_;
};

}  // namespace orvel
