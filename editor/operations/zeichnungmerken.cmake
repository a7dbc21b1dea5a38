# zeichnungmerken: the merge store of the drawing (set aside, merge back beside). No Qt.
add_library(zeichnungmerken STATIC ${CMAKE_CURRENT_LIST_DIR}/zeichnungmerken.cpp)
target_include_directories(zeichnungmerken PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zeichnungmerken PUBLIC editormodel)
quenzel_warnings(zeichnungmerken)
