#pragma once

#include "PylChart/TPylHistChart.h"

// The histogram chart of the graph window: a histogram that knows the type
// code of the variable it plots.
class TAziHistChart : public TPylHistChart {
public:
    TAziHistChart();

    // Type code of the plotted variable (1 angles .. 10 linear, 0 none).
    quint8 VarType() const { return varType_; }
    void SetVarType(quint8 v) { varType_ = v; }

    void SaveToStream(QDataStream& stream, bool withData) const override;
    void LoadFromStream(QDataStream& stream, bool withData) override;

private:
    quint8 varType_ = 0;
};
