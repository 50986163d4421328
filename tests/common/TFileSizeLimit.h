#pragma once

#include <sys/resource.h>

// A full disk for the tests: while it lives, no file of this process may grow
// beyond `bytes`, and a write past the limit fails with "File too large"
// instead of ending the process.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};
