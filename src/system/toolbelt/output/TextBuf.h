#pragma once
// A heap text buffer with printf- and scanf-style operations. The block always exists and is
// always terminated; capacity counts its bytes. Formats follow the suite's printf rules
// (platform::Format, C locale). Formatted texts that do not fit grow the block, so nothing is cut.
#include <algorithm>
#include <cstdarg>
#include <memory>
#include <string>

#include "platform/base/Format.h"
#include "platform/base/WinTypes.h"

class CTextBuf {
public:
    static constexpr UINT DefaultCapacity = 128;

    // capacity 0 means DefaultCapacity.
    explicit CTextBuf(UINT capacity = 0);
    // Capacity DefaultCapacity, or the text's length + 1 when that is more; null is empty.
    CTextBuf(const char* text);
    CTextBuf(const std::string& text);
    CTextBuf(const CTextBuf& other);
    CTextBuf& operator=(const CTextBuf& other);
    CTextBuf& operator=(const std::string& text);
    virtual ~CTextBuf();

    // n below 129 counts as DefaultCapacity. Grows the block to n bytes keeping the text, or, when
    // the block is large enough, cuts the text at n - 1 characters. Never shrinks the block.
    void Reserve(UINT n);
    // Copies text (null: empty), growing as needed; returns the buffer's text.
    const char* Assign(const char* text);

    void Append(const char* text);
    void Append(double value);       // "%lf"
    void Append(float value);        // "%f"
    void Append(unsigned int value); // "%u"
    void Append(int value);          // "%d"

    // Replaces the text with format (null: empty) filled with args.
    template <typename... Args>
    void Format(const char* format, const Args&... args)
    {
        const std::string_view fmt = format == nullptr ? std::string_view() : std::string_view(format);
        Reserve(static_cast<UINT>(std::min<std::size_t>(2 * fmt.size(), 0xFFFFFFFEu)));
        Assign(platform::Format(fmt, args...).c_str());
    }
    template <typename... Args>
    void AppendFormat(const char* format, const Args&... args)
    {
        Append(Printf(format, args...).GetText());
    }
    template <typename... Args>
    static CTextBuf Printf(const char* format, const Args&... args)
    {
        CTextBuf result(WorkCapacity);
        result.Format(format, args...);
        return result;
    }

    // sscanf on the text in the C locale; returns the number of fields converted. A null format
    // counts as empty. Scans of the whole library are serialised by one lock.
    int Scan(const char* format, ...) __attribute__((format(scanf, 2, 3)));

    // Flags: TrimLeading removes leading " \r\t\n\b"; TrimTrailing removes trailing isspace.
    static constexpr int TrimLeading = 1;
    static constexpr int TrimTrailing = 2;
    void Trim(int flags);

    int GetLength() const;
    BOOL IsEmpty() const { return m_text[0] == '\0'; }
    void Empty() { m_text[0] = '\0'; }
    // A null text counts as empty.
    BOOL Equals(const char* text) const;
    BOOL LessThan(const char* text) const;
    const char* GetText() const { return m_text.get(); }
    UINT GetCapacity() const { return m_capacity; }

    // Hands the block to the caller, with its length through length when given, and starts again
    // with an empty block of the same capacity.
    std::unique_ptr<char[]> Detach(int* length);

private:
    static constexpr UINT WorkCapacity = 1024;

    std::unique_ptr<char[]> m_text;
    UINT m_capacity;
};
