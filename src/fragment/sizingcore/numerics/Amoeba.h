#pragma once
// Amoeba: the derivative-free downhill simplex minimiser over n real parameters. A subclass
// supplies the objective and gives the simplex n + 1 rows by n columns and the values n + 1
// elements. Minimize stops on an absolute test of both the simplex size and the spread of its
// values, or after 5000 counted evaluations.
#include <cstdint>

#include "fragment/sizingcore/numerics/NumericArrays.h"

class Amoeba {
public:
    explicit Amoeba(std::uint32_t n);
    virtual ~Amoeba() = default;
    Amoeba(const Amoeba&) = delete;
    Amoeba& operator=(const Amoeba&) = delete;

    // Builds the start simplex around the start point (vertex s >= 1 has coordinate s - 1 scaled
    // by 1.05), evaluates it (not counted) and minimises. On success the start point becomes the
    // best vertex; otherwise it is left as it was. A start point whose length is not n raises
    // NumericError.
    bool Solve(double tol);

    // Runs the simplex already filled in simplex() and values(). True on convergence, with the
    // best vertex in row 0 and its value in element 0; false on a shape mismatch, for n = 0, or
    // when the evaluation counter has reached 5000.
    bool Minimize(double tol);

    DoubleVector& StartPoint() { return start_; }
    const DoubleVector& StartPoint() const { return start_; }
    DoubleMatrix& Simplex() { return simplex_; }
    DoubleVector& Values() { return values_; }
    std::int32_t EvaluationCount() const { return evaluations_; }
    std::uint32_t Dimension() const { return n_; }

protected:
    virtual double Objective(const DoubleVector& point) = 0;

    DoubleMatrix simplex_;
    DoubleVector values_;

private:
    double TryPoint(double factor);
    void ReplaceWorst(double value);
    void RankVertices();
    void SumColumns();
    bool Converged(double tol) const;
    void Shrink();

    std::int32_t evaluations_ = 0;
    DoubleVector start_;
    std::size_t worst_ = 0;
    std::size_t best_ = 0;
    std::size_t nextWorst_ = 0;
    std::uint32_t n_;
    DoubleVector columnSums_;
    DoubleVector savedWorst_;
    DoubleVector trial_;
};
