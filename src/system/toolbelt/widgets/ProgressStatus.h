#pragma once
// The arithmetic of the progress dialog, kept apart from its window: the percentage a step shows
// and the shortening of a status line that is too wide for its field.
#include <functional>
#include <string>

class ProgressCounter {
public:
    void SetTotalCount(int total) { total_ = total; }
    int GetTotalCount() const { return total_; }
    int GetPosition() const { return position_; }
    void Reset() { position_ = 0; }

    // Counts one step and returns the percentage to show: position x 100 / total, or 100 without a
    // total or beyond it.
    int Step();

private:
    int total_ = 1;
    int position_ = 0;
};

// The status line of format filled with text (at most 511 characters of it; the line at most
// 1023). While the line is wider than three halves of fieldWidth, the text loses ten characters
// from its end and ends in "..."; the text is never cut below its start, so a format that is too
// wide on its own is shown with "..." as its text.
std::string ShortenStatusLine(const char* format, const char* text, int fieldWidth,
                              const std::function<int(const std::string&)>& widthOf);
