// The variables view: a "VARC" fetches the list, one request at a time, and
// the reply's pairs become sorted rows with their marks.
#include "LiveFixture.h"
#include "LiveMessages.h"
#include "controls/lists/SuperListBox.h"
#include "live/views/VariableViewPanel.h"

namespace {

class VariablesAtTheDouble : public ControllerAtTheDouble
{
protected:
    QStringList names() const
    {
        QStringList cells;
        for (int row = 0; row < view->VariableTable()->RowCount(); ++row)
            cells << view->VariableTable()->CellText(row, 0) + QLatin1Char('=') + view->VariableTable()->CellText(row, 1);
        return cells;
    }
    VariableViewPanel *view = nullptr;
};

TEST_F(VariablesAtTheDouble, EachNoticeFetchesTheListAndANoticeInFlightAsksOnceMore)
{
    view = Host(new VariableViewPanel);
    // Activation asks nothing.
    ASSERT_TRUE(answered());
    EXPECT_EQ(gets(QStringLiteral("var")), 0);
    ASSERT_TRUE(send(QStringLiteral("VARC")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->VariableTable()->RowCount() == 2; }));
    EXPECT_EQ(names(), (QStringList { "a=1", "b=2" }));
    EXPECT_EQ(view->VariableTable()->RowData(1).toInt(), 1);

    ASSERT_TRUE(device_double.setHttpBehaviour(QStringLiteral("/get.cgi?req=var"), { { "delay_ms", 300 }, { "times", 1 } }));
    ASSERT_TRUE(setReply(QStringLiteral("var_hex"), QString::fromLatin1(QByteArray("z\0" "9\0" "c\0" "3\0", 8).toHex())));
    // Notices within one frame count as one: the burst comes after a quiet
    // frame and asks once; a notice while that request is out asks once more.
    ASSERT_TRUE(LiveMessages::GatesIdle(*view));
    ASSERT_TRUE(sendAll({ "VARC", "VARC", "VARC" }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->requestInFlight() && gets(QStringLiteral("var")) == 2; }));
    ASSERT_TRUE(send(QStringLiteral("VARC")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return gets(QStringLiteral("var")) == 3 && !view->requestInFlight(); })) << gets(QStringLiteral("var"));
    EXPECT_EQ(names(), (QStringList { "c=3", "z=9" }));
    EXPECT_EQ(gets(QStringLiteral("var")), 3);
}

TEST(VariableViewPanel, TheListEndsAtTheFirstEmptyNameAndMarksFollowTheMarker)
{
    using V = VariableViewPanel::Variable;
    auto parse = [](const char *bytes, int size) { return VariableViewPanel::ParseVariables(QByteArray(bytes, size)); };
    auto same = [](const QList<V> &a, const QList<V> &b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i].name != b[i].name || a[i].value != b[i].value || a[i].marked != b[i].marked)
                return false;
        return true;
    };
    const struct
    {
        QByteArray bytes;
        QList<V> rows;
    } cases[] = {
        { QByteArray("a\0" "1\0" "*\0" "*\0" "b\0" "2\0\0", 13), { { "a", "1", false }, { "b", "2", true } } },
        { QByteArray("\0a\0" "1\0", 5), {} },
        { QByteArray("abc"), {} },
        // A missing value is empty and ends the list.
        { QByteArray("a\0", 2), { { "a", "", false } } },
        { QByteArray("a\0" "12", 4), { { "a", "", false } } },
        // "*" with another value is an ordinary row; a second marker changes nothing.
        { QByteArray("*\0" "x\0" "*\0" "*\0" "*\0" "*\0" "m\0" "1\0", 16), { { "*", "x", false }, { "m", "1", true } } },
    };
    for (const auto &c : cases)
        EXPECT_TRUE(same(VariableViewPanel::ParseVariables(c.bytes), c.rows)) << c.bytes.toHex().constData();
    (void)parse;
}

TEST(VariableViewPanel, FiveThousandNamesAreSortedByName)
{
    VariableViewPanel view;
    QByteArray reply;
    for (int i = 4999; i >= 0; --i)
        reply += "v" + QByteArray::number(i).rightJustified(4, '0') + '\0' + QByteArray::number(i) + '\0';
    view.PopulateVariableTable(reply);
    ASSERT_EQ(view.VariableTable()->RowCount(), 5000);
    EXPECT_EQ(view.VariableTable()->CellText(0, 0), QStringLiteral("v0000"));
    EXPECT_EQ(view.VariableTable()->CellText(4999, 1), QStringLiteral("4999"));
    // A rebuild keeps no selection.
    view.VariableTable()->setSelectedRow(3);
    view.PopulateVariableTable(reply);
    EXPECT_EQ(view.VariableTable()->selectedRow(), -1);
}

} // namespace
