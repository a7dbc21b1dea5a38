# konturpflege: the repair passes of the drawing (gap closing, short elements, flat arcs, junction
# repair, arc smoothing, joining) and the object and element commands (clipboard, scaling, mirroring,
# aligning, connecting bridge, splitting, replacing, straightening). No Qt.
add_library(konturpflege STATIC
  ${CMAKE_CURRENT_LIST_DIR}/luecken.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kurzelemente.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uebergang.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bogenglaetten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verbinden.cpp
  ${CMAKE_CURRENT_LIST_DIR}/objektablage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spiegeln.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ausrichten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verbindungssteg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/einzelelemente.cpp)
target_include_directories(konturpflege PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(konturpflege PUBLIC contourops editormodel geomlibladen zeichnungmerken zev2)
quenzel_warnings(konturpflege)
