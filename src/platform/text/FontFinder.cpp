/*
 * Turns a font name into a file by walking the packaged fonts folder and then the system ones, and
 * remembers each hit under the name as given. A miss is not remembered, so asking again walks the
 * folders again.
 */
#include "platform/text/FontFinder.h"

#include <system_error>

namespace Tessarine::Platform {

FontFinder::FontFinder(std::filesystem::path assetsFonts, std::vector<std::filesystem::path> systemFolders) {
  folders_.push_back(std::move(assetsFonts));
  for (auto& f : systemFolders) folders_.push_back(std::move(f));
}

std::vector<std::filesystem::path> FontFinder::DefaultSystemFolders() {
  return {"/usr/share/fonts", "/usr/local/share/fonts"};
}

std::filesystem::path FontFinder::Find(std::string_view name, std::string& error) const {
  if (auto it = found_.find(name); it != found_.end()) return it->second;
  const std::string n(name);
  // Candidates are compared with bare file names, which a name with a slash could not match.
  if (n.empty() || n.find('/') != std::string::npos || n.find('\\') != std::string::npos || n == "." || n == "..") {
    error = "Font name is not a file name: \"" + n + "\"";
    return {};
  }
  std::vector<std::string> candidates;
  // "DejaVuSans" gives three candidates; "Noto.ttf" gives itself, "Noto.ttf.ttf" and two more.
  if (std::filesystem::path(n).has_extension()) candidates.push_back(n);
  for (const char* ext : {".ttf", ".otf", ".ttc"}) candidates.push_back(n + ext);
  for (const auto& folder : folders_) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string file = it->path().filename().string();
      // The first matching file met wins, whatever its extension, and an earlier folder beats a
      // later one.
      for (const auto& c : candidates)
        if (file == c) return found_[n] = it->path();
    }
  }
  error = "Font not found: \"" + n + "\" (looked in " + folders_.front().string() + " and the system font folders)";
  return {};
}

}  // namespace Tessarine::Platform
