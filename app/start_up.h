// The steps of start-up, in the order start_up (app.h) runs them.
#pragma once

// Sets the C library's locale from the system language; returns the user
// interface's font face.
const char* choose_locale_and_font();
// Builds and shows the main window.
void create_main_window();
// The widgets inside the main window; called while it is the current group.
void create_components();
