#pragma once

#include <QDialog>
#include <memory>

#include "io/TTextImportOptions.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TAzi2Dat;
class TImportReader;

// The import preview: shows up to "Max. preview rows" rows of a foreign file in
// a read-only grid and lets the user choose where the column names come from,
// the sheet, and for text files the delimiter, quote character and decimal
// point. Its choices are kept in section "ImportExport" when it closes with OK.
// Transfer(nullptr) fills the preview; Transfer(data) imports every row.
class TImportPreview : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 34000;

    TImportPreview(QWidget* owner, int format, const QString& fileName);
    ~TImportPreview() override;

    int Format() const { return format_; }
    const QString& FileName() const { return fileName_; }

    // nullptr: fills the preview grid; a data set: imports all rows into it.
    // Errors (EImportError) are passed on to the caller.
    void Transfer(TAzi2Dat* data);
    // The Update Preview buttons: Transfer(nullptr), errors shown.
    void RefillGrid();

    // The text options chosen in the dialog.
    TTextImportOptions TextOptions() const;

    // Controls, named as in the settings.
    QButtonGroup* ColumnNamesChoice = nullptr;
    QSpinBox* NamesRow = nullptr;
    QButtonGroup* TextColumnNamesChoice = nullptr;
    QComboBox* SSPage = nullptr;
    QSpinBox* MaxPreview = nullptr;
    QPushButton* UpdatePrevBtn = nullptr;
    QPushButton* Button1 = nullptr;
    QButtonGroup* FieldDelim = nullptr;
    QLineEdit* OtherDelim = nullptr;
    QComboBox* QuoteChar = nullptr;
    QComboBox* DecimalPoint = nullptr;
    QLabel* RowsLabel = nullptr;
    QLabel* ColsLabel = nullptr;
    QLabel* FileTypeLabel = nullptr;
    QTableWidget* DataGrid2 = nullptr;
    QTabWidget* Pages = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildControls();
    void ReadSettings();
    void WriteSettings() const;
    std::unique_ptr<TImportReader> OpenReader();
    void FillSheetList(const TImportReader& reader);

    int format_;
    QString fileName_;
    bool sheetListFilled_ = false;
    QGroupBox* namesGroup_ = nullptr;
    QGroupBox* textNamesGroup_ = nullptr;
};
