// The More menu of an action row and what its choices do; the texts and
// the optional parameters come from RuleActions.
#include "rules/actions/RuleActions.h"
#include "rules/view/MVRuleView.h"

#include <QAction>
#include <QMenu>

// Builds and serves the pop-up for one action row, with RuleActions supplying the optional
// parameters and carrying out the choice. Each selectable item carries an index in its data, and
// the handler passes that index on with the row's code and phrase. Headings carry no data, so the
// handler ignores them.
QMenu *MVRuleView::BuildMoreMenuForAction(const QString &code, const MVRulePhrasePtr &action)
{
    auto *menu = new QMenu(QStringLiteral("More"), this);
    menu->addAction(QStringLiteral("Additional Parameters:"))->setEnabled(false);
    const std::vector<RuleActions::OptionalParameter> items = RuleActions::OptionalParametersOf(code);
    for (const RuleActions::OptionalParameter &item : items) {
        QAction *entry = menu->addAction(QString::fromUtf8(item.label));
        entry->setData(item.index);
        entry->setCheckable(true);
        // A parameter list too short to reach item.param counts as not given, so the size test
        // must come before the lookup.
        entry->setChecked(item.param < action->param.size() && RuleActions::IsGiven(action->param[item.param]));
    }
    if (items.empty())
        menu->addAction(QStringLiteral("    (none)"))->setEnabled(false);
    menu->addSeparator();
    QAction *test = menu->addAction(QStringLiteral("Test this Action"));
    test->setData(-2);
    // An empty script runs nothing here; it asks the host whether a test is possible at present.
    test->setEnabled(TestScript(QString()));
    QAction *convert = menu->addAction(QStringLiteral("Convert to Dravish"));
    convert->setData(-1);
    convert->setEnabled(MVRulePhrase::NumericValue(code) != 901);
    return menu;
}

void MVRuleView::HandleMoreMenuForAction(const QAction *item, const QString &code, const MVRulePhrasePtr &action)
{
    if (!item || !item->data().isValid())
        return;
    // ApplyMoreChoice works on the phrase itself and returns a script only when there is one to
    // test; the relayout and the report are left to PopUpMore.
    if (const std::optional<QString> test = RuleActions::ApplyMoreChoice(item->data().toInt(), code, *action))
        TestScript(*test);
}
