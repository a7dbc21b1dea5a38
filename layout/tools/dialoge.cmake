# The twenty text-shape dialogs of the layout window, drawn with Qt.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(formdialoge STATIC formdialog.cpp)
set_target_properties(formdialoge PROPERTIES AUTOMOC ON)
target_link_libraries(formdialoge PUBLIC textwerkzeuge platformui Qt6::Widgets)
quenzel_warnings(formdialoge)
