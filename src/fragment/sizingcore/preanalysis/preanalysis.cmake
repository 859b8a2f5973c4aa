# The stages of the pre-analysis step: pseudo-rank and rank maps, smoothing layout and filter
# response, screening of the filter estimates, the smoothing spline of the baseline, and the
# window rules. Included by sizingcore's CMakeLists.
set(SIZINGCORE_PREANALYSIS_SOURCES
  preanalysis/BaselineEstimate.cpp
  preanalysis/DataSmoothing.cpp
  preanalysis/FilterEstimate.cpp
  preanalysis/FilterResponse.cpp
  preanalysis/PeakWidthWindow.cpp
  preanalysis/PseudoRank.cpp
  preanalysis/PulsePairCorrection.cpp
  preanalysis/RegionSelection.cpp
  preanalysis/SegmentScreening.cpp
  preanalysis/SmoothingLayout.cpp
  preanalysis/SmoothingSpline.cpp)

set(SIZINGCORE_PREANALYSIS_TESTS
  preanalysis/tests/BaselineEstimateTest.cpp
  preanalysis/tests/DataSmoothingTest.cpp
  preanalysis/tests/FilterEstimateTest.cpp
  preanalysis/tests/FilterResponseTest.cpp
  preanalysis/tests/PseudoRankTest.cpp
  preanalysis/tests/RankMapOnSimulatedRunsTest.cpp
  preanalysis/tests/RegionSelectionTest.cpp
  preanalysis/tests/SegmentScreeningTest.cpp
  preanalysis/tests/SmoothingLayoutTest.cpp
  preanalysis/tests/SmoothingSplineTest.cpp)

set_source_files_properties(${SIZINGCORE_PREANALYSIS_SOURCES} PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
