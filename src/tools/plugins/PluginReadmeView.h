// The readme tab: the plug-in's readme.md as a page in a script-free view of
// its own kind, and, in developer mode, a plain-text editor of the Markdown
// whose every change goes into the working plug-in. The edit belongs to the
// plug-in it was begun on: showing another plug-in leaves the editor, so one
// plug-in's text never reaches another. Without the web views the tab says
// that it cannot show the readme.
#pragma once

#include "editor/panels/MVEditorPanel.h"

#include <memory>

class HTMLView;
class PluginResource;
class QLabel;
class QToolButton;
class SuperTextArea;

class PluginReadmeView : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit PluginReadmeView(QWidget *parent = nullptr);

    void ShowPlugin(const std::shared_ptr<PluginResource> &plugin);
    bool editMode() const { return mEditMode; }
    bool developerMode() const { return mDeveloperMode; }
    void setDeveloperMode(bool on);

    void EditModeEnter();
    // Leaves the editor keeping the edits, and shows the rebuilt page.
    void EditModeApply();
    // Leaves the editor after the whole plug-in was reverted.
    void EditModeCancel();

    SuperTextArea *CodeField() const { return mCodeField; }
    QToolButton *EditButton() const { return mEditButton; }
    HTMLView *InfoView() const { return mInfoView; }
    // The page last handed to the view.
    const QString &page() const { return mPage; }

signals:
    void Touched(bool touched);
    void UpdateApplyButtons();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildPage();
    void LeaveEditMode();
    void CheckTouched();

    std::shared_ptr<PluginResource> mPlugin;
    bool mEditMode = false;
    bool mDeveloperMode = false;
    QString mPage;
    HTMLView *mInfoView = nullptr;
    QLabel *mNoViewLabel = nullptr;
    SuperTextArea *mCodeField;
    QToolButton *mEditButton;
};
