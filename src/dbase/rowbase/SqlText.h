#pragma once
// A statement, or a piece of one, kept in two forms in step:
// - the text as the suite always wrote it, with every value written in as a literal of the
//   connection's dialect (what the engines of old run, and what golden texts show);
// - the same statement with a '?' in place of each value and the values to bind, in order
//   (what the engines that bind every value run, so that no value can ever be read as SQL).
// Blob bytes are a parameter in both forms.
//
// Plain SQL (keywords, object names, punctuation) is appended as text; values only through
// AppendValue or AppendParameter, never spliced into the text by the caller.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dbase/rowbase/Odbc.h"

// Bytes bound as one parameter. They belong to the caller and must stay put until the
// statement has run.
struct SqlBytes {
    const unsigned char* data = nullptr;
    SQLLEN length = 0;
};

using SqlValue = std::variant<std::int16_t, std::int32_t, float, double, std::string, tagTIMESTAMP_STRUCT, SqlBytes>;

class SqlText {
public:
    SqlText() = default;
    explicit SqlText(std::string_view sql) : text_(sql), boundText_(sql) {}

    SqlText& operator+=(std::string_view sql);
    SqlText& operator+=(const SqlText& other);

    // A value: `literal` in the literal form, a marker and `value` in the bound form.
    void AppendValue(std::string_view literal, SqlValue value);
    // A value that is bound in both forms (blob bytes).
    void AppendParameter(SqlValue value);

    // The literal form, and the parameters it still has (blob bytes only).
    const std::string& Text() const { return text_; }
    const std::vector<SqlValue>& TextParameters() const { return textParameters_; }
    // The bound form and its parameters.
    const std::string& BoundText() const { return boundText_; }
    const std::vector<SqlValue>& BoundValues() const { return boundValues_; }

    bool IsEmpty() const { return text_.empty(); }
    void Clear();

private:
    std::string text_;
    std::vector<SqlValue> textParameters_;
    std::string boundText_;
    std::vector<SqlValue> boundValues_;
};

SqlText operator+(SqlText left, std::string_view right);
SqlText operator+(SqlText left, const SqlText& right);
SqlText operator+(std::string_view left, const SqlText& right);
