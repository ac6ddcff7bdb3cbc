/*
 * Exercises KOR's file helpers inside a temporary folder. Whole-file reads must keep embedded zero
 * bytes, and must fail and empty the output for a missing file, a folder or a fifo. Replacing
 * writes go through an aside file that is gone afterwards whether the write succeeds or fails. The
 * stamp string names the path and changes when the file grows, and append opens keep earlier
 * lines. The local read helper marks a failed read as a test failure but still returns the string.
 */
#include "platform/file_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path) {
  std::string bytes;
  EXPECT_TRUE(KOR::file_read_all(path.string(), &bytes)) << path;
  return bytes;
}

}  // namespace

TEST(file_access, AFileIsReadWholeZerosIncludedAndWhatIsNoFileLeavesNothing) {
  const test_support::TempFolder folder("aquavex-file-access");
  // The explicit length of 6 keeps the zero byte, where a plain C-string constructor would stop at
  // it.
  const std::string bytes("a\0b\r\n\xff", 6);
  std::ofstream(folder.path() / "bytes.bin", std::ios::binary) << bytes;
  EXPECT_EQ(read(folder.path() / "bytes.bin"), bytes);

  std::string left = "stale";
  EXPECT_FALSE(KOR::file_read_all((folder.path() / "none.bin").string(), &left));
  // The failed read clears the output rather than leaving "stale" in it.
  EXPECT_EQ(left, "");
  EXPECT_FALSE(KOR::file_read_all(folder.path().string(), &left)) << "a folder is no file";
  // A plain open of a fifo with no writer would block, so the call must refuse it and not hang.
  ASSERT_EQ(mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(KOR::file_read_all((folder.path() / "pipe").string(), &left))
      << "a pipe is not waited on";
  EXPECT_EQ(left, "");
}

// The new bytes replace the old ones whole; a write that cannot be made
// leaves the old file as it was, and no aside behind.
TEST(file_access, AReplacingWriteLeavesTheOldFileOrTheNewOneAndNoAside) {
  const test_support::TempFolder folder("aquavex-file-access");
  const fs::path path = folder.path() / "kept.txt";
  const fs::path aside = folder.path() / "kept.txt.new";
  std::ofstream(path) << "old and longer";
  ASSERT_TRUE(KOR::file_write_replacing(path.string(), aside.string(), "new"));
  EXPECT_EQ(read(path), "new");
  EXPECT_FALSE(fs::exists(aside));

  const fs::path unwritable = folder.path() / "no folder" / "kept.txt.new";
  EXPECT_FALSE(KOR::file_write_replacing(path.string(), unwritable.string(), "lost"));
  EXPECT_EQ(read(path), "new");
  // /dev/full accepts the open but fails writes for lack of space, so the aside exists while the
  // write fails.
  fs::create_symlink("/dev/full", aside);
  EXPECT_FALSE(KOR::file_write_replacing(path.string(), aside.string(), "lost on a full disk"));
  EXPECT_EQ(read(path), "new");
  EXPECT_FALSE(fs::exists(fs::symlink_status(aside))) << "the aside is removed";
}

TEST(file_access, TheStampChangesWithTheFileAndIsEmptyWithoutOne) {
  const test_support::TempFolder folder("aquavex-file-access");
  const fs::path path = folder.path() / "atlas.xml";
  EXPECT_EQ(KOR::file_stamp(path.string()), "");
  std::ofstream(path) << "<a/>";
  const std::string first = KOR::file_stamp(path.string());
  EXPECT_NE(first.find(path.string()), std::string::npos) << first;
  EXPECT_EQ(KOR::file_stamp(path.string()), first);
  // Only a difference is required of the stamp here, not what in it changes.
  std::ofstream(path, std::ios::app) << "<b/>";
  EXPECT_NE(KOR::file_stamp(path.string()), first) << "a longer file";
}

TEST(file_access, AnAppendedFileKeepsWhatItHadAndAMissingFolderGivesNone) {
  const test_support::TempFolder folder("aquavex-file-access");
  const fs::path path = folder.path() / "frames.txt";
  for (const char* line : {"one\n", "two\n"}) {
    std::FILE* file = KOR::file_open_append(path.string());
    ASSERT_NE(file, nullptr);
    std::fputs(line, file);
    std::fclose(file);
  }
  EXPECT_EQ(read(path), "one\ntwo\n");
  EXPECT_EQ(KOR::file_open_append((folder.path() / "none" / "frames.txt").string()), nullptr);
}
