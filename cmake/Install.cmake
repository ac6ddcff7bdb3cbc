# A player's install, laid out as Debian's games are: what a player starts in
# games/, the program beside nothing else in lib/games/aquavex/, the data,
# which the game only reads, in share/games/aquavex/, and the desktop's menu
# entry, icon and software-centre description under share/.
#   cmake --install build/game [--prefix PREFIX]   (DESTDIR stages it)
set(AQUAVEX_APP_ID com.korvane.aquavex)
set(launcher_dir games)
set(program_dir lib/games/aquavex)
set(data_dir share/games/aquavex)

# The launcher starts the program in the data folder, both found from its
# own place, so it holds no prefix.
file(RELATIVE_PATH AQUAVEX_DATA_FROM_LAUNCHER /${launcher_dir} /${data_dir})
file(RELATIVE_PATH AQUAVEX_PROGRAM_FROM_LAUNCHER /${launcher_dir} /${program_dir})
configure_file(${CMAKE_SOURCE_DIR}/desktop/aquavex.in ${CMAKE_BINARY_DIR}/desktop/aquavex @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/desktop/aquavex DESTINATION ${launcher_dir})
install(TARGETS aquavex RUNTIME DESTINATION ${program_dir})
install(DIRECTORY ${AQUAVEX_RUNTIME_DIR}/Resources DESTINATION ${data_dir})

# The desktop's icons, which tools/content/icon.py draws from one picture:
# the window icon at 32 x 32, the larger sizes and the scalable one.
set(icons share/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/Resources/graphics/window_icon.png
  DESTINATION ${icons}/32x32/apps RENAME ${AQUAVEX_APP_ID}.png)
foreach(size 64x64 128x128 256x256)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/${size}.png
    DESTINATION ${icons}/${size}/apps RENAME ${AQUAVEX_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/scalable.svg
  DESTINATION ${icons}/scalable/apps RENAME ${AQUAVEX_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${AQUAVEX_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The menu entry names the launcher by the prefix it goes to, known only when
# installing (--prefix); a DESTDIR stage stays out of it.
set(entry_template ${CMAKE_SOURCE_DIR}/desktop/${AQUAVEX_APP_ID}.desktop.in)
set(entry ${CMAKE_BINARY_DIR}/desktop/${AQUAVEX_APP_ID}.desktop)
install(CODE "
  file(READ [[${entry_template}]] entry)
  string(REPLACE @AQUAVEX_LAUNCHER@ \"\${CMAKE_INSTALL_PREFIX}/${launcher_dir}/aquavex\"
    entry \"\${entry}\")
  file(WRITE [[${entry}]] \"\${entry}\")
  file(INSTALL [[${entry}]] DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")")
