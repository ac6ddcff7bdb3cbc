/*
 * Names the window classes of the menus and shell, from title and options to shop, trophies and
 * comics. Each is listed by the type string its description carries, with make_window_of giving
 * the builder for that class. window_factory hands a description and this table to make_window and
 * returns its result: the built window, or null.
 */
#include "shell/window_factory.h"

#include <memory>
#include <pugixml.hpp>

#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "level/window_classes.h"
#include "shell/COMICS_WINDOW.h"
#include "shell/SG_FINISH_PANEL.h"
#include "shell/SG_MAIN_PANEL.h"
#include "shell/SG_WINDOW_BUY.h"
#include "shell/SG_WINDOW_CONFIRM_EX.h"
#include "shell/SG_WINDOW_CREDITS.h"
#include "shell/SG_WINDOW_HELP.h"
#include "shell/SG_WINDOW_LEVELS.h"
#include "shell/SG_WINDOW_OPTIONS.h"
#include "shell/SG_WINDOW_PAUSE.h"
#include "shell/SG_WINDOW_PLAYERS.h"
#include "shell/SG_WINDOW_SHOP.h"
#include "shell/SG_WINDOW_TITLE.h"
#include "shell/SG_WINDOW_TROPHIES.h"
#include "shell/SG_WINDOW_WORLDS.h"

namespace game {

namespace {

// The application's binding of description types to window classes, tested
// in order; the level's windows are its scene's (level_window_factory.h).
const WINDOW_CLASS kWindowClasses[] = {
    {"SG_WINDOW_TITLE", &make_window_of<SG_WINDOW_TITLE>},
    {"SG_WINDOW_OPTIONS", &make_window_of<SG_WINDOW_OPTIONS>},
    {"SG_WINDOW_HELP", &make_window_of<SG_WINDOW_HELP>},
    {"SG_WINDOW_PLAYERS", &make_window_of<SG_WINDOW_PLAYERS>},
    {"G_WINDOW_CONFIRM", &make_window_of<KOR_GF::G_WINDOW_CONFIRM>},
    {"G_WINDOW_EDITBOX", &make_window_of<KOR_GF::G_WINDOW_EDITBOX>},
    {"G_WINDOW_SIMPLE", &make_window_of<KOR_GF::G_WINDOW_SIMPLE>},
    {"SG_WINDOW_CONFIRM_EX", &make_window_of<SG_WINDOW_CONFIRM_EX>},
    {"SG_WINDOW_PAUSE", &make_window_of<SG_WINDOW_PAUSE>},
    {"SG_WINDOW_CREDITS", &make_window_of<SG_WINDOW_CREDITS>},
    {"SG_FINISH_PANEL", &make_window_of<SG_FINISH_PANEL>},
    {"SG_MAIN_PANEL", &make_window_of<SG_MAIN_PANEL>},
    {"SG_WINDOW_WORLDS", &make_window_of<SG_WINDOW_WORLDS>},
    {"SG_WINDOW_LEVELS", &make_window_of<SG_WINDOW_LEVELS>},
    {"SG_WINDOW_SHOP", &make_window_of<SG_WINDOW_SHOP>},
    {"SG_WINDOW_TROPHIES", &make_window_of<SG_WINDOW_TROPHIES>},
    {"COMICS_WINDOW", &make_window_of<COMICS_WINDOW>},
    {"SG_WINDOW_BUY", &make_window_of<SG_WINDOW_BUY>},
};

}  // namespace

// A new window class needs only its type string and make_window_of entry in kWindowClasses; this
// function stays as it is. For example, a description typed SG_WINDOW_SHOP is answered by
// make_window_of<SG_WINDOW_SHOP>.
std::unique_ptr<KOR_GF::G_WINDOW> window_factory(const pugi::xml_document& description) {
  return make_window(description, kWindowClasses);
}

}  // namespace game
