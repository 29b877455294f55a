# What `cmake --install` puts under the prefix for the window program: the program, its data,
# and what desktops need to list it (entry, icons, AppStream metadata), all under one id.
set(CHIPSMITH_APP_ID org.chipsmith.Chipsmith)
set(DESKTOP_FILES ${CMAKE_SOURCE_DIR}/data/desktop)

install(TARGETS chipsmith RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/StreamingAssets DESTINATION share/chipsmith)
install(FILES ${DESKTOP_FILES}/${CHIPSMITH_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${DESKTOP_FILES}/${CHIPSMITH_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${DESKTOP_FILES}/${CHIPSMITH_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)

# The bitmap icons are drawn from the SVG at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ICON_PNGS)
foreach(size 16 24 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${CHIPSMITH_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${DESKTOP_FILES}/${CHIPSMITH_APP_ID}.svg
    DEPENDS ${DESKTOP_FILES}/${CHIPSMITH_APP_ID}.svg
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND ICON_PNGS ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(chipsmith_icons ALL DEPENDS ${ICON_PNGS})
