#pragma once
// The regularised incomplete beta function I_x(a, b) by the continued fraction of the modified
// Lentz method (at most 100 iterations, relative accuracy 3e-7), with the Lanczos log gamma.
// Bad x (outside [0, 1] or NaN) and a fraction that does not converge post an error record of
// source MatlabHelper as the thread's error information and throw NumericError.

double LogGamma(double x);
double betacf(double a, double b, double x);
double IncompleteBeta(double x, double a, double b);
