#pragma once

#include <exception>

// Ends the running operation without any message. Every clean-up path restores
// the busy state, status text and progress on the way out; the event loop (or
// the command-line driver) swallows it.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};
