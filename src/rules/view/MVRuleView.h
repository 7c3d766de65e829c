// The control in which a rule is edited as a sentence: one row per phrase
// (WHENEVER, AND or OR conditions, THEN actions; SET and TO of a state rule),
// every word one MVRulePart. The host hands the rule over, stores its text
// after UserChanged and moves the controls below it after SizeChanged.
// The same control shows the function row of a timer or of a definition.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "rules/model/MVRule.h"
#include "rules/view/MVRulePart.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class MVScriptWindow;
class RuleNameSource;
class QAction;
class TimerResource;
class TriggerResource;
namespace FunctionRowMenus {
struct ActionFacts;
}

class MVRuleView : public QWidget, public CommandTarget
{
    Q_OBJECT

public:
    explicit MVRuleView(QWidget *parent = nullptr);
    ~MVRuleView() override;

    MVRulePtr rule() const { return mRule; }
    void setRule(const MVRulePtr &rule);
    std::shared_ptr<TimerResource> timer();
    void setTimer(const std::shared_ptr<TimerResource> &timer);
    std::shared_ptr<TriggerResource> trigger();
    void setTrigger(const std::shared_ptr<TriggerResource> &trigger);

    MVRulePart *focusPart() const { return mFocusPart.get(); }
    void setFocusPart(const MVRulePart::Ptr &part);
    MVRulePart::Ptr trackPart;

    // The cue stack and zone names of the show (none: those menus fail).
    std::shared_ptr<RuleNameSource> editorWindow;
    bool cueIdiom = false;
    qint64 resIndex = 0;

    // Answers of the events with a result, for a host that places the view
    // instead of deriving from it. An empty handler answers false.
    struct Handlers
    {
        std::function<bool(const QString &script)> TestScript;
    } handlers;

    void LayoutParts();
    QString StaticObjectName(qint64 code) const;
    bool TestScriptHandler(const QString &script);
    bool IsEventImplemented(const QString &name) const;

    // Edits, as the parts report them.
    virtual void ChangeData(const MVRulePhrasePtr &phrase, qint64 index, QString value, bool relayout);
    virtual void OpenScriptEditor(MVRulePart *part);
    virtual void PressRowButton(const QString &text, qint64 kind, qint64 rowIndex);
    void ChangeScript(QString script);
    void ScriptEditorClosing();
    void SetDefaultParameters(QStringList &param) const;

    // The menus of names, for the stack and zone menus of action rows.
    QString BuildStacksMenu(const QString &current, bool &missing) const;
    // The More menu of an action row: its optional parameters checked while
    // given, Test (enabled when the owner can test now) and Convert. Each
    // item's data holds its index (-2 Test, -1 Convert).
    QMenu *BuildMoreMenuForAction(const QString &code, const MVRulePhrasePtr &action);
    void HandleMoreMenuForAction(const QAction *item, const QString &code, const MVRulePhrasePtr &action);
    QString BuildZonesMenu(const QString &current, bool &added) const;

    // The menus of a timer's action at resIndex and of a definition's action
    // (each item's data its id; a More item's id is the option bit it flips).
    // The handlers apply a chosen item to the record given and make the
    // view's phrase from it again. Owned by the caller.
    QMenu *BuildTargetMenuForTimer(const TimerResource &timer);
    QMenu *BuildMoreMenuForTimer(const TimerResource &timer);
    void HandleMoreMenuForTimer(const QAction *item, TimerResource &timer);
    QMenu *BuildTargetMenuForTrigger(const TriggerResource &trigger);
    QMenu *BuildMoreMenuForTrigger(const TriggerResource &trigger);
    void HandleMoreMenuForTrigger(const QAction *item, TriggerResource &trigger);

    const QList<MVRulePart::Ptr> &parts() const { return mParts; }
    // Whether a part of the current layout edits that phrase: a menu chosen
    // after a relayout must not write into a phrase the view no longer shows.
    bool ShowsPhrase(const MVRulePhrase *phrase) const;
    // Each row's shown words, one line per row (also the accessible description).
    QStringList RowTexts() const;
    MVScriptWindow *scriptWindow() const;
    // As wide as its widest row of parts: a narrower view cuts its words.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

    // CommandTarget: the Edit menu's Copy and Paste reach the focused field.
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    void MenuBarSelected() override;

signals:
    void SizeChanged(qint64 change);
    void UserChanged(bool menuOrButton);

protected:
    // Events with a result: subclasses override, the default asks handlers.
    // Raised when the user tests a script; the host's answer.
    virtual bool TestScript(const QString &script);

    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void AddPart(const MVRulePart::Ptr &part) { mParts.append(part); }
    void AddPartsForPhrase(const MVRulePhrasePtr &phrase, qint64 rowIndex, const MVRule *rule);
    void AddItemBlock(const MVRulePhrasePtr &phrase);
    void AddHoldTime(const MVRulePhrasePtr &phrase, qint64 choice, const QString &defaultTime);
    // The function row of a timer's action or of a definition, with its
    // option lines; a row that cannot be built ends with "*ERROR*".
    void AddPartsForTimer();
    void AddPartsForTrigger();
    // What both rows share: the parts after the function menu, the More
    // button, and the fade line.
    void AddFunctionParts(const MVRulePhrasePtr &phrase, const FunctionRowMenus::ActionFacts &facts);
    void AddFadeLine(const MVRulePhrasePtr &phrase);
    void AddScriptButton(const MVRulePhrasePtr &phrase, qint64 index);
    // An option line's indent.
    void AddIndent();
    // The view's index among the rule views of its parent.
    qint64 ControlIndex() const;
    // Pops a More menu without a nested loop; choose runs for a choice, and
    // the view lays out again and reports once the menu hides, choice or not.
    void PopUpMore(QMenu *more, std::function<void(QAction *)> choose);
    void RefreshAndReport();
    void TabToField(bool forward);
    void UpdateDescription();
    const MVRulePart::Fonts &PartFonts() const;
    // Walks the parts where the paint places them; the width they need.
    qint64 PlaceParts(const std::function<void(MVRulePart &, qint64 x, qint64 y)> &place) const;

    QList<MVRulePart::Ptr> mParts;
    MVRulePtr mRule;
    std::shared_ptr<TimerResource> mTimer;
    MVRulePhrasePtr mTimerPhrase;
    std::shared_ptr<TriggerResource> mTrigger;
    MVRulePhrasePtr mTriggerPhrase;
    MVRulePart::Ptr mFocusPart;
    MVRulePart::Ptr mEditorPart;
    QPointer<MVScriptWindow> mScriptWindow;
    QString mLastParam1Value;
    mutable std::shared_ptr<MVRulePart::Fonts> mFonts;
    // The width minimumSizeHint last gave.
    mutable int mHintWidth = -1;
};
