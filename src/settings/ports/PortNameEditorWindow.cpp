/*
 * Edits one port's name in place. Each change of the text goes straight into the configuration,
 * the field is then refilled from it, and the delegate hears "DATA_CHANGED", so the page can
 * repaint while the user types. The constructor already fills the field and sends that message
 * once; Attach comes afterwards and gives the closing keys a popover to close and the delegate its
 * "WINDOW_CLOSED".
 */
#include "settings/ports/PortNameEditorWindow.h"

#include "controls/SuperTextField.h"
#include "controls/drawing/Popover.h"
#include "editor/EditorHost.h"
#include "settings/ports/PortTableModel.h"
#include "show/config/ShowConfig.h"

#include <QKeyEvent>
#include <QVBoxLayout>

PortNameEditorWindow::PortNameEditorWindow(ShowConfig *config, const QString &path, Morvantis *device,
                                           SuperDelegate *delegate)
    : mConfig(config)
    , mPath(path)
    , mMorvantis(device)
    , mDelegate(delegate)
    , mNameField(new SuperTextField(this))
{
    resize(160, 46);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(mNameField);
    mNameField->setObjectName(QStringLiteral("NameField"));
    mNameField->setAccessibleName(QStringLiteral("Port name"));
    mNameField->KeyDown = [this](QChar key) {
        if (key.unicode() != 27 && key.unicode() != 13 && key.unicode() != 3)
            return false;
        if (mPopover)
            mPopover->close();
        return true;
    };
    connect(mNameField, &SuperTextField::TextChanged, this, &PortNameEditorWindow::NameField_TextChanged);
    PopulateUIFromConfig();
    mNameField->selectAll();
}

void PortNameEditorWindow::Attach(Popover *popover)
{
    mPopover = popover;
    connect(popover, &Popover::closing, this, [this] {
        if (mDelegate)
            mDelegate->Notify(QVariant::fromValue<QObject *>(this), QStringLiteral("WINDOW_CLOSED"), QVariant());
        // Cleared after the message, so a second closing signal or a late text change sends
        // nothing more.
        mDelegate = nullptr;
    });
    SetInitialFocus();
}

void PortNameEditorWindow::SetInitialFocus()
{
    if (!mNameField->hasFocus())
        mNameField->setFocus();
}

void PortNameEditorWindow::PopulateUIFromConfig()
{
    // NameField_TextChanged ends in this method, so the setter must not signal for text the field
    // already holds, or the two would call each other without end.
    mNameField->setMText(mConfig->GetStringValue(mPath + QLatin1String("name"), QString()));
    // The placeholder names the port as its row does, whatever its number.
    const qint64 port = mPath.section(QLatin1Char(','), 2, 2).toLongLong();
    // The port number is the third comma-separated part of the path; a part that is not a number
    // reads as 0.
    mNameField->setPlaceholderText(QStringLiteral("Port ") + PortTableModel::PortLetter(port));
    if (mDelegate)
        mDelegate->Notify(QVariant::fromValue<QObject *>(this), QStringLiteral("DATA_CHANGED"), QVariant());
}

void PortNameEditorWindow::NameField_TextChanged()
{
    mConfig->SetStringValue(mPath + QLatin1String("name"), mNameField->mText(), true);
    PopulateUIFromConfig();
}
