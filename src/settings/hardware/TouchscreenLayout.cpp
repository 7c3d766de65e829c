// The touchscreen page's controls: five sections of rows, a label column and
// the row's controls beside it; the picture row lies in a band that collapses.
#include "settings/hardware/TouchscreenEditorPanel.h"

#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/MVMenuButtonThumbnail.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"
#include "pickers/touchscreen/MVHeaderButton.h"
#include "pickers/touchscreen/MVHomeImageWell.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Builds the page in one pass over a three-column grid, with a running row counter that local
// helpers advance as they place headings and rows. Label widths, tab order, object names and the
// page's size come at the end, because they need the finished set of controls. The pointers land
// in the class's members, where array positions follow the row enums and must stay in step with
// them. Afterwards only the picture band changes the layout, and it resizes the page itself. The
// constant is the least width of the label column.
constexpr int kLabelColumn = 96;

// One main menu item. The name goes into the object names of the row's controls, as in
// "PermMacrosPINField"; the label must end in a colon, because its last character is cut off to
// form the spoken name.
struct MenuRow
{
    const char *name;
    const char *label;
    // The item's colour on the touchscreen: a picture, not an interface colour.
    QRgb ring;
};

// In the order of AccessRow from ButtonsRow on: entry i belongs to access row ButtonsRow + i, so
// entry 1, Macros, is row 3. Reordering one without the other would tie a caption to another
// item's setting.
const MenuRow kMenuRows[] = {
    { "Buttons", "Buttons:", qRgb(255, 0, 0) },     { "Macros", "Macros:", qRgb(255, 221, 0) },
    { "Shows", "Shows:", qRgb(0, 255, 68) },        { "Utilities", "Utilities:", qRgb(0, 136, 255) },
    { "Settings", "Settings:", qRgb(238, 0, 255) },
};

// Packs the widgets side by side in the order given. The layout has no parent until the caller
// adds it to the grid, which then owns it.
QHBoxLayout *Row(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    // The stretch takes the spare width, so the controls stay together at the left.
    row->addStretch(1);
    return row;
}

} // namespace

// Makes a section's bold heading and ties its help region to it. The region must already exist,
// and the caller places the returned label in the grid.
QLabel *TouchscreenEditorPanel::Heading(const QString &text, HelpRegionControl *help, const QString &topic)
{
    QLabel *heading = PanelLabels::Bold(text, this);
    help->setControl(heading);
    help->setUri(topic);
    help->setHelpIcon(true);
    return heading;
}

// The field takes digits only, at most kPINLength of them. It is not placed here; the caller puts
// it in its row.
SuperTextField *TouchscreenEditorPanel::PINFieldFor(const QString &name)
{
    auto *field = new SuperTextField(this);
    field->setObjectName(name);
    field->allowNumbersOnly = true;
    field->setMaxLength(kPINLength);
    // A PIN is shown masked and never offered to the clipboard.
    field->setEchoMode(QLineEdit::Password);
    field->setFixedWidth(60);
    return field;
}

// Meant to run once, before BindHandlers, because it installs the page's layout and fills the
// control pointers. Within it the order matters too: help regions come before the headings that
// use them, and a caption label before the access controls that read its text.
void TouchscreenEditorPanel::CreateControls()
{
    setObjectName(QStringLiteral("TouchscreenEditorPanel"));
    // Help regions first: each lies beneath what it explains.
    for (HelpRegionControl *&help : mHelpRegions)
        help = new HelpRegionControl(this);
    // In the order of the array, which the named accessors of the header index by position.
    const QStringList helpNames { "GeneralHelpRegion", "HomeHelpRegion",    "LockHelpRegion",  "LockImageHelpRegion",
                                  "ButtonsHelpRegion", "PermHelpRegion",    "HeaderHelpRegion" };
    for (int i = 0; i < 7; ++i)
        mHelpRegions[size_t(i)]->setObjectName(helpNames[i]);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 8, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    // Headings start in column 0 and rows in column 1, so this width is the indent of the rows
    // beneath their heading. Column 2 holds the controls and takes the spare width.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(2, 1);
    int row = 0;
    QList<QLabel *> rowLabels;
    // Each heading but the first is preceded by an empty row of at least 6 pixels. General takes
    // row 0 and its five rows 1 to 5; row 6 is then the gap and Lock Screen stands in row 7.
    const auto heading = [&](QLabel *label) {
        if (row > 0)
            grid->setRowMinimumHeight(row++, 6);
        grid->addWidget(label, row++, 0, 1, 3);
    };
    // Places one row and moves the counter on. A null label means that the caller has already
    // filled column 1 of this same row. Labels passed here are collected for the common width set
    // further down.
    const auto addRow = [&](QLabel *label, QLayout *controls) {
        if (label) {
            grid->addWidget(label, row, 1);
            rowLabels << label;
        }
        grid->addLayout(controls, row++, 2);
    };

    // ---- General
    mGeneralHeading = Heading(QStringLiteral("General"), GeneralHelpRegion(), QStringLiteral("hardware-lcd-general"));
    heading(mGeneralHeading);
    mBrightnessLabel = new QLabel(QStringLiteral("Brightness:"), this);
    mBrightnessSlider = new SuperSlider(Qt::Horizontal, this);
    mBrightnessSlider->setObjectName(QStringLiteral("BrightnessSlider"));
    mBrightnessSlider->setRange(0, 100);
    mBrightnessSlider->setSingleStep(1);
    mBrightnessSlider->setPageStep(20);
    // With tracking on, the slider reports values while it is being dragged, not just on release,
    // so the brightness handler runs during the drag.
    mBrightnessSlider->setTracking(true);
    mBrightnessSlider->setTickPosition(QSlider::NoTicks);
    mBrightnessSlider->setFixedWidth(200);
    mBrightnessLabel->setBuddy(mBrightnessSlider);
    mBrightnessField = new SuperTextField(this);
    mBrightnessField->setObjectName(QStringLiteral("BrightnessField"));
    mBrightnessField->setText(QStringLiteral("888"));
    mBrightnessField->setFixedWidth(40);
    mBrightnessField->setAccessibleName(QStringLiteral("Brightness in percent"));
    mBrightnessLabel1 = new QLabel(QStringLiteral("%"), this);
    addRow(mBrightnessLabel, Row({ mBrightnessSlider, mBrightnessField, mBrightnessLabel1 }));

    mHomeLabel = new QLabel(QStringLiteral("Home:"), this);
    HomeHelpRegion()->setControl(mHomeLabel);
    HomeHelpRegion()->setUri(QStringLiteral("hardware-lcd-home"));
    mHomeMenu = new SuperPopupMenu(this);
    mHomeMenu->setObjectName(QStringLiteral("HomeMenu"));
    mHomeMenu->setItemList(QStringLiteral("0|Main Menu\r1|Lock Screen\r2|Buttons Screen"));
    mHomeMenu->BuildMenu(mHomeMenu->itemList());
    mHomeMenu->setFixedWidth(160);
    mHomeLabel->setBuddy(mHomeMenu);
    addRow(mHomeLabel, Row({ mHomeMenu }));

    const char *const timeoutLabels[3] = { "Return Home:", "Dim Screen:", "Turn Off:" };
    const char *const timeoutNames[3] = { "Return", "Dim", "Off" };
    // The order of the names is that of TimeoutRow, by which the accessors and the handler index
    // these arrays.
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromLatin1(timeoutNames[i]);
        mTimeoutLabels[size_t(i)] = new QLabel(QString::fromLatin1(timeoutLabels[i]), this);
        auto *box = new SuperCheckbox(QStringLiteral("After "), this);
        box->setObjectName(name + QStringLiteral("Checkbox"));
        box->setCaptionLabel(mTimeoutLabels[size_t(i)]);
        auto *field = new SuperTextField(this);
        field->setObjectName(name + QStringLiteral("Field"));
        field->setText(QStringLiteral("8888"));
        field->setFixedWidth(48);
        auto *units = new QLabel(QStringLiteral("seconds of inactivity"), this);
        // The row's caption is given to the check box, so the units label is the one that has the
        // field as its buddy.
        units->setBuddy(field);
        mTimeoutBoxes[size_t(i)] = box;
        mTimeoutFields[size_t(i)] = field;
        mTimeoutUnits[size_t(i)] = units;
        addRow(mTimeoutLabels[size_t(i)], Row({ box, field, units }));
    }

    // ---- Lock Screen
    mLockHeading = Heading(QStringLiteral("Lock Screen"), LockHelpRegion(), QStringLiteral("hardware-lcd-lock"));
    heading(mLockHeading);
    mLockTypeLabel = new QLabel(QStringLiteral("Type:"), this);
    mLockTypeMenu = new SuperPopupMenu(this);
    mLockTypeMenu->setObjectName(QStringLiteral("LockTypeMenu"));
    // The lock type handler relies on these positions: 0 puts the built-in picture in the well, 1
    // brings back the user's, and a new picture in the well selects 1.
    mLockTypeMenu->setItemList(QStringLiteral("0|Default Image\r1|User Image"));
    mLockTypeMenu->BuildMenu(mLockTypeMenu->itemList());
    mLockTypeMenu->setFixedWidth(160);
    mLockTypeLabel->setBuddy(mLockTypeMenu);
    addRow(mLockTypeLabel, Row({ mLockTypeMenu }));

    // The picture row is a widget with a layout of its own rather than a plain grid row, so that
    // its label, well and help region can be hidden together. That is why the three are children
    // of the band and not of the page.
    mLockImageCollapseGroup = new CollapseGroup(this);
    mLockImageCollapseGroup->setObjectName(QStringLiteral("LockImageCollapseGroup"));
    auto *band = new QHBoxLayout(mLockImageCollapseGroup);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(8);
    mLockImageLabel = new QLabel(QStringLiteral("Image:"), mLockImageCollapseGroup);
    mLockImageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LockImageHelpRegion()->setParent(mLockImageCollapseGroup);
    LockImageHelpRegion()->setControl(mLockImageLabel);
    LockImageHelpRegion()->setUri(QStringLiteral("hardware-lcd-image"));
    mLockImageWell = new MVHomeImageWell(mLockImageCollapseGroup);
    mLockImageWell->setObjectName(QStringLiteral("LockImageWell"));
    mLockImageWell->setFixedSize(256, 74);
    band->addWidget(mLockImageLabel);
    band->addWidget(mLockImageWell);
    band->addStretch(1);
    // The image label does not pass through addRow, so it is added here by hand. The band's
    // spacing of 8 equals the grid's, and with the common label width the well lines up with the
    // controls of the other rows.
    rowLabels << mLockImageLabel;
    grid->addWidget(mLockImageCollapseGroup, row++, 1, 1, 2);

    mLockSecurityLabel = new QLabel(QStringLiteral("Security:"), this);
    mButtonsSecurityLabel = nullptr;
    // Creates the check box, PIN mark and PIN field of one access row and stores them in mAccess,
    // but leaves placing them to the caller. The caption must not be null, as its text is read
    // here.
    const auto accessControls = [&](int index, const QString &prefix, const QString &enable, const QString &pin,
                                    QLabel *caption) {
        Access &access = mAccess[size_t(index)];
        access.enable = new SuperCheckbox(enable, this);
        // The two screen rows ask about leaving a screen and the menu rows about opening an item,
        // hence the two endings: "LockExitCheckbox" but "PermMacrosEnabledCheckbox".
        access.enable->setObjectName(prefix + (index <= ButtonsScreenRow ? QStringLiteral("ExitCheckbox")
                                                                         : QStringLiteral("EnabledCheckbox")));
        access.pin = new SuperCheckbox(pin, this);
        access.pin->setObjectName(prefix + QStringLiteral("PINCheckmark"));
        access.field = PINFieldFor(prefix + QStringLiteral("PINField"));
        // No one text names the field: its row's word and what it holds ("Macros PIN").
        const QString rowWord = caption->text().chopped(1);
        access.field->setAccessibleName(rowWord + QStringLiteral(" PIN"));
        access.enable->setCaptionLabel(caption);
    };
    accessControls(LockRow, QStringLiteral("Lock"), QStringLiteral("Allow Exit"), QStringLiteral("Exit PIN:"),
                   mLockSecurityLabel);
    // Both screen rows have the caption "Security:", from which the helper made "Security PIN" for
    // each. The name set here, after the helper has run, tells the two apart; the buttons screen
    // row does the same.
    mAccess[LockRow].field->setAccessibleName(QStringLiteral("Lock screen exit PIN"));
    addRow(mLockSecurityLabel, Row({ mAccess[LockRow].enable, mAccess[LockRow].pin, mAccess[LockRow].field }));

    // ---- Buttons Screen
    mButtonsHeading = Heading(QStringLiteral("Buttons Screen"), ButtonsHelpRegion(),
                              QStringLiteral("hardware-lcd-buttons"));
    heading(mButtonsHeading);
    mButtonsSecurityLabel = new QLabel(QStringLiteral("Security:"), this);
    accessControls(ButtonsScreenRow, QStringLiteral("Buttons"), QStringLiteral("Allow Exit"),
                   QStringLiteral("Exit PIN:"), mButtonsSecurityLabel);
    mAccess[ButtonsScreenRow].field->setAccessibleName(QStringLiteral("Buttons screen exit PIN"));
    addRow(mButtonsSecurityLabel, Row({ mAccess[ButtonsScreenRow].enable, mAccess[ButtonsScreenRow].pin,
                                        mAccess[ButtonsScreenRow].field }));

    // ---- Main Menu Screen
    mPermHeading = Heading(QStringLiteral("Main Menu Screen"), PermHelpRegion(), QStringLiteral("hardware-lcd-menu"));
    heading(mPermHeading);
    // The five menu rows fill access rows 2 to 6. Unlike the two screen rows, they also keep a
    // thumbnail and a label in their Access entry.
    for (int i = 0; i < 5; ++i) {
        const MenuRow &item = kMenuRows[i];
        const QString prefix = QStringLiteral("Perm") + QLatin1String(item.name);
        const int index = ButtonsRow + i;
        Access &access = mAccess[size_t(index)];
        access.thumbnail = new MVMenuButtonThumbnail(this);
        access.thumbnail->setObjectName(prefix + QStringLiteral("Thumbnail"));
        access.thumbnail->setBorderColor(QColor::fromRgb(item.ring));
        access.thumbnail->setFixedSize(16, 16);
        access.label = new QLabel(QString::fromLatin1(item.label), this);
        access.label->setObjectName(prefix + QStringLiteral("Label"));
        accessControls(index, prefix, QStringLiteral("Enabled"), QStringLiteral("Require PIN:"), access.label);
        auto *caption = new QHBoxLayout;
        caption->setContentsMargins(0, 0, 0, 0);
        caption->setSpacing(8);
        caption->addWidget(access.thumbnail);
        caption->addWidget(access.label, 1);
        // Thumbnail and label share column 1, so they go in as a layout without moving the
        // counter; addRow with a null label then puts the controls beside them and ends the row.
        grid->addLayout(caption, row, 1);
        addRow(nullptr, Row({ access.enable, access.pin, access.field }));
    }

    // ---- Rotating Header Fields
    mHeaderHeading = Heading(QStringLiteral("Rotating Header Fields"), HeaderHelpRegion(),
                             QStringLiteral("hardware-lcd-header"));
    heading(mHeaderHeading);
    const char *const headerLabels[4] = { "Top\rLeft:", "Top\rRight:", "Bottom\rLeft:", "Bottom\rRight:" };
    const char *const headerNames[4] = { "HeaderTL", "HeaderTR", "HeaderBL", "HeaderBR" };
    const char *const headerSpoken[4] = { "Top left header fields", "Top right header fields",
                                          "Bottom left header fields", "Bottom right header fields" };
    // A grid of its own, two positions to a row, each a label with its button to the right.
    // Position 3, bottom right, comes to row 3 / 2 = 1, its label in column 1 * 2 = 2 and its
    // button in column 3. Column 4 stays empty and takes the spare width.
    auto *headers = new QGridLayout;
    headers->setContentsMargins(0, 0, 0, 0);
    headers->setHorizontalSpacing(8);
    headers->setVerticalSpacing(12);
    for (int i = 0; i < 4; ++i) {
        // The carriage return in the caption becomes a newline, at which the label breaks into its
        // two lines.
        auto *label = new QLabel(QString::fromLatin1(headerLabels[i]).replace(QLatin1Char('\r'), QLatin1Char('\n')),
                                 this);
        label->setObjectName(QLatin1String(headerNames[i]) + QStringLiteral("Label"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto *button = new MVHeaderButton(this);
        button->setObjectName(QLatin1String(headerNames[i]) + QStringLiteral("Button"));
        button->setFixedSize(116, 100);
        button->setHeaderMask(0);
        // The two-line label is no buddy of a button: the button says which position it edits.
        button->setAccessibleName(QString::fromLatin1(headerSpoken[i]));
        mHeaderLabels[size_t(i)] = label;
        mHeaderButtons[size_t(i)] = button;
        headers->addWidget(label, i / 2, (i % 2) * 2, Qt::AlignTop);
        headers->addWidget(button, i / 2, (i % 2) * 2 + 1, Qt::AlignTop);
    }
    headers->setColumnMinimumWidth(1, 116);
    headers->setColumnStretch(4, 1);
    grid->addLayout(headers, row++, 1, 1, 2);
    // The counter now names the empty row after the last one. Giving it the stretch sends extra
    // height to the bottom instead of spreading the rows apart.
    grid->setRowStretch(row, 1);

    // One label column for every row, the picture band's included.
    int labelWidth = kLabelColumn;
    for (QLabel *label : rowLabels)
        labelWidth = qMax(labelWidth, label->sizeHint().width());
    // A second pass, because the widest label is known only after the first. The width is never
    // below kLabelColumn, and a longer caption widens the column for all rows.
    for (QLabel *label : rowLabels)
        label->setFixedWidth(labelWidth);
    // The 24 pixels are the thumbnail's 16 and the spacing of 8 before the label: at a column
    // width of 96 the label gets 72, and 16 + 8 + 72 fills the column again. The two screen rows
    // have no label in their entry and are skipped; theirs were sized above.
    for (const Access &access : mAccess)
        if (access.label)
            access.label->setMinimumWidth(labelWidth - 24);

    // Top to bottom, left to right within a row.
    QList<QWidget *> order { mBrightnessSlider, mBrightnessField, mHomeMenu };
    for (int i = 0; i < 3; ++i)
        order << mTimeoutBoxes[size_t(i)] << mTimeoutFields[size_t(i)];
    order << mLockTypeMenu;
    for (const Access &access : mAccess)
        order << access.enable << access.pin << access.field;
    // Each call sets only which widget follows another, so the pairs are linked from first to last
    // to make one chain. A control added to the page needs its place in this list to be reached in
    // reading order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The picture well and its band are left out of the keyboard's path, as are the header buttons
    // below. The casts give the list one element type, which the loop needs.
    for (QWidget *quiet : { static_cast<QWidget *>(mLockImageWell), static_cast<QWidget *>(mLockImageCollapseGroup) })
        quiet->setFocusPolicy(Qt::NoFocus);
    for (MVHeaderButton *button : mHeaderButtons)
        button->setFocusPolicy(Qt::NoFocus);
    // Every control is reachable by its name.
    const QList<QPair<QWidget *, const char *>> named {
        { mGeneralHeading, "GeneralHeading" }, { mBrightnessLabel, "BrightnessLabel" },
        { mBrightnessLabel1, "BrightnessLabel1" }, { mHomeLabel, "HomeLabel" },
        { mTimeoutLabels[0], "ReturnLabel" }, { mTimeoutUnits[0], "ReturnLabel2" },
        { mTimeoutLabels[1], "DimLabel" }, { mTimeoutUnits[1], "DimLabel2" },
        { mTimeoutLabels[2], "OffLabel" }, { mTimeoutUnits[2], "OffLabel2" },
        { mLockHeading, "LockHeading" }, { mLockTypeLabel, "LockTypeLabel" },
        { mLockImageLabel, "LockImageLabel" }, { mLockSecurityLabel, "LockSecurityLabel" },
        { mButtonsHeading, "ButtonsHeading" }, { mButtonsSecurityLabel, "ButtonsSecurityLabel" },
        { mPermHeading, "PermHeading" }, { mHeaderHeading, "HeaderHeading" },
    };
    // The list copied the pointers when it was built, so it has to stand after the creation of
    // every label in it.
    for (const auto &[control, name] : named)
        control->setObjectName(QLatin1String(name));
    // The size hint is read last, when all rows and the common label width are in place. The page
    // is at least 428 wide, or wider if its contents ask for it.
    resize(qMax(428, sizeHint().width()), sizeHint().height());
}

// Does nothing when the band is already in the wanted state, so choosing between the two lock
// types with the band open neither resizes the page nor raises HeightChanged.
void TouchscreenEditorPanel::SetLockImageShown(bool shown)
{
    if (mLockImageCollapseGroup->isCollapsed() == !shown)
        return;
    mLockImageCollapseGroup->setVisible(shown);
    // The page keeps its own height; the container follows it.
    layout()->activate();
    // The layout was activated first so that the hint counts the band's new state; the width is
    // kept and only the height changes.
    resize(width(), sizeHint().height());
    // Raised after the resize, so a listener that reads the page's height gets the new one.
    emit HeightChanged();
}
