#include "system/toolbelt/widgets/DialogAssistant.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/CmdUI.h"
#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DlgCtrl.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/IdleHook.h"

namespace {

enum : UINT {
    AutoloadId = 1001,
    FirstRadioId = 1002, // four radio buttons 1002 .. 1005
    NameId = 1006,
    StatusId = 1007,
    ApplyId = 1008,
    PlatesId = 1009,
    DyeSetId = 1010,
    CountId = 1011,
};

DWORD manualNow = 0;
DWORD ManualTicks()
{
    return manualNow;
}

// A wrapper class of the test's own, counting its instances.
int liveSpinWrappers = 0;
struct SpinWrapper : CDlgCtrlBase {
    SpinWrapper() { ++liveSpinWrappers; }
    ~SpinWrapper() override { --liveSpinWrappers; }
};
const platform::ClassRegistration spinWrapperClass(platform::MakeRuntimeClass<SpinWrapper>("TestSpinWrapper"));

// A dialog with its own update handlers that records the control notifications it handles.
class TestDialog : public QWidget, public CCmdTarget {
public:
    TestDialog()
    {
        setWindowTitle("Run options");
        auto* layout = new QGridLayout(this);
        autoload = Add<QCheckBox>(AutoloadId, "Load the plate automatically");
        layout->addWidget(autoload, 0, 0, 1, 2);
        auto* speeds = new QGroupBox("Speed");
        auto* speedLayout = new QVBoxLayout(speeds);
        const char* const names[] = {"Slow", "Normal", "Fast", "Fastest"};
        for (UINT i = 0; i < 4; ++i) {
            radios.push_back(Add<QRadioButton>(FirstRadioId + i, names[i], speeds));
            speedLayout->addWidget(radios.back());
        }
        layout->addWidget(speeds, 1, 0, 1, 2);
        layout->addWidget(new QLabel("Name:"), 2, 0);
        name = Add<QLineEdit>(NameId);
        layout->addWidget(name, 2, 1);
        status = Add<QLabel>(StatusId, "status");
        layout->addWidget(status, 3, 0, 1, 2);
        plates = Add<QListView>(PlatesId);
        plates->setMaximumHeight(40);
        layout->addWidget(plates, 4, 0, 1, 2);
        dyeSet = Add<QComboBox>(DyeSetId);
        dyeSet->addItems({"E5", "F"});
        layout->addWidget(dyeSet, 5, 0);
        count = Add<QSpinBox>(CountId);
        layout->addWidget(count, 5, 1);
        apply = Add<QPushButton>(ApplyId, "Apply");
        layout->addWidget(apply, 6, 1);
        QObject::connect(autoload, &QCheckBox::toggled, [this] { ++toggles; });
    }

    bool event(QEvent* event) override
    {
        if (event->type() == ControlNotifyEvent::Type()) {
            const auto* notify = static_cast<const ControlNotifyEvent*>(event);
            heard.push_back(notify->WParam());
            if (assistant != nullptr) {
                const CDlgCtrlBase* control = assistant->GetCtrlData(notify->ControlId());
                inNotifyWhileHeard = control != nullptr && control->IsInNotify();
            }
            return true;
        }
        return QWidget::event(event);
    }

    template <typename Control, typename... Args>
    Control* Add(UINT id, Args&&... args)
    {
        auto* control = new Control(std::forward<Args>(args)...);
        SetDlgCtrlID(control, id);
        return control;
    }

    QCheckBox* autoload = nullptr;
    std::vector<QRadioButton*> radios;
    QLineEdit* name = nullptr;
    QLabel* status = nullptr;
    QListView* plates = nullptr;
    QComboBox* dyeSet = nullptr;
    QSpinBox* count = nullptr;
    QPushButton* apply = nullptr;
    int toggles = 0;
    std::vector<DWORD> heard;
    bool inNotifyWhileHeard = false;
    CDialogAssistant* assistant = nullptr;
};

class DialogAssistantTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        previousTicks_ = SetIdleTickSource(&ManualTicks);
        manualNow = 1000;
        dialog = std::make_unique<TestDialog>();
        assistant = std::make_unique<CDialogAssistant>(dialog.get());
        dialog->assistant = assistant.get();
    }
    void TearDown() override
    {
        assistant.reset();
        dialog.reset();
        SetIdleTickSource(previousTicks_);
    }

    // Lets the idle timer tick once, ms after the last tick.
    static void IdleAfter(DWORD ms)
    {
        manualNow += ms;
        GetIdleHook().OnTimer(CIdleHookRoot::TimerId);
    }

    // Clicks the check box on its indicator.
    void ClickCheckBox() { QTest::mouseClick(dialog->autoload, Qt::LeftButton, {}, QPoint(6, dialog->autoload->height() / 2)); }

    std::unique_ptr<TestDialog> dialog;
    std::unique_ptr<CDialogAssistant> assistant;

private:
    IdleTickSource previousTicks_ = nullptr;
};

TEST_F(DialogAssistantTest, ControlsAreWrappedByTheirWindowClass)
{
    assistant->AddEnableOnModify(ApplyId);
    assistant->InitDialog();

    auto* autoload = dynamic_cast<CDlgCtrlButton*>(assistant->GetCtrlData(AutoloadId));
    ASSERT_NE(autoload, nullptr);
    EXPECT_EQ(autoload->GetButtonKind(), DlgButtonCheck);
    EXPECT_EQ(autoload->GetHwnd(), dialog->autoload);
    auto* radio = dynamic_cast<CDlgCtrlButton*>(assistant->GetCtrlData(FirstRadioId + 1));
    ASSERT_NE(radio, nullptr); // inside a group box
    EXPECT_EQ(radio->GetButtonKind(), DlgButtonRadio);
    EXPECT_EQ(dynamic_cast<CDlgCtrlButton*>(assistant->GetCtrlData(ApplyId))->GetButtonKind(), DlgButtonPush);
    EXPECT_NE(dynamic_cast<CDlgCtrlEdit*>(assistant->GetCtrlData(NameId)), nullptr);
    EXPECT_NE(dynamic_cast<CDlgCtrlStatic*>(assistant->GetCtrlData(StatusId)), nullptr);
    EXPECT_NE(dynamic_cast<CDlgCtrlComboBox*>(assistant->GetCtrlData(DyeSetId)), nullptr);
    EXPECT_EQ(assistant->GetCtrlData(PlatesId), nullptr); // a list view is no registered class
    EXPECT_EQ(&(*assistant)[NameId], assistant->GetCtrlData(NameId));

    EXPECT_FALSE(assistant->IsModified());
    EXPECT_FALSE(dialog->apply->isEnabled());
}

TEST_F(DialogAssistantTest, AClickOnACheckBoxMarksTheDialogModifiedAndEnablesApply)
{
    assistant->AddEnableOnModify(ApplyId);
    assistant->InitDialog();
    ClickCheckBox();
    EXPECT_TRUE(assistant->IsModified());
    EXPECT_TRUE(assistant->GetCtrlData(AutoloadId)->IsDirty());
    EXPECT_FALSE(dialog->apply->isEnabled()); // until the next update

    IdleAfter(501);
    EXPECT_TRUE(dialog->apply->isEnabled());

    // The dialog heard the click, between the wrapper's two steps.
    ASSERT_EQ(dialog->heard.size(), 1u);
    EXPECT_EQ(dialog->heard[0], MAKELONG(AutoloadId, BN_CLICKED));
    EXPECT_TRUE(dialog->inNotifyWhileHeard);
    EXPECT_FALSE(assistant->GetCtrlData(AutoloadId)->IsInNotify());
}

TEST_F(DialogAssistantTest, PushButtonClicksAndTypingDoNotModifyTheDialog)
{
    assistant->InitDialog();
    QTest::mouseClick(dialog->apply, Qt::LeftButton);
    QTest::keyClicks(dialog->name, "ab");
    EXPECT_FALSE(assistant->IsModified());
    // The edit's notifications reached the dialog: update and change for each key.
    EXPECT_EQ(dialog->heard.size(), 1u + 2u * 2u);
}

TEST_F(DialogAssistantTest, AMaskedControlsNotificationsReachNobody)
{
    assistant->InitDialog();
    CDlgCtrlBase& autoload = (*assistant)[AutoloadId];
    autoload.SetNotifyMask(TRUE).SetNotifyMask(TRUE).SetNotifyMask(FALSE);
    EXPECT_TRUE(autoload.IsNotifyMasked());
    ClickCheckBox();
    EXPECT_TRUE(dialog->autoload->isChecked());
    EXPECT_EQ(dialog->toggles, 0);
    EXPECT_TRUE(dialog->heard.empty());
    EXPECT_FALSE(assistant->IsModified());

    autoload.SetNotifyMask(FALSE).SetNotifyMask(FALSE);
    EXPECT_FALSE(autoload.IsNotifyMasked());
    ClickCheckBox();
    EXPECT_EQ(dialog->toggles, 1);
    EXPECT_EQ(dialog->heard.size(), 1u);
}

TEST_F(DialogAssistantTest, TheModifyMaskKeepsTheDialogAsItIs)
{
    assistant->InitDialog();
    assistant->SetModifyMask(TRUE).SetModifyMask(TRUE).SetModifyMask(FALSE);
    ClickCheckBox();
    assistant->SetDirty(TRUE, TRUE);
    EXPECT_FALSE(assistant->IsModified());
    EXPECT_FALSE(assistant->GetCtrlData(AutoloadId)->IsDirty());

    assistant->SetModifyMask(FALSE).SetModifyMask(FALSE);
    EXPECT_FALSE(assistant->GetModifyMask());
    assistant->SetDirty(TRUE, FALSE);
    EXPECT_TRUE(assistant->IsModified());
    // Clearing every control marks the dialog modified again through each wrapper, as the
    // original did.
    assistant->SetDirty(FALSE, TRUE);
    EXPECT_TRUE(assistant->IsModified());
    EXPECT_FALSE(assistant->GetCtrlData(AutoloadId)->IsDirty());
}

TEST_F(DialogAssistantTest, SetValueOfARadioGroupChecksOneMemberSilently)
{
    assistant->InitDialog();
    auto& first = dynamic_cast<CDlgCtrlButton&>((*assistant)[FirstRadioId]);
    EXPECT_EQ(first.RadioGroup().size(), 4u);
    first.SetValue(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog->radios[static_cast<std::size_t>(i)]->isChecked(), i == 2);
    }
    first.SetValue(7);
    for (QRadioButton* radio : dialog->radios) {
        EXPECT_FALSE(radio->isChecked());
    }
    EXPECT_TRUE(dialog->radios[0]->autoExclusive());
    // The third member's group starts at itself.
    auto& third = dynamic_cast<CDlgCtrlButton&>((*assistant)[FirstRadioId + 2]);
    EXPECT_EQ(third.RadioGroup().size(), 2u);

    dynamic_cast<CDlgCtrlButton&>((*assistant)[AutoloadId]).SetValue(1);
    EXPECT_TRUE(dialog->autoload->isChecked());
    EXPECT_EQ(dialog->toggles, 0);
    EXPECT_FALSE(assistant->IsModified());
    EXPECT_TRUE(dialog->heard.empty());
}

TEST_F(DialogAssistantTest, ValuesAreShownThroughTheFormat)
{
    assistant->InitDialog();
    CDlgCtrlBase& name = (*assistant)[NameId];
    name.SetValue(5);
    EXPECT_EQ(dialog->name->text(), "5");
    name.SetFormat("%03d").SetValue(5);
    EXPECT_EQ(dialog->name->text(), "005");
    (*assistant)[StatusId].SetFormat("Plate %s ready").SetValue("A1");
    EXPECT_EQ(dialog->status->text(), "Plate A1 ready");
    (*assistant)[StatusId].SetFormat("").SetValue("plain");
    EXPECT_EQ(dialog->status->text(), "plain");
    (*assistant)[StatusId].Enable(FALSE).Show(FALSE);
    EXPECT_FALSE(dialog->status->isEnabled());
    EXPECT_TRUE(dialog->status->isHidden());
}

TEST_F(DialogAssistantTest, OwnWrapperClassesAndReplacedWrappers)
{
    assistant->InitDialog();
    EXPECT_EQ(CDialogAssistant::CreateDlgCtrlData("NoSuchWindowClass"), nullptr);
    CDialogAssistant::RegisterControlClass("NoSuchWindowClass", "NoSuchClass");
    EXPECT_EQ(CDialogAssistant::CreateDlgCtrlData("NoSuchWindowClass"), nullptr);
    CDialogAssistant::RegisterControlClass("QSpinBox", "TestSpinWrapper");
    assistant->AddControl(CountId);
    ASSERT_NE(dynamic_cast<SpinWrapper*>(assistant->GetCtrlData(CountId)), nullptr);
    EXPECT_EQ(liveSpinWrappers, 1);
    assistant->AddControl(CountId);
    EXPECT_EQ(liveSpinWrappers, 1); // the old wrapper went
    assistant->RemoveControl(CountId);
    EXPECT_EQ(liveSpinWrappers, 0);
    assistant->RemoveControl(CountId);

    const int before = assistant->GetControlCount();
    dialog->Add<QCheckBox>(0x10000, "x", dialog.get());
    assistant->AddControl(0).AddControl(0x10000).RescanControls();
    EXPECT_EQ(assistant->GetControlCount(), before + 1); // the spin box, now registered
    EXPECT_EQ(assistant->GetCtrlData(0x10000), nullptr);
}

TEST_F(DialogAssistantTest, ControlsMadeLaterAreWrappedAndControlsThatGoAreUnwrapped)
{
    assistant->InitDialog();
    auto* late = dialog->Add<QCheckBox>(1200, "Late", dialog.get());
    EXPECT_EQ(assistant->GetCtrlData(1200), nullptr);
    late->ensurePolished();
    ASSERT_NE(assistant->GetCtrlData(1200), nullptr);
    EXPECT_EQ(assistant->GetCtrlData(1200)->GetHwnd(), late);

    delete late;
    EXPECT_EQ(assistant->GetCtrlData(1200), nullptr);
    // Polishing a wrapped control keeps its wrapper.
    CDlgCtrlBase* name = assistant->GetCtrlData(NameId);
    dialog->show();
    EXPECT_EQ(assistant->GetCtrlData(NameId), name);
}

TEST_F(DialogAssistantTest, DueIdleTicksRunTheDialogsUpdateHandlers)
{
    int updates = 0;
    dialog->SetUpdateHandler(StatusId, [&](CCmdUI& item) {
        ++updates;
        item.SetText("Ready");
        auto& control = static_cast<CCtrlCmdUI&>(item);
        EXPECT_EQ(control.GetCtrlData(), assistant->GetCtrlData(StatusId));
    });
    dialog->SetUpdateHandler(AutoloadId, [](CCmdUI& item) { item.SetCheck(2); });
    dialog->name->setEnabled(false);
    assistant->InitDialog();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(dialog->status->text(), "Ready");
    EXPECT_EQ(dialog->autoload->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(dialog->name->isEnabled()); // no handler: left as it is

    IdleAfter(1); // never ticked before: due at once
    EXPECT_EQ(updates, 2);
    IdleAfter(400);
    EXPECT_EQ(updates, 2);
    IdleAfter(101);
    EXPECT_EQ(updates, 3);
    IdleAfter(100);
    EXPECT_EQ(updates, 3);
}

TEST_F(DialogAssistantTest, ADialogWithoutControls)
{
    QWidget empty;
    CDialogAssistant bare(&empty);
    bare.InitDialog();
    bare.UpdateCtrlStates();
    EXPECT_EQ(bare.GetControlCount(), 0);
    CDialogAssistant withoutParent;
    withoutParent.InitDialog();
    withoutParent.AddControl(5);
    EXPECT_EQ(withoutParent.GetControlCount(), 0);
}

TEST_F(DialogAssistantTest, UnwrappedControlsReachTheDialogUnchanged)
{
    assistant->InitDialog();
    SendControlNotify(dialog->plates, WM_COMMAND, 7);
    ASSERT_EQ(dialog->heard.size(), 1u);
    EXPECT_EQ(dialog->heard[0], MAKELONG(PlatesId, 7));
}

TEST_F(DialogAssistantTest, Screenshot)
{
    assistant->AddEnableOnModify(ApplyId);
    assistant->InitDialog();
    dynamic_cast<CDlgCtrlButton&>((*assistant)[FirstRadioId]).SetValue(1);
    (*assistant)[NameId].SetValue("Run 12");
    dialog->SetUpdateHandler(StatusId, [](CCmdUI& item) { item.SetText("Modified: Apply is enabled"); });
    ClickCheckBox();
    assistant->UpdateCtrlStates();
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*dialog, "DialogAssistant"));
}

} // namespace
