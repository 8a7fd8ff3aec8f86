// Replacing a file in one step: a temporary file in the target's folder is
// written in full, flushed, then moved over the target.
#include "platform/file_write.h"

#include <windows.h>

#include <cwchar>

namespace {

constexpr DWORD kMaxPath = 4096;

// The full path in the "\\?\" form, so paths past MAX_PATH work too. Paths
// come in the ANSI code page, as the C runtime's fopen takes them.
bool long_full_path(const char* path, wchar_t (&out)[kMaxPath]) {
    wchar_t wide[kMaxPath];
    wchar_t full[kMaxPath];
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path, -1, wide, kMaxPath) <= 0) return false;
    const DWORD n = GetFullPathNameW(wide, kMaxPath, full, nullptr);
    if (n == 0 || n >= kMaxPath) return false;
    int written;
    if (std::wcsncmp(full, L"\\\\?\\", 4) == 0 || std::wcsncmp(full, L"\\\\.\\", 4) == 0)
        written = std::swprintf(out, kMaxPath, L"%ls", full);
    else if (std::wcsncmp(full, L"\\\\", 2) == 0)
        written = std::swprintf(out, kMaxPath, L"\\\\?\\UNC\\%ls", full + 2);
    else
        written = std::swprintf(out, kMaxPath, L"\\\\?\\%ls", full);
    return written > 0;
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

// Creates a new temporary file in the folder of `path`, under a short name
// (the target's own name may already be as long as a name can be).
HANDLE create_temp(const wchar_t* path, wchar_t (&temp)[kMaxPath]) {
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    if (!slash) return INVALID_HANDLE_VALUE;
    const int folder = static_cast<int>(slash - path);
    for (unsigned i = 0; i < 100; ++i) {
        const int n = std::swprintf(temp, kMaxPath, L"%.*ls\\~biosdump-%lu-%u.tmp", folder, path,
                                    static_cast<unsigned long>(GetCurrentProcessId()), i);
        if (n <= 0) return INVALID_HANDLE_VALUE;
        HANDLE h = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool write_file_replacing(const char* path, const void* data, uint32_t size) {
    wchar_t target[kMaxPath];
    wchar_t temp[kMaxPath];
    if (!long_full_path(path, target)) return false;
    HANDLE h = create_temp(target, temp);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = write_all(h, static_cast<const uint8_t*>(data), size) && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    ok = ok && MoveFileExW(temp, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temp);
    return ok;
}
