#include "navigator/inspectors/InspectorPane.h"

#include "controls/containers/FittingRow.h"
#include "controls/drawing/Pictures.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>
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
    // A pane the host closed (hidden, deleted later) still lays out: the
    // pane after it is the host's, and its height the one to tell.
    if (height == mFittedHeight || (testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden()))
        return;
    mFittedHeight = height;
    if (InspectorHost *host = inspectorHost())
        host->SetInspectorContentHeight(height);
}

void InspectorPane::FollowLayoutHeight(int designedHeight)
{
    mDesignedHeight = designedHeight;
    FitContentHeight(LaidOutHeight());
}

int InspectorPane::LaidOutHeight() const
{
    QLayout *rows = layout();
    if (!rows)
        return qMax(mDesignedHeight, height());
    const int contents
        = rows->hasHeightForWidth() ? rows->totalHeightForWidth(width()) : rows->totalSizeHint().height();
    return qMax(mDesignedHeight, contents);
}

bool InspectorPane::event(QEvent *event)
{
    // A row that stacked or spread again, a band shown or hidden, or a new
    // width (its wrapped captions take another number of lines). Asked
    // before the event is handled: a deferred delete ends the pane there.
    const bool fit = mDesignedHeight >= 0
        && (event->type() == QEvent::LayoutRequest
            || (event->type() == QEvent::Resize
                && static_cast<QResizeEvent *>(event)->oldSize().width()
                    != static_cast<QResizeEvent *>(event)->size().width()));
    const bool handled = QWidget::event(event);
    if (fit)
        FitContentHeight(LaidOutHeight());
    return handled;
}

FittingRow *InspectorPane::StackingRow(QWidget *parent, int spacing, int stackedSpacing)
{
    auto *row = new FittingRow(parent);
    row->setLeastWidthStacked(true);
    row->setStackedSpacing(stackedSpacing);
    QBoxLayout *box = row->row();
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return row;
}

void InspectorPane::WrapToPane(QLabel *text)
{
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
