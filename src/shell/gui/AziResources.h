#pragma once

// Registers the bundled help pages, icons and logo (":/help", ":/icons",
// ":/images"). Safe to call more than once.
void InitAziResources();
