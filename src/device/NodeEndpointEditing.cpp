// Endpoint insertion, creation, addition and deletion on a node's modules.
// Stand-in bodies: engineer n2 replaces this file.
#include "device/Node.h"

void Node::DoAddEndpointToModule(qint64, qint64) { }

void Node::DoCreateEndpointForModule(qint64, qint64) { }

void Node::DoDeleteEndpointFromModule(qint64, qint64) { }

void Node::DoInsertEndpointForModule(qint64, qint64) { }
