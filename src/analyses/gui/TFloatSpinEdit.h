#pragma once

#include <QDoubleSpinBox>

// A spin edit of floating-point values that shows each value in its shortest regional form
// ("0", "45.5") rather than with a fixed number of decimals, and reads what the user types
// with the regional decimal sign.
class TFloatSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TFloatSpinEdit(QWidget* parent = nullptr);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
};
