/*
 * Builds a scrolling form over one plug-in and writes edits straight into that shared object.
 * AddField ties a text row to a string member of PluginResource and records the pair in mFields,
 * which ShowPlugin walks to fill the rows and ClearFields walks to blank them. Description, class
 * name and the type buttons have handlers of their own because they don't fit that pattern. The
 * handlers do nothing while mPlugin is null, and otherwise end in CheckTouched, which reports the
 * plug-in's state.
 */
#include "tools/plugins/PluginMetaEditor.h"

#include "controls/containers/FocusScrollArea.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperTextField.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/PanelLabels.h"
#include "show/resources/PluginResource.h"

#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

// The controls take mForm as parent, so mForm has to stay declared ahead of them in the class:
// members are initialized in declaration order. mForm itself starts without a parent and gets its
// owner when it is handed to the scroll area below.
PluginMetaEditor::PluginMetaEditor(QWidget *parent)
    : MVEditorPanel(parent)
    , mScroll(new FocusScrollArea(this))
    , mForm(new QWidget)
    , mDescription(new SuperTextArea(mForm))
    , mIcon(new QLabel(mForm))
    , mExtension(new SuperRadioButton(QStringLiteral("Extension"), mForm))
    , mService(new SuperRadioButton(QStringLiteral("Service"), mForm))
    , mClassName(new SuperTextField(mForm))
    , mSettings(new SuperListBox(mForm))
{
    setObjectName(QStringLiteral("PluginMetaEditor"));
    // Installs itself as mForm's layout, which AddField fetches again, so it must exist before the
    // first AddField call.
    auto *form = new QFormLayout(mForm);
    form->setContentsMargins(12, 12, 12, 12);
    form->addRow(PanelLabels::Bold(QStringLiteral("General Info"), mForm));
    mVersion = AddField(QStringLiteral("Version:"), &PluginResource::version);
    mVersion->setFixedWidth(100);
    AddField(QStringLiteral("Date:"), &PluginResource::date)->setFixedWidth(100);
    mAuthor = AddField(QStringLiteral("Author:"), &PluginResource::author);
    AddField(QStringLiteral("Email:"), &PluginResource::email);
    AddField(QStringLiteral("Web Site:"), &PluginResource::web);
    AddField(QStringLiteral("Brief:"), &PluginResource::brief);
    mDescription->setObjectName(QStringLiteral("DescriptionField"));
    mDescription->setFixedHeight(90);
    auto *descriptionLabel = new QLabel(QStringLiteral("Description:"), mForm);
    descriptionLabel->setBuddy(mDescription);
    form->addRow(descriptionLabel, mDescription);
    // Wired by hand because mFields holds only single-line fields; ShowPlugin and ClearFields
    // therefore treat the description separately too.
    connect(mDescription, &SuperTextArea::TextChanged, this, [this] {
        if (mPlugin) {
            mPlugin->description = mDescription->toPlainText();
            CheckTouched();
        }
    });
    mIcon->setFixedSize(86, 86);
    // The pixmap is stretched to the label without keeping its proportions: a 200 by 100 icon is
    // shown as 86 by 86.
    mIcon->setScaledContents(true);
    auto *iconLabel = new QLabel(QStringLiteral("Icon:"), mForm);
    iconLabel->setBuddy(mIcon);
    form->addRow(iconLabel, mIcon);

    form->addRow(PanelLabels::Bold(QStringLiteral("Plugin Type"), mForm));
    form->addRow(mExtension);
    const auto small = [this](const QString &text) {
        auto *label = new QLabel(text, mForm);
        label->setWordWrap(true);
        label->setFont(PanelLabels::Sized(label->font(), 11));
        return label;
    };
    form->addRow(small(QStringLiteral("Plugins of this type extend functionality by providing JavaScript "
                                                   "functions to be used from within the Dravish environment.")));
    form->addRow(mService);
    form->addRow(small(QStringLiteral("Plugins of this type provide a service to Morvantis by utilizing "
                                                   "separate instances of this plugin.")));
    mClassName->setObjectName(QStringLiteral("ClassNameField"));
    mClassName->setFixedWidth(140);
    auto *classLabel = new QLabel(QStringLiteral("Class Name:"), mForm);
    classLabel->setBuddy(mClassName);
    form->addRow(classLabel, mClassName);
    // Both buttons lead to ChooseType, which stores the choice as one flag: false for an
    // extension, true for a service.
    connect(mExtension, &SuperRadioButton::UserSelected, this, [this] { ChooseType(false); });
    connect(mService, &SuperRadioButton::UserSelected, this, [this] { ChooseType(true); });
    connect(mClassName, &SuperTextField::TextChanged, this, [this] {
        if (mPlugin) {
            mPlugin->className = mClassName->mText();
            CheckTouched();
        }
    });

    QLabel *settingsCaption = PanelLabels::Bold(QStringLiteral("Settings Definition"), mForm);
    form->addRow(settingsCaption);
    mSettings->setObjectName(QStringLiteral("SettingsListbox"));
    mSettings->setNameLabel(settingsCaption);
    // The rows added in ShowPlugin carry four strings in the order of these headings, so a change
    // here needs the same change there.
    mSettings->setColumnCount(4);
    mSettings->setHeadings({ QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Key"),
                             QStringLiteral("Default") });
    mSettings->setFixedHeight(120);
    form->addRow(mSettings);

    mScroll->setWidget(mForm);
    // Lets the form follow the width of the viewport, so the wrapped explanations reflow when the
    // panel is resized.
    mScroll->setWidgetResizable(true);
    mScroll->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mScroll);
    // No plug-in is set yet, so the form starts blank and disabled.
    ClearFields();
}

// Adds one caption and field bound to a member of PluginResource. With &PluginResource::version,
// typing 1.2 sets mPlugin->version to "1.2". The field is returned so that the caller can size it
// or keep it.
SuperTextField *PluginMetaEditor::AddField(const QString &caption, QString PluginResource::*member)
{
    auto *field = new SuperTextField(mForm);
    auto *label = new QLabel(caption, mForm);
    label->setBuddy(field);
    // The cast holds because the constructor gives mForm a QFormLayout.
    static_cast<QFormLayout *>(mForm->layout())->addRow(label, field);
    mFields.append({ field, member });
    // The member pointer is captured, but mPlugin is read at the time of the edit, so the one
    // connection goes on working after another plug-in is shown.
    connect(field, &SuperTextField::TextChanged, this, [this, field, member] {
        if (mPlugin) {
            (*mPlugin).*member = field->mText();
            CheckTouched();
        }
    });
    return field;
}

void PluginMetaEditor::ShowPlugin(const std::shared_ptr<PluginResource> &plugin)
{
    // Set before the fields are filled, so that a change signal raised by the filling cannot write
    // into the plug-in shown before.
    mPlugin = plugin;
    if (!plugin || !plugin->valid) {
        ClearFields();
        return;
    }
    for (const auto &[field, member] : std::as_const(mFields)) {
        field->setMText((*plugin).*member);
        field->setEnabled(true);
    }
    mDescription->setMText(plugin->description);
    mDescription->setEnabled(true);
    // A null image becomes an empty pixmap, which removes the icon of the plug-in shown before.
    mIcon->setPixmap(plugin->icon.isNull() ? QPixmap() : QPixmap::fromImage(plugin->icon));
    mIcon->setEnabled(true);
    mService->setSelected(plugin->service);
    mExtension->setSelected(!plugin->service);
    mClassName->setMText(plugin->service ? plugin->className : QString());
    mClassName->setEnabled(plugin->service);
    mExtension->setEnabled(true);
    mService->setEnabled(true);
    // AddRow appends, so the rows of the previous plug-in have to go first.
    mSettings->DeleteAllRows();
    // Without a settings definition the loop runs over an empty array and the list stays empty.
    for (const QJsonValue &entry : plugin->settings ? *plugin->settings : QJsonArray()) {
        // An entry that is not a JSON object converts to an empty one and so takes the nameless
        // branch below.
        const QJsonObject object = entry.toObject();
        // An entry without a name is listed as "?" alone: its other cells would
        // put its key where its caption belongs.
        if (!object.contains("name")) {
            mSettings->AddRow(QStringList { QStringLiteral("?"), QString(), QString(), QString() });
            continue;
        }
        // Going through QVariant turns numbers and booleans into text, so a default of 5 is listed
        // as "5" and true as "true"; QJsonValue's own toString would give an empty string for
        // them. A missing key gives an empty cell.
        mSettings->AddRow(QStringList { object.value("name").toVariant().toString(),
                                        object.value("type").toVariant().toString(),
                                        object.value("key").toVariant().toString(),
                                        object.value("default").toVariant().toString() });
    }
}

void PluginMetaEditor::ClearFields()
{
    for (const auto &[field, member] : std::as_const(mFields)) {
        field->setMText(QString());
        field->setEnabled(false);
    }
    mDescription->setMText(QString());
    mDescription->setEnabled(false);
    mClassName->setMText(QString());
    mClassName->setEnabled(false);
    mIcon->setPixmap(QPixmap());
    mIcon->setEnabled(false);
    // An auto-exclusive button that is checked refuses to be unchecked directly, so exclusivity is
    // lifted while the selection is removed and then restored. This leaves neither type chosen.
    for (SuperRadioButton *radio : { mExtension, mService }) {
        radio->setAutoExclusive(false);
        radio->setSelected(false);
        radio->setAutoExclusive(true);
        radio->setEnabled(false);
    }
}

void PluginMetaEditor::ChooseType(bool service)
{
    if (!mPlugin)
        return;
    mPlugin->service = service;
    // The class name is kept while the plug-in is an extension and comes back with the service.
    mClassName->setMText(service ? mPlugin->className : QString());
    mClassName->setEnabled(service);
    CheckTouched();
}

// The value sent comes from the plug-in, not from the form, so it is the plug-in that decides
// whether an edit counts as a change. The signal goes out after an edit even if the state is the
// same as before.
void PluginMetaEditor::CheckTouched()
{
    if (mPlugin)
        emit Touched(mPlugin->Touched());
}
