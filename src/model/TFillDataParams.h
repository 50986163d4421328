#pragma once

#include <QString>
#include <cstdint>

// The kinds of fill (the byte stored in TFillDataParams::Kind); 4 is not used.
enum TFillKind : std::uint8_t {
    fkIdentical = 0,
    fkIncrementing = 1,
    fkRandom = 2,
    fkVonMisesRandom = 3,
    fkDateByDay = 5,
    fkDateByWeekday = 6,
    fkDateByMonth = 7,
    fkDateByYear = 8,
};

// The parameters of one fill, set by the Fill dialog and passed by value to
// the data set's Fill. The texts are in the value's user form (regional
// numbers, time and date formats, day, month and compass names) and have been
// checked by the dialog for the variable's type.
struct TFillDataParams {
    std::uint8_t Kind = fkIdentical;
    // Index of the variable, from 1.
    std::int32_t Variable = 0;
    // First and last case to fill; nothing is filled when EndRow < StartRow.
    std::int32_t StartRow = 1;
    std::int32_t EndRow = 0;
    // Number of cases (EndRow = StartRow + Count - 1).
    std::int32_t Count = 0;
    // Identical: the value; incrementing and date kinds: the start value;
    // random: the minimum; von Mises: the mean direction in degrees.
    QString StartText;
    // Incrementing and date kinds: the increment; random: the maximum; von
    // Mises: the concentration; "0" for identical.
    QString SecondText = QStringLiteral("0");
};
