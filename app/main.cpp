// The window program. The command line is ignored.
#include <FL/Fl.H>

#include "app/app.h"

int main() {
    start_up();
    return Fl::run();
}
