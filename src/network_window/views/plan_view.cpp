/*
 * Draws a plan through one transform, view_, from plan to widget coordinates. Fitting, zooming and
 * dragging change only that transform, and painting and picking both read it, so a click is tested
 * against what is drawn. fitted_ says whether the view follows the widget's size: FitToWindow sets
 * it, ZoomAt and a drag clear it. A mouse press stores the starting point and view for the moves
 * that follow, and a release counts as a click only if no drag began.
 */
#include "network_window/views/plan_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace esgotos::network_window {
namespace {

constexpr double kMargin = 28;  // px, room for the names at the edges
constexpr double kClickReach = 6;  // px from a pipe that still picks it
constexpr double kDragStart = 4;   // px of movement before a press becomes a drag

}  // namespace

PlanView::PlanView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("planView"));
    setMinimumHeight(120);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void PlanView::SetPicture(PlanPicture picture) {
    // Must be compared before picture_ is replaced. After Clear the old picture is empty, so the
    // next one is fitted even if it has the extent shown earlier.
    const bool sameExtent = !picture_.empty() && picture_.Bounds() == picture.Bounds();
    picture_ = std::move(picture);
    message_.clear();
    if (!sameExtent || fitted_) FitToWindow();
    update();
}

void PlanView::Clear(const QString& message) {
    picture_ = {};
    message_ = message;
    update();
}

void PlanView::SetHighlightedRow(int row) {
    if (row == highlightedRow_) return;
    highlightedRow_ = row;
    update();
}

void PlanView::FitToWindow() {
    fitted_ = true;
    if (picture_.empty()) return;
    // The legend keeps the top right corner: the network is fitted beside
    // it when the view is wide enough.
    const double legend = PlanLegendSize(font(), this, picture_, 1.0).width() + 8;
    // With legend = 150, a view 500 px wide keeps 150 px free on the right (500 > 450), while one
    // of 400 px keeps only kMargin and lets the legend overlap.
    const double right = width() > 3 * legend ? std::max(kMargin, legend) : kMargin;
    view_ = FitPlan(picture_.Bounds(), QRectF(rect()).adjusted(kMargin, kMargin, -right, -kMargin));
    update();
}

void PlanView::ZoomAt(double factor, const QPointF& at) {
    // Scaling about `at` in widget coordinates keeps the point under it.
    view_ = view_ * QTransform::fromTranslate(-at.x(), -at.y()) * QTransform::fromScale(factor, factor) *
            QTransform::fromTranslate(at.x(), at.y());
    fitted_ = false;
    update();
}

void PlanView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    PaintPlan(painter, picture_, view_, QRectF(rect()), highlightedRow_, 1.0);
}

void PlanView::resizeEvent(QResizeEvent*) {
    if (fitted_) FitToWindow();
}

void PlanView::wheelEvent(QWheelEvent* event) {
    if (picture_.empty()) return;
    // One wheel notch is 120 units, a factor of 1.0015^120, about 1.2; the same turn back gives
    // the inverse and restores the scale.
    ZoomAt(std::pow(1.0015, event->angleDelta().y()), event->position());
    event->accept();
}

void PlanView::mousePressEvent(QMouseEvent* event) {
    pressAt_ = event->position();
    pressView_ = view_;
    dragging_ = false;
}

void PlanView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || picture_.empty()) return;
    const QPointF moved = event->position() - pressAt_;
    // The threshold holds only until the drag begins; after that small distances count too, so the
    // plan can be brought back to where it started.
    if (!dragging_ && std::hypot(moved.x(), moved.y()) < kDragStart) return;
    dragging_ = true;
    fitted_ = false;
    // Worked out from the view at the press, not from the last move, so rounding does not build up
    // over a long drag.
    view_ = pressView_ * QTransform::fromTranslate(moved.x(), moved.y());
    update();
}

void PlanView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ || event->button() != Qt::LeftButton || picture_.empty()) return;
    const int pipe = PipeAt(picture_, view_, event->position(), kClickReach);
    // PipeAt gives an index into the picture's pipes, negative when none is within reach;
    // listeners get the row stored with the pipe, not that index.
    if (pipe >= 0) emit RowClicked(picture_.pipes[static_cast<std::size_t>(pipe)].row);
}

}  // namespace esgotos::network_window
