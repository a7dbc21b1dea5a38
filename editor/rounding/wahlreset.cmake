# wahlreset: the reset of the main window's interaction state (no Qt).
add_library(wahlreset STATIC ${CMAKE_CURRENT_LIST_DIR}/wahlreset.cpp)
target_include_directories(wahlreset PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(wahlreset PUBLIC editormodel befehlszustand)
quenzel_warnings(wahlreset)

