// The players file's save, as after every change and at exit, for every
// number of players the game lets a player make, each with every level won
// and a few coins: the whole file written beside the old one, flushed to
// the disk, renamed over it and the folder flushed. Beside it the same
// bytes written plainly, without flushing, as the floor the save stands on,
// and what a frame pays for a save the game makes: the content taken and
// handed to the file writer's thread, which writes it meanwhile.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/G_PLAYERS.h"
#include "platform/KC_FILE_WRITER.h"
#include "shell/SG_WINDOW_PLAYERS.h"
#include "shell/gPlayer_Flumo.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 45;
constexpr int kCoinsPerLevel = 3;

// A folder of its own, removed at exit.
struct SAVE_FOLDER {
  SAVE_FOLDER() {
    char name[] = "/tmp/aquavex-bench-players-XXXXXX";
    path = std::string(mkdtemp(name)) + "/";
  }
  ~SAVE_FOLDER() { fs::remove_all(path); }
  std::string path;
};

const std::string& folder() {
  static const SAVE_FOLDER made;
  return made.path;
}

// A registry of that many players, each as full as play can make one.
std::unique_ptr<KOR_GF::G_PLAYERS> full_players(int count) {
  auto players = std::make_unique<KOR_GF::G_PLAYERS>();
  players->factory = &game::new_player_profile;
  for (int n = 1; n <= count; ++n) {
    auto* player = static_cast<game::gPlayer_Flumo*>(
        players->create(L"Player with a long name " + std::to_wstring(n)));
    player->money = 9999999;
    for (int level = 1; level <= kLevels; ++level) {
      game::CPlayer_LevelRecord& record = player->levels[level];
      record.id = level;
      record.lock = 0;
      record.score = 123456;
      record.stars = 3;
      for (int coin = 1; coin <= kCoinsPerLevel; ++coin) record.coins[coin] = {coin, level};
    }
  }
  players->current = players->players.front().get();
  return players;
}

void BM_SavePlayers(benchmark::State& state) {
  const auto players = full_players(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(players->save(folder()));
  state.counters["bytes"] = static_cast<double>(fs::file_size(folder() + "players.xml"));
}
BENCHMARK(BM_SavePlayers)->DenseRange(1, game::kPlayerRows)->Unit(benchmark::kMillisecond);

void BM_SavePlayersHandedOver(benchmark::State& state) {
  const auto players = full_players(static_cast<int>(state.range(0)));
  KOR::KC_FILE_WRITER writer;
  const std::string file = KOR_GF::G_PLAYERS::file_path(folder());
  for (auto _ : state) {
    writer.write(file, [text = players->file_text()] {
      return KOR_GF::G_PLAYERS::write_file(folder(), text);
    });
  }
  writer.finish();
}
BENCHMARK(BM_SavePlayersHandedOver)
    ->DenseRange(1, game::kPlayerRows)
    ->Unit(benchmark::kMillisecond);

void BM_WriteSameBytesPlainly(benchmark::State& state) {
  const auto players = full_players(static_cast<int>(state.range(0)));
  players->save(folder());
  std::ifstream saved(folder() + "players.xml", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(saved)), {});
  for (auto _ : state) std::ofstream(folder() + "plain.xml", std::ios::binary) << bytes;
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteSameBytesPlainly)
    ->DenseRange(1, game::kPlayerRows)
    ->Unit(benchmark::kMillisecond);

}  // namespace
