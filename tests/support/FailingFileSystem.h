#pragma once
// A file system whose one chosen step fails (the others reach the real disk), for showing that
// a failed write leaves the previous file whole.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/system/DurableFile.h"

namespace Tessarine::Tests {

enum class FileStep { CreateFolders, Open, Write, ShortWrite, Flush, Sync, Close, Rename, SyncFolder };

class FailingFileSystem : public Platform::FileSystem {
 public:
  explicit FailingFileSystem(FileStep step) : failing(step) {}
  int CreateFolders(const std::filesystem::path& folder) override {
    return failing == FileStep::CreateFolders ? ENOTDIR : FileSystem::CreateFolders(folder);
  }
  int OpenForWriting(const std::filesystem::path& file, std::FILE*& stream) override {
    return failing == FileStep::Open ? EACCES : FileSystem::OpenForWriting(file, stream);
  }
  int Write(std::FILE* stream, std::string_view bytes) override {
    if (failing == FileStep::Write) return EIO;
    if (failing == FileStep::ShortWrite) {  // a full disk: half the bytes go out
      FileSystem::Write(stream, bytes.substr(0, bytes.size() / 2));
      return ENOSPC;
    }
    return FileSystem::Write(stream, bytes);
  }
  int Flush(std::FILE* stream) override { return failing == FileStep::Flush ? EIO : FileSystem::Flush(stream); }
  int Sync(std::FILE* stream) override { return failing == FileStep::Sync ? EIO : FileSystem::Sync(stream); }
  int Close(std::FILE* stream) override {
    const int result = FileSystem::Close(stream);
    return failing == FileStep::Close ? EIO : result;
  }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return failing == FileStep::Rename ? EXDEV : FileSystem::Rename(from, to);
  }
  int SyncFolder(const std::filesystem::path& folder) override {
    return failing == FileStep::SyncFolder ? EIO : FileSystem::SyncFolder(folder);
  }
  FileStep failing;
};

}  // namespace Tessarine::Tests
