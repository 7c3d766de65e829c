/*
 * Shows the sound folder in a file browser list with a button bar beneath. The constructor sets up
 * the list and wires New and Delete straight to it, so the panel holds no record of its own. When
 * the panel becomes active it empties the list and asks for the folder again; Refresh in the
 * Extras menu asks without emptying first. The list reports back through UpdateListCaption, which
 * sets both the caption and the Delete button.
 */
#include "editors/functions/SoundsEditorPanel.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/lists/MVFileBrowserListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

SoundsEditorPanel::SoundsEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Sound Files"), this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mObjectList(new MVFileBrowserListBox(this))
    , mNewButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"), this,
                                        QStringLiteral("Add a sound file")))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"),
                                           QStringLiteral("DeleteButton"), this, QStringLiteral("Delete")))
    , mSettingsButton(ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"),
                                             QStringLiteral("SettingsButton"), this,
                                             QStringLiteral("Extras")))
    , mListCaption(new ListControlFillerBar(this))
{
    setObjectName(QStringLiteral("SoundsEditorPanel"));
    resize(620, 500);
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Resource_Sound"));
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("sounds"));
    mTitleHelpRegion->setHelpIcon(true);

    mObjectList->setObjectName(QStringLiteral("ObjectList"));
    mObjectList->setAccessibleName(QStringLiteral("Sound files"));
    mObjectList->path = QStringLiteral("audio/");
    // A sound added under a taken name is meant to replace that sound, but never unasked.
    mObjectList->askBeforeReplacing = true;
    mObjectList->setColumnCount(4);
    mObjectList->setHeadings(
        { QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind"), QStringLiteral("Date") });
    mObjectList->setColumnWidths(QStringLiteral("40%,10%,25%,25%"));
    mObjectList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The menu is built on demand; the callback captures this, which outlives the button as its
    // parent.
    mSettingsButton->BuildMenu = [this] {
        return SettingsButton_BuildMenu();
    };
    // Nothing is selected yet; UpdateListCaption enables the button once a row is.
    mDeleteButton->setEnabled(false);
    mListCaption->setFixedHeight(21);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(8);
    layout->addLayout(ListPanelFrame::TitleRow(mIconCanvas, mTitleLabel));
    auto *listAndBar = new QVBoxLayout;
    listAndBar->setSpacing(0);
    listAndBar->addWidget(mObjectList, 1);
    auto *bar = new QHBoxLayout;
    // In Qt a negative box spacing is no overlap: the bar takes its parent layout's spacing, which
    // is the 0 set on listAndBar.
    bar->setSpacing(-1);
    bar->addWidget(mNewButton);
    bar->addWidget(mDeleteButton);
    bar->addWidget(mSettingsButton);
    bar->addWidget(mListCaption, 1);
    listAndBar->addLayout(bar);
    layout->addLayout(listAndBar, 1);

    connect(mObjectList, &MVFileBrowserListBox::UpdateListCaption, this,
            &SoundsEditorPanel::UpdateListCaption);
    connect(mNewButton, &SuperSpriteButton::Action, mObjectList, &MVFileBrowserListBox::DoNew);
    connect(mDeleteButton, &SuperSpriteButton::Action, mObjectList, &MVFileBrowserListBox::DoDelete);
    // A null action becomes an empty tag, which matches no command.
    connect(mSettingsButton, &SuperSpriteButton::MenuAction, this,
            [this](QAction *item) { SettingsButton_MenuAction(item ? item->data().toString() : QString()); });
}

void SoundsEditorPanel::PanelDidBecomeActive()
{
    // Old rows go first, so files of an earlier visit are not shown while the listing is renewed.
    mObjectList->DeleteAllRows();
    mObjectList->RefreshListing(mObjectList->path, -1);
    UpdateListCaption(QString());
}

bool SoundsEditorPanel::PanelWillBeSuspended()
{
    // Nothing waits to be stored, so leaving is not held up.
    return true;
}

void SoundsEditorPanel::UpdateListCaption(const QString &text)
{
    mListCaption->setText(text.isEmpty() ? QStringLiteral("no selection") : text);
    // Rows count from 0, so the first one enables Delete too; a negative row means no selection.
    mDeleteButton->setEnabled(mObjectList->selectedRow() >= 0);
}

QMenu *SoundsEditorPanel::SettingsButton_BuildMenu()
{
    auto *menu = new QMenu(QStringLiteral("Extras"), this);
    // Closing deletes the menu, so each call builds a new one and its pointer must not be kept.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The tag in data() is what SettingsButton_MenuAction compares, so the visible text can change
    // freely.
    menu->addAction(QStringLiteral("Refresh"))->setData(QStringLiteral("REFRESH"));
    return menu;
}

void SoundsEditorPanel::SettingsButton_MenuAction(const QString &tag)
{
    if (tag.compare(QStringLiteral("REFRESH"), Qt::CaseInsensitive) == 0)
        mObjectList->RefreshListing(mObjectList->path, -1);
}
