// Built without type information (see CMakeLists.txt), like the web engine's library.
#include "NoTypeInformation.h"

#include <QObject>

namespace {

class WithoutTypeInformation : public QObject
{
public:
    bool event(QEvent *event) override { return QObject::event(event); }
};

} // namespace

QObject *MakeObjectWithoutTypeInformation()
{
    return new WithoutTypeInformation;
}

void FreeLaterWithoutTypeInformation(QObject *object)
{
    object->deleteLater();
}
