# The editor's drawing model: element table, geometry queries, work files and take-over, picking,
# contour analysis with its open-contour search, undo history. No Qt.
add_library(editormodel STATIC
  ${CMAKE_CURRENT_LIST_DIR}/elementtabelle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/festtabelle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geometrie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/punktraster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arbeitsdatei.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uebernahme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bogenspeicher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checkkontur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/konturanalyse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo.cpp)
target_include_directories(editormodel PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(editormodel PUBLIC workfiles zev2)
quenzel_warnings(editormodel)
