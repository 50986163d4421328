#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;

// The "Data Format" dialog of the worksheets: decimal places (0 to 10), the
// choice to include seconds in times, and buttons that open the region
// settings at their number, time and date formats.
class TDataFormat : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65010;

    explicit TDataFormat(QWidget* parent = nullptr);

    int Decimals() const;
    void SetDecimals(int n);
    bool IncludeSeconds() const;
    void SetIncludeSeconds(bool on);
    // Worksheets without time cells leave the seconds box out.
    void SetShowSecondsVisible(bool visible);

    QSpinBox* DecimalEdit() const { return FDecimalEdit; }
    QCheckBox* InclSeconds() const { return FInclSeconds; }

private:
    QSpinBox* FDecimalEdit;
    QCheckBox* FInclSeconds;
    QPushButton* FNumbers;
    QPushButton* FTime;
    QPushButton* FDate;
};
