#pragma once

// Opens the desktop's region and language settings (page 1 numbers, 3 time,
// 4 date; desktops without pages open their region settings). When no
// settings program is found, explains where the formats come from.
// Returns whether a settings program was started.
bool OpenRegionalSettings(int page);
