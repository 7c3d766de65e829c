/*
 * Counts how many of the manager's devices each of four removal choices would take, shows the
 * numbers on radio buttons and passes the chosen code on. Selects keeps no state, so the code that
 * does the removal can apply the same rule as the counts. The constructor counts once and sets
 * captions and enabled states from the result; OKButton_Pressed then turns the selected button
 * into a code and emits ClearCache. No device is removed here.
 */
#include "navigator/devicelist/NavigatorClearDeviceCacheWindow.h"

#include "common/SystemHooks.h"
#include "controls/SuperRadioButton.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/Device.h"
#include "device/registry/DeviceManager.h"
#include "navigator/DeviceFilter.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

bool NavigatorClearDeviceCacheWindow::Selects(Device *device, int code, const QDateTime &now)
{
    if (!device)
        return false;
    switch (code) {
    case RemoveAll:
        return true;
    case RemoveOffline:
        return !device->IsConnected();
    case RemoveMonth:
    case RemoveYear: {
        // A device without a valid last-seen time counts as older than either limit, so both the
        // month and the year choice take it.
        if (!device->lastSeen.isValid())
            return true;
        DeviceFilter::CalendarInterval interval;
        interval.months = code == RemoveMonth ? 1 : 12;
        // The limit is reckoned forward from lastSeen by 1 or 12 calendar months and must lie
        // strictly before now; a sum equal to now keeps the device.
        return DeviceFilter::AddCalendarInterval(device->lastSeen, interval) < now;
    }
    // An unknown code takes no device, so a wrong value removes nothing.
    default:
        return false;
    }
}

NavigatorClearDeviceCacheWindow::NavigatorClearDeviceCacheWindow(DeviceManager *manager, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Clear Device List Cache"));
    setWindowFlags(Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(400, 208);

    mTitleLabel = new QLabel(QStringLiteral("Choose which devices to remove from the Device List Cache:"), this);
    mYear = new SuperRadioButton(QStringLiteral("Remove # Devices not seen in the last Year"), this);
    mMonth = new SuperRadioButton(QStringLiteral("Remove # Devices not seen in the last Month"), this);
    mOffline = new SuperRadioButton(QStringLiteral("Remove # Devices currently Offline"), this);
    mAll = new SuperRadioButton(QStringLiteral("Remove All # Devices"), this);
    auto *group = new QButtonGroup(this);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mOKButton = new SuperPushButton(QStringLiteral("OK"), this);
    mCancelButton->setFixedWidth(80);
    mOKButton->setFixedWidth(80);
    mOKButton->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(mTitleLabel);
    for (SuperRadioButton *button : { mYear, mMonth, mOffline, mAll }) {
        group->addButton(button);
        auto *row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(button, 1);
        layout->addLayout(row);
    }
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addSpacing(12);
    buttons->addWidget(mOKButton);
    layout->addLayout(buttons);

    connect(mOKButton, &QPushButton::clicked, this, &NavigatorClearDeviceCacheWindow::OKButton_Pressed);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Counted once, at one moment.
    int counts[4] = { 0, 0, 0, 0 };
    const QDateTime now = SystemHooks::Now();
    // The code itself is the index into counts, so the enum values have to stay 0 to 3. Without a
    // manager the counts stay 0 and OK ends up off.
    if (manager)
        for (const auto &device : manager->devices)
            for (int code = 0; code < 4; ++code)
                counts[code] += Selects(device.get(), code, now) ? 1 : 0;
    const std::pair<SuperRadioButton *, int> choices[] = {
        { mYear, RemoveYear }, { mMonth, RemoveMonth }, { mOffline, RemoveOffline }, { mAll, RemoveAll }
    };
    for (const auto &[button, code] : choices) {
        const int count = counts[code];
        QString caption = button->text();
        // The 9 is the length of "# Devices", which each caption must contain: a count of 1 turns
        // "Remove All # Devices" into "Remove All 1 Device".
        caption.replace(caption.indexOf(QLatin1String("# Devices")), 9,
                        QString::number(count) + (count == 1 ? QStringLiteral(" Device") : QStringLiteral(" Devices")));
        button->setText(caption);
        button->setEnabled(count > 0);
    }
    // RemoveAll takes whatever the other codes take, so if its button is off too there is nothing
    // to remove. Month and year are not preselected.
    if (mOffline->isEnabled())
        mOffline->setSelected(true);
    else if (mAll->isEnabled())
        mAll->setSelected(true);
    else
        mOKButton->setEnabled(false);
}

void NavigatorClearDeviceCacheWindow::OKButton_Pressed()
{
    int code = RemoveAll;
    if (mOffline->selected())
        code = RemoveOffline;
    else if (mMonth->selected())
        code = RemoveMonth;
    else if (mYear->selected())
        code = RemoveYear;
    // Closed first: the removal questions stand alone, with no Cancel of
    // this window's left to press (by a reader) while one is open.
    accept();
    emit ClearCache(this, code);
}
