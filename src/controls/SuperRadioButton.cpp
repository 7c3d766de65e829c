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
    if (CheckBoxEdge::StyleKeepsEdge(option.state))
        return;
    QPainter painter(this);
    CheckBoxEdge::DrawRing(&painter, style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this),
                           palette().color(QPalette::Window));
}
