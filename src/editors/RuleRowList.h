// The rule rows of a record's properties panel: one MVRuleView a rule, with an
// add button (a new rule after this one) and a delete button (this rule, after
// a question unless Option is held) beside it; while the list is empty, a line
// that says so and "Add Rule". The list edits its own copy of the record's
// rule texts and never touches a record: its owner hands the texts in, hears
// every change the user makes through UserChanged and writes rules() back.
// Rows are kept from one showing to the next (row n shows entry n - 1), so the
// refresh after an edit in one row rebuilds nothing; rows past the list are
// hidden, kept for a record with more rules.
//
//     auto *rows = new RuleRowList(panel);
//     rows->setRecordWord(QStringLiteral("cue"));   // "No rules are defined for this cue."
//     rows->setNewRule(text);                        // what the add buttons insert
//     rows->setNameSource(names);                    // the stack and zone menus
//     rows->handlers.TestScript = ...;
//     connect(rows, &RuleRowList::UserChanged, ...); // record.rules = rows->rules()
//     connect(rows, &RuleRowList::SizeChanged, ...); // size the panel again
//     rows->TakeRecord(); rows->ShowRules(record.rules); // a new record
//     rows->ShowRules(record.rules);                     // the same one again
//     rows->Clear();                                     // no record
#pragma once

#include "show/records/RecordText.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class MVRuleView;
class QLabel;
class QVBoxLayout;
class RuleNameSource;
class SuperPushButton;
class SuperSpriteButton;

class RuleRowList : public QWidget
{
    Q_OBJECT

public:
    // A record file counts its rules in one byte.
    static constexpr int kMostRules = 255;

    explicit RuleRowList(QWidget *parent = nullptr);
    ~RuleRowList() override;

    // The record's kind, after "this" and "A": "cue", "preset", "DMX Trigger".
    void setRecordWord(const QString &word);
    // The rule text "Add Rule" and the add buttons insert.
    void setNewRule(const QString &text) { mNewRule = text; }
    QString newRule() const { return mNewRule; }
    // Cue rules speak of cues (true) or presets; rows shown take it at once, silently.
    void setCueIdiom(bool cueIdiom);
    bool cueIdiom() const { return mCueIdiom; }
    // The show's stack and zone names, for the rows' menus of names.
    void setNameSource(const std::shared_ptr<RuleNameSource> &names);

    struct Handlers
    {
        // A row asks to test a Dravish text; the empty text asks whether a
        // test can be sent now. Empty: false.
        std::function<bool(const QString &script)> TestScript;
        // The add button of row n (the new rule's position is n). Empty:
        // newRule() goes in there. An owner that offers a choice of rules pops
        // its menu at the button and calls InsertRule with the text chosen.
        std::function<void(int position, SuperSpriteButton *button)> AddAfter;
    } handlers;

    // Another record is handed over: a delete question still open deletes nothing.
    void TakeRecord();
    // Shows the texts in rows 1 to n, silently.
    void ShowRules(const QList<RecordText> &rules);
    // No record: no rows and no question answered later; the line and a
    // disabled "Add Rule" where the owner keeps them (setEmptyWhenCleared),
    // else neither.
    void Clear();
    // The owner's form shows the empty list while no record is shown.
    void setEmptyWhenCleared(bool shown) { mEmptyWhenCleared = shown; }
    // The texts as the user left them; a text the user did not change keeps its bytes.
    const QList<RecordText> &rules() const { return mRules; }
    bool holdsRules() const { return mHoldsRules; }

    // The user's acts, as the buttons run them: each ends in UserChanged(true).
    // position from 0 to the count; a full list beeps.
    void InsertRule(int position, const QString &text);
    // row from 1; asks first unless Option is held; a row past the list beeps.
    void DeleteRule(int row);

    // The rows, from 1; none past the last.
    int count() const { return mShownRows; }
    MVRuleView *view(int row) const;
    // The "<invalid rule>" line a row shows in place of a rule that does not read.
    QLabel *unreadableLabel(int row) const;
    SuperSpriteButton *addButton(int row) const;
    SuperSpriteButton *deleteButton(int row) const;
    QLabel *noRulesLabel() const { return mNoRulesLabel; }
    SuperPushButton *addFirstButton() const { return mAddFirstButton; }

signals:
    // The user changed the list (rules() holds it now). refresh: the rows'
    // layout changed (a rule added or deleted, a row's own relayout), so the
    // owner shows the record again; false for a value typed into a row.
    void UserChanged(bool refresh);
    // The list's height changed by the user's act or a row that grew or shrank;
    // never while the owner shows, clears or sets up the list, after which it
    // sizes itself.
    void SizeChanged();

private:
    struct Row
    {
        QWidget *row = nullptr;
        MVRuleView *view = nullptr;
        QLabel *unreadable = nullptr;
        SuperSpriteButton *add = nullptr;
        SuperSpriteButton *remove = nullptr;
    };

    Row MakeRow(int number);
    // Shows mRules in the rows, or none while no rules are held.
    void LayOut();
    // The layouts above read the sizes of the rows again.
    void Regrow();
    void AddPressed(int row);
    void RowChanged(int row, bool relayout);
    // After the user's insert or delete.
    void ReportListChanged();

    QList<RecordText> mRules;
    bool mHoldsRules = false;
    bool mEmptyWhenCleared = false;
    QString mNewRule;
    QString mFullTip;
    bool mCueIdiom = false;
    std::shared_ptr<RuleNameSource> mNames;
    QLabel *mNoRulesLabel = nullptr;
    SuperPushButton *mAddFirstButton = nullptr;
    QWidget *mRowsBox = nullptr;
    QVBoxLayout *mRowsLayout = nullptr;
    // Every row made; the first mShownRows show the rules.
    QList<Row> mRows;
    int mShownRows = 0;
    bool mLayingOut = false;
    // Counts handed-over records, so a question answered late acts only on its own.
    quint64 mRecordTurn = 0;
};
