# Installation (program, batch command, desktop entry, AppStream metadata,
# icon) and the Debian package built with CPack.
include(GNUInstallDirs)

set(ESGOTOS_APP_ID org.esgotos.Esgotos)

# The icon sizes are rendered at build time (icons.cmake).
esgotos_install_icon(${ESGOTOS_APP_ID} ${CMAKE_CURRENT_LIST_DIR}/esgotos.svg)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(program esgotos esgotos-calc)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# esgotos-calc's modules (Qt; GDAL for drawings), where the program looks
# for them; the package depends on their libraries through them.
foreach(module esgotos-calc-qt esgotos-calc-gis)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/esgotos)
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/network_window.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME esgotos)
set(CPACK_PACKAGE_VENDOR "Equipe Esgotos")
set(CPACK_PACKAGE_CONTACT "Equipe Esgotos <esgotos@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dimensionamento hidráulico de um trecho de rede de esgoto")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Dimensionamento hidráulico de um trecho de rede de esgoto
 Calculadora para engenheiros sanitaristas: vazão de projeto, declividades,
 cotas de fundo e recobrimento de um trecho entre dois poços de visita,
 velocidade pela fórmula de Macedo, diâmetro e tirante de um tubo circular
 parcialmente cheio, e escolha de diâmetro comercial. Inclui esgotos-calc,
 para cálculos em lote na linha de comando, e esgotos-rede, janela de
 dimensionamento de uma rede inteira com perfil longitudinal e relatório.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Dependencies from the shared libraries the programs link against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are laid out for Liberation Sans: other families clip captions.
# The network profile and report are drawn in DejaVu Sans. The network
# window's standard dialogs and buttons speak the system's language through
# Qt's own translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The metadata validators and a check of the Debian package itself.
if(ESGOTOS_BUILD_TESTS AND NOT ESGOTOS_SANITIZE)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  add_test(NAME packaging.desktop_entry_valid
           COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_APP_ID}.desktop)
  add_test(NAME packaging.metainfo_valid
           COMMAND ${APPSTREAMCLI} validate --no-net --explain
                   ${CMAKE_CURRENT_LIST_DIR}/${ESGOTOS_APP_ID}.metainfo.xml)
  add_test(NAME packaging.debian_package
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_deb.sh ${CMAKE_BINARY_DIR})
endif()
