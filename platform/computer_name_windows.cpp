// Windows always sets COMPUTERNAME; where it is missing the name stays absent.
#include "platform/computer_name.h"

#include <cstdlib>

const char* computer_name() { return std::getenv("COMPUTERNAME"); }
