#include "device/values/ValueControl.h"

ValueControl::~ValueControl() = default;

void ValueControl::setValueController(ValueController *) { }

ValueController *ValueControl::valueController() const
{
    return nullptr;
}

void ValueControl::setValueText(const QString &) { }

void ValueControl::setValueTextColor(const QColor &) { }

void ValueControl::setValueState(bool) { }

void ValueControl::setValueIndex(qint64) { }

void ValueControl::selectValueText(const QString &) { }

void ValueControl::SetFromPCBIndicatorValue(quint8, bool) { }
