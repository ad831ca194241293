#include "framework/io/store/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/sys/ScopeGuard.h"

namespace orvel {

namespace fs = std::filesystem;

namespace {

struct IoState {
  std::mutex mutex;
  std::shared_ptr<FileIo> current;
  std::map<std::string, std::unique_ptr<std::mutex>> locks;
  // The path each descriptor of OpenForWrite was opened for, so that errors
  // name the file.
  std::map<int, fs::path> openPaths;
};

IoState& Io() {
  static IoState s;
  return s;
}

fs::path PathOfDescriptor(int fd) {
  std::lock_guard lock(Io().mutex);
  const auto it = Io().openPaths.find(fd);
  return it != Io().openPaths.end() ? it->second : fs::path("descriptor " + std::to_string(fd));
}

}  // namespace

void FileIo::ThrowErrno(int err, const char* what, const fs::path& path) {
  const String message = String::FromUtf8(std::string(what) + " " + path.string() + ": " + std::strerror(err));
  if (err == EACCES || err == EPERM || err == EROFS) throw sys::UnauthorizedAccessException(message);
  if (err == ENOENT) throw sys::FileNotFoundException(message);
  throw sys::IOException(message);
}

int FileIo::OpenForWrite(const fs::path& path) {
  // A name already there (a stale temporary file, or a link planted to make
  // this write land elsewhere) is removed, and the file is created afresh:
  // O_EXCL and O_NOFOLLOW refuse anything that appears in between.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno(errno, "cannot replace", path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno(errno, "cannot create", path);
  std::lock_guard lock(Io().mutex);
  Io().openPaths[fd] = path;
  return fd;
}

std::size_t FileIo::Write(int fd, const uint8_t* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) return static_cast<std::size_t>(n);
    if (n < 0 && errno == EINTR) continue;
    ThrowErrno(n < 0 ? errno : EIO, "cannot write", PathOfDescriptor(fd));
  }
}

void FileIo::Sync(int fd) {
  if (::fsync(fd) != 0) ThrowErrno(errno, "cannot flush", PathOfDescriptor(fd));
}

void FileIo::StartSync(int fd) {
  // Only a head start for Sync, which reports any failure: a file system
  // that cannot start a flush early is no error here.
  (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void FileIo::Close(int fd) {
  const fs::path path = PathOfDescriptor(fd);
  {
    std::lock_guard lock(Io().mutex);
    Io().openPaths.erase(fd);
  }
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno, "cannot close", path);
}

void FileIo::Rename(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(errno, "cannot rename", from);
}

void FileIo::SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, "cannot open folder", folder);
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  // Some file systems cannot flush a folder; the rename is still atomic.
  if (rc != 0 && err != EINVAL && err != EROFS) ThrowErrno(err, "cannot flush folder", folder);
}

void FileIo::Remove(const fs::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno(errno, "cannot delete", path);
}

void FileIo::Link(const fs::path& from, const fs::path& to) {
  if (::link(from.c_str(), to.c_str()) != 0) ThrowErrno(errno, "cannot link", from);
}

std::shared_ptr<FileIo> FileIo::Current() {
  std::lock_guard lock(Io().mutex);
  if (!Io().current) Io().current = std::make_shared<FileIo>();
  return Io().current;
}

void FileIo::Install(std::shared_ptr<FileIo> io) {
  std::lock_guard lock(Io().mutex);
  Io().current = std::move(io);
}

std::mutex& FileIo::LockFor(const fs::path& path) {
  const std::string key = fs::absolute(path).lexically_normal().string();
  std::lock_guard lock(Io().mutex);
  auto& slot = Io().locks[key];
  if (!slot) slot = std::make_unique<std::mutex>();
  return *slot;
}

fs::path FileIo::TemporaryOf(const fs::path& path) {
  return path.parent_path() / ("." + path.filename().string() + ".tmp");
}

bool FileIo::IsTemporaryName(const std::string& fileName) {
  return fileName.size() > 5 && fileName.front() == '.' && fileName.ends_with(".tmp");
}

namespace {

// One file of a replacement between its two halves: its temporary file
// written and its flush begun, the rename still to come. The path's lock is
// held from the temporary file's creation to the rename.
struct Pending {
  fs::path path;
  fs::path tmp;
  int fd = -1;
};

// Closes a descriptor of OpenForWrite on the error path (its own error does
// not hide the first one).
void Abandon(int fd) {
  {
    std::lock_guard fdLock(Io().mutex);
    Io().openPaths.erase(fd);
  }
  ::close(fd);
}

// Drops a temporary file that will not be renamed.
void Discard(FileIo& io, Pending& p) {
  if (p.fd >= 0) Abandon(std::exchange(p.fd, -1));
  try {
    io.Remove(p.tmp);
  } catch (...) {
    // The first failure is the one to report; a stale temporary file is
    // truncated by the next write of the same path.
  }
}

// Writes data to path's temporary file and starts its flush.
void Prepare(FileIo& io, Pending& p, std::span<const uint8_t> data) {
  p.tmp = FileIo::TemporaryOf(p.path);
  p.fd = io.OpenForWrite(p.tmp);
  std::size_t done = 0;
  while (done < data.size()) done += io.Write(p.fd, data.data() + done, data.size() - done);
  io.StartSync(p.fd);
}

// Waits for the flush of the temporary file and renames it over path; the
// folder is left to the caller.
void Finish(FileIo& io, Pending& p) {
  io.Sync(p.fd);
  io.Close(std::exchange(p.fd, -1));
  io.Rename(p.tmp, p.path);
}

// Flushes each distinct folder of paths once, in order of first use.
void SyncFolders(FileIo& io, std::span<const fs::path> paths) {
  std::vector<fs::path> folders;
  for (const fs::path& path : paths) {
    const fs::path folder = path.parent_path();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  for (const fs::path& folder : folders) io.SyncFolder(folder);
}

// The locks of paths, each taken once and all in one order (by address), so
// that writers of overlapping sets of paths never wait on each other in a
// circle.
std::vector<std::unique_lock<std::mutex>> LockAll(std::span<const fs::path> paths) {
  std::vector<std::mutex*> mutexes;
  for (const fs::path& path : paths) mutexes.push_back(&FileIo::LockFor(path));
  std::sort(mutexes.begin(), mutexes.end(), std::less<>());
  mutexes.erase(std::unique(mutexes.begin(), mutexes.end()), mutexes.end());
  std::vector<std::unique_lock<std::mutex>> locks;
  for (std::mutex* m : mutexes) locks.emplace_back(*m);
  return locks;
}

// Replaces the files of paths in order: every temporary file is written and
// its flush begun first, so that the disk writes them all at once, then each
// is waited for and renamed in turn. The outcome of each step is the one of
// replacing the files one after the other: when a temporary file cannot be
// written, those before it are still flushed and renamed and those after it
// are never started.
void ReplaceAll(FileIo& io, std::span<const fs::path> paths, std::span<const uint8_t> data,
                const std::function<void(std::size_t)>& replaced) {
  const auto locks = LockAll(paths);
  std::vector<Pending> pending(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) pending[i].path = paths[i];
  std::size_t prepared = 0;
  std::size_t done = 0;
  try {
    std::exception_ptr unprepared;
    for (; prepared < pending.size(); ++prepared) {
      try {
        Prepare(io, pending[prepared], data);
      } catch (...) {
        unprepared = std::current_exception();
        Discard(io, pending[prepared]);
        break;
      }
    }
    while (done < prepared) {
      Finish(io, pending[done]);
      ++done;
      if (replaced) replaced(done - 1);
    }
    if (unprepared) std::rethrow_exception(unprepared);
  } catch (...) {
    for (std::size_t i = done; i < prepared; ++i) Discard(io, pending[i]);
    // The files already replaced still reach the disk; the first failure
    // is the one to report.
    try {
      SyncFolders(io, paths.first(done));
    } catch (...) {
    }
    throw;
  }
  SyncFolders(io, paths);
}

}  // namespace

void FileIo::ReplaceFile(const fs::path& path, std::span<const uint8_t> data) {
  ReplaceFiles(std::span<const fs::path>(&path, 1), data);
}

void FileIo::ReplaceFiles(std::span<const fs::path> paths, std::span<const uint8_t> data,
                          const std::function<void(std::size_t)>& replaced) {
  const auto io = Current();
  std::vector<std::string> keys;
  for (const fs::path& path : paths) keys.push_back(fs::absolute(path).lexically_normal().string());
  std::sort(keys.begin(), keys.end());
  if (std::adjacent_find(keys.begin(), keys.end()) == keys.end()) return ReplaceAll(*io, paths, data, replaced);
  // A path named twice would share its temporary file: each name is
  // replaced whole, with its folder flush, before the next is begun.
  for (std::size_t i = 0; i < paths.size(); ++i) {
    ReplaceAll(*io, paths.subspan(i, 1), data, {});
    if (replaced) replaced(i);
  }
}

void FileIo::ReplaceWithLink(const fs::path& from, const fs::path& to) {
  const auto io = Current();
  {
    std::lock_guard lock(LockFor(to));
    const fs::path tmp = TemporaryOf(to);
    // A stale temporary file (a dead writer's) is cleared first.
    io->Remove(tmp);
    io->Link(from, tmp);
    try {
      io->Rename(tmp, to);
    } catch (...) {
      try {
        io->Remove(tmp);
      } catch (const std::exception&) {
      }
      throw;
    }
  }
  io->SyncFolder(to.parent_path());
}

ByteArray FileIo::ReadFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, "cannot open", path);
  auto closing = sys::ScopeGuard([fd] { ::close(fd); });
  struct stat st {};
  if (::fstat(fd, &st) != 0) ThrowErrno(errno, "cannot read", path);
  if (!S_ISREG(st.st_mode)) ThrowErrno(EISDIR, "cannot read", path);
  if (st.st_size > 0x7FFFFFFF) ThrowErrno(EFBIG, "cannot read", path);
  ByteArray data(static_cast<int32_t>(st.st_size));
  std::size_t done = 0;
  const auto size = static_cast<std::size_t>(st.st_size);
  while (done < size) {
    const ssize_t n = ::read(fd, data.Data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno, "cannot read", path);
    if (n == 0) ThrowErrno(EIO, "file shrank while reading", path);
    done += static_cast<std::size_t>(n);
  }
  return data;
}

}  // namespace orvel
