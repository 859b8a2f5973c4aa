#include "system/channelkit/widgets/VazComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstring>

#include "system/channelkit/widgets/DropListWidth.h"

VazComboBox::VazComboBox(QWidget* parent) : QComboBox(parent)
{
}

int VazComboBox::AddString(const char* text)
{
    if (text == nullptr) {
        addItem(QString());
        return count() - 1;
    }
    const QString entry = QString::fromUtf8(text);
    // The screen's default font, whatever font the box itself shows.
    const int width = QFontMetrics(QApplication::font()).horizontalAdvance(entry);
    if (width > 0 && static_cast<std::uint32_t>(width) > dropListWidth_) {
        dropListWidth_ = static_cast<std::uint32_t>(width);
    }
    dropListWidth_ += 4;
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(std::strlen(text), INT32_MAX));
    if (length > longestEntry_) {
        longestEntry_ = length;
    }
    addItem(entry);
    return count() - 1;
}

void VazComboBox::showPopup()
{
    QComboBox::showPopup();
    OnDropdown();
}

void VazComboBox::OnDropdown()
{
    DropListMetrics metrics;
    metrics.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    droppedWidth_ = DroppedListWidth(dropListWidth_, count(), longestEntry_, metrics);
    QWidget* popup = view() != nullptr ? view()->window() : nullptr;
    if (popup == nullptr || popup == window()) {
        return;
    }
    // The dropped width is a least width: a narrower one leaves the list as wide as the box.
    const auto applyWidth = [&] {
        popup->resize(std::max(static_cast<int>(std::min<std::uint32_t>(droppedWidth_, 32767)), width()),
                      popup->height());
    };
    applyWidth();
    const QScreen* screen = popup->screen();
    if (screen != nullptr) {
        const QRect shown = popup->geometry();
        const std::uint32_t fitted =
            FitDroppedWidthToScreen(droppedWidth_, shown.x() + shown.width(), screen->geometry().width());
        if (fitted != droppedWidth_) {
            droppedWidth_ = fitted;
            applyWidth();
        }
    }
}
