#include "stats/TPairwiseMatrix.h"

#include <stdexcept>

void TPairwiseMatrix::SetSize(int rows, int columns, int pages)
{
    if (columns < 0)
        columns = rows;
    if (rows < 0 || pages < 0)
        throw std::invalid_argument("TPairwiseMatrix::SetSize: negative size");
    fRows = rows;
    fColumns = columns;
    fPages = pages;
    const std::size_t cells = static_cast<std::size_t>(rows) * columns * pages;
    fStatistic.assign(cells, 0.0);
    fP.assign(cells, 0.0);
    fPText.assign(cells, std::string());
    fWarning.assign(cells, 0);
    fFilled.assign(cells, 0);
    // Mirrored entries write row labels into columns and back, so both lists cover both sizes.
    const int labels = rows > columns ? rows : columns;
    fRowLabels.assign(labels, std::string());
    fColumnLabels.assign(labels, std::string());
    fPageLabels.assign(pages, std::string());
}

std::size_t TPairwiseMatrix::Index(int row, int column, int page) const
{
    if (row < 0 || row >= fRows || column < 0 || column >= fColumns || page < 0 || page >= fPages)
        throw std::out_of_range("TPairwiseMatrix: index outside the grid");
    return (static_cast<std::size_t>(page) * fRows + row) * fColumns + column;
}

void TPairwiseMatrix::Write(int row, int column, int page, double statistic, double p,
                            const std::string& pText, bool warning)
{
    const std::size_t i = Index(row, column, page);
    fStatistic[i] = statistic;
    fP[i] = p;
    fPText[i] = pText;
    fWarning[i] = warning;
    fFilled[i] = 1;
}

void TPairwiseMatrix::SetEntry(int row, int column, int page, double statistic, double p,
                               const std::string& pText, bool warning, const std::string& rowLabel,
                               const std::string& columnLabel, const std::string& pageLabel)
{
    Write(row, column, page, statistic, p, pText, warning);
    fRowLabels[row] = rowLabel;
    fColumnLabels[column] = columnLabel;
    fPageLabels[page] = pageLabel;
    if (fSymmetric) {
        Write(column, row, page, statistic, p, pText, warning);
        fRowLabels[column] = columnLabel;
        fColumnLabels[row] = rowLabel;
    }
}

bool TPairwiseMatrix::HasEntry(int row, int column, int page) const
{
    return fFilled[Index(row, column, page)] != 0;
}

double TPairwiseMatrix::Statistic(int row, int column, int page) const
{
    return fStatistic[Index(row, column, page)];
}

double TPairwiseMatrix::P(int row, int column, int page) const
{
    return fP[Index(row, column, page)];
}

const std::string& TPairwiseMatrix::PText(int row, int column, int page) const
{
    return fPText[Index(row, column, page)];
}

bool TPairwiseMatrix::Warning(int row, int column, int page) const
{
    return fWarning[Index(row, column, page)] != 0;
}
