/*
 * Keeps the plan that is out of use and swaps it with the document's, so redo and undo are the
 * same operation.
 */
#include "network_window/model/plan_command.h"

#include <utility>

namespace esgotos::network_window {

SetPlanCommand::SetPlanCommand(ProjectDocument* document, network_gis::NetworkPlan plan, const QString& text)
    : QUndoCommand(text), document_(document), aside_(std::move(plan)) {}

void SetPlanCommand::Swap() { aside_ = document_->ExchangePlan(std::move(aside_)); }
void SetPlanCommand::redo() { Swap(); }
void SetPlanCommand::undo() { Swap(); }

}  // namespace esgotos::network_window
