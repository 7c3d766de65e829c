// Bytes written as a list of numbers, the way wire layouts give them.
#pragma once

#include <QByteArray>
#include <initializer_list>

namespace TestSupport {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace TestSupport
