#include "system/toolbelt/widgets/RestoreDlg.h"

#include "FileDialogTestSupport.h"
#include "WidgetScreenshot.h"
#include "inc/IAccessToSQL.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/RestoreDlgModel.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <set>

#include <gtest/gtest.h>

namespace {

using platform::testing_support::WhenModal;
using toolbelt_ui_testing::ScratchFolder;

// The server as the administration component sees it.
struct ServerState {
    std::set<std::string> databases; // lower case
    bool reachable = true;
    std::vector<std::string> servers; // DestinationDataSource values, in order
    int released = 0;
};

class FakeAccessToSQL final : public platform::ComObject<_IAccessToSQL> {
public:
    explicit FakeAccessToSQL(ServerState& state) : state_(state) {}
    ~FakeAccessToSQL() override { ++state_.released; }

    HRESULT GetIDsOfNames(std::span<const std::string>, platform::DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(platform::DISPID, std::uint16_t, std::span<platform::Variant>, platform::Variant*) override
    {
        return E_NOTIMPL;
    }
    HRESULT put_DestinationDataSource(std::string_view server) override
    {
        state_.servers.emplace_back(server);
        return S_OK;
    }
    HRESULT get_IsDatabaseExist(std::string_view name, VARIANT_BOOL* exists) override
    {
        if (!state_.reachable) {
            return E_FAIL;
        }
        std::string lower(name);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        *exists = state_.databases.count(lower) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

private:
    ServerState& state_;
};

// Registers the fake component for the test's lifetime.
class ScopedAdministration {
public:
    explicit ScopedAdministration(ServerState& state)
    {
        platform::ComponentRegistry::Global().RegisterFactory(
            CLSID_AccessToSQL, {"VazTest.AccessToSQL"}, [&state](const platform::Guid& iid, void** object) {
                auto admin = platform::MakeComObject<FakeAccessToSQL>(state);
                return admin->QueryInterface(iid, object);
            });
    }
    ~ScopedAdministration() { platform::ComponentRegistry::Global().UnregisterFactory(CLSID_AccessToSQL); }
    ScopedAdministration(const ScopedAdministration&) = delete;
    ScopedAdministration& operator=(const ScopedAdministration&) = delete;
};

TEST(ProposedDatabaseNameTest, OnlyTheExactBakEndingsAreTakenOff)
{
    struct Case {
        const char* file;
        const char* name;
    } cases[] = {{"Run17.bak", "Run17"}, {"Run17.BAK", "Run17"}, {"Run17.Bak", "Run17.Bak"},
                 {"Run17.BAK.old", "Run17.BAK.old"}, {"bak", "bak"}, {".bak", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(ProposedDatabaseName(c.file), c.name) << c.file;
    }
}

class RestoreCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder.AddFile("Run17.bak");
        state.databases = {"genstore"};
    }

    std::string Backup() const { return folder.Path() + "/Run17.bak"; }

    ScratchFolder folder{"restore-check"};
    ServerState state;
};

TEST_F(RestoreCheckTest, RefusalsAreToldAndKeepTheDialogOpen)
{
    ScopedAdministration administration(state);
    struct Case {
        std::string backup;
        std::string name;
        const char* message;
    } cases[] = {
        {folder.Path() + "/missing.bak", "Run17", "Backup file does not exist."},
        {Backup(), "   ", "Enter Database To Restore"},
        {Backup(), "", "Enter Database To Restore"},
        {Backup(), " GenStore ", "'Database To Restore' name already exists.\n Please enter a new database name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedPrompter prompter;
        prompter.ExpectMessageBox(c.message, MB_OK, IDOK);
        platform::ScopedPrompter scope(prompter);
        std::string name = c.name;
        EXPECT_FALSE(CheckRestoreChoice(c.backup, name, "(local)"));
        EXPECT_EQ(name, c.name);
        EXPECT_TRUE(prompter.Problems().empty());
    }
}

TEST_F(RestoreCheckTest, NewNameIsTrimmedAndCheckedOnTheChosenServer)
{
    ScopedAdministration administration(state);
    std::string name = "  Run 17  ";
    EXPECT_TRUE(CheckRestoreChoice(Backup(), name, "labserver"));
    EXPECT_EQ(name, "Run 17");
    EXPECT_EQ(state.servers, std::vector<std::string>{"labserver"});
    EXPECT_EQ(state.released, 1);

    std::string longName(300, 'r');
    EXPECT_TRUE(CheckRestoreChoice(Backup(), longName, "(local)"));
    EXPECT_EQ(longName.size(), 255U);
}

TEST_F(RestoreCheckTest, WithoutAnAnswerFromTheServerNothingIsRestoredAndNothingIsShown)
{
    platform::ScriptedPrompter prompter; // any prompt fails the test
    platform::ScopedPrompter scope(prompter);
    std::string name = "Run17";
    // The administration package registers the class; here no object of it can be made.
    platform::ComponentRegistry::Global().RegisterFactory(
        CLSID_AccessToSQL, {"VazTest.AccessToSQL"}, [](const platform::Guid&, void**) { return REGDB_E_CLASSNOTREG; });
    EXPECT_FALSE(CheckRestoreChoice(Backup(), name, "(local)"));
    state.reachable = false;
    ScopedAdministration administration(state);
    EXPECT_FALSE(CheckRestoreChoice(Backup(), name, "(local)"));
    EXPECT_EQ(state.released, 1);
    EXPECT_TRUE(prompter.Problems().empty());
}

class RestoreDlgTest : public RestoreCheckTest {
protected:
    void SetUp() override
    {
        RestoreCheckTest::SetUp();
        platform::testing_support::TestApplication();
    }
};

TEST_F(RestoreDlgTest, ChoosingABackupProposesItsNameAndAnExistingNameIsRefused)
{
    ScopedAdministration administration(state);
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("'Database To Restore' name already exists.\n Please enter a new database name.", MB_OK,
                              IDOK);
    platform::ScopedPrompter scope(prompter);
    CVazRestoreDlg dialog(nullptr, "bak", nullptr, "Backup Files (*.bak)|*.bak|All Files (*.*)|*.*||", "Restore",
                          "labserver");
    QString proposed;
    QString okText;
    WhenModal<CVazRestoreDlg> act([&](CVazRestoreDlg& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        okText = shown.AcceptButton()->text();
        EXPECT_TRUE(shown.DatabaseNameEdit()->hasFocus());
        toolbelt_ui_testing::ClickFile(shown, Backup(), {});
        proposed = shown.DatabaseNameEdit()->text();
        QLineEdit* name = shown.DatabaseNameEdit();
        name->selectAll();
        QTest::keyClicks(name, "genstore");
        QTest::mouseClick(shown.AcceptButton(), Qt::LeftButton);
        EXPECT_TRUE(shown.isVisible());
        name->selectAll();
        QTest::keyClicks(name, " Run17 copy ");
        toolbelt_ui_testing::SaveScreenshot(shown, "RestoreDlg");
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    dialog.setDirectory(QString::fromStdString(folder.Path()));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.windowTitle(), "Select Directory");
    EXPECT_EQ(okText, "Restore");
    EXPECT_EQ(proposed, "Run17");
    EXPECT_EQ(dialog.GetDatabaseName(), "Run17 copy");
    EXPECT_EQ(dialog.DatabaseNameEdit()->text(), "Run17 copy");
    EXPECT_TRUE(prompter.Problems().empty());
}

} // namespace
