// The program's pane table: every kind and tab the stand-ins cover has its
// real pane, under the same class name, so reuse and listeners stay as decided.
#include "navigator/window/NavigatorPanes.h"
#include "TestFont.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/StandInInspectorPane.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

// Compares an untouched table with one passed through RegisterNavigatorPanes, cell by cell.
// Registration has to swap the pane that gets created while leaving the class name, the scroll
// setting and the module index setting as they were.
TEST(NavigatorPanes, EveryStandInIsReplacedByItsRealPane)
{
    TestFont::Install();
    // Kept unregistered as the reference. RegisterNavigatorPanes works on the table it is given,
    // so the expected values need a second table of their own.
    const InspectorPaneTable standIns = InspectorPaneTable::Standard();
    InspectorPaneTable table = InspectorPaneTable::Standard();
    RegisterNavigatorPanes(table);
    struct Slot
    {
        InspectorKind kind;
        int tab;
    };
    // Unknown is looked up at tab 5 as well as at 0, so a high tab number for that kind must also
    // find an entry in both tables.
    const Slot cells[] = {
        { InspectorKind::Controller, 0 },
        { InspectorKind::Controller, 1 },
        { InspectorKind::Controller, 2 },
        { InspectorKind::Controller, 3 },
        { InspectorKind::LockedController, 1 },
        { InspectorKind::Node, 0 },
        { InspectorKind::Node, 1 },
        { InspectorKind::Node, 2 },
        { InspectorKind::Node, 3 },
        { InspectorKind::Touchscreen, 0 },
        { InspectorKind::Touchscreen, 1 },
        { InspectorKind::Unknown, 0 },
        { InspectorKind::Unknown, 5 },
    };
    for (const Slot &slot : cells) {
        SCOPED_TRACE(testing::Message() << int(slot.kind) << "/" << slot.tab);
        const InspectorPaneEntry *standIn = standIns.Find(slot.kind, slot.tab);
        const InspectorPaneEntry *entry = table.Find(slot.kind, slot.tab);
        // ASSERT rather than EXPECT, because both pointers are dereferenced below; a missing entry
        // ends the whole test, and later cells are not tried.
        ASSERT_NE(standIn, nullptr);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->paneClass, standIn->paneClass);
        EXPECT_EQ(entry->scrollable, standIn->scrollable);
        EXPECT_EQ(entry->takesModuleIndex, standIn->takesModuleIndex);
        std::unique_ptr<InspectorPane> pane(entry->create());
        // The cast gives null unless the object is a StandInInspectorPane or derives from it. The
        // class name can't show this, since it is the same on both sides.
        EXPECT_EQ(dynamic_cast<StandInInspectorPane *>(pane.get()), nullptr);
    }
}

TEST(NavigatorPanes, EveryControlOfEveryPaneHasANameForAssistiveReaders)
{
    TestFont::Install();
    InspectorPaneTable table = InspectorPaneTable::Standard();
    RegisterNavigatorPanes(table);
    const std::pair<InspectorKind, int> cells[] = {
        { InspectorKind::Controller, 0 },
        { InspectorKind::Controller, 1 },
        { InspectorKind::Controller, 2 },
        { InspectorKind::Controller, 3 },
        { InspectorKind::LockedController, 1 },
        { InspectorKind::Node, 0 },
        { InspectorKind::Node, 1 },
        { InspectorKind::Node, 2 },
        { InspectorKind::Node, 3 },
        { InspectorKind::Touchscreen, 0 },
        { InspectorKind::Touchscreen, 1 },
        { InspectorKind::Unknown, 0 },
    };
    for (const auto &[kind, tab] : cells) {
        // Find's result is dereferenced directly, so each cell listed above must have an entry.
        // The pane is destroyed at the end of each round, along with its child widgets.
        std::unique_ptr<InspectorPane> pane(table.Find(kind, tab)->create());
        SCOPED_TRACE(table.Find(kind, tab)->paneClass.toStdString());
        // A label's buddy is named by the label.
        QList<const QWidget *> buddies;
        // Gathered before the main loop, because a control may come up there earlier than the
        // label that names it.
        for (const QLabel *label : pane->findChildren<QLabel *>())
            if (label->buddy())
                buddies.append(label->buddy());
        // Asks through Qt's accessibility interface, as a screen reader would. A widget without an
        // interface yields an empty string, which then counts as having no name.
        const auto heard = [](QWidget *widget, QAccessible::Text kind) {
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
            return reader ? reader->text(kind) : QString();
        };
        int checked = 0;
        for (QWidget *control : pane->findChildren<QWidget *>()) {
            // A value shown is what a reader reads, not a fixed name over it:
            // an empty value label is given a value first.
            auto *label = qobject_cast<QLabel *>(control);
            // Mouse-selectable text marks a label as a value field. The sample text is set after
            // construction, so a fixed name that hides the value shows up below.
            if (label && label->text().isEmpty() && (label->textInteractionFlags() & Qt::TextSelectableByMouse))
                label->setText(QStringLiteral("10.77.0.2"));
            // Labels holding markup are left out, since their raw text, tags included, is not what
            // a reader would speak.
            if (label && !label->text().isEmpty() && label->textFormat() != Qt::RichText
                && !label->text().contains(QLatin1Char('<'))) {
                // With a buddy, "&" marks a shortcut key and is not displayed, so "&Port" is
                // compared as "Port". Without one it is ordinary text and stays.
                const QString shown = label->buddy() ? QString(label->text()).remove(QLatin1Char('&')) : label->text();
                EXPECT_TRUE(heard(label, QAccessible::Name).contains(shown) || heard(label, QAccessible::Value).contains(shown))
                    << qPrintable(label->objectName()) << " shows \"" << qPrintable(shown) << "\" but is read as \""
                    << qPrintable(heard(label, QAccessible::Name)) << "\"";
            }
            // A caption changed later is read as it is now.
            if (auto *button = qobject_cast<QAbstractButton *>(control); button && !button->text().isEmpty()) {
                // With the caption "&Save", the button becomes "&Save later" and its name must no
                // longer be "Save". A name fixed to the old caption fails here.
                const QString first = button->text();
                button->setText(first + QStringLiteral(" later"));
                EXPECT_NE(heard(button, QAccessible::Name), QString(first).remove(QLatin1Char('&')))
                    << button->metaObject()->className() << " " << qPrintable(button->objectName())
                    << " still read as its first caption";
                // Restored so that the name check further down sees the pane's own caption.
                button->setText(first);
            }
            // Inputs, and the painted controls that take the focus or the mouse.
            const bool input = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
                || qobject_cast<QComboBox *>(control) || qobject_cast<QAbstractSpinBox *>(control)
                || (control->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractScrollArea *>(control)
                    && !qobject_cast<QAbstractScrollArea *>(control->parentWidget()));
            // Scroll areas and their direct children don't count as inputs by focus alone. Widgets
            // with Qt's internal "qt_" prefix and the inner parts of line edits and combo boxes
            // are passed over too; the enclosing control is the one that needs the name.
            if (!input || control->objectName().startsWith(QLatin1String("qt_"))
                || qobject_cast<QLineEdit *>(control->parentWidget())
                || qobject_cast<QComboBox *>(control->parentWidget()))
                continue;
            ++checked;
            // A control passes with a name of its own or with a label pointing to it as buddy.
            EXPECT_TRUE(!heard(control, QAccessible::Name).isEmpty() || buddies.contains(control))
                << control->metaObject()->className() << " " << qPrintable(control->objectName());
        }
    }
}
