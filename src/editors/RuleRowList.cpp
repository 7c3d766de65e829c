#include "editors/RuleRowList.h"

#include "common/SystemHooks.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "editors/PropertyForm.h"
#include "rules/view/MVRuleView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kRowGap = 12;
constexpr int kButtonGap = 8;

} // namespace

RuleRowList::RuleRowList(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    mRowsBox = new QWidget(this);
    mRowsLayout = new QVBoxLayout(mRowsBox);
    mRowsLayout->setContentsMargins(0, 0, 0, 0);
    mRowsLayout->setSpacing(kRowGap);
    mNoRulesLabel = new QLabel(this);
    mNoRulesLabel->setVisible(false);
    mAddFirstButton = new SuperPushButton(QStringLiteral("Add Rule"), this);
    mAddFirstButton->setFixedWidth(80);
    // The line 20 high and "Add Rule" 25 below its top, 20 high, as the
    // record forms have them: the owner's height ends under the button.
    mNoRulesLabel->setMinimumHeight(20);
    mAddFirstButton->setFixedHeight(20);
    mAddFirstButton->setVisible(false);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(mRowsBox);
    auto *none = new QVBoxLayout;
    none->setSpacing(5);
    none->addWidget(mNoRulesLabel);
    auto *firstRow = new QHBoxLayout;
    firstRow->setContentsMargins(20, 0, 0, 0);
    firstRow->addWidget(mAddFirstButton);
    firstRow->addStretch(1);
    none->addLayout(firstRow);
    main->addLayout(none);

    connect(mAddFirstButton, &SuperPushButton::clicked, this, [this] { InsertRule(0, mNewRule); });
    setRecordWord(QStringLiteral("record"));
}

RuleRowList::~RuleRowList() = default;

void RuleRowList::setRecordWord(const QString &word)
{
    mNoRulesLabel->setText(QStringLiteral("No rules are defined for this %1.").arg(word));
    mFullTip = QStringLiteral("A %1 holds at most %2 rules.").arg(word).arg(kMostRules);
}

void RuleRowList::setCueIdiom(bool cueIdiom)
{
    if (cueIdiom == mCueIdiom)
        return;
    mCueIdiom = cueIdiom;
    // The words of a view follow the idiom it had when its rule was set.
    mLayingOut = true;
    for (const Row &row : std::as_const(mRows)) {
        row.view->cueIdiom = cueIdiom;
        if (row.view->rule())
            row.view->setRule(std::make_shared<MVRule>(row.view->rule()->StringValue()));
    }
    mLayingOut = false;
    Regrow();
}

void RuleRowList::setNameSource(const std::shared_ptr<RuleNameSource> &names)
{
    mNames = names;
    for (const Row &row : std::as_const(mRows))
        row.view->editorWindow = names;
}

MVRuleView *RuleRowList::view(int row) const
{
    return row >= 1 && row <= mShownRows ? mRows[row - 1].view : nullptr;
}

QLabel *RuleRowList::unreadableLabel(int row) const
{
    return row >= 1 && row <= mShownRows ? mRows[row - 1].unreadable : nullptr;
}

SuperSpriteButton *RuleRowList::addButton(int row) const
{
    return row >= 1 && row <= mShownRows ? mRows[row - 1].add : nullptr;
}

SuperSpriteButton *RuleRowList::deleteButton(int row) const
{
    return row >= 1 && row <= mShownRows ? mRows[row - 1].remove : nullptr;
}

// ---- showing

void RuleRowList::TakeRecord()
{
    ++mRecordTurn;
}

void RuleRowList::ShowRules(const QList<RecordText> &rules)
{
    mRules = rules;
    mHoldsRules = true;
    LayOut();
}

void RuleRowList::Clear()
{
    ++mRecordTurn;
    mRules.clear();
    mHoldsRules = false;
    LayOut();
}

RuleRowList::Row RuleRowList::MakeRow(int number)
{
    Row row;
    row.row = new QWidget(mRowsBox);
    row.view = new MVRuleView(row.row);
    row.view->editorWindow = mNames;
    row.view->handlers.TestScript = [this](const QString &script) {
        return handlers.TestScript && handlers.TestScript(script);
    };
    row.view->resIndex = number;
    row.view->cueIdiom = mCueIdiom;
    row.view->setAccessibleName(QStringLiteral("Rule %1").arg(number));
    // A stored text the rule model cannot read stands in its row, not editable.
    row.unreadable = new QLabel(QStringLiteral("<invalid rule>"), row.row);
    row.unreadable->setTextFormat(Qt::PlainText);
    row.unreadable->setEnabled(false);
    row.unreadable->hide();
    row.add = PropertyForm::SpriteButton(QStringLiteral("Add_Sprite"), row.row);
    row.add->setAccessibleName(QStringLiteral("Add a rule after rule %1").arg(number));
    row.remove = PropertyForm::SpriteButton(QStringLiteral("Delete_Sprite"), row.row);
    row.remove->setAccessibleName(QStringLiteral("Delete rule %1").arg(number));
    row.remove->setToolTip(QStringLiteral("Delete this rule"));
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(kButtonGap);
    buttons->addWidget(row.add);
    buttons->addWidget(row.remove);
    buttons->addStretch(1);
    auto *line = new QHBoxLayout(row.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(PropertyForm::kFieldGap);
    line->addWidget(row.view, 1, Qt::AlignTop);
    line->addWidget(row.unreadable, 1, Qt::AlignTop);
    line->addLayout(buttons);
    QWidget *rowWidget = row.row;
    connect(row.view, &MVRuleView::UserChanged, this, [this, number](bool relayout) { RowChanged(number, relayout); });
    // A row that grows or shrinks moves the rows below through the layout.
    connect(row.view, &MVRuleView::SizeChanged, this, [this, rowWidget] {
        rowWidget->updateGeometry();
        if (mLayingOut)
            return;
        Regrow();
        emit SizeChanged();
    });
    connect(row.add, &SuperSpriteButton::Action, this, [this, number] { AddPressed(number); });
    connect(row.remove, &SuperSpriteButton::Action, this, [this, number] { DeleteRule(number); });
    mRowsLayout->addWidget(row.row);
    return row;
}

void RuleRowList::LayOut()
{
    const int shown = mHoldsRules ? int(mRules.size()) : 0;
    for (int i = shown; i < mShownRows; ++i)
        mRows[i].row->hide();
    if (!mHoldsRules) {
        mShownRows = 0;
        mNoRulesLabel->setVisible(mEmptyWhenCleared);
        mAddFirstButton->setVisible(mEmptyWhenCleared);
        // With no record there is nothing to add a rule to.
        mAddFirstButton->setEnabled(false);
        mAddFirstButton->setToolTip(QString());
        Regrow();
        return;
    }
    const bool full = shown >= kMostRules;
    // A row already showing its rule is kept as it is.
    mLayingOut = true;
    // Rows that come are placed once, as the box shows again, not once per row.
    const bool adding = shown > mShownRows;
    if (adding)
        mRowsBox->hide();
    for (int i = 0; i < shown; ++i) {
        if (i >= mRows.size())
            mRows.append(MakeRow(i + 1));
        const Row &row = mRows[i];
        row.row->show();
        const QString text = mRules.at(i).text();
        if (!row.view->rule() || row.view->rule()->StringValue() != text)
            row.view->setRule(std::make_shared<MVRule>(text));
        const bool unreadable = row.view->rule()->isUnreadable();
        row.view->setVisible(!unreadable);
        row.unreadable->setVisible(unreadable);
        row.add->setToolTip(full ? mFullTip : QStringLiteral("Add a rule after this one"));
        row.add->setEnabled(!full);
    }
    mShownRows = shown;
    if (adding)
        mRowsBox->show();
    mLayingOut = false;
    mNoRulesLabel->setVisible(shown == 0);
    mAddFirstButton->setVisible(shown == 0);
    mAddFirstButton->setEnabled(!full);
    mAddFirstButton->setToolTip(full ? mFullTip : QString());
    Regrow();
}

void RuleRowList::Regrow()
{
    // The sizes the layouts keep of the box and of this list are read again
    // now, not at the next layout pass, so the owner can size itself at once.
    // The list's own layout is passed first: the box of the "no rules" line
    // and its button keeps the size it had at the last pass, and a hidden
    // list has no pass until it shows, too late for the owner's height.
    layout()->activate();
    mRowsBox->updateGeometry();
    updateGeometry();
}

// ---- the user's acts

void RuleRowList::AddPressed(int row)
{
    if (handlers.AddAfter)
        handlers.AddAfter(row, addButton(row));
    else
        InsertRule(row, mNewRule);
}

void RuleRowList::InsertRule(int position, const QString &text)
{
    if (!mHoldsRules)
        return;
    if (mRules.size() >= kMostRules) {
        SystemHooks::Beep();
        return;
    }
    mRules.insert(qBound(0, position, int(mRules.size())), RecordText(text));
    ReportListChanged();
}

void RuleRowList::DeleteRule(int row)
{
    if (!mHoldsRules)
        return;
    QPointer<RuleRowList> self(this);
    const quint64 turn = mRecordTurn;
    auto remove = [self, turn, row] {
        // Another record may have been taken while the question was open.
        if (!self || self->mRecordTurn != turn)
            return;
        if (row >= 1 && row <= self->mRules.size())
            self->mRules.removeAt(row - 1);
        else
            SystemHooks::Beep();
        self->ReportListChanged();
    };
    if (ModifierKeyDetector::OptionKeyDown()) {
        remove();
        return;
    }
    const SystemHooks::Message question { SystemHooks::MessageIcon::Stop,
                                          QStringLiteral("Are you sure you want to delete rule %1?").arg(row),
                                          QStringLiteral("This operation cannot be undone."),
                                          { QStringLiteral("Delete"), QStringLiteral("Cancel") },
                                          1,
                                          QStringLiteral("Confirm Delete") };
    SystemHooks::ShowWindowMessage(question, window(), [remove](int answer) {
        if (answer == 0)
            remove();
    });
}

void RuleRowList::ReportListChanged()
{
    LayOut();
    emit SizeChanged();
    emit UserChanged(true);
}

void RuleRowList::RowChanged(int row, bool relayout)
{
    // A hidden row (past the list, or no rules held) has no entry to write.
    if (!mHoldsRules || row > mShownRows)
        return;
    mRules[row - 1] = mRows[row - 1].view->rule()->StringValue();
    emit UserChanged(relayout);
}
