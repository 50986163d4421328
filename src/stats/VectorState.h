#pragma once

// Clears the upper halves of the AVX registers (vzeroupper) when the processor
// has them. Code elsewhere in the process (the GUI toolkit, the libraries it
// loads) can leave them dirty; every plain SSE instruction of the statistics
// loops then waits on the register it merges into, which chains the
// iterations of a loop together and makes it several times slower. The
// halves hold no values across calls, so clearing them changes no result.
void ClearUpperVectorState();
