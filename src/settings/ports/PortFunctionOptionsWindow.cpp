#include "settings/ports/PortFunctionOptionsWindow.h"

#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/drawing/Popover.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "editor/EditorHost.h"
#include "editor/panels/PanelLabels.h"
#include "settings/ports/PortTableModel.h"
#include "show/config/ShowConfig.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString Lines(const QStringList &lines)
{
    return lines.join(QLatin1Char('\r'));
}

QString Numbered(const QString &prefix, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << prefix + QString::number(i);
    return Lines(lines);
}

} // namespace

PortFunctionOptionsWindow::PortFunctionOptionsWindow(ShowConfig *config, const QString &path, Morvantis *device,
                                                     SuperDelegate *delegate, const QVariant &userData)
    : mConfig(config)
    , mPath(path)
    , mMorvantis(device)
    , mDelegate(delegate)
    , mUserData(userData)
    , mHeading(PanelLabels::Bold(QString(), this))
    , mForm(new QFormLayout)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(mHeading);
    mForm->setLabelAlignment(Qt::AlignRight);
    layout->addLayout(mForm);
    layout->addStretch();
}

PortFunctionOptionsWindow *PortFunctionOptionsWindow::Make(qint64 type, ShowConfig *config, const QString &path,
                                                           Morvantis *device, SuperDelegate *delegate)
{
    PortFunctionOptionsWindow *window = nullptr;
    if (PortTableModel::IsDMXFamily(type))
        window = new DMXOptionsWindow(config, path, device, delegate, type);
    else if (type == 20)
        window = new IOOptionsWindow(config, path, device, delegate, QVariant());
    else if (type == 24)
        window = new MIDIOptionsWindow(config, path, device, delegate, QVariant());
    else if (type == 21)
        window = new RelayOptionsWindow(config, path, device, delegate, QVariant());
    else if (type == 22)
        window = new SerialOptionsWindow(config, path, device, delegate, QVariant());
    if (window) {
        window->Opening();
        window->adjustSize();
    }
    return window;
}

void PortFunctionOptionsWindow::Attach(Popover *popover)
{
    connect(popover, &Popover::closing, this, &PortFunctionOptionsWindow::Event_Closing);
}

void PortFunctionOptionsWindow::Event_Closing()
{
    if (std::exchange(mClosedSent, true) || !mDelegate)
        return;
    mDelegate->Notify(QVariant::fromValue<QObject *>(this), QStringLiteral("WINDOW_CLOSED"), QVariant());
}

void PortFunctionOptionsWindow::NotifyDataChanged()
{
    if (mDelegate)
        mDelegate->Notify(QVariant::fromValue<QObject *>(this), QStringLiteral("DATA_CHANGED"), QVariant());
}

void PortFunctionOptionsWindow::AddRow(const QString &caption, QWidget *control)
{
    auto *label = new QLabel(caption, this);
    label->setBuddy(control);
    mForm->addRow(label, control);
}

SuperPopupMenu *PortFunctionOptionsWindow::NewMenu(const QString &itemList)
{
    auto *menu = new SuperPopupMenu(this);
    menu->BuildMenu(itemList);
    return menu;
}

qint64 PortFunctionOptionsWindow::Int(const char *key, qint64 fallback) const
{
    return mConfig->GetIntValue(mPath + QLatin1String(key), fallback);
}

void PortFunctionOptionsWindow::SetInt(const QString &key, qint64 value)
{
    mConfig->SetIntValue(mPath + key, value);
}

void PortFunctionOptionsWindow::Remove(const QStringList &keys)
{
    for (const QString &key : keys)
        mConfig->RemoveValue(mPath + key);
}

// ---- DMX family

void DMXOptionsWindow::Opening()
{
    QString heading = QStringLiteral("DMX Module Options:");
    QString functions = Lines({ "0|Off", "1|DMX Input", "2|DMX Output", "-", "30|Station Bus", "23|RS-485 Serial" });
    switch (mUserData.toLongLong()) {
    case 31:
        heading = QStringLiteral("2-Wire Station Bus Module Options");
        functions = Lines({ "0|Off", "30|Station Bus" });
        break;
    case 30:
        heading = QStringLiteral("5-Wire Station Bus Module Options");
        functions = Lines({ "0|Off", "30|Station Bus", "-", "1|DMX Input", "2|DMX Output", "23|RS-485 Serial" });
        break;
    case 23:
        heading = QStringLiteral("RS-485 Module Options");
        functions = Lines({ "0|Off", "23|RS-485 Serial", "-", "1|DMX Input", "2|DMX Output", "30|Station Bus" });
        break;
    default:
        break;
    }
    mHeading->setText(heading);
    mDirectionMenu = NewMenu(functions);
    mUniverseMenu = NewMenu(QString());
    mRateMenu = NewMenu(Lines({ "0|40Hz", "1|38Hz", "2|35Hz", "3|30Hz", "4|20Hz" }));
    QStringList hubs = { "0|Any", "-" };
    for (int i = 1; i <= 32; ++i)
        hubs << QStringLiteral("%1|%1").arg(i);
    mHubIDMenu = NewMenu(Lines(hubs));
    mPortMenu = NewMenu(Numbered(QStringLiteral("COM"), 8));
    AddRow(QStringLiteral("Function:"), mDirectionMenu);
    AddRow(QStringLiteral("Universe:"), mUniverseMenu);
    AddRow(QStringLiteral("Rate:"), mRateMenu);
    AddRow(QStringLiteral("Hub ID:"), mHubIDMenu);
    AddRow(QStringLiteral("Port:"), mPortMenu);
    const auto store = [this](SuperPopupMenu *menu, const char *key) {
        connect(menu, &SuperPopupMenu::UserChanged, this, [this, menu, key] {
            SetInt(QLatin1String(key), menu->itemIndex());
            PopulateUIFromConfig();
        });
    };
    store(mUniverseMenu, "universe");
    store(mRateMenu, "speed");
    store(mHubIDMenu, "hubID");
    store(mPortMenu, "portID");
    connect(mDirectionMenu, &SuperPopupMenu::UserChanged, this, &DMXOptionsWindow::DirectionMenu_UserChanged);
    PopulateUIFromConfig();
}

void DMXOptionsWindow::PopulateUIFromConfig()
{
    const qint64 universes = mConfig->GetIntValue(QStringLiteral("dmx,universeCount"), -1);
    QStringList lines;
    for (qint64 i = 1; i <= universes; ++i)
        lines << QStringLiteral("%1|%1").arg(i);
    mUniverseMenu->BuildMenu(Lines(lines));
    const qint64 direction = Int("direction", 0);
    mDirectionMenu->setItemIndex(direction);
    mUniverseMenu->setItemIndex(Int("universe", 1));
    mRateMenu->setItemIndex(Int("speed", 0));
    mHubIDMenu->setItemIndex(Int("hubID", 0));
    mPortMenu->setItemIndex(Int("portID", 0));
    mForm->setRowVisible(mUniverseMenu, direction == 1 || direction == 2);
    mForm->setRowVisible(mRateMenu, direction == 2);
    mForm->setRowVisible(mHubIDMenu, direction == 30);
    mForm->setRowVisible(mPortMenu, direction == 23);
    adjustSize();
    NotifyDataChanged();
}

void DMXOptionsWindow::DirectionMenu_UserChanged()
{
    const qint64 function = mDirectionMenu->itemIndex();
    SetInt(QStringLiteral("direction"), function);
    if (function == 1 || function == 2) {
        if (Int("universe", -1) < 0)
            SetInt(QStringLiteral("universe"), 1);
    } else if (function == 30) {
        Remove({ QStringLiteral("universe"), QStringLiteral("speed"), QStringLiteral("portID") });
    } else if (function == 23) {
        Remove({ QStringLiteral("universe"), QStringLiteral("speed"), QStringLiteral("hubID") });
    }
    PopulateUIFromConfig();
}

// ---- One port number

void PortIDOptionsWindow::Build(const QString &heading, const QString &portPrefix, const QString &function)
{
    mHeading->setText(heading);
    if (!function.isEmpty()) {
        mFunctionMenu = NewMenu(QStringLiteral("0|") + function);
        AddRow(QStringLiteral("Function:"), mFunctionMenu);
    }
    mPortMenu = NewMenu(Numbered(portPrefix, 8));
    AddRow(QStringLiteral("Port:"), mPortMenu);
    connect(mPortMenu, &SuperPopupMenu::UserChanged, this, [this] {
        SetInt(QStringLiteral("portID"), mPortMenu->itemIndex());
        PopulateUIFromConfig();
    });
    PopulateUIFromConfig();
}

void PortIDOptionsWindow::PopulateUIFromConfig()
{
    if (mFunctionMenu)
        mFunctionMenu->setItemIndex(0);
    mPortMenu->setItemIndex(Int("portID", 0));
    NotifyDataChanged();
}

void MIDIOptionsWindow::Opening()
{
    Build(QStringLiteral("MIDI Module Options:"), QStringLiteral("MIDI"), QString());
}

void SerialOptionsWindow::Opening()
{
    Build(QStringLiteral("Serial Module Options:"), QStringLiteral("COM"), QStringLiteral("RS-232 Serial"));
}

// ---- Channels

void ChannelOptionsWindow::Build(const QString &heading, int channels, bool letters, const QString &modes,
                                 qint64 function)
{
    mFunction = function;
    mHeading->setText(heading);
    for (int i = 0; i < channels; ++i) {
        auto *row = new QWidget(this);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        SuperPopupMenu *menu = NewMenu(modes);
        auto *field = new SuperTextField(row);
        field->allowNumbersOnly = true;
        field->pinMin = 1;
        field->pinMax = 64;
        field->pinDuringEntry = true;
        field->selectAllOnFocus = true;
        field->setFixedWidth(44);
        field->setAccessibleName(QStringLiteral("Output number"));
        menu->setParent(row);
        line->addWidget(menu, 1);
        line->addWidget(field);
        AddRow((letters ? PortTableModel::PortLetter(i) : QString::number(i + 1)) + QLatin1Char(':'), row);
        static_cast<QLabel *>(mForm->labelForField(row))->setBuddy(menu);
        connect(menu, &SuperPopupMenu::UserChanged, this, [this, i, menu] {
            mConfig->SetIntValue(ChannelPath(i, "mode"), menu->itemIndex());
            PopulateUIFromConfig();
        });
        connect(field, &SuperTextField::TextChanged, this, [this, i, field] {
            mConfig->SetIntValue(ChannelPath(i, "io"), field->numericValue());
            PopulateUIFromConfig();
        });
        mMenus << menu;
        mFields << field;
    }
    PopulateUIFromConfig();
}

QString ChannelOptionsWindow::ChannelPath(int i, const char *key) const
{
    return mPath + QStringLiteral("channels,%1,").arg(i) + QLatin1String(key);
}

void ChannelOptionsWindow::PopulateUIFromConfig()
{
    if (Int("direction", 0) != mFunction)
        SetInt(QStringLiteral("direction"), mFunction);
    Remove({ QStringLiteral("universe"), QStringLiteral("speed") });
    for (int i = 0; i < mMenus.size(); ++i) {
        const qint64 mode = mConfig->GetIntValue(ChannelPath(i, "mode"), 0);
        const qint64 io = mConfig->GetIntValue(ChannelPath(i, "io"), 1);
        mMenus[i]->setItemIndex(mode);
        SuperTextField *field = mFields[i];
        field->setMText(mode > 0 ? QString::number(io) : QString());
        field->setPlaceholderText(mode > 0 ? QStringLiteral("1..64") : QString());
        field->setEnabled(mode > 0);
    }
}

void IOOptionsWindow::Opening()
{
    Build(QStringLiteral("I/O Module Options:"), 8, false,
          Lines({ "0|Off", "1|Contact-Closure", "2|Digital Output" }), 20);
}

void RelayOptionsWindow::Opening()
{
    Build(QStringLiteral("Relay Module Options:"), 4, true, Lines({ "0|Off", "2|Digital Output" }), 21);
}
