#pragma once

#include <QDialog>

class QRadioButton;
class QSpinBox;
class QGroupBox;
class QLabel;

// Asks what Insert or Delete Row/Column works on when the data editor has no
// whole rows or columns selected: rows or columns (InsertType), at the cursor
// or at the end (InsertWhere), and how many (NumAdd, default 1).
class TInsDelRowColDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInsDelRowColDlg(bool deleting, QWidget* parent = nullptr);

    bool Rows() const;
    bool AtEnd() const;
    int Count() const;
    void SetRows(bool rows);
    void SetAtEnd(bool atEnd);
    void SetCount(int n);

    QRadioButton* RowsButton() const { return rows_; }
    QRadioButton* ColumnsButton() const { return cols_; }
    QRadioButton* AtCursorButton() const { return atCursor_; }
    QRadioButton* AtEndButton() const { return atEnd_; }
    QSpinBox* NumAdd() const { return numAdd_; }
    QLabel* CountLabel() const { return countLabel_; }
    QGroupBox* ActionGroup() const { return actionGroup_; }

private:
    QRadioButton *rows_, *cols_, *atCursor_, *atEnd_;
    QSpinBox* numAdd_;
    QLabel* countLabel_;
    QGroupBox* actionGroup_;
};
