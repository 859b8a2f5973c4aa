# The numerics of sizingcore and their calculators: the vector and matrix kit over Eigen (the only
# code that includes Eigen), the minimisers and fitters, the polynomial, statistical and
# pseudo-inverse routines and the offset-indexed arrays. Included by sizingcore's CMakeLists.
find_package(Eigen3 3.3 REQUIRED NO_MODULE)

set(SIZINGCORE_NUMERICS_SOURCES
  numerics/Amoeba.cpp
  numerics/CalculatorGuard.cpp
  numerics/EstPhiAmoeba.cpp
  numerics/Fourier.cpp
  numerics/GaussianSumFit.cpp
  numerics/IncompleteBeta.cpp
  numerics/LevenbergMarquardt.cpp
  numerics/LinearAlgebra.cpp
  numerics/OffsetArrays.cpp
  numerics/PhiAmoeba.cpp
  numerics/PolyFit.cpp
  numerics/PolyFitScaled.cpp
  numerics/PseudoInverse.cpp
  numerics/StudentTQuantile.cpp
  numerics/VectorHelpers.cpp)

set(SIZINGCORE_NUMERICS_TESTS
  numerics/tests/AmoebaTest.cpp
  numerics/tests/EstPhiAmoebaTest.cpp
  numerics/tests/GaussianSumFitTest.cpp
  numerics/tests/IncompleteBetaTest.cpp
  numerics/tests/LevenbergMarquardtTest.cpp
  numerics/tests/MatrixKitTest.cpp
  numerics/tests/OffsetArraysTest.cpp
  numerics/tests/PolyFitTest.cpp
  numerics/tests/PseudoInverseTest.cpp
  numerics/tests/VectorHelpersTest.cpp)

# Reproducible results: no contraction of multiply-add pairs.
set_source_files_properties(${SIZINGCORE_NUMERICS_SOURCES} PROPERTIES COMPILE_OPTIONS -ffp-contract=off)

# Gives the library its Eigen include path (privately: no header of the library includes Eigen).
function(sizingcore_link_numerics target)
  target_link_libraries(${target} PRIVATE Eigen3::Eigen)
endfunction()
