// A log_append for tests: keeps every appended text as one piece.
#pragma once

#include <string>
#include <vector>

// The pieces appended since the last take, in order; empties the capture.
std::vector<std::string> take_log_pieces();

// The text appended since the last take, left in the capture.
std::string log_text();
