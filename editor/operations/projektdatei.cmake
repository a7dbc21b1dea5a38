# projektdatei: saving, opening and adding projects (drawings in the work-file layout). No Qt.
add_library(projektdatei STATIC ${CMAKE_CURRENT_LIST_DIR}/projektdatei.cpp)
target_include_directories(projektdatei PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(projektdatei PUBLIC editormodel zeichnungmerken)
quenzel_warnings(projektdatei)
