#pragma once
// The two message boxes of the program (Qt). Both are modal for the whole
// program and carry the application title as their caption.
#include <QString>

class QWidget;

#include <string>

namespace esgotos {

// The error box: critical icon, one "OK", the text as given (the error's
// message with its final "."). It belongs to `owner` (the window the failed
// handler ran in, or none) and makes it active again when it closes.
void ShowErrorBox(const QString& text, QWidget* owner);

// The message dialog: no icon, one "OK" that Enter and Esc press, a word-wrapping
// text, centred on the screen. Returns once the user has closed it, however.
void ShowMessageDialog(const QString& text);
void ShowMessageDialog(const std::string& utf8Text);

// The caption of both boxes: the application title, which the application
// keeps as its Qt application name.
QString MessageBoxCaption();

}  // namespace esgotos
