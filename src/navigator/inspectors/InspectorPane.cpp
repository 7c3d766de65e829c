#include "navigator/inspectors/InspectorPane.h"

#include "controls/drawing/Pictures.h"

#include <QToolButton>

InspectorHost::~InspectorHost() = default;

void InspectorHost::SetLastModuleIndex(qint64) { }

InspectorPane::InspectorPane(QWidget *parent)
    : QWidget(parent)
{ }

InspectorPane::~InspectorPane() = default;

void InspectorPane::InitializeInspectorForModule(Device *device, qint64)
{
    InitializeInspector(device);
}

void InspectorPane::Link(const ValueControllerSlot &setting, QObject *control, QObject *caption, qint64 validation)
{
    setting->LinkToControl(control, caption);
    if (validation != ValueController::None)
        setting->setValidationType(validation);
}

QToolButton *InspectorPane::PictureButton(const QString &caption, const QString &picture, const QString &description,
                                          QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(caption + QStringLiteral("Button"));
    button->setText(caption);
    if (!description.isEmpty())
        button->setAccessibleDescription(description);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // Tab reaches it; a click leaves the keys where they were (the list).
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(75, 60);
    button->setIconSize(QSize(32, 32));
    Pictures::SetIcon(button, picture);
    return button;
}

void InspectorPane::PassEditState(qint64 state)
{
    if (InspectorHost *host = inspectorHost())
        host->ShowInspectorButtons(state);
}

void InspectorPane::FitContentHeight(int height)
{
    if (height != this->height())
        resize(width(), height);
    if (height == mFittedHeight)
        return;
    mFittedHeight = height;
    if (InspectorHost *host = inspectorHost())
        host->SetInspectorContentHeight(height);
}
