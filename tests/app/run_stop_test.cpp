#include "app/run_stop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using std::chrono::hours;

// Each wait would last an hour if the stop did not end it.
TEST(RunStop, StopEndsThePause) {
    reset_stop();
    std::thread worker([] { pause_unless_stopped(hours(1)); });
    request_stop();
    worker.join();
    EXPECT_TRUE(stop_requested());
    reset_stop();
    EXPECT_FALSE(stop_requested());
}

TEST(RunStop, PauseAfterStopReturnsAtOnce) {
    reset_stop();
    request_stop();
    pause_unless_stopped(hours(1));
    reset_stop();
}

TEST(RunStop, WaitEndsWhenDoneOrStopped) {
    for (bool by_stop : {false, true}) {
        SCOPED_TRACE(by_stop);
        reset_stop();
        begin_wait();
        std::thread worker(wait_until_done);
        if (by_stop)
            request_stop();
        else
            wait_done();
        worker.join();
    }
    reset_stop();
}

TEST(RunStop, DoneBeforeTheWaitIsKept) {
    reset_stop();
    begin_wait();
    wait_done();
    wait_until_done();
}

}  // namespace
