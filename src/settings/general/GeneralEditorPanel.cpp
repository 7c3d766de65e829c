#include "settings/general/GeneralEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/lists/SuperListBox.h"
#include "editor/EditorHost.h"
#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "settings/general/ConsoleSettingsPanel.h"
#include "settings/general/LocationEditorPanel.h"
#include "settings/general/StationEditorPanel.h"
#include "settings/general/TimecodeSettingsPanel.h"
#include "settings/general/WebSettingsPanel.h"

#include <QLabel>
#include <QPainter>

namespace {

struct Topic
{
    const char *text;
    const char *picture;
    MVEditorPanel *(*make)();
};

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
    : MVConfigEditorPanel(parent)
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("General Settings"), this))
    , mSettingListBox(new SuperListBox(this))
    , mScrollView(new EditorPanelScrollContainer(this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
{
    path = QStringLiteral("/show.cfg");
    setObjectName(QStringLiteral("GeneralEditorPanel"));
    resize(620, 500);

    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Setting_General"));
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("general"));
    mTitleHelpRegion->setHelpIcon(true);

    mSettingListBox->setObjectName(QStringLiteral("SettingListBox"));
    mSettingListBox->setAccessibleName(QStringLiteral("General settings topics"));
    mSettingListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mSettingListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mSettingListBox->handlers.PaintCellBackground = [this](QPainter *g, int row, int) {
        return SettingListBox_PaintCellBackground(g, row);
    };
    mSettingListBox->handlers.PaintCellText = [this](QPainter *g, int row, int, int, int, bool) {
        return SettingListBox_PaintCellText(g, row);
    };
    ListPanelFrame::SectionShell(this, mIconCanvas, mTitleLabel, mSettingListBox, mScrollView, mRevertButton,
                                 mApplyButton);
    mScrollView->setContentHeight(0);

    connect(mApplyButton, &SuperPushButton::Pressed, this, &GeneralEditorPanel::ApplyButton_Pressed);
    connect(mRevertButton, &SuperPushButton::Pressed, this, &GeneralEditorPanel::RevertButton_Pressed);
    connect(mSettingListBox, &SuperListBox::UserChanged, this, &GeneralEditorPanel::SettingListBox_UserChanged);
    connect(this, &MVEditorPanel::TouchedChanged, this, &GeneralEditorPanel::Event_TouchedChanged);
}

void GeneralEditorPanel::ConfigPanelDidBecomeActive()
{
    mScrollView->setMorvantis(morvantis());
    mScrollView->setEditorWindow(editorWindow());
    mScrollView->parentPanel = this;
    mScrollView->NotifyPanelDidBecomeActive();
}

void GeneralEditorPanel::PanelWillBecomeInactive()
{
    if (touched())
        ApplyChanges();
    mScrollView->NotifyPanelWillBecomeInactive();
}

void GeneralEditorPanel::Event_TouchedChanged(bool value)
{
    mApplyButton->setEnabled(value);
    mRevertButton->setEnabled(value);
}

void GeneralEditorPanel::ApplyButton_Pressed()
{
    ApplyChanges();
}

void GeneralEditorPanel::RevertButton_Pressed()
{
    DoRevert();
}

void GeneralEditorPanel::ApplyChanges()
{
    mApplyRefused = false;
    if (auto *delegate = dynamic_cast<ApplyRevertDelegate *>(mPanel.data())) {
        // A page that cannot write what it shows keeps its edits and the file.
        if (touched() && !delegate->ReadyToApply()) {
            mApplyRefused = true;
            return;
        }
        delegate->DoApply();
    }
    MVConfigEditorPanel::ApplyChanges();
}

void GeneralEditorPanel::DoRevert()
{
    if (!config())
        return;
    if (auto *delegate = dynamic_cast<ApplyRevertDelegate *>(mPanel.data()))
        delegate->DoRevert();
    RevertConfig();
}

void GeneralEditorPanel::CopyFromFields(const QVariant &)
{
    DebugExtensions::Assert(config() != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    mScrollView->NotifyCopyFromFields(QVariant());
}

void GeneralEditorPanel::CopyToFields(const QVariant &data, bool flag)
{
    mScrollView->NotifyCopyToFields(data, flag);
    BuildSourceList();
}

void GeneralEditorPanel::BuildSourceList()
{
    if (!config() || mSettingListBox->RowCount() > 0)
        return;
    for (const Topic &topic : kTopics)
        mSettingListBox->AddRow(QString::fromLatin1(topic.text));

    EditorHost *window = editorWindow();
    const QString name = window ? window->pages().lastGeneralPanelName : QString();
    if (name.isEmpty())
        return;
    const int row = mSettingListBox->FindRowByName(name, 0);
    if (row >= 0) {
        mSettingListBox->setSelectedRow(row);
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

void GeneralEditorPanel::ShowPage(MVEditorPanel *next)
{
    mPanel = next;
    mScrollView->ShowPanel(next, data, 0, 0);
    // The content is the page's: a shorter page after a taller one scrolls no further.
    mScrollView->setContentHeight(next ? next->height() : 0);
}

void GeneralEditorPanel::SettingListBox_UserChanged()
{
    const int row = mSettingListBox->selectedRow();
    if (row == mLastRow)
        return;
    if (touched()) {
        ApplyChanges();
        if (mApplyRefused) {
            // The page keeps its edits; the list goes back to it.
            mSettingListBox->setSelectedRow(int(mLastRow));
            return;
        }
    }
    mLastRow = row;
    EditorHost *window = editorWindow();
    MVEditorPanel *next = nullptr;
    if (row < 0) {
        if (window)
            window->pages().lastGeneralPanelName.clear();
    } else {
        const QString name = mSettingListBox->CellText(row, 0);
        if (window)
            window->pages().lastGeneralPanelName = name;
        next = GetPanelForRow(name);
    }
    ShowPage(next);
}

bool GeneralEditorPanel::SettingListBox_PaintCellBackground(QPainter *g, int row)
{
    if (row < 0 || row != mSettingListBox->selectedRow())
        return false;
    g->fillRect(QRect(0, 0, mSettingListBox->viewport()->width(), mSettingListBox->defaultRowHeight()),
                ColorExtensions::UIColor(31));
    return true;
}

bool GeneralEditorPanel::SettingListBox_PaintCellText(QPainter *g, int row)
{
    const QString text = mSettingListBox->CellText(row, 0);
    const QString picture = RowPicture(text);
    if (picture.isEmpty())
        return false;
    Pictures::Draw(g, QRectF(QPointF(4, 2), Pictures::Size(picture)), picture);
    g->drawText(30, 14, text);
    return true;
}
