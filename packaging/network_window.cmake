# The network design window in the package: the program, its desktop entry,
# icon, AppStream metadata and the MIME type of its project files (.esgrede).
# Included from packaging.cmake, after the install rules of the calculator.
set(ESGOTOS_REDE_ID org.esgotos.EsgotosRede)
set(ESGOTOS_REDE_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/esgotos-rede.svg)

set(ESGOTOS_REDE_ICON_PNGS)
foreach(size ${ESGOTOS_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/${size}/${ESGOTOS_REDE_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${ESGOTOS_REDE_ICON_SVG} -o ${png}
    DEPENDS ${ESGOTOS_REDE_ICON_SVG}
    VERBATIM)
  list(APPEND ESGOTOS_REDE_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(esgotos_rede_icons ALL DEPENDS ${ESGOTOS_REDE_ICON_PNGS})

install(FILES ${ESGOTOS_REDE_ICON_SVG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ESGOTOS_REDE_ID}.svg)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_REDE_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_REDE_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_REDE_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${ESGOTOS_REDE_ID}.xml)
if(TARGET esgotos-rede)
  install(TARGETS esgotos-rede RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(ESGOTOS_BUILD_TESTS AND NOT ESGOTOS_SANITIZE)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  find_program(UPDATE_MIME_DATABASE update-mime-database REQUIRED)
  add_test(NAME packaging.network_desktop_entry_valid
           COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_REDE_ID}.desktop)
  add_test(NAME packaging.network_metainfo_valid
           COMMAND ${APPSTREAMCLI} validate --no-net --explain
                   ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_REDE_ID}.metainfo.xml)
  add_test(NAME packaging.network_mime_type
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_mime.sh
                   ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_REDE_ID}.mime.xml)
endif()
