// Replacing a file in one step: a temporary file in the target's folder is
// written in full, then renamed over the target.
#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool write_all(int fd, const uint8_t* data, uint32_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= uint32_t(n);
    }
    return true;
}

// An existing file keeps its permissions; a new one gets what creating it
// directly would have given.
mode_t file_mode(const char* path) {
    struct stat st;
    if (stat(path, &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A temporary name in the target's folder, short enough that any file name
// the folder allows can be replaced.
bool temp_template(const char* path, char* out, size_t size) {
    const char* slash = std::strrchr(path, '/');
    const int folder = slash ? int(slash - path + 1) : 0;
    const int n = std::snprintf(out, size, "%.*s.biosdump-XXXXXX", folder, path);
    return n > 0 && size_t(n) < size;
}

}  // namespace

bool write_file_replacing(const char* path, const void* data, uint32_t size) {
    char temp[4096];
    if (!temp_template(path, temp, sizeof temp)) return false;
    const int fd = mkstemp(temp);
    if (fd < 0) return false;
    bool ok = fchmod(fd, file_mode(path)) == 0 &&
              write_all(fd, static_cast<const uint8_t*>(data), size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp, path) == 0;
    if (!ok) unlink(temp);
    return ok;
}
