/*
 * Edits four fade times in text fields and reports them while the user types, so closing needs no
 * step of its own. A change in a field leads to UpdateFadeTimes, which reads all four fields,
 * compares them with mFadeTimes and emits ChangeFadeTimes only if they differ. TimeText and
 * ReadTime convert between seconds and field text, and mFadeTimes holds the times last set or
 * reported.
 */
#include "pickers/dates/MVFadeWindow.h"

#include "controls/SuperTextField.h"
#include "controls/display/DarkModeCanvas.h"
#include "controls/drawing/Pictures.h"
#include "controls/drawing/Popover.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Gives the four fields the same input settings, with decimals on and negative and hexadecimal
// numbers off.
SuperTextField *TimeField(QWidget *parent)
{
    auto *field = new SuperTextField(parent);
    field->setFixedWidth(60);
    field->allowNumbersOnly = true;
    field->allowDecimals = true;
    field->allowNegatives = false;
    field->allowHexadecimal = false;
    field->pinDuringEntry = false;
    field->selectAllOnFocus = true;
    field->finiteSingle = true;
    return field;
}

DarkModeCanvas *Arrow(const QString &picture, const QString &name, QWidget *parent)
{
    auto *arrow = new DarkModeCanvas(parent);
    arrow->setFixedSize(16, 16);
    arrow->setAccessibleName(name);
    // The arrow is mere decoration, so mouse events pass through it to the widget beneath.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->backdrop = Pictures::Get(picture, 2.0);
    // The dark picture is found by its name alone: "Fade_Up" needs a "Fade_Up_Dark" beside it.
    arrow->darkModeBackgrop = Pictures::Get(picture + QStringLiteral("_Dark"), 2.0);
    return arrow;
}

// A field's text as a number: digits on either side of the point optional.
float ReadTime(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("."))
        return 0.0f;
    const QString full = text.endsWith(QLatin1Char('.')) ? text + QLatin1Char('0') : text;
    bool ok = false;
    const double value = full.toDouble(&ok);
    return ok ? float(value) : 0.0f;
}

} // namespace

MVFadeWindow::MVFadeWindow(const FadeTimes &fadeTimes, QWidget *parent) : QWidget(parent)
{
    auto *title = new QLabel(QStringLiteral("Fade Times"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 11.0 / 13.0);
    auto *delay = new QLabel(QStringLiteral("Delay"), this);
    auto *fade = new QLabel(QStringLiteral("Fade"), this);
    for (QLabel *caption : { delay, fade })
        caption->setFont(small);
    auto *rising = new QLabel(QStringLiteral("Rising Channels:"), this);
    auto *falling = new QLabel(QStringLiteral("Falling Channels:"), this);
    mUpDelay = TimeField(this);
    mUpTime = TimeField(this);
    mDownDelay = TimeField(this);
    mDownTime = TimeField(this);
    rising->setBuddy(mUpDelay);
    falling->setBuddy(mDownDelay);
    mUpTime->setAccessibleName(QStringLiteral("Rising fade"));
    mUpDelay->setAccessibleName(QStringLiteral("Rising delay"));
    mDownTime->setAccessibleName(QStringLiteral("Falling fade"));
    mDownDelay->setAccessibleName(QStringLiteral("Falling delay"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(delay, 0, 1, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(fade, 0, 3, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(rising, 1, 0, Qt::AlignRight);
    grid->addWidget(mUpDelay, 1, 1);
    grid->addWidget(Arrow(QStringLiteral("Fade_Up"), QStringLiteral("Rising"), this), 1, 2);
    grid->addWidget(mUpTime, 1, 3);
    grid->addWidget(falling, 2, 0, Qt::AlignRight);
    grid->addWidget(mDownDelay, 2, 1);
    grid->addWidget(Arrow(QStringLiteral("Fade_Down"), QStringLiteral("Falling"), this), 2, 2);
    grid->addWidget(mDownTime, 2, 3);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(4);
    column->addWidget(title);
    column->addLayout(grid);
    column->addStretch(1);

    // The Tab key follows the rows on screen, delay before fade and rising before falling.
    setTabOrder(mUpDelay, mUpTime);
    setTabOrder(mUpTime, mDownDelay);
    setTabOrder(mDownDelay, mDownTime);
    for (SuperTextField *field : { mUpDelay, mUpTime, mDownDelay, mDownTime })
        connect(field, &SuperTextField::TextChanged, this, &MVFadeWindow::UpdateFadeTimes);
    // Nobody outside can be connected to ChangeFadeTimes yet, so filling the fields here reaches
    // no listener.
    SetFadeTimes(fadeTimes);
    const QSize hint = sizeHint();
    // The fixed size also serves ShowPopover, which reads it right after construction to size the
    // popover.
    setFixedSize(qMax(hint.width(), 306), qMax(hint.height(), 115));
}

// Returns the window and not the popover, so that the caller can connect to ChangeFadeTimes; the
// times passed in are only the starting values.
MVFadeWindow *MVFadeWindow::ShowPopover(QWidget *anchor, const FadeTimes &fadeTimes)
{
    auto *popover = new Popover(anchor);
    auto *window = new MVFadeWindow(fadeTimes);
    popover->setContent(window);
    popover->setContentSize(window->size());
    popover->ShowAt(anchor, Popover::Right);
    return window;
}

QString MVFadeWindow::TimeText(float seconds)
{
    // Written as a negated comparison so that NaN is caught along with negative numbers. The field
    // then stays empty, which ReadTime takes as 0.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds))
        return {};
    // Seven digits hide the noise of a float widened to double: 0.1f shows as "0.1" and not as
    // 0.10000000149.
    QString text = QString::number(double(seconds), 'g', 7);
    if (text.contains(QLatin1Char('e'))) {
        // No exponent in a field of digits: the number written out.
        text = QString::number(double(seconds), 'f', 9);
        // 0.00005 arrives as "0.000050000" and ends as "0.00005". Testing for the point protects
        // whole numbers: 10000000 loses its decimals and then the point, and the loop stops before
        // its own zeros.
        while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
            text.chop(1);
    }
    return text;
}

void MVFadeWindow::SetFadeTimes(const FadeTimes &fadeTimes)
{
    mUpTime->setText(TimeText(fadeTimes.upTime));
    mUpDelay->setText(TimeText(fadeTimes.upDelay));
    mDownTime->setText(TimeText(fadeTimes.downTime));
    mDownDelay->setText(TimeText(fadeTimes.downDelay));
    // Keeps the exact times given, not the ones the fields show, which TimeText has rounded.
    mFadeTimes = fadeTimes;
}

FadeTimes MVFadeWindow::GetFadeTimes() const
{
    FadeTimes times;
    times.upTime = ReadTime(mUpTime->text());
    times.upDelay = ReadTime(mUpDelay->text());
    times.downTime = ReadTime(mDownTime->text());
    times.downDelay = ReadTime(mDownDelay->text());
    return times;
}

void MVFadeWindow::UpdateFadeTimes()
{
    const FadeTimes now = GetFadeTimes();
    // Text can change without changing a time, as when "1.5" becomes "1.50", and that is not
    // reported.
    if (ResourceExtensions::FadeTimesEqual(now, mFadeTimes))
        return;
    // Stored before the signal, so that a handler which leads back here with the same times finds
    // them equal and the exchange ends.
    mFadeTimes = now;
    emit ChangeFadeTimes(now);
}
