// The "General" sub-panel of the cues editor: number, name, fade times (or a
// stream cue's end-of-stream action), follow, link, note and rules of one cue,
// stream cue or preset. Every edit goes straight into the record the host
// handed over and is reported with DataChanged; the host marks itself touched,
// applies, shows the record again (CopyToFields with refreshOnly true), sizes
// its scroll area on SizeChanged and answers TestScript.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"
#include "editors/RuleRowList.h"
#include "show/records/Resource.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class CollapseGroup;
class CollapsibleNote;
class CueResource;
class HelpRegionControl;
class Morvantis;
class MVRuleView;
class QLabel;
class RuleNameSource;
class SuperPopupMenu;
class SuperPushButton;
class SuperSpriteButton;
class SuperTextArea;
class SuperTextField;
struct FadeTimes;

class CuePropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kMostRules = RuleRowList::kMostRules;

    // cueIdiom: the cues of a cue stack (true) or the presets of a zone;
    // editorWindow: the show's editor window (an EditorHost), read by the rule
    // rows for the stack and zone menus.
    CuePropertiesPanel(bool cueIdiom, QObject *editorWindow, QWidget *parent = nullptr);
    ~CuePropertiesPanel() override;

    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    // data holds a ResourcePtr to a CueResource, or nothing.
    void CopyToFields(const QVariant &data, bool refreshOnly) override;
    void FocusPanel() override;

    // The panel's height as its layout gives it.
    qint64 contentHeight() const { return height(); }
    QPointer<Morvantis> morvantis;
    QString stackName;

    bool cueIdiom() const { return mCueIdiom; }
    std::shared_ptr<CueResource> cue() const { return mCue; }
    // A fade text the user typed that was not taken; "*" for none.
    QString editedFadeTimes() const { return mEditedFadeTimes; }

    // Answers of the events with a result; an empty handler answers false.
    struct Handlers
    {
        std::function<bool(const QString &script)> TestScript;
    } handlers;

    // The controls, by their names.
    QLabel *PropertiesLabel() const { return mPropertiesLabel; }
    HelpRegionControl *NumberHelpRegion() const { return mNumberHelp; }
    QLabel *NumberLabel() const { return mNumberLabel; }
    SuperTextField *NumberField() const { return mNumberField; }
    HelpRegionControl *NameHelpRegion() const { return mNameHelp; }
    QLabel *NameLabel() const { return mNameLabel; }
    SuperTextField *NameField() const { return mNameField; }
    HelpRegionControl *FadeHelpRegion() const { return mFadeHelp; }
    QLabel *FadeLabel() const { return mFadeLabel; }
    SuperTextField *FadeField() const { return mFadeField; }
    SuperPopupMenu *ModePopupMenu() const { return mModePopupMenu; }
    SuperSpriteButton *FadeMoreButton() const { return mFadeMoreButton; }
    CollapseGroup *FollowLinkGroup() const { return mFollowLinkGroup; }
    HelpRegionControl *FollowHelpRegion() const { return mFollowHelp; }
    QLabel *FollowLabel() const { return mFollowLabel; }
    SuperTextField *FollowField() const { return mFollowField; }
    HelpRegionControl *LinkHelpRegion() const { return mLinkHelp; }
    QLabel *LinkLabel() const { return mLinkLabel; }
    SuperTextField *LinkField() const { return mLinkField; }
    QLabel *RulesLabel() const { return mRulesLabel; }
    RuleRowList *RuleRows() const { return mRuleRows; }
    QLabel *NoRulesLabel() const;
    SuperPushButton *RuleAddFirstButton() const;
    CollapsibleNote *Note() const { return mNote; }
    SuperSpriteButton *NoteButton() const;
    SuperTextArea *NoteField() const;
    // The rule rows, from 1; none past the last.
    int RuleCount() const;
    MVRuleView *RuleView(int row) const;
    SuperSpriteButton *RuleAddButton(int row) const;
    SuperSpriteButton *RuleDeleteButton(int row) const;

signals:
    // An edit is in the record; refresh asks the host to show it again.
    void DataChanged(const ResourcePtr &record, bool refresh);
    // Enter in the note.
    void RequestApply();
    // A record was shown and the panel's height set, or a rule row's growth
    // changed the height.
    void SizeChanged();

protected:
    // A rule row asks to test a Dravish text; the empty text asks whether a
    // test can be sent now. The default asks handlers.
    virtual bool TestScript(const QString &script);

private:
    void BuildForm();
    // again: the record shown is shown once more (a refresh, a rule added or deleted).
    void PopulateUIWithData(const std::shared_ptr<CueResource> &cue, bool again);
    // The height the layout gives; true when it changed.
    bool UpdateHeight();
    void RaiseDataChanged(bool refresh);

    void NumberField_TextChanged();
    void NameField_TextChanged();
    void FadeField_TextChanged();
    bool FadeField_KeyDown(QChar key);
    void FadeMoreButton_Action();
    void ChangeFadeTimesHandler(const FadeTimes &times);
    void FollowField_TextChanged();
    void LinkField_TextChanged();
    void ModePopupMenu_UserChanged();
    void RuleRows_UserChanged(bool refresh);
    // "." alone becomes "0." with the caret after the point.
    static void LeadingPoint(SuperTextField *field);

    bool mCueIdiom;
    QPointer<QObject> mEditorWindow;
    std::shared_ptr<RuleNameSource> mNames;
    std::shared_ptr<CueResource> mCue;
    QString mEditedFadeTimes = QStringLiteral("*");

    QLabel *mPropertiesLabel = nullptr;
    HelpRegionControl *mNumberHelp = nullptr;
    QLabel *mNumberLabel = nullptr;
    SuperTextField *mNumberField = nullptr;
    HelpRegionControl *mNameHelp = nullptr;
    QLabel *mNameLabel = nullptr;
    SuperTextField *mNameField = nullptr;
    HelpRegionControl *mFadeHelp = nullptr;
    QLabel *mFadeLabel = nullptr;
    SuperTextField *mFadeField = nullptr;
    SuperPopupMenu *mModePopupMenu = nullptr;
    SuperSpriteButton *mFadeMoreButton = nullptr;
    CollapseGroup *mFollowLinkGroup = nullptr;
    HelpRegionControl *mFollowHelp = nullptr;
    QLabel *mFollowLabel = nullptr;
    SuperTextField *mFollowField = nullptr;
    HelpRegionControl *mLinkHelp = nullptr;
    QLabel *mLinkLabel = nullptr;
    SuperTextField *mLinkField = nullptr;
    QLabel *mRulesLabel = nullptr;
    RuleRowList *mRuleRows = nullptr;
    CollapsibleNote *mNote = nullptr;
};
