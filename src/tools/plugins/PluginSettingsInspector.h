// The settings of one instance of a service plug-in, as a form generated from
// the plug-in's "settings" definition: a bold heading per "section" (a line
// above all but the first entry), a right-aligned caption and a field per
// "number", "ip", "text" or "password" entry, in definition order, in a form
// layout that scrolls. The form stores nothing: each edit a field accepts is
// told through ValueChanged (key, type, value). A number field reports a whole
// number as a number and a decimal one as text ("0.0###").
#pragma once

#include "editor/panels/MVEditorPanel.h"

#include <QJsonObject>
#include <memory>

class PluginResource;
class QFormLayout;
class QScrollArea;
class SuperTextField;

class PluginSettingsInspector : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit PluginSettingsInspector(QWidget *parent = nullptr);

    // Shows that instance of the plug-in; an empty form without a loaded
    // plug-in or without that instance.
    void ShowInstance(const std::shared_ptr<PluginResource> &plugin, const QString &instance);
    void ClearFields() override;

    // The generated fields, in order, and the field of a key (none when absent).
    QList<SuperTextField *> fields() const;
    SuperTextField *fieldFor(const QString &key) const;
    QScrollArea *scrollArea() const { return mScroll; }

    // The value a number field's text reports.
    static QVariant NumberValue(const QString &text);

signals:
    void ValueChanged(const QString &key, const QString &type, const QVariant &value);

private:
    void AddRow(int index, const QJsonObject &entry, const QJsonObject &values);
    void FieldTextChanged(SuperTextField *field, const QJsonObject &entry);
    bool FieldKeyDown(SuperTextField *field, const QJsonObject &entry, QChar key);

    QScrollArea *mScroll;
    QWidget *mContent = nullptr;
    QFormLayout *mForm = nullptr;
};
