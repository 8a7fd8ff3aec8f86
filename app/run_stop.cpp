#include "app/run_stop.h"

#include <condition_variable>
#include <mutex>

namespace {

std::mutex m;
std::condition_variable changed;
bool stop = false;
bool waiting = false;

}  // namespace

void reset_stop() {
    std::lock_guard<std::mutex> lock(m);
    stop = false;
}

void request_stop() {
    {
        std::lock_guard<std::mutex> lock(m);
        stop = true;
    }
    changed.notify_all();
}

bool stop_requested() {
    std::lock_guard<std::mutex> lock(m);
    return stop;
}

void pause_unless_stopped(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> lock(m);
    changed.wait_for(lock, time, [] { return stop; });
}

void begin_wait() {
    std::lock_guard<std::mutex> lock(m);
    waiting = true;
}

void wait_until_done() {
    std::unique_lock<std::mutex> lock(m);
    changed.wait(lock, [] { return stop || !waiting; });
    waiting = false;
}

void wait_done() {
    {
        std::lock_guard<std::mutex> lock(m);
        waiting = false;
    }
    changed.notify_all();
}
