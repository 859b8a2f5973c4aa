#pragma once
// A quantile of Student's t distribution with nu degrees of freedom: the normal quantile of
// Abramowitz and Stegun 26.2.23 (error below 4.5e-4) corrected by their expansion 26.7.5 in
// 1/nu. P is the cumulative probability, 0 < P < 1; P of 0 or 1, or nu of 0, give no finite value.

double StudentTQuantile(double nu, double P);
