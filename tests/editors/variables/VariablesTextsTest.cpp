// The variables editor's texts to and from the controller: the "VARL" list
// (padding to 4, the "*" marker, the empty name's end, a short or overlong
// length, a missing NUL), also as the device double sends it, the four
// assignment texts with every name and value escaped, the scope lists without
// names that hold a comma, and /variables.cfg's list in the file's own tree.
#include "editor/panels/MVEditorPanel.h"
#include "EditorFixture.h"
#include "TestSupport.h"
#include "editors/variables/VariablesFile.h"
#include "editors/variables/VariablesTexts.h"

#include "../../device/controller/MessageBytes.h"
#include "device/controller/messages/VariablesListMesage.h"
#include "device/controller/Morvantis.h"
#include "device/controller/WebSocketObserver.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "show/config/ShowConfig.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using VariablesTexts::Reported;

// Unlike the page helper of the same name, this one fills the padding with a nonzero byte, so a
// decoder that took padding for text would fail. "a" and "1" make exactly 4 bytes and get none;
// "ab" and "12" make 6 and get two.
QByteArray Record(const QByteArray &name, const QByteArray &value)
{
    QByteArray bytes = name + '\0' + value + '\0';
    while (bytes.size() % 4 != 0)
        bytes += '\x7f'; // padding is skipped whatever it holds
    return bytes;
}

// Builds the 12-byte header (four letters, a big-endian length, four zero bytes) and then the
// text. The length is passed separately, so a test can make it disagree with the bytes that
// follow.
VariablesListMesage Message(quint32 length, const QByteArray &text)
{
    VariablesListMesage varl;
    varl.SetStringValue(false, MessageBytes().letters("VARL").be32(length).zeros(4).raw(text).bytes());
    return varl;
}

// Checks the bare list text, without a message header or length. The end of the array is the only
// bound here.
TEST(VariablesTexts, TheListTextsRecordsAndScopes)
{
    // The "*" record is not a variable: entries before it are volatile and those after it
    // non-volatile. The empty name ends the list, so "z" must not appear in the result.
    const QByteArray list = Record("a", "1") + Record("*", "*") + Record("ab", "12") + Record("", "") + Record("z", "9");
    // Sizes are given because the literals hold NULs, and a plain conversion would stop at the
    // first. A NUL before a digit is written \000, since \01 would be read as a single character.
    const struct
    {
        const char *name;
        QByteArray text;
        QList<Reported> expected;
    } cases[] = {
        { "volatile, marker, non-volatile, end", list, { { "a", "1", false }, { "ab", "12", true } } },
        { "four bytes need no padding", QByteArray("a\0001\0b\0002\0", 8), { { "a", "1", false }, { "b", "2", false } } },
        { "empty text", QByteArray(), {} },
        { "first byte NUL", QByteArray("\0a\0001\0", 6), {} },
        // An entry needs its NUL: a field cut off before it reads as empty.
        { "missing NUL in the value", QByteArray("a\0001\0b\0002", 7), { { "a", "1", false }, { "b", "", false } } },
        { "missing NUL in the name", QByteArray("a\0001\0bc", 6), { { "a", "1", false } } },
        { "a lone name without its NUL", QByteArray("a\0001\0b", 5), { { "a", "1", false } } },
        { "UTF-8 names and values", Record("caf\xc3\xa9", "\xc3\xbc"), { { QStringLiteral("caf\u00e9"), QStringLiteral("\u00fc"), false } } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(VariablesTexts::DecodeListText(c.text), c.expected) << c.name;
}

// The length counts the 12 header bytes too, and each record here is 4 bytes. So 16 leaves the
// first record only, 17 adds "b" without its NUL, which is dropped, and 18 adds the NUL, which
// makes "b" a variable with an empty value.
TEST(VariablesTexts, TheMessagesLengthBoundsTheList)
{
    const QByteArray text = Record("a", "1") + Record("b", "2");
    const struct
    {
        const char *name;
        quint32 length;
        // Having no value means the message was ignored, as with a length shorter than the header.
        // That differs from an empty list, which is a valid report of no variables.
        std::optional<QList<Reported>> expected;
    } cases[] = {
        { "as sent", quint32(12 + text.size()), QList<Reported> { { "a", "1", false }, { "b", "2", false } } },
        { "cut to the first record", 16, QList<Reported> { { "a", "1", false } } },
        { "cut after the next name, before its NUL", 17, QList<Reported> { { "a", "1", false } } },
        { "cut after the next name's NUL", 18, QList<Reported> { { "a", "1", false }, { "b", "", false } } },
        { "header only: no variables", 12, QList<Reported> {} },
        { "length 8: ignored", 8, std::nullopt },
        { "past the bytes received", 4000, QList<Reported> { { "a", "1", false }, { "b", "2", false } } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(VariablesTexts::DecodeMessage(Message(c.length, text)), c.expected) << c.name;
}

// Compares the exact text sent. A rename assigns the new name first and deletes the old one
// second, within one text.
TEST(VariablesTexts, AssignmentsEscapeEveryNameAndValue)
{
    // A refused name gives an empty text. In a rename one bad name is enough to refuse the whole,
    // so neither half is sent alone.
    const struct
    {
        QString text;
        const char *expected;
    } cases[] = {
        { VariablesTexts::Assignment("level", "5", true), R"("level"="#NV#5")" },
        { VariablesTexts::Assignment("level", "7", false), R"("level"="7")" },
        { VariablesTexts::Assignment("level", "", false), R"("level"="")" },
        { VariablesTexts::Rename("total", "5", true, "level"), R"("total"="#NV#5";"level"="#DELETE#")" },
        { VariablesTexts::MakeNonVolatile("level"), R"("level"="#NV#")" },
        { VariablesTexts::Delete("level"), R"("level"="#DELETE#")" },
        // A quote or a backslash never ends the string.
        { VariablesTexts::Assignment("q", R"(x"; Cue 1 Go; ")", false), R"("q"="x\"; Cue 1 Go; \"")" },
        { VariablesTexts::Assignment(R"(a\b)", R"(c\)", false), R"("a\\b"="c\\")" },
        { VariablesTexts::Delete(R"(n"m)"), R"("n\"m"="#DELETE#")" },
        { VariablesTexts::Rename(R"(new")", "1", false, R"(old")"), R"("new\""="1";"old\""="#DELETE#")" },
        // A name with a control character is never sent.
        { VariablesTexts::Assignment("a\nb", "1", false), "" },
        { VariablesTexts::Rename("ok", "1", false, "b\rad"), "" },
        { VariablesTexts::Delete(""), "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
}

// The flag beside each name is true for non-volatile. Names are joined with commas, so "x,y" would
// read as two variables; it is kept out of both lists and returned in leftOut.
TEST(VariablesTexts, ScopeListsLeaveOutNamesThatHoldAComma)
{
    const VariablesTexts::Scopes scopes = VariablesTexts::ScopeLists(
        { { "a", true }, { "b", false }, { "x,y", true }, { "c", false } });
    EXPECT_EQ(scopes.volatileNames, "b,c");
    EXPECT_EQ(scopes.nonVolatileNames, "a");
    EXPECT_EQ(scopes.leftOut, QStringList({ "x,y" }));
    EXPECT_EQ(VariablesTexts::ScopeLists({ { "b", false } }).nonVolatileNames, "");
}

// Goes through the text and back, so that quoting and the neighbouring settings are checked as
// they would stand in the file.
TEST(VariablesFile, WritingReplacesTheListAndKeepsEveryOtherSetting)
{
    ShowConfig tree;
    // The file's own layout: one entry a line.
    ASSERT_TRUE(tree.AddDataToConfig("before = 1;\nvariables = (\n    {\n        name = \"a\";\n        value = \"1\";\n"
                                     "        non-volatile = TRUE;\n    },\n    {\n        value = \"2\";\n    }\n);\n"
                                     "after = \"kept\";\n"));
    // A missing name reads as empty and a missing non-volatile as false, and the entry is still
    // kept. TRUE in capitals counts as true.
    EXPECT_EQ(VariablesFile::Read(tree),
              (QList<VariablesFile::Variable> { { "a", "1", true }, { "", "2", false } }));
    // Replaces the whole list instead of merging: neither of the two old entries may survive.
    VariablesFile::Write(tree, { { "q\"uote", "x\\y", false }, { "nv", "", true } });
    const QByteArray text = tree.StringValue(0);
    EXPECT_TRUE(text.startsWith("before = 1;\nvariables = (")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("after = \"kept\";\n")) << text.toStdString();
    // Parsed into a fresh tree, so the comparison depends on the written text and not on the nodes
    // Write has just changed.
    ShowConfig again;
    ASSERT_TRUE(again.AddDataToConfig(text));
    const QList<VariablesFile::Variable> back = VariablesFile::Read(again);
    // Fatal, because the checks below index both entries.
    ASSERT_EQ(back.size(), 2) << text.toStdString();
    EXPECT_EQ(back[0].name.toStdString(), "q\"uote") << text.toStdString();
    EXPECT_EQ(back[0].value.toStdString(), "x\\y");
    EXPECT_EQ(back[1], (VariablesFile::Variable { "nv", "", true }));
    // An empty list removes the setting altogether instead of leaving an empty pair of
    // parentheses.
    VariablesFile::Write(again, {});
    EXPECT_EQ(again.StringValue(0), "before = 1;\nafter = \"kept\";\n");
    // Braces make a group, where the variables need a list in parentheses. The name inside must
    // not be taken for a variable.
    ShowConfig group;
    ASSERT_TRUE(group.AddDataToConfig("variables = { name = \"a\"; };\n"));
    EXPECT_TRUE(VariablesFile::Read(group).isEmpty()) << "a group holds no variables";
}

} // namespace

// ---- The same list as the device double sends it

namespace {

// Keeps one result for each "VARL" message that carries data, including the ones the decoder
// ignores. That way the list grows even for an ignored message, and the test can wait on its size.
class VarlRecorder : public WebSocketObserver
{
public:
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override
    {
        if (identifier != WebSocketMessages::VARL || !data)
            return;
        VariablesListMesage varl;
        varl.SetStringValue(false, *data);
        lists.append(VariablesTexts::DecodeMessage(varl));
    }
    QList<std::optional<QList<Reported>>> lists;
};

// Covers the path from the socket through the observer to the decoder, where the tests above hand
// the bytes over directly.
TEST(VariablesTextsLive, TheDoublesMessagesDecodeWithinTheirLength)
{
    EditorFixture f;
    ASSERT_TRUE(f.start(true));
    // Model and serial are set before the socket is opened, and the test waits for the connection
    // before it sends anything.
    f.show.controller.model = 0x2042;
    f.show.controller.serial = QStringLiteral("30001");
    f.show.controller.WebSocketEstablish();
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.controller.isWebSocketConnected(); }));
    VarlRecorder recorder;
    f.show.controller.WebSocketObserverAdd(&recorder, &f.form, { WebSocketMessages::VARL });
    // 16 bytes: 4 for "a", 4 for the marker, 6 for "ab" and "12", and 2 of padding.
    const QString text = QString::fromUtf8(QByteArray("a\0001\0*\0*\0ab\00012\0\0\0", 16));
    // "length" sets the length the header claims, while "truncate" cuts the bytes really sent. In
    // the last case 60000 is claimed but only 12 + 4 bytes arrive, so just the first record is
    // decoded.
    const struct
    {
        const char *name;
        QJsonObject fields;
        std::optional<QList<Reported>> expected;
    } cases[] = {
        { "whole", { { "listText", text } }, QList<Reported> { { "a", "1", false }, { "ab", "12", true } } },
        { "length cuts the list", { { "listText", text }, { "length", 16 } }, QList<Reported> { { "a", "1", false } } },
        { "length 8 is ignored", { { "listText", text }, { "length", 8 } }, std::nullopt },
        // The last name's NUL and its value are missing: the value reads as empty.
        { "cut inside the last record", { { "listText", text }, { "truncate", 12 + 10 } },
          QList<Reported> { { "a", "1", false }, { "ab", "", true } } },
        { "length past the bytes that came", { { "listText", text }, { "length", 60000 }, { "truncate", 12 + 4 } },
          QList<Reported> { { "a", "1", false } } },
    };
    for (const auto &c : cases) {
        // Taken before sending, so the wait below ends on this case's message and not on an
        // earlier one.
        const qsizetype before = recorder.lists.size();
        QJsonObject message = c.fields;
        message.insert("name", "VARL");
        ASSERT_TRUE(f.show.device.send(QJsonArray { message })) << c.name;
        ASSERT_TRUE(TestSupport::waitFor([&] { return recorder.lists.size() > before; })) << c.name;
        EXPECT_EQ(recorder.lists.last(), c.expected) << c.name;
    }
    // The recorder is a local declared after the fixture and so is destroyed first; the controller
    // must let go of it before that.
    f.show.controller.WebSocketObserverRemove(&recorder, { WebSocketMessages::VARL });
}

} // namespace
