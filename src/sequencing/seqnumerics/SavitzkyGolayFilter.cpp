#include "sequencing/seqnumerics/SavitzkyGolayFilter.h"

#include <cmath>
#include <vector>

#include "sequencing/seqnumerics/LinearAlgebra.h"
#include "sequencing/seqnumerics/NumericError.h"

namespace {

// c is 1-based; weights (0-based over offsets -nl .. nr) may be null.
void SavgolWithWeights(double* c, int np, int nl, int nr, int ld, int m, const double* w) {
    if (np < nl + nr + 1 || nl < 0 || nr < 0 || ld > m || nl + nr < m) NumericError("bad args in savgol");
    if (m < 0 || np < 1 || ld < 0) return;
    const int size = m + 1;
    std::vector<double> normal(static_cast<std::size_t>(size) * size, 0.0);
    MatrixRows a(normal.data(), 1, size, 1, size);
    auto weight = [w, nl](int offset) { return w ? w[nl + offset] : 1.0; };
    for (int ipj = 0; ipj <= 2 * m; ++ipj) {
        double sum = ipj == 0 ? 1.0 : 0.0;
        for (int k = 1; k <= nr; ++k) sum += weight(k) * std::pow(static_cast<double>(k), ipj);
        for (int k = 1; k <= nl; ++k) sum += weight(-k) * std::pow(static_cast<double>(-k), ipj);
        const int mm = std::min(ipj, 2 * m - ipj);
        for (int imj = -mm; imj <= mm; imj += 2) a[1 + (ipj + imj) / 2][1 + (ipj - imj) / 2] = sum;
    }
    RangeVector<int> indx(1, size);
    double d;
    ludcmp(a, size, indx, d);
    RangeVector<double> b(1, size);
    for (int j = 1; j <= size; ++j) b[j] = 0.0;
    if (ld + 1 <= size) b[ld + 1] = 1.0;
    LuBackSubstitute(a, size, indx, b);
    for (int k = 1; k <= np; ++k) c[k] = 0.0;
    for (int k = -nl; k <= nr; ++k) {
        double sum = b[1];
        double power = 1.0;
        for (int j = 1; j <= m; ++j) {
            power *= k;
            sum += b[j + 1] * power;
        }
        c[((np - k) % np) + 1] = sum * weight(k);
    }
}

}  // namespace

void savgol(double* c, int np, int nl, int nr, int ld, int m) { SavgolWithWeights(c, np, nl, nr, ld, m, nullptr); }

void WeightedSavgol(double* c, int np, int nl, int nr, int ld, int m, const double* w) {
    SavgolWithWeights(c, np, nl, nr, ld, m, w);
}

void ReorderSavgol(const double* c, double* out, int np, int nl, int nr) {
    int k = 0;
    for (int i = nl + 1; i >= 1; --i) out[k++] = c[i];
    for (int i = np; i >= np - nr + 1; --i) out[k++] = c[i];
}

double BesselI0(double x) {
    const double ax = std::fabs(x);
    if (ax < 3.75) {
        const double y = (x / 3.75) * (x / 3.75);
        return 1.0 + y * (3.5156229 + y * (3.0899424 + y * (1.2067492 + y * (0.2659732 + y * (0.0360768 + y * 0.0045813)))));
    }
    const double y = 3.75 / ax;
    return (std::exp(ax) / std::sqrt(ax)) *
           (0.39894228 +
            y * (0.01328592 +
                 y * (0.00225319 +
                      y * (-0.00157565 +
                           y * (0.00916281 + y * (-0.02057706 + y * (0.02635537 + y * (-0.01647633 + y * 0.00392377))))))));
}

namespace {

int SetCoefficients(SavitzkyGolayFilter& filter, int halfWidth, int order, int derivative, const double* weights) {
    if (halfWidth <= 0 || order < 0 || derivative < 0) return 0;
    const int np = 2 * halfWidth + 1;
    std::vector<double> wrapped(static_cast<std::size_t>(np) + 1, 0.0);
    SavgolWithWeights(wrapped.data(), np, halfWidth, halfWidth, derivative, order, weights);
    filter.Resize(np, true);
    ReorderSavgol(wrapped.data(), filter.GetData(), np, halfWidth, halfWidth);
    return 1;
}

}  // namespace

int SavitzkyGolayFilter::Set(int halfWidth, int order, int derivative) {
    return SetCoefficients(*this, halfWidth, order, derivative, nullptr);
}

int SavitzkyGolayFilter::SetWeighted(int halfWidth, int order, int derivative, double beta) {
    if (halfWidth <= 0 || order < 0 || derivative < 0) return 0;
    KaiserWindowFilter window(2 * halfWidth + 1, beta);
    return SetCoefficients(*this, halfWidth, order, derivative, window.GetData());
}

SignalFilter& KaiserWindowFilter::AssignFrom(const SignalFilter& other) {
    ConvolutionFilter::AssignFrom(other);
    if (const auto* kaiser = dynamic_cast<const KaiserWindowFilter*>(&other)) beta_ = kaiser->beta_;
    return *this;
}

int KaiserWindowFilter::Set(int n, double beta) {
    if (n <= 0 || !(beta >= 0)) return 0;
    beta_ = beta;
    Resize(n, true);
    const double scale = BesselI0(beta);
    const double halfSpan = (n - 1) / 2.0;  // (n-1)/2 for odd n, n/2 - 0.5 for even n
    for (int i = 0, j = n - 1; i <= j; ++i, --j) {
        const double offset = halfSpan - i;
        const double ratio = halfSpan > 0 ? offset / halfSpan : 0.0;
        const double value = BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - ratio * ratio))) / scale;
        ElementAt(i) = value;
        ElementAt(j) = value;
    }
    return 1;
}
