// A page walked by keys alone: Tab and Shift+Tab pressed on the control that
// has the keys, and the check shared by every page with Revert and Apply
// under a form: Tab runs from the control before the page through the form
// to Revert and Apply, then leaves the page, and Shift+Tab walks it back.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>

namespace TestSupport {

// A control as a failure names it: its object name, else its class.
inline std::string ControlName(const QWidget *control)
{
    if (!control)
        return "nothing";
    if (!control->objectName().isEmpty())
        return control->objectName().toStdString();
    return control->metaObject()->className();
}

// Tab (Shift+Tab) pressed once where the keys are; the control that has them then.
inline QWidget *PressTab(bool forward = true)
{
    if (QWidget *focused = QApplication::focusWidget())
        QTest::keyClick(focused, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
    return QApplication::focusWidget();
}

// "" when, from `before` (the window's control before the page, as the
// editor's sidebar), Tab stays in `page` until it reaches `revert`, passing
// `field` (or a control inside it) on the way, then reaches `apply` and
// leaves the page; and Shift+Tab from there comes back to Apply, Revert and
// the control Tab reached last before Revert. Else what went wrong, with the
// walk so far. Revert and Apply must be on (an edit made).
inline std::string FormTabWalk(QWidget *before, QWidget *page, QWidget *field, QWidget *revert, QWidget *apply)
{
    // More than any page has controls (a list's cells included): a walk that
    // goes round without reaching Revert ends here.
    constexpr int kLimit = 120;
    before->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != before)
        return "the control before the page takes no keys";
    std::string walk = ControlName(before);
    QWidget *last = nullptr;
    bool passedField = false;
    for (int press = 0; press < kLimit && QApplication::focusWidget() != revert; ++press) {
        QWidget *now = PressTab();
        walk += " > " + ControlName(now);
        if (now == revert)
            break;
        if (!now || !page->isAncestorOf(now))
            return "Tab left the page before Revert: " + walk;
        passedField = passedField || now == field || field->isAncestorOf(now);
        last = now;
    }
    if (QApplication::focusWidget() != revert)
        return "Tab went round the page without reaching Revert: " + walk;
    if (!passedField)
        return "Revert came before the edited field: " + walk;
    if (PressTab() != apply)
        return "Apply does not follow Revert: " + walk + " > " + ControlName(QApplication::focusWidget());
    QWidget *after = PressTab();
    if (after && page->isAncestorOf(after))
        return "Tab from Apply stays in the page: " + walk + " > Apply > " + ControlName(after);
    const QWidget *const back[] = { apply, revert, last };
    std::string backWalk = ControlName(after);
    for (const QWidget *expected : back) {
        QWidget *now = PressTab(false);
        backWalk += " < " + ControlName(now);
        if (now != expected)
            return "Shift+Tab from past Apply should reach " + ControlName(expected) + ": " + backWalk;
    }
    return {};
}

} // namespace TestSupport
