#include "system/toolbelt/widgets/FlexMessageBox.h"

#include "platform/ui/ModalLoop.h"
#include "system/toolbelt/widgets/DialogUnits.h"
#include "system/toolbelt/widgets/FlexMessageLayout.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The template's buttons 1 and 2: 38 x 14 units, ten units apart.
constexpr int TemplateButtonWidth = 38;
constexpr int TemplateButtonHeight = 14;
constexpr int TemplateButtonGap = 171 - (123 + 38);

} // namespace

CFlexMessageBox::CFlexMessageBox(QWidget* parent) : QDialog(parent)
{
    // A modal frame with a caption and no system menu, so no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("dna Vedirazo"));
    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("12001"));
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->setMargin(0);
    prompt_->setIndent(0);
}

CFlexMessageBox::~CFlexMessageBox()
{
    DestroyButtons();
}

CFlexMessageBox& CFlexMessageBox::AddButton(const char* caption, int id)
{
    if (id == -1) {
        id = ++m_nNextID;
    }
    if (lookup(id) != nullptr) {
        return *this;
    }
    tButton button;
    button.strCaption = caption != nullptr ? caption : "";
    button.nID = id;
    button.nOrder = m_nOrder++;
    m_Buttons.emplace(id, std::move(button));
    return *this;
}

CFlexMessageBox& CFlexMessageBox::SetDefaultButton(int id)
{
    if (tButton* button = lookup(id); button != nullptr) {
        button->dwStyle |= FlexDefaultButtonStyle;
    }
    return *this;
}

CFlexMessageBox& CFlexMessageBox::SetCancelID(int id)
{
    m_nCancelID = id;
    return *this;
}

CFlexMessageBox& CFlexMessageBox::SetTitle(const char* title)
{
    m_strTitle = title != nullptr ? title : "";
    return *this;
}

CFlexMessageBox& CFlexMessageBox::SetPrompt(const char* prompt)
{
    m_strPrompt = prompt != nullptr ? prompt : "";
    return *this;
}

CFlexMessageBox& CFlexMessageBox::SetAutoWidth(BOOL autoWidth, int ratio)
{
    m_bAutoWidth = autoWidth;
    m_nWidthRatio = ratio;
    return *this;
}

CFlexMessageBox& CFlexMessageBox::HookButton(int id, FlexButtonHook hook, LONG hookParameter)
{
    if (tButton* button = lookup(id); button != nullptr) {
        button->pfnHook = std::move(hook);
        button->lHookParam = hookParameter;
    }
    return *this;
}

CFlexMessageBox::tButton* CFlexMessageBox::lookup(int id)
{
    const auto found = m_Buttons.find(id);
    return found == m_Buttons.end() ? nullptr : &found->second;
}

CFlexMessageBox::tButton* CFlexMessageBox::lookupByOrder(int order)
{
    for (auto& [id, button] : m_Buttons) {
        if (button.nOrder == order) {
            return &button;
        }
    }
    return nullptr;
}

int CFlexMessageBox::calcButtonWidth(const tButton& button) const
{
    if (button.wndButton == nullptr) {
        return 0;
    }
    const QFontMetrics metrics(button.wndButton->font());
    return metrics.horizontalAdvance(QString::fromStdString(button.strCaption)) + 2 * m_nBaseUnitX;
}

int CFlexMessageBox::DoModal()
{
    OnInitDialog();
    platform::ModalLoopScope modal;
    const int result = exec();
    DestroyButtons();
    return result;
}

void CFlexMessageBox::OnInitDialog()
{
    const DialogUnits units(font());
    m_nBaseUnitX = units.BaseUnitX();
    m_nButtonGap = units.ToPixelsX(TemplateButtonGap);
    const int templateWidth = units.ToPixelsX(TemplateButtonWidth);
    const int templateHeight = units.ToPixelsY(TemplateButtonHeight);

    FlexLayoutInput input;
    input.baseUnitX = m_nBaseUnitX;
    input.buttonWidth = templateWidth;
    input.buttonHeight = templateHeight;
    input.buttonGap = m_nButtonGap;
    input.autoWidth = m_bAutoWidth != FALSE;
    input.widthRatio = m_nWidthRatio;
    for (auto& [id, button] : m_Buttons) {
        button.wndButton = new QPushButton(QString::fromStdString(button.strCaption), this);
        button.wndButton->setObjectName(QString::number(id));
        button.wndButton->setFont(font());
        button.wndButton->setAutoDefault(true);
        button.nWidth = FlexButtonWidth(calcButtonWidth(button), templateWidth);
        const int buttonId = id;
        connect(button.wndButton, &QPushButton::clicked, this, [this, buttonId] { OnCommand(buttonId); });
    }
    for (int order = 0; order < m_nOrder; ++order) {
        if (const tButton* button = lookupByOrder(order); button != nullptr) {
            input.buttonWidths.push_back(button->nWidth);
        }
    }

    const QString prompt = QString::fromStdString(m_strPrompt);
    prompt_->setText(prompt);
    prompt_->setWordWrap(m_bAutoWidth != FALSE);
    const QFontMetrics metrics(prompt_->font());
    const int lineHeight = metrics.height();
    const FlexLayout layout = ComputeFlexLayout(input, [&](int wrapWidth, int wrapHeight) {
        if (wrapWidth <= 0) {
            const QRect bounds = metrics.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::TextExpandTabs, prompt);
            return FlexExtent{bounds.width(), bounds.height()};
        }
        const QRect bounds = metrics.boundingRect(QRect(0, 0, wrapWidth, wrapHeight),
                                                  Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, prompt);
        // Wrapped text keeps the width of its box; a single line is as wide as itself.
        const int width = bounds.height() > lineHeight ? std::max(wrapWidth, bounds.width()) : bounds.width();
        return FlexExtent{width, bounds.height()};
    });

    setFixedSize(layout.clientWidth, layout.clientHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        const QWidget* over = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        const QRect area = over != nullptr ? over->frameGeometry() : screen->availableGeometry();
        move(area.center() - QPoint(layout.clientWidth / 2, layout.clientHeight / 2));
    }
    std::size_t place = 0;
    for (int order = 0; order < m_nOrder; ++order) {
        tButton* button = lookupByOrder(order);
        if (button == nullptr) {
            continue;
        }
        const FlexRect& r = layout.buttons[place++];
        button->wndButton->setGeometry(r.left, r.top, r.width, r.height);
        if ((button->dwStyle & FlexDefaultButtonStyle) != 0) {
            button->wndButton->setDefault(true);
            button->wndButton->setFocus(Qt::OtherFocusReason);
        }
    }
    prompt_->setGeometry(layout.text.left, layout.text.top, layout.text.width, layout.text.height);
    setWindowTitle(QString::fromStdString(m_strTitle));
}

void CFlexMessageBox::OnCommand(int id)
{
    if (id == 2) {
        id = m_nCancelID;
        if (id == -1) {
            return;
        }
    }
    if (tButton* button = lookup(id); button != nullptr && button->pfnHook && button->pfnHook(button->lHookParam, id) != 0) {
        return;
    }
    ending_ = true;
    done(id);
    ending_ = false;
}

void CFlexMessageBox::reject()
{
    OnCommand(2);
}

void CFlexMessageBox::closeEvent(QCloseEvent* event)
{
    if (ending_ || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    OnCommand(2);
}

void CFlexMessageBox::DestroyButtons()
{
    for (auto& [id, button] : m_Buttons) {
        delete button.wndButton;
        button.wndButton = nullptr;
    }
}
