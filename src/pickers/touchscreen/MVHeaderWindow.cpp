/*
 * Edits a copy of the mask, mValue, through one check box per plain field and a check box with a
 * menu for the date/time bits. User actions change mValue first and then send it whole; PopulateUI
 * goes the other way and sets the controls from mValue. Losing activation sends the mask a last
 * time and closes the window.
 */
#include "pickers/touchscreen/MVHeaderWindow.h"

#include "controls/MenuLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "pickers/touchscreen/HeaderMask.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr quint32 kLongAndTime = 2;

} // namespace

MVHeaderWindow::MVHeaderWindow(QWidget *anchor, quint32 mask) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Rotating Header Fields"));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 11.0 / 13.0);
    setFont(small);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    const auto field = [&](const char *caption, quint32 bit) {
        auto *box = new SuperCheckbox(QString::fromLatin1(caption), this);
        box->setFixedHeight(20);
        // Qt emits clicked for a click but not for setChecked. The bit is captured by value
        // because the parameter is gone when the click comes.
        connect(box, &QCheckBox::clicked, this, [this, bit](bool checked) {
            mValue = checked ? (mValue | bit) : (mValue & ~bit);
            emit ChangeHeaderMask(mValue);
        });
        mFields.append({ box, bit });
        column->addWidget(box);
    };
    field("Device Name", 0x0001);
    mDateTime = new SuperCheckbox(QStringLiteral("Date/Time:"), this);
    mDateTime->setFixedHeight(20);
    mDateTimeMenu = new SuperPopupMenu(this);
    MenuLabel::Name(mDateTimeMenu, QStringLiteral("Date/Time format"));
    // Each tag is the format's own bit, so it can go straight into the mask.
    mDateTimeMenu->BuildMenu(QStringLiteral("2|Long + Time\r4|Short + Time\r32|Long Date\r64|Short Date\r128|Time Only"));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(mDateTime);
    dateRow->addWidget(mDateTimeMenu, 1);
    column->addLayout(dateRow);
    field("User String", 0x0200);
    field("IP Address", 0x0400);
    field("Timecode", 0x0800);
    field("IO Status", 0x1000);
    field("CPU Load", 0x2000);
    field("Show Path", 0x4000);
    field("Show Name", 0x8000);
    connect(mDateTime, &QCheckBox::clicked, this, &MVHeaderWindow::DateTimeCheckbox_UserChanged);
    connect(mDateTimeMenu, &QComboBox::activated, this, &MVHeaderWindow::DateTimePopupMenu_UserChanged);
    // Measured after the last row is in the layout, or the fixed size would cut rows off.
    const QSize hint = sizeHint();
    setFixedSize(qMax(hint.width(), 212), qMax(hint.height(), 238));

    int x = 0;
    int y = 0;
    MorvantisUIHelpers::ConvertToGlobalCoordinates(anchor, x, y);
    move(x + (anchor ? anchor->width() : 0) + 2, y + 1);
    mValue = mask;
    PopulateUI();
}

SuperCheckbox *MVHeaderWindow::fieldCheckbox(quint32 bit) const
{
    for (const Field &f : mFields)
        if (f.bit == bit)
            return f.box;
    return nullptr;
}

// Leaves mValue as it is: a mask with 8 shows as Long + Time but keeps its 8 until the user
// changes the date/time.
void MVHeaderWindow::PopulateUI()
{
    const quint32 format = HeaderMask::DateTimeFormat(mValue);
    for (const Field &f : mFields)
        f.box->setSelected(mValue & f.bit);
    mDateTime->setSelected(format != 0);
    mDateTimeMenu->setEnabled(format != 0);
    // Several date/time bits match no row: the menu then shows none.
    mDateTimeMenu->setItemIndex(format != 0 ? format : kLongAndTime);
}

void MVHeaderWindow::DateTimeCheckbox_UserChanged(bool checked)
{
    mDateTimeMenu->setEnabled(checked);
    if (checked) {
        // A menu without a row (a mask of several formats) takes the first.
        if (mDateTimeMenu->itemIndex() < 0)
            mDateTimeMenu->setItemIndex(kLongAndTime);
        // The box was off, so the group is empty and adding the one bit is enough.
        mValue |= quint32(mDateTimeMenu->itemIndex());
    } else {
        mValue &= ~HeaderMask::kDateTimeGroup;
    }
    emit ChangeHeaderMask(mValue);
}

void MVHeaderWindow::DateTimePopupMenu_UserChanged(int row)
{
    // The old format is cleared first, so 0x0202 with Time Only chosen becomes 0x0280. The signal
    // gives a row number, hence RowTag.
    mValue = (mValue & ~HeaderMask::kDateTimeGroup) | quint32(mDateTimeMenu->RowTag(row));
    emit ChangeHeaderMask(mValue);
}

void MVHeaderWindow::DidDeactivate()
{
    if (mClosing)
        return;
    // Set before the signals and close(), as hiding the window can bring another activation change
    // and lead back here.
    mClosing = true;
    emit ChangeHeaderMask(mValue);
    emit WillBeClosing();
    close();
}

void MVHeaderWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event comes on gaining activation as well as on losing it, so the present state decides.
    if (event->type() == QEvent::ActivationChange && !mClosing && isVisible() && !isActiveWindow())
        DidDeactivate();
}
