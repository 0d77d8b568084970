#include "monthview/qt_print_pages.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "monthview/print_copy.h"
#include "monthview/print_layout.h"
#include "monthview/qt_month_painter.h"
#include "monthview/qt_small_calendar_painter.h"
#include "monthview/year_calendar_style.h"
#include "platform/dialog_fonts.h"

namespace velmo {
namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QRect qRect(const Rect& r) {
    return QRect(r.left, r.top, std::max(0, r.width()), std::max(0, r.height()));
}

// The painter's coordinates become the picture's logical pixels.
void place(QPainter& painter, const Placement& placement) {
    painter.resetTransform();
    painter.translate(placement.left, placement.top);
    painter.scale(placement.scale, placement.scale);
}

QFont pageFont(int pixelSize, bool bold) {
    QFont font = mappedFont(QString::fromStdString(kDefaultCalFontFace), std::max(pixelSize, 1));
    font.setBold(bold);
    return font;
}

void drawTitle(QPainter& painter, const Rect& rect, int fontHeight, const std::string& text) {
    painter.setFont(pageFont(fontHeight, true));
    painter.setPen(Qt::black);
    painter.drawText(qRect(rect), Qt::AlignLeft | Qt::AlignVCenter, qs(text));
}

PageBox pageBoxOf(const QPagedPaintDevice& device) {
    return {0, 0, static_cast<double>(device.width()), static_cast<double>(device.height())};
}

class PagePrinter {
public:
    PagePrinter(const TKvMCalModel& shown, const PrintRequest& request, QPagedPaintDevice& device)
        : shown_(shown), request_(request), device_(device), painter_(&device) {}

    bool active() const { return painter_.isActive(); }

    int run() {
        if (request_.content == PrintContent::Year) {
            year();
        } else {
            month();
            if (request_.periodList)
                periodList();
        }
        painter_.end();
        return pages_;
    }

private:
    void beginPage() {
        if (pages_ > 0)
            device_.newPage();
        ++pages_;
    }

    void month() {
        beginPage();
        const MonthPageLayout layout =
            monthPageLayout(shown_.properties(), shown_.year(), shown_.month(), pageBoxOf(device_));
        TKvMCalModel copy(shown_.state().TodayDay);
        copyMonthForPrint(shown_, copy);
        copy.set(&KvMCalProperties::LenDayH, layout.dayHeight);
        copy.setControlSize({layout.view.width(), layout.view.height()});
        copy.state().Suspended = false;
        copy.updateMetrics();

        place(painter_, layout.placement);
        drawTitle(painter_, layout.title, layout.titleFontHeight,
                  monthPrintTitle(shown_.year(), shown_.month()));
        painter_.translate(layout.view.left, layout.view.top);
        MonthPainter monthPainter;
        monthPainter.setMonochrome(request_.monochrome);
        monthPainter.paint(copy, painter_);
    }

    void periodList() {
        const std::vector<PeriodListRow> rows =
            periodListRows(shown_.periods(), shown_.year(), shown_.month());
        const PeriodListLayout layout = periodListLayout(pageBoxOf(device_));
        const int pages = periodListPageCount(rows.size(), layout);
        const std::string title = monthPrintTitle(shown_.year(), shown_.month()) + "　期間予定";
        const QFont font = pageFont(layout.fontHeight, false);
        const QColor standard = qColorOf(shown_.resolveColour(shown_.standardColour()));
        for (int page = 0; page < pages; ++page) {
            beginPage();
            place(painter_, layout.placement);
            drawTitle(painter_, layout.title, layout.titleFontHeight,
                      pages > 1 ? title + "（" + std::to_string(page + 1) + "/" +
                                      std::to_string(pages) + "）"
                                : title);
            painter_.setFont(font);
            const std::size_t first = static_cast<std::size_t>(page * layout.rowsPerPage);
            const std::size_t end =
                std::min(rows.size(), first + static_cast<std::size_t>(layout.rowsPerPage));
            if (rows.empty()) {
                painter_.setPen(Qt::black);
                painter_.drawText(QPoint(layout.datesLeft, layout.firstRowTop + layout.fontHeight),
                                  QStringLiteral("この月の期間予定はありません。"));
            }
            for (std::size_t i = first; i < end; ++i)
                periodRow(layout, rows[i], static_cast<int>(i - first), standard);
        }
    }

    void periodRow(const PeriodListLayout& layout, const PeriodListRow& row, int index,
                   const QColor& standard) {
        const int top = layout.firstRowTop + index * layout.rowHeight;
        const QColor colour = inkOf(row.standardColour ? standard : qColorOf(row.colour),
                                    InkKind::Text, request_.monochrome);
        // The bar's colour in a swatch before the dates, as the view draws the bar.
        painter_.fillRect(QRect(4, top + layout.rowHeight / 2 - 3, layout.datesLeft - 10, 6),
                          colour);
        const int baseline = top + (layout.rowHeight + layout.fontHeight) / 2 - 2;
        painter_.setPen(Qt::black);
        painter_.drawText(QPoint(layout.datesLeft, baseline), qs(row.dates));
        painter_.setPen(colour);
        const QRect summary(layout.summaryLeft, top, layout.logical.width - layout.summaryLeft,
                            layout.rowHeight);
        painter_.drawText(
            summary, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            painter_.fontMetrics().elidedText(qs(row.summary), Qt::ElideRight, summary.width()));
        painter_.fillRect(QRect(0, top + layout.rowHeight - 1, layout.logical.width, 1),
                          inkOf(QColor(0xC0, 0xC0, 0xC0), InkKind::Line, request_.monochrome));
    }

    void year() {
        beginPage();
        const YearPageLayout layout = yearPageLayout(pageBoxOf(device_));
        place(painter_, layout.placement);
        drawTitle(painter_, layout.title, layout.titleFontHeight, request_.year.title);
        const int firstYear = request_.year.firstDays[0].year;
        for (int i = 0; i < kYearPrintCalendars; ++i) {
            const Ymd& first = request_.year.firstDays[static_cast<std::size_t>(i)];
            TKvMCalendarModel calendar(0);
            calendar.setSuspended(true);
            styleYearCalendar(calendar);
            calendar.set(&SmallCalendarProperties::FirstDayOfWeek,
                         shown_.properties().FirstDayOfWeek);
            calendar.rules().setAutoEquinox(shown_.rules().autoEquinox());
            calendar.rules().setAutoFurikae(shown_.rules().autoFurikae());
            calendar.rules().setHolidayList(shown_.rules().holidayList());
            calendar.setColourResolver(
                [this](Colour colour) { return shown_.resolveColour(colour); });
            const Rect& rect = layout.calendars[static_cast<std::size_t>(i)];
            calendar.setClientSize({rect.width(), rect.height()});
            calendar.setJuliusDay(ymdToJuliusDay(first.year, first.month, 1));
            calendar.setSuspended(false);
            calendar.relayout();

            const std::string label =
                first.year == firstYear
                    ? std::to_string(first.month) + "月"
                    : std::to_string(first.year) + "年" + std::to_string(first.month) + "月";
            painter_.setFont(pageFont(layout.labelFontHeight, true));
            painter_.setPen(Qt::black);
            painter_.drawText(qRect(layout.labels[static_cast<std::size_t>(i)]),
                              Qt::AlignLeft | Qt::AlignVCenter, qs(label));
            painter_.save();
            painter_.translate(rect.left, rect.top);
            paintSmallCalendar(calendar, painter_, request_.monochrome);
            painter_.restore();
        }
    }

    const TKvMCalModel& shown_;
    const PrintRequest& request_;
    QPagedPaintDevice& device_;
    QPainter painter_;
    int pages_ = 0;
};

}  // namespace

std::optional<QPageSize> paperNamed(const std::string& name) {
    // Qt's own key "B4" is already the Japanese B4; ISO's is "ISOB4".
    const QString wanted = QString::fromStdString(name);
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (size != QPageSize::Custom &&
            QPageSize::key(size).compare(wanted, Qt::CaseInsensitive) == 0)
            return QPageSize(size);
    }
    return std::nullopt;
}

QPageLayout printPageLayout(const PrintSettings& settings) {
    const PrintMargins& m = settings.margins;
    QPageLayout layout(paperNamed(settings.paper).value_or(QPageSize(QPageSize::A4)),
                       settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(m.left, m.top, m.right, m.bottom), QPageLayout::Millimeter);
    return layout;
}

void storePageLayout(const QPageLayout& layout, PrintSettings& settings) {
    settings.paper = layout.pageSize().key().toStdString();
    settings.landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    settings.margins = {m.left(), m.top(), m.right(), m.bottom()};
}

int printPages(const TKvMCalModel& shown, const PrintRequest& request, QPagedPaintDevice& device) {
    PagePrinter printer(shown, request, device);
    if (!printer.active())
        return 0;
    return printer.run();
}

}  // namespace velmo
