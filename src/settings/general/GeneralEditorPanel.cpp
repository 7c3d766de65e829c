/*
 * Drives the General section from one static table that ties a topic's row text to a picture name
 * and a page factory. BuildSourceList fills the list from it and reopens the remembered topic;
 * later choices arrive in SettingListBox_UserChanged, which asks ApplyBeforeLeaving before it
 * calls ShowRow. The paint handlers and MakePage find their entry again by the row's text, so no
 * row numbers are tied to topics. PageShown and eventFilter keep the scroll area as tall as the
 * page.
 */
#include "settings/general/GeneralEditorPanel.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/SuperListBox.h"
#include "editor/EditorHost.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "settings/general/ConsoleSettingsPanel.h"
#include "settings/general/LocationEditorPanel.h"
#include "settings/general/StationEditorPanel.h"
#include "settings/general/TimecodeSettingsPanel.h"
#include "settings/general/WebSettingsPanel.h"

#include <QEvent>
#include <QPainter>

namespace {

struct Topic
{
    // Both the text shown in the list and the key FindTopic compares, so a remembered name stops
    // matching once its topic is renamed here.
    const char *text;
    const char *picture;
    MVEditorPanel *(*make)();
};

// The casts fix the lambdas' return type: a captureless lambda converts to make only if it returns
// exactly MVEditorPanel *. Two topics share ConsoleSettingsPanel and differ in its argument, 0 or
// 1.
const Topic kTopics[] = {
    { "Dravish", "Nav_Setting_Dravish", [] { return static_cast<MVEditorPanel *>(new ConsoleSettingsPanel(0)); } },
    { "Indicators", "Nav_Setting_Indicator", [] { return static_cast<MVEditorPanel *>(new StationEditorPanel); } },
    { "JavaScript", "Nav_Setting_Telnet", [] { return static_cast<MVEditorPanel *>(new ConsoleSettingsPanel(1)); } },
    { "Location", "Nav_Setting_Location", [] { return static_cast<MVEditorPanel *>(new LocationEditorPanel); } },
    { "Timecode", "Nav_Setting_Timecode", [] { return static_cast<MVEditorPanel *>(new TimecodeSettingsPanel); } },
    { "Web", "Nav_Setting_Web", [] { return static_cast<MVEditorPanel *>(new WebSettingsPanel); } },
};

const Topic *FindTopic(const QString &name)
{
    for (const Topic &topic : kTopics)
        if (name.compare(QLatin1String(topic.text), Qt::CaseInsensitive) == 0)
            return &topic;
    return nullptr;
}

} // namespace

GeneralEditorPanel::GeneralEditorPanel(QWidget *parent)
    : SettingsSectionPanel(QStringLiteral("General Settings"), QStringLiteral("Nav_Setting_General"),
                           QStringLiteral("general"), nullptr, parent)
{
    setObjectName(QStringLiteral("GeneralEditorPanel"));
    SuperListBox *list = SettingListBox();
    list->setAccessibleName(QStringLiteral("General settings topics"));
    list->handlers.PaintCellBackground = [this](QPainter *g, int row, int) {
        return SettingListBox_PaintCellBackground(g, row);
    };
    list->handlers.PaintCellText = [this](QPainter *g, int row, int, int, int, bool) {
        return SettingListBox_PaintCellText(g, row);
    };
    connect(list, &SuperListBox::UserChanged, this, &GeneralEditorPanel::SettingListBox_UserChanged);
}

void GeneralEditorPanel::BuildSourceList()
{
    SuperListBox *list = SettingListBox();
    // Without a config the list stays empty, so a later call can still build it; once it has rows,
    // another call would add the topics twice and replace the open page.
    if (!config() || list->RowCount() > 0)
        return;
    for (const Topic &topic : kTopics)
        list->AddRow(QString::fromLatin1(topic.text));

    EditorHost *window = editorWindow();
    const QString name = window ? window->pages().lastGeneralPanelName : QString();
    if (name.isEmpty())
        return;
    const int row = list->FindRowByName(name, 0);
    if (row >= 0) {
        list->setSelectedRow(row);
        // Records the restored row as the current one, so that choosing it again in the list is
        // not taken for a change.
        mLastRow = row;
    }
    ShowPage(GetPanelForRow(name));
}

MVEditorPanel *GeneralEditorPanel::GetPanelForRow(const QString &name)
{
    const Topic *topic = FindTopic(name);
    return topic ? topic->make() : nullptr;
}

QString GeneralEditorPanel::RowPicture(const QString &name)
{
    const Topic *topic = FindTopic(name);
    return topic ? QString::fromLatin1(topic->picture) : QString();
}

void GeneralEditorPanel::PageShown()
{
    // The content is the page's: a shorter page after a taller one scrolls no
    // further, and a band that opens on the page can be scrolled to.
    if (page())
        page()->installEventFilter(this);
    ScrollView()->setContentHeight(page() ? page()->height() : 0);
}

bool GeneralEditorPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the page now shown may set the height; a resize of another watched object is passed on.
    // The base class sees the event in either case and decides whether it is consumed.
    if (event->type() == QEvent::Resize && watched == page())
        ScrollView()->setContentHeight(page()->height());
    return SettingsSectionPanel::eventFilter(watched, event);
}

void GeneralEditorPanel::SettingListBox_UserChanged()
{
    const int row = SettingListBox()->selectedRow();
    // The row test comes first, so choosing the open topic again neither asks about edits nor
    // rebuilds its page.
    if (row == mLastRow || !ApplyBeforeLeaving())
        return;
    ShowRow(row);
}

// Points at the editor window's own string, the one BuildSourceList reads, so a write through it
// is remembered there; nullptr without a window.
QString *GeneralEditorPanel::RememberedPage()
{
    EditorHost *window = editorWindow();
    return window ? &window->pages().lastGeneralPanelName : nullptr;
}

MVEditorPanel *GeneralEditorPanel::MakePage(const QString &name)
{
    return GetPanelForRow(name);
}

bool GeneralEditorPanel::SettingListBox_PaintCellBackground(QPainter *g, int row)
{
    SuperListBox *list = SettingListBox();
    // The row < 0 test matters when nothing is selected: a row of -1 would equal a selection of
    // -1.
    if (row < 0 || row != list->selectedRow())
        return false;
    g->fillRect(QRect(0, 0, list->viewport()->width(), list->defaultRowHeight()), ColorExtensions::UIColor(31));
    return true;
}

bool GeneralEditorPanel::SettingListBox_PaintCellText(QPainter *g, int row)
{
    const QString text = SettingListBox()->CellText(row, 0);
    const QString picture = RowPicture(text);
    if (picture.isEmpty())
        return false;
    Pictures::Draw(g, QRectF(QPointF(4, 2), Pictures::Size(picture)), picture);
    g->drawText(30, 14, text);
    return true;
}
