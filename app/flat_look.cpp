#include "app/flat_look.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <initializer_list>

namespace {

Fl_Color raised_edge(Fl_Color c) { return fl_color_average(c, FL_WHITE, 0.67f); }
Fl_Color sunken_edge(Fl_Color c) { return fl_color_average(c, FL_BLACK, 0.67f); }

// Fl::set_box_color greys the colour out for inactive widgets.
void outline(int x, int y, int w, int h, Fl_Color c) {
    Fl::set_box_color(c);
    fl_rect(x, y, w, h);
}

void fill_and_outline(int x, int y, int w, int h, Fl_Color fill, Fl_Color edge) {
    Fl::set_box_color(fill);
    fl_rectf(x, y, w, h);
    outline(x, y, w, h, edge);
}

void raised_box(int x, int y, int w, int h, Fl_Color c) { fill_and_outline(x, y, w, h, c, raised_edge(c)); }
void sunken_box(int x, int y, int w, int h, Fl_Color c) { fill_and_outline(x, y, w, h, c, sunken_edge(c)); }
void raised_frame(int x, int y, int w, int h, Fl_Color c) { outline(x, y, w, h, raised_edge(c)); }
void sunken_frame(int x, int y, int w, int h, Fl_Color c) { outline(x, y, w, h, sunken_edge(c)); }

}  // namespace

void use_flat_boxes() {
    for (Fl_Boxtype box : {FL_UP_BOX, FL_THIN_UP_BOX, FL_ROUND_UP_BOX})
        Fl::set_boxtype(box, raised_box, 1, 1, 2, 2);
    for (Fl_Boxtype box : {FL_DOWN_BOX, FL_THIN_DOWN_BOX, FL_ROUND_DOWN_BOX})
        Fl::set_boxtype(box, sunken_box, 1, 1, 2, 2);
    for (Fl_Boxtype box : {FL_UP_FRAME, FL_THIN_UP_FRAME})
        Fl::set_boxtype(box, raised_frame, 1, 1, 2, 2);
    for (Fl_Boxtype box : {FL_DOWN_FRAME, FL_THIN_DOWN_FRAME})
        Fl::set_boxtype(box, sunken_frame, 1, 1, 2, 2);
}
