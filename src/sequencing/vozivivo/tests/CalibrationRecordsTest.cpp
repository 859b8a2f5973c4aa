// The dye colour and mobility calibrations: defaults, formulas and their stored records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "dbase/genstore/GenstoreData.h"
#include "platform/base/ArchiveException.h"
#include "sequencing/vozivivo/ColorCalib.h"
#include "sequencing/vozivivo/MobilityCalib.h"
#include "sequencing/vozivivo/SeqAlignmentAccuracyValues.h"
#include "sequencing/vozivivo/tests/RecordBytes.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

int32_t Int32At(const std::vector<BYTE>& bytes, std::size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

double DoubleAt(const std::vector<BYTE>& bytes, std::size_t offset)
{
    double value = 0;
    std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

} // namespace

TEST(ColorCalib, DefaultRecordIs296BytesOfVersion201)
{
    const std::vector<BYTE> bytes = RecordOf(CColorCalib());
    ASSERT_EQ(bytes.size(), 296U);
    EXPECT_EQ(Int32At(bytes, 0), 201);
    EXPECT_EQ(DoubleAt(bytes, 4), 1.0);          // initial A in channel 1
    EXPECT_EQ(DoubleAt(bytes, 4 + 8 * 4), 0.5);  // initial C in channel 1
    EXPECT_EQ(DoubleAt(bytes, 132 + 8 * 15), 1.0); // final T in channel 4
    EXPECT_EQ(DoubleAt(bytes, 260), 360.0);
    EXPECT_EQ(DoubleAt(bytes, 268), 2160.0);
    EXPECT_EQ(Int32At(bytes, 276), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Int32At(bytes, 280 + 4 * i), i);
}

TEST(ColorCalib, RecordsRoundTripAndObjectFormIs300Bytes)
{
    CColorCalib calib;
    calib.m_final[2][1] = 0.125;
    calib.m_active.nActive = 3;
    Loading loading(RecordOf(calib));
    CColorCalib read;
    ASSERT_TRUE(ReadColorCalib(loading, read));
    EXPECT_EQ(read.m_final[2][1], 0.125);
    EXPECT_EQ(read.m_active.nActive, 3);
    EXPECT_FALSE(read.m_active.IsComponentActive(3));

    CMemArchive object(platform::Archive::store);
    calib.Serialize(object);
    EXPECT_EQ(object.GetDataSize(), 300U);
    EXPECT_EQ(Int32At(std::vector<BYTE>(object.GetDataPtr(), object.GetDataPtr() + 300), 276), 7001);
}

TEST(ColorCalib, Version200KeepsOnlyTheFinalMatrixWhenItsWindowIsNotTheDefault)
{
    struct Case {
        double start;
        bool repaired;
    };
    for (const Case c : {Case{360.0, false}, Case{400.0, true}}) {
        OldRecord old;
        old.Put(int32_t{200});
        for (int i = 0; i < 32; ++i)
            old.Put(0.5);
        old.Put(c.start, 2160.0, int32_t{2}, int32_t{3}, int32_t{1}, int32_t{0}, int32_t{0});
        Loading loading = old.Load();
        CColorCalib read;
        ASSERT_TRUE(ReadColorCalib(loading, read));
        EXPECT_EQ(read.m_final[0][1], 0.5);
        EXPECT_EQ(read.m_initial[0][1], c.repaired ? 0.15 : 0.5) << c.start;
        EXPECT_EQ(read.m_active.nActive, c.repaired ? 4 : 2);
        EXPECT_EQ(read.m_startTime, c.repaired ? 360.0 : c.start);
    }
}

TEST(ColorCalib, UnknownVersionOrShortRecordIsRefused)
{
    OldRecord old;
    old.Put(int32_t{202}, 7.0);
    Loading loading = old.Load();
    CColorCalib calib;
    calib.m_startTime = 1.0;
    EXPECT_FALSE(ReadColorCalib(loading, calib));
    EXPECT_EQ(calib.m_startTime, 1.0);
    EXPECT_EQ(loading.GetSizeOfDataRemaining(), 8U);

    std::vector<BYTE> bytes = RecordOf(CColorCalib());
    SEQRESULT result;
    EXPECT_EQ(PutBlobColorCalibIntoStructure(GBLOB{bytes.data(), 200}, result), -30956);
    EXPECT_EQ(PutBlobColorCalibIntoStructure(GBLOB{bytes.data(), static_cast<DWORD>(bytes.size())}, result), 0);
    EXPECT_EQ(result.ColorSeparationMatrix[4], 0.5);
    EXPECT_EQ(result.NumberOfActiveDyes, 4);
}

TEST(FWHMCalib, DefaultsAndFormulas)
{
    const CFWHMCalib fwhm;
    for (int dye = 0; dye < 4; ++dye) {
        EXPECT_DOUBLE_EQ(fwhm.m_coeff[dye][0], -3.22678408888923 + std::log(60.0));
        EXPECT_DOUBLE_EQ(fwhm.m_coeff[dye][1], 0.00546819220741 / 60.0);
        EXPECT_DOUBLE_EQ(fwhm.m_coeff[dye][2], 0.00013998912159 / 3600.0);
        EXPECT_EQ(fwhm.m_coeff[dye][3], 0.0);
        EXPECT_NEAR(fwhm.GetFWHM(0.0, dye), std::exp(-3.22678408888923) * 60.0, 1e-12);
    }
    EXPECT_EQ(fwhm.GetFWHM(100.0, 4), 0.0);
    EXPECT_EQ(fwhm.GetFWHM(100.0, -1), 0.0);
    double at = 0.0;
    EXPECT_EQ(fwhm.GetMinFWHM(100.0, 100.0, at, 0), 1.0);
    EXPECT_EQ(at, 100.0);
    EXPECT_NEAR(CFWHMCalib::FWHMToSigma(2.354820045), 1.0, 1e-9);
    // Widths grow over the run, so the narrowest peak is at the start of the window.
    EXPECT_NEAR(fwhm.GetMinFWHM(600.0, 3000.0, at, 1), fwhm.GetFWHM(600.0, 1), 1e-9);
    EXPECT_NEAR(at, 600.0, 1e-6);

    CFWHMCalib seconds;
    const double c[2] = {1.5, 0.25};
    seconds.SetDefaultValues(c, 2, FALSE);
    EXPECT_EQ(seconds.m_coeff[3][0], 1.5);
    EXPECT_EQ(seconds.m_coeff[3][1], 0.25);
    EXPECT_EQ(seconds.m_coeff[3][2], 0.0);
    EXPECT_EQ(seconds.m_coeff[3][3], 0.0);
}

TEST(MobilityCalib, DefaultRecordIs356BytesOfVersion400)
{
    const CMobilityCalib calib;
    EXPECT_EQ(calib.m_curves.m_curves[0].a, -1.2);
    EXPECT_EQ(calib.m_curves.m_curves[3].b, 60.0 * 0.08);
    const std::vector<BYTE> bytes = RecordOf(calib);
    ASSERT_EQ(bytes.size(), 356U);
    EXPECT_EQ(Int32At(bytes, 0), 400);
    EXPECT_EQ(Int32At(bytes, 4), 10);
    EXPECT_EQ(DoubleAt(bytes, 16), 240.0);
    EXPECT_EQ(DoubleAt(bytes, 64), -0.24);
    EXPECT_EQ(DoubleAt(bytes, 84), 480.0);
    EXPECT_EQ(DoubleAt(bytes, 92), -1.2);
    EXPECT_EQ(Int32At(bytes, 316), 4);
    EXPECT_EQ(Int32At(bytes, 332), 3);
    EXPECT_EQ(DoubleAt(bytes, 344), 0.5);
}

TEST(MobilityCalib, OlderRecordVersions)
{
    const auto common = [](OldRecord& old, int32_t version) {
        old.Put(version, int32_t{7});
        for (int i = 0; i < 9; ++i)
            old.Put(1.0);
        old.Put(int32_t{2}, 300.0);
        for (int i = 0; i < 28; ++i)
            old.Put(2.0);
    };
    {
        OldRecord old;
        common(old, 3);
        old.Put(int32_t{1}, int32_t{3});
        Loading loading = old.Load();
        CMobilityCalib calib;
        ASSERT_TRUE(ReadMobilityCalib(loading, calib));
        EXPECT_EQ(calib.m_activeDyes, (std::vector<int32_t>{1, 3}));
        EXPECT_EQ(calib.m_setting1, 7);
        EXPECT_EQ(calib.m_curves.m_time, 300.0);
    }
    for (const int32_t version : {300, 399}) {
        OldRecord old;
        common(old, version);
        old.Put(int32_t{2}, int32_t{0}, int32_t{2});
        Loading loading = old.Load();
        CMobilityCalib calib;
        calib.m_extraA = 9.0;
        ASSERT_TRUE(ReadMobilityCalib(loading, calib));
        EXPECT_EQ(calib.m_activeDyes, (std::vector<int32_t>{0, 2}));
        EXPECT_EQ(calib.m_extraA, 0.0);
        EXPECT_EQ(calib.m_extraB, 0.5);
        EXPECT_EQ(calib.m_extraC, 0);
        EXPECT_EQ(loading.GetSizeOfDataRemaining(), 0U);
    }
    {
        OldRecord old;
        old.Put(int32_t{2}, int32_t{99});
        Loading loading = old.Load();
        CMobilityCalib calib;
        EXPECT_FALSE(ReadMobilityCalib(loading, calib));
        EXPECT_EQ(calib.m_setting1, 10);
    }
    {
        // A dye count beyond the record's end is a damaged record, not a huge allocation.
        OldRecord old;
        common(old, 400);
        old.Put(int32_t{1000000});
        Loading loading = old.Load();
        CMobilityCalib calib;
        EXPECT_THROW(ReadMobilityCalib(loading, calib), platform::ArchiveException);
        EXPECT_EQ(calib.m_activeDyes.size(), 4U);
    }
}

TEST(MobilityCalib, ResultRecordGetsModelParametersAndAtMostFourDyes)
{
    CMobilityCalib calib;
    calib.m_curves.m_curves[3].a = 3.5;
    calib.m_curves.m_curves[1].c = -1.0;
    calib.m_activeDyes = {3, 2, 1, 0, 2};
    SEQRESULT result;
    std::memset(result.DeechoChans, 'x', sizeof result.DeechoChans);
    EXPECT_EQ(PutMobilityCalibIntoStructure(calib, result), 0);
    EXPECT_EQ(result.MobilityCorrectFunction[0], 3.5);
    EXPECT_EQ(result.MobilityCorrectFunction[6], 480.0);
    EXPECT_EQ(result.MobilityCorrectFunction[9], -1.0);
    EXPECT_EQ(result.MobilityCorrectFunction[12], 2400.0);
    EXPECT_STREQ(result.DeechoChans, "3210");

    const std::vector<BYTE> bytes = RecordOf(calib);
    EXPECT_EQ(PutBlobMobilityCalibIntoStructure(GBLOB{bytes.data(), 40}, result), -30954);
}

TEST(AccuracyValues, StoredFormsOfEveryVersion)
{
    SeqAlignmentAccuracyValues written;
    for (int i = 0; i < SeqAlignmentAccuracyValues::WindowCount; ++i) {
        written.m_windows[i].nLength = 10 * (i + 1);
        written.m_windows[i].dAccuracy = 99.0 - i;
        written.m_windows[i].nStatus = 1;
    }
    OldRecord stored;
    written.Serialize(stored.archive);
    const std::vector<BYTE> bytes = stored.Bytes();
    ASSERT_EQ(bytes.size(), 4U + 560U);
    EXPECT_EQ(Int32At(bytes, 0), 6001);
    EXPECT_EQ(Int32At(bytes, 4 + 40), 20);       // second window's length
    EXPECT_EQ(DoubleAt(bytes, 4 + 40 + 8), 98.0); // and its accuracy at offset 8

    // Nine old windows: version 4001 resets the rest and marks the nine computed, 5001 keeps them.
    struct Case {
        int32_t version;
        int32_t lastWindowLength;
        int32_t firstState;
    };
    for (const Case c : {Case{4001, 0, 2}, Case{5001, 140, 1}}) {
        std::vector<BYTE> old(bytes.begin(), bytes.begin() + 4 + 360);
        std::memcpy(old.data(), &c.version, 4);
        Loading loading(old);
        SeqAlignmentAccuracyValues read = written;
        read.Serialize(loading);
        EXPECT_EQ(read.m_windows[8].nLength, 90) << c.version;
        EXPECT_EQ(read.m_windows[0].nStatus, c.firstState) << c.version;
        EXPECT_EQ(read.m_windows[13].nLength, c.lastWindowLength) << c.version;
        EXPECT_EQ(read.m_windows[13].dAccuracy, c.version == 4001 ? 100.0 : 86.0) << c.version;
    }
    Loading cut(bytes, 300);
    SeqAlignmentAccuracyValues kept;
    EXPECT_THROW(kept.Serialize(cut), platform::ArchiveException);
    EXPECT_EQ(kept.m_windows[0].nLength, 0);

    const Accuracy twenty[20];
    SeqAlignmentAccuracyValues set = written;
    set.SetValues(twenty, 20);
    EXPECT_EQ(set.m_windows[13].nLength, 0);
    set = written;
    set.SetValues(nullptr, 5);
    EXPECT_EQ(set.m_windows[0].nLength, 10);
}
