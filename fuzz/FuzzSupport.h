#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Shared set-up of the fuzz harnesses: a private settings store, scripted
// answers to every question, and a file in a private folder that holds the
// input under the name a reader expects.
namespace FuzzSupport {

// Installs the services once per process.
void Prepare();
// Writes the input to a file with the given suffix (".azi", ".xls", ...) and
// returns its name; the same name is reused by every run.
QString InputFile(const uint8_t* data, size_t size, const char* suffix);

}  // namespace FuzzSupport
