#include "app/window_icon.h"

#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

void set_window_icon(Fl_Window* window) {
    std::vector<std::unique_ptr<Fl_PNG_Image>> images;
    std::vector<const Fl_RGB_Image*> usable;
    for (int i = 0; i < window_icon_png_count; ++i) {
        const EmbeddedPng& png = window_icon_pngs[i];
        images.emplace_back(new Fl_PNG_Image(nullptr, png.data, png.size));
        if (images.back()->w() > 0) usable.push_back(images.back().get());
    }
    // The window keeps copies of the images.
    if (!usable.empty()) window->icons(usable.data(), static_cast<int>(usable.size()));
}
