// The name popover of a port: one field that stores "name" at every change
// (an empty text removes the key); Escape, Return and Enter close it.
#pragma once

#include <QPointer>
#include <QWidget>

class Morvantis;
class Popover;
class ShowConfig;
class SuperDelegate;
class SuperTextField;

class PortNameEditorWindow : public QWidget
{
    Q_OBJECT

public:
    PortNameEditorWindow(ShowConfig *config, const QString &path, Morvantis *device, SuperDelegate *delegate);

    void Attach(Popover *popover);
    // The delegate is going: nothing more is sent to it.
    void DropDelegate() { mDelegate = nullptr; }
    SuperTextField *NameField() const { return mNameField; }
    // The field takes the focus unless it has it.
    void SetInitialFocus();

private:
    void PopulateUIFromConfig();
    void NameField_TextChanged();

    ShowConfig *mConfig;
    QString mPath;
    Morvantis *mMorvantis = nullptr; // kept for the kinds that need it
    SuperDelegate *mDelegate;
    SuperTextField *mNameField = nullptr;
    QPointer<Popover> mPopover;
};
