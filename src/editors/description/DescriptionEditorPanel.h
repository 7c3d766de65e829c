// The editor window's "Notes" page: the free text of the show, the setting
// "description" of "/show.cfg", in one text area. Loading, storing with
// "LOAD CONFIG" and reverting are the configuration page's; the page maps the
// one setting to the area and applies its edit when it is left.
#pragma once

#include "editor/panels/MVConfigEditorPanel.h"

class HelpRegionControl;
class QLabel;
class SuperPushButton;
class SuperTextArea;

class DescriptionEditorPanel : public MVConfigEditorPanel
{
    Q_OBJECT

public:
    explicit DescriptionEditorPanel(QWidget *parent = nullptr);
    ~DescriptionEditorPanel() override;

    QLabel *IconCanvas() const { return mIconCanvas; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    SuperTextArea *DescriptionField() const { return mDescriptionField; }
    SuperPushButton *ApplyButton() const { return mApplyButton; }
    SuperPushButton *RevertButton() const { return mRevertButton; }

    // The stored text shown; never marks the page touched.
    void CopyToFields(const QVariant &data, bool flag) override;
    // The area's plain text into the tree, always as a quoted string.
    void CopyFromFields(const QVariant &data) override;

protected:
    void PanelWillBecomeInactive() override;

private:
    void DescriptionField_TextChanged();
    void Event_TouchedChanged(bool touched);

    QLabel *mIconCanvas = nullptr;
    QLabel *mTitleLabel = nullptr;
    HelpRegionControl *mTitleHelpRegion = nullptr;
    SuperTextArea *mDescriptionField = nullptr;
    SuperPushButton *mRevertButton = nullptr;
    SuperPushButton *mApplyButton = nullptr;
    // The stored text last shown, and the area's text of it (a lone CR shows as LF).
    QString mStoredText;
    QString mShownText;
};
