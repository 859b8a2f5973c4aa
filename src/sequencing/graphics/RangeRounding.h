#pragma once
// Rounds an axis range outward to 7 significant figures (the digit count a caller passes is not
// used: every trace display rounds to 7).
void ComputeNewMinMaxSigFig(double& low, double& high, int digits = 7);
