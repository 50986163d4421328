#pragma once

#include "model/TAziDataServices.h"

// Installs the implementation the data set asks; nullptr restores the built-in
// one, which answers the grouped-data confirmation with OK, "grouped" ticked
// and the suggested width (the dialog's preset state) and cancels every save
// dialog. The caller keeps ownership.
void SetDataServices(TAziDataServices* services);
TAziDataServices& DataServices();
