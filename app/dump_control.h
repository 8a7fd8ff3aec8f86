// What the start button, a drop and a close request do: start a dump run on
// a worker thread, refuse a second one, stop a busy one. Main thread only.
#pragma once

#include <string>

class Fl_Widget;

// Shared with the worker; guarded by the toolkit lock.
extern bool busy;
// The path of a dropped file for the next run; empty for a firmware run.
// Written only while no run is busy.
extern std::string dropped_path;

// The callback of the main window, the drop area and the start button.
void widget_callback(Fl_Widget* widget, void* data);
void start_dump();
void stop_dump();

// Stops a run that is still busy and joins the worker; registered with atexit
// at start-up, so it runs before the program's own objects go.
void end_worker_at_exit();
