#pragma once
// The plan on screen: mouse-wheel zoom around the pointer, dragging to pan,
// fit to the window; a click on a pipe picks its row.
#include <QString>
#include <QTransform>
#include <QWidget>

#include "network_window/drawing/plan_drawing.h"

namespace esgotos::network_window {

class PlanView : public QWidget {
    Q_OBJECT
public:
    explicit PlanView(QWidget* parent = nullptr);

    // A new picture keeps the view's zoom when the network's extent is the
    // same (a design after an import), else it is fitted.
    void SetPicture(PlanPicture picture);
    void Clear(const QString& message);
    const PlanPicture& picture() const { return picture_; }
    const QString& message() const { return message_; }
    void SetHighlightedRow(int row);
    int highlightedRow() const { return highlightedRow_; }

    void FitToWindow();
    void ZoomAt(double factor, const QPointF& at);
    // Map to widget coordinates as now drawn.
    const QTransform& transform() const { return view_; }

    QSize sizeHint() const override { return {700, 280}; }

signals:
    void RowClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PlanPicture picture_;
    QString message_;
    QTransform view_;
    bool fitted_ = true;  // follows the window's size until zoomed or panned
    int highlightedRow_ = -1;
    QPointF pressAt_;
    QTransform pressView_;
    bool dragging_ = false;
};

}  // namespace esgotos::network_window
