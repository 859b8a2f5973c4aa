#include "system/sysmaster/widgets/AboutPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

QImage DnaStillPicture()
{
    constexpr int Side = 64;
    QImage picture(Side, Side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // Two strands half a turn apart, one and a half turns from top to bottom, with the base pairs
    // between them.
    const auto strandX = [](double y, double phase) {
        return Side / 2.0 + 18.0 * std::sin(y / Side * 3.0 * std::numbers::pi + phase);
    };
    painter.setPen(QPen(QColor(120, 120, 120), 2));
    for (int y = 4; y < Side - 2; y += 5) {
        painter.drawLine(QPointF(strandX(y, 0), y), QPointF(strandX(y, std::numbers::pi), y));
    }
    const QColor strands[] = {QColor(20, 70, 170), QColor(190, 40, 40)};
    for (int strand = 0; strand < 2; ++strand) {
        QPainterPath path;
        for (int y = 0; y <= Side; ++y) {
            const QPointF point(strandX(y, strand * std::numbers::pi), y);
            if (y == 0) {
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
        }
        painter.setPen(QPen(strands[strand], 3));
        painter.drawPath(path);
    }
    return picture;
}

QImage ProductLogo(int which, QSize size)
{
    QImage logo(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0, which == 0 ? QColor(90, 90, 90) : QColor(10, 50, 120));
    band.setColorAt(1, which == 0 ? QColor(170, 170, 170) : QColor(60, 130, 200));
    painter.fillRect(logo.rect(), band);

    QFont name(QStringLiteral("Sans Serif"));
    name.setStyleHint(QFont::SansSerif);
    name.setBold(true);
    name.setPixelSize(std::max(size.height() * 11 / 20, 8));
    painter.setFont(name);
    painter.setPen(Qt::white);
    const QRect nameRect(size.height() / 5, 0, size.width(), size.height() * 2 / 3);
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VAZ Za2"));

    QFont line(name);
    line.setBold(false);
    line.setPixelSize(std::max(size.height() / 5, 6));
    painter.setFont(line);
    const QRect lineRect(size.height() / 5, size.height() * 2 / 3, size.width(), size.height() / 3);
    painter.drawText(lineRect, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Genetic Analysis System"));
    return logo;
}
