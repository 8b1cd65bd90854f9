#pragma once
// The profile on screen: mouse-wheel zoom around the pointer, dragging to
// pan, fit to the window, and the same drawing exported as SVG or PNG.
#include <QString>
#include <QWidget>

#include "network_window/drawing/profile_drawing.h"

namespace esgotos::network_window {

class ProfileView : public QWidget {
    Q_OBJECT
public:
    explicit ProfileView(QWidget* parent = nullptr);

    void SetProfile(Profile profile, QString title, char decimalSeparator);
    void Clear(const QString& message);
    // A profile drawn from results that edits have since made out of date
    // is shown greyed, with a note saying so.
    void SetOutOfDate(bool outOfDate);
    bool outOfDate() const { return outOfDate_ && !profile_.segments.empty(); }
    const Profile& profile() const { return profile_; }
    const QString& title() const { return title_; }
    const ProfileZoom& zoom() const { return zoom_; }

    void FitToWindow();
    void ZoomAt(double factor, double x);
    // Both return an empty string on success, else the reason.
    QString ExportSvg(const QString& path) const;
    QString ExportPng(const QString& path) const;

    QSize sizeHint() const override { return {700, 280}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ClampOffset();
    // The profile as the exports draw it, at their size, zoomed as shown.
    void DrawExported(QPainter& painter) const;
    QRectF PlotArea();

    Profile profile_;
    QString title_;
    QString message_;
    char decimalSeparator_ = ',';
    ProfileZoom zoom_;
    double dragX_ = 0;
    double dragOffset_ = 0;
    bool outOfDate_ = false;
};

}  // namespace esgotos::network_window
