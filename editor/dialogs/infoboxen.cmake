# infoboxen: the Info, Shop and examples boxes of the editor (Qt).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(infoboxen STATIC ${CMAKE_CURRENT_LIST_DIR}/infoboxen.cpp)
target_include_directories(infoboxen PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(infoboxen PUBLIC Qt6::Widgets workfiles PRIVATE dateidienste platformservices platformui)
quenzel_warnings(infoboxen)
