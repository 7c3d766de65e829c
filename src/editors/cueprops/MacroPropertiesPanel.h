// The properties sub-panel of the macros editor: number, name, Enabled, Show
// in LCD Menu, note and the Dravish script of one macro, with a one-line
// coloured display of the line under the caret and "Test Macro", which sends
// the script once through the host. Every edit goes straight into the record
// the host handed over and is reported with DataChanged.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"
#include "show/records/Resource.h"

#include <QWidget>
#include <functional>
#include <memory>

class CollapsibleNote;
class DravishDisplay;
class HelpRegionControl;
class MacroResource;
class QLabel;
class SuperCheckbox;
class SuperPushButton;
class SuperSpriteButton;
class SuperTextArea;
class SuperTextField;

class MacroPropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    // The script's font; CODE_FONT() stands in where it is not installed.
    static constexpr const char *kScriptFont = "Bitstream Vera Sans Mono";

    explicit MacroPropertiesPanel(QWidget *parent = nullptr);
    ~MacroPropertiesPanel() override;

    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    // data holds a ResourcePtr to a MacroResource, or nothing.
    void CopyToFields(const QVariant &data, bool refreshOnly) override;
    void FocusPanel() override;

    std::shared_ptr<MacroResource> macro() const { return mMacro; }

    // Answers of the events with a result; an empty handler answers false.
    struct Handlers
    {
        std::function<bool(const QString &script)> TestScript;
    } handlers;

    QLabel *PropertiesLabel() const { return mPropertiesLabel; }
    HelpRegionControl *NumberHelpRegion() const { return mNumberHelp; }
    SuperTextField *NumberField() const { return mNumberField; }
    HelpRegionControl *EnabledHelpRegion() const { return mEnabledHelp; }
    SuperCheckbox *EnabledCheckbox() const { return mEnabledCheckbox; }
    HelpRegionControl *NameHelpRegion() const { return mNameHelp; }
    SuperTextField *NameField() const { return mNameField; }
    HelpRegionControl *ScriptHelpRegion() const { return mScriptHelp; }
    SuperTextArea *ActionField() const { return mActionField; }
    DravishDisplay *ScriptDisplay() const { return mScriptDisplay; }
    HelpRegionControl *MenuHelpRegion() const { return mMenuHelp; }
    SuperCheckbox *ShowInLCDCheckbox() const { return mShowInLCDCheckbox; }
    HelpRegionControl *TestHelpRegion() const { return mTestHelp; }
    SuperPushButton *TestButton() const { return mTestButton; }
    CollapsibleNote *Note() const { return mNote; }
    SuperSpriteButton *NoteButton() const;
    SuperTextArea *NoteField() const;

signals:
    void DataChanged(const ResourcePtr &record);
    // Enter in the script or the note.
    void RequestApply();

protected:
    // "Test Macro" with the script, or the empty text asking whether a test
    // can be sent now. The default asks handlers.
    virtual bool TestScript(const QString &script);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PopulateUIWithData(const std::shared_ptr<MacroResource> &macro);
    void UpdateDisplay();
    void RaiseDataChanged();

    void NumberField_TextChanged();
    void NameField_TextChanged();
    void EnabledCheckbox_UserChanged();
    void ShowInLCDCheckbox_UserChanged();
    void ActionField_TextChanged();
    bool ActionField_KeyDown(QChar key);
    bool ActionField_EditPaste();
    void TestButton_Pressed();

    std::shared_ptr<MacroResource> mMacro;

    QLabel *mPropertiesLabel = nullptr;
    HelpRegionControl *mNumberHelp = nullptr;
    SuperTextField *mNumberField = nullptr;
    HelpRegionControl *mEnabledHelp = nullptr;
    SuperCheckbox *mEnabledCheckbox = nullptr;
    HelpRegionControl *mNameHelp = nullptr;
    SuperTextField *mNameField = nullptr;
    HelpRegionControl *mScriptHelp = nullptr;
    SuperTextArea *mActionField = nullptr;
    DravishDisplay *mScriptDisplay = nullptr;
    HelpRegionControl *mMenuHelp = nullptr;
    SuperCheckbox *mShowInLCDCheckbox = nullptr;
    HelpRegionControl *mTestHelp = nullptr;
    SuperPushButton *mTestButton = nullptr;
    CollapsibleNote *mNote = nullptr;
};
