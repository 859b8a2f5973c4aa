#pragma once
// The Moore-Penrose pseudo-inverse by singular value decomposition, keeping the singular values
// strictly above max(m, n) * s_max * machine epsilon, and the mask expansion that carries verdicts
// made on a selection of elements back to the positions of those elements.
#include "fragment/sizingcore/numerics/BitVector.h"
#include "fragment/sizingcore/numerics/NumericArrays.h"

// An m x n matrix gives its n x m pseudo-inverse. An empty matrix raises NumericError.
DoubleMatrix PseudoInverse(const DoubleMatrix& a);
FloatMatrix PseudoInverseFloat(const FloatMatrix& a);

// A vector as long as mask: the j-th set position of mask takes bit j of sub while sub lasts;
// every other position is clear.
BitVector ExpandMask(const BitVector& mask, const BitVector& sub);
