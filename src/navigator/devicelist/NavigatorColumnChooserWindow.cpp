/*
 * Turns a bit mask into fifteen check boxes and back again. The boxes hold the only working copy:
 * the constructor fills them from the stored preference, Mask reads them, and CheckEnabled derives
 * the state of OK and Default from that. It has to run after each change to the boxes, whether by
 * the user or by SetDefaults. Nothing is stored until OK calls DoApply, so Cancel simply drops the
 * changes.
 */
#include "navigator/devicelist/NavigatorColumnChooserWindow.h"

#include "common/files/PreferencesModule.h"
#include "controls/SuperCheckbox.h"
#include "controls/buttons/SuperPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// In list order: down the left column, then down the right one.
struct Box
{
    // Both the index into mBoxes and the bit number in the stored mask. Entries may change places
    // in the list, but a changed id would give saved masks another meaning.
    int id;
    const char *text;
};
// The ids must cover 0 to 14 once each, since the later loops use the box of each id without a
// null check.
constexpr Box kBoxes[] = {
    { 0, "Status" },  { 1, "Icon" },   { 12, "Password" }, { 14, "Tag" },         { 2, "Name" },
    { 3, "IP or Host" }, { 4, "Subnet" }, { 5, "Gateway" }, { 6, "DHCP" },        { 7, "Serial" },
    { 8, "Model" },   { 9, "Version" }, { 10, "MAC Address" }, { 13, "Device Time" }, { 11, "Last Seen" },
};
const QString kKey = QStringLiteral("BrowserColumnsEnabled");

} // namespace

NavigatorColumnChooserWindow::NavigatorColumnChooserWindow(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Column Chooser"));
    setWindowFlags(Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(300, 294);

    mDescriptionLabel = new QLabel(QStringLiteral("Choose which columns to show:"), this);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(16, 4, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < 15; ++i) {
        auto *box = new SuperCheckbox(QString::fromUtf8(kBoxes[i].text), this);
        mBoxes[size_t(kBoxes[i].id)] = box;
        // Entries 0 to 7 fill the left column and 8 to 14 the right one: "DHCP", entry 8, lands in
        // row 0 of column 1.
        grid->addWidget(box, i < 8 ? i : i - 8, i < 8 ? 0 : 1);
        connect(box, &SuperCheckbox::UserChanged, this, &NavigatorColumnChooserWindow::CheckEnabled);
    }
    mDefaultButton = new SuperPushButton(QStringLiteral("Default"), this);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mOKButton = new SuperPushButton(QStringLiteral("OK"), this);
    for (SuperPushButton *button : { mDefaultButton, mCancelButton, mOKButton })
        button->setFixedWidth(80);
    mOKButton->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mDefaultButton);
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOKButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 20);
    layout->addWidget(mDescriptionLabel);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(mOKButton, &QPushButton::clicked, this, [this] {
        DoApply();
        accept();
    });
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(mDefaultButton, &QPushButton::clicked, this, &NavigatorColumnChooserWindow::SetDefaults);

    // Bit n set means column n is shown. The default 21391 has bits 0 to 3, 7, 8, 9, 12 and 14
    // set, which ticks Status, Icon, Name, IP or Host, Serial, Model, Version, Password and Tag.
    const qint64 mask = PreferencesModule::IntegerValue(kKey, kDefaultMask);
    for (int id = 0; id < 15; ++id)
        mBoxes[size_t(id)]->setSelected((mask >> id) & 1);
    CheckEnabled();
}

qint64 NavigatorColumnChooserWindow::Mask() const
{
    qint64 mask = 0;
    for (int id = 0; id < 15; ++id)
        if (mBoxes[size_t(id)]->selected())
            mask |= qint64(1) << id;
    return mask;
}

void NavigatorColumnChooserWindow::CheckEnabled()
{
    const qint64 mask = Mask();
    // An empty mask cannot be confirmed, so at least one column stays visible.
    mOKButton->setEnabled(mask != 0);
    mDefaultButton->setEnabled(mask != kDefaultMask);
}

void NavigatorColumnChooserWindow::SetDefaults()
{
    for (int id = 0; id < 15; ++id)
        mBoxes[size_t(id)]->setSelected((kDefaultMask >> id) & 1);
    CheckEnabled();
}

void NavigatorColumnChooserWindow::DoApply()
{
    // Stored before the signal, so that a listener reading the preference finds the new mask.
    PreferencesModule::SetIntegerValue(kKey, Mask());
    emit ColumnsChanged();
}
