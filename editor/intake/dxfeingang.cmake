# dxfeingang: the windows of the DXF import and output (information box, open dialog, par.dat, the
# import box form377, the save dialog). Qt.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(dxfeingang STATIC ${CMAKE_CURRENT_LIST_DIR}/dxfeingang.cpp)
target_include_directories(dxfeingang PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(dxfeingang PUBLIC Qt6::Widgets editormodel workfiles PRIVATE dxfimport platformui platformprocess)
quenzel_warnings(dxfeingang)
