#pragma once

#include "model/TAziCircular.h"

// "Compass Direction" (type 8): one of the 16 compass points, stored as its angle.
class TAziCompass : public TAziCircular {
public:
    explicit TAziCompass(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziCompass"); }

    // 22.5 when a three-letter point occurs, else 45 when NE, SE, SW or NW
    // occurs, else 90; stored in GroupWidth.
    double GetGroupWidth() const override;

    int GetAsInteger(int i) const override;
    void SetAsInteger(int i, int n) override;
    QString GetText(int i) const override;
    QString GetCellValue(int i) const override;
    QString GetEditText(int i) const override { return GetText(i); }
    void SetText(int i, const QString& text) override;

protected:
    void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) override;
};
