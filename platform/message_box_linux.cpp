#include "platform/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>
#include <FL/fl_utf8.h>

#include <cwchar>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    unsigned length = static_cast<unsigned>(std::wcslen(text));
    std::string out(fl_utf8fromwc(nullptr, 0, text, length) + 1, '\0');
    out.resize(fl_utf8fromwc(&out[0], static_cast<unsigned>(out.size()), text, length));
    return out;
}

struct Glyph {
    const char* label;
    Fl_Color colour;
};

Glyph glyph(BoxKind kind) {
    switch (kind) {
    case BoxKind::warning_yes_no: return {"!", FL_DARK_YELLOW};
    case BoxKind::information_ok: return {"i", FL_BLUE};
    case BoxKind::error_ok: return {"X", FL_RED};
    }
    return {"?", FL_BLUE};
}

}  // namespace

// FLTK's common dialog; the owner is not needed, the dialog is modal to the
// application.
bool message_box(void*, const wchar_t* text, const wchar_t* title, BoxKind kind) {
    Glyph g = glyph(kind);
    Fl_Widget* icon = fl_message_icon();
    icon->label(g.label);
    icon->labelcolor(g.colour);
    std::string message = utf8(text);
    fl_message_title(utf8(title).c_str());
    int answer;
    if (kind == BoxKind::warning_yes_no)
        answer = fl_choice("%s", "No", "Yes", nullptr, message.c_str());
    else
        answer = fl_choice("%s", nullptr, "OK", nullptr, message.c_str());
    icon->label(nullptr);
    return kind == BoxKind::warning_yes_no && answer == 1;
}
