// The window program. main() is start_up() then Fl::run(); a test probe that
// runs inside the program installs its timeouts or handlers in between and
// reads the objects below on the main thread, where the toolkit lock is held.
#pragma once

#include "app/dump_control.h"
#include "app/log_view.h"

class Fl_Button;
class Fl_Double_Window;
class Fl_DropFileGroup;

// Everything before the event loop: locale and font, look, the main window
// with its widgets (shown), the toolkit lock, the banner in the log.
void start_up();

// Created once by start_up and never destroyed. Besides these: busy
// (dump_control.h) and log_buffer (log_view.h), whose text from the worker
// arrives within a frame of its log_append, a few frames during a burst.
extern Fl_Double_Window* main_window;
extern Fl_DropFileGroup* drop_area;
extern Fl_Button* start_button;
