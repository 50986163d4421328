#pragma once

#include <QString>
#include <array>

// The six texts of a file dialog's file-information panel, in the order the
// panel shows them: the title label and title, the labels of the two counts,
// then the two counts.
struct TInfoStrings {
    enum { TitleLabel = 0, FileTitle = 1, VarLab = 2, CaseLab = 3, Vars = 4, Cases = 5 };
    std::array<QString, 6> Text;

    QString& operator[](int i) { return Text[static_cast<size_t>(i)]; }
    const QString& operator[](int i) const { return Text[static_cast<size_t>(i)]; }
    bool IsEmpty() const
    {
        for (const QString& t : Text)
            if (!t.isEmpty())
                return false;
        return true;
    }
};
