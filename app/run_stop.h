// The stop request of the running dump run: asked by the main thread, seen by
// the worker at every step, in its pause and while it waits for a box.
#pragma once

#include <chrono>

void reset_stop();
void request_stop();
bool stop_requested();

// Waits `time`, or less when a stop is asked.
void pause_unless_stopped(std::chrono::milliseconds time);

// The worker's side of a box that the main thread shows for it: call
// begin_wait before asking for the box, then wait_until_done; the main thread
// calls wait_done once the box is closed. A stop ends the wait as well.
void begin_wait();
void wait_until_done();
void wait_done();
