// 印刷 without a print companion: the preview shows the month, its tool bar offers what
// to print, the page set-up made in it is remembered, and printing it to a PDF file
// gives the month's text.

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QtTest>
#include <functional>

#include "app/print_actions.h"
#include "monthview/month_grid.h"
#include "store/print_settings.h"
#include "tests/support/fake_clock.h"
#include "tests/support/scripted_user_interface.h"
#include "tests/support/temp_folder.h"

using namespace velmo;
using velmo::testing::RecordingSleeper;
using velmo::testing::ScriptedUserInterface;
using velmo::testing::TempFolder;

namespace {

std::int32_t jd(int year, int month, int day) {
    return ymdToJuliusDay(year, month, day);
}

class PrintScene {
public:
    PrintScene() : model(jd(2024, 9, 10)) {
        model.state().Suspended = true;
        // Three line positions fit the default rows of 95 pixels.
        model.set(&KvMCalProperties::ItemGyo, 3);
        model.monthSlots()[1] = {2024, 9, {" 3,1,,見積レビュー,clBlue,,,,,"}, 1, false, {}};
        model.state().CurrentSlot = 1;
        model.periods().lines = {"***** FromTo予定 [Data\\Files1\\]",
                                 "2024, 9, 9,M,2024, 9,13,A,2024, 9,11,2,clRed,展示会,PC,,,,,"};
        model.rules().setHolidayList({"9,16,敬老の日"});
        model.state().Suspended = false;
        model.updateMetrics();
        YearPrintMonths year;
        year.title = "2024年";
        for (int m = 1; m <= 12; ++m)
            year.firstDays[static_cast<std::size_t>(m - 1)] = {2024, m, 1};
        actions = std::make_unique<PrintActions>(
            PrintActionsContext{window, ui, sleeper, (folder / "Torka.ini").string(),
                                [this]() -> const TKvMCalModel& { return model; },
                                [year] { return year; }},
            nullptr);
    }

    // Opens the preview, runs `inside` while it is open, then closes it.
    void withPreview(const std::function<void(QPrintPreviewDialog&)>& inside) {
        bool ran = false;
        QObject::connect(
            actions.get(), &PrintActions::previewOpened, actions.get(),
            [&](QPrintPreviewDialog* dialog) {
                ran = true;
                inside(*dialog);
                dialog->reject();
            },
            Qt::SingleShotConnection);
        actions->openPreview();
        QVERIFY(ran);
    }

    TempFolder folder;
    QWidget window;
    ScriptedUserInterface ui;
    RecordingSleeper sleeper;
    TKvMCalModel model;
    std::unique_ptr<PrintActions> actions;
};

QAction* choice(QPrintPreviewDialog& dialog, const char* name) {
    return dialog.findChild<QAction*>(QString::fromLatin1(name));
}

int previewPages(QPrintPreviewDialog& dialog) {
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    preview->updatePreview();
    return preview->pageCount();
}

}  // namespace

class PrintActionsTest : public QObject {
    Q_OBJECT

private slots:
    void thePreviewShowsTheMonthOnA4LandscapeAndOffersTheChoices() {
        PrintScene scene;
        scene.withPreview([](QPrintPreviewDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QString("印刷プレビュー"));
            QPrinter* printer = dialog.printer();
            QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A4);
            QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
            QCOMPARE(previewPages(dialog), 1);

            QCOMPARE(choice(dialog, "actPrintMonth")->text(), QString("月"));
            QVERIFY(choice(dialog, "actPrintMonth")->isChecked());
            QCOMPARE(choice(dialog, "actPrintPeriodList")->text(), QString("期間予定一覧"));
            choice(dialog, "actPrintPeriodList")->trigger();
            QCOMPARE(previewPages(dialog), 2);

            // The year is one page, and a period list does not belong to it.
            choice(dialog, "actPrintYear")->trigger();
            QVERIFY(!choice(dialog, "actPrintPeriodList")->isEnabled());
            QCOMPARE(previewPages(dialog), 1);
        });
    }

    void thePageSetupAndTheChoicesAreRememberedForTheNextTime() {
        PrintScene scene;
        scene.withPreview([](QPrintPreviewDialog& dialog) {
            dialog.findChild<QPrintPreviewWidget*>()->setPortraitOrientation();
            choice(dialog, "actPrintMonochrome")->trigger();
            choice(dialog, "actPrintPeriodList")->trigger();
            dialog.printer()->setPageSize(QPageSize(QPageSize::A3));
        });
        const PrintSettings stored = loadPrintSettings(scene.folder / "Torka.ini", scene.sleeper);
        QVERIFY(!stored.landscape);
        QVERIFY(stored.monochrome);
        QVERIFY(stored.periodList);
        QCOMPARE(stored.paper, std::string("A3"));
        QVERIFY(scene.ui.shown().empty());

        scene.withPreview([](QPrintPreviewDialog& dialog) {
            QCOMPARE(dialog.printer()->pageLayout().orientation(), QPageLayout::Portrait);
            QCOMPARE(dialog.printer()->pageLayout().pageSize().id(), QPageSize::A3);
            QVERIFY(choice(dialog, "actPrintMonochrome")->isChecked());
            QCOMPARE(previewPages(dialog), 2);
        });
    }

    void printingToAFileGivesTheMonthsText() {
        PrintScene scene;
        const QString pdf = QString::fromStdString((scene.folder / "month.pdf").string());
        scene.withPreview([&](QPrintPreviewDialog& dialog) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            dialog.findChild<QPrintPreviewWidget*>()->print();
        });
        QProcess text;
        text.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(out.contains("敬老の日") && out.contains("見積レビュー") && out.contains("展示会"),
                 qPrintable(out));
        // A file is no printer to come back to.
        QCOMPARE(loadPrintSettings(scene.folder / "Torka.ini", scene.sleeper).printer,
                 std::string());
    }

    void aSettingsFileThatCannotBeWrittenIsReported() {
        PrintScene scene;
        QDir().mkpath(QString::fromStdString((scene.folder / "Torka.ini").string()));
        scene.withPreview([](QPrintPreviewDialog&) {});
        QCOMPARE(scene.ui.texts().size(), std::size_t{1});
        QVERIFY(scene.ui.texts().front().ends_with("Torka.ini ]の書込に失敗しました。"));
    }
};

QTEST_MAIN(PrintActionsTest)
#include "print_actions_test.moc"
