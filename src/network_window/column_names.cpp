/*
 * Hands the header name, as UTF-8, to the engine's own segment column lookup.
 */
#include "network_window/column_names.h"

#include "network/network.h"

namespace esgotos::network_window {

int InputColumnOfName(const QString& name) { return network::SegmentColumnOfHeader(name.toStdString()); }

}  // namespace esgotos::network_window
