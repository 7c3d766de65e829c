// Reading a received module configuration into its module and endpoints.
// Stand-in body: engineer n2 replaces this file.
#include "device/Node.h"
#include "transport/LintraModuleConfV1.h"

void Node::ReadModuleConfig(NodeModule &, const LintraDefinitions::LintraModuleConfV1 &,
                            const std::optional<QString> &)
{ }
