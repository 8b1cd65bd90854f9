#pragma once
// The undoable change of a project's plan (where its manholes lie), done
// with the rows a drawing brought, so that undoing an import takes both back.
#include <QUndoCommand>

#include "network_gis/network_plan.h"
#include "network_window/model/project_document.h"

namespace esgotos::network_window {

class SetPlanCommand : public QUndoCommand {
public:
    SetPlanCommand(ProjectDocument* document, network_gis::NetworkPlan plan, const QString& text);
    void redo() override;
    void undo() override;

private:
    void Swap();
    ProjectDocument* document_;
    network_gis::NetworkPlan aside_;  // the plan not in the project now
};

}  // namespace esgotos::network_window
