#include "app/log_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Window.H>

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>

#include "report/log.h"

LogDisplay* log_display = nullptr;
Fl_Text_Buffer* log_buffer = nullptr;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double frame_seconds = 1.0 / 60;

std::thread::id main_thread;
// Guarded by the toolkit lock.
std::string pending;
bool frame_requested = false;
bool muted = false;
Clock::time_point last_frame;

// Puts the pending text at the end of the buffer; when it started a new
// display line, brings the end into view and returns true.
bool flush_pending() {
    if (pending.empty()) return false;
    int before = log_display->display_lines();
    log_buffer->insert(log_buffer->length(), pending.c_str());
    pending.clear();
    log_display->insert_position(log_buffer->length());
    int after = log_display->display_lines();
    log_display->redraw();
    if (after != before) {
        log_display->scroll(after, 0);
        log_display->window()->redraw();
    }
    return after != before;
}

void frame_due(void*) {
    frame_requested = false;
    last_frame = Clock::now();
    flush_pending();
}

void schedule_frame(void*) {
    double since = std::chrono::duration<double>(Clock::now() - last_frame).count();
    Fl::add_timeout(since < frame_seconds ? frame_seconds - since : 0.0, frame_due);
}

}  // namespace

LogDisplay::LogDisplay(int x, int y, int w, int h) : Fl_Text_Display(x, y, w, h) {
    for (Fl_Scrollbar* bar : {mVScrollBar, mHScrollBar}) {
        bar->slider(FL_THIN_UP_BOX);
        bar->color(0x66666600, 0x66666600);
    }
}

void create_log_view(int x, int y, int w, int h) {
    main_thread = std::this_thread::get_id();
    log_display = new LogDisplay(x, y, w, h);
    log_buffer = new Fl_Text_Buffer();
    log_display->box(FL_THIN_DOWN_BOX);
    log_display->color(FL_BLACK);
    log_display->textfont(FL_COURIER);
    log_display->textsize(11);
    log_display->textcolor(FL_GREEN);
    log_display->buffer(log_buffer);
    log_display->scrollbar_width(9);
    log_display->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 2);
}

void log_append(const char* text) {
    Fl::lock();
    if (text && *text && !muted) {
        pending += text;
        if (std::this_thread::get_id() == main_thread) {
            if (flush_pending()) Fl::flush();
        } else if (!frame_requested) {
            frame_requested = true;
            Fl::awake(schedule_frame);
        }
    }
    Fl::unlock();
}

void log_mute(bool m) { muted = m; }

void log_clear() {
    if (muted) return;
    pending.clear();
    log_buffer->remove(0, log_buffer->length());
}

int log_save(const char* path) {
    if (muted) return 1;
    flush_pending();
    return log_buffer->savefile(path);
}
