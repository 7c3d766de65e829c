#include "controls/SuperRadioButton.h"

#include "controls/ButtonAccessible.h"
#include "controls/drawing/CheckBoxEdge.h"

#include <QPainter>
#include <QStyleOptionButton>

SuperRadioButton::SuperRadioButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
    ButtonAccessible::Install();
    // pressed comes before the state changes, for the mouse, the space bar
    // and the arrow keys that click the next button of a group alike.
    connect(this, &QAbstractButton::pressed, this, [this] { mPreviousValue = isChecked(); });
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        if (mDisableActionEvents <= 0 && !mPreviousValue && checked)
            emit UserSelected();
    });
}

void SuperRadioButton::setSelected(bool state)
{
    ++mDisableActionEvents;
    setChecked(state);
    --mDisableActionEvents;
}

void SuperRadioButton::paintEvent(QPaintEvent *event)
{
    QRadioButton::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    // As a check box: a disabled button keeps the style's dimmed ring, one the
    // keyboard focused its focus ring.
    const QStyle::State keyboardFocus = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    if (!(option.state & QStyle::State_Enabled) || (option.state & keyboardFocus) == keyboardFocus)
        return;
    QPainter painter(this);
    CheckBoxEdge::DrawRing(&painter, style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this),
                           palette().color(QPalette::Window));
}
