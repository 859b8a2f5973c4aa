#pragma once
// A trace file in the SCF format, versions 2.10 and 3.00, with the suite's private section after
// the standard ones: the raw four-dye data, three converted run values per point, the scale
// factors and sample rates, a barcode and a subject ID. A passive container: callers size and
// fill it and Write, or Read (or GetFileStats) and query it.
//
// Numbers in the file are big-endian (but for the subject ID offset of the private header, which
// is stored little-endian); in memory they are in host order.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FileStatus.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/PointerList.h"
#include "system/toolbelt/tools/Position.h"

class CScf {
public:
    // The 128-byte header at the start of the file.
    struct Header {
        DWORD magic;
        DWORD samples;
        DWORD samplesOffset;
        DWORD bases;
        DWORD basesLeftClip;
        DWORD basesRightClip;
        DWORD basesOffset;
        DWORD commentsSize;
        DWORD commentsOffset;
        char version[4];
        DWORD sampleSize; // bytes per sample value
        DWORD codeSet;
        DWORD privateSize;
        DWORD privateOffset;
        BYTE spare[72];
    };

    // The 128-byte header of the private section; the offsets count from the section's start.
    struct PrivateHeader {
        DWORD magic;
        DWORD rawPoints;
        DWORD rawOffset;
        DWORD cvtPoints;
        DWORD cvtOffset;
        DWORD version;
        DWORD rawScaleFactor;
        DWORD rawSampleRate;
        DWORD analyzedScaleFactor;
        DWORD analyzedSampleRate;
        DWORD currentScaleFactor;
        DWORD barcodeOffset;
        DWORD subjectIdOffset;
        BYTE reserved[76];
    };

    // One called base, as it lies in a version 2.10 file (there with the peak index big-endian).
    struct Base {
        DWORD peakIndex;
        BYTE probA;
        BYTE probC;
        BYTE probG;
        BYTE probT;
        char base;
        BYTE spare[3];
    };

    static constexpr std::size_t TextFieldSize = 128; // barcode and subject ID

    CScf();
    CScf(const CScf&) = delete;
    CScf& operator=(const CScf&) = delete;
    ~CScf();

    // Layout and version text of the next Write.
    void SetVersion210() { m_versionCode = 210; }
    void SetVersion300() { m_versionCode = 300; }

    // Each replaces the previous array of its kind with `count` zeroed entries, keeps the count
    // in its header and returns 1. A memory shortage reaches the caller as std::bad_alloc.
    int InitBaseSizeAndArray(unsigned count);
    int InitSampleSizeAndArray(unsigned count, unsigned analyzedScaleFactor, unsigned analyzedSampleRate);
    int InitRawDataSizeAndArray(unsigned count, unsigned rawScaleFactor, unsigned rawSampleRate);
    int InitCvtDataSizeAndArray(unsigned count, unsigned currentScaleFactor);

    // Element access: 1, or 0 with nothing changed when the index is outside the array.
    int SetBase(int index, unsigned peakIndex, BYTE probA, BYTE probC, BYTE probG, BYTE probT, char base);
    int GetBase(int index, unsigned& peakIndex, BYTE& probA, BYTE& probC, BYTE& probG, BYTE& probT,
                char& base) const;
    int SetSample(int index, WORD a, WORD c, WORD g, WORD t);
    // The samples as read: one-byte values widened, two-byte values as they are; for any other
    // value width all four are 0 and the result is 0.
    int GetSample(int index, WORD& a, WORD& c, WORD& g, WORD& t) const;
    int SetRawData(int index, WORD value1, WORD value2, WORD value3, WORD value4);
    int GetRawData(int index, WORD& value1, WORD& value2, WORD& value3, WORD& value4) const;
    int SetCvtData(int index, BYTE value1, BYTE value2, BYTE value3);
    int GetCvtData(int index, BYTE& value1, BYTE& value2, BYTE& value3) const;

    // At most 127 characters are kept; null empties the field.
    void SetBarcode(const char* text);
    void GetBarcode(const char*& text) const { text = m_barcode.data(); }
    void SetSubjectID(const char* text);
    void GetSubjectID(const char*& text) const { text = m_subjectId.data(); }

    // Appends the comment and a line feed; returns its position in the list.
    POSITION AddComment(std::string comment);
    POSITION GetFirstCommentPosition() const { return m_comments.GetHeadPosition(); }
    std::string GetNextComment(POSITION& position) const { return *m_comments.GetNext(position); }

    DWORD GetMagic() const { return m_header.magic; }
    DWORD GetSampleSize() const { return m_header.samples; }
    DWORD GetSampleOffset() const { return m_header.samplesOffset; }
    DWORD GetBaseSize() const { return m_header.bases; }
    DWORD GetBasesLeftClip() const { return m_header.basesLeftClip; }
    DWORD GetBasesRightClip() const { return m_header.basesRightClip; }
    DWORD GetBaseOffset() const { return m_header.basesOffset; }
    DWORD GetCommentSize() const { return m_header.commentsSize; }
    DWORD GetCommentOffset() const { return m_header.commentsOffset; }
    DWORD GetSampleStructSize() const { return m_header.sampleSize; }
    DWORD GetCodeSet() const { return m_header.codeSet; }
    DWORD GetPrivateSize() const { return m_header.privateSize; }
    DWORD GetPrivateOffset() const { return m_header.privateOffset; }
    // The four version characters (up to the first zero).
    std::string GetVersion() const;

    DWORD GetPrivateMagic() const { return m_private.magic; }
    DWORD GetRawDataSize() const { return m_private.rawPoints; }
    DWORD GetRawDataOffset() const { return m_private.rawOffset; }
    DWORD GetCvtDataSize() const { return m_private.cvtPoints; }
    DWORD GetCvtDataOffset() const { return m_private.cvtOffset; }
    DWORD GetScfVersion() const { return m_private.version; }
    DWORD GetRawScaleFactor() const { return m_private.rawScaleFactor; }
    DWORD GetRawSampleRate() const { return m_private.rawSampleRate; }
    DWORD GetAnalyzedScaleFactor() const { return m_private.analyzedScaleFactor; }
    DWORD GetAnalyzedSampleRate() const { return m_private.analyzedSampleRate; }
    DWORD GetCurrentScaleFactor() const { return m_private.currentScaleFactor; }

    std::string GetFileName() const { return m_fileName; }
    std::string GetBaseSequence() const { return m_baseSequence; }

    // 1 on success, 0 on any failure (the file cannot be opened, read or written, is not an SCF
    // file of a known version, or announces sections that do not lie inside it). A failed Write
    // leaves an existing file as it was.
    int Read(std::string_view path);
    int Write(std::string_view path);
    // Reads the header and the private header only; the counts are set on success only.
    int GetFileStats(std::string_view path, unsigned& sampleCount, unsigned& rawDataCount);
    // The status of the file last handled; 0 when the last file operation failed.
    int GetFileStatus(platform::FileStatus& status) const;

private:
    class Reader;

    void ClearForRead();
    // Read, or with headersOnly the header and the private header alone (GetFileStats).
    int ReadFile(std::string_view path, bool headersOnly);
    void ReleaseComments();
    // The values GetSample would give, or zeros for a point outside the arrays.
    std::array<WORD, 4> SampleForWrite(std::size_t index) const;
    std::string Serialize();

    unsigned m_versionCode = 300;
    std::string m_fileName;
    int m_fileStatusValid = 0;
    platform::FileStatus m_fileStatus;
    Header m_header{};
    PrivateHeader m_private{};
    std::string m_baseSequence;
    std::string m_commentText;
    TPointerList<std::string> m_comments;
    std::vector<Base> m_bases;
    std::vector<std::array<BYTE, 4>> m_samples8;
    std::vector<std::array<WORD, 4>> m_samples16;
    std::vector<std::array<WORD, 4>> m_rawData;
    std::vector<std::array<BYTE, 3>> m_cvtData;
    // One more than the file holds, so the text stays terminated whatever a file supplied.
    std::array<char, TextFieldSize + 1> m_barcode{};
    std::array<char, TextFieldSize + 1> m_subjectId{};
};
