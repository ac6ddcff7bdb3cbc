#pragma once

#include <cstddef>
#include <vector>

#include "platform/host.h"

namespace KOR {

// The sound library makes room for 256 voices with each context and zeroes
// all of it (7.4 MB), where the game plays a few sounds at a time. The room
// is one block, mapped on its own, that starts with a table of the voices'
// places in it. Its pages that hold only zeros are handed back: a voice
// that starts to play gets fresh pages of zeros, as it would have read. No
// thread touches a voice before a source plays on it, so this runs between
// making the context and making it current. `before` is the mappings before
// the context was made; a library laid out otherwise is left alone. The
// bytes handed back.
std::size_t return_unused_voice_room(const std::vector<HOST_SPAN>& before);

}  // namespace KOR
