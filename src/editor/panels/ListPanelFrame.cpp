/*
 * Builds the shared frames of list panels and settings sections from widgets the caller has
 * already made. Lay and SectionShell install a grid on the panel, and Qt then makes the laid-out
 * widgets children of that panel. Both take their top row from TitleRow, and both set the tab
 * order only after the widgets are in the grid. Nothing is kept between calls.
 */
#include "editor/panels/ListPanelFrame.h"

#include "controls/TabChain.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/MVEditorPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ListPanelFrame {

SuperSpriteButton *Button(const QString &picture, const QString &name, QWidget *parent,
                          const QString &spokenName)
{
    auto *button = new SuperSpriteButton(parent);
    button->setObjectName(name);
    if (!spokenName.isEmpty())
        button->setAccessibleName(spokenName);
    button->setFixedSize(26, 21);
    button->setFramed(true);
    // Tab reaches every bar button after its list; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    // The lambda copies picture because it can run again after this call has returned, when the
    // appearance changes. For a picture "New" it fetches "New" and "New_Dark" each time.
    Pictures::Bind(button, [button, picture] {
        button->setSprite(Pictures::Get(picture, button));
        button->setDarkSprite(Pictures::Get(picture + QStringLiteral("_Dark"), button));
    });
    return button;
}

void ChainAfter(QWidget *list, const QList<QWidget *> &buttons)
{
    TabChain::After(list, buttons);
}

void ChainAfterForm(QWidget *form, const QList<QWidget *> &buttons)
{
    TabChain::AfterForm(form, buttons);
}

QHBoxLayout *TitleRow(QWidget *icon, QWidget *title, const QList<QWidget *> &atEnd)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(icon);
    row->addWidget(title);
    // The stretch takes the spare width, so icon and title stay at the left and atEnd sits at the
    // right edge.
    row->addStretch(1);
    for (QWidget *widget : atEnd)
        row->addWidget(widget);
    return row;
}

QHBoxLayout *ApplyRevertRow(QWidget *revert, QWidget *apply)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(revert);
    row->addSpacing(12);
    row->addWidget(apply);
    return row;
}

QGridLayout *Lay(QWidget *panel, QWidget *icon, QWidget *title, QWidget *titleEnd, QWidget *list,
                 const QList<QWidget *> &buttons, QWidget *caption)
{
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setVerticalSpacing(8);
    // titleEnd may be null and becomes an empty list here; TitleRow would otherwise hand the null
    // to addWidget.
    layout->addLayout(TitleRow(icon, title, titleEnd ? QList<QWidget *> { titleEnd } : QList<QWidget *> {}), 0, 0);
    auto *listAndBar = new QVBoxLayout;
    listAndBar->setSpacing(0);
    listAndBar->addWidget(list, 1);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(-1);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QWidget *button : buttons)
        bar->addWidget(button);
    // Only the caption has a stretch factor in the bar, so it takes the width the buttons leave.
    // Its fixed height matches the 21 that Button gives.
    bar->addWidget(caption, 1);
    caption->setFixedHeight(21);
    listAndBar->addLayout(bar);
    layout->addLayout(listAndBar, 1, 0);
    ChainAfter(list, buttons);
    layout->setRowStretch(1, 1);
    return layout;
}

QGridLayout *SectionShell(QWidget *panel, QWidget *icon, QWidget *title, SuperListBox *list,
                          EditorPanelScrollContainer *host, SuperPushButton *revert, SuperPushButton *apply)
{
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    list->setDefaultRowHeight(20);
    list->setFixedWidth(160);
    host->setObjectName(QStringLiteral("ScrollView"));
    host->setBorderVisible(false);
    host->setScrollBarVisible(false);
    // No empty bar beside a page that fits.
    host->setScrollBarAsNeeded(true);
    revert->setObjectName(QStringLiteral("RevertButton"));
    apply->setObjectName(QStringLiteral("ApplyButton"));
    for (SuperPushButton *button : { revert, apply }) {
        button->setEnabled(false);
        button->setMinimumWidth(80);
    }
    apply->setDefault(true);

    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(10);
    layout->addLayout(TitleRow(icon, title), 0, 0, 1, 2);
    layout->addWidget(list, 1, 0);
    layout->addWidget(host, 1, 1);
    layout->addLayout(ApplyRevertRow(revert, apply), 2, 0, 1, 2);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    // setTabOrder moves its second widget behind its first, so the calls go front to back; in
    // reverse order, moving revert behind list could part it from apply. The host then learns
    // which buttons follow the shown page.
    QWidget::setTabOrder(list, revert);
    QWidget::setTabOrder(revert, apply);
    host->setAfterPage({ revert, apply });
    return layout;
}

} // namespace ListPanelFrame
