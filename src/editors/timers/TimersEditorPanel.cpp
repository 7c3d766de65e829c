#include "editors/timers/TimersEditorPanel.h"

#include "controls/containers/ScrollContainer.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/schedule/TimerPanelDate.h"
#include "editors/schedule/TimerPanelTime.h"
#include "editors/timers/TimerDetails.h"
#include "editors/timers/TimerPanelHeader.h"
#include "show/records/TimerResource.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>

namespace {

enum Column { Name = 2, Details = 3 };

const QString kExampleScript = QStringLiteral("Playback 1; Clear");

void MakeExample(TimerResource &timer)
{
    timer.name = QStringLiteral("Example Timer");
    timer.note = QStringLiteral("This example Timer turns on at Sunset and off at 11:30PM only on Monday, Wednesday "
                                "and Friday. When the timer turns on, it executes Cue 1 in Playback 1. When the "
                                "timer turns off, it executes the Dravish \"")
        + kExampleScript + QLatin1Char('"');
    timer.timerType = 1;
    timer.offType = 1;
    timer.offTime = 84600;
    timer.dayType = 2;
    timer.day1_dotw = 0x54;
    timer.day1_months = 0xFFF0;
    timer.day1_days = 0xFFFFFFFE;
    timer.day1_year = 0xFFFFFFFF;
    timer.fn = { 1, 51 };
    timer.target[0] = 3;
    timer.param1[0] = QStringLiteral("1");
    timer.param1[1] = kExampleScript;
}

NumberedRecordEditorPanel::Kind TimersKind()
{
    return { QStringLiteral("Timer"),
             QStringLiteral("Timers"),
             QStringLiteral("Timers"),
             QStringLiteral("Nav_Trigger_Timer"),
             QStringLiteral("timers"),
             QStringLiteral("TimerResource"),
             QStringLiteral("timers/"),
             QStringLiteral("timer"),
             { QStringLiteral(" "), QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("Details") },
             QStringLiteral("30,72,30%"),
             TimersEditorPanel::kSplitterKey,
             QStringLiteral("LOAD TIMERS"),
             WebSocketMessages::TMLC };
}

// The three sub-panels one below the other, without gaps. The stack takes the
// height its layout asks for whenever a sub-panel's height changed, and tells
// the scroll view.
class SubPanelStack : public QWidget
{
public:
    std::function<void(int)> heightChanged;

    void Relay()
    {
        const int wanted = sizeHint().height();
        if (wanted != height())
            resize(width(), wanted);
        if (heightChanged)
            heightChanged(wanted);
    }

protected:
    bool event(QEvent *event) override
    {
        // The layout has handled the request before the widget hears it.
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest)
            Relay();
        return handled;
    }
};

} // namespace

TimersEditorPanel::TimersEditorPanel(QWidget *parent)
    : NumberedRecordEditorPanel(TimersKind(), parent)
{
    setObjectName(QStringLiteral("TimersEditorPanel"));
}

TimersEditorPanel::~TimersEditorPanel() = default;

// ---- The record

ResourcePtr TimersEditorPanel::MakePlaceholder(qint64 id) const
{
    // The record's number only, as it was never read.
    return std::make_shared<TimerResource>(id);
}

ResourcePtr TimersEditorPanel::MakeNewRecord(qint64 number, bool example) const
{
    auto timer = std::make_shared<TimerResource>();
    timer->valid = true;
    timer->resID = number;
    if (example)
        MakeExample(*timer);
    else
        timer->name = QStringLiteral("Untitled Timer");
    return timer;
}

QString TimersEditorPanel::RecordName(const ResourcePtr &res) const
{
    const auto timer = std::dynamic_pointer_cast<TimerResource>(res);
    return timer ? QString(timer->name) : QString();
}

void TimersEditorPanel::RunRecord(const MVResourceListRowDataRef &)
{
    // Running a timer from its row does nothing.
}

// ---- The list's cells

QString TimersEditorPanel::RecordCellText(const ResourcePtr &res, int column) const
{
    const auto timer = std::dynamic_pointer_cast<TimerResource>(res);
    if (!timer)
        return QString();
    if (column == Name)
        return QString(timer->name);
    if (column == Details)
        // Painted from the record; the text is for readers and searches.
        return TimerDetails::Text(TimerDetails::Runs(*timer));
    return QString();
}

bool TimersEditorPanel::PaintRecordCell(QPainter *g, int row, int column, int x, int y)
{
    if (column != Details)
        return false;
    MVResourceListBox *list = ObjectList();
    const MVResourceListRowDataRef data = list->rowData(row);
    const auto timer = data ? std::dynamic_pointer_cast<TimerResource>(data->res) : nullptr;
    // Nothing while the record has not arrived, nor for one that could not be
    // read: its fields are only a placeholder's.
    if (!timer || data->loading || data->loadFailed || !timer->valid)
        return true;
    QFont font = g->font();
    font.setPointSize(10);
    g->setFont(font);
    QColor color, background;
    list->GetRowColors(list->RowSelected(row), color, background);
    g->setPen(color);
    GraphicsExtensions::PrintOrigin(*g, x, y - 1, 99999);
    if (timer->enabled == 0) {
        // The painter stands at the cell's corner.
        g->drawPixmap(QPointF(-2, 0), Pictures::Get(QStringLiteral("Bullet_Red"), list));
        GraphicsExtensions::PrintSpace(*g, 16);
    }
    for (const TimerDetails::Run &run : TimerDetails::Runs(*timer)) {
        switch (run.style) {
        case TimerDetails::Run::Plain:
            GraphicsExtensions::Print(*g, run.text);
            break;
        case TimerDetails::Run::Bold:
            GraphicsExtensions::PrintBold(*g, run.text);
            break;
        case TimerDetails::Run::Italic:
            GraphicsExtensions::PrintItalic(*g, run.text);
            break;
        }
    }
    return true;
}

// ---- The sub-panels

void TimersEditorPanel::CreateProperties()
{
    if (mPanelHeader)
        return;
    auto *stack = new SubPanelStack;
    stack->setObjectName(QStringLiteral("SubPanels"));
    auto *column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    mPanelHeader = new TimerPanelHeader;
    mPanelTime = new TimerPanelTime;
    mPanelDate = new TimerPanelDate;
    column->addWidget(mPanelHeader);
    column->addWidget(mPanelTime);
    column->addWidget(mPanelDate);
    connect(mPanelHeader, &TimerPanelHeader::DataChanged, this, &TimersEditorPanel::DataChangedHandler);
    connect(mPanelHeader, &TimerPanelHeader::RequestApply, this, &TimersEditorPanel::RequestApplyCallback);
    connect(mPanelTime, &TimerPanelTime::DataChanged, this, &TimersEditorPanel::DataChangedHandler);
    mPanelTime->handlers.TestScript = [this](const QString &script) {
        return TestScriptHandler(script);
    };
    connect(mPanelDate, &TimerPanelDate::DataChanged, this, &TimersEditorPanel::DataChangedHandler);
    ScrollContainer *view = ScrollView();
    stack->heightChanged = [view](int height) {
        view->setContentHeight(height);
    };
    mSubPanels = stack;
    stack->resize(view->width(), stack->sizeHint().height());
    view->EmbedPanel(stack, 0, 0, true);
}

void TimersEditorPanel::LayoutPanels()
{
    // The stack relays itself when a sub-panel's height changes; this only
    // makes the scroll view's height follow at once.
    if (auto *stack = static_cast<SubPanelStack *>(mSubPanels))
        stack->Relay();
}

void TimersEditorPanel::ClearProperties()
{
    // The timer goes first, so nothing the reset raises reaches it.
    mTimer.reset();
    if (mPanelHeader) {
        mPanelHeader->ClearFields();
        mPanelTime->ClearFields();
        mPanelDate->ClearFields();
    }
    LayoutPanels();
}

void TimersEditorPanel::ShowProperties(const ResourcePtr &res, Showing showing)
{
    const auto timer = std::dynamic_pointer_cast<TimerResource>(res);
    const bool refresh = showing != Showing::Take;
    // The very timer shown, handed over again: the fields show it already.
    if (!refresh && timer && timer == mTimer)
        return;
    mTimer = timer;
    if (!mPanelHeader)
        return;
    const QVariant data = QVariant::fromValue(ResourcePtr(timer));
    mPanelHeader->CopyToFields(data, refresh);
    mPanelTime->CopyToFields(data, refresh);
    mPanelDate->CopyToFields(data, refresh);
    LayoutPanels();
}

void TimersEditorPanel::CopyPropertiesInto(const ResourcePtr &res)
{
    if (!mPanelHeader)
        return;
    const QVariant data = QVariant::fromValue(res);
    mPanelHeader->CopyFromFields(data);
    mPanelTime->CopyFromFields(data);
    mPanelDate->CopyFromFields(data);
}

void TimersEditorPanel::FocusProperties()
{
    if (mPanelHeader)
        mPanelHeader->FocusPanel();
}

void TimersEditorPanel::DataChangedHandler(const std::shared_ptr<TimerResource> &timer, bool refresh)
{
    RecordChanged(timer, refresh);
    LayoutPanels();
}

bool TimersEditorPanel::TestScriptHandler(const QString &script)
{
    Morvantis *device = morvantis();
    return device && device->TestDravish(script);
}
