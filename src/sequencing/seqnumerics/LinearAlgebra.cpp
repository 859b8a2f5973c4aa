#include "sequencing/seqnumerics/LinearAlgebra.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sequencing/seqnumerics/NumericError.h"

namespace {

constexpr double kZeroPivot = 1.0e-20;
constexpr int kSvdIterations = 30;

double WithSignOf(double magnitude, double sign) { return sign >= 0 ? std::fabs(magnitude) : -std::fabs(magnitude); }

// Solves for every column of b in turn into the matching column of x, with a already factored.
void SolveFactoredColumns(const MatrixRows& a, int n, const RangeVector<int>& indx, MatrixRows& b, int m,
                          MatrixRows& x) {
    RangeVector<double> column(1, n);
    for (int j = 1; j <= m; ++j) {
        for (int i = 1; i <= n; ++i) column[i] = b[i][j];
        LuBackSubstitute(a, n, indx, column);
        for (int i = 1; i <= n; ++i) x[i][j] = column[i];
    }
}

}  // namespace

void ludcmp(MatrixRows& a, int n, RangeVector<int>& indx, double& d) {
    RangeVector<double> scale(1, n);
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int j = 1; j <= n; ++j) big = std::max(big, std::fabs(a[i][j]));
        if (big == 0.0) NumericError("Singular matrix in routine ludcmp");
        scale[i] = 1.0 / big;
    }
    d = 1.0;
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < i; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < j; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double candidate = scale[i] * std::fabs(sum);
            if (candidate >= big) {
                big = candidate;
                imax = i;
            }
        }
        if (imax != j) {
            for (int k = 1; k <= n; ++k) std::swap(a[imax][k], a[j][k]);
            d = -d;
            scale[imax] = scale[j];
        }
        indx[j] = imax;
        if (a[j][j] == 0.0) a[j][j] = kZeroPivot;
        if (j < n)
            for (int i = j + 1; i <= n; ++i) a[i][j] /= a[j][j];
    }
}

void LuBackSubstitute(const MatrixRows& a, int n, const RangeVector<int>& indx, RangeVector<double>& b) {
    int first = 0;
    for (int i = 1; i <= n; ++i) {
        const int ip = indx[i];
        double sum = b[ip];
        b[ip] = b[i];
        if (first) {
            for (int j = first; j < i; ++j) sum -= a[i][j] * b[j];
        } else if (sum != 0.0) {
            first = i;
        }
        b[i] = sum;
    }
    for (int i = n; i >= 1; --i) {
        double sum = b[i];
        for (int j = i + 1; j <= n; ++j) sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

void LuSolveColumns(MatrixRows& b, MatrixRows& a, int n, int m, MatrixRows& x) {
    RangeVector<int> indx(1, n);
    double d;
    ludcmp(a, n, indx, d);
    SolveFactoredColumns(a, n, indx, b, m, x);
}

void LuSolveRows(MatrixRows& b, MatrixRows& a, int m, int n, MatrixRows& x) {
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) std::swap(a[i][j], a[j][i]);
    RangeVector<int> indx(1, n);
    double d;
    ludcmp(a, n, indx, d);
    RangeVector<double> row(1, n);
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) row[j] = b[i][j];
        LuBackSubstitute(a, n, indx, row);
        for (int j = 1; j <= n; ++j) x[i][j] = row[j];
    }
}

void LuInvert(MatrixRows& a, int n, MatrixRows& y) {
    RangeVector<int> indx(1, n);
    double d;
    ludcmp(a, n, indx, d);
    RangeVector<double> column(1, n);
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) column[i] = (i == j) ? 1.0 : 0.0;
        LuBackSubstitute(a, n, indx, column);
        for (int i = 1; i <= n; ++i) y[i][j] = column[i];
    }
}

void SolveLinearSystem(double* a, const double* b, int n, double* x, int invert) {
    if (n <= 0) return;
    MatrixRows rows(a, 1, n, 1, n);
    RangeVector<int> indx(1, n);
    double d;
    ludcmp(rows, n, indx, d);
    RangeVector<double> solution(1, n);
    for (int i = 1; i <= n; ++i) solution[i] = b[i - 1];
    LuBackSubstitute(rows, n, indx, solution);
    for (int i = 1; i <= n; ++i) x[i - 1] = solution[i];
    if (invert != 1) return;
    std::vector<double> inverse(static_cast<std::size_t>(n) * n);
    MatrixRows inverseRows(inverse.data(), 1, n, 1, n);
    RangeVector<double> column(1, n);
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) column[i] = (i == j) ? 1.0 : 0.0;
        LuBackSubstitute(rows, n, indx, column);
        for (int i = 1; i <= n; ++i) inverseRows[i][j] = column[i];
    }
    std::copy(inverse.begin(), inverse.end(), a);
}

void LuDecompose(double* a, int n, int* indx, double& d) {
    d = 1.0;
    if (n <= 0) return;
    MatrixRows rows(a, 1, n, 1, n);
    RangeVector<int> interchanges(1, n);
    ludcmp(rows, n, interchanges, d);
    for (int i = 1; i <= n; ++i) indx[i - 1] = interchanges[i];
}

void SolveMatrix(double* b, double* a, int n, int m, double* x) {
    if (n <= 0 || m <= 0) return;
    MatrixRows bRows(b, 1, n, 1, m), aRows(a, 1, n, 1, n), xRows(x, 1, n, 1, m);
    LuSolveColumns(bRows, aRows, n, m, xRows);
}

void SolveMatrixRight(double* b, double* a, int m, int n, double* x) {
    if (n <= 0 || m <= 0) return;
    MatrixRows bRows(b, 1, m, 1, n), aRows(a, 1, n, 1, n), xRows(x, 1, m, 1, n);
    LuSolveRows(bRows, aRows, m, n, xRows);
}

void InvertMatrix(double* a, int n, double* y) {
    if (n <= 0) return;
    MatrixRows aRows(a, 1, n, 1, n), yRows(y, 1, n, 1, n);
    LuInvert(aRows, n, yRows);
}

double Hypotenuse(double a, double b) {
    const double absA = std::fabs(a), absB = std::fabs(b);
    if (absA > absB) return absA * std::sqrt(1.0 + (absB / absA) * (absB / absA));
    if (absB == 0.0) return 0.0;
    return absB * std::sqrt(1.0 + (absA / absB) * (absA / absB));
}

void svdcmp(MatrixRows& a, int m, int n, RangeVector<double>& w, MatrixRows& v) {
    RangeVector<double> rv1(1, n);
    double g = 0.0, scale = 0.0, anorm = 0.0;
    int l = 1;
    // Householder reduction to bidiagonal form.
    for (int i = 1; i <= n; ++i) {
        l = i + 1;
        rv1[i] = scale * g;
        g = scale = 0.0;
        double s = 0.0;
        if (i <= m) {
            for (int k = i; k <= m; ++k) scale += std::fabs(a[k][i]);
            if (scale != 0.0) {
                for (int k = i; k <= m; ++k) {
                    a[k][i] /= scale;
                    s += a[k][i] * a[k][i];
                }
                const double f = a[i][i];
                g = -WithSignOf(std::sqrt(s), f);
                const double h = f * g - s;
                a[i][i] = f - g;
                for (int j = l; j <= n; ++j) {
                    double sum = 0.0;
                    for (int k = i; k <= m; ++k) sum += a[k][i] * a[k][j];
                    const double factor = sum / h;
                    for (int k = i; k <= m; ++k) a[k][j] += factor * a[k][i];
                }
                for (int k = i; k <= m; ++k) a[k][i] *= scale;
            }
        }
        w[i] = scale * g;
        g = s = scale = 0.0;
        if (i <= m && i != n) {
            for (int k = l; k <= n; ++k) scale += std::fabs(a[i][k]);
            if (scale != 0.0) {
                for (int k = l; k <= n; ++k) {
                    a[i][k] /= scale;
                    s += a[i][k] * a[i][k];
                }
                const double f = a[i][l];
                g = -WithSignOf(std::sqrt(s), f);
                const double h = f * g - s;
                a[i][l] = f - g;
                for (int k = l; k <= n; ++k) rv1[k] = a[i][k] / h;
                for (int j = l; j <= m; ++j) {
                    double sum = 0.0;
                    for (int k = l; k <= n; ++k) sum += a[j][k] * a[i][k];
                    for (int k = l; k <= n; ++k) a[j][k] += sum * rv1[k];
                }
                for (int k = l; k <= n; ++k) a[i][k] *= scale;
            }
        }
        anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
    }
    // Accumulation of the right-hand transformations.
    for (int i = n; i >= 1; --i) {
        if (i < n) {
            if (g != 0.0) {
                for (int j = l; j <= n; ++j) v[j][i] = (a[i][j] / a[i][l]) / g;
                for (int j = l; j <= n; ++j) {
                    double sum = 0.0;
                    for (int k = l; k <= n; ++k) sum += a[i][k] * v[k][j];
                    for (int k = l; k <= n; ++k) v[k][j] += sum * v[k][i];
                }
            }
            for (int j = l; j <= n; ++j) v[i][j] = v[j][i] = 0.0;
        }
        v[i][i] = 1.0;
        g = rv1[i];
        l = i;
    }
    // Accumulation of the left-hand transformations.
    for (int i = std::min(m, n); i >= 1; --i) {
        l = i + 1;
        g = w[i];
        for (int j = l; j <= n; ++j) a[i][j] = 0.0;
        if (g != 0.0) {
            g = 1.0 / g;
            for (int j = l; j <= n; ++j) {
                double sum = 0.0;
                for (int k = l; k <= m; ++k) sum += a[k][i] * a[k][j];
                const double factor = (sum / a[i][i]) * g;
                for (int k = i; k <= m; ++k) a[k][j] += factor * a[k][i];
            }
            for (int j = i; j <= m; ++j) a[j][i] *= g;
        } else {
            for (int j = i; j <= m; ++j) a[j][i] = 0.0;
        }
        a[i][i] += 1.0;
    }
    // Diagonalisation of the bidiagonal form by implicitly shifted QR.
    for (int k = n; k >= 1; --k) {
        for (int iteration = 1; iteration <= kSvdIterations; ++iteration) {
            bool cancel = true;
            int nm = 0;
            for (l = k; l >= 1; --l) {
                nm = l - 1;
                if (static_cast<double>(std::fabs(rv1[l]) + anorm) == anorm) {
                    cancel = false;
                    break;
                }
                if (static_cast<double>(std::fabs(w[nm]) + anorm) == anorm) break;
            }
            if (cancel) {
                double c = 0.0, s = 1.0;
                for (int i = l; i <= k; ++i) {
                    const double f = s * rv1[i];
                    rv1[i] = c * rv1[i];
                    if (static_cast<double>(std::fabs(f) + anorm) == anorm) break;
                    g = w[i];
                    double h = Hypotenuse(f, g);
                    w[i] = h;
                    h = 1.0 / h;
                    c = g * h;
                    s = -f * h;
                    for (int j = 1; j <= m; ++j) {
                        const double y = a[j][nm], z = a[j][i];
                        a[j][nm] = y * c + z * s;
                        a[j][i] = z * c - y * s;
                    }
                }
            }
            double z = w[k];
            if (l == k) {
                if (z < 0.0) {
                    w[k] = -z;
                    for (int j = 1; j <= n; ++j) v[j][k] = -v[j][k];
                }
                break;
            }
            if (iteration == kSvdIterations) NumericError("no convergence in 30 svdcmp iterations");
            double x = w[l];
            nm = k - 1;
            double y = w[nm];
            g = rv1[nm];
            double h = rv1[k];
            double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
            g = Hypotenuse(f, 1.0);
            f = ((x - z) * (x + z) + h * ((y / (f + WithSignOf(g, f))) - h)) / x;
            double c = 1.0, s = 1.0;
            for (int j = l; j <= nm; ++j) {
                const int i = j + 1;
                g = rv1[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = Hypotenuse(f, h);
                rv1[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                for (int row = 1; row <= n; ++row) {
                    const double vx = v[row][j], vz = v[row][i];
                    v[row][j] = vx * c + vz * s;
                    v[row][i] = vz * c - vx * s;
                }
                z = Hypotenuse(f, h);
                w[j] = z;
                if (z != 0.0) {
                    z = 1.0 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                for (int row = 1; row <= m; ++row) {
                    const double ay = a[row][j], az = a[row][i];
                    a[row][j] = ay * c + az * s;
                    a[row][i] = az * c - ay * s;
                }
            }
            rv1[l] = 0.0;
            rv1[k] = f;
            w[k] = x;
        }
    }
}

void SingularValueDecompose(double* a, int m, int n, double* w, double* v) {
    if (m <= 0 || n <= 0) return;
    MatrixRows aRows(a, 1, m, 1, n), vRows(v, 1, n, 1, n);
    RangeVector<double> values(1, n);
    svdcmp(aRows, m, n, values, vRows);
    for (int i = 1; i <= n; ++i) w[i - 1] = values[i];
}

double EvaluatePolynomial(const double* c, int n, double x) {
    if (n < 0) return 0.0;
    double p = c[n];
    for (int i = n - 1; i >= 0; --i) p = p * x + c[i];
    return p;
}

double EvaluatePolynomialDerivative(const double* c, int n, double x) {
    if (n < 1) return 0.0;
    double p = n * c[n];
    for (int i = n - 1; i >= 1; --i) p = p * x + i * c[i];
    return p;
}

double EvaluatePolynomialSecondDerivative(const double* c, int n, double x) {
    if (n < 2) return 0.0;
    double p = static_cast<double>(n * (n - 1)) * c[n];
    for (int i = n - 1; i >= 2; --i) p = p * x + static_cast<double>(i * (i - 1)) * c[i];
    return p;
}
