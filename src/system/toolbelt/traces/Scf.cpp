#include "system/toolbelt/traces/Scf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>

#include "platform/base/FileException.h"
#include "platform/base/FixedText.h"
#include "platform/base/NumberText.h"
#include "system/toolbelt/traces/TraceFileReader.h"
#include "system/toolbelt/traces/TraceFileWriter.h"

static_assert(sizeof(CScf::Header) == 128);
static_assert(offsetof(CScf::Header, version) == 36);
static_assert(offsetof(CScf::Header, privateOffset) == 52);
static_assert(offsetof(CScf::Header, spare) == 56);
static_assert(sizeof(CScf::PrivateHeader) == 128);
static_assert(offsetof(CScf::PrivateHeader, barcodeOffset) == 44);
static_assert(offsetof(CScf::PrivateHeader, subjectIdOffset) == 48);
static_assert(offsetof(CScf::PrivateHeader, reserved) == 52);
static_assert(sizeof(CScf::Base) == 12);

namespace {

constexpr std::size_t HeaderSize = 128;
constexpr std::size_t PrivateHeaderSize = 128;
constexpr DWORD ScfMagic = 0x2E736366;  // ".scf" read big-endian
constexpr DWORD BytesPerBase = 12;
constexpr DWORD BytesPerSamplePoint = 8; // four 16-bit values
constexpr DWORD BytesPerRawPoint = 8;
constexpr DWORD BytesPerCvtPoint = 3;

// Not an SCF file this class can read: wrong magic, unknown version, or sections that do not
// fit the file. Never leaves the class.
class CScfException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

DWORD LoadBig32(const BYTE* bytes)
{
    return (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | DWORD{bytes[3]};
}

WORD LoadBig16(const BYTE* bytes)
{
    return static_cast<WORD>((bytes[0] << 8) | bytes[1]);
}

DWORD LoadLittle32(const BYTE* bytes)
{
    return DWORD{bytes[0]} | (DWORD{bytes[1]} << 8) | (DWORD{bytes[2]} << 16) | (DWORD{bytes[3]} << 24);
}

void AppendBig32(std::string& out, DWORD value)
{
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 4);
}

void AppendBig16(std::string& out, WORD value)
{
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

void AppendLittle32(std::string& out, DWORD value)
{
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.append(bytes, 4);
}

void AppendBytes(std::string& out, const void* bytes, std::size_t count)
{
    out.append(static_cast<const char*>(bytes), count);
}

// Version 3.00 stores each channel as second differences (16-bit wrap-around), so that smooth
// traces become small numbers; reading undoes them with two passes of running sums.
template <class T>
void DeltaEncodeTwice(std::vector<T>& channel)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t index = channel.size(); index-- > 1;) {
            channel[index] = static_cast<T>(channel[index] - channel[index - 1]);
        }
    }
}

template <class T>
void DeltaDecodeTwice(std::vector<T>& channel)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t index = 1; index < channel.size(); ++index) {
            channel[index] = static_cast<T>(channel[index] + channel[index - 1]);
        }
    }
}

// Reads `count` records of `recordSize` bytes at `offset`, refusing them unless they lie inside
// the file; only then is memory for them taken.
std::vector<BYTE> ReadBlock(TraceFileReader& file, std::uint64_t offset, std::uint64_t count, std::uint64_t recordSize)
{
    const std::uint64_t bytes = count * recordSize; // count and size are 32-bit: no overflow
    if (!file.Fits(offset, bytes)) {
        throw CScfException("Section outside the file");
    }
    std::vector<BYTE> block(static_cast<std::size_t>(bytes));
    file.ReadAt(offset, block.data(), bytes);
    return block;
}

// At most 127 characters and a terminator, the rest of the field zero.
void CopyTextField(std::array<char, CScf::TextFieldSize + 1>& field, const char* text)
{
    field.fill(0);
    if (text != nullptr) {
        platform::CopyToField(field.data(), CScf::TextFieldSize, text);
    }
}

} // namespace

// The big-endian numbers of the two headers, in file order.
constexpr DWORD CScf::Header::* HeaderNumbers[] = {
    &CScf::Header::magic, &CScf::Header::samples, &CScf::Header::samplesOffset, &CScf::Header::bases,
    &CScf::Header::basesLeftClip, &CScf::Header::basesRightClip, &CScf::Header::basesOffset,
    &CScf::Header::commentsSize, &CScf::Header::commentsOffset, &CScf::Header::sampleSize,
    &CScf::Header::codeSet, &CScf::Header::privateSize, &CScf::Header::privateOffset};
constexpr std::size_t HeaderNumberOffsets[] = {0, 4, 8, 12, 16, 20, 24, 28, 32, 40, 44, 48, 52};
static_assert(std::size(HeaderNumbers) == std::size(HeaderNumberOffsets));

// Up to the barcode offset; the subject ID offset after it is stored little-endian.
constexpr DWORD CScf::PrivateHeader::* PrivateNumbers[] = {
    &CScf::PrivateHeader::magic, &CScf::PrivateHeader::rawPoints, &CScf::PrivateHeader::rawOffset,
    &CScf::PrivateHeader::cvtPoints, &CScf::PrivateHeader::cvtOffset, &CScf::PrivateHeader::version,
    &CScf::PrivateHeader::rawScaleFactor, &CScf::PrivateHeader::rawSampleRate,
    &CScf::PrivateHeader::analyzedScaleFactor, &CScf::PrivateHeader::analyzedSampleRate,
    &CScf::PrivateHeader::currentScaleFactor, &CScf::PrivateHeader::barcodeOffset};

// Reads the sections of one file into the object.
class CScf::Reader {
public:
    Reader(CScf& scf, TraceFileReader& file) : m_scf(scf), m_file(file) {}

    void ReadHeader();
    void ReadBases();
    void ReadSamples();
    void ReadComments();
    void ReadPrivateHeader();
    void ReadPrivateData();

private:
    CScf& m_scf;
    TraceFileReader& m_file;
};

void CScf::Reader::ReadHeader()
{
    BYTE bytes[HeaderSize];
    m_file.ReadAt(0, bytes, HeaderSize);
    Header& header = m_scf.m_header;
    for (std::size_t index = 0; index < std::size(HeaderNumbers); ++index) {
        header.*HeaderNumbers[index] = LoadBig32(bytes + HeaderNumberOffsets[index]);
    }
    std::memcpy(header.version, bytes + offsetof(Header, version), 4);
    std::memcpy(header.spare, bytes + offsetof(Header, spare), sizeof header.spare);

    if (header.magic != ScfMagic) {
        throw CScfException("Incorrect Magic Number");
    }
    const double version = platform::AtoF(std::string_view(header.version, 4));
    if (version >= 2.0 && version < 3.0) {
        m_scf.m_versionCode = 210;
    } else if (version >= 3.0 && version < 4.0) {
        m_scf.m_versionCode = 300;
    } else {
        throw CScfException("Unknown version: " + m_scf.GetVersion());
    }
}

void CScf::Reader::ReadBases()
{
    const DWORD count = m_scf.m_header.bases;
    if (count == 0) {
        return;
    }
    const bool version210 = m_scf.m_versionCode == 210;
    // Version 3.00 keeps peaks, four probability blocks and the letters; its spare triples are
    // not read.
    const std::vector<BYTE> block = ReadBlock(m_file, m_scf.m_header.basesOffset, count, version210 ? 12 : 9);
    m_scf.m_bases.assign(count, Base{});
    m_scf.m_baseSequence.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        Base& base = m_scf.m_bases[index];
        if (version210) {
            const BYTE* entry = block.data() + BytesPerBase * index;
            base.peakIndex = LoadBig32(entry);
            std::memcpy(&base.probA, entry + 4, 8);
        } else {
            base.peakIndex = LoadBig32(block.data() + 4 * index);
            const BYTE* probabilities = block.data() + 4 * std::size_t{count} + index;
            base.probA = probabilities[0];
            base.probC = probabilities[count];
            base.probG = probabilities[2 * std::size_t{count}];
            base.probT = probabilities[3 * std::size_t{count}];
            base.base = static_cast<char>(probabilities[4 * std::size_t{count}]);
        }
        m_scf.m_baseSequence.push_back(base.base);
    }
}

void CScf::Reader::ReadSamples()
{
    const DWORD count = m_scf.m_header.samples;
    if (count == 0) {
        return;
    }
    const bool oneByte = m_scf.m_header.sampleSize == 1;
    const std::uint64_t width = oneByte ? 1 : 2;
    const std::vector<BYTE> block = ReadBlock(m_file, m_scf.m_header.samplesOffset, count, 4 * width);
    if (oneByte) {
        m_scf.m_samples8.assign(count, {});
    } else {
        m_scf.m_samples16.assign(count, {});
    }
    const auto value = [&](std::size_t position) -> WORD {
        return oneByte ? block[position] : LoadBig16(block.data() + 2 * position);
    };
    if (m_scf.m_versionCode == 210) {
        for (std::size_t point = 0; point < count; ++point) {
            for (std::size_t channel = 0; channel < 4; ++channel) {
                const WORD sample = value(4 * point + channel);
                if (oneByte) {
                    m_scf.m_samples8[point][channel] = static_cast<BYTE>(sample);
                } else {
                    m_scf.m_samples16[point][channel] = sample;
                }
            }
        }
        return;
    }
    for (std::size_t channel = 0; channel < 4; ++channel) {
        const std::size_t first = channel * std::size_t{count};
        if (oneByte) {
            std::vector<BYTE> values(block.begin() + static_cast<std::ptrdiff_t>(first),
                                     block.begin() + static_cast<std::ptrdiff_t>(first + count));
            DeltaDecodeTwice(values);
            for (std::size_t point = 0; point < count; ++point) {
                m_scf.m_samples8[point][channel] = values[point];
            }
        } else {
            std::vector<WORD> values(count);
            for (std::size_t point = 0; point < count; ++point) {
                values[point] = value(first + point);
            }
            DeltaDecodeTwice(values);
            for (std::size_t point = 0; point < count; ++point) {
                m_scf.m_samples16[point][channel] = values[point];
            }
        }
    }
}

void CScf::Reader::ReadComments()
{
    const DWORD size = m_scf.m_header.commentsSize;
    if (size == 0) {
        return;
    }
    const std::vector<BYTE> block = ReadBlock(m_file, m_scf.m_header.commentsOffset, size, 1);
    // The section is text: other writers end it with a zero byte, which ends the text here.
    std::string_view text(reinterpret_cast<const char*>(block.data()), block.size());
    text = text.substr(0, text.find('\0'));
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        m_scf.m_comments.AddTail(new std::string(text.substr(0, end)));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

void CScf::Reader::ReadPrivateHeader()
{
    PrivateHeader& header = m_scf.m_private;
    if (m_scf.m_header.privateSize < PrivateHeaderSize) {
        header.rawScaleFactor = 4;
        header.rawSampleRate = 2;
        header.analyzedScaleFactor = 1;
        header.analyzedSampleRate = 1;
        header.currentScaleFactor = 1;
        return;
    }
    BYTE bytes[PrivateHeaderSize];
    m_file.ReadAt(m_scf.m_header.privateOffset, bytes, PrivateHeaderSize);
    for (std::size_t index = 0; index < std::size(PrivateNumbers); ++index) {
        header.*PrivateNumbers[index] = LoadBig32(bytes + 4 * index);
    }
    header.subjectIdOffset = LoadLittle32(bytes + offsetof(PrivateHeader, subjectIdOffset));
    std::memcpy(header.reserved, bytes + offsetof(PrivateHeader, reserved), sizeof header.reserved);

    // Older private sections lack the later fields; they get the values those runs had.
    if (header.version < 100) {
        header.rawScaleFactor = 4;
    }
    if (header.version < 200) {
        header.rawSampleRate = 2;
        header.analyzedScaleFactor = 1;
        header.analyzedSampleRate = 1;
    }
    if (header.version < 300) {
        header.currentScaleFactor = 1;
    }
}

void CScf::Reader::ReadPrivateData()
{
    const PrivateHeader& header = m_scf.m_private;
    const std::uint64_t sectionStart = m_scf.m_header.privateOffset;
    if (header.rawPoints != 0) {
        const std::vector<BYTE> block = ReadBlock(m_file, sectionStart + header.rawOffset, header.rawPoints, BytesPerRawPoint);
        m_scf.m_rawData.assign(header.rawPoints, {});
        for (std::size_t point = 0; point < header.rawPoints; ++point) {
            for (std::size_t channel = 0; channel < 4; ++channel) {
                m_scf.m_rawData[point][channel] = LoadBig16(block.data() + BytesPerRawPoint * point + 2 * channel);
            }
        }
    }
    if (header.cvtPoints != 0) {
        const std::vector<BYTE> block = ReadBlock(m_file, sectionStart + header.cvtOffset, header.cvtPoints, BytesPerCvtPoint);
        m_scf.m_cvtData.assign(header.cvtPoints, {});
        std::memcpy(m_scf.m_cvtData.data(), block.data(), block.size());
    }
    // The two texts follow whatever was read last, not their offsets.
    if (header.barcodeOffset != 0) {
        m_file.ReadNext(m_scf.m_barcode.data(), TextFieldSize);
    }
    if (header.subjectIdOffset != 0) {
        m_file.ReadNext(m_scf.m_subjectId.data(), TextFieldSize);
    }
}

CScf::CScf()
{
    m_private.version = 300;
}

CScf::~CScf()
{
    ReleaseComments();
}

void CScf::ReleaseComments()
{
    while (!m_comments.IsEmpty()) {
        delete m_comments.RemoveHead();
    }
}

int CScf::InitBaseSizeAndArray(unsigned count)
{
    m_bases.clear();
    m_bases.shrink_to_fit();
    m_header.bases = count;
    m_bases.assign(count, Base{});
    return 1;
}

int CScf::InitSampleSizeAndArray(unsigned count, unsigned analyzedScaleFactor, unsigned analyzedSampleRate)
{
    m_samples8.clear();
    m_samples8.shrink_to_fit();
    m_samples16.clear();
    m_samples16.shrink_to_fit();
    m_header.samples = count;
    m_header.sampleSize = 2;
    m_private.analyzedScaleFactor = analyzedScaleFactor;
    m_private.analyzedSampleRate = analyzedSampleRate;
    m_samples16.assign(count, {});
    return 1;
}

int CScf::InitRawDataSizeAndArray(unsigned count, unsigned rawScaleFactor, unsigned rawSampleRate)
{
    m_rawData.clear();
    m_rawData.shrink_to_fit();
    m_private.rawPoints = count;
    m_private.rawScaleFactor = rawScaleFactor;
    m_private.rawSampleRate = rawSampleRate;
    m_rawData.assign(count, {});
    return 1;
}

int CScf::InitCvtDataSizeAndArray(unsigned count, unsigned currentScaleFactor)
{
    m_cvtData.clear();
    m_cvtData.shrink_to_fit();
    m_private.cvtPoints = count;
    m_private.currentScaleFactor = currentScaleFactor;
    m_cvtData.assign(count, {});
    return 1;
}

namespace {

template <class Container>
bool InRange(const Container& container, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < container.size();
}

// Hands out the four channel values of one trace point, whatever their stored width.
template <class Point>
void UnpackPoint(const Point& point, WORD& first, WORD& second, WORD& third, WORD& fourth)
{
    first = point[0];
    second = point[1];
    third = point[2];
    fourth = point[3];
}

} // namespace

int CScf::SetBase(int index, unsigned peakIndex, BYTE probA, BYTE probC, BYTE probG, BYTE probT, char base)
{
    if (!InRange(m_bases, index)) {
        return 0;
    }
    Base& entry = m_bases[static_cast<std::size_t>(index)];
    entry.peakIndex = peakIndex;
    entry.probA = probA;
    entry.probC = probC;
    entry.probG = probG;
    entry.probT = probT;
    entry.base = base;
    return 1;
}

int CScf::GetBase(int index, unsigned& peakIndex, BYTE& probA, BYTE& probC, BYTE& probG, BYTE& probT,
                  char& base) const
{
    if (!InRange(m_bases, index)) {
        return 0;
    }
    const Base& entry = m_bases[static_cast<std::size_t>(index)];
    peakIndex = entry.peakIndex;
    probA = entry.probA;
    probC = entry.probC;
    probG = entry.probG;
    probT = entry.probT;
    base = entry.base;
    return 1;
}

int CScf::SetSample(int index, WORD a, WORD c, WORD g, WORD t)
{
    if (!InRange(m_samples16, index)) {
        return 0;
    }
    m_samples16[static_cast<std::size_t>(index)] = {a, c, g, t};
    return 1;
}

int CScf::GetSample(int index, WORD& a, WORD& c, WORD& g, WORD& t) const
{
    if (m_header.sampleSize == 1 && InRange(m_samples8, index)) {
        UnpackPoint(m_samples8[static_cast<std::size_t>(index)], a, c, g, t);
        return 1;
    }
    if (m_header.sampleSize == 2 && InRange(m_samples16, index)) {
        UnpackPoint(m_samples16[static_cast<std::size_t>(index)], a, c, g, t);
        return 1;
    }
    a = c = g = t = 0;
    return 0;
}

int CScf::SetRawData(int index, WORD value1, WORD value2, WORD value3, WORD value4)
{
    if (!InRange(m_rawData, index)) {
        return 0;
    }
    m_rawData[static_cast<std::size_t>(index)] = {value1, value2, value3, value4};
    return 1;
}

int CScf::GetRawData(int index, WORD& value1, WORD& value2, WORD& value3, WORD& value4) const
{
    if (!InRange(m_rawData, index)) {
        return 0;
    }
    UnpackPoint(m_rawData[static_cast<std::size_t>(index)], value1, value2, value3, value4);
    return 1;
}

int CScf::SetCvtData(int index, BYTE value1, BYTE value2, BYTE value3)
{
    if (!InRange(m_cvtData, index)) {
        return 0;
    }
    m_cvtData[static_cast<std::size_t>(index)] = {value1, value2, value3};
    return 1;
}

int CScf::GetCvtData(int index, BYTE& value1, BYTE& value2, BYTE& value3) const
{
    if (!InRange(m_cvtData, index)) {
        return 0;
    }
    const auto& point = m_cvtData[static_cast<std::size_t>(index)];
    value1 = point[0];
    value2 = point[1];
    value3 = point[2];
    return 1;
}

void CScf::SetBarcode(const char* text)
{
    CopyTextField(m_barcode, text);
}

void CScf::SetSubjectID(const char* text)
{
    CopyTextField(m_subjectId, text);
}

POSITION CScf::AddComment(std::string comment)
{
    comment.push_back('\n');
    return m_comments.AddTail(new std::string(std::move(comment)));
}

std::string CScf::GetVersion() const
{
    return std::string(m_header.version, ::strnlen(m_header.version, sizeof m_header.version));
}

void CScf::ClearForRead()
{
    m_header = Header{};
    m_private = PrivateHeader{};
    m_baseSequence.clear();
    m_commentText.clear();
    ReleaseComments();
    m_bases = {};
    m_samples8 = {};
    m_samples16 = {};
    m_rawData = {};
    m_cvtData = {};
    m_barcode.fill(0);
    m_subjectId.fill(0);
}

int CScf::ReadFile(std::string_view path, bool headersOnly)
{
    m_fileName = std::string(path);
    m_fileStatusValid = 0;
    try {
        TraceFileReader file(path);
        ClearForRead();
        Reader reader(*this, file);
        reader.ReadHeader();
        if (!headersOnly) {
            reader.ReadBases();
            reader.ReadSamples();
            reader.ReadComments();
        }
        reader.ReadPrivateHeader();
        if (!headersOnly) {
            reader.ReadPrivateData();
        }
        if (!platform::FileStatus::GetStatus(path, m_fileStatus)) {
            return 0;
        }
        file.Close();
    } catch (const platform::FileException&) {
        return 0;
    } catch (const CScfException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_fileStatusValid = 1;
    return 1;
}

int CScf::Read(std::string_view path)
{
    return ReadFile(path, false);
}

int CScf::GetFileStats(std::string_view path, unsigned& sampleCount, unsigned& rawDataCount)
{
    if (!ReadFile(path, true)) {
        return 0;
    }
    sampleCount = m_header.samples;
    rawDataCount = m_private.rawPoints;
    return 1;
}

std::array<WORD, 4> CScf::SampleForWrite(std::size_t index) const
{
    if (index < m_samples16.size()) {
        return m_samples16[index];
    }
    if (index < m_samples8.size()) {
        const auto& point = m_samples8[index];
        return {point[0], point[1], point[2], point[3]};
    }
    return {};
}

std::string CScf::Serialize()
{
    m_commentText.clear();
    for (POSITION position = m_comments.GetHeadPosition(); position != nullptr;) {
        m_commentText += *m_comments.GetNext(position);
    }
    const std::uint64_t bases = m_header.bases;
    const std::uint64_t samples = m_header.samples;
    const std::uint64_t rawPoints = m_private.rawPoints;
    const std::uint64_t cvtPoints = m_private.cvtPoints;
    const std::uint64_t commentSize = m_commentText.size();
    const std::uint64_t baseBytes = BytesPerBase * bases;
    const std::uint64_t sampleBytes = BytesPerSamplePoint * samples;
    const std::uint64_t privateSize = PrivateHeaderSize + BytesPerRawPoint * rawPoints + BytesPerCvtPoint * cvtPoints;
    const std::uint64_t privateOffset = HeaderSize + commentSize + baseBytes + sampleBytes;
    // Every offset of the format is 32 bits; a file that big cannot be described.
    if (privateOffset + privateSize + 2 * TextFieldSize > 0xFFFFFFFFu) {
        throw CScfException("File too large");
    }
    m_header.commentsSize = static_cast<DWORD>(commentSize);
    m_header.privateSize = static_cast<DWORD>(privateSize);

    std::string out;
    out.reserve(static_cast<std::size_t>(privateOffset + privateSize + 2 * TextFieldSize));
    out.append(".scf");
    AppendBig32(out, m_header.samples);
    AppendBig32(out, samples != 0 ? static_cast<DWORD>(HeaderSize + commentSize + baseBytes) : 0);
    AppendBig32(out, m_header.bases);
    AppendBig32(out, 0); // clip left
    AppendBig32(out, 0); // clip right
    AppendBig32(out, bases != 0 ? static_cast<DWORD>(HeaderSize + commentSize) : 0);
    AppendBig32(out, m_header.commentsSize);
    AppendBig32(out, commentSize != 0 ? static_cast<DWORD>(HeaderSize) : 0);
    out.append(m_versionCode == 210 ? "2.10" : "3.00");
    AppendBig32(out, 2); // bytes per sample value
    AppendBig32(out, 2); // code set
    AppendBig32(out, m_header.privateSize);
    AppendBig32(out, static_cast<DWORD>(privateOffset));
    AppendBytes(out, m_header.spare, sizeof m_header.spare);

    out.append(m_commentText);

    static const Base noBase{};
    const auto baseAt = [&](std::size_t index) -> const Base& {
        return index < m_bases.size() ? m_bases[index] : noBase;
    };
    if (m_versionCode == 210) {
        for (std::size_t index = 0; index < bases; ++index) {
            const Base& base = baseAt(index);
            AppendBig32(out, base.peakIndex);
            AppendBytes(out, &base.probA, 8);
        }
        for (std::size_t point = 0; point < samples; ++point) {
            for (const WORD value : SampleForWrite(point)) {
                AppendBig16(out, value);
            }
        }
    } else {
        for (std::size_t index = 0; index < bases; ++index) {
            AppendBig32(out, baseAt(index).peakIndex);
        }
        for (const BYTE Base::*probability : {&Base::probA, &Base::probC, &Base::probG, &Base::probT}) {
            for (std::size_t index = 0; index < bases; ++index) {
                out.push_back(static_cast<char>(baseAt(index).*probability));
            }
        }
        for (std::size_t index = 0; index < bases; ++index) {
            out.push_back(baseAt(index).base);
        }
        for (std::size_t index = 0; index < bases; ++index) {
            AppendBytes(out, baseAt(index).spare, 3);
        }
        std::vector<WORD> channel(static_cast<std::size_t>(samples));
        for (std::size_t dye = 0; dye < 4; ++dye) {
            for (std::size_t point = 0; point < samples; ++point) {
                channel[point] = SampleForWrite(point)[dye];
            }
            DeltaEncodeTwice(channel);
            for (const WORD value : channel) {
                AppendBig16(out, value);
            }
        }
    }

    m_private.rawOffset = PrivateHeaderSize;
    m_private.cvtOffset = static_cast<DWORD>(PrivateHeaderSize + BytesPerRawPoint * rawPoints);
    m_private.barcodeOffset = static_cast<DWORD>(privateSize);
    m_private.subjectIdOffset = static_cast<DWORD>(privateSize + TextFieldSize);
    out.append(".vaz");
    for (std::size_t index = 1; index < std::size(PrivateNumbers); ++index) {
        AppendBig32(out, m_private.*PrivateNumbers[index]);
    }
    AppendLittle32(out, m_private.subjectIdOffset);
    AppendBytes(out, m_private.reserved, sizeof m_private.reserved);
    for (std::size_t point = 0; point < rawPoints; ++point) {
        const std::array<WORD, 4> values = point < m_rawData.size() ? m_rawData[point] : std::array<WORD, 4>{};
        for (const WORD value : values) {
            AppendBig16(out, value);
        }
    }
    for (std::size_t point = 0; point < cvtPoints; ++point) {
        const std::array<BYTE, 3> values = point < m_cvtData.size() ? m_cvtData[point] : std::array<BYTE, 3>{};
        AppendBytes(out, values.data(), values.size());
    }
    AppendBytes(out, m_barcode.data(), TextFieldSize);
    AppendBytes(out, m_subjectId.data(), TextFieldSize);
    return out;
}

int CScf::Write(std::string_view path)
{
    m_fileName = std::string(path);
    m_fileStatusValid = 0;
    try {
        const std::string bytes = Serialize();
        if (!WriteTraceFile(path, bytes, m_fileStatus)) {
            return 0;
        }
    } catch (const CScfException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_fileStatusValid = 1;
    return 1;
}

int CScf::GetFileStatus(platform::FileStatus& status) const
{
    if (!m_fileStatusValid) {
        return 0;
    }
    status = m_fileStatus;
    return 1;
}
