// The program icon at several sizes, embedded in the program as PNG files.
#pragma once

class Fl_Window;

struct EmbeddedPng {
    const unsigned char* data;
    int size;
};

extern const EmbeddedPng window_icon_pngs[];
extern const int window_icon_png_count;

// Gives `window` the icon; an image that cannot be decoded is left out.
void set_window_icon(Fl_Window* window);
