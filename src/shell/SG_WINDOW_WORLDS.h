#pragma once

#include "fieldview/CEffect_BonusList.h"
#include "framework/G_WINDOW.h"

namespace game {

// The worlds tab ("WINDOW_WORLDS"): a button per world with up to three
// stars. Choosing an open world starts its music and leads to its levels.
class SG_WINDOW_WORLDS : public KOR_GF::G_WINDOW {
 public:
  // The id of world n's button in the window's description.
  static constexpr unsigned int world_button(int world) { return static_cast<unsigned int>(world); }
  // The line under world n's card.
  static constexpr unsigned int world_caption(int world) {
    return static_cast<unsigned int>(80 + world);
  }

  explicit SG_WINDOW_WORLDS(const pugi::xml_node& element) : G_WINDOW(element) {}

  void on_open_begin() override;
  void on_opened() override;
  void on_closed() override;
  // A press on a locked world's card says by the pointer what opens it.
  KOR::KS_GUI_EVENT* key_down(int code) override;
  int update() override;
  void draw() override;
  // Only the button of an open world chooses it; any other widget's event
  // is no world.
  void on_control(int widget_id) override;

  // Open worlds with their rating in stars and the stars earned of all they
  // hold, locked ones disabled, starless and naming the level that opens
  // them.
  void refresh();

  const CEffect_BonusList& locked_words() const { return locked_words_; }

 private:
  CEffect_BonusList locked_words_;
};

}  // namespace game
