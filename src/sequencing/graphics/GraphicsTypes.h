#pragma once
// Small types the trace graphics share.

// The program a trace view serves.
enum GraphicsAppType : int {
    GRAPHICS_ANALYSIS = 0, // the analysis programs, and the default
    GRAPHICS_LIVE = 1,     // the run-control program's live data monitor
    GRAPHICS_FRAGMENT = 2, // the fragment views
};

// Results of a trace element's live update.
enum UPDATE_IOGRAM_DATA_RES : int {
    UPDATE_IOGRAM_APPENDED = 0,
    UPDATE_IOGRAM_INITIALIZED = 1,
    UPDATE_IOGRAM_NOTHING_NEW = 2,
    UPDATE_IOGRAM_DATA_FAILED = 3,
};

// A y value without data, in the point buffers and the chart's arrays.
constexpr float kNoDataValue = -9999.0f;
