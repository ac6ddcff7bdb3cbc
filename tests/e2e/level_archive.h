#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <functional>
#include <string>

#include "e2e_game.h"
#include "harness/paths.h"

namespace e2e {

// The game's "xml/Levels" below `resources` rewritten from the level
// sources, each level's text as `edit` makes it from its number and text.
inline void write_levels(const fs::path& resources,
                         const std::function<std::string(int, std::string)>& edit) {
  const std::string archive = (resources / "xml" / "Levels").string();
  fs::remove_all(archive);
  zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (int n = 1; n <= 45; ++n) {
    const std::string name = "level_" + std::to_string(n) + ".xml";
    const std::string text =
        edit(n, file_text(test_support::source_path("content/Levels/" + name)));
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(zip, ("Levels/" + name).c_str(), &info, nullptr, 0, nullptr, 0,
                                    nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK);
    zipWriteInFileInZip(zip, text.data(), unsigned(text.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}

}  // namespace e2e
