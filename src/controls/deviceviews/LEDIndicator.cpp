/*
 * Turns an indicator byte, or colours and a flash type set directly, into the one colour that gets
 * painted. Changes of byte or type pass through settingsChanged, which joins or leaves the blink
 * clock and picks up its phase; ticks and colour changes go on to UpdateColor, which repaints only
 * on a difference. A small accessibility class lets assistive tools read the state description on
 * request.
 */
#include "controls/deviceviews/LEDIndicator.h"

#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/IndicatorCore.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

bool Flashes(quint8 flashType)
{
    return flashType >= 1 && flashType <= 4;
}

class LEDInterface : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QString text(QAccessible::Text kind) const override
    {
        // Asked while the LED is taken apart, the cast finds no LED.
        if (kind == QAccessible::Description)
            if (const auto *led = qobject_cast<const LEDIndicator *>(widget()); led && !led->stateDescription().isEmpty())
                return led->stateDescription();
        return QAccessibleWidget::text(kind);
    }
};

// Qt offers class names here, including those of base classes, so subclasses of the LED are served
// too. Null leaves the object to other factories, and Qt owns the interface that is returned. The
// widget test is what makes the static_cast valid.
QAccessibleInterface *Factory(const QString &key, QObject *object)
{
    if (key != QLatin1String("LEDIndicator") || !object->isWidgetType())
        return nullptr;
    return new LEDInterface(static_cast<QWidget *>(object));
}

} // namespace

LEDIndicator::LEDIndicator(QWidget *parent)
    : QWidget(parent)
{
    // A static initialiser runs once, so the factory is installed with the first LED and not again
    // for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
    setAccessibleName(tr("Indicator"));
    // During construction the virtual calls made from here stay in this class; an override in a
    // subclass does not run yet.
    SetFromPCBIndicatorValue(0, false);
}

void LEDIndicator::setOnColor(const QColor &color)
{
    mOnColor = color;
    UpdateColor();
}

void LEDIndicator::setStateDescription(const QString &text)
{
    if (text == mStateDescription)
        return;
    mStateDescription = text;
    // The text is already stored, so a tool that starts later still reads the current state.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void LEDIndicator::setOffColor(const QColor &color)
{
    mOffColor = color;
    UpdateColor();
}

void LEDIndicator::setFlashType(quint8 flashType)
{
    mFlashType = flashType;
    settingsChanged();
}

void LEDIndicator::SetFromPCBIndicatorValue(quint8 value, bool)
{
    mIndicatorValue = value;
    // Overwrites colours and type set by hand. The reverse does not hold: the other setters leave
    // indicatorValue() at the last byte.
    IndicatorCore::GetLEDInfoFromPCBValue(value, mOnColor, mOffColor, mFlashType);
    settingsChanged();
}

void LEDIndicator::settingsChanged()
{
    // Only a flashing LED needs the clock; a steady one keeps it from running.
    if (Flashes(mFlashType) != mListening) {
        // Flipped only when the need for the clock changes, so going from type 1 to type 3 keeps
        // the existing subscription.
        mListening = !mListening;
        if (mListening)
            BlinkClock::instance().Listen(this, [this](int phase) { TimerAction(phase); });
        else
            BlinkClock::instance().Unlisten(this);
    }
    // Taking the phase now shows the right colour at once, in step with other LEDs, rather than
    // after the next tick.
    mFlashStep = BlinkClock::phase();
    UpdateColor();
}

void LEDIndicator::TimerAction(int phase)
{
    mFlashStep = phase;
    UpdateColor();
}

void LEDIndicator::UpdateColor()
{
    const QColor next = IndicatorCore::GetLEDFlashState(mFlashType, mFlashStep) ? mOnColor : mOffColor;
    if (next == mColor)
        return;
    mColor = next;
    update();
}

QColor LEDIndicator::shownColor() const
{
    return IndicatorCore::GetLEDFlashState(mFlashType, BlinkClock::phase()) ? mOnColor : mOffColor;
}

QSize LEDIndicator::sizeHint() const
{
    return QSize(14, 14);
}

void LEDIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    IndicatorCore::DrawLED(painter, mColor);
}
