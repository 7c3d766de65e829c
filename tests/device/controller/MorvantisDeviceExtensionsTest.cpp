#include "device/controller/MorvantisDeviceExtensions.h"

#include <gtest/gtest.h>
#include <set>

using namespace MorvantisDeviceExtensions;

namespace {

TEST(ModuleTables, ModuleIDsAndPortTypesConvertBothWaysOverTheSixteenPairs)
{
    int pairs = 0;
    for (int module = 0; module <= 255; ++module) {
        const qint64 portType = ConvertModuleIDToPortType(quint8(module));
        SCOPED_TRACE(module);
        if (portType == -1) {
            EXPECT_EQ(GetModuleIDName(quint8(module)), QStringLiteral("Unknown"));
            continue;
        }
        ++pairs;
        EXPECT_EQ(ConvertPortTypeToModuleID(portType), module);
    }
    EXPECT_EQ(pairs, 16);
    for (qint64 portType = -2; portType <= 50; ++portType) {
        const quint8 module = ConvertPortTypeToModuleID(portType);
        if (module != kModuleUnknown) {
            EXPECT_EQ(ConvertModuleIDToPortType(module), portType) << portType;
        }
    }

    EXPECT_EQ(ConvertModuleIDToPortType(255), 0);
    EXPECT_EQ(ConvertModuleIDToPortType(240), -1);
    EXPECT_EQ(ConvertModuleIDToPortType(130), -1);
    EXPECT_EQ(ConvertPortTypeToModuleID(0), 255);
    EXPECT_EQ(ConvertPortTypeToModuleID(23), 10);
    EXPECT_EQ(ConvertPortTypeToModuleID(40), 240);
    EXPECT_EQ(ConvertPortTypeToModuleID(-1), 240);
    EXPECT_EQ(GetModuleIDName(255), QStringLiteral("None"));
    EXPECT_EQ(GetModuleIDName(240), QStringLiteral("Unknown"));
    EXPECT_EQ(GetModuleIDName(137), QStringLiteral("Fixed DMX RJ45"));
}

TEST(ModuleTables, ConfiguredTypeMatchesInstalledModule)
{
    struct Case
    {
        qint64 portType;
        quint8 module;
        bool matches;
    };
    const Case cases[] = {
        { 23, 8, true },   { 30, 136, true }, { 11, 137, true }, { 31, 136, false }, { 0, 8, false },
        { 22, 130, true }, { 22, 2, true },   { 23, 2, false },  { 24, 3, true },    { 20, 4, true },
        { 21, 5, true },   { 31, 7, true },   { 30, 7, false },  { 0, 255, true },   { 1, 255, false },
        { 40, 240, true }, { -1, 240, true }, { 14, 6, false },  { 22, 11, false },  { 22, 131, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DoesPortTypeMatchModuleID(c.portType, c.module), c.matches)
            << c.portType << " on " << int(c.module);

    // The empty type fits only an empty or unknown position; the pixel driver only an unknown one.
    for (int module = 0; module <= 255; ++module) {
        EXPECT_EQ(DoesPortTypeMatchModuleID(0, quint8(module)), module == 255 || module == 240) << module;
        EXPECT_EQ(DoesPortTypeMatchModuleID(40, quint8(module)), module == 240) << module;
    }
}

TEST(ModuleTables, PortTypeTextsAndPictures)
{
    QString line1 = QStringLiteral("stale"), line2 = QStringLiteral("stale");
    GetPortTypeLabels(2, line1, line2);
    EXPECT_EQ(line1, QStringLiteral("RJ45"));
    EXPECT_EQ(line2, QString());
    GetPortTypeLabels(31, line1, line2);
    EXPECT_EQ(line1, QStringLiteral("2-Wire"));
    EXPECT_EQ(line2, QStringLiteral("Station Bus"));
    GetPortTypeLabels(99, line1, line2);
    EXPECT_EQ(line1, QStringLiteral("Unknown"));
    EXPECT_EQ(line2, QString());

    EXPECT_EQ(GetPortTypeLabel(15), QStringLiteral("Ethercon RJ45 Module"));
    EXPECT_EQ(GetPortTypeLabel(40), QStringLiteral("Pixel Driver Module"));
    EXPECT_EQ(GetPortTypeLabel(-1), QStringLiteral("Unknown Module"));
    // Fixed connectors have no module picture of their own.
    EXPECT_EQ(GetPortTypeIcon(1), QStringLiteral("SM_UNKNOWN_64H"));
    EXPECT_EQ(GetPortTypeIcon(0), QStringLiteral("SM_NONE_64H"));
    EXPECT_EQ(GetPortTypeIcon(99), QStringLiteral("SM_UNKNOWN_64H"));
    EXPECT_EQ(GetPortTypeThumbnail(1), QStringLiteral("Port_Terminals"));
    EXPECT_EQ(GetPortTypeThumbnail(40), QStringLiteral("Port_Mod_Unknown"));

    std::set<qint64> dmx, station;
    for (qint64 portType = -1; portType <= 50; ++portType) {
        if (IsPortTypeDMX(portType))
            dmx.insert(portType);
        if (IsPortTypeStation(portType))
            station.insert(portType);
    }
    EXPECT_EQ(dmx, (std::set<qint64> { 1, 2, 10, 11, 12, 13, 14, 15 }));
    EXPECT_EQ(station, (std::set<qint64> { 30, 31 }));

    EXPECT_EQ(GetPortFunctionLabel(0), QStringLiteral("Off"));
    EXPECT_EQ(GetPortFunctionLabel(22), QStringLiteral("Serial Communications"));
    EXPECT_EQ(GetPortFunctionLabel(23), GetPortFunctionLabel(22));
    EXPECT_EQ(GetPortFunctionLabel(30), QStringLiteral("Opalink"));
    EXPECT_EQ(GetPortFunctionLabel(31), QStringLiteral("Unknown"));
}

TEST(ModuleTables, PortRulesGoByGenerationAndGroup)
{
    const QList<qint64> dmx = { 0, 15, 14, 12, 13, 10, 11 };
    const QList<qint64> smart = { 0, 15, 14, 12, 13, 10, 11, 20, 24, 21, 22, 23, 31, 30 };
    struct Case
    {
        qint64 id;
        bool moduleBased;
        qint64 defaultType;
        QList<qint64> valid;
        qint64 buttons;
        qint64 moduleSlots;
    };
    const Case cases[] = {
        { 0xA0, true, 0, dmx, 0, 0 },      { 0x3B5, true, 0, dmx, 0, 0 },
        { 0xE0, false, 1, { 1 }, 0, 0 },   { 0xD0, false, 1, { 1 }, 0, 0 },
        { 0x160, false, 0, {}, 0, 0 },     { 0x2040, false, 0, {}, 0, 0 },
        { 0x2050, false, 2, { 2 }, 0, 0 }, { 0x2070, false, 2, { 2 }, 2, 0 },
        { 0x20A0, true, 0, smart, 0, 4 },  { 0x20B0, true, 0, smart, 0, 8 },
        { 0x2010, true, 0, smart, 8, 8 },  { 0x2110, true, 0, smart, 8, 8 },
        { 0x2000, false, 0, {}, 0, 0 },    { 5, false, 0, {}, 0, 0 },
        { -1, false, 0, {}, 0, 0 },        { 0x1010, false, 0, {}, 0, 0 },
        { 0x30A0, false, 0, {}, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsDeviceModuleBased(c.id), c.moduleBased);
        EXPECT_EQ(GetDefaultPortTypeFromID(c.id), c.defaultType);
        EXPECT_EQ(GetValidPortTypesFromID(c.id), c.valid);
        EXPECT_EQ(GetFunctionButtonCountFromID(c.id), c.buttons);
        EXPECT_EQ(GetModuleCountFromID(c.id), c.moduleSlots);
    }
}

} // namespace
