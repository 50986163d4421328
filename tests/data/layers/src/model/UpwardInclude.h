#pragma once

// A model header that reaches up into the main window: the layer check must refuse it.
#include "shell/gui/TAziFrame.h"
