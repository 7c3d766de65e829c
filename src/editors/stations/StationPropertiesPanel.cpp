/*
 * Builds the form for one station and keeps it in step with the record in mStation. CopyToFields
 * takes a record and passes it to PopulateUIWithData, which fills the controls and collapses the
 * groups that do not apply to the station's style. Edits go the other way: user signals run
 * handlers that write straight into that record, so there is no second copy to collect. Indicator
 * colours are also sent to the device as a preview, and mOriginalColor holds those that DoRevert
 * sends back. BuildForm has to run first, since the other methods use the controls it creates.
 */
#include "editors/stations/StationPropertiesPanel.h"

#include "common/values/Colors.h"
#include "common/values/Variant.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/WarningIconCanvas.h"
#include "controls/display/WarningListCanvas.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/panels/PanelLabels.h"
#include "editors/PropertyForm.h"
#include "editors/definitions/DefinitionRecords.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "show/records/StationResource.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

using namespace PropertyForm;

namespace {

// Record index of each indicator key (the colour button's rows are in another order).
const char *const kIndicatorKeys[] = { "user1", "user2", "user3", "user4", "on", "off", "mixed", "locked", "recorded" };
// Fills mOriginalColor and the indicator button until a station's own colours are read.
constexpr quint32 kNoColor = 0x000000FF;

// Character 13, the carriage return, separates the rows of a menu list; the button lists in
// ShowType write it as \r.
QString Lines(const QStringList &lines)
{
    return lines.join(QChar(13));
}

// The number before the bar is the row's tag, and "-" is a divider. Tags do not follow the row
// order: Custom is 5 and stands above KPX-204, which is 4. They must match the cases in
// TypeMenu_UserChanged and the table in ShowType.
const QString &TypeRows()
{
    static const QString rows = Lines({ "1|Brevond Button Station", "2|Quarn Button Station", "-", "3|Veyra Touchscreen",
                                        "5|Custom Touchscreen", "-", "4|KPX-204 Interface" });
    return rows;
}

// The rows have no tags, so a row is known by its position from 0. Starting the list at 0 makes
// position and count the same: CountLines(8) has nine rows, and row 3 means 3.
QString CountLines(int highest)
{
    QStringList lines;
    for (int n = 0; n <= highest; ++n)
        lines << QString::number(n);
    return Lines(lines);
}

// An empty list makes a menu without rows, for those whose rows depend on the station and are
// built when one is shown.
SuperPopupMenu *Menu(const QString &items, int width, QWidget *parent)
{
    auto *menu = new SuperPopupMenu(parent);
    menu->setFixedWidth(width);
    if (!items.isEmpty()) {
        menu->setItemList(items);
        menu->BuildMenu(items);
    }
    return menu;
}

// The margins belong to the group's own layout, not to the panel's, so they come and go with the
// group.
QVBoxLayout *Band(CollapseGroup *group)
{
    auto *band = new QVBoxLayout(group);
    band->setContentsMargins(0, 5, 0, 5);
    band->setSpacing(10);
    return band;
}

} // namespace

// The snapshot colours get a defined value before any station is shown. The height is fitted last,
// once the form's rows exist.
StationPropertiesPanel::StationPropertiesPanel(Morvantis *morvantis, QObject *editorWindow, QWidget *parent)
    : QWidget(parent)
    , mMorvantis(morvantis)
    , mEditorWindow(editorWindow)
{
    mOriginalColor.fill(Colors::UInt32ToColor(kNoColor));
    resize(400, 752);
    BuildForm();
    FitHeight(this);
}

StationPropertiesPanel::~StationPropertiesPanel() = default;

// Creates the controls first, then places them, sets the Tab order and connects the handlers last.
// Captions are made along with their controls because the help buttons and the rows further down
// refer to them.
void StationPropertiesPanel::BuildForm()
{
    setFocusPolicy(Qt::NoFocus);
    // ---- Station
    QLabel *stationHeading = PanelLabels::Bold(QStringLiteral("Station"), this);
    mNumberField = PropertyForm::NumberField(this);
    mNumberField->setFixedWidth(48);
    QLabel *numberLabel = Caption(QStringLiteral("Number:"), mNumberField, this);
    mNameField = new SuperTextField(this);
    QLabel *nameLabel = Caption(QStringLiteral("Name:"), mNameField, this);
    // Starts empty; RebuildZoneMenu fills it for the station shown.
    mZoneMenu = Menu(QString(), 150, this);
    QLabel *zoneLabel = Caption(QStringLiteral("Zone:"), mZoneMenu, this);
    mTypeMenu = Menu(TypeRows(), 212, this);
    QLabel *typeLabel = Caption(QStringLiteral("Type:"), mTypeMenu, this);

    // Rows that just some station types need sit in groups of their own, so ShowType and
    // PopulateUIWithData can collapse a whole row with its caption.
    mColorGroup = new CollapseGroup(this);
    mColorMenu = Menu(Lines({ "0|White", "1|Black", "2|Ivory", "3|Almond" }), 212, mColorGroup);
    QLabel *colorLabel = Caption(QStringLiteral("Color:"), mColorMenu, mColorGroup);
    mButtonsGroup = new CollapseGroup(this);
    // Left empty because the choices differ by type: ShowType offers Brevond up to 8 and Quarn up
    // to 6.
    mButtonsMenu = Menu(QString(), 64, mButtonsGroup);
    QLabel *buttonsLabel = Caption(QStringLiteral("Buttons:"), mButtonsMenu, mButtonsGroup);
    mAddressGroup = new CollapseGroup(this);
    QStringList addresses;
    // Rows without tags count from 0, so address 1 is row 0. That is why the handler adds 1 and
    // ShowType takes 1 away.
    for (int n = 1; n <= 64; ++n)
        addresses << QString::number(n);
    mAddressMenu = Menu(Lines(addresses), 64, mAddressGroup);
    QLabel *addressLabel = Caption(QStringLiteral("Address:"), mAddressMenu, mAddressGroup);
    mLocalAddressWarningIcon = new WarningIconCanvas(mAddressGroup);
    mLocalAddressWarningIcon->setToolTip(QStringLiteral("Another station has this address."));
    mLocalAddressWarningIcon->setShow(false);
    QStringList hubs { "0|Any", "-" };
    // Both markers take the same number, giving "5|5". The tag is needed here because "Any" and
    // the divider come first, so a row's position is not its hub number.
    for (int n = 1; n <= 32; ++n)
        hubs << QStringLiteral("%1|%1").arg(n);
    mHubIDMenu = Menu(Lines(hubs), 64, mAddressGroup);
    // A plain label tied by setBuddy, as this caption stands in the middle of the address row
    // rather than at its start.
    auto *hubLabel = new QLabel(QStringLiteral("Hub ID:"), mAddressGroup);
    hubLabel->setBuddy(mHubIDMenu);

    // ---- Appearance
    QLabel *appearanceHeading = PanelLabels::Bold(QStringLiteral("Appearance"), this);
    mIndicatorColors = IndicatorButton(kNoColor, this);
    QLabel *indicatorLabel = Caption(QStringLiteral("Indicators:"), mIndicatorColors, this);
    mPagesGroup = new CollapseGroup(this);
    mPagesAddButton = new SuperPushButton(QStringLiteral("Add"), mPagesGroup);
    mPagesAddButton->setAutoDefault(false);
    mPagesAddButton->setFixedWidth(72);
    QLabel *pagesLabel = Caption(QStringLiteral("Pages:"), mPagesAddButton, mPagesGroup);

    // ---- Page Layout (one band with its heading)
    mLayoutGroup = new CollapseGroup(this);
    QLabel *layoutHeading = PanelLabels::Bold(QStringLiteral("Page Layout"), mLayoutGroup);
    // Makes the width and height fields alike: digits from 1 to 9999, held to that range while
    // typing. The handlers can therefore store numericValue without a range check of their own.
    auto viewportField = [this] {
        auto *field = new SuperTextField(mLayoutGroup);
        field->allowNumbersOnly = true;
        field->pinMin = 1;
        field->pinMax = 9999;
        field->pinDuringEntry = true;
        field->selectAllOnFocus = true;
        field->setFixedWidth(52);
        return field;
    };
    mViewportWidthField = viewportField();
    mViewportHeightField = viewportField();
    // The height has no caption of its own, just the "x" before it, so a screen reader needs this
    // name.
    mViewportHeightField->setAccessibleName(QStringLiteral("Viewport height"));
    QLabel *viewportLabel = Caption(QStringLiteral("Viewport:"), mViewportWidthField, mLayoutGroup);
    auto *byLabel = new QLabel(QStringLiteral("x"), mLayoutGroup);
    mViewportChooseButton = new SuperPushButton(QStringLiteral("Choose…"), mLayoutGroup);
    mViewportChooseButton->setAutoDefault(false);
    // The tags are the stored scale modes and are listed in another order than their numbers: mode
    // 1, Stretch, comes last. Reordering the rows is harmless to saved stations as long as each
    // keeps its tag.
    mViewportScaleMenu = Menu(Lines({ "0|Do Not Scale", "-", "2|Fit from Center of Screen", "3|Fill from Center of Screen",
                                      "4|Fit from Top Left of Screen", "5|Fill from Top Left of Screen", "-",
                                      "1|Stretch to Screen" }),
                              212, mLayoutGroup);
    QLabel *scaleLabel = Caption(QStringLiteral("Scale:"), mViewportScaleMenu, mLayoutGroup);
    mViewportExtendCheckBox = new SuperCheckbox(QStringLiteral("Extend Background Color to Fill Screen"), mLayoutGroup);

    // ---- Definitions (one band with its heading)
    mResourcesGroup = new CollapseGroup(this);
    QLabel *resourcesHeading = PanelLabels::Bold(QStringLiteral("Definitions"), mResourcesGroup);
    mButtonCountMenu = Menu(CountLines(64), 64, mResourcesGroup);
    QLabel *buttonCountLabel = Caption(QStringLiteral("Buttons:"), mButtonCountMenu, mResourcesGroup);
    mOutputCountMenu = Menu(CountLines(64), 64, mResourcesGroup);
    auto *outputCountLabel = new QLabel(QStringLiteral("Outputs:"), mResourcesGroup);
    outputCountLabel->setBuddy(mOutputCountMenu);
    mContactCountMenu = Menu(CountLines(64), 64, mResourcesGroup);
    QLabel *contactCountLabel = Caption(QStringLiteral("Contacts:"), mContactCountMenu, mResourcesGroup);
    mPortCountMenu = Menu(CountLines(8), 64, mResourcesGroup);
    auto *portCountLabel = new QLabel(QStringLiteral("Ports:"), mResourcesGroup);
    portCountLabel->setBuddy(mPortCountMenu);
    // The second captions of the two count rows get one width, so that the Outputs and Ports menus
    // start at the same place.
    for (QLabel *label : { outputCountLabel, portCountLabel })
        label->setFixedWidth(56);

    // ---- Web Access
    QLabel *webHeading = PanelLabels::Bold(QStringLiteral("Web Access"), this);
    mWebAccessCheckBox = new SuperCheckbox(QStringLiteral("Enabled"), this);
    mURLLinkButton = SpriteButton(QStringLiteral("Link_Sprite"), this);
    mURLLinkButton->setAccessibleName(QStringLiteral("Open station page"));
    // The link and its label stay hidden until ShowWebAccess finds an address; the label's first
    // text is no address.
    mURLLinkButton->setVisible(false);
    mURLLabel = new QLabel(QStringLiteral("station.url"), this);
    QFont linkFont = mURLLabel->font();
    linkFont.setUnderline(true);
    mURLLabel->setFont(linkFont);
    mURLLabel->setForegroundRole(QPalette::Link);
    mURLLabel->setVisible(false);
    mPasswordCheckBox = new SuperCheckbox(QStringLiteral("User/Password"), this);
    mPasswordNameField = new SuperTextField(this);
    mPasswordNameField->setFixedWidth(96);
    mPasswordNameField->setAccessibleName(QStringLiteral("User name"));
    mPasswordLabel = new QLabel(QStringLiteral("/"), this);
    mPasswordKeyField = new SuperTextField(this);
    mPasswordKeyField->setFixedWidth(96);
    mPasswordKeyField->setEchoMode(QLineEdit::Password);
    mPasswordKeyField->setAccessibleName(QStringLiteral("Password"));

    mWarningList = new WarningListCanvas(this);
    mWarningList->setFixedHeight(44);

    // A help button is given the same parent as the caption it explains, so one inside a group is
    // hidden along with that group.
    mHelp << HelpFor(numberLabel, QStringLiteral("station-number"), this)
          << HelpFor(nameLabel, QStringLiteral("station-name"), this)
          << HelpFor(zoneLabel, QStringLiteral("station-zone"), this)
          << HelpFor(typeLabel, QStringLiteral("station-type"), this)
          << HelpFor(colorLabel, QStringLiteral("station-color"), mColorGroup)
          << HelpFor(buttonsLabel, QStringLiteral("station-buttons"), mButtonsGroup)
          << HelpFor(addressLabel, QStringLiteral("station-address"), mAddressGroup)
          << HelpFor(indicatorLabel, QStringLiteral("station-indicator"), this)
          << HelpFor(pagesLabel, QStringLiteral("station-pages"), mPagesGroup)
          << HelpFor(viewportLabel, QStringLiteral("station-viewport"), mLayoutGroup)
          << HelpFor(scaleLabel, QStringLiteral("station-scale"), mLayoutGroup)
          << HelpFor(resourcesHeading, QStringLiteral("station-definitions"), mResourcesGroup)
          << HelpFor(mWebAccessCheckBox, QStringLiteral("station-webaccess"), this)
          << HelpFor(mPasswordCheckBox, QStringLiteral("station-password"), this);

    // ---- layout
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(12, 8, 12, 12);
    main->setSpacing(10);
    main->addWidget(stationHeading);
    auto *numberRow = Row(numberLabel);
    numberRow->addWidget(mNumberField);
    numberRow->addStretch(1);
    main->addLayout(numberRow);
    auto *nameRow = Row(nameLabel);
    nameRow->addWidget(mNameField, 1);
    main->addLayout(nameRow);
    auto *zoneRow = Row(zoneLabel);
    zoneRow->addWidget(mZoneMenu);
    zoneRow->addStretch(1);
    main->addLayout(zoneRow);
    auto *typeRow = Row(typeLabel);
    typeRow->addWidget(mTypeMenu);
    typeRow->addStretch(1);
    main->addLayout(typeRow);
    main->setSpacing(0);
    auto *colorRow = Row(colorLabel);
    colorRow->addWidget(mColorMenu);
    colorRow->addStretch(1);
    Band(mColorGroup)->addLayout(colorRow);
    main->addWidget(mColorGroup);
    auto *buttonsRow = Row(buttonsLabel);
    buttonsRow->addWidget(mButtonsMenu);
    buttonsRow->addStretch(1);
    Band(mButtonsGroup)->addLayout(buttonsRow);
    main->addWidget(mButtonsGroup);
    auto *addressRow = Row(addressLabel);
    addressRow->addWidget(mAddressMenu);
    addressRow->addWidget(mLocalAddressWarningIcon);
    addressRow->addSpacing(8);
    addressRow->addWidget(hubLabel);
    addressRow->addWidget(mHubIDMenu);
    addressRow->addStretch(1);
    Band(mAddressGroup)->addLayout(addressRow);
    main->addWidget(mAddressGroup);
    main->addSpacing(10);
    main->addWidget(appearanceHeading);
    main->addSpacing(10);
    auto *indicatorRow = Row(indicatorLabel);
    indicatorRow->addWidget(mIndicatorColors, 1);
    main->addLayout(indicatorRow);
    auto *pagesRow = Row(pagesLabel);
    pagesRow->addWidget(mPagesAddButton);
    pagesRow->addStretch(1);
    Band(mPagesGroup)->addLayout(pagesRow);
    main->addWidget(mPagesGroup);

    QVBoxLayout *layoutBand = Band(mLayoutGroup);
    layoutBand->addWidget(layoutHeading);
    auto *viewportRow = Row(viewportLabel);
    viewportRow->addWidget(mViewportWidthField);
    viewportRow->addWidget(byLabel);
    viewportRow->addWidget(mViewportHeightField);
    viewportRow->addWidget(mViewportChooseButton);
    viewportRow->addStretch(1);
    layoutBand->addLayout(viewportRow);
    auto *scaleRow = Row(scaleLabel);
    scaleRow->addWidget(mViewportScaleMenu);
    scaleRow->addStretch(1);
    layoutBand->addLayout(scaleRow);
    // A row without a caption of its own, as the check box carries its text.
    auto *extendRow = Row(nullptr);
    extendRow->addWidget(mViewportExtendCheckBox);
    extendRow->addStretch(1);
    layoutBand->addLayout(extendRow);
    main->addWidget(mLayoutGroup);

    QVBoxLayout *resourcesBand = Band(mResourcesGroup);
    resourcesBand->addWidget(resourcesHeading);
    auto *countRow1 = Row(buttonCountLabel);
    countRow1->addWidget(mButtonCountMenu);
    countRow1->addSpacing(20);
    countRow1->addWidget(outputCountLabel);
    countRow1->addWidget(mOutputCountMenu);
    countRow1->addStretch(1);
    resourcesBand->addLayout(countRow1);
    auto *countRow2 = Row(contactCountLabel);
    countRow2->addWidget(mContactCountMenu);
    countRow2->addSpacing(20);
    countRow2->addWidget(portCountLabel);
    countRow2->addWidget(mPortCountMenu);
    countRow2->addStretch(1);
    resourcesBand->addLayout(countRow2);
    main->addWidget(mResourcesGroup);

    main->addSpacing(10);
    main->addWidget(webHeading);
    main->addSpacing(10);
    auto *webRow = Row(nullptr);
    webRow->addWidget(mWebAccessCheckBox);
    webRow->addWidget(mURLLinkButton);
    webRow->addWidget(mURLLabel, 1);
    webRow->addStretch(0);
    main->addLayout(webRow);
    main->addSpacing(10);
    auto *passwordRow = Row(nullptr);
    passwordRow->addWidget(mPasswordCheckBox);
    passwordRow->addWidget(mPasswordNameField);
    passwordRow->addWidget(mPasswordLabel);
    passwordRow->addWidget(mPasswordKeyField);
    passwordRow->addStretch(1);
    main->addLayout(passwordRow);
    main->addSpacing(14);
    auto *footRow = Row(nullptr);
    footRow->addWidget(mWarningList, 1);
    main->addLayout(footRow);
    main->addStretch(1);

    // The order in which Tab visits the controls, row by row from top to bottom. A new control has
    // to be added here at its place on the form, or Tab reaches it out of turn.
    QWidget *const order[] = { mNumberField, mNameField, mZoneMenu, mTypeMenu, mColorMenu, mButtonsMenu,
                               mAddressMenu, mHubIDMenu, mIndicatorColors, mPagesAddButton, mViewportWidthField,
                               mViewportHeightField, mViewportChooseButton, mViewportScaleMenu, mViewportExtendCheckBox, mButtonCountMenu,
                               mOutputCountMenu, mContactCountMenu, mPortCountMenu, mWebAccessCheckBox,
                               mURLLinkButton, mPasswordCheckBox, mPasswordNameField, mPasswordKeyField };
    // The link is a Tab stop that Space presses, as the bar buttons are; a click leaves the focus.
    mURLLinkButton->setFocusPolicy(Qt::TabFocus);
    // setTabOrder links two widgets at a time, so the pairs are joined from first to last to make
    // one chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // ---- handlers: user-only signals, so showing a station reports nothing
    connect(mNumberField, &SuperTextField::TextChanged, this, &StationPropertiesPanel::NumberField_TextChanged);
    connect(mNameField, &SuperTextField::TextChanged, this, &StationPropertiesPanel::NameField_TextChanged);
    connect(mZoneMenu, &SuperPopupMenu::UserChanged, this, &StationPropertiesPanel::ZoneMenu_UserChanged);
    connect(mTypeMenu, &SuperPopupMenu::UserChanged, this, &StationPropertiesPanel::TypeMenu_UserChanged);
    connect(mColorMenu, &SuperPopupMenu::UserChanged, this, &StationPropertiesPanel::ColorMenu_UserChanged);
    connect(mButtonsMenu, &SuperPopupMenu::UserChanged, this, &StationPropertiesPanel::ButtonsMenu_UserChanged);
    connect(mAddressMenu, &SuperPopupMenu::UserChanged, this, &StationPropertiesPanel::AddressMenu_UserChanged);
    connect(mHubIDMenu, &SuperPopupMenu::UserChanged, this, &StationPropertiesPanel::HubIDMenu_UserChanged);
    connect(mIndicatorColors, &ColorPropertyButton::UserChanged, this,
            &StationPropertiesPanel::IndicatorColors_UserChanged);
    connect(mPagesAddButton, &QPushButton::pressed, this, &StationPropertiesPanel::PagesAddButton_Pressed);
    connect(mViewportWidthField, &SuperTextField::TextChanged, this,
            &StationPropertiesPanel::ViewportWidthField_TextChanged);
    connect(mViewportHeightField, &SuperTextField::TextChanged, this,
            &StationPropertiesPanel::ViewportHeightField_TextChanged);
    connect(mViewportChooseButton, &QPushButton::pressed, this, &StationPropertiesPanel::ViewportChooseButton_Pressed);
    connect(mViewportScaleMenu, &SuperPopupMenu::UserChanged, this,
            &StationPropertiesPanel::ViewportScaleMenu_UserChanged);
    connect(mViewportExtendCheckBox, &SuperCheckbox::UserChanged, this,
            &StationPropertiesPanel::ViewportExtendCheckBox_UserChanged);
    connect(mButtonCountMenu, &SuperPopupMenu::UserChanged, this, &StationPropertiesPanel::ButtonCountMenu_UserChanged);
    connect(mOutputCountMenu, &SuperPopupMenu::UserChanged, this, &StationPropertiesPanel::OutputCountMenu_UserChanged);
    connect(mContactCountMenu, &SuperPopupMenu::UserChanged, this,
            &StationPropertiesPanel::ContactCountMenu_UserChanged);
    connect(mPortCountMenu, &SuperPopupMenu::UserChanged, this, &StationPropertiesPanel::PortCountMenu_UserChanged);
    connect(mWebAccessCheckBox, &SuperCheckbox::UserChanged, this,
            &StationPropertiesPanel::WebAccessCheckBox_UserChanged);
    connect(mURLLinkButton, &SuperSpriteButton::Action, this, &StationPropertiesPanel::URLLinkButton_Action);
    // A QLabel has no signal for a mouse press, so the panel watches the label's events and
    // handles the press in eventFilter.
    mURLLabel->installEventFilter(this);
    // Called once here to set the hand cursor; no signal is connected to it.
    URLLabel_Opening();
    connect(mPasswordCheckBox, &SuperCheckbox::UserChanged, this, &StationPropertiesPanel::PasswordCheckBox_UserChanged);
    connect(mPasswordNameField, &SuperTextField::TextChanged, this,
            &StationPropertiesPanel::PasswordNameField_TextChanged);
    connect(mPasswordKeyField, &SuperTextField::TextChanged, this,
            &StationPropertiesPanel::PasswordKeyField_TextChanged);
}

// Handles a press of any mouse button on the link label and passes other events on to QWidget.
bool StationPropertiesPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mURLLabel && event->type() == QEvent::MouseButtonPress) {
        URLLabel_MouseDown();
        // True ends the event here, so the label does not handle the same press again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the resource-view operations

void StationPropertiesPanel::ClearFields()
{
    // Empties and disables the number, name and zone. PopulateUIWithData sets their enabled state
    // anew when a station is shown.
    mNumberField->setEnabled(false);
    mNumberField->setMText(QString());
    mNameField->setEnabled(false);
    mNameField->setMText(QString());
    mZoneMenu->setEnabled(false);
    mZoneMenu->setItemIndex(-1);
}

void StationPropertiesPanel::CopyFromFields(const QVariant &)
{
    // Edits are in the record already.
}

// With refresh false, data holds the record to show. With refresh true, data is ignored and the
// form is filled again from the record already held, which keeps the colour snapshot as it was.
void StationPropertiesPanel::CopyToFields(const QVariant &data, bool refresh)
{
    if (!refresh) {
        auto station = DefinitionRecords::Take<StationResource>(data, "station");
        if (DefinitionRecords::SameRecord(mStation, station)) {
            // For the same record the pointer alone is replaced. The form is not refilled, so text
            // being typed stays, and the colours kept for DoRevert are not overwritten by edited
            // ones.
            mStation = station;
            return;
        }
        mStation = station;
        // Taken when another record arrives, before the user can edit it, so these are the colours
        // to go back to.
        if (mStation)
            for (int i = 0; i < kIndicatorCount; ++i)
                mOriginalColor[size_t(i)] = mStation->colors(i);
    }
    PopulateUIWithData(mStation, refresh);
}

void StationPropertiesPanel::FocusPanel()
{
    mNumberField->setFocus(Qt::OtherFocusReason);
}

// The applied colours become the new starting point, so a later DoRevert goes back to them and not
// to those the station was opened with.
void StationPropertiesPanel::DoApply()
{
    if (!mStation)
        return;
    for (int i = 0; i < kIndicatorCount; ++i)
        mOriginalColor[size_t(i)] = mStation->colors(i);
}

// Undoes the preview on the device and leaves the record alone. It finds the altered colours by
// comparing the record with the snapshot, so it must run while the record still holds the edits;
// afterwards there would be no difference to send.
void StationPropertiesPanel::DoRevert()
{
    if (!mStation)
        return;
    for (int i = 0; i < kIndicatorCount; ++i)
        if (Colors::ColorToUInt32(mStation->colors(i)) != Colors::ColorToUInt32(mOriginalColor[size_t(i)]))
            SendColor(i, mOriginalColor[size_t(i)]);
}

// The index must lie within kIndicatorKeys, whose order is that of the record's colours. Swapping
// two keys would light the wrong indicator.
void StationPropertiesPanel::SendColor(int index, const QColor &color)
{
    // A preview that cannot start leaves the edit in the record only.
    if (mMorvantis)
        mMorvantis->RequestSetStationColor(stationID, -1, QLatin1String(kIndicatorKeys[index]),
                                           Colors::ColorToUInt32(color), nullptr, 0);
}

// ---- showing a station

void StationPropertiesPanel::PopulateUIWithData(const std::shared_ptr<StationResource> &station, bool refill)
{
    if (!station)
        return;
    // Station 0 is the controller's own and keeps its number.
    mNumberField->setEnabled(station->resID != 0);
    // The number as typed while it reads as the pending one ("007", digits
    // past any number, an emptied field).
    PropertyForm::ShowNumber(mNumberField, *station);
    mNameField->setEnabled(true);
    mNameField->setMText(station->name());
    RebuildZoneMenu();
    ShowType();

    // The colours are written straight into the button's list, so update() is needed to have it
    // painted again.
    for (int i = 0; i < kIndicatorCount; ++i)
        mIndicatorColors->propertyColors[i] = station->colors(i);
    mIndicatorColors->update();

    const QString style = station->style();
    auto is = [&style](const char *name) { return style.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    // The Add button is offered to a saved station that has no pages yet; a KPX-204 does not get
    // it.
    mPagesGroup->Collapse(station->hasPages() || newResource || is("KPX-204"));
    mViewportChooseButton->setVisible(is("Custom"));
    // Page layout is shown for the same two styles that StationFolder::StyleIsPaged accepts.
    mLayoutGroup->Collapse(!(is("Veyra") || is("Custom")));
    // A refill leaves a size field that already holds the stored size as it is:
    // an emptied field (stored as 1) stays empty while it is edited.
    for (const auto &[field, size] : { std::pair { mViewportWidthField, station->viewportWidth() },
                                       std::pair { mViewportHeightField, station->viewportHeight() } }) {
        if (!refill || field->numericValue() != size)
            field->setNumericValue(size);
        field->StoreTextChanges();
    }
    // A Veyra shows its size but does not let it be edited; ApplyStyleDefaults gives that style
    // 640 by 400.
    mViewportWidthField->setEnabled(!is("Veyra"));
    mViewportHeightField->setEnabled(!is("Veyra"));
    const qint64 scale = station->viewportScaleMode();
    mViewportScaleMenu->setItemIndex(scale);
    // Modes 0, 2 and 4 (no scaling and the two Fit modes) can leave part of the screen uncovered,
    // so there is something to extend into. Stretch and the Fill modes cover it.
    const bool extendable = scale == 0 || scale == 2 || scale == 4;
    mViewportExtendCheckBox->setEnabled(extendable);
    // In the other modes the box is shown unticked, but the record keeps its setting, and it
    // returns with a mode that allows it.
    mViewportExtendCheckBox->setSelected(extendable && station->viewportExtendBackground());

    // The counts can be edited here for station 0 alone. For other stations the group is collapsed
    // and its menus are not filled, so they may hold values from an earlier station.
    if (station->resID == 0) {
        mButtonCountMenu->setItemIndex(station->buttons());
        mContactCountMenu->setItemIndex(station->contacts());
        mOutputCountMenu->setItemIndex(station->outputs());
        mPortCountMenu->setItemIndex(station->ports());
        mResourcesGroup->Collapse(false);
    } else {
        mResourcesGroup->Collapse(true);
    }
    ShowWebAccess();
    mLocalAddressWarningIcon->setShow(station->conflictWarning);
    // Comes last, as the height depends on which groups were collapsed above.
    FitHeight(this);
}

// Builds the rows anew for the station shown, since both the editor's zone list and the station's
// own zone may differ from the last time. Needs a station in mStation.
void StationPropertiesPanel::RebuildZoneMenu()
{
    QStringList lines { QStringLiteral("0|None") };
    // Without a host the zone list is empty, and the menu still offers None.
    EditorHost *host = EditorHostOf(mEditorWindow);
    const QStringList zones = host ? host->zoneList() : QStringList();
    const QString zone = mStation->zone();
    qint64 selected = DefinitionRecords::AppendZoneRows(lines, zones, zone, true);
    if (selected == DefinitionRecords::kNoZone) {
        // "-" is no special zone for a station.
        lines << QStringLiteral("-") << QStringLiteral("-2|???: %1").arg(zone);
        selected = kUnknownZone;
    }
    mZoneMenu->setEnabled(true);
    mZoneMenu->setItemList(Lines(lines));
    mZoneMenu->BuildMenu(mZoneMenu->itemList());
    // Selected after the rows are built, so the tag has a row to match.
    mZoneMenu->setItemIndex(selected);
}

// Shows the type menu and the rows that go with the type. It reads mStation without a check, so it
// is called after PopulateUIWithData has found a station.
void StationPropertiesPanel::ShowType()
{
    const StationResource &station = *mStation;
    // Driver 0 is shown as one fixed row in a disabled menu, so the user cannot turn it into
    // another type. The colour, buttons and address rows do not apply to it.
    if (station.driverID() == 0) {
        // Put in place without a user change; the list too, as the menu
        // builds its rows from it when it opens.
        mTypeMenu->setItemList(QStringLiteral("0|Built-In"));
        mTypeMenu->BuildMenu(mTypeMenu->itemList());
        mTypeMenu->setItemIndex(0);
        mTypeMenu->setEnabled(false);
        mColorGroup->Collapse(true);
        mButtonsGroup->Collapse(true);
        mAddressGroup->Collapse(true);
        return;
    }
    mTypeMenu->setEnabled(true);
    // The full list is put back each time, because a built-in station shown earlier replaced it
    // with its single row.
    mTypeMenu->setItemList(TypeRows());
    mTypeMenu->BuildMenu(TypeRows());
    const QString style = station.style();
    // One row per style: its name, its tag in the type menu, its button choices and whether it has
    // an address.
    struct Kind
    {
        const char *style;
        qint64 type;
        const char *buttons; // empty: no colour or buttons rows
        bool address;
    };
    // Brevond goes from 4 straight to 8, so its rows need tags: the fifth row stands for 8. The
    // highest choices, 8 and 6, are also the caps in TypeMenu_UserChanged.
    static const Kind kinds[] = { { "Brevond", 1, "1|1\r2|2\r3|3\r4|4\r8|8", true },
                                  { "Quarn", 2, "1|1\r2|2\r3|3\r4|4\r5|5\r6|6", true },
                                  { "Veyra", 3, "", false },
                                  { "Custom", 5, "", false },
                                  { "KPX-204", 4, "", true } };
    for (const Kind &kind : kinds) {
        if (style.compare(QLatin1String(kind.style), Qt::CaseInsensitive) != 0)
            continue;
        mTypeMenu->setItemIndex(kind.type);
        // Looks at the first character: an empty string begins with its terminator, 0.
        const bool buttons = *kind.buttons != 0;
        if (buttons) {
            mColorMenu->setItemIndex(station.colorID());
            mButtonsMenu->BuildMenu(QString::fromLatin1(kind.buttons));
            mButtonsMenu->setItemIndex(station.buttons());
        }
        // The menus are set just for styles that show the row; for the others it is collapsed
        // below.
        if (kind.address) {
            mAddressMenu->setItemIndex(station.station() - 1);
            mHubIDMenu->setItemIndex(station.hubID());
        }
        mColorGroup->Collapse(!buttons);
        mButtonsGroup->Collapse(!buttons);
        mAddressGroup->Collapse(!kind.address);
        return;
    }
    mTypeMenu->setItemIndex(-1);
}

// Shows the access settings and, where the station's page can be reached, its link. Like ShowType
// it needs a station in mStation.
void StationPropertiesPanel::ShowWebAccess()
{
    const StationResource &station = *mStation;
    const bool web = station.webAccess();
    mWebAccessCheckBox->setChecked(web);
    // There is no stored flag for the password box; it follows from the values. Access on with a
    // user name and an empty password ticks it, and access off unticks it even if both are stored.
    const bool password = web && (!station.userName().isEmpty() || !station.password().isEmpty());
    mPasswordCheckBox->setEnabled(web);
    mPasswordCheckBox->setSelected(password);
    mPasswordNameField->setEnabled(password);
    mPasswordKeyField->setEnabled(password);
    // The "/" dims with the fields it joins.
    mPasswordLabel->setEnabled(password);
    // With access off the fields are shown empty, while the stored name and password stay in the
    // record.
    mPasswordNameField->setMText(password ? station.userName() : QString());
    mPasswordKeyField->setMText(password ? station.password() : QString());

    EditorHost *host = EditorHostOf(mEditorWindow);
    // A link needs a real device, an active editor and web access together. A missing device or
    // host counts as not reachable.
    const bool reachable = mMorvantis && mMorvantis->isRealDevice && host && host->isActive() && web;
    // The test of reachable comes first, so mMorvantis is known to be set when its address is
    // read.
    const QString address = reachable && mMorvantis->ipAddress ? Variant::ToString(mMorvantis->ipAddress->value())
                                                               : QString();
    // No address, no link: "http:///station/3" would open nothing.
    const bool live = !address.isEmpty();
    if (live)
        mURLLabel->setText(QStringLiteral("http://%1/station/%2").arg(address).arg(station.resID));
    mURLLabel->setVisible(live);
    mURLLinkButton->setVisible(live);
}
