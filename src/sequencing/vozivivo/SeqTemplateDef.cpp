#include "sequencing/vozivivo/SeqTemplateDef.h"

#include <algorithm>
#include <cctype>

#include "platform/base/FileException.h"

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trimmed(const std::string& line)
{
    size_t first = 0;
    size_t last = line.size();
    while (first < last && IsSpace(line[first])) {
        ++first;
    }
    while (last > first && IsSpace(line[last - 1])) {
        --last;
    }
    return line.substr(first, last - first);
}

// The letters of text, at most MaxFileLetters; with a cut given, a '^' marks the cut at the
// number of letters taken so far.
std::string Letters(const std::string& text, int* cut)
{
    std::string letters;
    for (const char c : text) {
        if (static_cast<int>(letters.size()) >= CSeqTemplateDef::MaxFileLetters) {
            break;
        }
        if (IsLetter(c)) {
            letters.push_back(c);
        } else if (c == '^' && cut != nullptr) {
            *cut = static_cast<int>(letters.size());
        }
    }
    return letters;
}

} // namespace

int CSeqTemplateDef::GetSeqTemplate(int choice, const std::string& filePath, std::string& name, std::string& sequence)
{
    switch (choice) {
    case SEQTEMPLATE_M13:
    case SEQTEMPLATE_PUC18:
    case SEQTEMPLATE_PUC18DG:
        GetSeqTemplateName(choice, name);
        return GetSeqTemplate(choice, sequence);
    case SEQTEMPLATE_FILE:
        name = filePath;
        return LoadSeqTemplate(filePath, sequence);
    case SEQTEMPLATE_MANUAL:
        name = "Manual";
        return 0;
    default:
        name = "None";
        sequence.clear();
        return 0;
    }
}

int CSeqTemplateDef::GetSeqTemplate(int choice, std::string& sequence)
{
    const SeqTemplateEntry* entry = GetTableEntry(BuiltInTable(), choice);
    if (entry == nullptr) {
        return 0;
    }
    sequence += entry->strSequence;
    return 1;
}

int CSeqTemplateDef::GetSeqTemplate(const std::string& name, std::string& sequence)
{
    sequence.clear();
    const SeqTemplateEntry* entry = GetTableEntry(BuiltInTable(), name);
    if (entry == nullptr) {
        return 0;
    }
    sequence = entry->strSequence;
    return 1;
}

int CSeqTemplateDef::GetSeqTemplateName(int choice, std::string& name)
{
    name = "None";
    const SeqTemplateEntry* entry = GetTableEntry(BuiltInTable(), choice);
    if (entry == nullptr) {
        return 0;
    }
    name = entry->strName;
    return 1;
}

const SeqTemplateEntry* CSeqTemplateDef::GetTableEntry(const std::vector<SeqTemplateEntry>& table, int choice)
{
    for (const SeqTemplateEntry& entry : table) {
        if (entry.nChoice == choice) {
            return &entry;
        }
    }
    return nullptr;
}

const SeqTemplateEntry* CSeqTemplateDef::GetTableEntry(const std::vector<SeqTemplateEntry>& table,
                                                       const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    for (const SeqTemplateEntry& entry : table) {
        if (SameIgnoringCase(entry.strName, name)) {
            return &entry;
        }
    }
    return nullptr;
}

int CSeqTemplateDef::LoadSeqTemplate(const std::string& path, std::string& sequence)
{
    sequence.clear();
    if (path.empty()) {
        return 0;
    }
    platform::TextFile file;
    if (!file.Open(path, platform::File::modeRead | platform::File::shareDenyNone | platform::File::typeText) ||
        !file.IsOpen()) {
        return 0;
    }
    std::string collected;
    try {
        std::string line;
        while (file.ReadString(line)) {
            if (!line.empty() && line[0] == '>') {
                file.SeekToBegin();
                std::string title;
                int cut = -1;
                if (ReadFastaSequence(file, sequence, title, cut) == 0) {
                    file.Abort();
                    sequence.clear();
                    return 0;
                }
                file.Close();
                return 1;
            }
            collected += Trimmed(line);
        }
        file.Close();
    } catch (const platform::FileException&) {
        file.Abort();
        return 0;
    }
    sequence = Letters(collected, nullptr);
    return 1;
}

int CSeqTemplateDef::ReadFastaSequence(platform::TextFile& file, std::string& sequence, std::string& title, int& cut)
{
    if (!file.IsOpen()) {
        return 0;
    }
    sequence.clear();
    cut = -1;
    try {
        std::string line;
        bool found = false;
        while (file.ReadString(line)) {
            if (!line.empty() && line[0] == '>') {
                found = true;
                break;
            }
        }
        if (!found) {
            return 0;
        }
        std::string header = line;
        while (!header.empty() && IsSpace(header.back())) {
            header.pop_back();
        }
        header.erase(0, 1);
        size_t start = 0;
        while (start < header.size() && IsSpace(header[start])) {
            ++start;
        }
        title = header.substr(start);
        std::string collected;
        while (true) {
            const std::uint64_t position = file.GetPosition();
            if (!file.ReadString(line)) {
                break;
            }
            if (line.empty()) {
                continue;
            }
            if (line[0] == '>') {
                file.Seek(static_cast<std::int64_t>(position), platform::File::begin);
                break;
            }
            collected += Trimmed(line);
        }
        sequence = Letters(collected, &cut);
        return 1;
    } catch (const platform::FileException&) {
        file.Abort();
        sequence.clear();
        return 0;
    }
}
