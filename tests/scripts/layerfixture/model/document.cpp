// A model file that reaches up into the frame: the layer check must refuse it.
#include "model/document.h"

#include "frame/state.h"
#include "platform/text.h"
