#pragma once
// A frame header that includes the model, as it may.
#include "model/document.h"
