/*
 * Builds a dialog with six text fields, three for a date and three for a time, fills them from a
 * device's clock or the computer's, and turns the typed text back into a date and time. The date
 * format code decides which of the first three fields holds year, month and day; filling and
 * reading both go through those positions, so they agree in any order. Typing parses the fields
 * again and enables Set Time only for a real moment. Pressing it hands the device that moment
 * together with the time at which the fields were filled.
 */
#include "navigator/inspectors/controller/SetTimeWindow.h"

#include "common/SystemHooks.h"
#include "common/time/TimeUtilities.h"
#include "common/values/Variant.h"
#include "controls/MenuLabel.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/FittingRow.h"
#include "controls/containers/WindowFit.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kWidth12Hour = 508;
constexpr int kWidth24Hour = 436;
constexpr int kHeight = 118;

QLabel *MakeLabel(const QString &text, const QString &name, QWidget *parent, bool small = false)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // Its text is what a reader reads; the name describes it.
    label->setAccessibleDescription(name);
    if (small) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        label->setFont(font);
    }
    return label;
}

// At least two digits: 7 gives "07", while 12 stays as it is.
QString Padded(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// The first three numbers of a row are the field positions of month, day and year. Code 5 is { 1,
// 2, 0 }, so the year stands in field 0, the month in 1 and the day in 2. They index the caption
// and field lists directly, so each row must hold 0, 1 and 2 once.
SetTimeWindow::DateLayout SetTimeWindow::LayoutForFormat(qint64 code)
{
    static const DateLayout table[] = {
        { 0, 1, 2, QStringLiteral("/"), true },  { 1, 0, 2, QStringLiteral("/"), true },
        { 1, 0, 2, QStringLiteral("/"), false }, { 1, 0, 2, QStringLiteral("."), false },
        { 1, 0, 2, QStringLiteral("-"), false }, { 1, 2, 0, QStringLiteral("/"), true },
        { 1, 2, 0, QStringLiteral("."), false }, { 1, 2, 0, QStringLiteral("-"), false },
    };
    return code >= 0 && code < 8 ? table[code] : table[0];
}

// Takes blanks, one sign and the digits after it, and stops at the first other character: "07x"
// gives 7, "12.9" gives 12, and a lone "-" or an empty text gives 0. GetDateTime's range checks
// decide whether a 0 is acceptable.
qint64 SetTimeWindow::LeadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
        ++i;
    bool ok = false;
    // Digits past what a date part can hold would overflow; they make no valid part either.
    const double value = text.mid(start, i - start).left(18).toDouble(&ok);
    return ok ? qint64(std::trunc(value)) : 0;
}

// Without a device the layout falls back to code 0 and the 12-hour clock. The window flags leave a
// title bar without a close button, so the sheet ends by its buttons or the dialog's own Escape
// handling. Fields 0 to 2 are the date in the layout's order, 3 to 5 are hour, minute and second.
SetTimeWindow::SetTimeWindow(Morvantis *morvantis, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , mMorvantis(morvantis)
    , mLayout(LayoutForFormat(morvantis ? MorvantisSettingsInspector::DisplayedDateFormat(*morvantis) : 0))
{
    setWindowTitle(QStringLiteral("Set Time Manually"));
    setAccessibleName(windowTitle());
    // Laid out as the pane writes the clock, also where a format was not read.
    mUse24HourTime = morvantis && MorvantisSettingsInspector::DisplayedTimeFormat(*morvantis) == 1;

    const QStringList timeCaptions { QStringLiteral("Hour"), QStringLiteral("Minute"), QStringLiteral("Second") };
    for (int i = 0; i < 6; ++i) {
        mCaptions.append(MakeLabel(i < 3 ? QString() : timeCaptions.at(i - 3), QString(), this, true));
        auto *field = new SuperTextField(this);
        field->setAlignment(Qt::AlignCenter);
        field->setFixedWidth(50);
        mFields.append(field);
        // Only typing re-checks: fills from the device or the clock do not.
        connect(field, &QLineEdit::textEdited, this, &SetTimeWindow::CheckShouldEnable);
    }
    // The date captions were made empty above, as only the layout says which is which. They must
    // be set before the next loop copies the captions into the fields' accessible names.
    mCaptions[mLayout.yearIndex]->setText(QStringLiteral("Year"));
    mCaptions[mLayout.monthIndex]->setText(QStringLiteral("Month"));
    mCaptions[mLayout.dayIndex]->setText(QStringLiteral("Day"));
    for (int i = 0; i < 6; ++i) {
        mFields[i]->setAccessibleName(mCaptions[i]->text());
    }
    mDateSeparators[0] = MakeLabel(mLayout.separator, QStringLiteral("Date separator"), this);
    mDateSeparators[1] = MakeLabel(mLayout.separator, QStringLiteral("Date separator"), this);

    mAMPM = new SuperPopupMenu(this);
    MenuLabel::Name(mAMPM, QStringLiteral("AM or PM"));
    mAMPM->AddRow(QStringLiteral("AM"), 0);
    mAMPM->AddRow(QStringLiteral("PM"), 1);
    mAMPM->setItemIndex(0);
    mLocalTime = new SuperPushButton(QStringLiteral("Set to Local Time"), this);
    mCancel = new SuperPushButton(QStringLiteral("Cancel"), this);
    mSet = new SuperPushButton(QStringLiteral("Set Time"), this);
    mSet->setDefault(true);
    // Push buttons in a dialog are auto-default, so one with the focus would take Enter from Set
    // Time.
    mLocalTime->setAutoDefault(false);
    mCancel->setAutoDefault(false);

    // The date and the time are two groups of a row, so that a screen too
    // narrow for the sheet (800 x 600 at twice the scale) has the time under
    // the date, each control whole, where it squeezed the row.
    auto *row = new FittingRow(this);
    row->row()->setContentsMargins(0, 0, 0, 0);
    row->row()->setSpacing(0);
    auto *dateGroup = new QWidget(row);
    auto *timeGroup = new QWidget(row);
    auto *dateGrid = new QGridLayout(dateGroup);
    auto *timeGrid = new QGridLayout(timeGroup);
    for (QGridLayout *grid : { dateGrid, timeGrid }) {
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(0);
    }
    // Date columns: field, separator, field, separator, field; time columns:
    // "@", field, ":", field, ":", field, menu.
    const int fieldColumns[6] = { 0, 2, 4, 1, 3, 5 };
    for (int i = 0; i < 6; ++i) {
        QGridLayout *grid = i < 3 ? dateGrid : timeGrid;
        grid->addWidget(mCaptions[i], 0, fieldColumns[i]);
        grid->addWidget(mFields[i], 1, fieldColumns[i]);
    }
    dateGrid->addWidget(mDateSeparators[0], 1, 1);
    dateGrid->addWidget(mDateSeparators[1], 1, 3);
    timeGrid->addWidget(MakeLabel(QStringLiteral("@"), QStringLiteral("at"), timeGroup), 1, 0);
    timeGrid->addWidget(MakeLabel(QStringLiteral(":"), QStringLiteral("Time separator"), timeGroup), 1, 2);
    timeGrid->addWidget(MakeLabel(QStringLiteral(":"), QStringLiteral("Time separator"), timeGroup), 1, 4);
    timeGrid->addWidget(mAMPM, 1, 6);
    timeGrid->setColumnMinimumWidth(0, 32);
    for (int column : { 1, 3 }) {
        dateGrid->setColumnMinimumWidth(column, 16);
        timeGrid->setColumnMinimumWidth(column + 1, 16);
    }
    // Both groups' rows as high as the taller, so their fields line up.
    for (int r = 0; r < 2; ++r) {
        const int high = std::max(dateGrid->itemAtPosition(r, 0)->sizeHint().height(),
                                  r == 0 ? 0 : mAMPM->sizeHint().height());
        dateGrid->setRowMinimumHeight(r, high);
        timeGrid->setRowMinimumHeight(r, high);
    }
    row->row()->addWidget(dateGroup, 0, Qt::AlignLeft | Qt::AlignTop);
    row->row()->addWidget(timeGroup, 0, Qt::AlignLeft | Qt::AlignTop);
    row->row()->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mLocalTime);
    buttons->addStretch(1);
    buttons->addWidget(mCancel);
    buttons->addWidget(mSet);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(row);
    layout->addStretch(1);
    layout->addLayout(buttons);
    for (int i = 0; i < 5; ++i)
        setTabOrder(mFields[i], mFields[i + 1]);
    setTabOrder(mFields[5], mAMPM);
    setTabOrder(mAMPM, mLocalTime);
    setTabOrder(mLocalTime, mCancel);
    setTabOrder(mCancel, mSet);

    // The clock as an Apply would send it now, not as its last report left it.
    const QDateTime shown = morvantis ? morvantis->timeUserValueNow().toDateTime() : QDateTime();
    // Without a device time the computer's clock is the likeliest start.
    CopyDateTimeToFields(shown.isValid() ? shown : SystemHooks::Now().toLocalTime());
    if (mUse24HourTime)
        mAMPM->hide();
    // The design's size, wider where its texts need it, narrower where its
    // screen is; the row stacks to the width and the height follows.
    const QMargins margins = layout->contentsMargins();
    const int across = row->acrossWidth() + margins.left() + margins.right();
    // The larger of the design width and the row's need, capped by the room on the screen: a need
    // of 530 on the 12-hour clock gives 530, but 400 where only 400 is available.
    const int width = std::min(std::max(mUse24HourTime ? kWidth24Hour : kWidth12Hour, across), WindowFit::RoomWidth(this));
    row->FitTo(width - margins.left() - margins.right());
    // FitTo may have stacked the groups, so the cached sizes are dropped before the minimum height
    // is read.
    layout->invalidate();
    setFixedSize(width, std::max(kHeight, layout->minimumSize().height()));

    connect(mSet, &SuperPushButton::Pressed, this, &SetTimeWindow::SetButton_Pressed);
    connect(mCancel, &SuperPushButton::Pressed, this, &QDialog::reject);
    connect(mLocalTime, &SuperPushButton::Pressed, this, &SetTimeWindow::LocalTimeButton_Pressed);
}

SetTimeWindow::~SetTimeWindow() = default;

void SetTimeWindow::CopyDateTimeToFields(const QDateTime &dateTime)
{
    // The fields stand for this moment: what the user leaves of them runs on
    // from here while the sheet is open.
    mShownAt = SystemHooks::NowMSecsSinceEpoch();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    mFields[mLayout.yearIndex]->setMText(QString::number(date.year()));
    // July is "7" in a short layout and "07" in the others; the year is not padded.
    const auto part = [&](int value) { return mLayout.useShortDates ? QString::number(value) : Padded(value); };
    mFields[mLayout.monthIndex]->setMText(part(date.month()));
    mFields[mLayout.dayIndex]->setMText(part(date.day()));
    if (mUse24HourTime) {
        mFields[3]->setMText(Padded(time.hour()));
    } else {
        qint64 hour = time.hour();
        bool pm = false;
        TimeUtilities::Convert24Hto12H(hour, pm);
        mFields[3]->setMText(QString::number(hour));
        mAMPM->setItemIndex(pm ? 1 : 0);
    }
    mFields[4]->setMText(Padded(time.minute()));
    mFields[5]->setMText(Padded(time.second()));
}

// Empty where the fields make no real moment. Unreadable text counts as 0, which fails for year,
// month, day and a 12-hour hour but passes for minutes, seconds and a 24-hour hour, so a blank
// second means :00.
std::optional<QDateTime> SetTimeWindow::GetDateTime() const
{
    const auto number = [&](int field) { return LeadingInteger(mFields[field]->text()); };
    qint64 hour = number(3);
    if (!mUse24HourTime) {
        // Checked before the conversion, while 0 and 13 can still be told from proper 12-hour
        // input.
        if (hour < 1 || hour > 12)
            return std::nullopt;
        TimeUtilities::Convert12Hto24H(hour, mAMPM->itemIndex() == 1);
    }
    const qint64 year = number(mLayout.yearIndex);
    const qint64 month = number(mLayout.monthIndex);
    const qint64 day = number(mLayout.dayIndex);
    const qint64 minute = number(4);
    const qint64 second = number(5);
    // The upper bound on the year keeps the casts to int below from overflowing. The year is taken
    // as typed, so 24 is the year 24.
    if (year < 1 || year > std::numeric_limits<int>::max() || month < 1 || month > 12 || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59)
        return std::nullopt;
    // The first of the month exists once year and month have passed, so it can be asked for the
    // month's length: February 2023 has 28 days, and 29 is refused.
    const QDate date(int(year), int(month), 1);
    if (day < 1 || day > date.daysInMonth())
        return std::nullopt;
    const QDateTime result { QDate(int(year), int(month), int(day)), QTime(int(hour), int(minute), int(second)) };
    if (!result.isValid())
        return std::nullopt;
    return result;
}

void SetTimeWindow::CheckShouldEnable()
{
    mSet->setEnabled(GetDateTime().has_value());
}

// Parses again instead of relying on the button's state, and does nothing on unacceptable fields.
// The device is held by a QPointer, which turns null if it is destroyed while the sheet is open;
// the sheet then closes without setting anything.
void SetTimeWindow::SetButton_Pressed()
{
    const std::optional<QDateTime> dateTime = GetDateTime();
    if (!dateTime)
        return;
    if (mMorvantis) {
        // The typed moment belongs to mShownAt, not to this press. With fields filled at 12:00:00
        // and a press 30 seconds later, the device is given 12:00:00 and the fill time, so those
        // 30 seconds can be counted.
        mMorvantis->setTimeUserValue(*dateTime, mShownAt);
        mMorvantis->time->UpdateValue();
    }
    accept();
}

void SetTimeWindow::LocalTimeButton_Pressed()
{
    CopyDateTimeToFields(SystemHooks::Now().toLocalTime());
    // Filling by code does not emit textEdited, so without this call Set Time would stay disabled
    // after an earlier bad entry.
    CheckShouldEnable();
}
