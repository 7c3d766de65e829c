/*
 * Checks how a bit mask picks the device list's columns and how a sort choice is packed into one
 * signed number and read back. ColumnsFor turns a mask into an ordered list, and the headers and
 * widths are taken from that list. DecodeSort undoes EncodeSortColumnID with the help of a
 * direction stored beside the number.
 */
#include "navigator/DeviceColumns.h"

#include <gtest/gtest.h>

using namespace DeviceColumns;

TEST(DeviceColumnMasks, DefaultAllAndHighBits)
{
    const QList<Column> shown = ColumnsFor(kDefaultMask);
    EXPECT_EQ(Headers(shown), QStringList({"Status", "Icon", "Password", "Tag", "Name", "IP or Host", "Serial",
                                           "Model", "Version"}));
    EXPECT_EQ(Widths(shown), "50,70,30,30,180,140,90,90,80");
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].centred, i < 4) << i;

    // 32767 is 2^15 - 1, so bits 0 to 14 are all set and give 15 columns.
    const QList<Column> all = ColumnsFor(32767);
    ASSERT_EQ(all.size(), 15);
    EXPECT_EQ(all[2].id, DeviceListColumn::Password);
    EXPECT_EQ(all[3].id, DeviceListColumn::Tag);
    EXPECT_EQ(all[13].id, DeviceListColumn::DeviceTime);
    EXPECT_EQ(all[14].id, DeviceListColumn::LastSeen);
    EXPECT_TRUE(all[8].centred); // DHCP

    // Bits 15 and 40 lie past the last column and add nothing.
    EXPECT_EQ(Headers(ColumnsFor(kDefaultMask | (qint64(1) << 15) | (qint64(1) << 40))), Headers(shown));
    EXPECT_TRUE(ColumnsFor(0).isEmpty());
}

TEST(DeviceColumnSort, StoredValues)
{
    struct Case
    {
        qint64 stored;
        std::optional<qint64> direction;
        int column;
        int sortDirection;
    };
    const std::vector<Case> cases = {
        {2, std::nullopt, 2, 1},   {5, std::nullopt, 5, 1},  {-5, std::nullopt, 5, -1},
        {-9, std::nullopt, 9, -1}, {0, std::nullopt, 0, -1}, // older files: 0 reads descending
        {0, 1, 0, 1},              {0, -1, 0, -1},           {-9, 1, 9, 1},
        {5, 7, 5, 1}, // a nonsense direction falls back to the sign
    };
    for (const Case &c : cases) {
        // A direction of 1 or -1 beats the sign: -9 with 1 gives column 9 ascending.
        const Sort sort = DecodeSort(c.stored, c.direction);
        EXPECT_EQ(sort.column, c.column) << c.stored;
        EXPECT_EQ(sort.direction, c.sortDirection) << c.stored;
    }
    // Status ascending survives the round trip once the direction is stored.
    const qint64 stored = EncodeSortColumnID(0, 1);
    // Minus 0 is 0, so column 0 cannot carry its direction in the sign.
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(DecodeSort(stored, 1).direction, 1);
    EXPECT_EQ(EncodeSortColumnID(9, -1), -9);
}
