/*
 * Edits a date mask through check boxes, a preset menu and a week-of-month menu that all work on
 * mDate. User actions change mDate first; a preset then refreshes the other controls from it,
 * while a check box only updates the mark in the preset menu. Nothing is reported until
 * WindowClosing, so the owner has to connect that to the closing of its popover or the edits are
 * lost.
 */
#include "pickers/dates/MVDateWindow.h"

#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "pickers/dates/DatePattern.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

MVDateWindow::MVDateWindow(QWidget *anchor, qint64 kind, quint32 value) : QWidget(nullptr)
{
    mDateType = kind;
    mDate = value;
    int x = 0;
    int y = 0;
    MorvantisUIHelpers::ConvertToGlobalCoordinates(anchor, x, y);
    move(x, y + (anchor ? anchor->height() : 0) - 1);
    // The kind and the value must be stored by now, because BuildUI ends by setting the controls
    // from them.
    BuildUI(kind);
}

void MVDateWindow::BuildUI(qint64 kind)
{
    qDeleteAll(mCheckboxes);
    mCheckboxes.clear();
    // Deleting a layout leaves its widgets alive. The check boxes are deleted above, whereas the
    // frequency controls and the Select button are made once and put into the new layout.
    delete layout();

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    const QStringList names = DatePattern::ElementNames(kind);
    // Days of the week and months run down four rows first; days and years
    // run across seven columns first.
    const bool downFirst = kind == 0 || kind == 1;
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 11.0 / 13.0);
    for (int element = 0; element < names.size(); ++element) {
        const QString caption = kind == 2 ? QString::number(element + 1) : names[element];
        auto *box = new SuperCheckbox(caption, this);
        box->setFont(small);
        box->setFixedHeight(20);
        // Thursday, element 4, lands in row 0 of column 1; the 8th day of the month, element 7,
        // starts row 1 of column 0.
        const int row = downFirst ? element % 4 : element / 7;
        const int column = downFirst ? element / 4 : element % 7;
        grid->addWidget(box, row, column);
        // clicked reports the user's action and, unlike toggled, is not sent when code sets the
        // check state, so SetControlValues does not come back through CheckboxChanged.
        connect(box, &QCheckBox::clicked, this, [this, element](bool on) { CheckboxChanged(element, on); });
        mCheckboxes << box;
    }

    if (!mFrequency) {
        mFrequencyLabel = new QLabel(QStringLiteral("Frequency:"), this);
        mFrequency = new SuperPopupMenu(this);
        mFrequencyLabel->setBuddy(mFrequency);
        mFrequency->setFixedWidth(130);
        QStringList rows;
        const QList<quint8> bytes = DatePattern::FrequencyBytes();
        for (int i = 0; i < bytes.size(); ++i) {
            // Each row is written as its byte, a bar and its text, such as "255|Last". The byte
            // serves as the row's tag, since row numbers and bytes do not run in step.
            rows << QStringLiteral("%1|%2").arg(bytes[i]).arg(bytes[i] == 0 ? QStringLiteral("Any")
                                                                              : DatePattern::FrequencyName(bytes[i]));
            if (bytes[i] == 0 || bytes[i] == 5)
                rows << QStringLiteral("-");
        }
        mFrequency->BuildMenu(rows.join(QChar(13)));
        // activated comes only from a choice by the user, so showing a value in the menu does not
        // rewrite mDate.
        connect(mFrequency, &QComboBox::activated, this, &MVDateWindow::FrequencyPopupMenu_SelectionChanged);
        mSelect = new SuperPushButton(QStringLiteral("Select"), this);
        mSelect->setMinimumWidth(82);
    }
    mFrequencyLabel->setVisible(kind == 0);
    mFrequency->setVisible(kind == 0);

    auto *frequency = new QVBoxLayout;
    frequency->setSpacing(1);
    frequency->addWidget(mFrequencyLabel);
    frequency->addWidget(mFrequency);
    frequency->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(grid);
    top->addStretch(1);
    top->addLayout(frequency);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(mSelect);
    bottom->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 11);
    column->addLayout(top);
    column->addStretch(1);
    column->addLayout(bottom);

    // The menu has to exist before SetPopupValue can mark a line in it, and the size is taken
    // last, when the layout holds everything.
    PopulateMenu(DatePattern::MenuLines(kind));
    SetPopupValue();
    SetControlValues();
    const QSize hint = sizeHint();
    setFixedSize(qMax(hint.width(), kWidth), qMax(hint.height(), kHeight));
}

QMenu *MVDateWindow::selectMenu() const
{
    return mSelect->menu();
}

void MVDateWindow::PopulateMenu(const QStringList &lines)
{
    if (QMenu *old = mSelect->menu()) {
        // The button lets go of the menu before it is deleted, and deleteLater keeps the menu
        // alive until a signal it may be sending has finished.
        mSelect->setMenu(nullptr);
        old->deleteLater();
    }
    if (lines.isEmpty())
        return;
    auto *menu = new QMenu(QStringLiteral("Select"), mSelect);
    // Separators use up a tag too, which keeps the numbers equal to the line positions that
    // Presets looks up.
    for (int tag = 0; tag < lines.size(); ++tag) {
        if (lines[tag] == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction *item = menu->addAction(lines[tag]);
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { SelectButton_MenuAction(tag); });
    }
    mSelect->setMenu(menu);
}

void MVDateWindow::SetControlValues()
{
    const int first = DatePattern::FirstBit(mDateType);
    for (int i = 0; i < mCheckboxes.size(); ++i)
        mCheckboxes[i]->setSelected(DatePattern::BitTest(mDate, first + i));
    if (mDateType != 0)
        return;
    const quint8 frequency = DatePattern::FrequencyByte(mDate);
    // A byte outside the table shows "Any" and stays until the user picks a row.
    mFrequency->setItemIndex(DatePattern::FrequencyBytes().contains(frequency) ? frequency : 0);
}

void MVDateWindow::SetPopupValue()
{
    QMenu *menu = mSelect->menu();
    if (!menu || mDate == 0)
        return;
    // The whole mask is compared, so Monday to Friday in the first week, 0x017C, is no preset and
    // gives -1.
    MorvantisUIHelpers::SelectSubmenu(menu, int(DatePattern::TagForValue(mDateType, mDate)));
}

void MVDateWindow::CheckboxChanged(int element, bool on)
{
    // Unticking Tuesday, element 2, clears bit 26, which is 0x20: 0x7C becomes 0x5C. The week of
    // the month is left as it was.
    DatePattern::BitSet(mDate, DatePattern::FirstBit(mDateType) + element, on);
    SetPopupValue();
}

void MVDateWindow::FrequencyPopupMenu_SelectionChanged(int row)
{
    const qint64 tag = mFrequency->RowTag(row);
    const quint8 frequency = tag >= 0 && tag <= 255 ? quint8(tag) : 0;
    // Bits 8 to 15 are cleared before the addition, so it cannot carry into the bits above: 0x017C
    // with "Last" becomes 0xFF7C.
    mDate = (mDate & 0xFFFF00FFu) + quint32(frequency) * 256u;
}

void MVDateWindow::SelectButton_MenuAction(qint64 tag)
{
    // The whole value: a preset also resets the week of the month.
    mDate = DatePattern::ValueForTag(mDateType, tag);
    SetControlValues();
    SetPopupValue();
}

void MVDateWindow::WindowClosing()
{
    if (mClosed)
        return;
    // Set before the signals go out, so that a handler which closes the popover again does not
    // cause a second report.
    mClosed = true;
    emit ChangeDate(mDate);
    emit Closing();
}
