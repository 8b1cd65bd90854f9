# The windows (Qt Widgets) and the program.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
set(CMAKE_AUTOMOC ON)

add_library(esgotos_ui STATIC
  numeric/dialogs.cpp
  shell/app_icon.cpp
  shell/application.cpp
  shell/display_check.cpp
  shell/bit_btn.cpp
  shell/controls.cpp
  shell/event_hooks.cpp
  shell/fonts.cpp
  shell/form.cpp
  shell/glyphs.cpp
  shell/navigation.cpp
  shell/pixel_glyphs.cpp
  shell/program_end.cpp
  shell/radio_button.cpp
  shell/start.cpp
  shell/status_bar.cpp
  shell/system_separators.cpp
  shell/window_operations.cpp
  segment/_Esgotos.cpp
  flow_depth/_Tirante.cpp
  aux_windows/_Diametros.cpp
  aux_windows/_Aviso.cpp
)
target_include_directories(esgotos_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(esgotos_ui PUBLIC esgotos_core Qt6::Widgets)

# The application icon at each size, rendered from the SVG at build time: the
# windows load a small PNG instead of rendering the SVG (and its text) at start.
# The same files are installed into the icon theme.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ESGOTOS_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/esgotos.svg CACHE INTERNAL "")
set(ESGOTOS_ICON_SIZES 16 24 32 48 64 128 256 CACHE INTERNAL "")
set(ESGOTOS_ICON_DIR ${CMAKE_BINARY_DIR}/icons CACHE INTERNAL "")
set(ESGOTOS_ICON_PNGS)
foreach(size ${ESGOTOS_ICON_SIZES})
  set(png ${ESGOTOS_ICON_DIR}/${size}/org.esgotos.Esgotos.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ESGOTOS_ICON_DIR}/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${ESGOTOS_ICON_SVG} -o ${png}
    DEPENDS ${ESGOTOS_ICON_SVG}
    VERBATIM)
  list(APPEND ESGOTOS_ICON_PNGS ${png})
endforeach()
qt_add_resources(esgotos_ui "app_icon" PREFIX "/icons"
  BASE ${ESGOTOS_ICON_DIR} FILES ${ESGOTOS_ICON_PNGS})

add_executable(esgotos shell/main.cpp)
target_link_libraries(esgotos PRIVATE esgotos_ui)

# Renders every window to a PNG file, without a display.
add_executable(esgotos-screenshots shell/screenshots.cpp)
target_link_libraries(esgotos-screenshots PRIVATE esgotos_ui)
