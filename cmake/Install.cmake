# `cmake --install` lays the game out as Debian lays out games: the program in <prefix>/games, the
# content in <prefix>/share/games/frostline, and the desktop entry, icons, AppStream metainfo and
# man page where desktops and `man` look for them.
set(FROSTLINE_APP_ID org.frostline.Frostline)
set(FROSTLINE_DIST ${PROJECT_SOURCE_DIR}/dist)

install(TARGETS frostline RUNTIME DESTINATION ${FROSTLINE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${FROSTLINE_INSTALL_DATADIR}/content)
install(FILES ${FROSTLINE_DIST}/${FROSTLINE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${FROSTLINE_DIST}/${FROSTLINE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 64 128 256)
  install(FILES ${FROSTLINE_DIST}/icons/${FROSTLINE_APP_ID}-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${FROSTLINE_APP_ID}.png)
endforeach()
install(FILES ${FROSTLINE_DIST}/icons/${FROSTLINE_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${FROSTLINE_DIST}/frostline.6 DESTINATION share/man/man6)
