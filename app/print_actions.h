#pragma once
// 印刷 without a print companion: the print preview of the month shown (or its year),
// with the paper, orientation and margins the printer dialog leaves remembered in the
// settings file's [Print] section, and the choices of what to print on the preview's
// tool bar: 月 / 年, the period schedules' page, black and white.

#include <QObject>
#include <functional>
#include <string>

#include "core/clock.h"
#include "core/user_interface.h"
#include "monthview/print_layout.h"
#include "store/print_settings.h"

class QAction;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace velmo {

class TKvMCalModel;

struct PrintActionsContext {
    QWidget& window;
    UserInterface& ui;
    Sleeper& sleeper;
    std::string settingsFile;
    std::function<const TKvMCalModel&()> shownMonth;
    // The year page's twelve months around the shown month.
    std::function<YearPrintMonths()> shownYear;
};

class PrintActions : public QObject {
    Q_OBJECT

public:
    PrintActions(PrintActionsContext context, QObject* parent);

    // Opens the preview and waits for it to close; the choices made in it are saved.
    void openPreview();

signals:
    // The preview is open (tests and screenshots reach it here).
    void previewOpened(QPrintPreviewDialog* dialog);

private:
    void addChoices(QPrintPreviewDialog& dialog);
    void paint(QPrinter* printer);
    void remember(const QPrinter& printer);

    PrintActionsContext context_;
    PrintSettings settings_;
};

// The captions of the preview's own tool-bar choices.
inline constexpr const char* kPrintMonthCaption = "月";
inline constexpr const char* kPrintYearCaption = "年";
inline constexpr const char* kPrintPeriodListCaption = "期間予定一覧";
inline constexpr const char* kPrintMonochromeCaption = "白黒";

}  // namespace velmo
