#pragma once
// Replacing a file so that a crash or power loss at any moment leaves either the old content or
// the new content whole: write a temporary file beside it, flush and sync it, rename it over
// the file, sync the folder. Every file the program replaces goes this way. Each file-system
// call is a virtual step of FileSystem, so a test can make any one of them fail.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessarine::Platform {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Each step returns 0 on success or an errno value.
  // Creates the folder and its missing parents.
  virtual int CreateFolders(const std::filesystem::path& folder);
  virtual int OpenForWriting(const std::filesystem::path& file, std::FILE*& stream);
  // Makes the open file readable and writable by its owner only.
  virtual int RestrictToOwner(std::FILE* stream);
  // Writes all the bytes; a short write is an error.
  virtual int Write(std::FILE* stream, std::string_view bytes);
  virtual int Flush(std::FILE* stream);
  // Asks the device to keep what was written (fsync).
  virtual int Sync(std::FILE* stream);
  virtual int Close(std::FILE* stream);
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Keeps a rename in the folder across a power loss (fsync of the folder).
  virtual int SyncFolder(const std::filesystem::path& folder);
  virtual int Remove(const std::filesystem::path& file);

  // The process's own file system.
  static FileSystem& Real();
};

// A failed durable write: which step failed, on which file (by name, not content), and why.
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(std::string step, const std::filesystem::path& file, int error);
  const std::string& step() const { return step_; }
  int error() const { return error_; }

 private:
  std::string step_;
  int error_;
};

// Who may read a replaced file: whoever the process's file mode allows, or its owner only (a
// token, say).
enum class FileAccess { Usual, OwnerOnly };

// The temporary file used while replacing a file: beside it, with ".tmp" added.
std::filesystem::path DurableTempPath(const std::filesystem::path& file);

// Replaces the file's content with the bytes (see the top of this file), creating its folder
// when missing. On failure throws FileWriteError; the temporary file is removed and, up to the
// rename, the old file is left as it was.
void ReplaceFileDurably(FileSystem& fs, const std::filesystem::path& file, std::string_view bytes,
                        FileAccess access = FileAccess::Usual);
// The same, answering instead of throwing: the failure, or nothing once the file is replaced.
std::optional<FileWriteError> TryReplaceFileDurably(FileSystem& fs, const std::filesystem::path& file,
                                                    std::string_view bytes, FileAccess access = FileAccess::Usual);

// Moves a file the program cannot read out of the way, beside it as NAME.unreadable-<now>, so
// that the next save does not replace what may still be recovered; a copy when the rename
// fails. Answers what became of it, for the report.
std::string KeepUnreadableFileAside(FileSystem& fs, const std::filesystem::path& file, int64_t now);

// The cause of a failed file operation (an errno value) in words a player understands.
std::string PlainFileError(int error);

}  // namespace Tessarine::Platform
