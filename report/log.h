// The one way into the log. The window, the terminal front end and the tests
// each link their own definition.
#pragma once

// Adds `text` (absent or empty adds nothing) at the end of the log and keeps
// the end in view. Callable from any thread.
void log_append(const char* text);
