// Replacing a file in one step: a temporary file in the target's folder is
// written in full, flushed, then moved over the target.
#include "platform/file_write.h"

#include <windows.h>

#include <cwchar>

namespace {

constexpr int kMaxPath = 4096;

// Paths come in the ANSI code page, as the C runtime's fopen takes them.
bool to_wide(const char* path, wchar_t (&out)[kMaxPath]) {
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path, -1, out, kMaxPath) > 0;
}

bool write_all(HANDLE h, const uint8_t* data, uint32_t size) {
    while (size > 0) {
        DWORD n = 0;
        if (!WriteFile(h, data, size, &n, nullptr) || n == 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// Creates a new temporary file next to `path`; its name goes to `temp`.
HANDLE create_temp(const wchar_t* path, wchar_t (&temp)[kMaxPath]) {
    for (unsigned i = 0; i < 100; ++i) {
        const int n = std::swprintf(temp, kMaxPath, L"%ls.%lu-%u.tmp", path,
                                    static_cast<unsigned long>(GetCurrentProcessId()), i);
        if (n <= 0) return INVALID_HANDLE_VALUE;
        HANDLE h = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool write_file_replacing(const char* path, const void* data, uint32_t size) {
    wchar_t wide[kMaxPath];
    wchar_t temp[kMaxPath];
    if (!to_wide(path, wide)) return false;
    HANDLE h = create_temp(wide, temp);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = write_all(h, static_cast<const uint8_t*>(data), size) && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    ok = ok && MoveFileExW(temp, wide, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temp);
    return ok;
}
