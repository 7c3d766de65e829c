// The node backup file. Stand-in body: engineer n2 replaces this file.
#include "device/Node.h"

QByteArray Node::GenerateFileData()
{
    return {};
}
