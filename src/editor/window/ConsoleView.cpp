#include "editor/window/ConsoleView.h"

#include "common/SystemHooks.h"
#include "editor/EditorHooks.h"

#include <QDateTime>
#include <QResizeEvent>

ConsoleView::ConsoleView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Console"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void ConsoleView::Open(QWidget *editorWindow, Morvantis *device)
{
    mEditorWindow = editorWindow;
    mMorvantis = device;
    if (mContainer)
        return;
    mContainer = EditorHooks::MakeConsoleContainer(editorWindow, device);
    if (!mContainer)
        return;
    mContainer->setParent(this);
    mContainer->setGeometry(rect());
    mContainer->show();
}

void ConsoleView::FocusField(int kind)
{
    EditorHooks::FocusConsole(mContainer, kind);
}

void ConsoleView::NoteCommandLostFocus()
{
    mCommandLostFocusTicks = NowTicks();
}

qint64 ConsoleView::NowTicks()
{
    return SystemHooks::NowMSecsSinceEpoch() * 60 / 1000;
}

void ConsoleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (mContainer)
        mContainer->setGeometry(rect());
}
