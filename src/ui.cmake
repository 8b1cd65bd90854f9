# The windows (Qt Widgets) and the program.
find_package(Qt6 REQUIRED COMPONENTS Widgets Svg)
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
target_link_libraries(esgotos_ui PUBLIC esgotos_core Qt6::Widgets Qt6::Svg)
qt_add_resources(esgotos_ui "app_icon" PREFIX "/icons"
  BASE ${CMAKE_SOURCE_DIR}/packaging FILES ${CMAKE_SOURCE_DIR}/packaging/esgotos.svg)

add_executable(esgotos shell/main.cpp)
target_link_libraries(esgotos PRIVATE esgotos_ui)

# Renders every window to a PNG file, without a display.
add_executable(esgotos-screenshots shell/screenshots.cpp)
target_link_libraries(esgotos-screenshots PRIVATE esgotos_ui)
