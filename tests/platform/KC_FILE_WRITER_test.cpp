#include "platform/KC_FILE_WRITER.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

using KOR::KC_FILE_WRITER;

namespace {

// What the writes put "on the disk", in the order they ran; only the
// writer's thread writes it while writes wait, only the test reads it
// after finish.
struct DISK {
  std::vector<std::string> landed;
  KC_FILE_WRITER::WRITE put(const std::string& content, bool works = true) {
    return [this, content, works] {
      landed.push_back(content);
      return works;
    };
  }
};

std::vector<std::string> files_of(const std::vector<KC_FILE_WRITER::OUTCOME>& outcomes) {
  std::vector<std::string> files;
  for (const KC_FILE_WRITER::OUTCOME& outcome : outcomes) {
    files.push_back(outcome.file + (outcome.written ? " written" : " failed"));
  }
  return files;
}

// A write handed over that holds the writer's thread until the test lets
// it go.
struct HELD_WRITE {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> begun;
  // Returns once the write has begun.
  void hand_over(KC_FILE_WRITER& writer, DISK& disk, const std::string& content) {
    std::future<void> begun_seen = begun.get_future();
    writer.write("players.xml", [this, &disk, content] {
      begun.set_value();
      released.wait();
      disk.landed.push_back(content);
      return true;
    });
    begun_seen.wait();
  }
};

}  // namespace

// A write that cannot go on holds only the writer's thread: the caller
// goes on, and finish is what waits for it.
TEST(KC_FILE_WRITER, AWriteReturnsAtOnceAndFinishWaitsForIt) {
  DISK disk;
  HELD_WRITE held;
  KC_FILE_WRITER writer;
  held.hand_over(writer, disk, "won");
  EXPECT_TRUE(writer.take_outcomes().empty()) << "nothing has ended yet";
  std::future<void> finished = std::async(std::launch::async, [&writer] { writer.finish(); });
  EXPECT_EQ(finished.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  held.release.set_value();
  finished.get();
  EXPECT_EQ(disk.landed, std::vector<std::string>{"won"});
  EXPECT_EQ(files_of(writer.take_outcomes()), std::vector<std::string>{"players.xml written"});
  EXPECT_TRUE(KOR::thread_list().empty()) << "no thread stays when nothing waits";
}

// Saves handed over while one is being written: each file's newest lands
// after it, in the order the files were first handed over, and the older
// contents that waited never land.
TEST(KC_FILE_WRITER, SavesLandInOrderAndTheNewestOfAFileWins) {
  DISK disk;
  HELD_WRITE held;
  KC_FILE_WRITER writer;
  held.hand_over(writer, disk, "players 1");
  writer.write("players.xml", disk.put("players 2"));
  writer.write("stat.txt", disk.put("stat 1"));
  writer.write("players.xml", disk.put("players 3"));
  held.release.set_value();
  writer.finish();
  EXPECT_EQ(disk.landed, (std::vector<std::string>{"players 1", "players 3", "stat 1"}));
  EXPECT_EQ(
      files_of(writer.take_outcomes()),
      (std::vector<std::string>{"players.xml written", "players.xml written", "stat.txt written"}));

  // The thread that ended is followed by a new one for the next save.
  writer.write("players.xml", disk.put("players 4"));
  writer.finish();
  EXPECT_EQ(disk.landed.back(), "players 4");
}

// A failed write is reported as failed, in its place among the others,
// once; a writer ended with a save waiting writes it first.
TEST(KC_FILE_WRITER, AFailureIsReportedAndTheEndWritesWhatWaits) {
  DISK disk;
  {
    KC_FILE_WRITER writer;
    writer.write("players.xml", disk.put("full disk", false));
    writer.finish();
    writer.write("players.xml", disk.put("room again"));
    writer.finish();
    EXPECT_EQ(files_of(writer.take_outcomes()),
              (std::vector<std::string>{"players.xml failed", "players.xml written"}));
    EXPECT_TRUE(writer.take_outcomes().empty());
    writer.write("players.xml", [&disk] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      disk.landed.push_back("last progress");
      return true;
    });
  }
  EXPECT_EQ(disk.landed.back(), "last progress");
}
