// The settings pane's four placards. Each placard stacks zones of its designed
// heights; the zones that do not always apply are CollapseGroup bands, so
// hiding one closes its gap and the placards below follow through the layout.
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"

#include "controls/CaptionLabel.h"
#include "controls/MenuLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/containers/FittingRow.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/display/SuperSeparator.h"
#include "navigator/inspectors/InspectorHost.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <array>
#include <limits>
#include <type_traits>

namespace {

// Gaps of the design: caption to field, between columns, between a radio
// group's buttons.
constexpr int kCaptionGap = 2;
// Used by AddressColumns. Three fields take 3 x 120 + 2 x 32 = 424 pixels, which fits the 472 left
// of the 536-pixel pane after the margins of the pane (2 x 12) and of the placard (2 x 20).
constexpr int kColumnGap = 32;
// Also the default spacing of Row and the gap between the two columns of MenuColumns.
constexpr int kButtonGap = 12;
constexpr int kFieldWidth = 120;
// Stacked in a narrow pane: between buttons, and between a caption's columns.
constexpr int kStackedGap = 4;
// Larger than kCaptionGap, so that in a stacked row a caption still reads as belonging to the
// field below it and not to the one above.
constexpr int kStackedColumnGap = 8;

// A caption or a value shown is what a reader reads: a label is only described,
// and a button is named only where its caption alone does not say what it is.
template<class Control> Control *Named(Control *control, const char *objectName, const QString &accessible)
{
    // The choice of branch is made at compile time because text() does not exist on every widget:
    // the branches that call it are not instantiated for types such as a band or a separator.
    control->setObjectName(QLatin1String(objectName));
    if constexpr (std::is_base_of_v<QLabel, Control>) {
        // The texts are compared once, when the control is made; a later setText does not come
        // back here. The IGMP explanation, for example, is a long text described as "About the
        // IGMP Querier", while a heading passes the same string twice and gets no description.
        if (accessible != control->text())
            control->setAccessibleDescription(accessible);
    } else if constexpr (std::is_base_of_v<QAbstractButton, Control>) {
        if (accessible != control->text())
            control->setAccessibleName(accessible);
    } else {
        // Other widgets have no text to compare with, so the name is always set.
        control->setAccessibleName(accessible);
    }
    // Returns the pointer with its concrete type, so a control can be created, named and stored in
    // its record in one expression.
    return control;
}

QLabel *Heading(const QString &text, const char *objectName, QWidget *parent)
{
    // The text is passed as the accessible string too, which makes Named leave the description
    // empty.
    auto *label = Named(new QLabel(text, parent), objectName, text);
    // font() gives read-only access, so a copy is changed and set back; family and size stay as
    // inherited.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A caption above its field, in the small system font (the application font at 10 points).
CaptionLabel *Caption(const QString &text, const char *objectName, QWidget *parent)
{
    auto *label = Named(new CaptionLabel(text, parent), objectName, text);
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    return label;
}

// A free text field: every input switch off, the value controller decides what is accepted.
SuperTextField *Field(const QString &text, const char *objectName, const QString &accessible, QWidget *parent)
{
    auto *field = Named(new SuperTextField(parent), objectName, accessible);
    // The whole qint32 range, so the field's own limits do not narrow what may be typed.
    field->pinMin = std::numeric_limits<qint32>::min();
    field->pinMax = std::numeric_limits<qint32>::max();
    field->setMText(text);
    return field;
}

// Makes a button that stands for one value of a setting. The button joins the group here, but the
// caller still has to put it in a row, as the group does no layout.
SuperRadioButton *Radio(const QString &text, qint64 value, int width, const char *objectName,
                        const QString &accessible, SuperRadioGroup *group, QWidget *parent)
{
    auto *button = Named(new SuperRadioButton(text, parent), objectName, accessible);
    // This is the raw value of the setting, not a position. ValueUpdated sets a group to the
    // controller's number, so a button's value must match what the device uses.
    button->selectedValue = value;
    // A minimum, not a fixed width: a wider platform font can still enlarge the button.
    button->setMinimumWidth(width);
    group->addButton(button);
    return button;
}

// Each row of items is "value|caption", and rows are joined by Lines. An empty string leaves the
// menu without rows, to be built later, as the time zone menus are. Naming goes through MenuLabel,
// not Named, because MenuColumns may later replace the name by the visible caption.
SuperPopupMenu *Menu(const QString &items, const char *objectName, const QString &accessible, QWidget *parent)
{
    auto *menu = new SuperPopupMenu(parent);
    menu->setObjectName(QLatin1String(objectName));
    MenuLabel::Name(menu, accessible);
    // Built now, so that a value pushed before the menu first shows finds its row.
    if (!items.isEmpty())
        menu->BuildMenu(items);
    return menu;
}

// The height is fixed so that the line does not take part in sharing out spare height in its zone.
SuperSeparator *Separator(const char *objectName, QWidget *parent)
{
    auto *separator = Named(new SuperSeparator(parent), objectName, QStringLiteral("Separator"));
    separator->setFixedHeight(2);
    return separator;
}

// One stretch of a placard's height: at least its designed height, its
// contents from top down.
QVBoxLayout *Zone(QWidget *zone, int height, int top)
{
    // A minimum, so the zone can grow when a row stacks or a font is taller; a fixed height would
    // cut the contents off. The widget must not have a layout yet, since Qt refuses a second one.
    // Spacing is zero, so every gap inside a zone is an explicit addSpacing.
    zone->setMinimumHeight(height);
    auto *layout = new QVBoxLayout(zone);
    layout->setContentsMargins(0, top, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Radio groups are not widgets: the buttons carry the accessible names.
SuperRadioGroup *Group(const char *objectName, QObject *parent)
{
    // The parent is the pane and not the zone holding the buttons, so the group lives as long as
    // the pane.
    auto *group = new SuperRadioGroup(parent);
    group->setObjectName(QLatin1String(objectName));
    return group;
}

// A stretch of a placard that can be hidden. It comes without a layout; the caller gives it one,
// usually through Zone.
CollapseGroup *Band(const char *objectName, const QString &accessible, QWidget *placard)
{
    return Named(new CollapseGroup(placard), objectName, accessible);
}

// The counterpart of Band for a stretch that is always shown, so no accessible name or object name
// is given.
QWidget *PlainZone(QWidget *placard)
{
    return new QWidget(placard);
}

// The zones inside are stacked without gaps and carry their own top margins; only the bottom
// margin differs between placards. The layout is installed here, so callers add to it through
// PlacardLayout and do not create another.
RoundedPlacard *Placard(const char *objectName, const QString &accessible, int bottom, QWidget *parent)
{
    auto *placard = Named(new RoundedPlacard(parent), objectName, accessible);
    auto *layout = new QVBoxLayout(placard);
    layout->setContentsMargins(20, 0, 20, bottom);
    layout->setSpacing(0);
    return placard;
}

QVBoxLayout *PlacardLayout(QWidget *placard)
{
    // The cast is unchecked and relies on the widget coming from Placard, which always installs a
    // QVBoxLayout.
    return static_cast<QVBoxLayout *>(placard->layout());
}

// A row of controls side by side, left-aligned, that stacks them in a pane
// too narrow for them (an 800 x 600 screen): the page then grows down, never
// past the pane's width. Controls added to it keep their place in the tab
// order, which is the order they were made in.
FittingRow *Row(QVBoxLayout *column, QWidget *parent, int spacing = kButtonGap, int stacked = kStackedGap)
{
    // The returned row is already in the column; its row() is the box layout the callers add their
    // controls to.
    FittingRow *row = InspectorPane::StackingRow(parent, spacing, stacked);
    column->addWidget(row);
    return row;
}

// A caption above its control, as one column of a row.
QWidget *Column(CaptionLabel *caption, QWidget *control, QWidget *parent)
{
    // Adding the caption and the control to this layout makes the column their parent, so the zone
    // they were created in is only their first parent. Hiding or moving the column then takes both
    // along.
    auto *column = new QWidget(parent);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(kCaptionGap);
    stack->addWidget(caption);
    stack->addWidget(control);
    return column;
}

// Caption above field, one column each, 120-pixel fields 32 apart.
void AddressColumns(QVBoxLayout *zone, const QList<std::pair<CaptionLabel *, SuperTextField *>> &columns,
                    QWidget *parent)
{
    // With two columns the row needs 2 x 120 + 32 = 272 pixels, with three 424, before it has to
    // stack.
    QBoxLayout *row = Row(zone, parent, kColumnGap, kStackedColumnGap)->row();
    for (const auto &[caption, field] : columns) {
        field->setFixedWidth(kFieldWidth);
        row->addWidget(Column(caption, field, parent));
    }
    // Takes the spare width, so the columns stay at the left and the gaps between them do not
    // widen.
    row->addStretch(1);
}

// Two columns of caption and menu: one of a fixed width (leftWidth, or
// -leftWidth for the right one), the other widening.
void MenuColumns(QVBoxLayout *zone, CaptionLabel *leftCaption, QWidget *left, CaptionLabel *rightCaption,
                 QWidget *right, int leftWidth, QWidget *parent)
{
    // The sign of leftWidth says which side is fixed. With 172 the left control is 172 wide and
    // the right one takes the rest: 472 - 172 - 12 = 288 pixels in a pane of the designed width.
    // With -117 the right control is 117 wide and the left one widens to 343. Zero is not a usable
    // value: it would take the second branch and fix the right control at no width.
    QBoxLayout *row = Row(zone, parent, kButtonGap, kStackedColumnGap)->row();
    if (leftWidth > 0)
        left->setFixedWidth(leftWidth);
    else
        right->setFixedWidth(-leftWidth);
    // A caption that says a menu's name is what names it for readers.
    for (const auto &[caption, control] :
         { std::pair { leftCaption, left }, std::pair { rightCaption, right } })
        if (auto *menu = qobject_cast<QComboBox *>(control))
            MenuLabel::ByCaptionIfSame(caption, menu);
    // The stretch factors repeat the choice made above: 0 keeps the fixed column at its size, 1
    // hands the remaining width to the other. Both tests of leftWidth must agree, or the spare
    // width goes to the column that cannot use it.
    row->addWidget(Column(leftCaption, left, parent), leftWidth > 0 ? 0 : 1);
    row->addWidget(Column(rightCaption, right, parent), leftWidth > 0 ? 1 : 0);
}

QString Lines(const QStringList &lines)
{
    // Character 13, a carriage return, is the row separator of the strings handed to BuildMenu.
    return lines.join(QChar(13));
}

} // namespace

// Makes the placards from top to bottom, which also fixes the tab order, since Qt's default focus
// order is the order of creation. The constructor calls this before it follows the layout's
// height, and binding relies on every control being there.
void MorvantisSettingsInspector::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    // There is no bottom margin because the advanced band carries the 12 pixels below itself, and
    // they disappear when it is hidden.
    layout->setContentsMargins(12, 12, 12, 0);
    layout->setSpacing(12);
    CreateNamePlacard();
    CreateIPPlacard();
    CreateDatePlacard();
    CreateAdvancedPlacard();
    layout->addWidget(mName.DevicePlacard);
    layout->addWidget(mIP.IPPlacard);
    layout->addWidget(mDate.DatePlacard);
    // The band is added and not the placard inside it, so hiding the band removes the whole
    // section.
    layout->addWidget(mAdvanced.AdvancedGroup);
    // The pane keeps its designed height even when bands are hidden; the stretch takes the spare
    // height so the placards do not grow to fill it.
    layout->addStretch(1);
}

// A single zone of 68 pixels: 12 on top, then caption, gap and field, with the stretch taking what
// is left so that the field stays directly under its caption.
void MorvantisSettingsInspector::CreateNamePlacard()
{
    MorvantisSettingsNameControls &c = mName;
    c.DevicePlacard = Placard("DevicePlacard", QStringLiteral("Name"), 0, this);
    QWidget *zone = PlainZone(c.DevicePlacard);
    QVBoxLayout *rows = Zone(zone, 68, 12);
    c.DeviceNameLabel = Caption(QStringLiteral("Name"), "DeviceNameLabel", zone);
    c.DeviceNameField = Field(QString(), "DeviceNameField", QStringLiteral("Name"), zone);
    rows->addWidget(c.DeviceNameLabel);
    rows->addSpacing(kCaptionGap);
    rows->addWidget(c.DeviceNameField);
    rows->addStretch(1);
    PlacardLayout(c.DevicePlacard)->addWidget(zone);
}

// Stacks heading, interface mode, LAN A, its addresses, LAN B and its addresses. With everything
// shown the designed heights add up to 44 + 62 + 44 + 52 + 2 + 63 + 2 + 52 + 7 = 328 pixels. Which
// bands are shown is decided later, by UpdateIPCollapseGroups.
void MorvantisSettingsInspector::CreateIPPlacard()
{
    MorvantisSettingsIPControls &c = mIP;
    c.IPPlacard = Placard("IPPlacard", QStringLiteral("IP Settings"), 7, this);
    QVBoxLayout *placard = PlacardLayout(c.IPPlacard);
    // The longest form of a dotted address, 15 characters, as initial text; binding pushes the
    // controller's values over it.
    const QString anyAddress = QStringLiteral("255.255.255.255");

    QWidget *heading = PlainZone(c.IPPlacard);
    c.IPSettingsLabel = Heading(QStringLiteral("IP Settings"), "IPSettingsLabel", heading);
    // No stretch follows, so the label fills the 32 pixels below the top margin and its text is
    // centred in them.
    Zone(heading, 44, 12)->addWidget(c.IPSettingsLabel);
    placard->addWidget(heading);

    c.IPModeGroup = Band("IPModeGroup", QStringLiteral("IP Mode"), c.IPPlacard);
    {
        QVBoxLayout *rows = Zone(c.IPModeGroup, 62, 0);
        c.IPModeLabel = Caption(QStringLiteral("IP Mode"), "IPModeLabel", c.IPModeGroup);
        c.IPModeRadioGroup = Group("IPModeRadioGroup", this);
        // The values 1 and 2 are interface counts: the group is linked to interfaceCount, and
        // UpdateIPCollapseGroups treats 1 as a single LAN.
        c.IPModeSingleButton = Radio(QStringLiteral("Single-LAN"), 1, 100, "IPModeSingleButton",
                                     QStringLiteral("Single-LAN"), c.IPModeRadioGroup, c.IPModeGroup);
        c.IPModeDualButton = Radio(QStringLiteral("Dual-LAN"), 2, 103, "IPModeDualButton",
                                   QStringLiteral("Dual-LAN"), c.IPModeRadioGroup, c.IPModeGroup);
        // A starting state for an unbound pane; the pushed setting replaces it. The same holds for
        // the other preselected buttons.
        c.IPModeDualButton->setSelected(true);
        c.IPSeparator1 = Separator("IPSeparator1", c.IPModeGroup);
        rows->addWidget(c.IPModeLabel);
        rows->addSpacing(kCaptionGap);
        QBoxLayout *buttons = Row(rows, c.IPModeGroup)->row();
        buttons->addWidget(c.IPModeSingleButton);
        buttons->addWidget(c.IPModeDualButton);
        buttons->addStretch(1);
        rows->addStretch(1);
        // Placed after the stretch, the line stays 10 pixels above the band's lower edge however
        // tall the band grows. Being inside the band, it is hidden along with the mode buttons.
        rows->addWidget(c.IPSeparator1);
        rows->addSpacing(10);
    }
    placard->addWidget(c.IPModeGroup);

    // LAN A exists on every controller, so this is a plain zone. Its caption still changes: with a
    // single interface UpdateIPCollapseGroups shortens it to "Configuration".
    QWidget *lanA = PlainZone(c.IPPlacard);
    {
        QVBoxLayout *rows = Zone(lanA, 44, 1);
        c.IPLANALabel = Caption(QStringLiteral("LAN A Configuration"), "IPLANALabel", lanA);
        c.IPLANARadioGroup = Group("IPLANARadioGroup", this);
        // Both LANs show the same button texts, so the accessible name adds which LAN is meant.
        // The value 1 is DHCP and 0 static; a 0 is what opens the address band.
        c.IPLANADHCPButton = Radio(QStringLiteral("DHCP"), 1, 68, "IPLANADHCPButton",
                                   QStringLiteral("LAN A DHCP"), c.IPLANARadioGroup, lanA);
        c.IPLANAStaticButton = Radio(QStringLiteral("Static"), 0, 80, "IPLANAStaticButton",
                                     QStringLiteral("LAN A Static"), c.IPLANARadioGroup, lanA);
        c.IPLANAStaticButton->setSelected(true);
        rows->addWidget(c.IPLANALabel);
        rows->addSpacing(kCaptionGap);
        QBoxLayout *buttons = Row(rows, lanA)->row();
        buttons->addWidget(c.IPLANADHCPButton);
        buttons->addWidget(c.IPLANAStaticButton);
        buttons->addStretch(1);
        rows->addStretch(1);
    }
    placard->addWidget(lanA);

    // Shown for a static configuration, and also while the address, mask or gateway is not known.
    // The gateway has its one field here; LAN B's band has none.
    c.IPLANAStaticGroup = Band("IPLANAStaticGroup", QStringLiteral("LAN A Addresses"), c.IPPlacard);
    {
        QVBoxLayout *rows = Zone(c.IPLANAStaticGroup, 52, 7);
        QWidget *g = c.IPLANAStaticGroup;
        c.IPLANAAddressLabel = Caption(QStringLiteral("IP Address"), "IPLANAAddressLabel", g);
        c.IPLANASubnetLabel = Caption(QStringLiteral("Subnet Mask"), "IPLANASubnetLabel", g);
        c.GatewayLabel = Caption(QStringLiteral("Gateway"), "GatewayLabel", g);
        c.IPLANAAddressField = Field(anyAddress, "IPLANAAddressField", QStringLiteral("LAN A IP Address"), g);
        c.IPLANASubnetField = Field(anyAddress, "IPLANASubnetField", QStringLiteral("LAN A Subnet Mask"), g);
        c.GatewayField = Field(anyAddress, "GatewayField", QStringLiteral("Gateway"), g);
        AddressColumns(rows,
                       { { c.IPLANAAddressLabel, c.IPLANAAddressField },
                         { c.IPLANASubnetLabel, c.IPLANASubnetField },
                         { c.GatewayLabel, c.GatewayField } },
                       g);
        rows->addStretch(1);
    }
    placard->addWidget(c.IPLANAStaticGroup);
    // This gap belongs to the placard, not to the band above, so it remains when the addresses are
    // hidden.
    placard->addSpacing(2);

    // Holds the separator and the DHCP or static choice, so both go when a single interface is in
    // use. The address fields have a band of their own below, because they can be hidden while
    // this one is shown.
    c.IPLANBMainGroup = Band("IPLANBMainGroup", QStringLiteral("LAN B"), c.IPPlacard);
    {
        QWidget *g = c.IPLANBMainGroup;
        QVBoxLayout *rows = Zone(g, 63, 5);
        c.IPSeparator2 = Separator("IPSeparator2", g);
        c.IPLANBLabel = Caption(QStringLiteral("LAN B Configuration"), "IPLANBLabel", g);
        c.IPLANBRadioGroup = Group("IPLANBRadioGroup", this);
        c.IPLANBDHCPButton = Radio(QStringLiteral("DHCP"), 1, 68, "IPLANBDHCPButton",
                                   QStringLiteral("LAN B DHCP"), c.IPLANBRadioGroup, g);
        c.IPLANBStaticButton = Radio(QStringLiteral("Static"), 0, 80, "IPLANBStaticButton",
                                     QStringLiteral("LAN B Static"), c.IPLANBRadioGroup, g);
        c.IPLANBStaticButton->setSelected(true);
        rows->addWidget(c.IPSeparator2);
        rows->addSpacing(11);
        rows->addWidget(c.IPLANBLabel);
        rows->addSpacing(kCaptionGap);
        QBoxLayout *buttons = Row(rows, g)->row();
        buttons->addWidget(c.IPLANBDHCPButton);
        buttons->addWidget(c.IPLANBStaticButton);
        buttons->addStretch(1);
        rows->addStretch(1);
    }
    placard->addWidget(c.IPLANBMainGroup);
    placard->addSpacing(2);

    // Needs two things to be shown: more than a single interface, and either a static
    // configuration or an address or mask not known.
    c.IPLANBStaticGroup = Band("IPLANBStaticGroup", QStringLiteral("LAN B Addresses"), c.IPPlacard);
    {
        QWidget *g = c.IPLANBStaticGroup;
        QVBoxLayout *rows = Zone(g, 52, 3);
        c.IPLANBAddressLabel = Caption(QStringLiteral("IP Address"), "IPLANBAddressLabel", g);
        c.IPLANBSubnetLabel = Caption(QStringLiteral("Subnet Mask"), "IPLANBSubnetLabel", g);
        c.IPLANBAddressField = Field(anyAddress, "IPLANBAddressField", QStringLiteral("LAN B IP Address"), g);
        c.IPLANBSubnetField = Field(anyAddress, "IPLANBSubnetField", QStringLiteral("LAN B Subnet Mask"), g);
        AddressColumns(
            rows,
            { { c.IPLANBAddressLabel, c.IPLANBAddressField }, { c.IPLANBSubnetLabel, c.IPLANBSubnetField } },
            g);
        rows->addStretch(1);
    }
    placard->addWidget(c.IPLANBStaticGroup);
}

// Builds every band for all cases; SetUpDateSection and the time handlers then choose. By the
// designed heights, a first-generation controller shows 44 + 49 + 4 = 97 pixels, one that is not
// connected 44 + 32 + 4 = 80, and a connected one with the time server band 44 + 50 + 52 + 49 +
// 178 + 4 = 377.
void MorvantisSettingsInspector::CreateDatePlacard()
{
    MorvantisSettingsDateControls &c = mDate;
    c.DatePlacard = Placard("DatePlacard", QStringLiteral("Date & Time"), 4, this);
    QVBoxLayout *placard = PlacardLayout(c.DatePlacard);

    QWidget *heading = PlainZone(c.DatePlacard);
    // A label shows the text as it stands: one ampersand.
    c.DateHeading = Heading(QStringLiteral("Date & Time"), "DateHeading", heading);
    Zone(heading, 44, 12)->addWidget(c.DateHeading);
    placard->addWidget(heading);

    c.DateHideGroup1 = Band("DateHideGroup1", QStringLiteral("Set Date & Time"), c.DatePlacard);
    {
        QWidget *g = c.DateHideGroup1;
        QVBoxLayout *rows = Zone(g, 50, 0);
        c.SetDateLabel = Caption(QStringLiteral("Set Date & Time"), "SetDateLabel", g);
        c.SetDateRadioGroup = Group("SetDateRadioGroup", this);
        // The values do not follow the order on screen: automatic is 1, manual 0, advanced 2. They
        // are what ntpMode holds, so moving a button must not renumber it.
        c.DateSetAutoButton = Radio(QStringLiteral("Automatic"), 1, 89, "DateSetAutoButton",
                                    QStringLiteral("Automatic"), c.SetDateRadioGroup, g);
        c.DateSetManualButton = Radio(QStringLiteral("Manual"), 0, 74, "DateSetManualButton",
                                      QStringLiteral("Manual"), c.SetDateRadioGroup, g);
        // Despite its name this is the "Advanced" choice, with value 2.
        c.DateSetManualButton1 = Radio(QStringLiteral("Advanced"), 2, 90, "DateSetManualButton1",
                                       QStringLiteral("Advanced"), c.SetDateRadioGroup, g);
        c.DateSetAutoButton->setSelected(true);
        rows->addWidget(c.SetDateLabel);
        rows->addSpacing(kCaptionGap);
        QBoxLayout *buttons = Row(rows, g)->row();
        buttons->addWidget(c.DateSetAutoButton);
        buttons->addWidget(c.DateSetManualButton);
        buttons->addWidget(c.DateSetManualButton1);
        buttons->addStretch(1);
        rows->addStretch(1);
    }
    placard->addWidget(c.DateHideGroup1);

    c.DateSourceGroup = Band("DateSourceGroup", QStringLiteral("Time Server"), c.DatePlacard);
    {
        QWidget *g = c.DateSourceGroup;
        QVBoxLayout *rows = Zone(g, 52, 0);
        c.DateSourceLabel = Caption(QStringLiteral("Source"), "DateSourceLabel", g);
        // Starts empty; the server is filled in from the time-information reply.
        c.DateSourceField = Field(QString(), "DateSourceField", QStringLiteral("Source"), g);
        c.DateIntervalLabel = Caption(QStringLiteral("Max Interval"), "DateIntervalLabel", g);
        // The stored number is NTP's poll exponent, a power of two in seconds, and the caption is
        // its rounded length: 6 is 64 s, about 1 minute; 10 is 1024 s, about 17 minutes; 17 is
        // 131072 s, about 36 hours. A new row must keep to that rule.
        c.DateIntervalMenu = Menu(Lines({ QStringLiteral("6|1 minute"), QStringLiteral("7|2 minutes"),
                                          QStringLiteral("8|4 minutes"), QStringLiteral("9|9 minutes"),
                                          QStringLiteral("10|17 minutes"), QStringLiteral("11|34 minutes"),
                                          QStringLiteral("12|1 hour"), QStringLiteral("13|2 hours"),
                                          QStringLiteral("14|5 hours"), QStringLiteral("15|9 hours"),
                                          QStringLiteral("16|18 hours"), QStringLiteral("17|36 hours") }),
                                  "DateIntervalMenu", QStringLiteral("Max Interval"), g);
        // The negative width fixes the interval menu at 117 pixels and lets the server field take
        // the rest, as a host name can be long.
        MenuColumns(rows, c.DateSourceLabel, c.DateSourceField, c.DateIntervalLabel, c.DateIntervalMenu, -117,
                    g);
        rows->addStretch(1);
    }
    placard->addWidget(c.DateSourceGroup);

    c.DateCurrentGroup = Band("DateCurrentGroup", QStringLiteral("Currently"), c.DatePlacard);
    {
        QWidget *g = c.DateCurrentGroup;
        QVBoxLayout *rows = Zone(g, 49, 0);
        c.DateCurrentLabel = Caption(QStringLiteral("Currently"), "DateCurrentLabel", g);
        // The text is a sample of the 12-hour form until the clock is written. As it does not say
        // what it is, the description does.
        c.DateCurrentCaption = Named(new CaptionLabel(QStringLiteral("12/31/1999 @ 11:59:59 PM"), g),
                                     "DateCurrentCaption", QStringLiteral("Current date and time"));
        c.DateSetButton = Named(new SuperPushButton(QStringLiteral("Set…"), g), "DateSetButton",
                                QStringLiteral("Set date and time"));
        c.DateSetButton->setFixedWidth(60);
        // In a dialog, Qt lets Enter press an auto-default button; turning that off keeps Enter in
        // a field from opening the time setting.
        c.DateSetButton->setAutoDefault(false);
        // Hidden at first, because setting the clock is not offered in every mode.
        // SetUpDateSection shows it at once for a first-generation controller.
        c.DateSetButton->hide();
        rows->addWidget(c.DateCurrentLabel);
        rows->addSpacing(kCaptionGap);
        QBoxLayout *row = Row(rows, g, 16)->row();
        // The caption takes the spare width, which puts the button at the right edge, so this row
        // needs no stretch.
        row->addWidget(c.DateCurrentCaption, 1);
        row->addWidget(c.DateSetButton);
        rows->addStretch(1);
    }
    placard->addWidget(c.DateCurrentGroup);

    // One band for the formats and the time zone, since SetUpDateSection shows and hides them
    // together, only for a connected controller that is not of the first generation.
    c.DateDisplayGroup
        = Band("DateDisplayGroup", QStringLiteral("Display Formats and Time Zone"), c.DatePlacard);
    {
        QWidget *g = c.DateDisplayGroup;
        QVBoxLayout *rows = Zone(g, 178, 1);
        c.DateSeparator = Separator("DateSeparator", g);
        c.FormatLabel = Heading(QStringLiteral("Display Formats"), "FormatLabel", g);
        c.FormatDateLabel = Caption(QStringLiteral("Date"), "FormatDateLabel", g);
        c.FormatTimeLabel = Caption(QStringLiteral("Time"), "FormatTimeLabel", g);
        // SetUpDateSection passes the stored format straight to setItemIndex, so each value must
        // equal its row's position: format 3 selects the fourth row, DD.MM.YYYY. Inserting or
        // reordering rows would select the wrong one. A format not read is passed as -1.
        c.FormatDateMenu = Menu(Lines({ QStringLiteral("0|M/D/YY"), QStringLiteral("1|D/M/YY"),
                                        QStringLiteral("2|DD/MM/YYYY"), QStringLiteral("3|DD.MM.YYYY"),
                                        QStringLiteral("4|DD-MM-YYYY"), QStringLiteral("5|YYYY/M/D"),
                                        QStringLiteral("6|YYYY.MM.DD"), QStringLiteral("7|YYYY-MM-DD") }),
                                "FormatDateMenu", QStringLiteral("Date format"), g);
        // Here too the value is the row's position: 0 for 12-hour, 1 for 24-hour.
        c.FormatTimeMenu = Menu(Lines({ QStringLiteral("0|12-hour"), QStringLiteral("1|24-hour") }),
                                "FormatTimeMenu", QStringLiteral("Time format"), g);
        c.TimeZoneLabel = Heading(QStringLiteral("Time Zone"), "TimeZoneLabel", g);
        c.TimeZoneRegionLabel = Caption(QStringLiteral("Region"), "TimeZoneRegionLabel", g);
        c.TimeZoneLocationLabel = Caption(QStringLiteral("Location"), "TimeZoneLocationLabel", g);
        // Both zone menus are made without rows, because their contents come from the time zone
        // list: the regions are built at binding, and the locations depend on the region.
        c.TimeZoneRegionMenu = Menu(QString(), "TimeZoneRegionMenu", QStringLiteral("Time zone region"), g);
        c.TimeZoneLocationMenu
            = Menu(QString(), "TimeZoneLocationMenu", QStringLiteral("Time zone location"), g);
        // The rows are zone names, so the choice is stored as the row's text.
        c.TimeZoneRegionMenu->storesRowText = true;
        c.TimeZoneLocationMenu->storesRowText = true;
        rows->addWidget(c.DateSeparator);
        rows->addSpacing(11);
        rows->addWidget(c.FormatLabel);
        rows->addSpacing(12);
        // The same 172 pixels for the left column as in the time zone row below, so the two rows
        // of menus line up.
        MenuColumns(rows, c.FormatDateLabel, c.FormatDateMenu, c.FormatTimeLabel, c.FormatTimeMenu, 172, g);
        rows->addSpacing(12);
        rows->addWidget(c.TimeZoneLabel);
        rows->addSpacing(12);
        MenuColumns(rows, c.TimeZoneRegionLabel, c.TimeZoneRegionMenu, c.TimeZoneLocationLabel,
                    c.TimeZoneLocationMenu, 172, g);
        rows->addStretch(1);
    }
    placard->addWidget(c.DateDisplayGroup);

    // Takes the place of the other bands while the controller is not connected; SetUpDateSection
    // also gives its label the warning tone.
    c.DateUnavailableGroup = Band("DateUnavailableGroup", QStringLiteral("Unavailable"), c.DatePlacard);
    {
        QWidget *g = c.DateUnavailableGroup;
        QVBoxLayout *rows = Zone(g, 32, 0);
        c.DateUnavailableLabel
            = Named(new CaptionLabel(QStringLiteral("Unavailable while Morvantis is not connected."), g),
                    "DateUnavailableLabel", QStringLiteral("Unavailable"));
        // Lets the sentence break in a narrow pane; without it the label would demand its full
        // width. The zone's 32 pixels are a minimum, so it can grow by a line.
        c.DateUnavailableLabel->setWordWrap(true);
        rows->addWidget(c.DateUnavailableLabel);
        rows->addStretch(1);
    }
    placard->addWidget(c.DateUnavailableGroup);

    // These connections are for what the user does; values pushed by the controller arrive through
    // ValueUpdated instead. They come last because the controls must exist. The other controls
    // need no handler here, as binding links them to their settings.
    connect(c.DateSetButton, &SuperPushButton::Pressed, this,
            &MorvantisSettingsInspector::DateSetButton_Pressed);
    connect(c.FormatTimeMenu, &SuperPopupMenu::UserChanged, this,
            &MorvantisSettingsInspector::FormatTimeMenu_UserChanged);
    connect(c.FormatDateMenu, &SuperPopupMenu::UserChanged, this,
            &MorvantisSettingsInspector::FormatDateMenu_UserChanged);
}

// The one placard that is hidden as a whole, for a first-generation controller or one not
// connected, which is why it sits inside a band while the others lie directly on the pane.
void MorvantisSettingsInspector::CreateAdvancedPlacard()
{
    MorvantisSettingsAdvancedControls &c = mAdvanced;
    // The band holds the placard and the gap below it.
    c.AdvancedGroup = Band("AdvancedGroup", QStringLiteral("Advanced"), this);
    auto *band = new QVBoxLayout(c.AdvancedGroup);
    band->setContentsMargins(0, 0, 0, 12);
    c.AdvancedPlacard = Placard("AdvancedPlacard", QStringLiteral("Advanced"), 20, c.AdvancedGroup);
    band->addWidget(c.AdvancedPlacard);

    QWidget *p = c.AdvancedPlacard;
    QVBoxLayout *rows = PlacardLayout(p);
    // The rows go straight into the placard's layout, without zones, so this placard has no
    // designed minimum height and takes what its wrapped texts need.
    rows->addSpacing(12);
    c.AdvancedHeading = Heading(QStringLiteral("Advanced"), "AdvancedHeading", p);
    c.IGMPHeading = Caption(QStringLiteral("Enable IGMP Querier"), "IGMPHeading", p);
    // The boxes of both options read "LAN A" and "LAN B"; the accessible name adds the option, so
    // a reader can tell the four apart.
    c.IGMPACheckbox = Named(new SuperCheckbox(QStringLiteral("LAN A"), p), "IGMPACheckbox",
                            QStringLiteral("IGMP Querier LAN A"));
    c.IGMPBCheckbox = Named(new SuperCheckbox(QStringLiteral("LAN B"), p), "IGMPBCheckbox",
                            QStringLiteral("IGMP Querier LAN B"));
    c.IGMPCaption
        = Named(new QLabel(QStringLiteral("Enabling Morvantis's built-in IGMPv2 Querier may solve a problem "
                                          "on networks where Streaming ACN (sACN) or Morvantis Auto "
                                          "Discovery fails to work properly."),
                           p),
                "IGMPCaption", QStringLiteral("About the IGMP Querier"));
    c.GigabitHeader = Caption(QStringLiteral("Enable Gigabit Ethernet"), "GigabitHeader", p);
    c.GigabitACheckbox = Named(new SuperCheckbox(QStringLiteral("LAN A"), p), "GigabitACheckbox",
                               QStringLiteral("Gigabit Ethernet LAN A"));
    c.GigabitBCheckbox = Named(new SuperCheckbox(QStringLiteral("LAN B"), p), "GigabitBCheckbox",
                               QStringLiteral("Gigabit Ethernet LAN B"));
    c.GigabitCaption
        = Named(new QLabel(QStringLiteral("Reduce power consumption by using 100 Megabit speed instead "
                                          "of Gigabit speed."),
                           p),
                "GigabitCaption", QStringLiteral("About Gigabit Ethernet"));
    // The explanations are plain labels not made by Caption, so they get the small font here,
    // along with word wrap, which keeps the long sentences from widening the pane.
    for (QLabel *caption : { c.IGMPCaption, c.GigabitCaption }) {
        QFont font = caption->font();
        font.setPointSize(10);
        caption->setFont(font);
        caption->setWordWrap(true);
    }
    rows->addWidget(c.AdvancedHeading);
    rows->addSpacing(12);
    // The order inside each array matters: the loop below puts entries 0 and 1 side by side as LAN
    // A and LAN B and entry 2 under them as the explanation. The pointers are copied, so the table
    // must come after the controls are made.
    const std::pair<CaptionLabel *, std::array<QWidget *, 3>> options[] = {
        { c.IGMPHeading, { c.IGMPACheckbox, c.IGMPBCheckbox, c.IGMPCaption } },
        { c.GigabitHeader, { c.GigabitACheckbox, c.GigabitBCheckbox, c.GigabitCaption } },
    };
    bool first = true;
    for (const auto &[caption, controls] : options) {
        // The gap goes between options and not before the first, which already has 12 pixels below
        // the heading.
        if (!first)
            rows->addSpacing(12);
        first = false;
        rows->addWidget(caption);
        rows->addSpacing(kCaptionGap);
        QBoxLayout *boxes = Row(rows, p)->row();
        for (int i = 0; i < 2; ++i) {
            // An equal minimum width puts LAN B's box at the same place in both options. When
            // UpdateOptionBoxes hides that box, LAN A's stays where it is, as the stretch after
            // them takes the space.
            controls[i]->setMinimumWidth(100);
            boxes->addWidget(controls[i]);
        }
        boxes->addStretch(1);
        rows->addSpacing(kCaptionGap);
        rows->addWidget(controls[2]);
    }
}
