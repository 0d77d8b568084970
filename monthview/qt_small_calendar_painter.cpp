#include "monthview/qt_small_calendar_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "monthview/qt_month_painter.h"
#include "monthview/small_calendar.h"
#include "platform/dialog_fonts.h"

namespace velmo {
namespace {

QRect qRect(const Rect& r) {
    return QRect(r.left, r.top, std::max(0, r.width()), std::max(0, r.height()));
}

QFont fontOf(const CalFont& font, bool bold = false) {
    QFont qfont = mappedFont(QString::fromStdString(font.face), std::max(1, font.pixelSize()));
    qfont.setBold(font.bold || bold);
    return qfont;
}

void drawGrid(QPainter& painter, const Rect& cell, const GridLines& lines, const QColor& colour) {
    if (lines.right)
        painter.fillRect(QRect(cell.right - 1, cell.top, 1, std::max(0, cell.height())), colour);
    if (lines.bottom)
        painter.fillRect(QRect(cell.left, cell.bottom - 1, std::max(0, cell.width()), 1), colour);
}

TDayFlags flagsOf(const TKvMCalendarModel& model, const Ymd& date) {
    try {
        return model.dayFlags(date.year, date.month, date.day);
    } catch (const std::exception&) {
        return 0;
    }
}

// The number centred in its rectangle, outlined where black and white needs it.
void paintNumber(QPainter& painter, const TKvMCalendarModel& model, const SmallDayCellView& cell,
                 const QColor& colour, bool monochrome) {
    const TDayFlags flags = monochrome ? flagsOf(model, cell.date) : 0;
    const QFont font = fontOf(cell.font, (flags & dfSaturday) != 0);
    const QString text = QString::fromStdString(cell.numberText);
    if ((flags & (dfSunday | dfHoliday | dfSubstitute)) == 0) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(qRect(cell.numberRect), Qt::AlignCenter, text);
        return;
    }
    const QFontMetricsF metrics(font);
    const QRectF box = qRect(cell.numberRect);
    const QPointF baseline(box.center().x() - metrics.horizontalAdvance(text) / 2,
                           box.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    drawOutlinedText(painter, font, baseline, text, colour, font.pixelSize());
}

}  // namespace

void paintSmallCalendar(const TKvMCalendarModel& model, QPainter& painter, bool monochrome) {
    auto colour = [&](Colour c, InkKind kind) {
        return inkOf(qColorOf(model.resolveColour(c)), kind, monochrome);
    };
    const Size size = model.clientSize();
    painter.fillRect(QRect(0, 0, size.width, size.height), colour(model.color(), InkKind::Fill));
    for (int column = 0; column < kColumnCount; ++column) {
        const SmallHeaderCellView cell = model.headerCell(column);
        painter.fillRect(qRect(cell.fillRect), colour(cell.fill, InkKind::Fill));
        painter.setFont(fontOf(cell.font));
        painter.setPen(colour(cell.textColour, InkKind::Text));
        painter.drawText(qRect(cell.rect), Qt::AlignCenter, QString::fromStdString(cell.text));
        drawGrid(painter, cell.rect, cell.grid, colour(kClBtnShadow, InkKind::Line));
    }
    const int rows = model.rowCount();
    for (int row = 1; row < rows; ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            const SmallDayCellView cell = model.dayCell(row, column);
            if (!cell.drawn)
                continue;
            if (cell.fill)
                painter.fillRect(qRect(cell.rect), colour(*cell.fill, InkKind::Fill));
            // A neighbour month's grey numbers stay grey in black and white.
            const InkKind numberInk = cell.neighbour ? InkKind::Line : InkKind::Text;
            paintNumber(painter, model, cell, colour(cell.numberColour, numberInk),
                        monochrome && !cell.neighbour);
            if (!cell.rokuyoText.empty()) {
                if (cell.rokuyoFill)
                    painter.fillRect(qRect(cell.rokuyoRect),
                                     colour(*cell.rokuyoFill, InkKind::Fill));
                painter.setFont(fontOf(cell.rokuyoFont));
                painter.setPen(colour(cell.rokuyoColour, InkKind::Text));
                painter.drawText(qRect(cell.rokuyoRect), Qt::AlignCenter,
                                 QString::fromStdString(cell.rokuyoText));
            }
            drawGrid(painter, cell.rect, cell.grid, colour(kSmallDayGridColour, InkKind::Line));
        }
    }
}

}  // namespace velmo
