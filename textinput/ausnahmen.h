// The exception list of base-line mode: the characters that stay at the common reference.
#pragma once

#include <string>

namespace textinput {

// The list a start with no stored list begins with, and the second preset of the exception dialog.
inline const std::string standardausnahmen = "gjpqyQ+-*/";
inline const std::string erweiterteausnahmen = "fgjpqyFQ+-*/";

// Reads the list from stegm.dat (Windows-1252 bytes): the line after a line worth 10000; empty when
// the file holds fewer than 3 bytes or no such line. Read errors end the reading silently.
std::string getausnahme(const std::string& programmordner);

} // namespace textinput
