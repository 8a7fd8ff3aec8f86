#include "platform/computer_name.h"

#include <unistd.h>

#include <cstdlib>

namespace {

// The host name, read once; null when the system has none.
const char* host_name() {
    static char name[256] = {};
    static const bool known = gethostname(name, sizeof name - 1) == 0 && name[0] != '\0';
    return known ? name : nullptr;
}

}  // namespace

const char* computer_name() {
    const char* name = std::getenv("COMPUTERNAME");
    return name ? name : host_name();
}
