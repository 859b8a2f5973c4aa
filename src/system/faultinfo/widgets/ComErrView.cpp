#include "system/faultinfo/widgets/ComErrView.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "platform/com/ComObject.h"
#include "system/faultinfo/ComErrResult.h"

namespace {

constexpr int WidthUnits = 325;
constexpr int HeightUnits = 235;

} // namespace

ComErrView::ComErrView(QWidget* parent)
    : QWidget(parent),
      list_(new QTreeWidget(this)),
      prompt_(new QLabel(QStringLiteral("IDC_PROMPT"), this)),
      icon_(new QLabel(this)),
      saveAsFile_(new QPushButton(QStringLiteral("&Save as file..."), this)),
      print_(new QPushButton(QStringLiteral("&Print..."), this)),
      details_(new QPushButton(QStringLiteral("&Details >>"), this)),
      ok_(new QPushButton(QStringLiteral("&Ok"), this))
{
    list_->setObjectName(QStringLiteral("List1"));
    list_->setRootIsDecorated(false);
    list_->setFrameShape(QFrame::Box);
    list_->header()->setStretchLastSection(false);
    prompt_->setWordWrap(true);
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    prompt_->setTextInteractionFlags(Qt::NoTextInteraction);
    ok_->setDefault(true);

    list_->setGeometry(FromDialogUnits(12, 60, 306, 147));
    prompt_->setGeometry(FromDialogUnits(54, 4, 220, 29));
    const QRect iconRect = FromDialogUnits(27, 2, 16, 16);
    icon_->setGeometry(iconRect);
    const int iconSide = std::min(iconRect.width(), iconRect.height());
    icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(iconSide, iconSide));
    saveAsFile_->setGeometry(FromDialogUnits(66, 214, 63, 15));
    print_->setGeometry(FromDialogUnits(191, 214, 63, 15));
    details_->setGeometry(FromDialogUnits(274, 41, 43, 13));
    ok_->setGeometry(FromDialogUnits(134, 39, 50, 14));

    // Until something is listed the control shows its template: the headings and the prompt's
    // placeholder text.
    platform::ComPtr<ComErrResult> names = platform::MakeComObject<ComErrResult>();
    ComErrRows empty;
    empty.columnNames = ReadComErrColumnNames(*names);
    ShowRows(empty);
    prompt_->setText(QStringLiteral("IDC_PROMPT"));
    resize(sizeHint());
}

QRect ComErrView::FromDialogUnits(int left, int top, int width, int height) const
{
    // A horizontal unit is a quarter of the average character width, a vertical one an eighth
    // of the character height.
    const QFontMetrics metrics(font());
    const int baseX = metrics.averageCharWidth();
    const int baseY = metrics.height();
    return QRect(left * baseX / 4, top * baseY / 8, width * baseX / 4, height * baseY / 8);
}

QSize ComErrView::sizeHint() const
{
    return FromDialogUnits(0, 0, WidthUnits, HeightUnits).size();
}

QPushButton* ComErrView::Button(int id) const
{
    switch (id) {
    case IdSaveAsFile: return saveAsFile_;
    case IdPrint: return print_;
    case IdDetails: return details_;
    case IdOk: return ok_;
    default: return nullptr;
    }
}

int ComErrView::ShowThreadErrors()
{
    platform::ComPtr<ComErrResult> list = platform::MakeComObject<ComErrResult>();
    const ComErrRows rows = ReadComErrRows(*list);
    ShowRows(rows);
    return static_cast<int>(rows.rows.size());
}

void ComErrView::ShowRows(const ComErrRows& rows)
{
    list_->clear();
    QStringList headings;
    for (const std::string& name : rows.columnNames) {
        headings << QString::fromStdString(name);
    }
    list_->setHeaderLabels(headings);
    for (const ComErrRows::Row& row : rows.rows) {
        auto* item = new QTreeWidgetItem(list_);
        for (std::size_t column = 0; column < row.size(); ++column) {
            // The description may hold several lines; the list shows the first, the tip all.
            const QString value = QString::fromStdString(row[column]);
            item->setText(static_cast<int>(column), value.section(QLatin1Char('\n'), 0, 0));
            item->setToolTip(static_cast<int>(column), value);
        }
    }
    for (int column = 0; column < list_->columnCount(); ++column) {
        list_->resizeColumnToContents(column);
    }
    prompt_->setText(rows.rows.empty() ? QString() : QString::fromStdString(rows.rows.front()[ComErr_Description]));
}
