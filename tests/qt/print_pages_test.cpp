// The printed pages: how many pages each choice gives, that the month stays vectors
// with its fonts embedded, that black and white leaves no colour, and the paper names.

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "monthview/month_grid.h"
#include "monthview/qt_month_painter.h"
#include "monthview/qt_print_pages.h"
#include "monthview/qt_small_calendar_painter.h"
#include "monthview/year_calendar_style.h"

using namespace velmo;

namespace {

std::int32_t jd(int year, int month, int day) {
    return ymdToJuliusDay(year, month, day);
}

const char* const kHeader = "***** FromTo予定 [Data\\Files1\\]";

// September 2024 as the window holds it: coloured lines, a holiday, a period, today.
class ShownMonth {
public:
    ShownMonth() : model(jd(2024, 9, 10)) {
        model.state().Suspended = true;
        // Three line positions fit the default rows of 95 pixels.
        model.set(&KvMCalProperties::ItemGyo, 3);
        model.monthSlots()[1] = {
            2024,
            9,
            {" 3,1,,朝会,clRed,,,,,", " 3,2,,見積,clBlue,,,,,", "16,1,,敬老会,$00008000,,,,,"},
            3,
            false,
            {}};
        model.state().CurrentSlot = 1;
        model.periods().lines = {kHeader,
                                 "2024, 9, 9,M,2024, 9,13,A,2024, 9,11,2,clRed,展示会,PC,,,,,"};
        model.rules().setHolidayList({"9,16,敬老の日"});
        model.state().Suspended = false;
        model.setOnRedraw([this] { ++redraws; });
        model.updateMetrics();
        redraws = 0;
    }
    void addPeriods(int count) {
        for (int i = 0; i < count; ++i)
            model.periods().lines.push_back("2024, 9," + std::to_string(1 + i % 28) +
                                            ",M,2024, 9,29,E,2024, 9,29,1,clBlue,期間" +
                                            std::to_string(i) + ",PC,,,,,");
    }

    TKvMCalModel model;
    int redraws = 0;
};

struct Pdf {
    QByteArray bytes;
    int pages = 0;  // what printPages said
};

Pdf printToPdf(const TKvMCalModel& model, const PrintRequest& request,
               const PrintSettings& settings = {}) {
    Pdf pdf;
    QBuffer buffer(&pdf.bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(printPageLayout(settings));
        pdf.pages = printPages(model, request, writer);
    }
    return pdf;
}

// Page objects in the file; "/Type /Pages" is the tree, not a page.
int pageObjects(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

bool greyOnly(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() != c.green() || c.green() != c.blue())
                return false;
        }
    return true;
}

bool hasColour(const QImage& image) {
    return !greyOnly(image);
}

}  // namespace

class PrintPagesTest : public QObject {
    Q_OBJECT

private slots:
    void eachChoiceGivesItsPages() {
        ShownMonth shown;
        PrintRequest month;
        QCOMPARE(printToPdf(shown.model, month).pages, 1);

        PrintRequest withPeriods;
        withPeriods.periodList = true;
        const Pdf two = printToPdf(shown.model, withPeriods);
        QCOMPARE(two.pages, 2);
        QCOMPARE(pageObjects(two.bytes), 2);

        // A long list runs on to further pages.
        shown.addPeriods(80);
        QVERIFY(printToPdf(shown.model, withPeriods).pages >= 3);

        PrintRequest year;
        year.content = PrintContent::Year;
        year.periodList = true;  // belongs to the month alone
        year.year.title = "2024年";
        for (int m = 1; m <= 12; ++m)
            year.year.firstDays[static_cast<std::size_t>(m - 1)] = {2024, m, 1};
        const Pdf yearPdf = printToPdf(shown.model, year);
        QCOMPARE(yearPdf.pages, 1);
        QCOMPARE(pageObjects(yearPdf.bytes), 1);
    }

    void theMonthIsVectorsWithItsFontEmbeddedAndTheScreenUntouched() {
        ShownMonth shown;
        const Size screen = shown.model.controlSize();
        const Pdf pdf = printToPdf(shown.model, PrintRequest{});
        QVERIFY(pdf.bytes.startsWith("%PDF-"));
        QVERIFY2(!pdf.bytes.contains("/Subtype /Image"), "the page holds a picture");
        QVERIFY(pdf.bytes.contains("/FontFile2"));
        QCOMPARE(shown.redraws, 0);
        QCOMPARE(shown.model.controlSize(), screen);
    }

    void theChosenPaperAndOrientationReachThePdf() {
        ShownMonth shown;
        PrintSettings settings;
        settings.paper = "B4";
        settings.landscape = false;
        const Pdf pdf = printToPdf(shown.model, PrintRequest{}, settings);
        // JIS B4 is 257 × 364 mm: 728.5 × 1031.8 points, upright.
        static const QRegularExpression box(
            QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const QRegularExpressionMatch match = box.match(QString::fromLatin1(pdf.bytes));
        QVERIFY(match.hasMatch());
        QVERIFY(qAbs(match.captured(1).toDouble() - 728.5) < 1.0);
        QVERIFY(qAbs(match.captured(2).toDouble() - 1031.8) < 1.0);
    }

    void blackAndWhiteLeavesNoColourYetKeepsTheKindsOfDayApart() {
        ShownMonth shown;
        shown.model.state().RangeStart = jd(2024, 9, 2);
        shown.model.state().RangeEnd = jd(2024, 9, 4);
        MonthPainter painter;
        QImage colour = MonthPainter::makeImage(shown.model.controlSize(), 1.0);
        painter.paint(shown.model, colour);
        QVERIFY(hasColour(colour));

        painter.setMonochrome(true);
        QImage mono = MonthPainter::makeImage(shown.model.controlSize(), 1.0);
        painter.paint(shown.model, mono);
        QVERIFY(greyOnly(mono));

        // A holiday's number is an outline: across each stroke of "11" a scan meets ink, white,
        // ink, where the filled number of the colour print meets one run of ink per stroke.
        shown.model.rules().setHolidayList({"9,11,創立記念日"});
        // The median over the rows that meet the number: flags and serifs aside.
        auto runsAcrossNumber = [&](bool monochrome) {
            constexpr int kScale = 4;
            painter.setMonochrome(monochrome);
            const Size size = shown.model.controlSize();
            QImage big(size.width * kScale, size.height * kScale, QImage::Format_RGB32);
            {
                QPainter p(&big);
                p.scale(kScale, kScale);
                painter.paint(shown.model, p);
            }
            const KvMCalProperties& props = shown.model.properties();
            const Rect cell = cellRectOfIndex(props, jd(2024, 9, 11) - shown.model.firstCellDay());
            std::vector<int> rows;
            for (int y = cell.top * kScale; y < (cell.top + props.LenHidukeH) * kScale; ++y) {
                int runs = 0;
                bool inInk = false;
                for (int x = cell.left * kScale; x < (cell.left + props.LenHidukeW) * kScale; ++x) {
                    const bool ink = qGray(big.pixel(x, y)) < 128;
                    runs += ink && !inInk ? 1 : 0;
                    inInk = ink;
                }
                if (runs > 0)
                    rows.push_back(runs);
            }
            std::sort(rows.begin(), rows.end());
            return rows.empty() ? 0 : rows[rows.size() / 2];
        };
        const int filled = runsAcrossNumber(false);
        const int outlined = runsAcrossNumber(true);
        QCOMPARE(filled, 2);
        QVERIFY2(outlined >= 2 * filled, qPrintable(QString::number(outlined)));

        TKvMCalendarModel small(0);
        styleYearCalendar(small);
        small.rules().setHolidayList({"9,16,敬老の日"});
        small.setJuliusDay(jd(2024, 9, 1));
        QImage smallImage(kYearCalendarSize.width, kYearCalendarSize.height, QImage::Format_RGB32);
        {
            QPainter p(&smallImage);
            paintSmallCalendar(small, p, false);
        }
        QVERIFY(hasColour(smallImage));
        {
            QPainter p(&smallImage);
            paintSmallCalendar(small, p, true);
        }
        QVERIFY(greyOnly(smallImage));
    }

    void paperNamesAsSettingsAndCommandLinesSpellThem() {
        QCOMPARE(paperNamed("A4")->id(), QPageSize::A4);
        QCOMPARE(paperNamed("a3")->id(), QPageSize::A3);
        QCOMPARE(paperNamed("B4")->id(), QPageSize::JisB4);  // the B4 of Japanese offices
        QCOMPARE(paperNamed("letter")->id(), QPageSize::Letter);
        QVERIFY(!paperNamed("Z9"));
        QVERIFY(!paperNamed(""));

        PrintSettings settings;
        settings.paper = "nonsense";
        QCOMPARE(printPageLayout(settings).pageSize().id(), QPageSize::A4);
        settings.paper = "A3";
        settings.landscape = false;
        settings.margins = {5, 6, 7, 8.5};
        PrintSettings back;
        storePageLayout(printPageLayout(settings), back);
        QCOMPARE(back.paper, std::string("A3"));
        QVERIFY(!back.landscape);
        QCOMPARE(back.margins, settings.margins);
    }
};

QTEST_MAIN(PrintPagesTest)
#include "print_pages_test.moc"
