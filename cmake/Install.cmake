# cmake --install: the game, its data, its menu entry, icons and metainfo in
# the standard places under the prefix. The game finds its assets from its
# own location (bin/ -> share/lanternpop/), so any prefix works.
set(LP_APP_ID com.lanternpop.game)

install(TARGETS lanternpop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanternpop)
install(FILES ${PROJECT_SOURCE_DIR}/data/${LP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/data/${LP_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/data/${LP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${LP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by the game's own art code when the game is built.
set(LP_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(LP_ICON_FILES)
foreach(size 48 128 256 512)
  list(APPEND LP_ICON_FILES ${LP_ICON_DIR}/${size}x${size}/${LP_APP_ID}.png)
  install(FILES ${LP_ICON_DIR}/${size}x${size}/${LP_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${LP_ICON_FILES}
                   COMMAND make-icons ${LP_ICON_DIR}
                   DEPENDS make-icons
                   COMMENT "Drawing the game's icons")
add_custom_target(app-icons ALL DEPENDS ${LP_ICON_FILES})
