#pragma once
// File transfer with the support endpoint, in chunks, over the framework's
// plain HTTP client (not the service protocol). The client's support
// operations (OrvelBase::SpOut, SpIn) and the support screen share it; each
// picks its chunk size and keeps its own list of what is left, so a screen
// that retries sends or fetches only the rest.
//
// An upload is a list of tasks: the report text as "info" 0, then the data
// in chunks as "save" 0, 1, ... Each task is a POST of its bytes to
// base + "&file=" + File + "&index=" + Position + the caller's suffix, whose
// "OK" answer is required. A download asks the file's size (address +
// "&size=1"), then fetches its chunks (address + "&pos=" + offset + "&len="
// + length). The endpoint refuses with an answer beginning with "NG",
// followed by a line break and a code; -200 means nothing is stored under
// the name.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

// One upload step: the endpoint's file name, the bytes and the step's
// number.
struct SupportTask {
  SupportTask(ByteArray data, String file, int32_t position)
      : File(std::move(file)), Data(std::move(data)), Position(position) {}
  String File;
  ByteArray Data;
  int32_t Position = 0;
};

class SupportTransfer {
 public:
  SupportTransfer() = delete;

  // The endpoint's code for "nothing stored under this name".
  static constexpr int32_t NOT_FOUND = -200;

  // One piece of a download.
  struct Chunk {
    int32_t offset = 0;
    int32_t length = 0;
  };

  // {report, "info", 0}, then {chunk, "save", k} for each chunkSize bytes
  // of data from k = 0 (the last chunk shorter). Null data has no chunks.
  static std::vector<SupportTask> MakeTasks(const ByteArray& report, const ByteArray& data, int32_t chunkSize);
  // The chunks covering a file of size bytes.
  static std::vector<Chunk> MakeChunks(int32_t size, int32_t chunkSize);

  // Sends the task next() gives until it gives none: a POST of its bytes to
  // base + "&file=" + File + "&index=" + Position + suffix, the answer
  // checked; sent() follows each one taken, where the caller drops it. The
  // first failure is raised and the tasks not yet taken stay the caller's.
  static void Send(const String& base, const String& suffix, const std::function<std::optional<SupportTask>()>& next,
                   const std::function<void()>& sent);
  // The size of the file at address; none when the endpoint has nothing
  // under its name (NOT_FOUND). Another refusal raises sys::IOException, and
  // an answer that is no size from 0 up raises IllegalFileException.
  static std::optional<int32_t> AskSize(const String& address);
  // Fetches the chunk next() gives until it gives none; got() receives each
  // chunk with its bytes. A refused chunk raises sys::IOException; a chunk
  // of another length than asked raises IllegalFileException.
  static void Fetch(const String& address, const std::function<std::optional<Chunk>()>& next,
                    const std::function<void(const Chunk&, const ByteArray&)>& got);
  // The answer begins with "NG".
  static bool IsRefusal(const ByteArray& answer);

  // The error part of a report for a failure's full text: the failing HTTP
  // request's script (its file name after the last "/", before its last
  // ".") and code with a line break when the last request failed, then the
  // text from its type's short name on (all of it when the name does not
  // occur), then "," and the status when there is one.
  static String ErrorText(const String& error, std::optional<int32_t> status);
  // The status of a connection or a user-interface failure; none for any
  // other.
  static std::optional<int32_t> ErrorStatus(const std::exception& failure);
};

}  // namespace orvel
