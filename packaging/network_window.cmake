# The network design window in the package: the program, its desktop entry,
# icon, AppStream metadata and the MIME type of its project files (.esgrede).
# Included from packaging.cmake, after the install rules of the calculator.
set(ESGOTOS_REDE_ID org.esgotos.EsgotosRede)
set(ESGOTOS_REDE_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/esgotos-rede.svg)

esgotos_install_icon(${ESGOTOS_REDE_ID} ${ESGOTOS_REDE_ICON_SVG})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_REDE_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_REDE_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_REDE_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${ESGOTOS_REDE_ID}.xml)
if(TARGET esgotos-rede)
  install(TARGETS esgotos-rede RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Its files module (GDAL, dxflib, libxlsxwriter), where the program looks
  # for it; the package depends on those libraries through it.
  install(TARGETS esgotos-rede-files LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/esgotos)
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
