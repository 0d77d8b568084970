#include "app/print_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QToolBar>

#include "monthview/month_grid.h"
#include "monthview/qt_print_pages.h"

namespace velmo {
namespace {

QAction* addChoice(QToolBar& bar, QActionGroup* group, const char* caption, const char* name,
                   bool checked) {
    auto* action = new QAction(QString::fromUtf8(caption), &bar);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(checked);
    if (group)
        group->addAction(action);
    bar.addAction(action);
    return action;
}

}  // namespace

PrintActions::PrintActions(PrintActionsContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {}

void PrintActions::openPreview() {
    settings_ = loadPrintSettings(context_.settingsFile, context_.sleeper);
    QPrinter printer(QPrinter::HighResolution);
    if (!settings_.printer.empty() &&
        QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(settings_.printer)))
        printer.setPrinterName(QString::fromStdString(settings_.printer));
    printer.setPageLayout(printPageLayout(settings_));
    const TKvMCalModel& month = context_.shownMonth();
    printer.setDocName(QString::fromStdString(monthPrintTitle(month.year(), month.month())));
    printer.setCreator(QStringLiteral("Velmo " VELMO_VERSION));

    QPrintPreviewDialog dialog(&printer, &context_.window);
    dialog.setObjectName("dlgPrintPreview");
    dialog.setWindowTitle("印刷プレビュー");
    addChoices(dialog);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &PrintActions::paint);
    QTimer::singleShot(0, &dialog, [this, &dialog] { emit previewOpened(&dialog); });
    dialog.exec();
    remember(printer);
}

void PrintActions::addChoices(QPrintPreviewDialog& dialog) {
    QToolBar* bar = dialog.findChild<QToolBar*>();
    if (!bar)
        return;
    bar->addSeparator();
    auto* contents = new QActionGroup(bar);
    const bool year = settings_.content == PrintContent::Year;
    QAction* monthChoice = addChoice(*bar, contents, kPrintMonthCaption, "actPrintMonth", !year);
    addChoice(*bar, contents, kPrintYearCaption, "actPrintYear", year);
    bar->addSeparator();
    QAction* periods = addChoice(*bar, nullptr, kPrintPeriodListCaption, "actPrintPeriodList",
                                 settings_.periodList);
    periods->setEnabled(!year);
    QAction* monochrome = addChoice(*bar, nullptr, kPrintMonochromeCaption, "actPrintMonochrome",
                                    settings_.monochrome);

    auto refresh = [this, &dialog, monthChoice, periods, monochrome] {
        settings_.content = monthChoice->isChecked() ? PrintContent::Month : PrintContent::Year;
        periods->setEnabled(settings_.content == PrintContent::Month);
        settings_.periodList = periods->isChecked();
        settings_.monochrome = monochrome->isChecked();
        if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
            preview->updatePreview();
    };
    connect(contents, &QActionGroup::triggered, &dialog, refresh);
    connect(periods, &QAction::toggled, &dialog, refresh);
    connect(monochrome, &QAction::toggled, &dialog, refresh);
}

void PrintActions::paint(QPrinter* printer) {
    PrintRequest request;
    request.content = settings_.content;
    request.periodList = settings_.periodList;
    request.monochrome = settings_.monochrome;
    if (request.content == PrintContent::Year)
        request.year = context_.shownYear();
    printPages(context_.shownMonth(), request, *printer);
}

void PrintActions::remember(const QPrinter& printer) {
    storePageLayout(printer.pageLayout(), settings_);
    // A PDF file is no printer to come back to.
    settings_.printer =
        printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName().toStdString() : "";
    if (!savePrintSettings(context_.settingsFile, settings_, context_.sleeper))
        informMain(context_.ui, "[ " + context_.settingsFile + " ]の書込に失敗しました。");
}

}  // namespace velmo
