#include "framework/io/store/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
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

// Writes data to path's temporary file, flushes it and renames it over path;
// the folder is left to the caller. On failure the temporary file is
// removed and path keeps its old file.
void ReplaceUnflushed(FileIo& io, const fs::path& path, std::span<const uint8_t> data) {
  std::lock_guard lock(FileIo::LockFor(path));
  const fs::path tmp = FileIo::TemporaryOf(path);
  int fd = io.OpenForWrite(tmp);
  try {
    std::size_t done = 0;
    while (done < data.size()) done += io.Write(fd, data.data() + done, data.size() - done);
    io.Sync(fd);
    const int closing = fd;
    fd = -1;
    io.Close(closing);
    io.Rename(tmp, path);
  } catch (...) {
    if (fd >= 0) {
      {
        std::lock_guard fdLock(Io().mutex);
        Io().openPaths.erase(fd);
      }
      ::close(fd);
    }
    try {
      io.Remove(tmp);
    } catch (const std::exception&) {
      // The first failure is the one to report; a stale temporary file is
      // truncated by the next write of the same path.
    }
    throw;
  }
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

}  // namespace

void FileIo::ReplaceFile(const fs::path& path, std::span<const uint8_t> data) {
  ReplaceFiles(std::span<const fs::path>(&path, 1), data);
}

void FileIo::ReplaceFiles(std::span<const fs::path> paths, std::span<const uint8_t> data,
                          const std::function<void(std::size_t)>& replaced) {
  const auto io = Current();
  std::size_t done = 0;
  try {
    for (const fs::path& path : paths) {
      ReplaceUnflushed(*io, path, data);
      ++done;
      if (replaced) replaced(done - 1);
    }
  } catch (...) {
    // The files already replaced still reach the disk; the first failure
    // is the one to report.
    try {
      SyncFolders(*io, paths.first(done));
    } catch (const std::exception&) {
    }
    throw;
  }
  SyncFolders(*io, paths);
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
