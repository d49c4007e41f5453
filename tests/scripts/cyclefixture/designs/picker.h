#pragma once
// A design window that reaches back into the editor that opens it: with the
// include below, the two folders include each other.
#include "setup/editor.h"
