// The meta editor (developer mode only): the descriptive data of the working
// plug-in's meta.json (version, date, author, e-mail, web site, brief,
// description, extension or service with its class name), its icon and the
// names of its settings definition, in a form that scrolls. Every edit goes
// into the plug-in at once and Touched tells its state; the settings and the
// icon are shown only.
#pragma once

#include "editor/panels/MVEditorPanel.h"

#include <memory>

class PluginResource;
class QLabel;
class QScrollArea;
class SuperListBox;
class SuperRadioButton;
class SuperTextArea;
class SuperTextField;

class PluginMetaEditor : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit PluginMetaEditor(QWidget *parent = nullptr);

    void ShowPlugin(const std::shared_ptr<PluginResource> &plugin);
    void ClearFields() override;

    SuperTextField *VersionField() const { return mVersion; }
    SuperTextField *AuthorField() const { return mAuthor; }
    SuperTextField *ClassNameField() const { return mClassName; }
    SuperRadioButton *TypeExtensionRadio() const { return mExtension; }
    SuperRadioButton *TypeServiceRadio() const { return mService; }
    SuperListBox *SettingsListbox() const { return mSettings; }

signals:
    void Touched(bool touched);

private:
    SuperTextField *AddField(const QString &caption, QString PluginResource::*member);
    void ChooseType(bool service);
    void CheckTouched();

    std::shared_ptr<PluginResource> mPlugin;
    QScrollArea *mScroll;
    QWidget *mForm;
    QList<QPair<SuperTextField *, QString PluginResource::*>> mFields;
    SuperTextField *mVersion = nullptr;
    SuperTextField *mAuthor = nullptr;
    SuperTextArea *mDescription;
    QLabel *mIcon;
    SuperRadioButton *mExtension;
    SuperRadioButton *mService;
    SuperTextField *mClassName;
    SuperListBox *mSettings;
};
