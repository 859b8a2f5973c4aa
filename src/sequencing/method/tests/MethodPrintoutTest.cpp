#include "sequencing/method/ImpOutputMethod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dbase/storecore/DbObRelHandler.h"
#include "platform/print/RecordingPrintDevice.h"
#include "platform/ui/ScriptedDialogs.h"
#include "sequencing/method/ComMethod.h"
#include "sequencing/method/VazTimePgmEvents.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/PageFormatDef.h"
#include "system/toolbelt/output/tests/ReportObject.h"

namespace {

class MethodPrintoutTest : public testing::Test {
protected:
    MethodPrintoutTest() : printer_(Page()), access_(printer_), scoped_(access_) { printer_.ClearCalls(); }

    static platform::RecordingDeviceSetup Page()
    {
        platform::RecordingDeviceSetup setup = toolbelt_test::SmallPage();
        setup.pageSize = {850, 1100};
        setup.printableArea = {0, 0, 850, 1100};
        return setup;
    }

    // The rule under the object header: a line 3 units wide.
    static bool IsRule(const std::string& call) { return call.rfind("Line ", 0) == 0 && call.find("pen 3 ") != std::string::npos; }

    // Whether the rule is drawn between the heading and the summary (the page footer has a rule
    // of its own further down).
    bool RuleBeforeSummary() const
    {
        for (const std::string& call : printer_.Calls()) {
            if (call.find("Capillary Temperature:") != std::string::npos)
                return false;
            if (IsRule(call))
                return true;
        }
        return false;
    }

    // The texts drawn, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const std::string& call : printer_.Calls()) {
            const std::size_t quote = call.find('"');
            if (call.rfind("TextOut", 0) == 0 && quote != std::string::npos)
                texts.push_back(call.substr(quote + 1, call.size() - quote - 2));
        }
        return texts;
    }

    bool Drew(const std::string& text) const
    {
        const std::vector<std::string> texts = Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& drawn) { return drawn.find(text) != std::string::npos; });
    }

    static TComSmartPtr<CComMethod> Method()
    {
        TComSmartPtr<CComMethod> method = NewComMethod();
        method->SetObjectID(CMethodID("Run 36cm"));
        CVazTimePgmEventList program;
        auto* capTemp = new CVazCapTempEvent;
        capTemp->m_dCapTemperature = 50;
        program.AddTail(capTemp);
        program.AddTail(new CVazCapTempWaitEvent);
        program.AddTail(new CVazSampleTempEvent);
        program.AddTail(new CVazInjectionEvent);
        auto* separate = new CVazSeparationEvent;
        separate->Duration.m_Value = 1800;
        program.AddTail(separate);
        program.AddTail(new CVazEndEvent);
        method->SetTimePgmEventList(program);
        CObjHeader header;
        header.SetCreateValues("Plates", "Bench 3", nullptr);
        header.GetObjInfoPtr()->SetNote("dry run");
        method->SetMethodObjectHeader(header);
        return method;
    }

    platform::RecordingPrintDevice printer_;
    toolbelt_test::OnePrinter access_;
    ScopedPrinterAccess scoped_;
};

TEST_F(MethodPrintoutTest, HeaderLinesHeadingObjectHeaderAndSummary)
{
    TComSmartPtr<CComMethod> method = Method();
    TComSmartPtr<CImpOutputMethod> output = method->GetOutputPtr();
    CPageFormatDef format;
    output->GetDefaultPageFormat(format);
    format.m_headerLines[2] = "left over";
    CObjectOutputDef definition;
    output->DoPrintSetup(format, definition);
    EXPECT_EQ(format.m_headerLines[0].rfind("Project : ", 0), 0u);
    EXPECT_NE(format.m_headerLines[0].find("\tSystem : "), std::string::npos);
    EXPECT_NE(format.m_headerLines[0].find("\tOperator : "), std::string::npos);
    EXPECT_EQ(format.m_headerLines[1], "Database : ");
    EXPECT_EQ(format.m_headerLines[2], "");
    EXPECT_EQ(definition.m_option1, 1);

    ASSERT_TRUE(output->PrintObject(format, definition));
    EXPECT_TRUE(Drew("Method Summary"));
    EXPECT_TRUE(Drew("Run 36cm"));
    EXPECT_TRUE(Drew("Created"));
    EXPECT_TRUE(Drew("dry run"));
    EXPECT_TRUE(Drew("Capillary Temperature:"));
    EXPECT_TRUE(Drew("50 \xC2\xB0"
                     "C"));
    EXPECT_TRUE(Drew("Primary Voltage Stage 1:") || Drew("Separation Voltage:"));
    // The line count is the number of events plus 6: six events print the lines 0 to 11.
    EXPECT_FALSE(Drew("Total Separation Duration:"));
    EXPECT_TRUE(RuleBeforeSummary());
}

TEST_F(MethodPrintoutTest, WithoutTheHeaderSettingNoHeaderBlockAndNoRule)
{
    TComSmartPtr<CComMethod> method = Method();
    TComSmartPtr<CImpOutputMethod> output = method->GetOutputPtr();
    CPageFormatDef format;
    output->GetDefaultPageFormat(format);
    CObjectOutputDef definition;
    definition.m_option1 = 0;
    ASSERT_TRUE(output->PrintObject(format, definition));
    EXPECT_TRUE(Drew("Method Summary"));
    EXPECT_FALSE(Drew("dry run"));
    EXPECT_TRUE(Drew("Injection Voltage:"));
    EXPECT_FALSE(RuleBeforeSummary());
}

TEST_F(MethodPrintoutTest, AMethodWithoutTimeProgramPrintsOnlyItsHeading)
{
    TComSmartPtr<CComMethod> method = Method();
    method->DeleteTimePgm();
    TComSmartPtr<CImpOutputMethod> output = method->GetOutputPtr();
    CPageFormatDef format;
    output->GetDefaultPageFormat(format);
    CObjectOutputDef definition;
    definition.m_option1 = 0;
    output->PrintObject(format, definition);
    EXPECT_TRUE(Drew("Method Summary"));
    EXPECT_FALSE(Drew("Capillary Temperature:"));
}

TEST_F(MethodPrintoutTest, TheHandlerPrintsARunOfMethodsWithOnePrintSetup)
{
    platform::ScriptedDialogs dialogs;
    platform::PrintSetupResult choice;
    choice.printerName = "Recording Printer";
    dialogs.ExpectPrintSetup(choice);
    platform::ScopedStandardDialogs scoped(dialogs);
    CDbObRelHandler* handler = CDbObRelHandler::GetHandler(3001);
    ASSERT_NE(handler, nullptr);
    std::vector<BYTE> run;
    for (int copy = 0; copy < 3; ++copy) {
        CGenericComSmartPtr object;
        object = Method();
        EXPECT_TRUE(handler->PrintObject(0, object, run));
    }
    EXPECT_EQ(run.size(), 1u);
    EXPECT_EQ(dialogs.Problems(), std::vector<std::string>{});
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Run 36cm"), 3);
}

} // namespace
