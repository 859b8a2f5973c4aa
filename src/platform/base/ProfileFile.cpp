#include "platform/base/ProfileFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <unistd.h>


#include "platform/base/AtomicWrite.h"
#include "platform/base/Collation.h"
#include "platform/base/FixedText.h"
#include "platform/base/Roots.h"

namespace platform {

namespace {

// A writer that cannot get the file within this time reports ERROR_TIMEOUT instead of hanging the
// program behind a process that stopped while holding the lock.
constexpr std::chrono::seconds kLockTimeout{30};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view QuotesRemoved(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

enum class LineKind { Other, Comment, Section, Entry, Bare };

struct Line {
    LineKind kind = LineKind::Other;
    std::string text; // as read, without its line end
    std::string name; // section or key name, trimmed
    std::string folded;
    std::string value; // entry value, trimmed
};

Line ParseLine(std::string_view text)
{
    Line line;
    line.text = std::string(text);
    const std::string trimmed = TrimCopy(text);
    const std::string_view content = trimmed;
    if (content.empty()) {
        return line;
    }
    if (content.front() == ';') {
        line.kind = LineKind::Comment;
        return line;
    }
    if (const std::size_t close = content.rfind(']'); content.front() == '[' && close != std::string_view::npos) {
        line.kind = LineKind::Section;
        line.name = TrimCopy(content.substr(1, close - 1));
    } else if (const std::size_t equals = content.find('='); equals != std::string_view::npos) {
        line.kind = LineKind::Entry;
        line.name = TrimCopy(content.substr(0, equals));
        line.value = TrimCopy(content.substr(equals + 1));
    } else {
        line.kind = LineKind::Bare;
        line.name = std::string(content);
    }
    line.folded = FoldCase(line.name);
    return line;
}

struct Document {
    bool byteOrderMark = false;
    std::vector<Line> lines;

    std::optional<std::size_t> FindSection(std::string_view folded) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind == LineKind::Section && lines[i].folded == folded) {
                return i;
            }
        }
        return std::nullopt;
    }

    // One past the last line of the section whose header is at `header`.
    std::size_t SectionEnd(std::size_t header) const
    {
        std::size_t end = header + 1;
        while (end < lines.size() && lines[end].kind != LineKind::Section) {
            ++end;
        }
        return end;
    }

    std::optional<std::size_t> FindEntry(std::size_t header, std::string_view folded) const
    {
        for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
            if (lines[i].kind == LineKind::Entry && lines[i].folded == folded) {
                return i;
            }
        }
        return std::nullopt;
    }

    // Where a new entry goes: after the section's last entry, ahead of the blank lines and
    // comments that separate it from the next section.
    std::size_t InsertionPoint(std::size_t header) const
    {
        std::size_t point = header + 1;
        for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
            if (lines[i].kind == LineKind::Entry || lines[i].kind == LineKind::Bare) {
                point = i + 1;
            }
        }
        return point;
    }

    std::size_t AppendSection(std::string_view name)
    {
        if (!lines.empty() && lines.back().kind != LineKind::Other) {
            lines.push_back(ParseLine(""));
        }
        lines.push_back(ParseLine("[" + std::string(name) + "]"));
        return lines.size() - 1;
    }
};

Document Parse(std::string_view bytes)
{
    Document document;
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        document.byteOrderMark = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view text = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        document.lines.push_back(ParseLine(text));
    }
    return document;
}

std::string Serialize(const Document& document)
{
    std::string bytes = document.byteOrderMark ? std::string(kByteOrderMark) : std::string();
    for (const Line& line : document.lines) {
        bytes += line.text;
        bytes += "\r\n";
    }
    return bytes;
}

// The names of the lines of one kind among lines [begin, end), each once, as first spelled.
std::vector<std::string> DistinctNames(const Document& document, LineKind kind, std::size_t begin, std::size_t end)
{
    std::vector<std::string> names;
    std::vector<std::string> seen;
    for (std::size_t i = begin; i < end; ++i) {
        const Line& line = document.lines[i];
        if (line.kind == kind && !line.name.empty() &&
            std::find(seen.begin(), seen.end(), line.folded) == seen.end()) {
            seen.push_back(line.folded);
            names.push_back(line.name);
        }
    }
    return names;
}

// A missing file is an empty profile; a file that exists but cannot be read is an error, so that
// a writer never replaces content it could not see.
DWORD Load(const std::filesystem::path& path, Document& document)
{
    document = Document{};
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno == ENOENT ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
    }
    std::string bytes;
    const FileResult result = ReadToEnd(descriptor, bytes);
    close(descriptor);
    if (!result) {
        return result.error;
    }
    document = Parse(bytes);
    return ERROR_SUCCESS;
}

Document LoadForReading(const std::filesystem::path& path)
{
    Document document;
    if (!path.empty()) {
        Load(path, document);
    }
    return document;
}

// The read-modify-write of every change. `edit` returns whether it changed anything; an
// unchanged profile is not rewritten.
DWORD Change(const std::filesystem::path& path, const std::function<bool(Document&)>& edit)
{
    if (path.empty() || path.filename().empty()) {
        return ERROR_INVALID_NAME;
    }
    FileLock lock(path, FileLock::Mode::Exclusive, kLockTimeout);
    if (!lock.Locked()) {
        return lock.Error();
    }
    Document document;
    if (const DWORD error = Load(path, document); error != ERROR_SUCCESS) {
        return error;
    }
    if (!edit(document)) {
        return ERROR_SUCCESS;
    }
    return WriteFileAtomically(path, Serialize(document)).error;
}

bool HoldsLineBreakOrNul(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsWritableKey(std::string_view key)
{
    return !key.empty() && !HoldsLineBreakOrNul(key) && key.find('=') == std::string_view::npos &&
           key.front() != ';' && key.front() != '[';
}

std::filesystem::path Resolve(const std::filesystem::path& file)
{
    const std::string& text = file.native();
    if (!text.empty() && text.find_first_of("/\\") == std::string::npos) {
        return WritableRoot() / file;
    }
    return file;
}

} // namespace

ProfileFile::ProfileFile(const std::filesystem::path& file) : path_(Resolve(file)) {}

std::optional<std::string> ProfileFile::ReadString(std::string_view section, std::string_view key) const
{
    const Document document = LoadForReading(path_);
    const auto header = document.FindSection(FoldCase(TrimCopy(section)));
    if (!header) {
        return std::nullopt;
    }
    const auto entry = document.FindEntry(*header, FoldCase(TrimCopy(key)));
    if (!entry) {
        return std::nullopt;
    }
    return std::string(QuotesRemoved(document.lines[*entry].value));
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    std::optional<std::string> value = ReadString(section, key);
    return value ? *value : std::string(fallback);
}

UINT ProfileFile::ReadInt(std::string_view section, std::string_view key, int fallback) const
{
    const std::optional<std::string> value = ReadString(section, key);
    if (!value || value->empty()) {
        return static_cast<UINT>(fallback);
    }
    const std::string digits = TrimLeftCopy(*value);
    std::string_view text = digits;
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    UINT number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        number = number * 10u + static_cast<UINT>(c - '0');
    }
    return negative ? 0u - number : number;
}

std::vector<std::string> ProfileFile::Sections() const
{
    const Document document = LoadForReading(path_);
    return DistinctNames(document, LineKind::Section, 0, document.lines.size());
}

std::vector<std::string> ProfileFile::Keys(std::string_view section) const
{
    const Document document = LoadForReading(path_);
    const auto header = document.FindSection(FoldCase(TrimCopy(section)));
    if (!header) {
        return {};
    }
    return DistinctNames(document, LineKind::Entry, *header + 1, document.SectionEnd(*header));
}

std::vector<std::string> ProfileFile::SectionEntries(std::string_view section) const
{
    const Document document = LoadForReading(path_);
    std::vector<std::string> entries;
    const auto header = document.FindSection(FoldCase(TrimCopy(section)));
    if (!header) {
        return entries;
    }
    for (std::size_t i = *header + 1, end = document.SectionEnd(*header); i < end; ++i) {
        const Line& line = document.lines[i];
        if (line.kind == LineKind::Entry) {
            entries.push_back(line.name + "=" + line.value);
        } else if (line.kind == LineKind::Bare) {
            entries.push_back(line.name);
        }
    }
    return entries;
}

DWORD ProfileFile::WriteString(std::string_view sectionName, std::string_view keyName, std::string_view value)
{
    const std::string section = TrimCopy(sectionName);
    const std::string key = TrimCopy(keyName);
    if (HoldsLineBreakOrNul(section) || !IsWritableKey(key) || HoldsLineBreakOrNul(value)) {
        return ERROR_INVALID_PARAMETER;
    }
    return Change(path_, [&](Document& document) {
        std::optional<std::size_t> header = document.FindSection(FoldCase(section));
        if (!header) {
            header = document.AppendSection(section);
        }
        if (const auto entry = document.FindEntry(*header, FoldCase(key))) {
            Line& line = document.lines[*entry];
            if (line.value == TrimCopy(value)) {
                return false;
            }
            line = ParseLine(line.name + "=" + std::string(value));
        } else {
            const auto point = static_cast<std::ptrdiff_t>(document.InsertionPoint(*header));
            document.lines.insert(document.lines.begin() + point, ParseLine(key + "=" + std::string(value)));
        }
        return true;
    });
}

DWORD ProfileFile::DeleteKey(std::string_view section, std::string_view key)
{
    return Change(path_, [&](Document& document) {
        const auto header = document.FindSection(FoldCase(TrimCopy(section)));
        const auto entry = header ? document.FindEntry(*header, FoldCase(TrimCopy(key))) : std::nullopt;
        if (!entry) {
            return false;
        }
        document.lines.erase(document.lines.begin() + static_cast<std::ptrdiff_t>(*entry));
        return true;
    });
}

DWORD ProfileFile::DeleteSection(std::string_view section)
{
    return Change(path_, [&](Document& document) {
        const auto header = document.FindSection(FoldCase(TrimCopy(section)));
        if (!header) {
            return false;
        }
        const auto begin = document.lines.begin();
        document.lines.erase(begin + static_cast<std::ptrdiff_t>(*header),
                             begin + static_cast<std::ptrdiff_t>(document.SectionEnd(*header)));
        return true;
    });
}

DWORD ProfileFile::WriteSection(std::string_view sectionName, const std::vector<std::string>& entries)
{
    const std::string section = TrimCopy(sectionName);
    if (HoldsLineBreakOrNul(section)) {
        return ERROR_INVALID_PARAMETER;
    }
    std::vector<Line> body;
    for (const std::string& entry : entries) {
        Line line = ParseLine(entry);
        const bool keyed = line.kind == LineKind::Entry && IsWritableKey(line.name);
        if (HoldsLineBreakOrNul(entry) || !(keyed || line.kind == LineKind::Bare)) {
            return ERROR_INVALID_PARAMETER;
        }
        body.push_back(std::move(line));
    }
    return Change(path_, [&](Document& document) {
        std::optional<std::size_t> header = document.FindSection(FoldCase(section));
        if (!header) {
            header = document.AppendSection(section);
        }
        // Blank lines at the end of the section keep separating it from the next one.
        std::size_t end = document.SectionEnd(*header);
        while (end > *header + 1 && document.lines[end - 1].kind == LineKind::Other) {
            --end;
        }
        const auto begin = document.lines.begin();
        document.lines.erase(begin + static_cast<std::ptrdiff_t>(*header + 1), begin + static_cast<std::ptrdiff_t>(end));
        document.lines.insert(document.lines.begin() + static_cast<std::ptrdiff_t>(*header + 1), body.begin(),
                              body.end());
        return true;
    });
}

} // namespace platform

namespace {

DWORD CopyText(std::string_view text, char* buffer, DWORD size)
{
    const std::size_t count = platform::CopyToField(buffer, size, text);
    SetLastError(count < text.size() ? ERROR_MORE_DATA : ERROR_SUCCESS);
    return static_cast<DWORD>(count);
}

// Names one after the other, each NUL-terminated, then one more NUL. When they do not fit, the
// text is cut two bytes before the end and the buffer ends with two NULs: the result is size - 2.
DWORD CopyList(const std::vector<std::string>& items, char* buffer, DWORD size)
{
    std::string stream;
    for (const std::string& item : items) {
        stream += item;
        stream += '\0';
    }
    if (size == 1) {
        buffer[0] = '\0';
        SetLastError(stream.empty() ? ERROR_SUCCESS : ERROR_MORE_DATA);
        return 0;
    }
    if (stream.size() + 1 <= size) {
        // The zeroed rest of the field gives an empty list its second NUL.
        platform::CopyToField(buffer, size, stream);
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(stream.size());
    }
    platform::CopyToField(buffer, size - 1, stream);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_MORE_DATA);
    return size - 2;
}

BOOL Outcome(DWORD error)
{
    SetLastError(error);
    return error == ERROR_SUCCESS ? TRUE : FALSE;
}

} // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName)
{
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const platform::ProfileFile profile(fileName != nullptr ? fileName : "");
    if (section == nullptr) {
        return CopyList(profile.Sections(), buffer, size);
    }
    if (key == nullptr) {
        return CopyList(profile.Keys(section), buffer, size);
    }
    if (const std::optional<std::string> value = profile.ReadString(section, key)) {
        return CopyText(*value, buffer, size);
    }
    const DWORD count = CopyText(platform::TrimRightCopy(defaultValue != nullptr ? defaultValue : ""), buffer, size);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return count;
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName)
{
    if (section == nullptr || key == nullptr || fileName == nullptr) {
        return static_cast<UINT>(defaultValue);
    }
    return platform::ProfileFile(fileName).ReadInt(section, key, defaultValue);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    if (section == nullptr || fileName == nullptr) {
        return Outcome(ERROR_INVALID_PARAMETER);
    }
    platform::ProfileFile profile(fileName);
    if (key == nullptr) {
        return Outcome(profile.DeleteSection(section));
    }
    if (value == nullptr) {
        return Outcome(profile.DeleteKey(section, key));
    }
    return Outcome(profile.WriteString(section, key, value));
}

DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* fileName)
{
    if (section == nullptr || buffer == nullptr || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const platform::ProfileFile profile(fileName != nullptr ? fileName : "");
    return CopyList(profile.SectionEntries(section), buffer, size);
}

BOOL WritePrivateProfileSection(const char* section, const char* entries, const char* fileName)
{
    if (section == nullptr || fileName == nullptr) {
        return Outcome(ERROR_INVALID_PARAMETER);
    }
    platform::ProfileFile profile(fileName);
    if (entries == nullptr) {
        return Outcome(profile.DeleteSection(section));
    }
    std::vector<std::string> lines;
    for (const char* entry = entries; *entry != '\0'; entry += std::strlen(entry) + 1) {
        lines.emplace_back(entry);
    }
    return Outcome(profile.WriteSection(section, lines));
}
