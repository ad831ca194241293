#pragma once
// The file operations under the storage media, and the one way a stored file
// is replaced.
//
// ReplaceFile never leaves a torn file: the bytes go to a temporary file
// beside the target, which is flushed to the disk (fsync) and then renamed
// over the target, and the folder is flushed so that the rename itself
// survives a power cut. A writer stopped at any moment leaves the old file or
// the new one. Writers of one path take one lock per path, so two threads
// writing the same file never share its temporary file.
//
// ReplaceFiles writes one set of bytes under several names: each file is
// replaced as ReplaceFile replaces it, in the order given, and the folders
// are flushed once, after the last rename. Every temporary file is written
// and its flush started before the first is waited for, so the disk writes
// them together; the renames still come one by one, each after its own
// file's flush, so what a stop can leave is what replacing the files one
// after the other leaves. Until that flush a power cut may
// keep any of the renames and lose the others (each file still old or new,
// never torn), so callers use it only for copies of which no later step
// needs one to reach the disk before the next (a record and its mirror).
//
// ReplaceWithLink gives an existing file a second name without writing its
// bytes again: a hard link made at the temporary name is renamed over the
// target and the folder flushed. That is sound because no stored file is
// ever changed in place: every write makes a fresh file and renames it over
// the old name, so the linked bytes stay as they are for as long as either
// name holds them.
//
// The operations are virtual so that tests can install a FileIo that fails
// part way (FileIo::Install). Failures raise sys::UnauthorizedAccessException
// when the platform denies access (EACCES, EPERM, EROFS), else
// sys::IOException, with the path and the platform's reason in the message.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class FileIo {
 public:
  FileIo() = default;
  virtual ~FileIo() = default;
  FileIo(const FileIo&) = delete;
  FileIo& operator=(const FileIo&) = delete;

  // Creates path afresh for writing, removing whatever name is there first
  // (a symbolic link is removed, never followed); returns the descriptor.
  // Errors of Write, Sync and Close name this path.
  virtual int OpenForWrite(const std::filesystem::path& path);
  // Writes some of the bytes; returns how many were written (at least 1).
  virtual std::size_t Write(int fd, const uint8_t* data, std::size_t size);
  // Starts writing the file's data to the disk without waiting for it, so
  // that the flushes of several files overlap; Sync still waits and reports.
  virtual void StartSync(int fd);
  // Flushes the file's data to the disk.
  virtual void Sync(int fd);
  virtual void Close(int fd);
  // Renames from over to (atomic on one file system).
  virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Flushes a folder's entries (a rename inside it) to the disk.
  virtual void SyncFolder(const std::filesystem::path& folder);
  // Removes a file; a missing file is no error.
  virtual void Remove(const std::filesystem::path& path);
  // Makes to a second name (hard link) of the file at from; to must not
  // exist. Raises when the file system cannot link.
  virtual void Link(const std::filesystem::path& from, const std::filesystem::path& to);

  // The installed operations (the platform's unless a test installed others).
  static std::shared_ptr<FileIo> Current();
  // Installs io; null goes back to the platform's operations.
  static void Install(std::shared_ptr<FileIo> io);

  // The lock of one path (the same mutex for the same path all the process
  // long).
  static std::mutex& LockFor(const std::filesystem::path& path);

  // The temporary file ReplaceFile writes beside path: "." + name + ".tmp".
  static std::filesystem::path TemporaryOf(const std::filesystem::path& path);
  static bool IsTemporaryName(const std::string& fileName);

  // Replaces the file at path whole with data (see above); the folder must
  // exist. On failure the temporary file is removed and the old file stays.
  static void ReplaceFile(const std::filesystem::path& path, std::span<const uint8_t> data);
  // Replaces each file of paths whole with data, in order, and flushes the
  // folders once at the end (see above); replaced, when set, is told the
  // index of each path as soon as its rename is done. On failure the file it
  // hit keeps its old bytes, those before it stay replaced (their folders
  // flushed), those after it are not touched.
  static void ReplaceFiles(std::span<const std::filesystem::path> paths, std::span<const uint8_t> data,
                           const std::function<void(std::size_t)>& replaced = {});
  // Replaces the file at to with a second name of the file at from (see
  // above). On failure to keeps its old file; the caller may then write the
  // bytes instead.
  static void ReplaceWithLink(const std::filesystem::path& from, const std::filesystem::path& to);

  // The whole file; raises sys::FileNotFoundException when it is missing and
  // sys::IOException when path is a symbolic link.
  static ByteArray ReadFile(const std::filesystem::path& path);

  // Raises the system's error for errno err about path.
  [[noreturn]] static void ThrowErrno(int err, const char* what, const std::filesystem::path& path);
};

}  // namespace orvel
