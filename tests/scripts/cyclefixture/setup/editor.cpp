// An editor that opens a design window, as it may.
#include "designs/picker.h"
