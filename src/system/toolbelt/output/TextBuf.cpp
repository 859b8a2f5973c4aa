#include "system/toolbelt/output/TextBuf.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <mutex>

namespace {

std::mutex& ScanLock()
{
    static std::mutex lock;
    return lock;
}

// The C locale for scanning, whatever the process locale is; made once and kept.
locale_t ScanLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

UINT CapacityFor(std::size_t length)
{
    return static_cast<UINT>(std::max<std::size_t>(CTextBuf::DefaultCapacity, length + 1));
}

std::unique_ptr<char[]> NewBlock(UINT capacity)
{
    auto block = std::make_unique<char[]>(capacity);
    block[0] = '\0';
    return block;
}

} // namespace

CTextBuf::CTextBuf(UINT capacity)
    : m_text(NewBlock(capacity == 0 ? DefaultCapacity : capacity)),
      m_capacity(capacity == 0 ? DefaultCapacity : capacity)
{
}

CTextBuf::CTextBuf(const char* text) : CTextBuf(CapacityFor(text == nullptr ? 0 : std::strlen(text)))
{
    Assign(text);
}

CTextBuf::CTextBuf(const std::string& text) : CTextBuf(text.c_str()) {}

CTextBuf::CTextBuf(const CTextBuf& other) : CTextBuf(other.GetText()) {}

CTextBuf& CTextBuf::operator=(const CTextBuf& other)
{
    Assign(other.GetText());
    return *this;
}

CTextBuf& CTextBuf::operator=(const std::string& text)
{
    Assign(text.c_str());
    return *this;
}

CTextBuf::~CTextBuf() = default;

void CTextBuf::Reserve(UINT n)
{
    if (n < DefaultCapacity + 1) {
        n = DefaultCapacity;
    }
    if (m_capacity < n) {
        auto block = NewBlock(n);
        // The old text is shorter than the old capacity, so it fits.
        std::memcpy(block.get(), m_text.get(), std::strlen(m_text.get()) + 1);
        m_text = std::move(block);
        m_capacity = n;
    } else {
        m_text[n - 1] = '\0';
    }
}

const char* CTextBuf::Assign(const char* text)
{
    // Copied first: text may point into this buffer's own block.
    const std::string copy = text == nullptr ? std::string() : std::string(text);
    if (copy.size() + 1 > m_capacity) {
        Reserve(static_cast<UINT>(copy.size() + 1));
    }
    std::memcpy(m_text.get(), copy.c_str(), copy.size() + 1);
    return m_text.get();
}

void CTextBuf::Append(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return;
    }
    const std::string copy(text);
    const std::size_t length = std::strlen(m_text.get());
    const std::size_t total = length + copy.size();
    if (total >= m_capacity) {
        Reserve(static_cast<UINT>(total + 1));
    }
    std::memcpy(m_text.get() + length, copy.c_str(), copy.size() + 1);
}

void CTextBuf::Append(double value)
{
    Append(platform::Format("%lf", value).c_str());
}

void CTextBuf::Append(float value)
{
    Append(platform::Format("%f", value).c_str());
}

void CTextBuf::Append(unsigned int value)
{
    Append(platform::Format("%u", value).c_str());
}

void CTextBuf::Append(int value)
{
    Append(platform::Format("%d", value).c_str());
}

int CTextBuf::Scan(const char* format, ...)
{
    // Without a format there is no field to convert.
    if (!m_text || format == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> hold(ScanLock());
    const locale_t locale = ScanLocale();
    const locale_t previous = locale == static_cast<locale_t>(nullptr) ? locale : uselocale(locale);
    std::va_list args;
    va_start(args, format);
    const int converted = std::vsscanf(m_text.get(), format, args);
    va_end(args);
    if (previous != static_cast<locale_t>(nullptr)) {
        uselocale(previous);
    }
    // An input failure before the first conversion (EOF) converts no field.
    return converted < 0 ? 0 : converted;
}

void CTextBuf::Trim(int flags)
{
    char* text = m_text.get();
    if ((flags & TrimTrailing) != 0) {
        std::size_t length = std::strlen(text);
        while (length > 0 && std::isspace(static_cast<unsigned char>(text[length - 1])) != 0) {
            --length;
        }
        text[length] = '\0';
    }
    if ((flags & TrimLeading) != 0) {
        const std::size_t skip = std::strspn(text, " \r\t\n\b");
        std::memmove(text, text + skip, std::strlen(text + skip) + 1);
    }
}

int CTextBuf::GetLength() const
{
    return static_cast<int>(std::strlen(m_text.get()));
}

BOOL CTextBuf::Equals(const char* text) const
{
    return std::strcmp(m_text.get(), text == nullptr ? "" : text) == 0;
}

BOOL CTextBuf::LessThan(const char* text) const
{
    return std::strcmp(m_text.get(), text == nullptr ? "" : text) < 0;
}

std::unique_ptr<char[]> CTextBuf::Detach(int* length)
{
    if (length != nullptr) {
        *length = GetLength();
    }
    std::unique_ptr<char[]> block = std::move(m_text);
    m_text = NewBlock(m_capacity);
    return block;
}
