/*
 * Lowers the soft RLIMIT_FSIZE and ignores SIGXFSZ, so an oversized write fails instead of killing
 * the process; the destructor restores both the old limit and the old handler.
 */
#include "common/TFileSizeLimit.h"

#include <csignal>

TFileSizeLimit::TFileSizeLimit(rlim_t bytes)
{
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

TFileSizeLimit::~TFileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}
