// A rule view on a shown form with the test font, the hooks recorded and a
// table of stack and zone names; the parts described as words for tables.
#pragma once

#include "RecordingHooks.h"
#include "RuleTexts.h"
#include "TestFont.h"
#include "rules/view/MVRuleView.h"
#include "rules/view/RuleNameSource.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// A menu as one line: items by " | ", "✓" checked, "~" disabled, "-" a separator.
inline QString MenuWords(const QMenu *menu)
{
    QStringList words;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            words << QStringLiteral("-");
            continue;
        }
        words << action->text().trimmed() + (action->isChecked() ? QStringLiteral("✓") : QString())
                     + (action->isEnabled() ? QString() : QStringLiteral("~"));
    }
    return words.join(QStringLiteral(" | "));
}

// The item whose data is index.
inline QAction *Item(QMenu *menu, int index)
{
    for (QAction *action : menu->actions())
        if (action->data().isValid() && action->data().toInt() == index)
            return action;
    return nullptr;
}

class NameTable : public RuleNameSource
{
public:
    QStringList stackList() const override { return stacks; }
    QStringList zoneList() const override { return zones; }
    QStringList stacks { "Main", "Backup" };
    QStringList zones { "Stage", "House" };
};

class RuleViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        view = new MVRuleView(&form);
        view->setFixedWidth(960);
        names = std::make_shared<NameTable>();
        view->editorWindow = names;
        form.resize(980, 400);
        form.show();
    }

    // The rule shown, painted once so that the parts know their places.
    MVRulePtr Show(const char *readable)
    {
        auto rule = std::make_shared<MVRule>(RuleText(readable));
        view->setRule(rule);
        Paint();
        return rule;
    }
    QImage Paint()
    {
        QImage image(view->size(), QImage::Format_ARGB32);
        view->render(&image);
        return image;
    }
    QString Stored() const { return Readable(view->rule()->StringValue()); }

    // Every part as a word: [menu label], {field value}, (script label),
    // <button>, a plain word as it stands; rows separated by " | ".
    QString Words() const
    {
        QStringList rows;
        QStringList row;
        const auto &parts = view->parts();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const MVRulePart &part = *parts[i];
            if (part.newLine && i > 0) {
                rows << row.join(u' ');
                row.clear();
            }
            switch (part.type) {
            case MVRulePart::Menu:
                row << u'[' + part.ShownText() + u']';
                break;
            case MVRulePart::TextField:
                row << u'{' + part.value + u'}';
                break;
            case MVRulePart::ScriptButton:
                row << u'(' + part.ShownText() + u')';
                break;
            case MVRulePart::RowButton: {
                static const char *const kinds[] = { "<remove>", "<and>", "<or>", "<then>", "<more>" };
                row << QString::fromLatin1(kinds[part.variation]);
                break;
            }
            case MVRulePart::Spacer:
                row << QStringLiteral("_");
                break;
            default:
                row << part.text.trimmed();
            }
        }
        rows << row.join(u' ');
        return rows.join(QStringLiteral(" | "));
    }

    // The n-th part (from 0) whose type is kind.
    MVRulePart::Ptr Nth(qint64 kind, int n = 0) const
    {
        for (const MVRulePart::Ptr &part : view->parts()) {
            if (part->type == kind && n-- == 0)
                return part;
        }
        return nullptr;
    }
    QPoint Centre(const MVRulePart &part) const
    {
        return QPoint(int(part.x + part.width / 2), int(part.y + part.height / 2));
    }
    // The pointer moved over the view with no button down, delivered to it
    // directly (the window system's enter and leave are the tests' own).
    void Move(const QPoint &at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    void Click(const MVRulePart &part, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view, Qt::LeftButton, modifiers, Centre(part));
    }
    // Presses the menu part and chooses the item with that label.
    void Choose(const MVRulePart &part, const QString &label)
    {
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, Centre(part));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no menu popped up";
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == label)
                chosen = action;
        }
        ASSERT_TRUE(chosen) << label.toStdString();
        chosen->trigger();
        menu->close();
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, Centre(part));
        Paint();
    }
    QStringList MenuLabels(const MVRulePart &part)
    {
        QMenu *menu = const_cast<MVRulePart &>(part).BuildMenu(part.value);
        QStringList labels;
        for (QAction *action : menu->actions())
            labels << (action->isSeparator() ? QStringLiteral("-") : action->text());
        delete menu;
        return labels;
    }

    RecordingHooks hooks;
    QWidget form;
    MVRuleView *view = nullptr;
    std::shared_ptr<NameTable> names;
};
