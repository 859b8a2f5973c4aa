#pragma once
// Makes a floating-point value storable before it is written into SQL: not-a-number, denormals
// and both zeros become +0, infinities become -1e37 and +1e37; every other value is kept.
// The float form works on the value widened to double, so a single-precision denormal (a normal
// double) is kept.
void ValidizeReal(double& value);
void ValidizeReal(float& value);
