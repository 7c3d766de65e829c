// The ports table's rows and rules without a widget: rows and tags per model
// and configured ports, effective types, every type change's companion keys
// (read back with libconfig++ from the stored text), the module sync, the
// type menu's sections and the cells' texts.
#include "settings/ports/PortTableModel.h"
#include "show/config/ShowConfig.h"

#include <gtest/gtest.h>
#include <libconfig.h++>
#include <memory>

namespace {

constexpr qint64 kSecondGenModules = 0x1A0; // MV-200: 4 module slots
constexpr qint64 kSecondGenFixed = 0x1E0;   // MV-240: 4 fixed terminal blocks
constexpr qint64 kThirdGenB0 = 0x20B0;      // MV-3580: 4 slots, then 4 fixed terminals

// Joins the records into one ports list in a show of two universes. { "", "type = 1;" } becomes
// "ports = ( {  }, { type = 1; } )", so an empty string still makes a port, one without keys.
QByteArray Ports(qint64 model, const QList<QByteArray> &records)
{
    QByteArray text = "preferredModel = " + QByteArray::number(model) + ";\ndmx = {\n  universeCount = 2;\n  ports = ( ";
    for (int i = 0; i < records.size(); ++i)
        text += (i ? ", { " : "{ ") + records[i] + " }";
    return text + " );\n};\n";
}

// The caller keeps the returned config, because the models below are filled from its bare pointer
// and must not outlive it. A text that fails to parse is reported here, and the config is returned
// all the same.
std::unique_ptr<ShowConfig> Parse(const QByteArray &text)
{
    auto config = std::make_unique<ShowConfig>();
    EXPECT_TRUE(config->AddDataToConfig(text)) << text.constData();
    return config;
}

// The keys of one port record as libconfig++ reads the stored text.
QStringList StoredKeys(ShowConfig &config, int port)
{
    // A second parser reads the text, so a mistake that ShowConfig makes both in writing and in
    // reading cannot hide.
    libconfig::Config cfg;
    cfg.readString(config.StringValue(0).toStdString());
    const libconfig::Setting &record = cfg.lookup("dmx.ports")[port];
    QStringList keys;
    for (int i = 0; i < record.getLength(); ++i) {
        const libconfig::Setting &key = record[i];
        QString entry = QString::fromLatin1(key.getName());
        // Numbers are listed with their value; strings, groups and lists only by name. "type = 0;
        // name = \"Desk\";" gives "name" and "type=0".
        if (key.isNumber())
            entry += QLatin1Char('=') + QString::number(int(key));
        keys << entry;
    }
    // Sorted, so the order in which keys were added does not matter. The expected lists have to be
    // in sorted order too.
    keys.sort();
    return keys;
}

} // namespace

TEST(PortTableModel, RowsTagsAndEffectiveTypesPerModel)
{
    const QByteArray six = "type = 10;";
    const struct
    {
        qint64 model;
        QList<QByteArray> records;
        // The expected row tags: zero and up is a port's index, -1 the header over the ports the
        // model lacks, -2 the Fixed Terminals header. Six records on four slots give 0 to 3, then
        // -1, then 4 and 5.
        QList<qint64> rows;
        QString title;
        // A record without a type counts as 0 if its direction is missing or 0, and as -1 if it
        // has another direction. A fixed terminal without a record is type 1.
        QList<qint64> types; // effective type per configured port
    } table[] = {
        { kSecondGenModules, { six, six, six, six, "type = 40;", "portID = 8; direction = 2;" },
          { 0, 1, 2, 3, -1, 4, 5 }, "Module Settings", { 10, 10, 10, 10, 40, -1 } },
        { kThirdGenB0, { "type = -1; direction = 1;", "direction = 0;" }, { 0, 1, 2, 3, -2, 4, 5, 6, 7 },
          "Module Settings", { -1, 0 } },
        { 0, { "", "", "direction = 2;" }, { -1, 0, 1, 2 }, "Port/Module Settings", { 0, 0, -1 } },
        { kSecondGenFixed, {}, { 0, 1, 2, 3 }, "DMX Port Settings", { 1, 1, 1, 1 } },
        { 0x2040, { "", "" }, { -1, 0, 1 }, "DMX Port Settings", { 0, 0 } },
    };
    for (const auto &row : table) {
        auto config = Parse(Ports(row.model, row.records));
        PortTableModel model;
        model.Fill(config.get());
        EXPECT_EQ(model.rowTags(), row.rows) << row.model;
        EXPECT_EQ(model.Title(), row.title) << row.model;
        // Runs over the expected types and not over the records, so ports without a record are
        // checked as well, as in the row with an empty list.
        for (int port = 0; port < row.types.size(); ++port)
            EXPECT_EQ(model.EffectiveType(port), row.types[port]) << row.model << " port " << port;
    }
}

// A new type sets its own direction, keeps the keys that it shares with the old one, fills in
// defaults for those it lacks and removes the rest. From 10 to 31 the universe and speed go and
// hubID=0 comes in; the name survives a change from 0 to 10.
TEST(PortTableModel, TypeChangesRewriteTheCompanionKeys)
{
    const struct
    {
        const char *before;
        qint64 type;
        // The record's complete keys after the change, so a leftover key fails the row just as a
        // missing one does. Port numbers are not shared by all serial types: from 22 to 24 portID
        // stays 5, from 22 to 23 it becomes 0.
        QStringList after;
    } table[] = {
        { "type = 0; hubID = 3; portID = 2; name = \"Desk\";", 10,
          { "direction=2", "name", "speed=0", "type=10", "universe=1" } },
        { "direction = 2; universe = 4; speed = 1; hubID = 1; portID = 1; channels = { };", 0, { "type=0" } },
        { "type = 10; direction = 2; universe = 3; speed = 2;", 11, { "direction=1", "type=11", "universe=3" } },
        { "type = 11; direction = 1; universe = 3;", 10, { "direction=2", "speed=0", "type=10", "universe=3" } },
        { "type = 12; direction = 2; universe = 3; speed = 3;", 10,
          { "direction=2", "speed=3", "type=10", "universe=3" } },
        { "type = 14; direction = 1; universe = 3;", 1, { "direction=1", "type=1", "universe=3" } },
        { "type = 20; direction = 20; channels = { };", 21, { "channels", "direction=21", "type=21" } },
        { "type = 22; direction = 22; portID = 5;", 23, { "direction=23", "portID=0", "type=23" } },
        { "type = 22; direction = 22; portID = 5;", 24, { "direction=24", "portID=5", "type=24" } },
        { "type = 31; direction = 30; hubID = 4;", 30, { "direction=30", "hubID=4", "type=30" } },
        { "type = 10; direction = 2; universe = 3; speed = 0;", 31, { "direction=30", "hubID=0", "type=31" } },
        { "type = 10; direction = 2; universe = 1; speed = 0; portID = 1;", 20, { "direction=20", "type=20" } },
        { "type = 12; direction = 2; universe = 1;", 13, { "direction=1", "type=13", "universe=1" } },
    };
    for (const auto &row : table) {
        auto config = Parse(Ports(kThirdGenB0, { row.before }));
        PortTableModel model;
        model.Fill(config.get());
        EXPECT_TRUE(model.ChangePortType(PortTableModel::PortPath(0), row.type)) << row.before;
        EXPECT_EQ(StoredKeys(*config, 0), row.after) << row.before << " -> " << row.type;
    }
    auto config = Parse(Ports(kThirdGenB0, { "type = 10; direction = 2;" }));
    PortTableModel model;
    model.Fill(config.get());
    const QByteArray before = config->StringValue(0);
    // Choosing the present type returns false and leaves the text as it was, although the record
    // lacks the universe and speed that a change to type 10 would have added.
    EXPECT_FALSE(model.ChangePortType(PortTableModel::PortPath(0), 10)) << "the type it has";
    EXPECT_EQ(config->StringValue(0), before);
}

TEST(PortTableModel, ModuleSyncFollowsTheRunningShowsMap)
{
    auto config = Parse(Ports(kSecondGenModules, { "type = 10; direction = 2;", "type = 0;" }));
    PortTableModel model;
    model.Fill(config.get());
    // Not the running show: a differing slot becomes unknown, which suits every type.
    EXPECT_TRUE(model.TakeModule(0, 4, false));
    // The unknown module is also what keeps the sync from being offered for a show that the device
    // is not running.
    EXPECT_EQ(model.moduleMap()[0], PortTableModel::kUnknownModule);
    EXPECT_FALSE(model.SyncWanted());
    EXPECT_TRUE(model.ModuleSync().isEmpty());

    // Codes as the device reports them: 4 is the I/O module, type 20; 8 is type 14; 255 is an
    // empty slot, type 0; and 240 is not known, so its slot is left alone.
    const QList<quint8> map = { 4, 255, 240, 8 };
    for (int slot = 0; slot < map.size(); ++slot)
        model.TakeModule(slot, map[slot], true);
    EXPECT_FALSE(model.TakeModule(1, 255, true)) << "an equal report changes nothing";
    EXPECT_TRUE(model.SyncWanted());
    // Returns the slots that were changed. Slot 3 has no record yet, since the show was written
    // with two ports, and the sync still stores its type.
    EXPECT_EQ(model.ModuleSync(), QList<qint64>({ 0, 3 })) << "slot 1 already empty, slot 2 unknown";
    EXPECT_EQ(StoredKeys(*config, 0), QStringList({ "direction=20", "type=20" }));
    EXPECT_EQ(config->GetIntValue("dmx,ports,3,type", -1), 14);
    EXPECT_FALSE(model.SyncWanted());
}

TEST(PortTableModel, TypeMenuSections)
{
    // Turns a menu into plain lines: "-" for a separator and a leading "*" for the checked entry.
    // Indentation is trimmed off, so only the wording and order are compared.
    const auto texts = [](const QList<PortTableModel::MenuLine> &menu) {
        QStringList lines;
        for (const auto &line : menu)
            lines << (line.kind == PortTableModel::MenuLine::Separator ? QStringLiteral("-")
                      : line.checked                                  ? QStringLiteral("*") + line.text.trimmed()
                                                                      : line.text.trimmed());
        return lines;
    };
    // Ten records, so that the menu can also be asked for port 9. Port 0 has the type of the
    // module reported for it, which is why the installed entry is the checked one.
    auto config = Parse(Ports(kThirdGenB0, { "type = 20;", "", "", "", "", "", "", "", "", "" }));
    PortTableModel model;
    model.Fill(config.get());
    model.TakeModule(0, 4, true);
    // The installed I/O module is not offered a second time below. One installed, thirteen
    // available and two other types make 16 entries.
    EXPECT_EQ(texts(model.TypeMenu(0)),
              QStringList({ "Installed Module:", "*8 Channel I/O Module", "-", "Available for This Model (MV-3580):",
                            "Empty", "DMX 5-pin XLR Female", "DMX 5-pin XLR Male", "DMX 3-pin XLR Female",
                            "DMX 3-pin XLR Male", "DMX Terminal Block", "DMX Ethercon RJ45", "MIDI Module",
                            "Quad Relay Module", "RS-232 Module", "RS-485 Module", "2-Wire Station Bus Module",
                            "5-Wire Station Bus Module", "-", "Available for Other Morvantis Models:",
                            "Fixed Terminal Block", "Fixed RJ45 Jack" }));
    const QStringList fifth = texts(model.TypeMenu(4));
    EXPECT_EQ(fifth.mid(0, 3), QStringList({ "Available for This Model (MV-3580):", "Fixed Terminal Block", "-" }));
    // The sum counts the two headings, the one matching type and the separator, then the other
    // types: 1 and 15 are the same 16 entries, sorted into other sections.
    EXPECT_EQ(fifth.size(), 3 + 1 + 15);
    // Port 9 lies past the module map: no installed section.
    EXPECT_EQ(texts(model.TypeMenu(9)).first(), "Available for This Model (MV-3580):");

    // A model without module slots. The same table model is filled again, so nothing of the first
    // show may be left in its menu.
    auto bare = Parse(Ports(0x2040, { "" }));
    model.Fill(bare.get());
    model.TakeModule(0, 255, true);
    const QStringList noPorts = texts(model.TypeMenu(0));
    EXPECT_EQ(noPorts.mid(0, 4),
              QStringList({ "Physical Port:", "*Empty", "-", "Available for Other Morvantis Models:" }))
        << "the empty section and its separator go";
    EXPECT_EQ(noPorts.size(), 4 + 15);
}

TEST(PortTableModel, CellTexts)
{
    // Puts bold runs in brackets, so one string checks both the wording and the weight. A line
    // break inside the brackets belongs to the bold run.
    const auto joined = [](const QList<PortTableModel::Block> &blocks) {
        QString text;
        for (const auto &block : blocks)
            for (const auto &run : block.runs)
                text += run.bold ? QStringLiteral("[%1]").arg(run.text) : run.text;
        return text;
    };
    const struct
    {
        const char *record;
        // The width decides between long and short wording: at 135 px a relay channel reads
        // "Out5", at 134 px it reads "O5".
        int width;
        // Port numbers are shown one higher than stored, so portID 8 reads COM9 and -1 reads
        // MIDI0. A missing speed reads 40Hz and a missing hub "Any", and channels without an entry
        // are filled up with "-".
        QString text;
    } table[] = {
        { "type = 22; portID = 8;", 200, "[RS-232 Serial\n]Port: [COM9]" },
        { "type = 24; portID = -1;", 200, "[MIDI Interface\n]Port: [MIDI0]" },
        { "type = 10; direction = 2; universe = 1;", 200, "[DMX Output\n]Universe: [1], Speed: [40Hz]" },
        { "type = 11; direction = 1; universe = 5;", 200, "[DMX Input\n]Universe: [5]" },
        { "type = 30; direction = 30;", 200, "[Station Bus\n]Hub ID: [Any]" },
        { "type = 23; direction = 23; portID = 2;", 200, "[RS-485\n]Port: [COM3]" },
        { "type = 10; direction = 9;", 200, "Unknown" },
        { "type = 20; channels = ( { mode = 1; io = 5; }, { mode = 2; io = 12; } );", 400,
          "1: [Contact 5\n]2: [Output 12\n]3: -\n4: -\n5: -\n6: -\n7: -\n8: -\n" },
        { "type = 21; channels = ( { mode = 2; io = 5; } );", 134, "A: [O5\n]B: -\nC: -\nD: -\n" },
        { "type = 21; channels = ( { mode = 2; io = 5; } );", 135, "A: [Out5\n]B: -\nC: -\nD: -\n" },
    };
    for (const auto &row : table) {
        auto config = Parse(Ports(kThirdGenB0, { row.record }));
        PortTableModel model;
        model.Fill(config.get());
        EXPECT_EQ(joined(model.FunctionBlocks(0, row.width)), row.text) << row.record;
    }
    auto config = Parse(Ports(kSecondGenModules, { "type = 10; direction = 2; universe = 3; name = \"Desk\";", "" }));
    PortTableModel model;
    model.Fill(config.get());
    // Starts as true although the first call must give false, so LabelText() has to write it and
    // cannot just leave it alone. The second call then has to turn it back.
    bool placeholder = true;
    EXPECT_EQ(model.LabelText(0, placeholder), "Desk");
    EXPECT_FALSE(placeholder);
    EXPECT_EQ(model.LabelText(1, placeholder), "Port B");
    EXPECT_TRUE(placeholder);
    // Universe 3 is invalid because Ports() writes a show with two universes.
    EXPECT_EQ(model.FunctionToolTip(0), "This port is set to an invalid universe number");
    EXPECT_EQ(model.FunctionToolTip(1), "");
    // Port 4 is the fifth port, one past the model's four slots.
    EXPECT_EQ(model.PortToolTip(4), "This port does not physically exist on this model.");
    // An I/O module is reported for a port stored as empty, which is a mismatch as well.
    model.TakeModule(1, 4, true);
    EXPECT_EQ(model.TypeToolTip(1), "This port type does not match the physically installed hardware");
}

// The return value is the number of records removed. Four slots leave four of the six; model 0 has
// no ports, so the whole list goes.
TEST(PortTableModel, RemovesThePortsTheModelLacks)
{
    for (const qint64 modelID : { kSecondGenModules, qint64(0) }) {
        auto config = Parse(Ports(modelID, { "type = 10;", "", "", "", "name = \"e4\";", "name = \"e5\";" }));
        PortTableModel model;
        model.Fill(config.get());
        EXPECT_EQ(model.RemoveUnavailablePorts(), modelID ? 2 : 6);
        EXPECT_EQ(config->PortCount(), modelID ? 4 : 0);
    }
}
