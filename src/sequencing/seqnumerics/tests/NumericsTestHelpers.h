#pragma once
// Small builders and readers shared by the numerical library's tests.
#include <vector>

#include "sequencing/seqnumerics/Matrix.h"

namespace numerics_test {

inline DoubleVector Of(std::vector<double> values) {
    DoubleVector v;
    v.Assign(values.data(), static_cast<int>(values.size()));
    return v;
}

inline IntVector Ints(std::vector<int> values) {
    IntVector v;
    v.Assign(values.data(), static_cast<int>(values.size()));
    return v;
}

inline DoubleVector Constant(int n, double value) {
    DoubleVector v(n);
    v += value;
    return v;
}

inline Matrix MakeMatrix(int r, int c, std::vector<double> values) {
    Matrix m;
    m.SetData(values.data(), r, c);
    return m;
}

// The elements a vector shows.
template <typename Vector>
std::vector<typename Vector::Element> Values(const Vector& v) {
    std::vector<typename Vector::Element> out;
    for (int i = 0; i < v.GetCount(); ++i) out.push_back(v.GetAt(i));
    return out;
}

// A matrix's elements as it presents them, row after row.
inline std::vector<double> Values(const Matrix& m) {
    std::vector<double> out;
    for (int i = 0; i < m.GetRowCount(); ++i)
        for (int j = 0; j < m.GetColumnCount(); ++j) out.push_back(m.At(i, j));
    return out;
}

}  // namespace numerics_test
