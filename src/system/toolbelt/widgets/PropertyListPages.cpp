#include "system/toolbelt/widgets/PropertyListPages.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr std::size_t NoteLineLimit = 2047;

// The light grey the note list is painted on.
const QColor NoteBackground(192, 192, 192);

} // namespace

std::vector<std::string> NoteLines(const std::string& note)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < note.size()) {
        const char c = note[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            while (i < note.size() && (note[i] == '\r' || note[i] == '\n')) {
                ++i;
            }
            continue;
        }
        if (line.size() == NoteLineLimit) {
            lines.push_back(line);
            line.clear();
        }
        line += c;
        ++i;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

LocusTagPage::LocusTagPage(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Locus Tags"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("12086"));
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
}

void LocusTagPage::OnInitDialog()
{
    list_->clear();
    for (const std::string& text : m_Texts) {
        list_->addItem(QString::fromStdString(text));
    }
}

CNotesPage::CNotesPage(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Note"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("12005"));
    // The page never shows a selected line.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette colours = list_->palette();
    colours.setColor(QPalette::Base, NoteBackground);
    list_->setPalette(colours);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Note:"), this));
    layout->addWidget(list_);
}

void CNotesPage::OnInitDialog()
{
    list_->clear();
    for (const std::string& line : NoteLines(m_strNote)) {
        list_->addItem(QString::fromStdString(line));
    }
    list_->setCurrentRow(-1);
}
