#include "monthview/qt_small_calendar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "monthview/qt_input.h"
#include "monthview/qt_month_painter.h"
#include "monthview/qt_small_calendar_painter.h"

namespace velmo {

TKvMCalendar::TKvMCalendar(std::int32_t today, QWidget* parent) : QWidget(parent), model_(today) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    model_.setColourResolver([this](Colour colour) { return paletteColour(palette(), colour); });
    model_.setOnRedraw([this] {
        repaintImage();
        update();
    });
    model_.setOnDayChange(
        [this](int year, int month, int day) { emit dayChanged(year, month, day); });
    model_.setClientSize({width(), height()});
    model_.relayout();
}

QSize TKvMCalendar::sizeHint() const {
    return {184, 125};
}

void TKvMCalendar::repaintImage() {
    const Size size = model_.clientSize();
    const qreal ratio = devicePixelRatioF();
    if (image_.isNull() || image_.devicePixelRatio() != ratio ||
        image_.deviceIndependentSize().toSize() != QSize(size.width, size.height)) {
        image_ = QImage(QSize(std::max(1, size.width), std::max(1, size.height)) * ratio,
                        QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(ratio);
    }
    QPainter painter(&image_);
    paintSmallCalendar(model_, painter);
}

void TKvMCalendar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(event->rect(), palette().color(QPalette::Base));
        return;
    }
    drawImageArea(painter, image_, event->rect());
}

void TKvMCalendar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    model_.setClientSize({width(), height()});
}

void TKvMCalendar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        model_.relayout();
}

void TKvMCalendar::pressed(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mousePressed(event->button(), event->modifiers(), at);
    model_.press({at.x(), at.y()});
}

void TKvMCalendar::mousePressEvent(QMouseEvent* event) {
    clickArmed_ = event->button() == Qt::LeftButton;
    pressed(event);
}

void TKvMCalendar::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = clickArmed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    clickArmed_ = false;
    if (click)
        emit clicked();
}

void TKvMCalendar::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click: its release is not another click.
    clickArmed_ = false;
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    pressed(event);
}

void TKvMCalendar::keyPressEvent(QKeyEvent* event) {
    const bool own = model_.keyDown(keyOf(event->key()));
    emit keyPressed(event->key(), event->modifiers());
    if (own)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace velmo
