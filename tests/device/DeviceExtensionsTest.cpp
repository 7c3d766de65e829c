#include "device/DeviceExtensions.h"

#include <gtest/gtest.h>
#include <memory>

using namespace DeviceExtensions;

namespace {

struct FamilyCase
{
    qint64 id;
    bool morvantis, morvantis1, morvantis2, morvantis2or3, morvantis3, veyra, quelbox;
};

// Each boundary of the ID ranges, from both sides.
const FamilyCase kFamilies[] = {
    { -1, false, true, false, false, false, false, false },
    { 0, false, true, false, false, false, false, false },
    { 1, true, true, false, false, false, false, false },
    { 99, true, true, false, false, false, false, false },
    { 100, true, false, true, true, false, false, false },
    { 4095, true, false, true, true, false, false, false },
    { 4096, false, false, false, false, false, true, false },
    { 8191, false, false, false, false, false, true, false },
    { 8192, true, false, false, true, true, false, false },
    { 12287, true, false, false, true, true, false, false },
    { 12288, false, false, false, false, false, false, true },
    { 16383, false, false, false, false, false, false, true },
    { 16384, false, false, false, false, false, false, false },
    // The family masks look only at bits 12-15; the ranges look at the whole ID.
    { 0x12000, false, false, false, false, true, false, false },
};

TEST(DeviceFamilies, EachTestHoldsExactlyInsideItsRange)
{
    for (const FamilyCase &c : kFamilies) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsMorvantis(c.id), c.morvantis);
        EXPECT_EQ(IsMorvantis1(c.id), c.morvantis1);
        EXPECT_EQ(IsMorvantis2(c.id), c.morvantis2);
        EXPECT_EQ(IsMorvantis2or3(c.id), c.morvantis2or3);
        EXPECT_EQ(IsMorvantis3(c.id), c.morvantis3);
        EXPECT_EQ(IsVeyra(c.id), c.veyra);
        EXPECT_EQ(IsQuelbox(c.id), c.quelbox);
    }
}

struct ModelHolder
{
    qint64 model = -1;
};

TEST(DeviceFamilies, DeviceFormsReadTheModelAndAMissingDevicePassesNone)
{
    ModelHolder touchscreen { 0x1010 };
    EXPECT_TRUE(IsVeyra(&touchscreen));
    EXPECT_FALSE(IsQuelbox(&touchscreen));

    auto controller = std::make_shared<ModelHolder>(ModelHolder { 0x20A0 });
    EXPECT_TRUE(IsMorvantis3(controller));
    EXPECT_TRUE(IsMorvantis2or3(controller));
    EXPECT_FALSE(IsMorvantis2(controller));

    ModelHolder unknown; // -1: no model known yet
    EXPECT_TRUE(IsMorvantis1(&unknown));

    const ModelHolder *none = nullptr;
    std::shared_ptr<ModelHolder> empty;
    EXPECT_FALSE(IsMorvantis1(none)); // though every ID below 100 passes it
    EXPECT_FALSE(IsMorvantis2(none));
    EXPECT_FALSE(IsMorvantis2or3(empty));
    EXPECT_FALSE(IsMorvantis3(empty));
    EXPECT_FALSE(IsVeyra(none));
    EXPECT_FALSE(IsQuelbox(empty));
}

struct ModelCase
{
    qint64 id;
    const char *model;
    const char *name;
    qint64 ports;
    const char *thumbnail;
    bool genericDescription;
    char revision;
};

const ModelCase kModels[] = {
    { -1, "", "Morvantis 1", -1, "Unknown_Tiny", true, 'P' },
    { 0, "Unknown", "Morvantis 1", -1, "Unknown_Tiny", true, 'A' },
    { 1, "MV-100", "Morvantis Atlas", -1, "Unknown_Tiny", true, 'A' },
    { 8, "MV-140", "Morvantis Atlas Rail", -1, "Unknown_Tiny", true, 'A' },
    { 9, "Morvantis (9)", "Morvantis Inset", -1, "Unknown_Tiny", true, 'A' },
    { 42, "Morvantis (42)", "Morvantis 1", -1, "Unknown_Tiny", true, 'A' },
    { 160, "MV-200", "Morvantis 2 Atlas", 4, "MV_200_Tiny", false, 'A' },
    { 0x3A7, "MV-200", "Morvantis 2 Atlas", 4, "MV_200_Tiny", false, 'D' },
    { 176, "MV-220", "Morvantis 2 Pico", 2, "MV_220_Tiny", false, 'A' },
    { 224, "MV-240", "Morvantis 2 Rail", 4, "MV_250_Tiny", false, 'A' },
    { 208, "MV-250", "Morvantis 2 Rail", 4, "MV_250_Tiny", false, 'A' },
    { 256, "Morvantis 2 (256)", "Unknown Morvantis", 4, "Unknown_Tiny", true, 'B' },
    { 100, "Morvantis 2 (100)", "Unknown Morvantis", -1, "Unknown_Tiny", true, 'A' },
    { 4095, "Morvantis 2 (4095)", "Unknown Morvantis", -1, "Unknown_Tiny", true, 'P' },
    { 0x1000, "VY-TPA7*", "7\" Veyra Touchscreen", -1, "Unknown_Tiny", true, 'A' },
    { 0x1010, "VY-TPA7", "7\" Veyra Touchscreen", -1, "Unknown_Tiny", true, 'A' },
    { 0x1011, "Veyra (4113)", "7\" Veyra Touchscreen", -1, "Unknown_Tiny", true, 'A' },
    { 0x2000, "Morvantis 3 (8192)", "Unknown Morvantis", 4, "Unknown_Tiny", true, 'A' },
    { 0x2040, "MV-3210", "Morvantis 3 Base", 0, "MV_3210_Tiny", false, 'A' },
    { 0x2143, "MV-3210", "Morvantis 3 Base", 0, "MV_3210_Tiny", false, 'B' },
    { 0x2070, "MV-3250", "Morvantis 3 Base MX", 2, "MV_3250_Tiny", false, 'A' },
    { 0x20B0, "MV-3580", "Morvantis 3 Bay+", 8, "MV_3580_Tiny", false, 'A' },
    { 0x2110, "MV-3700", "Morvantis 3 Atlas", 8, "MV_3700_Tiny", false, 'B' },
    { 0x2060, "Morvantis 3 (8288)", "Unknown Morvantis", -1, "Unknown_Tiny", true, 'A' },
    { 0x2FFF, "MV-3XXX", "Unknown Morvantis", -1, "Unknown_Tiny", true, 'P' },
    { 0x2FF0, "Morvantis 3 (12272)", "Unknown Morvantis", -1, "Unknown_Tiny", true, 'P' },
    { 0x3000, "QB-410", "2-Port Quelbox", -1, "Unknown_Tiny", true, 'A' },
    { 0x3001, "Quelbox (12289)", "2-Port Quelbox", -1, "Unknown_Tiny", true, 'A' },
    { 0x4000, "Device (16384)", "Unknown Morvantis", -1, "Unknown_Tiny", true, 'A' },
};

TEST(DeviceModels, LookupsFollowFamilyAndGroup)
{
    const QString generic = GetDescriptionFromID(0);
    for (const ModelCase &c : kModels) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetModelFromID(c.id), QString::fromUtf8(c.model));
        EXPECT_EQ(GetNameFromID(c.id), QString::fromUtf8(c.name));
        EXPECT_EQ(GetPortCountFromID(c.id), c.ports);
        EXPECT_EQ(GetThumbnailFromID(c.id), QString::fromUtf8(c.thumbnail));
        EXPECT_EQ(GetDescriptionFromID(c.id) == generic, c.genericDescription);
        EXPECT_EQ(GetRevisionFromID(c.id), QString(QLatin1Char(c.revision)));
    }
}

TEST(DeviceModels, DescriptionsAreTheProductTexts)
{
    EXPECT_EQ(GetDescriptionFromID(0),
              QStringLiteral("A generic device if the target Morvantis is not known.\n"
                             "Choose this item to reveal the maximum options across all Morvantis devices."));
    // The two rail models share a name and a picture but not their hardware.
    EXPECT_EQ(
        GetDescriptionFromID(224),
        QStringLiteral("DIN or surface mounted Morvantis with 2 DMX input ports, 2 DMX output ports, 1 "
                       "Ethernet port, 8 function buttons, 8 contact closures, 8 digital outputs, 2 serial "
                       "ports, audio input/output, and an LCD display."));
    EXPECT_EQ(
        GetDescriptionFromID(208),
        QStringLiteral("DIN or surface mounted Morvantis with 4 bi-directional DMX ports, 1 Ethernet port, 8 "
                       "function buttons, 8 contact closures, 8 digital outputs, 2 serial ports, audio "
                       "input/output, and an LCD display."));
    EXPECT_EQ(GetDescriptionFromID(0x2F40), QStringLiteral("Miniature Morvantis with 1 Ethernet port."));
}

} // namespace
