#pragma once

// The grid of results of one multisample or correlation analysis: rows × columns × pages of a
// statistic, its p (or a marker), its p text and a warning flag, with row, column and page labels.
// Indices count from 0. When symmetric (the default), every entry written at [row, column] is also
// written at [column, row], so a pairwise analysis fills both triangles and leaves the diagonal
// empty.

#include <string>
#include <vector>

class TPairwiseMatrix {
public:
    TPairwiseMatrix() = default;

    // Dimensions the grid and clears it; columns < 0 means as many columns as rows.
    void SetSize(int rows, int columns = -1, int pages = 1);

    int Rows() const { return fRows; }
    int Columns() const { return fColumns; }
    int Pages() const { return fPages; }

    bool Symmetric() const { return fSymmetric; }
    void SetSymmetric(bool symmetric) { fSymmetric = symmetric; }

    // Writes one entry with its labels (and the mirrored one when symmetric). p is the
    // result's probability: −999 or −998 for the markers, −1 when pText holds the result.
    // Throws std::out_of_range for an index outside the grid.
    void SetEntry(int row, int column, int page, double statistic, double p,
                  const std::string& pText, bool warning, const std::string& rowLabel,
                  const std::string& columnLabel, const std::string& pageLabel);

    bool HasEntry(int row, int column, int page = 0) const;
    double Statistic(int row, int column, int page = 0) const;
    double P(int row, int column, int page = 0) const;
    const std::string& PText(int row, int column, int page = 0) const;
    bool Warning(int row, int column, int page = 0) const;

    const std::string& RowLabel(int row) const { return fRowLabels.at(row); }
    const std::string& ColumnLabel(int column) const { return fColumnLabels.at(column); }
    const std::string& PageLabel(int page) const { return fPageLabels.at(page); }

private:
    std::size_t Index(int row, int column, int page) const;
    void Write(int row, int column, int page, double statistic, double p, const std::string& pText,
               bool warning);

    int fRows = 0;
    int fColumns = 0;
    int fPages = 0;
    bool fSymmetric = true;
    std::vector<double> fStatistic;
    std::vector<double> fP;
    std::vector<std::string> fPText;
    std::vector<char> fWarning;
    std::vector<char> fFilled;
    std::vector<std::string> fRowLabels;
    std::vector<std::string> fColumnLabels;
    std::vector<std::string> fPageLabels;
};
