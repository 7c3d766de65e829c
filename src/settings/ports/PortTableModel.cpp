/*
 * Turns a show's port settings into the rows, texts, pictures, tooltips and type menu of the ports
 * table, and writes type changes back to the config. Fill comes first: it stores the config, model
 * ID and port count that the other methods read, and builds the row tags. A tag is either a
 * zero-based port number or a header constant, so a row number must go through TagOfRow before it
 * is used as a port. Separately, TakeModule records which module each slot reports; TypeMenu
 * offers that module's type, and ModuleSync copies it into the config through ChangePortType.
 */
#include "settings/ports/PortTableModel.h"

#include "device/DeviceExtensions.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "device/controller/messages/ModuleStatusRecords.h"
#include "show/config/ShowConfig.h"

namespace MDE = MorvantisDeviceExtensions;

namespace {

// ChangePortType removes these keys when a port becomes Empty. The name is not among them, so a
// port keeps its label.
const QStringList kCompanions = { QStringLiteral("channels"), QStringLiteral("direction"), QStringLiteral("hubID"),
                                  QStringLiteral("portID"),   QStringLiteral("speed"),     QStringLiteral("universe") };

// The output rate of a "speed" code; any code but 1 to 4 is 40 Hz.
QString RateText(qint64 speed)
{
    // The range is checked before the cast to quint8, which would wrap: 256 would become 0 and 258
    // would become 2. The -1 that FunctionBlocks passes for a missing speed ends up as code 0.
    return PortDMXStatus::OutputRateText(speed >= 0 && speed <= 4 ? quint8(speed) : 0);
}

} // namespace

// List order is menu order, not numeric order: 24 stands before 21, and 31 before 30. The codes
// are the values stored under a port's "type" key, so they must not be renumbered.
const QList<PortTableModel::TypeEntry> &PortTableModel::TypeTable()
{
    static const QList<TypeEntry> table = {
        { 0, "Empty" },
        { 1, "Fixed Terminal Block" },
        { 2, "Fixed RJ45 Jack" },
        { 10, "DMX 5-pin XLR Female" },
        { 11, "DMX 5-pin XLR Male" },
        { 12, "DMX 3-pin XLR Female" },
        { 13, "DMX 3-pin XLR Male" },
        { 14, "DMX Terminal Block" },
        { 15, "DMX Ethercon RJ45" },
        { 20, "8 Channel I/O Module" },
        { 24, "MIDI Module" },
        { 21, "Quad Relay Module" },
        { 22, "RS-232 Module" },
        { 23, "RS-485 Module" },
        { 31, "2-Wire Station Bus Module" },
        { 30, "5-Wire Station Bus Module" },
    };
    return table;
}

// Ports the config has beyond the model's own count go under a header of their own. A model with 4
// ports and a config with 6 give the rows 0, 1, 2, 3, header, 4, 5. A null config leaves no rows.
void PortTableModel::Fill(ShowConfig *config)
{
    mConfig = config;
    mRows.clear();
    if (!config)
        return;
    mModelID = config->PreferredModel();
    mPortCount = DeviceExtensions::GetPortCountFromID(mModelID);
    // A negative port count is treated as no physical ports, which puts all of the config's ports
    // under the unavailable header.
    const qint64 physical = qMax<qint64>(mPortCount, 0);
    const qint64 extra = qMax<qint64>(config->PortCount() - physical, 0);
    // TypeMenu repeats this model test to limit ports from 4 up to the fixed terminal type; change
    // both together, or the header and the menu will disagree.
    const bool fixedTerminals = DeviceExtensions::IsMorvantis3(mModelID) && (mModelID & 0xF0) == 0xB0;
    for (qint64 j = 0; j < physical; ++j) {
        // From here on rows and ports drift apart: the header takes row 4 and port 4 lands in row
        // 5.
        if (fixedTerminals && j == 4)
            mRows.append(kFixedTerminalsHeader);
        mRows.append(j);
    }
    if (extra > 0) {
        mRows.append(kUnavailableHeader);
        for (qint64 i = 0; i < extra; ++i)
            mRows.append(physical + i);
    }
}

QString PortTableModel::Title() const
{
    if (mModelID == 0)
        return QStringLiteral("Port/Module Settings");
    return MDE::IsDeviceModuleBased(mModelID) ? QStringLiteral("Module Settings")
                                              : QStringLiteral("DMX Port Settings");
}

// An out-of-range row, such as -1 for no selection, gets the same answer as the real unavailable
// header. A caller that acts on that header must check the row first.
qint64 PortTableModel::TagOfRow(int row) const
{
    return row >= 0 && row < mRows.size() ? mRows.at(row) : kUnavailableHeader;
}

// Gives -1 for a tag without a row, which ModuleSync uses to tell whether the table has a given
// port.
int PortTableModel::RowOfTag(qint64 tag) const
{
    return int(mRows.indexOf(tag));
}

// The trailing comma lets callers append a key directly, as in "dmx,ports,3,type".
// RemoveUnavailablePorts leaves the comma off because it names the whole port entry.
QString PortTableModel::PortPath(qint64 port)
{
    return QStringLiteral("dmx,ports,%1,").arg(port);
}

// Asks the config's PortType, while TypeMenu and ChangePortType read the stored "type" key
// directly and see -1 when it is missing.
qint64 PortTableModel::EffectiveType(qint64 port) const
{
    return mConfig ? mConfig->PortType(port) : 0;
}

QList<quint8> PortTableModel::mapList() const
{
    return QList<quint8>(mModuleMap.cbegin(), mModuleMap.cend());
}

quint32 PortTableModel::Warnings(qint64 port) const
{
    return mConfig ? mConfig->PortWarnings(port, mapList()) : 0;
}

// Answers kUnknownModule for ports outside the map, so callers can pass a port number beyond the
// slots, or a negative one.
quint8 PortTableModel::ModuleAt(qint64 port) const
{
    return port >= 0 && port < qint64(mModuleMap.size()) ? mModuleMap[size_t(port)] : kUnknownModule;
}

bool PortTableModel::TakeModule(int slot, quint8 reported, bool running)
{
    // The slot is used as an index unchecked, so the caller must pass one that lies within the
    // map.
    quint8 &held = mModuleMap[size_t(slot)];
    if (held == reported)
        return false;
    const quint8 next = running ? reported : kUnknownModule;
    held = next;
    return true;
}

// Only reports that some type and module disagree; the config is changed by ModuleSync alone.
bool PortTableModel::SyncWanted() const
{
    return (Warnings(-1) & ShowConfig::TypeDoesNotSuitModule) != 0;
}

// Stores the new type and then brings the port's other keys in line with it, so that no setting of
// the old kind lingers under the new one. The path must end in a comma, as PortPath builds it.
// True means that the stored type changed; a missing type reads as -1, so even setting 0 on such a
// port counts as a change.
bool PortTableModel::ChangePortType(const QString &path, qint64 newType)
{
    if (!mConfig)
        return false;
    // The old type must be read before the write below, since the branches depend on which kind of
    // port is being left.
    const qint64 old = mConfig->GetIntValue(path + QLatin1String("type"), -1);
    if (old == newType)
        return false;
    mConfig->SetIntValue(path + QLatin1String("type"), newType);
    const auto set = [&](const char *key, qint64 value) { mConfig->SetIntValue(path + QLatin1String(key), value); };
    const auto remove = [&](const QStringList &keys) {
        for (const QString &key : keys)
            mConfig->RemoveValue(path + key);
    };
    const bool oldDMX = MDE::IsPortTypeDMX(old);
    const bool newDMX = MDE::IsPortTypeDMX(newType);
    const bool maleConnector = newType == 11 || newType == 13;
    if (newType == 0) {
        remove(kCompanions);
    } else if (!oldDMX && newDMX) {
        // A port that was not DMX before starts afresh on universe 1: male connectors as input
        // (1), all other DMX types as output (2) with speed code 0.
        if (maleConnector) {
            set("direction", 1);
            set("universe", 1);
        } else {
            set("direction", 2);
            set("universe", 1);
            set("speed", 0);
        }
        remove({ QStringLiteral("channels"), QStringLiteral("hubID"), QStringLiteral("portID") });
    } else if (oldDMX && newDMX) {
        // Between DMX types the universe is kept and only what the connector dictates changes.
        // Going from 11 to 10 on universe 5 turns direction 1 into 2, leaves 5 alone, and adds
        // speed 0 because the missing speed reads as -1. Types 14 and 15 match neither branch, so
        // they keep direction and speed too.
        if (newType == 10 || newType == 12) {
            set("direction", 2);
            if (mConfig->GetIntValue(path + QLatin1String("speed"), -1) < 0)
                set("speed", 0);
        } else if (maleConnector) {
            set("direction", 1);
            remove({ QStringLiteral("speed") });
        }
    } else if (newType == 20 || newType == 21) {
        set("direction", newType);
        // The "channels" key stays, so switching between types 20 and 21 keeps the channel
        // settings.
        remove({ QStringLiteral("hubID"), QStringLiteral("portID"), QStringLiteral("speed"),
                 QStringLiteral("universe") });
    } else if (newType == 22 || newType == 24) {
        set("direction", newType);
        // "portID" stays out of this list, so a port number survives a switch between RS-232 and
        // MIDI.
        remove({ QStringLiteral("channels"), QStringLiteral("hubID"), QStringLiteral("speed"),
                 QStringLiteral("universe") });
    } else if (newType == 23) {
        set("direction", 23);
        set("portID", 0);
        remove({ QStringLiteral("channels"), QStringLiteral("hubID"), QStringLiteral("speed"),
                 QStringLiteral("universe") });
    } else if (MDE::IsPortTypeStation(newType) && !MDE::IsPortTypeStation(old)) {
        set("direction", 30);
        set("hubID", 0);
        // Both station types store direction 30, which is why the direction switches further down
        // have no case for 31. Changing between 30 and 31 skips this branch and keeps the hub ID.
        remove({ QStringLiteral("channels"), QStringLiteral("portID"), QStringLiteral("speed"),
                 QStringLiteral("universe") });
    }
    return true;
}

// Makes each known module's port fit the module and returns the ports whose type was changed. Slot
// numbers double as port numbers.
QList<qint64> PortTableModel::ModuleSync()
{
    QList<qint64> changed;
    if (!mConfig)
        return changed;
    for (int slot = 0; slot < int(mModuleMap.size()); ++slot) {
        const quint8 module = mModuleMap[size_t(slot)];
        // Slots without a row in the table are passed over, so a report for a port that neither
        // the model nor the config has can't write a new entry into the config.
        if (module == kUnknownModule || RowOfTag(slot) < 0)
            continue;
        const QString path = PortPath(slot);
        // The comparison runs from type to module ID, so a type that already maps to the module is
        // left alone even if the reverse conversion would pick a different one.
        if (MDE::ConvertPortTypeToModuleID(mConfig->GetIntValue(path + QLatin1String("type"), -1)) == module)
            continue;
        if (ChangePortType(path, MDE::ConvertModuleIDToPortType(module)))
            changed.append(slot);
    }
    return changed;
}

int PortTableModel::RemoveUnavailablePorts()
{
    if (!mConfig)
        return 0;
    const qint64 keep = qMax<qint64>(mPortCount, 0);
    int removed = 0;
    // Removal goes from the last port down, so the indexes still to come stay valid even if the
    // list closes up. With 6 ports and 4 to keep it removes 5, then 4, and returns 2.
    for (qint64 i = mConfig->PortCount(); i > keep; ++removed)
        mConfig->RemoveValue(QStringLiteral("dmx,ports,%1").arg(--i));
    return removed;
}

int PortTableModel::AppendTypesForModel(QList<MenuLine> &menu, qint64 current, bool supported, qint64 skip,
                                        qint64 only) const
{
    // A nonzero "only" replaces the model's own list, so one call with supported true and one with
    // false split the type table around that single type.
    const QList<qint64> allowed = only != 0 ? QList<qint64> { only } : MDE::GetValidPortTypesFromID(mModelID);
    int count = 0;
    for (const TypeEntry &entry : TypeTable()) {
        // Skipping the installed type keeps it from showing twice, as TypeMenu has already listed
        // it at the top.
        if (allowed.contains(entry.code) != supported || entry.code == skip)
            continue;
        menu.append({ MenuLine::Item, QStringLiteral("    ") + QLatin1String(entry.name), entry.code,
                      entry.code == current });
        ++count;
    }
    return count;
}

// Builds up to three sections: the type of the installed module, the other types this model takes,
// and the types of other models. A type can be in just one of them, and the entry equal to the
// current type is marked.
QList<PortTableModel::MenuLine> PortTableModel::TypeMenu(qint64 port) const
{
    QList<MenuLine> menu;
    qint64 current = mConfig ? mConfig->GetIntValue(PortPath(port) + QLatin1String("type"), -1) : -1;
    // A port without a stored type shows the model's default type as the current one.
    if (current < 0)
        current = MDE::GetDefaultPortTypeFromID(mModelID);
    // Code 1 is the Fixed Terminal Block; 0 means that the model's usual list applies.
    const qint64 only = DeviceExtensions::IsMorvantis3(mModelID) && (mModelID & 0xF0) == 0xB0 && port >= 4 ? 1 : 0;
    // A port past the map's eight slots has no module information.
    const quint8 module = ModuleAt(port);
    const qint64 installed = MDE::ConvertModuleIDToPortType(module);
    if (module != kUnknownModule) {
        menu.append({ MenuLine::Header, MDE::IsDeviceModuleBased(mModelID) ? QStringLiteral("Installed Module:")
                                                                             : QStringLiteral("Physical Port:") });
        for (const TypeEntry &entry : TypeTable())
            if (entry.code == installed) {
                menu.append({ MenuLine::Item, QStringLiteral("    ") + QLatin1String(entry.name), entry.code,
                              entry.code == current });
                break;
            }
        menu.append({ MenuLine::Separator, QString() });
    }
    if (mModelID != 0) {
        menu.append({ MenuLine::Header,
                      QStringLiteral("Available for This Model (%1):").arg(DeviceExtensions::GetModelFromID(mModelID)) });
        // When the installed type is the only one allowed, the section would be an empty heading.
        // Its header goes, and so does the separator before it, because another separator is
        // appended right after; keeping both would draw two in a row.
        if (AppendTypesForModel(menu, current, true, installed, only) == 0) {
            menu.removeLast();
            if (!menu.isEmpty())
                menu.removeLast();
        }
        menu.append({ MenuLine::Separator, QString() });
        menu.append({ MenuLine::Header, QStringLiteral("Available for Other Morvantis Models:") });
        AppendTypesForModel(menu, current, false, installed, only);
    } else {
        AppendTypesForModel(menu, current, false, installed, only);
    }
    return menu;
}

// Counts from 65, the code of "A": port 0 is "A" and port 2 is "C". Letters end at port 25.
QString PortTableModel::PortLetter(qint64 port)
{
    return QString(QChar(char16_t(65 + port)));
}

QString PortTableModel::LabelText(qint64 port, bool &placeholder) const
{
    const QString name = mConfig ? mConfig->GetStringValue(PortPath(port) + QLatin1String("name"), QString()) : QString();
    placeholder = name.isEmpty();
    return placeholder ? QStringLiteral("Port ") + PortLetter(port) : name;
}

// Covers the types whose function is read from the "direction" key. RS-485 and the station types
// belong here, as does -1 for a port with no type; RS-232 does not, and is recognised by its type
// alone.
bool PortTableModel::IsDMXFamily(qint64 type)
{
    return MDE::IsPortTypeDMX(type) || type == 23 || type == 30 || type == 31 || type == -1;
}

// Must follow the same split as FunctionBlocks, direction for the DMX family and type for the
// rest, so that picture and text agree. An empty name means that there is no picture.
QString PortTableModel::FunctionPicture(qint64 port) const
{
    const qint64 type = EffectiveType(port);
    if (IsDMXFamily(type)) {
        switch (mConfig->GetIntValue(PortPath(port) + QLatin1String("direction"), 0)) {
        case 0:
            return QStringLiteral("Port_Function_None");
        case 1:
            return QStringLiteral("Port_Function_DMX_Input");
        case 2:
            return QStringLiteral("Port_Function_DMX_Output");
        case 23:
            return QStringLiteral("Port_Function_Serial");
        case 30:
            return QStringLiteral("Port_Function_Station");
        default:
            return QString();
        }
    }
    switch (type) {
    case 20:
        return QStringLiteral("Port_Function_IO");
    case 21:
        return QStringLiteral("Port_Function_Relay");
    case 22:
        return QStringLiteral("Port_Function_Serial");
    case 24:
        return QStringLiteral("Port_Function_MIDI");
    default:
        return QString();
    }
}

QList<PortTableModel::Block> PortTableModel::ChannelBlocks(qint64 port, int channels, int columns, int cellWidth,
                                                           bool letters) const
{
    // The width is shared out among one more column than there are, with 32 as the least. A cell
    // of 300 with 4 columns gives 60, which selects the medium words "Con" and "Out" and starts
    // the columns at 44, 104, 164 and 224; with 2 columns it gives 100 and the full words.
    const int c = qMax(cellWidth / (columns + 1), 32);
    const int level = c < 45 ? 1 : c < 70 ? 3 : 10;
    const QString path = PortPath(port);
    QList<Block> blocks;
    for (int k = 0; k < columns; ++k) {
        Block block { 44 + k * c, 18, {} };
        // Each column stacks two channels, so column 1 holds channels 2 and 3; the second bound
        // stops at the channel count.
        for (int i = 2 * k; i < 2 * k + 2 && i < channels; ++i) {
            const QString channelPath = path + QStringLiteral("channels,%1,").arg(i);
            const qint64 mode = mConfig->GetIntValue(channelPath + QLatin1String("mode"), 0);
            // A channel without a stored "io" number shows 1, and a mode other than 1 or 2 shows a
            // dash in place of it.
            const QString n = QString::number(mConfig->GetIntValue(channelPath + QLatin1String("io"), 1));
            block.runs.append({ (letters ? PortLetter(i) : QString::number(i + 1)) + QStringLiteral(": "), false });
            const QString contact = level == 1 ? QStringLiteral("C") : level == 3 ? QStringLiteral("Con")
                                                                                  : QStringLiteral("Contact ");
            const QString output = level == 1 ? QStringLiteral("O") : level == 3 ? QStringLiteral("Out")
                                                                                 : QStringLiteral("Output ");
            if (mode == 1)
                block.runs.append({ contact + n + QLatin1Char('\n'), true });
            else if (mode == 2)
                block.runs.append({ output + n + QLatin1Char('\n'), true });
            else
                block.runs.append({ QStringLiteral("-\n"), false });
        }
        blocks.append(block);
    }
    return blocks;
}

QList<PortTableModel::Block> PortTableModel::FunctionBlocks(qint64 port, int cellWidth) const
{
    // This check also covers ChannelBlocks, which reads mConfig without testing it.
    if (!mConfig)
        return {};
    const qint64 type = EffectiveType(port);
    const QString path = PortPath(port);
    const auto value = [&](const char *key, qint64 fallback) {
        return mConfig->GetIntValue(path + QLatin1String(key), fallback);
    };
    if (IsDMXFamily(type)) {
        const qint64 direction = value("direction", 0);
        switch (direction) {
        case 1:
        case 2: {
            Block block { 44, 18, {} };
            block.runs = { { MDE::GetPortFunctionLabel(direction) + QLatin1Char('\n'), true },
                           { QStringLiteral("Universe: "), false },
                           { QString::number(value("universe", 1)), true } };
            // Only outputs show a speed, in line with ChangePortType, which drops the key when a
            // DMX port turns into a male connector.
            if (direction == 2)
                block.runs << Run { QStringLiteral(", Speed: "), false } << Run { RateText(value("speed", -1)), true };
            return { block };
        }
        case 30: {
            const qint64 hub = value("hubID", 0);
            return { { 44, 18, { { QStringLiteral("Station Bus\n"), true }, { QStringLiteral("Hub ID: "), false },
                                 { hub == 0 ? QStringLiteral("Any") : QString::number(hub), true } } } };
        }
        case 23:
            // Port numbers are stored from 0 and shown from 1, so portID 0 reads COM1.
            return { { 44, 18, { { QStringLiteral("RS-485\n"), true }, { QStringLiteral("Port: "), false },
                                 { QStringLiteral("COM%1").arg(value("portID", 0) + 1), true } } } };
        default:
            return { { 44, 24, { { direction == 0 ? QStringLiteral("Off") : QStringLiteral("Unknown"), false } } } };
        }
    }
    switch (type) {
    case 20:
        return ChannelBlocks(port, 8, 4, cellWidth, false);
    case 21:
        return ChannelBlocks(port, 4, 2, cellWidth, true);
    case 22:
        return { { 44, 18, { { QStringLiteral("RS-232 Serial\n"), true }, { QStringLiteral("Port: "), false },
                             { QStringLiteral("COM%1").arg(value("portID", 0) + 1), true } } } };
    case 24:
        return { { 44, 18, { { QStringLiteral("MIDI Interface\n"), true }, { QStringLiteral("Port: "), false },
                             { QStringLiteral("MIDI%1").arg(value("portID", 0) + 1), true } } } };
    default:
        return {};
    }
}

QString PortTableModel::PortToolTip(qint64 port) const
{
    // Header tags are negative and so get no text as long as the port count is not negative.
    return port >= mPortCount ? QStringLiteral("This port does not physically exist on this model.") : QString();
}

QString PortTableModel::TypeToolTip(qint64 port) const
{
    const quint32 w = Warnings(port);
    // A port can carry both warnings; the clash with the installed hardware wins over the limits
    // of the model.
    if (w & ShowConfig::TypeDoesNotSuitModule)
        return QStringLiteral("This port type does not match the physically installed hardware");
    if (w & ShowConfig::TypeNotAllowedByModel)
        return QStringLiteral("This port type is not available on the ") + DeviceExtensions::GetModelFromID(mModelID);
    return QString();
}

QString PortTableModel::FunctionToolTip(qint64 port) const
{
    // Other types have no selectable direction or universe, so they leave before the warnings are
    // looked up.
    if (!IsDMXFamily(EffectiveType(port)))
        return QString();
    const quint32 w = Warnings(port);
    if (w & ShowConfig::DirectionNotOnConnector)
        return QStringLiteral("This port can not be set to this function");
    if (w & ShowConfig::UniverseBeyondCount)
        return QStringLiteral("This port is set to an invalid universe number");
    return QString();
}
