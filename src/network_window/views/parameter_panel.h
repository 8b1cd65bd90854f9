#pragma once
// The parameters of the network, one line each: name, the text as typed
// (the default shown in grey when blank), unit. A text that cannot be read
// is marked at once, with the reason in its tooltip.
#include <QLineEdit>
#include <QWidget>

#include <map>
#include <string>

#include "network_window/model/project_document.h"

namespace esgotos::network_window {

class ParameterPanel : public QWidget {
    Q_OBJECT
public:
    ParameterPanel(ProjectDocument* document, QWidget* parent = nullptr);
    QLineEdit* Field(const std::string& key) const;
    // A text being typed goes into the project when the field is left or
    // Enter is pressed; a command given meanwhile (F5, Ctrl+S, a menu,
    // which keeps the focus where it was) takes it in first with this.
    void CommitTyping();

private:
    void Refresh(const QString& key);
    void MarkProblems();

    ProjectDocument* document_;
    std::map<std::string, QLineEdit*> fields_;
};

}  // namespace esgotos::network_window
