"""The software centre's description of the game
(desktop/com.korvane.aquavex.metainfo.xml), naming the release of the
game's own version text."""

import os

from .xml_files import COMPANY, PRODUCT, RELEASE, RELEASE_DATE, header, write

APP_ID = "com.korvane.aquavex"


def build(desktop):
    write(os.path.join(desktop, APP_ID + ".metainfo.xml"), header() + [
        '<component type="desktop-application">',
        f"  <id>{APP_ID}</id>",
        "  <metadata_license>FSFAP</metadata_license>",
        "  <project_license>LicenseRef-proprietary</project_license>",
        f"  <name>{PRODUCT}</name>",
        "  <summary>Lay pipes from a conveyor tape until the water flows through</summary>",
        f"  <developer_name>{COMPANY}</developer_name>",
        "  <description>",
        "    <p>",
        f"      {PRODUCT} is a casual puzzle game for one player. On each level you take pipe pieces",
        "      from a conveyor tape, turn them and lay them on a scrolling board until a pipeline",
        "      joins the start pipe to the final pipe; then the water flows and the level earns one",
        "      to three stars.",
        "    </p>",
        "    <p>",
        "      Three worlds of fifteen levels, comics, a tutorial, an upgrade shop and trophies,",
        "      played with the mouse.",
        "    </p>",
        "  </description>",
        f'  <launchable type="desktop-id">{APP_ID}.desktop</launchable>',
        "  <releases>",
        f'    <release version="{RELEASE}" date="{RELEASE_DATE}"/>',
        "  </releases>",
        '  <content_rating type="oars-1.1"/>',
        "  <provides>",
        "    <binary>aquavex</binary>",
        "  </provides>",
        "</component>",
    ])
