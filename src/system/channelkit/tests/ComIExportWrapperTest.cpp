#include "system/channelkit/ComIExportWrapper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/TempFile.h"
#include "system/channelkit/ResultError.h"
#include "system/channelkit/VazComIExport.h"

namespace {

const auto kTextExport = static_cast<WRAPPER_EEXPORT_TYPE>(-1);
const auto kTextImport = static_cast<WRAPPER_EIMPORT_TYPE>(-1);

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Shows the engine's error text when a step throws where none is expected. The error belongs to
// the engine, so the wrapper must outlive the body.
template <typename Body>
void RunShowingEngineErrors(Body body)
{
    try {
        body();
    } catch (CResultError* error) {
        FAIL() << error->GetPrefix() << error->GetMessage();
    }
}

// Writes one parameter object with every value form the wrapper offers.
void ExportSample(ComIExportWrapper& wrapper, const std::string& path)
{
    RunShowingEngineErrors([&] {
    char name[] = "Params";
    char text[] = "Size Standard";
    char lText[] = "Standard", lShort[] = "Window", lInt[] = "Count", lYes[] = "Smooth", lLong[] = "Start";
    char lFloat[] = "Ratio", lDouble[] = "Threshold", lBool[] = "Enabled", lBare[] = "Peaks";
    wrapper.StartExportObject(kTextExport, path.c_str());
    wrapper.TabExportHeader(name, 3);
    wrapper.TabExport(lText, text);
    wrapper.TabExport(lShort, short{-7});
    wrapper.TabExport(lInt, 42);
    wrapper.TabExport(lYes, 1, true);
    wrapper.TabExport(lLong, 123456L);
    wrapper.TabExport(lFloat, 0.5f);
    wrapper.TabExport(lDouble, 2.25);
    wrapper.TabExport(lBool, true);
    wrapper.TabExport(lBare);
    wrapper.OutputText("; free text");
    wrapper.TabExportTrailer();
    wrapper.EndExportObject();
    });
}

TEST(ComIExportWrapperTest, ExportThenImportGivesBackEveryValue)
{
    platform::TempFolder folder;
    const std::string path = folder.PathOf("params.txt");
    // The import trailer checks the object name the export header set, so both run on one engine.
    ComIExportWrapper wrapper(0);
    ExportSample(wrapper, path);
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.rfind("Params\tFormat=3\r\n", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("Standard\tSize Standard\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("; free text\r\n"), std::string::npos) << bytes;

    RunShowingEngineErrors([&] {
    char name[] = "Params";
    char lText[] = "Standard", lShort[] = "Window", lInt[] = "Count", lYes[] = "Smooth", lLong[] = "Start";
    char lFloat[] = "Ratio", lDouble[] = "Threshold", lBool[] = "Enabled", lBare[] = "Peaks";
    char buffer[VazComIExport::ImportBufferSize] = {};
    short shortValue = 0;
    int intValue = 0, yesValue = 0, boolValue = 0;
    long longValue = 0;
    float floatValue = 0;
    double doubleValue = 0;
    wrapper.StartImportObject(kTextImport, path.c_str());
    wrapper.TabImportHeader(name, 3);
    wrapper.TabImport(lText, buffer);
    wrapper.TabImport(lShort, &shortValue);
    wrapper.TabImport(lInt, &intValue);
    wrapper.TabImportB(lYes, &yesValue, true);
    wrapper.TabImport(lLong, &longValue);
    wrapper.TabImport(lFloat, &floatValue);
    wrapper.TabImport(lDouble, &doubleValue);
    wrapper.TabImportB(lBool, &boolValue, true); // a bool is written as YES or NO
    wrapper.TabImport(lBare);
    wrapper.TabImportTrailer();
    wrapper.EndImportObject();

    EXPECT_STREQ(buffer, "Size Standard");
    EXPECT_EQ(shortValue, -7);
    EXPECT_EQ(intValue, 42);
    EXPECT_EQ(yesValue, 1);
    EXPECT_EQ(longValue, 123456L);
    EXPECT_FLOAT_EQ(floatValue, 0.5f);
    EXPECT_DOUBLE_EQ(doubleValue, 2.25);
    EXPECT_EQ(boolValue, 1);
    });
}

TEST(ComIExportWrapperTest, EngineErrorsPassThroughToTheCaller)
{
    platform::TempFolder folder;
    const std::string path = folder.PathOf("params.txt");
    ComIExportWrapper wrapper(0);
    ExportSample(wrapper, path);
    char name[] = "Params";
    char label[] = "Standard", expected[] = "Another Standard";
    wrapper.StartImportObject(kTextImport, path.c_str());
    wrapper.TabImportHeader(name, 3);
    EXPECT_THROW(wrapper.TabImportCompare(label, expected), CResultError*);
    wrapper.EndImportObject();
}

TEST(ComIExportWrapperTest, InputTextReadsPhysicalLinesCutToTheCallersBuffer)
{
    platform::TempFolder folder;
    const std::string path = folder.PathOf("lines.txt");
    const std::string longLine(300, 'a');
    WriteBytes(path, "; first\r\n\r\n" + longLine + "\r\n");

    ComIExportWrapper wrapper(0);
    RunShowingEngineErrors([&] {
    wrapper.StartImportObject(kTextImport, path.c_str());
    char buffer[VazComIExport::ImportBufferSize];
    wrapper.InputText(buffer);
    EXPECT_STREQ(buffer, "; first");
    wrapper.InputText(buffer);
    EXPECT_STREQ(buffer, "");
    wrapper.InputText(buffer);
    EXPECT_EQ(std::string(buffer), longLine.substr(0, VazComIExport::ImportBufferSize - 1));
    wrapper.InputText(buffer); // end of file
    EXPECT_STREQ(buffer, "");
    wrapper.EndImportObject();
    });
}

TEST(ComIExportWrapperTest, WrappersShareOneEngineThatAnyDestructionDeletes)
{
    {
        ComIExportWrapper first(0);
        VazComIExport* engine = ComIExportWrapper::Engine();
        ASSERT_NE(engine, nullptr);
        {
            ComIExportWrapper second(1);
            EXPECT_EQ(ComIExportWrapper::Engine(), engine);
            second.SetDestination("shared.txt");
            EXPECT_EQ(engine->GetFileName(), "shared.txt");
        }
        EXPECT_EQ(ComIExportWrapper::Engine(), nullptr);
        // Without an engine the remaining wrapper does nothing.
        char label[] = "Count";
        int value = 5;
        first.SetDestination("x.txt");
        first.TabExport(label, 1);
        first.TabImport(label, &value);
        EXPECT_EQ(value, 5);
        char buffer[VazComIExport::ImportBufferSize] = "stale";
        first.InputText(buffer);
        EXPECT_STREQ(buffer, "");
    }
    EXPECT_EQ(ComIExportWrapper::Engine(), nullptr);
    ComIExportWrapper next(0);
    EXPECT_NE(ComIExportWrapper::Engine(), nullptr);
}

} // namespace
