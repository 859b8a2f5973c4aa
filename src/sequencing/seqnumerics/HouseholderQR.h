#pragma once
// QR factorisation of an m x n row-major matrix by Householder reflections, for least-squares
// solves and for the QR factors of the polynomial design matrix. Column k's reflection is
// I - tau v v^T with v(k) = 1; the signs of R's diagonal follow the columns (R(k,k) has the sign
// opposite to the column's leading value), as any Householder QR's may.
#include <vector>

class HouseholderQR {
public:
    HouseholderQR(std::vector<double> values, int rows, int cols);

    // The least-squares solution X (cols x p, row-major) of A X = B for B (rows x p, row-major).
    // A column whose reflection left a zero diagonal gets 0 in its unknowns (basic solution).
    std::vector<double> SolveLeastSquares(std::vector<double> b, int p) const;
    // R as cols x cols (rows below the factored ones are 0).
    std::vector<double> R() const;
    // The first cols columns of Q as rows x cols (columns beyond the rows are 0).
    std::vector<double> ThinQ() const;

private:
    void ApplyReflection(int k, double* column, int stride) const;

    int rows_;
    int cols_;
    int steps_;
    std::vector<double> values_;  // R above the diagonal, reflection vectors below it
    std::vector<double> tau_;
};
