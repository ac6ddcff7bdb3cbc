"""The screens the sweep drives the game through, at 1024x768 full screen.

Every segment starts where START leaves the game, on the title, and names
its screenshots; a case's shots are compared with an undamaged run's.
Steps: ("click", x, y[, wait_s]), ("key", name[, wait_s]), ("wait", s),
("shot", name), ("until", x, y, (r, g, b), limit_s): until the pixel shows
about that colour, for a screen that comes late on a loaded machine,
("click_until", x, y, (px, py, (r, g, b)), limit_s): clicks until the pixel
shows the screen the click leads to.

The pack segments win a level with the game's developer key (the game
takes it when a file "pipe.txt" stands beside its Resources folder), so the
close-up, the finish panel and what follows them are reached without
laying a level's pipes by hand. A case that damages a file they read is
played on after the message naming it: the player must still get on.
"""

from pathlib import Path
import xml.etree.ElementTree as ET

GAME_XML = Path(__file__).resolve().parents[2] / "Resources" / "xml" / "game.xml"


def user_folder():
    """The players' folder below XDG_DATA_HOME, as the game names it."""
    game = ET.parse(GAME_XML).getroot()
    return Path(game.find("company").get("value")) / game.find("product").get("value")


def _players():
    # Every level open and won but the last of each world, some trophies
    # and shop items, money to spend: every screen has something to show.
    levels = "".join(
        '<level id="%d" lock="false" score="%d" stars="%d" bonusesUsed="false" pressUsed="false"/>'
        % (n, 0 if n % 15 == 0 else 900, 0 if n % 15 == 0 else 1 + n % 3) for n in range(1, 46))
    trophies = " ".join('trophy%d="%d"' % (n, n % 4) for n in range(1, 19))
    shop = " ".join('item%d="%d"' % (n, n % 3) for n in range(1, 17))
    return ('<Players current="Ada">\n<player name="Ada" sound_volume="50" music_volume="50" '
            'game_cursor="false" full_screen="true" money="50000" score="40000" '
            'completionBonuses="2" destructionBonuses="2" lastComicsShowed="4">'
            '<trophies %s/><shop %s/><levels>%s</levels></player>\n'
            '<player name="Bo" full_screen="true" game_cursor="false"/>\n</Players>\n'
            % (trophies, shop, levels))


PLAYERS = _players()

# Past the splash cards to the title.
START = [("wait", 2.0), ("key", "space", 0.5), ("key", "space", 0.5), ("key", "space", 0.5),
         ("key", "space", 2.5)]

PLAY = ("click", 510, 367, 2.0)
HELP_NEXT = [("click", 710, 553), ("shot", "help_%d")]


def _world(card):
    """A world's level choice, its first pack's comic and its first level."""
    return [PLAY, ("click", card, 390, 2.0), ("shot", "levels"), ("click", 155, 145, 7.0),
            ("shot", "comic"), ("click", 815, 663), ("click", 210, 313, 3.0), ("shot", "level"),
            ("click", 40, 37), ("shot", "pause")]


# The last level of each pack: its world's card and its tile on the level
# choice (levels 5, 10 and 15 of the world stand in the right column).
WORLD_CARDS = (210, 510, 810)
# Pixels that tell a screen is there: the title's play button, the main
# panel's trophies tab, the first level's tile, a level's pause button, the
# finish panel's menu button.
TITLE = (440, 367, (108, 194, 74))
MAIN_PANEL = (700, 38, (248, 195, 112))
LEVEL_CHOICE = (185, 270, (132, 223, 243))
IN_LEVEL = (22, 37, (46, 195, 229))
FINISH_PANEL = (330, 560, (44, 191, 228))


def _pack(pack):
    """The pack's last level won, its close-up and finish panel, the panel's
    menu button, and a way on from where it leads: the level again from the
    level choice, or after the last level the title's play button."""
    world, row = divmod(pack - 1, 3)
    tile = ("click_until", 812, 300 + 146 * row, IN_LEVEL, 60.0)
    if pack == 9:
        after = [("click_until", 397, 561, TITLE, 60.0), ("shot", "after_finish"),
                 ("click_until", 510, 367, MAIN_PANEL, 60.0)]
    else:
        after = [("click_until", 397, 561, LEVEL_CHOICE, 60.0), ("shot", "after_finish"), tile,
                 ("wait", 3.0)]
    return [("until",) + TITLE + (30.0,), ("click_until", 510, 367, MAIN_PANEL, 60.0),
            ("click_until", WORLD_CARDS[world], 390, LEVEL_CHOICE, 60.0), tile, ("wait", 2.0),
            ("key", "w", 8.0), ("shot", "closeup"), ("until",) + FINISH_PANEL + (60.0,),
            ("wait", 1.0), ("shot", "finish")] + after + [("shot", "level_again")]


# Segments whose cases go on after the message: what they check is the way on.
PLAYED_ON = {"pack%d" % n for n in range(1, 10)}

SEGMENTS = {
    "title": [("shot", "title")],
    "options": [("click", 510, 453), ("shot", "options"), ("click", 660, 390),
                ("shot", "credits"), ("click", 510, 618), ("click", 612, 598),
                ("shot", "title_again")],
    # A second player, new: the delete question, the name box, the first
    # comic, and the worlds and levels locked.
    "players": [("click", 510, 525), ("shot", "players"), ("click", 713, 260),
                ("shot", "delete"), ("click", 610, 484), ("click", 713, 305), ("shot", "name"),
                ("click", 610, 480), ("click", 335, 262, 0.5), ("click", 510, 634), PLAY,
                ("wait", 7.0), ("shot", "comic"), ("click", 815, 663), ("shot", "worlds"),
                ("click", 210, 390), ("shot", "levels")],
    "world1": [PLAY, ("shot", "worlds")] + _world(210)[1:] +
              [("click", 510, 477), ("shot", "help_1")] +
              [step if step[0] == "click" else ("shot", "help_%d" % n)
               for n in range(2, 8) for step in HELP_NEXT] +
              [("click", 510, 619), ("click", 510, 549, 1.5), ("shot", "main_panel")],
    "world2": _world(510),
    "world3": _world(810),
    "trophies": [PLAY, ("click", 672, 45), ("shot", "trophies_1"), ("click", 708, 724),
                 ("shot", "trophies_2"), ("click", 708, 724), ("shot", "trophies_3")],
    "shop": [PLAY, ("click", 810, 45), ("shot", "shop_1"), ("click", 708, 724),
             ("shot", "shop_2"), ("click", 308, 724), ("click", 382, 266), ("shot", "buy")],
    **{"pack%d" % n: _pack(n) for n in range(1, 10)},
}
