#pragma once
// The family of filters for sampled signals: vectors and the rows of matrices. Filters work over
// the index range first .. last (callers usually pass 0 .. 99999 for the whole signal); samples
// outside it are left as they are.
class DoubleVector;
class Matrix;

class SignalFilter {
public:
    enum Type { kConvolution = 0, kExponential = 1 };

    explicit SignalFilter(int type) : type_(type) {}
    virtual ~SignalFilter() = default;

    int GetType() const { return type_; }
    // Copies the other filter's settings only when it is of the same type.
    virtual SignalFilter& AssignFrom(const SignalFilter& other) = 0;
    virtual SignalFilter* Clone() const = 0;
    // Row i of src filtered into row i of dst, over dst's column count.
    virtual void FilterRows(Matrix& dst, const Matrix& src, int first, int last);
    virtual void FilterRowsInPlace(Matrix& m, int first, int last);
    virtual void Apply(DoubleVector& out, const DoubleVector& in, int first, int last) = 0;
    virtual void ApplyInPlace(DoubleVector& v, int first, int last);
    // The work itself; a null input filters out in place.
    virtual void ApplyArray(double* out, int n, const double* in, int first, int last) = 0;

protected:
    SignalFilter(const SignalFilter&) = default;
    SignalFilter& operator=(const SignalFilter&) = default;

    int type_;
};
