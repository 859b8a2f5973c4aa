#pragma once
// The regularised incomplete gamma functions P(a, x) and Q(a, x) = 1 - P(a, x) by series or
// continued fraction (relative tolerance 3e-7, so about seven digits), ln Gamma by the Lanczos
// approximation, and the complementary error function built on them. Problems are reported
// through NumericError; the functions always return a number.

double ComplementaryErrorFunction(double x);
double gammp(double a, double x);
double gammq(double a, double x);
void gser(double a, double x, double& value, double& logGamma);
void gcf(double a, double x, double& value, double& logGamma);
double LogGamma(double a);
