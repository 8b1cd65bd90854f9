# A program's icon at every size of the icon theme, rendered from its SVG at
# build time into ${ESGOTOS_ICON_DIR}/SIZE/APP_ID.png. The title-bar sizes are
# also embedded in the program, so that its windows load a small PNG instead
# of rendering the SVG at start. packaging.cmake installs them all.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ESGOTOS_ICON_SIZES 16 24 32 48 64 128 256)
set(ESGOTOS_WINDOW_ICON_SIZES 16 32 48)
set(ESGOTOS_ICON_DIR ${CMAKE_BINARY_DIR}/icons)

# Into the icon theme: every PNG size and the SVG itself.
function(esgotos_install_icon app_id svg)
  foreach(size ${ESGOTOS_ICON_SIZES})
    install(FILES ${ESGOTOS_ICON_DIR}/${size}/${app_id}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${app_id}.svg)
endfunction()

function(esgotos_icons target app_id svg)
  set(embedded)
  set(rendered)
  foreach(size ${ESGOTOS_ICON_SIZES})
    set(png ${ESGOTOS_ICON_DIR}/${size}/${app_id}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ESGOTOS_ICON_DIR}/${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${svg} -o ${png}
      DEPENDS ${svg}
      VERBATIM)
    if(size IN_LIST ESGOTOS_WINDOW_ICON_SIZES)
      list(APPEND embedded ${png})
    else()
      list(APPEND rendered ${png})
    endif()
  endforeach()
  qt_add_resources(${target} "${app_id}_icon" PREFIX "/icons" BASE ${ESGOTOS_ICON_DIR} FILES ${embedded})
  add_custom_target(${target}_theme_icons ALL DEPENDS ${rendered})
endfunction()
