// What a controller needs of the control that shows it and of its caption label.
// The device layer knows no widget: the controls (SuperTextField, SuperPopupMenu,
// SuperRadioGroup, SuperCheckbox, CaptionLabel, LEDIndicator) implement this
// interface, and a controller finds it on a linked QObject by dynamic_cast. A
// linked object that does not implement it is linked for its label's sake only.
#pragma once

#include <QColor>
#include <QString>

class QObject;
class ValueController;

class ValueControl
{
public:
    // The classes that the push into a control tells apart, in the order they are tested.
    enum class Kind { TextLabel, LEDIndicator, Checkbox, PopupMenu, RadioGroup, TextField, Other };

    virtual ~ValueControl();
    virtual Kind valueControlKind() const = 0;

    // The bound controller of a checkbox, popup menu, radio group or text field.
    virtual void setValueController(ValueController *controller);
    virtual ValueController *valueController() const;

    // A text label's text; a text field's mText (not reported as a user edit).
    virtual void setValueText(const QString &text);
    // Text colour of a label or text field; an invalid colour is the palette's
    // text colour, looked up when painting.
    virtual void setValueTextColor(const QColor &color);
    // A caption's (or a value label's) look for its setting's state: 0 as it
    // stands, 1 edited, 2 invalid (ValueController::APPEARANCE). The default
    // colours its text (the edited tone, the interface red, the palette's).
    virtual void setValueAppearance(qint64 appearance);
    // The same state told of the control its caption names (a field, menu,
    // check box or radio group): assistive tools hear it as the control's
    // description, so the focused field says what its caption shows. The
    // default does nothing.
    virtual void setCaptionState(qint64 appearance);
    // A state in words: "Edited" (1), "Not valid" (2), nothing as it stands.
    static QString StateWords(qint64 appearance);
    // A checkbox's state, without reporting it as a user change.
    virtual void setValueState(bool state);
    // A checkbox whose setting is not known: no choice shown (neither state
    // would read as the device's), not reported as a user change.
    virtual void setValueStateNotKnown();
    // A popup menu's itemIndex or a radio group's value, not reported as a user change.
    virtual void setValueIndex(qint64 value);
    // A popup menu, radio group or text field whose setting is not known: no
    // row or button chosen, no text (the field says "Not read"). The default
    // sets the index -1, which no button carries.
    virtual void setNoValue();
    // A popup menu: selects the first row whose text equals text, ignoring case;
    // no match leaves the selection alone.
    virtual void selectValueText(const QString &text);
    // An LED indicator's colours and flash from a device indicator byte.
    virtual void SetFromPCBIndicatorValue(quint8 value, bool flag);
};
