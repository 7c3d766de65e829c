#include "device/DeviceExtensions.h"

namespace DeviceExtensions {

namespace {

qint64 Family(qint64 id)
{
    return id & 0xF000;
}

qint64 Group(qint64 id)
{
    return id & 0xF0;
}

qint64 LowByte(qint64 id)
{
    return id & 0xFF;
}

QString Numbered(const QString &prefix, qint64 id)
{
    return prefix + QStringLiteral(" (") + QString::number(id) + QLatin1Char(')');
}

QString GenericDescription()
{
    return QStringLiteral("A generic device if the target Morvantis is not known.\n"
                          "Choose this item to reveal the maximum options across all Morvantis devices.");
}

// One row of the second- or third-generation table, looked up by model group.
struct ModelRow
{
    qint64 group;
    const char *model;
    const char *name;
    qint64 ports;
    const char *thumbnail;
    const char *description;
};

const ModelRow kSecondGeneration[] = {
    { 0xA0, "MV-200", "Morvantis 2 Atlas", 4, "MV_200_Tiny",
      "Rack mountable Morvantis with 4 bi-directional DMX port modules, 2 Ethernet ports, 8 function "
      "buttons, 8 "
      "contact closures, 8 digital outputs, 2 serial ports, audio input/output, and an LCD display." },
    { 0xB0, "MV-220", "Morvantis 2 Pico", 2, "MV_220_Tiny",
      "Miniature Morvantis with 2 bi-directional DMX port modules, 1 Ethernet port, 2 function buttons, 2 "
      "contact "
      "closures, 2 digital outputs, 1 serial port, and audio output." },
    { 0xE0, "MV-240", "Morvantis 2 Rail", 4, "MV_250_Tiny",
      "DIN or surface mounted Morvantis with 2 DMX input ports, 2 DMX output ports, 1 Ethernet port, 8 "
      "function "
      "buttons, 8 contact closures, 8 digital outputs, 2 serial ports, audio input/output, and an LCD "
      "display." },
    { 0xD0, "MV-250", "Morvantis 2 Rail", 4, "MV_250_Tiny",
      "DIN or surface mounted Morvantis with 4 bi-directional DMX ports, 1 Ethernet port, 8 function "
      "buttons, 8 "
      "contact closures, 8 digital outputs, 2 serial ports, audio input/output, and an LCD display." },
};

const ModelRow kThirdGeneration[] = {
    { 0x40, "MV-3210", "Morvantis 3 Base", 0, "MV_3210_Tiny", "Miniature Morvantis with 1 Ethernet port." },
    { 0x50, "MV-3220", "Morvantis 3 Base M", 2, "MV_3220_Tiny",
      "Miniature Morvantis with 2 bi-directional isolated RJ45 DMX ports, and 1 Ethernet port." },
    { 0x70, "MV-3250", "Morvantis 3 Base MX", 2, "MV_3250_Tiny",
      "Miniature Morvantis with 2 bi-directional isolated RJ45 DMX ports, 1 Ethernet port, 2 function "
      "buttons, 2 "
      "contact closures, 2 digital outputs, 1 serial port, and audio input/output." },
    { 0xA0, "MV-3540", "Morvantis 3 Bay", 4, "MV_3540_Tiny",
      "Compact DIN mountable PoE powered Morvantis with 4 smart module slots, 2 Ethernet ports, and audio "
      "input/output." },
    { 0xB0, "MV-3580", "Morvantis 3 Bay+", 8, "MV_3580_Tiny",
      "Compact DIN mountable PoE powered Morvantis with 4 smart module slots, 4 bi-directional isolated "
      "terminal-block DMX ports, 2 Ethernet ports, and audio input/output." },
    { 0x10, "MV-3700", "Morvantis 3 Atlas", 8, "MV_3700_Tiny",
      "Rack mountable Morvantis with 8 smart module slots, 2 Ethernet ports, 8 function buttons, and audio "
      "input/output." },
};

template<size_t N> const ModelRow *FindRow(const ModelRow (&rows)[N], qint64 id)
{
    const qint64 group = Group(id);
    for (const ModelRow &row : rows) {
        if (row.group == group)
            return &row;
    }
    return nullptr;
}

// The row of a listed second- or third-generation model, or none.
const ModelRow *FindModernRow(qint64 id)
{
    if (IsMorvantis2(id))
        return FindRow(kSecondGeneration, id);
    if (IsMorvantis3(id))
        return FindRow(kThirdGeneration, id);
    return nullptr;
}

QString FirstGenerationModel(qint64 id)
{
    switch (id) {
    case -1:
        return QString();
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("MV-100");
    case 2:
        return QStringLiteral("MV-110");
    case 3:
        return QStringLiteral("MV-120");
    case 4:
        return QStringLiteral("MV-130");
    case 5:
        return QStringLiteral("MV-BRD");
    case 6:
        return QStringLiteral("MV-115");
    case 7:
        return QStringLiteral("MV-116");
    case 8:
        return QStringLiteral("MV-140");
    default:
        return Numbered(QStringLiteral("Morvantis"), id);
    }
}

QString FirstGenerationName(qint64 id)
{
    switch (id) {
    case 1:
        return QStringLiteral("Morvantis Atlas");
    case 2:
        return QStringLiteral("Morvantis Pico");
    case 3:
        return QStringLiteral("Morvantis Pico Rail");
    case 4:
        return QStringLiteral("Morvantis Rail");
    case 5:
        return QStringLiteral("Morvantis Bare");
    case 6:
        return QStringLiteral("Morvantis Pico Custom");
    case 7:
        return QStringLiteral("Morvantis Swift");
    case 8:
        return QStringLiteral("Morvantis Atlas Rail");
    case 9:
        return QStringLiteral("Morvantis Inset");
    default:
        return QStringLiteral("Morvantis 1");
    }
}

} // namespace

// ---- Family tests

bool IsMorvantis(qint64 id)
{
    return (id > 0 && id < 0x1000) || (id >= 0x2000 && id < 0x3000);
}

bool IsMorvantis1(qint64 id)
{
    return id < 100;
}

bool IsMorvantis2(qint64 id)
{
    return id >= 100 && id < 0x1000;
}

bool IsMorvantis2or3(qint64 id)
{
    return IsMorvantis2(id) || (id >= 0x2000 && id < 0x3000);
}

bool IsMorvantis3(qint64 id)
{
    return Family(id) == 0x2000;
}

bool IsVeyra(qint64 id)
{
    return Family(id) == 0x1000;
}

bool IsQuelbox(qint64 id)
{
    return Family(id) == 0x3000;
}

// ---- Lookups

QString GetModelFromID(qint64 id)
{
    if (IsMorvantis1(id))
        return FirstGenerationModel(id);
    if (IsMorvantis2(id) || IsMorvantis3(id)) {
        if (id == 0x2FFF)
            return QStringLiteral("MV-3XXX");
        if (const ModelRow *row = FindModernRow(id))
            return QString::fromLatin1(row->model);
        return Numbered(IsMorvantis2(id) ? QStringLiteral("Morvantis 2") : QStringLiteral("Morvantis 3"), id);
    }
    if (IsVeyra(id)) {
        switch (LowByte(id)) {
        case 0x00:
            return QStringLiteral("VY-TPA7*");
        case 0x10:
            return QStringLiteral("VY-TPA7");
        default:
            return Numbered(QStringLiteral("Veyra"), id);
        }
    }
    if (IsQuelbox(id)) {
        if (LowByte(id) == 0x00)
            return QStringLiteral("QB-410");
        return Numbered(QStringLiteral("Quelbox"), id);
    }
    return Numbered(QStringLiteral("Device"), id);
}

QString GetNameFromID(qint64 id)
{
    if (IsMorvantis2(id) || IsMorvantis3(id)) {
        if (const ModelRow *row = FindModernRow(id))
            return QString::fromLatin1(row->name);
        return QStringLiteral("Unknown Morvantis");
    }
    if (IsVeyra(id))
        return QStringLiteral("7\" Veyra Touchscreen");
    if (IsQuelbox(id))
        return QStringLiteral("2-Port Quelbox");
    if (IsMorvantis1(id))
        return FirstGenerationName(id);
    return QStringLiteral("Unknown Morvantis");
}

QString GetDescriptionFromID(qint64 id)
{
    if (const ModelRow *row = FindModernRow(id))
        return QString::fromLatin1(row->description);
    return GenericDescription();
}

QString GetRevisionFromID(qint64 id)
{
    return QString(QChar(65 + int((id >> 8) & 0xF)));
}

qint64 GetPortCountFromID(qint64 id)
{
    if (const ModelRow *row = FindModernRow(id))
        return row->ports;
    // Group 0x00 of both generations stands for a generic four-port model.
    if ((IsMorvantis2(id) || IsMorvantis3(id)) && Group(id) == 0x00)
        return 4;
    return -1;
}

QString GetThumbnailFromID(qint64 id)
{
    if (const ModelRow *row = FindModernRow(id))
        return QString::fromLatin1(row->thumbnail);
    return QStringLiteral("Unknown_Tiny");
}

} // namespace DeviceExtensions
