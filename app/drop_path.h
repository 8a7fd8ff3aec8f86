// The dropped path taken from the text that a drop delivers.
#pragma once

#include <string>

// X11 delivers dropped files as file URI lines ("file:///a%20b\n"): each
// becomes its decoded path, several paths are joined by "\n". Text without
// a file URI line is taken unchanged; none gives "".
std::string path_from_drop(const char* text);
