#pragma once
// The one channel through which the numerical routines report a problem: three lines on the
// standard error stream, after which the caller carries on (results are then unreliable).
// Callers that must know read the per-thread count of reports.

void NumericError(const char* message);

// Reports made on this thread since it started (or since the last reset).
long NumericErrorCount();
void ResetNumericErrorCount();
