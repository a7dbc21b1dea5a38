# The layout program's window, its dialogs and preview, and the program VEL2b. The layout tools and
# the shape dialogs that the window calls live in layout/tools.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(layoutwindow STATIC form16.cpp form22.cpp form221.cpp vorschau.cpp)
set_target_properties(layoutwindow PROPERTIES AUTOMOC ON)
target_link_libraries(layoutwindow PUBLIC layoutcore textwerkzeuge formdialoge platformservices platformui platformprocess
                                          Qt6::Widgets)
quenzel_warnings(layoutwindow)

add_executable(VEL2b main.cpp)
target_link_libraries(VEL2b PRIVATE layoutwindow platformnetz)
quenzel_warnings(VEL2b)
