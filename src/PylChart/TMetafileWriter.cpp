/*
 * Gives out metafile object handles the way a reader assigns them, always the lowest free slot,
 * and tracks the table size the file must declare.
 */
#include "PylChart/TMetafileWriter.h"

int TMetafileWriter::AllocateHandle(int first)
{
    int h = first;
    while (h < used_.size() && used_[h])
        ++h;
    if (h >= used_.size())
        used_.resize(h + 1, false);
    used_[h] = true;
    tableSize_ = std::max(tableSize_, h + 1);
    return h;
}

void TMetafileWriter::FreeHandle(int handle)
{
    if (handle >= 0 && handle < used_.size())
        used_[handle] = false;
}
