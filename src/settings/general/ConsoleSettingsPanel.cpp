/*
 * Builds and runs the settings form for one of the controller's two console servers; the mode
 * given at construction picks the key prefix, the default texts and which groups stay open. Values
 * travel from the config into a set of applied originals and into the controls, and user edits are
 * judged by comparing what the controls now show with those originals. ReadyToApply,
 * CopyFromFields and DoApply cover checking, writing to the config and taking the shown values as
 * the new originals, and DoRevert puts the originals back into the controls. Both firewall
 * settings share one set of helpers that work on an Address, which ties a popup, a text field and
 * a collapsing group together.
 */
#include "settings/general/ConsoleSettingsPanel.h"

#include "common/DebugExtensions.h"
#include "common/colors/ColorExtensions.h"
#include "common/text/StringConversions.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/FormCaption.h"
#include "controls/help/HelpRegionControl.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/messages/CmdContext.h"
#include "editor/EditorHost.h"
#include "editor/panels/PanelLabels.h"
#include "settings/SettingsPage.h"
#include "settings/general/GeneralForm.h"
#include "show/config/ShowConfig.h"

#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Each row carries its number before the bar; ReadAddress and Rejected compare itemIndex() with
// these numbers, so renumbering a row means changing them and WriteAddress too.
const QString kFirewallItems = QStringLiteral("0|Allow from All\r1|Allow from Local Subnet\r2|Allow from IP Address");
constexpr qint64 kIPTag = 2;

// Four dotted numbers of 0 to 255, each of one to three digits.
bool IsDottedAddress(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    for (int part = 1; part <= 4; ++part)
        if (match.captured(part).toInt() > 255)
            return false;
    return true;
}

// The default playback popup comes through here with no items, because its rows depend on the
// playback count; CopyToFields builds them later.
SuperPopupMenu *Popup(const QString &name, const QString &items, int width, QWidget *parent)
{
    auto *popup = new SuperPopupMenu(parent);
    popup->setObjectName(name);
    popup->setItemList(items);
    // The rows exist from the start: a value set before the menu first shows stays.
    popup->BuildMenu(items);
    popup->setMinimumWidth(width);
    return popup;
}

// The width is fixed, which is why the banner field, meant to grow with the panel, is set up by
// hand in CreateControls instead.
SuperTextField *Field(const QString &name, int maxLength, int width, QWidget *parent)
{
    auto *field = new SuperTextField(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    field->setFixedWidth(width);
    return field;
}

// No margins and the same spacing of 10 as the main form, so rows inside a group line up with rows
// placed directly on the panel.
QVBoxLayout *Band(QWidget *group)
{
    auto *band = new QVBoxLayout(group);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(10);
    return band;
}

} // namespace

// CopyToFields falls back on this text when the file has no banner key, and the next apply then
// writes it to the file like any typed text. The ${...} part is stored literally; nothing in this
// class replaces it. The longer of the two texts has 58 characters, so both fit the field's limit
// of 63.
QString ConsoleSettingsPanel::DefaultBanner(qint64 mode)
{
    return mode == Dravish ? QStringLiteral("Welcome to Morvantis ${device.serial} | Dravish Console")
                           : QStringLiteral("Welcome to Morvantis ${device.serial} | JavaScript Console");
}

// The fallback for a missing prompt key, with its placeholder also kept literally. Both forms are
// 19 characters long, within the prompt field's 23.
QString ConsoleSettingsPanel::DefaultPrompt(qint64 mode)
{
    return mode == Dravish ? QStringLiteral("mv-${device.name}:#") : QStringLiteral("mv-${device.name}:>");
}

ConsoleSettingsPanel::ConsoleSettingsPanel(qint64 mode, QWidget *parent)
    : MVEditorPanel(parent)
    , mMode(mode)
    , mDomain(mode == Dravish ? QStringLiteral("dravish") : QStringLiteral("javaScript"))
{
    // Both modes get the full set of controls with the Dravish wording, and what differs is
    // changed afterwards. The groups that JavaScript mode does not use are collapsed rather than
    // left out, so their pointers stay valid for code shared by the modes.
    CreateControls();
    mServerHelpRegion->setUri(mode == Dravish ? QStringLiteral("general-dravish-server")
                                              : QStringLiteral("general-javascript-server"));
    if (mode != Dravish) {
        mServerHeading->setText(QStringLiteral("JavaScript Console Server:"));
        mBehaviorGroup->Collapse(true);
        mUDPGroup->Collapse(true);
    }
    resize(500, 0);
    // The first fit runs before the signals are connected. Only the two IP groups are followed
    // afterwards, because they open and close with the firewall choice, while the other two are
    // settled by the mode in this constructor.
    FitHeight();
    for (CollapseGroup *group : { mServerIPGroup, mUDPIPGroup })
        connect(group, &CollapseGroup::HeightChanged, this, &ConsoleSettingsPanel::FitHeight);
}

void ConsoleSettingsPanel::FitHeight()
{
    // A band that collapsed or opened has not reached the layouts' sizes yet:
    // each layout item keeps its widget's last size until told.
    for (CollapseGroup *group : { mBehaviorGroup, mServerIPGroup, mUDPGroup, mUDPIPGroup })
        group->updateGeometry();
    // The search goes through child widgets as well, so the layouts inside the collapsing groups
    // are invalidated along with the form's own; a stale inner layout would hand its old height up
    // to sizeHint().
    const QList<QLayout *> layouts = findChildren<QLayout *>();
    for (QLayout *band : layouts)
        band->invalidate();
    // The form's minimum follows at once, so the panel may also shrink.
    layout()->activate();
    resize(width(), sizeHint().height());
}

void ConsoleSettingsPanel::CreateControls()
{
    setObjectName(QStringLiteral("ConsoleSettingsPanel"));
    mBehaviorHelpRegion = new HelpRegionControl(this);
    mUDPHelpRegion = new HelpRegionControl(this);
    mServerHelpRegion = new HelpRegionControl(this);

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(12, 8, 12, 12);
    form->setSpacing(10);

    // ---- Behaviour
    mBehaviorGroup = new CollapseGroup(this);
    mBehaviorGroup->setObjectName(QStringLiteral("BehaviorGroup"));
    QVBoxLayout *behavior = Band(mBehaviorGroup);
    // The region was created on the panel and moves into the group here, so that it is hidden
    // together with the group's rows.
    mBehaviorHelpRegion->setParent(mBehaviorGroup);
    mBehaviorHeading = PanelLabels::Bold(QStringLiteral("Dravish Behavior:"), mBehaviorGroup);
    behavior->addWidget(mBehaviorHeading);
    auto *defaultLabel
        = new FormCaption(QStringLiteral("Default Playback for Command Line:"), mBehaviorGroup);
    mBehaviorHelpRegion->setControl(defaultLabel);
    mBehaviorHelpRegion->setUri(QStringLiteral("general-dravish-default"));
    mBehaviorHelpRegion->setHelpIcon(false);
    mDefaultPlaybackPopup = Popup(QStringLiteral("DefaultPlaybackPopup"), QString(), 120, mBehaviorGroup);
    behavior->addLayout(GeneralForm::Row(defaultLabel, { mDefaultPlaybackPopup }));
    behavior->addSpacing(6);
    form->addWidget(mBehaviorGroup);

    // ---- Console server
    mServerHeading = GeneralForm::Heading(QStringLiteral("Dravish Console Server:"), mServerHelpRegion,
                                          QStringLiteral("general-dravish-server"), true, this);
    form->addWidget(mServerHeading);
    mServerModePopup = Popup(QStringLiteral("ServerModePopup"), QStringLiteral("0|Disabled\r1|Raw TCP\r2|TELNET"), 100,
                             this);
    form->addLayout(GeneralForm::Row(new FormCaption(QStringLiteral("Mode:"), this), { mServerModePopup }));
    mServerFirewallPopup = Popup(QStringLiteral("ServerFirewallPopup"), kFirewallItems, 200, this);
    form->addLayout(
        GeneralForm::Row(new FormCaption(QStringLiteral("Firewall:"), this), { mServerFirewallPopup }));
    // The address row sits in a group of its own so that it takes no room while the rule is any or
    // local. The limit of 15 characters fits the longest dotted address, 255.255.255.255.
    mServerIPGroup = new CollapseGroup(this);
    mServerIPGroup->setObjectName(QStringLiteral("ServerIPGroup"));
    mServerIPField = Field(QStringLiteral("ServerIPField"), 15, 120, mServerIPGroup);
    Band(mServerIPGroup)
        ->addLayout(GeneralForm::Row(new FormCaption(QStringLiteral("IP Address:"), mServerIPGroup),
                                     { mServerIPField }));
    form->addWidget(mServerIPGroup);
    mServerPortField = Field(QStringLiteral("ServerPortField"), 5, 60, this);
    mServerPortField->allowNumbersOnly = true;
    // Five digits would allow 99999, so the length limit alone does not keep the port in range;
    // the pin bounds do.
    mServerPortField->pinDuringEntry = true;
    mServerPortField->pinMin = 0;
    mServerPortField->pinMax = 65535;
    form->addLayout(GeneralForm::Row(new FormCaption(QStringLiteral("Port:"), this), { mServerPortField }));
    mServerBannerField = new SuperTextField(this);
    mServerBannerField->setObjectName(QStringLiteral("ServerBannerField"));
    mServerBannerField->setMaxLength(63);
    mServerBannerField->setMinimumWidth(220);
    QHBoxLayout *bannerRow
        = GeneralForm::Row(new FormCaption(QStringLiteral("Login Banner:"), this), { mServerBannerField });
    // The banner widens with the panel.
    bannerRow->setStretch(1, 1);
    // Item 1 of the row takes all the spare width and item 2 none, which relies on the order in
    // which GeneralForm::Row lays out its items.
    bannerRow->setStretch(2, 0);
    form->addLayout(bannerRow);
    mServerPasswordField = Field(QStringLiteral("ServerPasswordField"), 15, 120, this);
    mServerPasswordField->setPlaceholderText(QStringLiteral("None"));
    mServerPasswordField->setEchoMode(QLineEdit::Password);
    form->addLayout(
        GeneralForm::Row(new FormCaption(QStringLiteral("Password:"), this), { mServerPasswordField }));
    mServerPromptField = Field(QStringLiteral("ServerPromptField"), 23, 200, this);
    form->addLayout(
        GeneralForm::Row(new FormCaption(QStringLiteral("Prompt:"), this), { mServerPromptField }));

    // ---- Inbound UDP messages
    mUDPGroup = new CollapseGroup(this);
    mUDPGroup->setObjectName(QStringLiteral("UDPGroup"));
    QVBoxLayout *udp = Band(mUDPGroup);
    udp->addSpacing(6);
    mUDPHelpRegion->setParent(mUDPGroup);
    mUDPHeading = GeneralForm::Heading(QStringLiteral("Inbound UDP Messages:"), mUDPHelpRegion,
                                       QStringLiteral("general-dravish-udp"), true, mUDPGroup);
    udp->addWidget(mUDPHeading);
    mUDPModePopup = Popup(QStringLiteral("UDPModePopup"), QStringLiteral("0|Disabled\r1|Enabled"), 100, mUDPGroup);
    udp->addLayout(GeneralForm::Row(new FormCaption(QStringLiteral("Mode:"), mUDPGroup), { mUDPModePopup }));
    mUDPFirewallPopup = Popup(QStringLiteral("UDPFirewallPopup"), kFirewallItems, 200, mUDPGroup);
    udp->addLayout(
        GeneralForm::Row(new FormCaption(QStringLiteral("Firewall:"), mUDPGroup), { mUDPFirewallPopup }));
    mUDPIPGroup = new CollapseGroup(mUDPGroup);
    mUDPIPGroup->setObjectName(QStringLiteral("UDPIPGroup"));
    mUDPIPField = Field(QStringLiteral("UDPIPField"), 15, 120, mUDPIPGroup);
    Band(mUDPIPGroup)
        ->addLayout(
            GeneralForm::Row(new FormCaption(QStringLiteral("IP Address:"), mUDPIPGroup), { mUDPIPField }));
    udp->addWidget(mUDPIPGroup);
    auto *portCaption = new FormCaption(QStringLiteral("Port:"), mUDPGroup);
    // Plain text on a label: no config key is read or written for this port.
    mUDPPortValue = PanelLabels::Bold(QStringLiteral("52737"), mUDPGroup);
    mUDPPortValue->setObjectName(QStringLiteral("UDPPortValue"));
    udp->addLayout(GeneralForm::Row(portCaption, { mUDPPortValue }));
    form->addWidget(mUDPGroup);
    form->addStretch(1);

    // The pointers can be gathered only now that the controls exist; the widgets remain owned by
    // their Qt parents. The handlers below reach these members through this, so they see later
    // changes to the typed flag.
    mServerAddress = { mServerFirewallPopup, mServerIPField, mServerIPGroup, false };
    mUDPAddress = { mUDPFirewallPopup, mUDPIPField, mUDPIPGroup, false };

    connect(mServerModePopup, &SuperPopupMenu::UserChanged, this, [this] {
        // Writing the value just read looks idle, but the setter also brings the dependent
        // controls into line: here their enabled state, and for the firewall popups the opening or
        // closing of the address row. UpdateTouched comes second so that it compares the settled
        // values.
        setCurrentProtocol(currentProtocol());
        UpdateTouched();
    });
    connect(mServerFirewallPopup, &SuperPopupMenu::UserChanged, this, [this] {
        setCurrentIP(currentIP());
        UpdateTouched();
    });
    connect(mUDPModePopup, &SuperPopupMenu::UserChanged, this, [this] {
        setCurrentUDP(currentUDP());
        UpdateTouched();
    });
    connect(mUDPFirewallPopup, &SuperPopupMenu::UserChanged, this, [this] {
        setCurrentUDPIP(currentUDPIP());
        UpdateTouched();
    });
    connect(mDefaultPlaybackPopup, &SuperPopupMenu::UserChanged, this, &ConsoleSettingsPanel::UpdateTouched);
    connect(mServerIPField, &SuperTextField::TextChanged, this, [this] { Address_TextChanged(mServerAddress); });
    connect(mUDPIPField, &SuperTextField::TextChanged, this, [this] { Address_TextChanged(mUDPAddress); });
    connect(mServerIPField, &SuperTextField::FocusLost, this, [this] { Address_FocusLost(mServerAddress); });
    connect(mUDPIPField, &SuperTextField::FocusLost, this, [this] { Address_FocusLost(mUDPAddress); });
    for (SuperTextField *field : { mServerPortField, mServerBannerField, mServerPasswordField, mServerPromptField })
        connect(field, &SuperTextField::TextChanged, this, &ConsoleSettingsPanel::UpdateTouched);
    // Leaving the port field shows the number held in its bounds.
    connect(mServerPortField, &SuperTextField::FocusLost, this, [this] { setCurrentPort(currentPort()); });
}

// ---- Working values

qint64 ConsoleSettingsPanel::currentProtocol() const
{
    return mServerModePopup->itemIndex();
}

// Mode 0 greys out the server's other controls but leaves their contents alone, so CopyFromFields
// still writes them and they return when the server is switched on again.
void ConsoleSettingsPanel::setCurrentProtocol(qint64 value)
{
    mServerModePopup->setItemIndex(value);
    const bool on = value != 0;
    // The list type is spelled out because popups and text fields are different classes, and a
    // braced list of mixed pointers has no type to deduce.
    for (QWidget *control : std::initializer_list<QWidget *> { mServerBannerField, mServerFirewallPopup, mServerIPField,
                                                               mServerPasswordField, mServerPortField,
                                                               mServerPromptField })
        control->setEnabled(on);
}

// Gives the text that is stored under the ip or udpip key: a firewall word, or an address brought
// to one form by going through its number. Being the value UpdateTouched compares, it lets two
// spellings of the same address count as equal.
QString ConsoleSettingsPanel::ReadAddress(const Address &address)
{
    const qint64 tag = address.firewall->itemIndex();
    if (tag == 0)
        return QStringLiteral("any");
    if (tag == 1)
        return QStringLiteral("local");
    // What the user typed and is no address stays as typed: an edit Apply refuses.
    if (Rejected(address))
        return address.field->text();
    return StringConversions::IPToString(StringConversions::StringToIP(address.field->text()));
}

// Only typed text can be rejected. A value that came from the file is not held against the user
// until the field is edited, and text left in the field while the rule is any or local does not
// matter.
bool ConsoleSettingsPanel::Rejected(const Address &address)
{
    const qint64 tag = address.firewall->itemIndex();
    return tag != 0 && tag != 1 && address.typed && !IsDottedAddress(address.field->text());
}

void ConsoleSettingsPanel::ShowRejection(Address &address)
{
    address.field->setValueTextColor(Rejected(address) ? ColorExtensions::UIColor(40) : QColor());
}

// Sets popup, group and field from one stored value, the reverse of ReadAddress. Words match in
// any letter case, so ANY selects row 0; everything else is taken as an address and goes into the
// field unchecked. With a firewall word the field keeps its old text, which reappears if the user
// goes back to the address rule.
void ConsoleSettingsPanel::WriteAddress(Address &address, const QString &value)
{
    if (value.compare(QLatin1String("any"), Qt::CaseInsensitive) == 0) {
        address.group->Collapse(true);
        address.firewall->setItemIndex(0);
    } else if (value.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) {
        address.group->Collapse(true);
        address.firewall->setItemIndex(1);
    } else {
        address.group->Collapse(false);
        address.firewall->setItemIndex(kIPTag);
        // Equal text is left alone together with its typed flag. When the popup handler writes
        // back a rejected text such as 10.1.2, it therefore stays marked as typed and stays
        // rejected.
        if (address.field->text() != value) {
            address.field->setMText(value);
            // Cleared after the write, because a TextChanged signal raised by the write would set
            // the flag through Address_TextChanged.
            address.typed = false;
        }
    }
    // Must come last, since the colour depends on the popup row, the text and the typed flag set
    // above.
    ShowRejection(address);
}

// The flag is set before the other two calls because both the colour and the value compared by
// UpdateTouched depend on it.
void ConsoleSettingsPanel::Address_TextChanged(Address &address)
{
    address.typed = true;
    ShowRejection(address);
    UpdateTouched();
}

void ConsoleSettingsPanel::Address_FocusLost(Address &address)
{
    // A valid address takes its dotted form; a rejected text stays for the user to mend.
    if (!Rejected(address)) {
        WriteAddress(address, ReadAddress(address));
        address.typed = false;
    }
}

QString ConsoleSettingsPanel::currentIP() const
{
    return ReadAddress(mServerAddress);
}

void ConsoleSettingsPanel::setCurrentIP(const QString &value)
{
    WriteAddress(mServerAddress, value);
}

qint64 ConsoleSettingsPanel::currentPort() const
{
    return mServerPortField->numericValue();
}

void ConsoleSettingsPanel::setCurrentPort(qint64 value)
{
    mServerPortField->setMText(QString::number(value));
}

qint64 ConsoleSettingsPanel::currentUDP() const
{
    return mUDPModePopup->itemIndex();
}

void ConsoleSettingsPanel::setCurrentUDP(qint64 value)
{
    mUDPModePopup->setItemIndex(value);
    const bool on = value != 0;
    mUDPFirewallPopup->setEnabled(on);
    mUDPIPField->setEnabled(on);
}

QString ConsoleSettingsPanel::currentUDPIP() const
{
    return ReadAddress(mUDPAddress);
}

void ConsoleSettingsPanel::setCurrentUDPIP(const QString &value)
{
    WriteAddress(mUDPAddress, value);
}

// Rows count from 0 and playbacks from 1, with a divider and Live after the last playback. With 10
// playbacks, row 2 gives 3, while Live is row 11, whose 12 exceeds the count and gives -1.
qint64 ConsoleSettingsPanel::currentDefaultPlayback() const
{
    const qint64 next = mDefaultPlaybackPopup->itemIndex() + 1;
    return next <= mPlaybacks ? next : -1;
}

// The reverse mapping: with 10 playbacks, 3 selects row 2, and -1 or any other number outside 1 to
// 10 selects row 11, Live. It relies on mPlaybacks matching the rows last built.
void ConsoleSettingsPanel::setCurrentDefaultPlayback(qint64 value)
{
    mDefaultPlaybackPopup->setItemIndex(value >= 1 && value <= mPlaybacks ? value - 1 : mPlaybacks + 1);
}

// ---- Filling, writing, tracking

void ConsoleSettingsPanel::CopyToFields(const QVariant &, bool)
{
    ShowConfig *tree = SettingsPage::Config(this);
    if (!tree)
        return;
    const QString key = mDomain + QLatin1Char(',');
    // The count and the rows have to be in place before setCurrentDefaultPlayback below, which
    // works out its row from them.
    mPlaybacks = tree->GetIntValue(QStringLiteral("dmx,playbackCount"), 1);
    QString rows;
    // Fourteen characters hold one row with a number of up to four digits and its separator, and 8
    // more cover the tail. The bound keeps a negative or huge count from the file out of the
    // reservation; it does not limit the number of rows.
    rows.reserve(int(qBound(qint64(0), mPlaybacks, qint64(100000)) * 14 + 8));
    for (qint64 n = 1; n <= mPlaybacks; ++n)
        rows += QStringLiteral("Playback ") + QString::number(n) + QChar(13);
    rows += QStringLiteral("-\rLive");
    mDefaultPlaybackPopup->BuildMenu(rows);

    mOriginalDefaultPlayback = tree->GetIntValue(key + QStringLiteral("defaultPlayback"), -1);
    setCurrentDefaultPlayback(mOriginalDefaultPlayback);
    mOriginalProtocol = tree->GetIntValue(key + QStringLiteral("protocol"), 0);
    setCurrentProtocol(mOriginalProtocol);
    mOriginalIP = tree->GetStringValue(key + QStringLiteral("ip"), QStringLiteral("any"));
    setCurrentIP(mOriginalIP);
    mOriginalPort = tree->GetIntValue(key + QStringLiteral("port"), kDefaultPort);
    setCurrentPort(mOriginalPort);
    mOriginalBanner = tree->GetStringValue(key + QStringLiteral("banner"), DefaultBanner(mMode));
    mServerBannerField->setMText(mOriginalBanner);
    mOriginalPassword = tree->GetStringValue(key + QStringLiteral("password"), QString());
    mServerPasswordField->setMText(mOriginalPassword);
    mOriginalPrompt = tree->GetStringValue(key + QStringLiteral("prompt"), DefaultPrompt(mMode));
    mServerPromptField->setMText(mOriginalPrompt);
    // A long banner shows its beginning.
    for (SuperTextField *field : { mServerBannerField, mServerPromptField })
        if (!field->hasFocus())
            field->setCursorPosition(0);
    if (mMode == Dravish) {
        // With udpReceive set to local and neither newer key present, the page shows UDP enabled
        // with the local subnet rule. A newer key that exists wins over it.
        const QString legacy = tree->GetStringValue(key + QStringLiteral("udpReceive"), QString());
        mOriginalUDP = tree->GetIntValue(key + QStringLiteral("udp"), legacy.isEmpty() ? 0 : 1);
        setCurrentUDP(mOriginalUDP);
        mOriginalUDPIP = tree->GetStringValue(key + QStringLiteral("udpip"),
                                              legacy.isEmpty() ? QStringLiteral("any") : legacy);
        setCurrentUDPIP(mOriginalUDPIP);
    }
    // Field writes above can raise change signals while some originals are still old; this last
    // comparison runs with all of them loaded and settles the touched state.
    UpdateTouched();
}

// Writes what the controls show and leaves the originals alone; DoApply moves those. An address
// the user mistyped would be written as it stands, so ReadyToApply has to have passed first.
void ConsoleSettingsPanel::CopyFromFields(const QVariant &)
{
    ShowConfig *tree = SettingsPage::Config(this);
    DebugExtensions::Assert(tree != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    if (!tree)
        return;
    const QString key = mDomain + QLatin1Char(',');
    tree->SetIntValue(key + QStringLiteral("protocol"), currentProtocol());
    tree->SetStringValue(key + QStringLiteral("ip"), currentIP(), false);
    tree->SetIntValue(key + QStringLiteral("port"), currentPort());
    tree->SetStringValue(key + QStringLiteral("banner"), mServerBannerField->text(), false);
    tree->SetStringValue(key + QStringLiteral("password"), mServerPasswordField->text(), false);
    tree->SetStringValue(key + QStringLiteral("prompt"), mServerPromptField->text(), false);
    // The remaining keys belong to Dravish mode, and the controls behind them are not all filled
    // from the file in the other mode.
    if (mMode != Dravish)
        return;
    tree->SetIntValue(key + QStringLiteral("udp"), currentUDP());
    tree->SetStringValue(key + QStringLiteral("udpip"), currentUDPIP(), false);
    tree->SetIntValue(key + QStringLiteral("defaultPlayback"), currentDefaultPlayback());
}

// The firewall words are one value in any letter case; an address is compared as text.
bool ConsoleSettingsPanel::SameFirewall(const QString &a, const QString &b)
{
    for (const QLatin1String word : { QLatin1String("any"), QLatin1String("local") })
        if (a.compare(word, Qt::CaseInsensitive) == 0)
            return b.compare(word, Qt::CaseInsensitive) == 0;
    return a == b;
}

// Works out the whole state afresh instead of noting that an edit happened, so typing a value back
// to its original clears the mark again.
void ConsoleSettingsPanel::UpdateTouched()
{
    // Texts compare with their letter case: a case-only edit is an edit.
    bool differs = mServerBannerField->text() != mOriginalBanner || !SameFirewall(currentIP(), mOriginalIP)
        || mServerPasswordField->text() != mOriginalPassword || currentPort() != mOriginalPort
        || mServerPromptField->text() != mOriginalPrompt || currentProtocol() != mOriginalProtocol;
    // Outside Dravish mode mOriginalUDPIP is never filled, so comparing it with the controls could
    // mark an unedited page as touched.
    if (!differs && mMode == Dravish)
        differs = currentUDP() != mOriginalUDP || !SameFirewall(currentUDPIP(), mOriginalUDPIP)
            || currentDefaultPlayback() != mOriginalDefaultPlayback;
    SettingsPage::SetContainerTouched(this, differs);
}

bool ConsoleSettingsPanel::ReadyToApply()
{
    // Returns true when it has refused, having shown the message and put the focus in the
    // offending field.
    const auto refused = [this](const Address &address, const QString &what) {
        if (!Rejected(address))
            return false;
        SettingsPage::RefuseApply(this, QStringLiteral("“%1” is not an IP address.").arg(address.field->text()),
                                  QStringLiteral("Type four numbers of 0 to 255 separated by points (as 10.1.2.3) "
                                                 "into %1, or choose another firewall rule. Nothing was stored.")
                                      .arg(what));
        address.field->setFocus(Qt::OtherFocusReason);
        return true;
    };
    const QString server = mMode == Dravish ? QStringLiteral("the Dravish console server's IP Address")
                                            : QStringLiteral("the JavaScript console server's IP Address");
    // The server address is tested first and ends the check, so the user gets one message at a
    // time even if both addresses are wrong.
    if (refused(mServerAddress, server))
        return false;
    return mMode != Dravish || !refused(mUDPAddress, QStringLiteral("the inbound UDP messages' IP Address"));
}

// Takes the shown values as the new originals. Each one is read before DoRevert runs, since that
// call overwrites the controls from the originals.
void ConsoleSettingsPanel::DoApply()
{
    mOriginalBanner = mServerBannerField->text();
    mOriginalIP = currentIP();
    mOriginalPassword = mServerPasswordField->text();
    mOriginalPort = currentPort();
    mOriginalPrompt = mServerPromptField->text();
    mOriginalProtocol = currentProtocol();
    if (mMode == Dravish) {
        mOriginalUDP = currentUDP();
        mOriginalUDPIP = currentUDPIP();
        const qint64 playback = currentDefaultPlayback();
        // The send must come before the original is replaced, because SendDefaultPlayback compares
        // the command line with the old default.
        if (playback != mOriginalDefaultPlayback)
            SendDefaultPlayback(playback);
        mOriginalDefaultPlayback = playback;
    }
    // Writing the new originals back shows them in their stored form, for example an address in
    // its normal spelling, and clears the typed flags.
    DoRevert();
}

// Sends only when a window is active and has a device; otherwise the new default is kept as a
// setting and no command goes out.
void ConsoleSettingsPanel::SendDefaultPlayback(qint64 playback)
{
    EditorHost *window = editorWindow();
    if (!window || !window->isActive())
        return;
    Morvantis *device = window->morvantis();
    if (!device)
        return;
    const std::shared_ptr<CmdContext> &context = device->link().context;
    // The context counts playbacks from 0 and the setting from 1, so index 2 becomes 3. Without a
    // context the command line is taken to stand on playback 1.
    qint64 commandLine = (context ? context->playbackIndex() : 0) + 1;
    ShowConfig *shown = window->showConfig();
    // The count comes from the window's show config and not from mPlaybacks. A number beyond it
    // stands for Live: with 10 playbacks, index 10 becomes 11 and then -1, the same value the
    // setting uses. A missing config or count also ends in -1.
    const qint64 playbacks = shown ? shown->GetIntValue(QStringLiteral("dmx,playbackCount"), -1) : 0;
    if (playbacks < commandLine)
        commandLine = -1;
    // Only a command line still on the old default follows it.
    if (commandLine != mOriginalDefaultPlayback)
        return;
    // If the old default was 3 and the command line is on 3, choosing 5 sends PSET5 and choosing
    // Live sends PSETL.
    device->SendDravish(playback >= 1 ? QStringLiteral("PSET") + QString::number(playback) : QStringLiteral("PSETL"),
                        nullptr, QVariant(), 0);
}

void ConsoleSettingsPanel::DoRevert()
{
    mServerBannerField->setMText(mOriginalBanner);
    setCurrentIP(mOriginalIP);
    // WriteAddress does not touch the flag when the original is a firewall word or equals the text
    // already in the field, so it is cleared here. Otherwise a mistyped address left behind a
    // restored any would be rejected again as soon as the address rule was chosen.
    mServerAddress.typed = false;
    // The colour was last set while the flag could still be true, so it is worked out once more.
    ShowRejection(mServerAddress);
    mServerPasswordField->setMText(mOriginalPassword);
    setCurrentPort(mOriginalPort);
    mServerPromptField->setMText(mOriginalPrompt);
    setCurrentProtocol(mOriginalProtocol);
    if (mMode == Dravish) {
        setCurrentUDP(mOriginalUDP);
        setCurrentUDPIP(mOriginalUDPIP);
        mUDPAddress.typed = false;
        ShowRejection(mUDPAddress);
        setCurrentDefaultPlayback(mOriginalDefaultPlayback);
    }
}
