// The sample data header's printout lines.
#include "sequencing/rawtrace/SampleDataHeaderOutput.h"

#include <vector>

#include <gtest/gtest.h>

#include "sequencing/rawtrace/SampleDataHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/output/OutputInfo.h"

namespace {

std::vector<std::string> Lines(CSampleDataHeaderOutput& output)
{
    COutputInfo info(EXPORT_TYPE_NONE);
    std::vector<std::string> lines;
    for (info.m_textStringCounter = 0; info.m_textStringCounter < 40; ++info.m_textStringCounter) {
        std::string text;
        if (!output.GetTextOutput(&info, text))
            break;
        lines.push_back(text);
    }
    return lines;
}

TEST(SampleDataHeaderOutputTest, TheSectionHasThirteenFixedLinesThenOnePerProperty)
{
    CSampleDataHeader header;
    header.SampleDef().injectionVial = WYNVIALLOCATION(4, 2, 2);
    header.SampleDef().bSampleTableRun = 1;
    header.SampleTableResultID().SetObName("Plate 3");
    header.MethodID().SetObName("Long run");
    header.InstrumentCalib().capillary.hoursUsed = 12;
    for (const char* key : {"Operator", "Lane", "Dye"})
        header.UserProperties().SetEntry(key, "x");
    CSampleDataHeaderOutput output(&header);
    output.SetBarcodeText("BC-9");
    output.SetPrintBarcode(true);
    const std::vector<std::string> lines = Lines(output);
    ASSERT_EQ(lines.size(), 2u + 13 + 3);
    EXPECT_EQ(output.GetNumberOfTextStrings(), 3 + 3 + 12);
    EXPECT_EQ(lines[2], "\r\nSample Plate Result:\tPlate 3\r\n");
    EXPECT_EQ(lines[3], "Sample Position:\tC05\r\n");
    EXPECT_EQ(lines[4], "Method:\tLong run\r\n");
    EXPECT_EQ(lines[7], "Cap No Hours Used:\t12\r\n");
    EXPECT_EQ(lines[11], "Sample Plate Barcode:\tBC-9\r\n");
    EXPECT_EQ(lines[12], "\r\n");
    EXPECT_EQ(lines[14], "\r\nProperties:\r\n\r\n");
    EXPECT_EQ(lines[15], "\tOperator:\tx\r\n");
}

TEST(SampleDataHeaderOutputTest, ImportedDataPrintUnknown)
{
    CSampleDataHeader header;
    CObjInfo info;
    header.GetObjInfo(info);
    info.SetDataOrigin(2);
    header.SetObjInfo(info);
    CSampleDataHeaderOutput output(&header);
    const std::vector<std::string> lines = Lines(output);
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[2], "Sample Plate Result:\tUnknown\r\n");
    EXPECT_EQ(lines[3], "Sample Position:\tUnknown\r\n");
    EXPECT_EQ(lines[10], "Gel No Hours Used:\tUnknown\r\n");
}

} // namespace
