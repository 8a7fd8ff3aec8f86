#include "platform/message_box.h"

#include <windows.h>

namespace {

UINT box_style(BoxKind kind) {
    switch (kind) {
    case BoxKind::warning_yes_no: return MB_ICONWARNING | MB_YESNO;
    case BoxKind::information_ok: return MB_ICONINFORMATION | MB_OK;
    case BoxKind::error_ok: return MB_ICONERROR | MB_OK;
    }
    return MB_ICONERROR | MB_OK;
}

}  // namespace

bool message_box(void* owner, const wchar_t* text, const wchar_t* title, BoxKind kind) {
    return MessageBoxW(static_cast<HWND>(owner), text, title, box_style(kind)) == IDYES;
}
