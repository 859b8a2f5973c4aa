#include "sequencing/seqnumerics/SignalFilter.h"

#include <algorithm>
#include <vector>

#include "sequencing/seqnumerics/Matrix.h"

void SignalFilter::FilterRows(Matrix& dst, const Matrix& src, int first, int last) {
    const int rows = std::min(dst.GetRowCount(), src.GetRowCount());
    const int cols = dst.GetColumnCount();
    std::vector<double> row(static_cast<std::size_t>(std::max(cols, 1)));
    for (int i = 0; i < rows; ++i) {
        std::fill(row.begin(), row.end(), 0.0);
        for (int j = 0; j < std::min(cols, src.GetColumnCount()); ++j) row[j] = src.At(i, j);
        ApplyArray(dst.RowPtr(i), cols, row.data(), first, last);
    }
}

void SignalFilter::FilterRowsInPlace(Matrix& m, int first, int last) {
    for (int i = 0; i < m.GetRowCount(); ++i) ApplyArray(m.RowPtr(i), m.GetColumnCount(), nullptr, first, last);
}

void SignalFilter::ApplyInPlace(DoubleVector& v, int first, int last) {
    ApplyArray(v.GetData(), v.GetStoredLength(), nullptr, first, last);
}
