/*
 * Two stacked buttons that change a number by one. With a linked field, a press reads the field's
 * text, steps it, clamps it and writes it back; without one, or once the field has been destroyed,
 * the press is passed on as a signal. No value is kept here, so the text is the only state.
 */
#include "controls/fields/SuperUpDownArrows.h"

#include "common/SystemHooks.h"
#include "controls/TextFieldFilter.h"

#include <QToolButton>
#include <QVBoxLayout>

SuperUpDownArrows::SuperUpDownArrows(QWidget *parent)
    : QWidget(parent)
    , mUp(new QToolButton(this))
    , mDown(new QToolButton(this))
{
    setAccessibleName(QStringLiteral("Up/Down"));
    mUp->setArrowType(Qt::UpArrow);
    mDown->setArrowType(Qt::DownArrow);
    mUp->setAccessibleName(QStringLiteral("Up"));
    mDown->setAccessibleName(QStringLiteral("Down"));
    for (QToolButton *button : { mUp, mDown }) {
        // A held button repeats its clicked signal, so each repeat is a full step.
        button->setAutoRepeat(true);
        button->setFixedSize(15, 11);
        // Clicking an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mUp);
    layout->addWidget(mDown);
    connect(mUp, &QToolButton::clicked, this, &SuperUpDownArrows::Up);
    connect(mDown, &QToolButton::clicked, this, &SuperUpDownArrows::Down);
}

void SuperUpDownArrows::Up()
{
    if (!mTextField) {
        emit UpPressed();
        return;
    }
    Step(1);
}

void SuperUpDownArrows::Down()
{
    if (!mTextField) {
        emit DownPressed();
        return;
    }
    Step(-1);
}

void SuperUpDownArrows::Step(int delta)
{
    qint64 value = TextFieldFilter::ReadValue(mTextField->text(), false) + delta;
    // Only the bound in the step's direction is checked. With a range of 0 to 10, stepping up from
    // 10 beeps and stays at 10, while stepping down from 15 gives 14.
    if (delta < 0 && value < minimum) {
        SystemHooks::Beep();
        value = minimum;
    } else if (delta > 0 && value > maximum) {
        SystemHooks::Beep();
        value = maximum;
    }
    const QString text = QString::number(value);
    // A plain assignment: the field's own change handling runs.
    if (text.compare(mTextField->text(), Qt::CaseInsensitive) != 0)
        mTextField->setText(text);
}
