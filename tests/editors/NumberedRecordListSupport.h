// What the tests of the list editors of numbered records (groups, timers,
// macros) ask of the editor: whether every row has arrived, a column's texts,
// a click on a row, typing into a field, a question answered, and the device
// hearing its reload.
#pragma once

#include "EditorFixture.h"
#include "TestSupport.h"
#include "editor/lists/MVResourceListBox.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>

namespace NumberedRecordListSupport {

// The listing and the lazy loads have all answered.
inline bool Loaded(EditorFixture &f, MVResourceListBox *list, const QWidget *loadIndicator)
{
    return TestSupport::waitFor([&f, list, loadIndicator] {
        if (loadIndicator->isVisible() || !f.host().waitForIdle(0))
            return false;
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->rowData(row)->dirty)
                return false;
        return true;
    });
}

inline QStringList Cells(MVResourceListBox *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->RowCount(); ++row)
        texts << list->CellText(row, column);
    return texts;
}

// A click on the row's name cell, as the user selects it; the loop runs until
// the window's queue is idle.
inline bool Select(EditorFixture &f, MVResourceListBox *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(row, 2).center());
    return list->selectedRow() == row && f.host().waitForIdle();
}

// The field's text replaced by typing.
inline void Type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The next question is answered with button; its text, once asked.
inline QString AnswerNextQuestion(EditorFixture &f, int button, const std::function<void()> &ask)
{
    f.hooks.answerNextMessages({ button });
    const int before = f.hooks.messages.size();
    ask();
    if (!TestSupport::waitFor([&] { return f.hooks.messages.size() > before; }))
        return QStringLiteral("<no question>");
    return f.hooks.messages.last().text;
}

// The device heard command n times (offline, where nothing is heard: the
// window's queue is idle).
inline bool Heard(EditorFixture &f, const QString &command, int n)
{
    if (!f.show.live())
        return f.host().waitForIdle();
    return TestSupport::waitFor([&] { return f.commands().filter(command).size() >= n; });
}

} // namespace NumberedRecordListSupport
