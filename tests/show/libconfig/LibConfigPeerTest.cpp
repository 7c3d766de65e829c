// Cross-check with Debian's libconfig++ on the syntax both read: the same
// texts give the same values, and what our writer writes loads there with
// equal values. Where the two differ on purpose (our names match without regard
// to case and may repeat; libconfig++ refuses a repeated name), the test says so.
#include "show/libconfig/Config.h"

#include <gtest/gtest.h>
#include <libconfig.h++>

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
        "dmx = { universeCount = 2; universes = ( { channels = 512; name = \"A (main\"; }, { channels = 170; } ); };",
        "big = 4000000000L; small = -2147483648;",
        "name_with-dash = 1;", // a "." in a name is ours only
        // Strings end at their own closing quote, however many share a line.
        "g = { b = \"Hello\"; c = \"S\"; }; l = ( \"a\", \"b\" ); s = \"x\"; # say \"hi\n t = 2;",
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
