#pragma once

#include "model/TAziFileServices.h"

// Installs the implementation the data-file writer asks; nullptr restores the
// built-in one, which answers every dialog with its preset state and OK (the
// version-1 kind dialog: the first enabled kind). The caller keeps ownership.
void SetFileServices(TAziFileServices* services);
TAziFileServices& FileServices();
