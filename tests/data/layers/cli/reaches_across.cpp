// The command line borrowing from the window program: the layer check must name it.
#include "ui/main_window.h"
