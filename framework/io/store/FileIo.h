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
// The operations are virtual so that tests can install a FileIo that fails
// part way (FileIo::Install). Failures raise sys::UnauthorizedAccessException
// when the platform denies access (EACCES, EPERM, EROFS), else
// sys::IOException, with the path and the platform's reason in the message.

#include <cstddef>
#include <cstdint>
#include <filesystem>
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
  // Flushes the file's data to the disk.
  virtual void Sync(int fd);
  virtual void Close(int fd);
  // Renames from over to (atomic on one file system).
  virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Flushes a folder's entries (a rename inside it) to the disk.
  virtual void SyncFolder(const std::filesystem::path& folder);
  // Removes a file; a missing file is no error.
  virtual void Remove(const std::filesystem::path& path);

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

  // The whole file; raises sys::FileNotFoundException when it is missing and
  // sys::IOException when path is a symbolic link.
  static ByteArray ReadFile(const std::filesystem::path& path);

  // Raises the system's error for errno err about path.
  [[noreturn]] static void ThrowErrno(int err, const char* what, const std::filesystem::path& path);
};

}  // namespace orvel
