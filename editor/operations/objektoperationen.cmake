# objektoperationen: the element and object operations of the editor's mouse commands (no Qt).
# Included by the build of the main window, their first user.
add_library(objektoperationen STATIC ${CMAKE_CURRENT_LIST_DIR}/objektoperationen.cpp)
target_include_directories(objektoperationen PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(objektoperationen PUBLIC editormodel PRIVATE contourops zeichnungmerken)
quenzel_warnings(objektoperationen)
