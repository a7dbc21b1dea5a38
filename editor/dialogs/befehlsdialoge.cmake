# befehlsdialoge: the dialogs of the editor's mouse commands (Qt). Included by the build of the main
# window, their first user.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(befehlsdialoge STATIC ${CMAKE_CURRENT_LIST_DIR}/befehlsdialoge.cpp)
target_include_directories(befehlsdialoge PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(befehlsdialoge PUBLIC Qt6::Widgets editormodel befehlszustand
                      PRIVATE konturpflege workfiles platformui zev2)
quenzel_warnings(befehlsdialoge)
