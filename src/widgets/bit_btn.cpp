#include "widgets/bit_btn.h"

#include <QShortcutEvent>

#include "widgets/controls.h"
#include "widgets/form.h"
#include "widgets/glyphs.h"

namespace esgotos {

BitBtn::BitBtn(QWidget* parent, BitBtnKind kind) : QPushButton(parent), kind_(kind) {
    // Connected before any handler, so it runs first.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (modalResult_ == 0) return;
        if (auto* form = qobject_cast<Form*>(window())) form->SetModalResult(modalResult_);
    });
    if (kind_ == BitBtnKind::OK) {
        setText(QStringLiteral("OK"));
        setIcon(OkGlyph());
        setIconSize(kOkGlyphSize);
        modalResult_ = 1;
        if (auto* form = qobject_cast<Form*>(window())) form->SetDefaultButton(this);
    }
}

bool BitBtn::event(QEvent* event) {
    // Qt would give the focus to the button and click it only after an
    // animated press of a tenth of a second.
    if (event->type() == QEvent::Shortcut && isEnabled() &&
        !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

BitBtn* MakeBitBtn(QWidget* parent, const QString& caption, const QIcon& picture, QRect geometry) {
    auto* button = new BitBtn(parent);
    button->setText(caption);
    button->setIcon(picture);
    button->setIconSize(picture.availableSizes().value(0));
    PlaceControl(button, geometry);
    return button;
}

}  // namespace esgotos
