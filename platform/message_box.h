// Modal message boxes owned by the main window. Main thread only.
#pragma once

enum class BoxKind { warning_yes_no, information_ok, error_ok };

// Shows the box and returns once it is closed; true when the answer was Yes.
// `owner` is the main window's native handle (an HWND on Windows).
bool message_box(void* owner, const wchar_t* text, const wchar_t* title, BoxKind kind);
