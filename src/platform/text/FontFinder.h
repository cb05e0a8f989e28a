#pragma once
// Finds font files by name ("DejaVuSans", "NotoColorEmoji.ttf"): first under the game's
// assets/fonts/, then in the system's font folders.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarine::Platform {

class FontFinder {
 public:
  // assetsFonts: the packaged fonts folder; systemFolders: searched after it, in order.
  explicit FontFinder(std::filesystem::path assetsFonts, std::vector<std::filesystem::path> systemFolders = DefaultSystemFolders());

  // The file of a font name, or an empty path with error naming the font. A name is a file
  // name with or without its extension, never a path.
  std::filesystem::path Find(std::string_view name, std::string& error) const;

  // Debian's font folders.
  static std::vector<std::filesystem::path> DefaultSystemFolders();

 private:
  std::vector<std::filesystem::path> folders_;
  mutable std::map<std::string, std::filesystem::path, std::less<>> found_;
};

}  // namespace Tessarine::Platform
