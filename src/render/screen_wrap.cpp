#include "render/screen_wrap.h"

namespace KOR {

namespace {

// One axis: the runs of [from, from + length) in a ring of `size` moved by
// `wrap`, each as its start on the ring and its start on the screen.
struct RUN {
  int picture, screen, length;
};

int runs(int from, int length, int wrap, int size, RUN out[2]) {
  if (length <= 0) return 0;
  const int start = (from + wrap) % size;
  const int first = start + length <= size ? length : size - start;
  out[0] = RUN{start, from, first};
  if (first == length) return 1;
  out[1] = RUN{0, from + first, length - first};
  return 2;
}

}  // namespace

std::vector<KS_WRAPPED_PIECE> wrapped_pieces(const GPU_RECT& screen, KS_IVECTOR2 wrap, int width,
                                             int height) {
  RUN columns[2], rows[2];
  const int nc = runs(screen.x, screen.width, wrap.x, width, columns);
  const int nr = runs(screen.y, screen.height, wrap.y, height, rows);
  std::vector<KS_WRAPPED_PIECE> pieces;
  for (int r = 0; r < nr; ++r) {
    for (int c = 0; c < nc; ++c) {
      pieces.push_back(KS_WRAPPED_PIECE{
          GPU_RECT{columns[c].picture, rows[r].picture, columns[c].length, rows[r].length},
          KS_IVECTOR2(columns[c].picture - columns[c].screen, rows[r].picture - rows[r].screen)});
    }
  }
  return pieces;
}

}  // namespace KOR
