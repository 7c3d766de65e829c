/*
 * Edits one device group as a name field and a list with a tick per device, and reports the
 * outcome through StoreGroup without storing anything itself. The list rows carry the working
 * state: the tag of cell 0 is the tick, the tag of cell 1 is the device's colour tag, and the row
 * data is its MAC address. The constructor fills these from the manager and the old member text;
 * mouse and keyboard change the ticks, and MemberText collects them again. CheckOKEnabled guards
 * the name, because DoStoreGroup sends it unchecked.
 */
#include "navigator/devicelist/NavigatorGroupSelectorWindow.h"

#include "common/colors/ColorExtensions.h"
#include "common/text/StringConversions.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/ListCheckBox.h"
#include "controls/lists/SuperListBox.h"
#include "device/Device.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"
#include "navigator/DeviceGroups.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Indexed by the device tag less one: tag 1 is red, tag 7 is gray.
const char *const kTagPictures[] = { "Tag_Red", "Tag_Orange", "Tag_Yellow", "Tag_Green", "Tag_Blue", "Tag_Purple", "Tag_Gray" };

// Sets both roles because a label draws its text with WindowText and an input field with Text.
void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

} // namespace

// Compares without regard to case, as CheckOKEnabled does, so the proposed name is not refused as
// a duplicate. With "untitled group" and "Untitled Group 2" taken, the result is "Untitled Group
// 3".
QString NavigatorGroupSelectorWindow::FirstFreeName(const QStringList &names)
{
    QString candidate = QStringLiteral("Untitled Group");
    for (int n = 2; names.contains(candidate, Qt::CaseInsensitive); ++n)
        candidate = QStringLiteral("Untitled Group %1").arg(n);
    return candidate;
}

NavigatorGroupSelectorWindow::NavigatorGroupSelectorWindow(const QString &groupName, const QString &members,
                                                           const QStringList &existingNames, DeviceManager *manager,
                                                           QWidget *parent)
    : QDialog(parent)
    , mOriginalGroupName(groupName)
    , mOriginalMembers(members)
    , mExistingNames(existingNames)
{
    setWindowTitle(QStringLiteral("Group Selector"));
    setWindowFlags(Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(450, 414);

    mTitleLabel = new QLabel(QStringLiteral("Create a new Group:"), this);
    mNameLabel = new QLabel(QStringLiteral("Name"), this);
    QFont small = mNameLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    mNameLabel->setFont(small);
    mNameField = new SuperTextField(this);
    mNameField->setAccessibleName(QStringLiteral("Name"));
    mNameLabel->setBuddy(mNameField);
    mDeviceList = new SuperListBox(this);
    mDeviceList->setAccessibleName(QStringLiteral("Devices"));
    mDeviceList->setColumnCount(4);
    mDeviceList->setHeadings({ QStringLiteral(" "), QStringLiteral("Name"), QStringLiteral("IP or Host"), QStringLiteral("Serial") });
    mDeviceList->setColumnWidths(QStringLiteral("24,175,130,*"));
    // The focus names the device, not its painted check box.
    mDeviceList->setRowNameColumn(1);
    // Column 0's box is each row's tick: Space ticks as a click does, and
    // readers hear whether the device is in the group.
    mDeviceList->setCheckColumn(0);
    mDeviceList->setDefaultRowHeight(18);
    mDeleteButton = new SuperPushButton(QStringLiteral("Delete Group"), this);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mOKButton = new SuperPushButton(QStringLiteral("OK"), this);
    mDeleteButton->setFixedWidth(120);
    mCancelButton->setFixedWidth(80);
    mOKButton->setFixedWidth(80);
    mOKButton->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mDeleteButton);
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addSpacing(12);
    buttons->addWidget(mOKButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(mTitleLabel);
    layout->addSpacing(8);
    layout->addWidget(mNameLabel);
    layout->addWidget(mNameField);
    layout->addSpacing(8);
    layout->addWidget(mDeviceList, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setTabOrder(mDeviceList, mOKButton);
    setTabOrder(mOKButton, mCancelButton);
    setTabOrder(mCancelButton, mNameField);
    setTabOrder(mNameField, mDeleteButton);

    connect(mNameField, &SuperTextField::TextChanged, this, &NavigatorGroupSelectorWindow::CheckOKEnabled);
    // Closed before the group is stored: a failed save's message stands alone.
    connect(mOKButton, &QPushButton::clicked, this, [this] {
        accept();
        DoStoreGroup();
    });
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Sends the name the group had at opening, so an edit left in the name field has no effect on
    // which group is deleted.
    connect(mDeleteButton, &QPushButton::clicked, this, [this] {
        accept();
        emit StoreGroup(mOriginalGroupName, QString(), QString());
    });

    mDeviceList->handlers.MouseDown = [this](int x, int y) { return DeviceList_MouseDown(x, y); };
    connect(mDeviceList, &SuperListBox::CheckPressed, this, [this](int row) { setRowChecked(row, !RowChecked(row)); });
    mDeviceList->handlers.RowComparison = [this](int row1, int row2, int column, int &result) {
        if (column != 2)
            return false;
        const QString a = mDeviceList->CellText(row1, 2), b = mDeviceList->CellText(row2, 2);
        if (!ValueController::ValidateIPAddress(a) || !ValueController::ValidateIPAddress(b))
            return false;
        const quint32 x = StringConversions::StringToIP(a), y = StringConversions::StringToIP(b);
        // Compared rather than subtracted, as the difference of two unsigned values would wrap
        // around.
        result = x < y ? -1 : (x > y ? 1 : 0);
        return true;
    };
    // Draws the first two columns itself and returns false for the others. With rows 18 high, the
    // box of 14 sits 2 below the top of the row.
    mDeviceList->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        if (column == 0) {
            ListCheckBox::Draw(g, QRect(4, (mDeviceList->defaultRowHeight() - 14) / 2, 14, 14),
                               RowChecked(row), mDeviceList);
            return true;
        }
        if (column != 1)
            return false;
        const qint64 tag = mDeviceList->CellTag(row, 1).toLongLong();
        // A tag outside 1 to 7 gets no picture, which also keeps the array index in range. The
        // name is still moved 18 to the right, so names line up with or without a tag.
        if (tag >= 1 && tag <= 7)
            g->drawPixmap(0, 3, Pictures::Get(QString::fromLatin1(kTagPictures[tag - 1]), mDeviceList));
        g->drawText(x + 18, y, mDeviceList->CellText(row, 1));
        return true;
    };

    // Opening.
    if (!mOriginalGroupName.isEmpty()) {
        mTitleLabel->setText(QStringLiteral("Modify Group:"));
        mNameField->setMText(mOriginalGroupName);
        mDeleteButton->setVisible(true);
    } else {
        mTitleLabel->setText(QStringLiteral("Create a new Group:"));
        mNameField->setMText(FirstFreeName(mExistingNames));
        mDeleteButton->setVisible(false);
    }
    // The leading "x" fills the first field, ahead of the MAC addresses: members "A,B" become
    // "x,A,B".
    const QString line = QStringLiteral("x,") + mOriginalMembers;
    if (manager)
        for (const auto &device : manager->devices) {
            // The name and address values can be null; the row then shows an empty text for them.
            const QString name = device->deviceName ? device->deviceName->value().toString() : QString();
            const QString ip = device->ipAddress ? device->ipAddress->value().toString() : QString();
            const int row = mDeviceList->AddRow({ QString(), name, ip, device->serial });
            // Membership by whole MAC fields; an empty MAC belongs to no group.
            setRowChecked(row, DeviceGroups::IsMember(device->macAddress, line));
            mDeviceList->setCellTag(row, 1, device->tag);
            mDeviceList->setRowData(row, device->macAddress);
        }
    mDeviceList->setSortedColumn(1);
    mDeviceList->setSortOrder(Qt::AscendingOrder);
    // Sorting comes last because it moves rows: the numbers returned by AddRow hold only until
    // here. Tick, tag and MAC address are attached beforehand so that they travel with their row.
    mDeviceList->SortWithNoUpdates();
    mNameField->selectAll();
    mNameField->setFocus();
}

bool NavigatorGroupSelectorWindow::RowChecked(int row) const
{
    return mDeviceList->CellTag(row, 0).toBool();
}

void NavigatorGroupSelectorWindow::setRowChecked(int row, bool checked)
{
    mDeviceList->setCellTag(row, 0, checked);
}

// A click in any column toggles the row, as x is ignored. With Alt held, each row takes the
// clicked row's new state: Alt-clicking a ticked row clears the whole list. Clicks outside the
// rows return false and change nothing.
bool NavigatorGroupSelectorWindow::DeviceList_MouseDown(int, int y)
{
    const int row = mDeviceList->RowFromY(y);
    if (row < 0 || row >= mDeviceList->RowCount())
        return false;
    if (QApplication::keyboardModifiers().testFlag(Qt::AltModifier)) {
        const bool state = !RowChecked(row);
        for (int r = 0; r < mDeviceList->RowCount(); ++r)
            setRowChecked(r, state);
    } else {
        setRowChecked(row, !RowChecked(row));
    }
    return true;
}

// Refuses an empty name, a quote, a comma (the separator in the member text) and a name already in
// use. The group's own name is exempt whatever its case, so "Stage" can become "stage". When a
// group is being created the original name is empty, which no text that gets this far can equal.
void NavigatorGroupSelectorWindow::CheckOKEnabled()
{
    const QString text = mNameField->mText();
    const bool invalid = text.isEmpty() || text.contains(u'"') || text.contains(u',')
        || (text.compare(mOriginalGroupName, Qt::CaseInsensitive) != 0
            && mExistingNames.contains(text, Qt::CaseInsensitive));
    mOKButton->setEnabled(!invalid);
    const QColor colour = invalid ? ColorExtensions::UIColor(40) : QColor(Qt::black);
    SetTextColour(mNameLabel, colour);
    SetTextColour(mNameField, colour);
}

QString NavigatorGroupSelectorWindow::MemberText() const
{
    // Follows the current row order, so sorting the list by another column changes the order of
    // the addresses but not the membership.
    QStringList macs;
    for (int row = 0; row < mDeviceList->RowCount(); ++row) {
        const QString mac = mDeviceList->RowData(row).toString();
        // A device without a MAC cannot be named in a group line.
        if (RowChecked(row) && !mac.isEmpty())
            macs.append(mac);
    }
    return macs.join(u',');
}

void NavigatorGroupSelectorWindow::DoStoreGroup()
{
    // A group with no ticks is still sent under its name, which keeps it apart from a deletion,
    // where name and members are both empty.
    emit StoreGroup(mOriginalGroupName, mNameField->mText(), MemberText());
}
