/*
 * Composes the save paths below one folder, so changing "sdata" moves both files. Nothing here
 * creates the folder or touches the disk; the caller supplies the root.
 */
#include "core/Constants.h"

namespace Tessarine::Core::Constants {

std::filesystem::path LOCAL_DIR_PATH_SAVE(const std::filesystem::path& persistentDataPath) {
  return persistentDataPath / "sdata";
}

std::filesystem::path LOCAL_FILE_PATH_STATE(const std::filesystem::path& persistentDataPath) {
  return LOCAL_DIR_PATH_SAVE(persistentDataPath) / "state.json";
}

std::filesystem::path LOCAL_FILE_PATH_WORDS_INDEXES(const std::filesystem::path& persistentDataPath) {
  return LOCAL_DIR_PATH_SAVE(persistentDataPath) / "wordsindexes.json";
}

}  // namespace Tessarine::Core::Constants
