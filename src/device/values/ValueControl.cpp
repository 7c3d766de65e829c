/*
 * Supplies default bodies, most of them empty, so a control overrides just the calls it can show.
 * Two defaults forward to another virtual method: setValueAppearance to setValueTextColor, and
 * setNoValue to setValueIndex.
 */
#include "device/values/ValueControl.h"

#include "common/colors/ColorExtensions.h"

ValueControl::~ValueControl() = default;

void ValueControl::setValueController(ValueController *) { }

ValueController *ValueControl::valueController() const
{
    // The base stores no controller, so this stays null until a control overrides both accessors.
    return nullptr;
}

void ValueControl::setValueText(const QString &) { }

void ValueControl::setValueTextColor(const QColor &) { }

void ValueControl::setValueAppearance(qint64 appearance)
{
    // Any number other than 1 or 2 gives the invalid colour, as 0 does.
    setValueTextColor(appearance == 1   ? ColorExtensions::ToneColor(ColorExtensions::Tone::Edited)
                      : appearance == 2 ? ColorExtensions::UIColor(40)
                                        : QColor());
}

void ValueControl::setCaptionState(qint64) { }

QString ValueControl::StateWords(qint64 appearance)
{
    return appearance == 1 ? QStringLiteral("Edited") : appearance == 2 ? QStringLiteral("Not valid") : QString();
}

void ValueControl::setValueState(bool) { }

void ValueControl::setValueStateNotKnown() { }

void ValueControl::setValueIndex(qint64) { }
void ValueControl::setNoValue() { setValueIndex(-1); }

void ValueControl::selectValueText(const QString &) { }

void ValueControl::SetFromPCBIndicatorValue(quint8, bool) { }
