#include "stats/EAziInvalidMWWRAll.h"

#include <cstdio>
#include <string>

namespace {

std::string message(double resultant)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", resultant);
    return std::string(
               "The overall R for the uniform scores of the Mardia-Watson-Wheeler test "
               "equals ") +
           text +
           ", not 0. This indicates a problem with the calculations.\r\n\r\nPlease report this "
           "to the authors (using the \"Report\" button). Thank you";
}

}  // namespace

EAziInvalidMWWRAll::EAziInvalidMWWRAll(double resultant)
    : EAziStatsError(message(resultant)), fResultant(resultant)
{
}
