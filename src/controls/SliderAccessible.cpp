/*
 * Stands in for Qt's accessible interface on sliders, reading the QSlider at each query and able
 * to refuse a write. Install registers Make as a factory, Make wraps the slider it is asked about,
 * and interface_cast hands out the value half of that object, through which readers get and set
 * the number.
 */
#include "controls/SliderAccessible.h"

#include "controls/drawing/InertWindows.h"

#include <QAccessibleWidget>
#include <QSlider>

namespace {

class SliderInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SliderInterface(QSlider *slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    { }

    QSlider *slider() const { return static_cast<QSlider *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The value interface is a second base with its own address inside the object, so the
        // pointer must be cast to it before it becomes a void pointer.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return QString::number(slider()->value());
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant &value) override
    {
        if (InertWindows::Inert(slider()))
            return;
        // QSlider keeps the value in its range: with 0 to 100, a request for 150 sets 100.
        slider()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }
};

// Asked before Qt's own factory at QSlider's name: every slider.
QAccessibleInterface *Make(const QString &key, QObject *object)
{
    if (key != QLatin1String("QSlider"))
        return nullptr;
    auto *slider = qobject_cast<QSlider *>(object);
    return slider ? new SliderInterface(slider) : nullptr;
}

} // namespace

namespace SliderAccessible {

void Install()
{
    // The initialiser of a local static runs once, so repeated calls still leave one factory.
    static const bool installed = [] {
        QAccessible::installFactory(Make);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace SliderAccessible
