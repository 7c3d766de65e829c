/*
 * Hosts one container widget and keeps it as large as the view. Open makes it through EditorHooks,
 * FocusField passes focus requests on, and a loss of focus is stored in the ticks NowTicks counts,
 * so the two can be compared.
 */
#include "editor/window/ConsoleView.h"

#include "common/SystemHooks.h"
#include "editor/EditorHooks.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QResizeEvent>
#include <QTimer>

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
    // Later calls update the stored window and device but keep the existing container; if none was
    // made, the next call tries again.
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

void ConsoleView::AnnounceFocus()
{
    QTimer::singleShot(0, this, [this] {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !mContainer || !mContainer->isAncestorOf(focus))
            return;
        QAccessibleEvent event(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    });
}

void ConsoleView::NoteCommandLostFocus()
{
    mCommandLostFocusTicks = NowTicks();
}

qint64 ConsoleView::NowTicks()
{
    // Multiplying first keeps the fraction of a second: 500 ms gives 30 ticks, where dividing
    // first would give 0.
    return SystemHooks::NowMSecsSinceEpoch() * 60 / 1000;
}

void ConsoleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (mContainer)
        mContainer->setGeometry(rect());
}
