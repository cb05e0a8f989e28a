/*
 * Replaces a file by way of a temporary one beside it, and moves files that cannot be read out of
 * the way. The FileSystem methods are thin wrappers that turn each system call into 0 or an errno
 * value, and ReplaceFileDurably runs them in a fixed order and turns the first failure into a
 * FileWriteError. TryReplaceFileDurably hands that error back as a value, and PlainFileError can
 * word its errno for a player.
 */
#include "platform/system/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Tessarine::Platform {

namespace {

// Some library failures leave errno at 0, which would read as success here; EIO stands in for it.
// The callers set errno to 0 first, so that an older error is not reported.
int LastError() { return errno != 0 ? errno : EIO; }

std::string Describe(const std::string& step, const std::filesystem::path& file, int error) {
  // The file name without its folders, so the message does not show where the player's files are.
  return step + " of " + file.filename().string() + " failed: " + std::strerror(error);
}

}  // namespace

int FileSystem::CreateFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return ec ? ec.value() : 0;
}

int FileSystem::OpenForWriting(const std::filesystem::path& file, std::FILE*& stream) {
  errno = 0;
  stream = std::fopen(file.c_str(), "wb");
  return stream ? 0 : LastError();
}

int FileSystem::RestrictToOwner(std::FILE* stream) {
  errno = 0;
  return ::fchmod(::fileno(stream), S_IRUSR | S_IWUSR) == 0 ? 0 : LastError();
}

int FileSystem::Write(std::FILE* stream, std::string_view bytes) {
  errno = 0;
  if (bytes.empty()) return 0;
  // fwrite may only fill the stream's buffer, so a full disk can show first in Flush or Close.
  const size_t n = std::fwrite(bytes.data(), 1, bytes.size(), stream);
  return n == bytes.size() ? 0 : LastError();
}

int FileSystem::Flush(std::FILE* stream) {
  errno = 0;
  return std::fflush(stream) == 0 ? 0 : LastError();
}

int FileSystem::Sync(std::FILE* stream) {
  errno = 0;
  // fsync sees what the kernel holds, not what is still in the stream's buffer: Flush has to come
  // before it.
  return ::fsync(::fileno(stream)) == 0 ? 0 : LastError();
}

int FileSystem::Close(std::FILE* stream) {
  errno = 0;
  return std::fclose(stream) == 0 ? 0 : LastError();
}

int FileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  errno = 0;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
}

int FileSystem::SyncFolder(const std::filesystem::path& folder) {
  errno = 0;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  // The error is taken before close, which may change errno.
  const int result = ::fsync(fd) == 0 ? 0 : LastError();
  ::close(fd);
  return result;
}

int FileSystem::Remove(const std::filesystem::path& file) {
  errno = 0;
  return std::remove(file.c_str()) == 0 ? 0 : LastError();
}

FileSystem& FileSystem::Real() {
  static FileSystem real;
  return real;
}

// The base class is built first, so Describe reads step before it is moved into step_.
FileWriteError::FileWriteError(std::string step, const std::filesystem::path& file, int error)
    : std::runtime_error(Describe(step, file, error)), step_(std::move(step)), error_(error) {}

std::filesystem::path DurableTempPath(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  // Added to the whole name, so "save.json" becomes "save.json.tmp". In the same folder the rename
  // does not have to cross file systems, which rename cannot do.
  temp += ".tmp";
  return temp;
}

void ReplaceFileDurably(FileSystem& fs, const std::filesystem::path& file, std::string_view bytes,
                        FileAccess access) {
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty())
    if (const int error = fs.CreateFolders(folder); error != 0) throw FileWriteError("create folder", folder, error);
  const std::filesystem::path temp = DurableTempPath(file);
  std::FILE* stream = nullptr;
  // Opening empties a temporary file left by an earlier crash. Nothing is open yet when this
  // throws, so there is nothing to close.
  if (const int error = fs.OpenForWriting(temp, stream); error != 0 || !stream)
    throw FileWriteError("open", temp, error != 0 ? error : EIO);

  // The first failing step wins; the stream is closed and the temporary file removed whatever
  // happened, so a failed save leaves nothing half-written behind.
  std::string failedStep;
  int failure = 0;
  // Keeps the first error: if the write fails with ENOSPC and the close then fails as well, ENOSPC
  // is what gets thrown.
  auto step = [&](const char* name, int error) {
    if (failure == 0 && error != 0) {
      failedStep = name;
      failure = error;
    }
  };
  // Restricted before the first byte goes in, so the content is never readable by others.
  if (access == FileAccess::OwnerOnly) step("restrict", fs.RestrictToOwner(stream));
  if (failure == 0) step("write", fs.Write(stream, bytes));
  if (failure == 0) step("flush", fs.Flush(stream));
  if (failure == 0) step("fsync", fs.Sync(stream));
  // Runs after a failure too, or the stream would leak. Its own error counts, and stops the
  // rename, when all went well before it.
  step("close", fs.Close(stream));
  if (failure == 0) step("rename", fs.Rename(temp, file));
  if (failure != 0) {
    fs.Remove(temp);
    // A failed rename is told under the name of the file itself, earlier steps under the temporary
    // name.
    throw FileWriteError(failedStep, failedStep == "rename" ? file : temp, failure);
  }
  // The file already has its new content here. This error means that the rename may not outlast a
  // power loss, not that the old content is still there.
  if (const int error = fs.SyncFolder(folder); error != 0) throw FileWriteError("folder fsync", folder, error);
}

std::optional<FileWriteError> TryReplaceFileDurably(FileSystem& fs, const std::filesystem::path& file,
                                                    std::string_view bytes, FileAccess access) {
  // Other exceptions, such as running out of memory, still reach the caller.
  try {
    ReplaceFileDurably(fs, file, bytes, access);
  } catch (const FileWriteError& e) {
    return e;
  }
  return std::nullopt;
}

std::string KeepUnreadableFileAside(FileSystem& fs, const std::filesystem::path& file, int64_t now) {
  std::filesystem::path aside;
  std::error_code ec;
  // Looks for a free name: with now 1700, "save.json.unreadable-1700", then
  // "save.json.unreadable-1700-1" and so on.
  for (int n = 0; n < 1000; ++n) {
    aside = file;
    aside += ".unreadable-" + std::to_string(now) + (n > 0 ? "-" + std::to_string(n) : "");
    if (!std::filesystem::exists(aside, ec)) break;
  }
  const std::string name = aside.filename().string();
  // The rename goes through fs, while the search above and the copy below use the real file system
  // directly.
  if (fs.Rename(file, aside) == 0) {
    fs.SyncFolder(file.parent_path());
    return "the unreadable file was kept as " + name;
  }
  // A rename that fails still leaves a copy to try before the next save replaces the file.
  if (std::filesystem::copy_file(file, aside, ec)) return "the unreadable file was copied to " + name;
  return "the unreadable file could not be kept aside (" + ec.message() + ")";
}

std::string PlainFileError(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "the game is not allowed to use it";
    case EROFS: return "the disk is read-only";
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case ENOTDIR:
    case EEXIST: return "a file stands where a folder should be";
    case EISDIR: return "a folder stands where a file should be";
    case ENOENT: return "the folder is missing";
    case EIO: return "the disk reported an error";
    default: return std::strerror(error);
  }
}

}  // namespace Tessarine::Platform
