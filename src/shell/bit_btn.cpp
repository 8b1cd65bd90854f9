/*
 * Links a button's click to the modal result of its window, with the OK kind preset to result 1
 * and made the form's default.
 */
#include "shell/bit_btn.h"

#include "shell/form.h"
#include "shell/glyphs.h"

namespace esgotos {

BitBtn::BitBtn(QWidget* parent, BitBtnKind kind) : QPushButton(parent), kind_(kind) {
    // Connected before any handler, so it runs first.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Zero means the click leaves the form's modal result alone.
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

}  // namespace esgotos
