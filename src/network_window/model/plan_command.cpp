#include "network_window/model/plan_command.h"

#include <utility>

namespace esgotos::network_window {

SetPlanCommand::SetPlanCommand(ProjectModel* model, network_gis::NetworkPlan plan, const QString& text)
    : QUndoCommand(text), model_(model), aside_(std::move(plan)) {}

void SetPlanCommand::Swap() { aside_ = model_->ExchangePlan(std::move(aside_)); }
void SetPlanCommand::redo() { Swap(); }
void SetPlanCommand::undo() { Swap(); }

}  // namespace esgotos::network_window
