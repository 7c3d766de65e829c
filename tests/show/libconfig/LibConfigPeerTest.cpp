// Cross-check with Debian's libconfig++ on the syntax both read: the same
// texts give the same values, and what our writer writes loads there with
// equal values. Where the two differ on purpose (our names match without regard
// to case and may repeat; libconfig++ refuses a repeated name), the test says so.
#include "show/libconfig/Config.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <libconfig.h++>
#include <string>
#include <vector>

using LibConfig::Config;
using LibConfig::ConfigPtr;

namespace {

QString PathOf(const QString &prefix, const QString &component)
{
    return prefix.isEmpty() ? component : prefix + QLatin1Char(',') + component;
}

// Every value libconfig++ read, compared with ours at the same path.
void ExpectSameValues(const libconfig::Setting &setting, Config &ours, const QString &path)
{
    for (int i = 0; i < setting.getLength(); ++i) {
        const libconfig::Setting &child = setting[i];
        const QString component = setting.isGroup() ? QString::fromUtf8(child.getName()) : QString::number(i);
        const QString childPath = PathOf(path, component);
        SCOPED_TRACE(childPath.toStdString());
        switch (child.getType()) {
        case libconfig::Setting::TypeGroup:
        case libconfig::Setting::TypeList:
        case libconfig::Setting::TypeArray: {
            const ConfigPtr node = ours.GetConfigValue(childPath);
            ASSERT_TRUE(node);
            EXPECT_EQ(node->isList() ? node->listCount() : node->entryCount(), child.getLength());
            ExpectSameValues(child, ours, childPath);
            break;
        }
        case libconfig::Setting::TypeInt:
            EXPECT_EQ(ours.GetIntValue(childPath, -12345), static_cast<int>(child));
            break;
        case libconfig::Setting::TypeInt64:
            EXPECT_EQ(ours.GetIntValue(childPath, -12345), static_cast<long long>(child));
            break;
        case libconfig::Setting::TypeFloat:
            EXPECT_DOUBLE_EQ(ours.GetDoubleValue(childPath, -12345), static_cast<double>(child));
            break;
        case libconfig::Setting::TypeString:
            EXPECT_EQ(ours.GetStringValue(childPath, "<none>").toStdString(), child.c_str());
            break;
        case libconfig::Setting::TypeBoolean:
            EXPECT_EQ(ours.GetBoolValue(childPath, !bool(child)), bool(child));
            break;
        default:
            ADD_FAILURE() << "unexpected type";
        }
    }
}

void ExpectBothRead(const char *text)
{
    SCOPED_TRACE(text);
    libconfig::Config peer;
    ASSERT_NO_THROW(peer.readString(text));
    Config ours;
    ASSERT_TRUE(ours.AddDataToConfig(text));
    EXPECT_EQ(ours.entryCount(), peer.getRoot().getLength());
    ExpectSameValues(peer.getRoot(), ours, QString());
}

} // namespace

TEST(LibConfigPeer, BothReadTheCommonSyntaxAlike)
{
    const char *texts[] = {
        "a = 1;",
        "a = -5; b = 1.5; c = 1e-05; d = true; e = FALSE; f = \"text\";",
        "# comment\n// comment\n/* block\ncomment */ x = 3;",
        "g = { n = 1; inner = { s = \"deep\"; }; };",
        "l = ( 1, \"two\", { k = 3; }, ( 4, 5 ) );",
        "e = { }; l = ( );",
        "s = \"tab\\there \\\"quoted\\\" back\\\\slash \\x0Aline\";",
        "dmx = { universeCount = 2; universes = ( { channels = 512; name = \"A (main\"; }, { channels = 170; "
        "} ); };",
        "big = 4000000000L; small = -2147483648;",
        "name_with-dash = 1;", // a "." in a name is ours only
        // Strings end at their own closing quote, however many share a line.
        "g = { b = \"Hello\"; c = \"S\"; }; l = ( \"a\", \"b\" ); s = \"x\"; # say \"hi\n t = 2;",
        // Adjacent strings are one.
        "s = \"a\" \"b\"; t = \"x\\x4\" \"1\"\n /* c */ \"!\"; l = ( \"p\" \"q\", 2 );",
        // Every escape libconfig has, and backslashes that are none.
        "s = \"\\n\\r\\t\\f\\\\\\\"\\x41\\x7f\\x00\\q\\x4\";",
    };
    for (const char *text : texts)
        ExpectBothRead(text);
}

TEST(LibConfigPeer, OurWrittenTextLoadsThereWithEqualValues)
{
    Config ours;
    ours.SetStringValue("show,name", "Gala \"night\"\tback\\slash\nline\r", false);
    ours.SetIntValue("show,version", -42);
    ours.SetBoolValue("show,live", true);
    ours.SetDoubleValue("show,scale", 0.125);
    ours.SetDoubleValue("show,tiny", 1.5e-7);
    for (int u = 0; u < 4; ++u) {
        const QString prefix = QStringLiteral("dmx,universes,%1,").arg(u);
        ours.SetIntValue(prefix + "channels", 512 - u);
        ours.SetStringValue(prefix + "name", QStringLiteral("Universe {%1}").arg(u), false);
    }
    ours.SetIntValue("dmx,ports,0", 7);
    ours.SetIntValue("dmx,ports,1", 8);
    ours.SetValue("empty", LibConfig::Value(std::make_shared<Config>()));

    const QByteArray written = ours.StringValue(0);
    libconfig::Config peer;
    try {
        peer.readString(written.constData());
    } catch (const libconfig::ParseException &error) {
        FAIL() << error.getError() << " at line " << error.getLine() << "\n" << written.constData();
    }
    EXPECT_EQ(peer.getRoot().getLength(), ours.entryCount());
    ExpectSameValues(peer.getRoot(), ours, QString());
    EXPECT_EQ(std::string(peer.lookup("show.name").c_str()), "Gala \"night\"\tback\\slash\nline\r");
}

namespace {

// Strings of every control character, alone, among text and in a mix with
// quotes, backslashes and UTF-8, from a fixed seed.
std::vector<std::string> GeneratedStrings()
{
    std::vector<std::string> strings;
    std::string controls;
    for (int c = 1; c < 0x20; ++c) {
        strings.push_back(std::string("a") + char(c) + "b");
        controls += char(c);
    }
    strings.push_back(controls + "\x7f");
    strings.push_back("\\x41 \\n \\ \" \\\"");
    const std::string pieces[] = { "\"", "\\", "x", "41", "\xC3\xA9", "\xE2\x98\x83", " ", "n", "\x7f" };
    quint32 seed = 20261229;
    for (int n = 0; n < 200; ++n) {
        std::string text;
        for (int k = 0; k < 12; ++k) {
            seed = seed * 1664525u + 1013904223u;
            const quint32 pick = seed >> 24;
            text += pick < 96 ? std::string(1, char(1 + pick % 31)) : pieces[pick % std::size(pieces)];
        }
        strings.push_back(text);
    }
    return strings;
}

} // namespace

// What libconfig++ writes, ours reads as the same text; what ours writes from
// it, libconfig++ reads as the same text again.
TEST(LibConfigPeer, GeneratedControlCharacterStringsSurviveBothWays)
{
    const std::vector<std::string> strings = GeneratedStrings();
    libconfig::Config peer;
    libconfig::Setting &list = peer.getRoot().add("l", libconfig::Setting::TypeList);
    for (size_t i = 0; i < strings.size(); ++i) {
        peer.getRoot().add("s" + std::to_string(i), libconfig::Setting::TypeString) = strings[i];
        list.add(libconfig::Setting::TypeString) = strings[i];
    }
    char *buffer = nullptr;
    size_t length = 0;
    FILE *stream = open_memstream(&buffer, &length);
    ASSERT_TRUE(stream);
    peer.write(stream);
    fclose(stream);
    const QByteArray peerText(buffer, qsizetype(length));
    free(buffer);

    Config ours;
    ASSERT_TRUE(ours.AddDataToConfig(peerText));
    ASSERT_FALSE(ours.isIncomplete());
    for (size_t i = 0; i < strings.size(); ++i) {
        const QString expected = QString::fromUtf8(strings[i].data(), qsizetype(strings[i].size()));
        EXPECT_EQ(ours.GetStringValue(QStringLiteral("s%1").arg(i), "<none>"), expected) << i;
        EXPECT_EQ(ours.GetStringValue(QStringLiteral("l,%1").arg(i), "<none>"), expected) << i;
    }

    // Stored again, each string as ours writes it.
    Config again;
    for (size_t i = 0; i < strings.size(); ++i)
        again.SetStringValue(QStringLiteral("s%1").arg(i),
                             ours.GetStringValue(QStringLiteral("s%1").arg(i), ""), false);
    const QByteArray written = again.StringValue(0);
    libconfig::Config back;
    try {
        back.readString(written.constData());
    } catch (const libconfig::ParseException &error) {
        FAIL() << error.getError() << " at line " << error.getLine();
    }
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(std::string(back.lookup("s" + std::to_string(i)).c_str()), strings[i]) << i;
}

TEST(LibConfigPeer, BothRefuseAStringItsLineDoesNotClose)
{
    for (const char *text : { "s = \"/* 1.5'\\\";", "a = 1; s = \"open", "l = ( \"a\", \"b );" }) {
        SCOPED_TRACE(text);
        libconfig::Config peer;
        EXPECT_THROW(peer.readString(text), libconfig::ParseException);
        Config ours;
        ours.AddDataToConfig(text);
        EXPECT_TRUE(ours.isIncomplete());
        EXPECT_FALSE(ours.GetValue("s", true).isText());
    }
    // A string across lines, which libconfig reads and no device writes (it
    // writes "\n"): ours refuses the file rather than guess where it ends.
    libconfig::Config peer;
    EXPECT_NO_THROW(peer.readString("s = \"x\ny\";"));
    Config ours;
    EXPECT_FALSE(ours.AddDataToConfig("s = \"x\ny\";"));
}

TEST(LibConfigPeer, DeviationsCaseBlindAndRepeatedNames)
{
    // Ours: the first entry whose name matches without regard to case.
    Config ours;
    ASSERT_TRUE(ours.AddDataToConfig("Volume = 1; volume = 2;"));
    EXPECT_EQ(ours.GetIntValue("VOLUME", 0), 1);
    EXPECT_EQ(ours.entryCount(), 2);

    // libconfig++ matches names exactly and refuses the same name twice.
    libconfig::Config peer;
    peer.readString("Volume = 1;");
    EXPECT_FALSE(peer.exists("volume"));
    libconfig::Config repeated;
    EXPECT_THROW(repeated.readString("a = 1; a = 2;"), libconfig::ParseException);
}
