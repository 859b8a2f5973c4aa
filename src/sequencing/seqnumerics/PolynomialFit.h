#pragma once
// A polynomial fitted by least squares to point pairs (x, y), optionally weighted, keeping the
// statistics of the fit for the standard error of a prediction. Fits work on centred data
// (basis dx^k - m_k, dx = x - mean x); the direct method for degrees up to 3 is closed-form and
// treats the odd central moments of the abscissae as zero (exact for symmetric abscissae).
// Nothing throws: a failed fit sets status (-1 too few points, -2 a singular direct system), and
// status keeps that value through later successful fits.
#include <memory>

#include "sequencing/seqnumerics/Matrix.h"
#include "sequencing/seqnumerics/Polynomial.h"

class PolynomialFit : public Polynomial {
public:
    PolynomialFit();
    explicit PolynomialFit(int degree);
    PolynomialFit(const PolynomialFit& other);
    PolynomialFit& operator=(const PolynomialFit& other);
    ~PolynomialFit() override = default;

    PolynomialFit& FitPoints(const double* x, const double* y, int n, int degree, bool direct, bool statistics);
    PolynomialFit& Fit(const DoubleVector& x, const DoubleVector& y, int degree, bool direct, bool statistics);
    PolynomialFit& FitDirect(const DoubleVector& x, const DoubleVector& y, int degree, bool statistics);
    PolynomialFit& FitWeightedPoints(const double* w, const double* x, const double* y, int n, int degree, bool statistics);
    PolynomialFit& FitWeighted(const DoubleVector& w, const DoubleVector& x, const DoubleVector& y, int degree, bool statistics);

    // Standard error of a new observation predicted at x (0 for a fit without statistics);
    // work, when given, receives the basis values.
    double PredictionError(double x, DoubleVector* work = nullptr) const;
    DoubleVector& PredictionErrorVector(const DoubleVector& x, DoubleVector& out) const;
    DoubleVector& PredictionErrorRange(double x0, double x1, double dx, DoubleVector& out) const;

    int GetMethod() const { return method_; }
    int GetStatus() const { return status_; }
    bool HasStatistics() const { return statistics_ != 0; }
    double GetResidualVariance() const { return residualVariance_; }
    const DoubleVector& GetMoments() const { return *moments_; }
    const Matrix& GetNormalInverse() const { return *normalInverse_; }

private:
    void FitGeneral(const double* w, const double* x, const double* y, int n, int degree, bool statistics);
    void FitClosedForm(const double* x, const double* y, int n, int degree, bool statistics);
    void ShiftToPowersOfX(int d, double meanX);

    int method_ = 0;
    int status_ = 0;
    int statistics_ = 0;
    double pointsMinusOne_ = 0.0;
    double inversePoints_ = 0.0;
    double residualVariance_ = 0.0;
    std::unique_ptr<DoubleVector> moments_;
    std::unique_ptr<Matrix> normalInverse_;
};
