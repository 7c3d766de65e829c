// Every command the program sends or shows as an example, read as the display
// reads it: each line gives the commands, the unread rest and the marked
// tokens, and a mark or an unread rest only where the line says why.
#include "DravishText.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

void CollectMarks(const QList<DravishCommand> &commands, QStringList &marks)
{
    for (const DravishCommand &command : commands) {
        for (const DravishToken &token : command.params) {
            if (token.valueWarning())
                marks << token.ToStr();
            if (token.IsNestedScript())
                CollectMarks(token.nestedScript->GetCommands(), marks);
        }
    }
}

} // namespace

TEST(DravishExamples, EveryExampleReadsAsItsLineSays)
{
    QFile file(TestSupport::dataPath(QStringLiteral("dravish/examples.tsv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int examples = 0;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        ASSERT_EQ(columns.size(), 6) << line.toStdString();
        QString text = columns.at(0);
        text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        const Dravish script(text);
        const QList<DravishCommand> commands = script.GetCommands();
        EXPECT_EQ(DravishText::Commands(commands), columns.at(2)) << line.toStdString();
        EXPECT_EQ(script.unparsedStr, columns.at(3)) << line.toStdString();
        QStringList marks;
        CollectMarks(commands, marks);
        EXPECT_EQ(marks.join(QLatin1Char(' ')), columns.at(4)) << line.toStdString();
        const bool needsReason = !marks.isEmpty() || !script.unparsedStr.isEmpty();
        EXPECT_EQ(!columns.at(5).isEmpty(), needsReason) << line.toStdString();
        EXPECT_FALSE(columns.at(1).isEmpty()) << line.toStdString();
        ++examples;
    }
    EXPECT_GE(examples, 70);
}
