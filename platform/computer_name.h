// The computer's name for the profile line and the output file names.
#pragma once

// COMPUTERNAME from the environment; where that is unset, the host name when
// the system has one; otherwise null. Valid for the life of the program.
const char* computer_name();
