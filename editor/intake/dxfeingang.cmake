# dxfeingang: entry of the DXF import (information box, open dialog, par.dat, the loader's start).
# Qt. Included by the build of the main window, its first user.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(dxfeingang STATIC ${CMAKE_CURRENT_LIST_DIR}/dxfeingang.cpp)
target_include_directories(dxfeingang PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(dxfeingang PUBLIC Qt6::Widgets editormodel workfiles PRIVATE platformui platformprocess)
quenzel_warnings(dxfeingang)
