#include "system/sysmaster/widgets/LogView.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <memory>

namespace {

const platform::ClassRegistration textViewClass(platform::RuntimeClass{"CTextView", platform::NoSchema, {}});
const platform::ClassRegistration logHintClass(platform::RuntimeClass{"CLogHint", platform::NoSchema, {}});
const platform::ClassRegistration logViewClass(platform::MakeRuntimeClass<CLogView>("CLogView"));

// The view's font: the bold face of the dialogs, whose smallest size is 8 points.
std::unique_ptr<QFont> MakeLogFont()
{
    auto font = std::make_unique<QFont>(QStringLiteral("MS Sans Serif"));
    font->setStyleHint(QFont::SansSerif);
    font->setPointSize(8);
    font->setWeight(QFont::Bold);
    return font;
}

} // namespace

CLogView::CLogView(QWidget* parent) : CTextView(parent)
{
}

CLogView::~CLogView() = default;

void CLogView::OnInitialUpdate()
{
    m_state.Reset();
    m_pFont = MakeLogFont();
    const QFontMetrics metrics(*m_pFont, viewport());
    m_geometry.charWidth = metrics.averageCharWidth();
    m_geometry.lineHeight = metrics.height();
    m_geometry.clientWidth = viewport()->width();
    m_geometry.clientHeight = viewport()->height();
    UpdateScrollBars();
    viewport()->update();
}

void CLogView::SetLogLevel(LOGLEVEL level)
{
    const std::optional<LogViewState::LevelChange> change = m_state.SetLogLevel(level, m_geometry.topLine);
    if (!change) {
        return;
    }
    m_geometry.topLine = change->topLine;
    if (change->selection == GetSelectedLine()) {
        UpdateScrollBars();
    } else {
        SelectLine(change->selection);
    }
    viewport()->update();
}

void CLogView::SetViewFreeze(BOOL freeze)
{
    m_state.SetViewFreeze(freeze);
    if (!freeze) {
        SelectLine(GetLineCount() - 1);
        viewport()->update();
    }
}

void CLogView::ClearLogView()
{
    m_geometry.topLine = 0;
    m_geometry.lineCount = 0;
    m_geometry.paintedSelection = 0;
    m_geometry.widestLine = 0;
    m_geometry.previousWidestLine = 0;
    m_state.SetSelectedLine(0);
    m_state.ClearFrozenCounts();
    UpdateScrollBars();
    viewport()->update();
}

void CLogView::OnUpdate(QObject* /*sender*/, LPARAM hintNumber, const platform::Object* hint)
{
    const auto* logHint = dynamic_cast<const CLogHint*>(hint);
    if (logHint == nullptr) {
        viewport()->update();
        return;
    }
    switch (m_state.OnHint(static_cast<LONG>(hintNumber), logHint->GetLevel())) {
    case LogViewState::HintAction::Clear: ClearLogView(); break;
    case LogViewState::HintAction::Follow: SelectLine(static_cast<LONG>(hintNumber)); break;
    case LogViewState::HintAction::None: break;
    }
}

LONG CLogView::GetLineCount()
{
    return m_state.GetLineCount();
}

void CLogView::SelectNextLine(BOOL next)
{
    SelectLine(GetSelectedLine() + (next ? 1 : -1));
}

void CLogView::SelectLine(LONG line)
{
    line = m_state.ClampLine(line);
    if (line != GetSelectedLine()) {
        m_state.SetSelectedLine(line);
        UpdateLine(line);
    }
}

void CLogView::OnDrawLine(QPainter& painter, LONG line, int horizontalScroll, int y, BOOL selected)
{
    if (m_state.Log() == nullptr) {
        return;
    }
    const int width = m_geometry.charWidth;
    const int height = m_geometry.lineHeight;
    const QPalette& colours = palette();
    const QColor background = selected ? colours.color(QPalette::Highlight) : colours.color(QPalette::Base);
    const QColor text = selected ? colours.color(QPalette::HighlightedText) : colours.color(QPalette::Text);
    const QRect clip = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : viewport()->rect();
    painter.save();
    painter.fillRect(QRect(clip.left(), y, std::max(clip.width(), viewport()->width()), height), background);
    const std::optional<std::string> message = m_state.LineText(line);
    if (message) {
        const LogViewState::Columns columns = LogViewState::SplitLine(*message);
        const QString messageText = QString::fromStdString(columns.message);
        painter.setPen(text);
        const int baseline = y + painter.fontMetrics().ascent();
        painter.drawText(width - horizontalScroll, baseline, QString::fromStdString(columns.dateTime));
        painter.drawText(MessageColumn * width - horizontalScroll, baseline, messageText);
        CheckMaxLineWidth(MessageColumn * width + painter.fontMetrics().horizontalAdvance(messageText));
    }
    painter.restore();
}
