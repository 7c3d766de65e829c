/*
 * Builds a single preferences window with one page for software updates, and ties its controls to
 * two stored integers, UpdateAuto and UpdateType. The constructor lays out the widgets, connects
 * their signals and then has the stored values loaded into them. A change by the user goes
 * straight into PreferencesModule, while writing the preferences out waits until the window
 * closes. Closing also destroys the window, so the next request for it builds a new one that reads
 * the values again.
 */
#include "app/PreferencesWindow.h"

#include "app/AppWindows.h"
#include "common/files/PreferencesModule.h"
#include "controls/MenuLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/FittingRow.h"
#include "controls/drawing/Pictures.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// QPointer clears itself when the window is destroyed, so a closed window leaves null here and not
// a dangling pointer.
QPointer<PreferencesWindow> gWindow;

} // namespace

// Creates the window on first use but does not show it; ShowInFront does that. Callers should not
// keep the plain pointer, since closing the window deletes it.
PreferencesWindow *PreferencesWindow::instance()
{
    if (!gWindow)
        gWindow = new PreferencesWindow;
    return gWindow;
}

// Asks without creating anything, unlike instance().
bool PreferencesWindow::isOpen()
{
    return !gWindow.isNull();
}

PreferencesWindow::PreferencesWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preferences"));
    setAccessibleName(QStringLiteral("Preferences"));
    // CustomizeWindowHint drops the default decorations, so the title bar carries just what is
    // listed: a title and a close button, with none to minimize or maximize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mToolbar = new QToolBar(this);
    mToolbar->setObjectName(QStringLiteral("ToolbarObject"));
    mToolbar->setAccessibleName(QStringLiteral("Preference pages"));
    mToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    mToolbar->setIconSize(QSize(32, 32));
    mUpdateItem = mToolbar->addAction(QStringLiteral("Updates"));
    mUpdateItem->setObjectName(QStringLiteral("UpdateItem"));
    mUpdateItem->setCheckable(true);
    Pictures::SetIcon(mUpdateItem, QStringLiteral("Prefs_Update"));
    connect(mToolbar, &QToolBar::actionTriggered, this, &PreferencesWindow::ToolbarObject_Pressed);
    layout->addWidget(mToolbar);

    mPanel = new QStackedWidget(this);
    mPanel->setObjectName(QStringLiteral("Panel"));
    auto *page = new QWidget(mPanel);
    page->setAccessibleName(QStringLiteral("Updates"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(20, 20, 44, 20);
    auto *title = new QLabel(QStringLiteral("Software Updates"), page);
    title->setObjectName(QStringLiteral("Label1"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    pageLayout->addWidget(title);
    auto *text = new QLabel(QStringLiteral("Ostrand Vavazi can automatically check for software updates when the "
                                           "application is launched.  You can choose to only update to stable "
                                           "releases or you can check for pre-release versions."),
                            page);
    text->setObjectName(QStringLiteral("Label7"));
    text->setWordWrap(true);
    text->setContentsMargins(24, 8, 0, 12);
    pageLayout->addWidget(text);
    // Stacked where the window is narrower than both side by side (an 800 x
    // 600 screen at twice the scale cut the caption and put the menu past the edge).
    auto *fitting = new FittingRow(page);
    QBoxLayout *row = fitting->row();
    row->setContentsMargins(24, 0, 0, 0);
    mUpdatesCheckbox = new SuperCheckbox(QStringLiteral("Automatically check for:"), page);
    mUpdatesCheckbox->setObjectName(QStringLiteral("UpdatesCheckbox"));
    mUpdatesCheckbox->setAccessibleName(QStringLiteral("Automatically check for updates"));
    mUpdatesTypeMenu = new SuperPopupMenu(page);
    mUpdatesTypeMenu->setObjectName(QStringLiteral("UpdatesTypeMenu"));
    MenuLabel::Name(mUpdatesTypeMenu, QStringLiteral("Update track"));
    // Char 13 separates the entries. Their order matters, because the position is what gets
    // stored: 0 for release versions, 1 for pre-release.
    mUpdatesTypeMenu->BuildMenu(QStringLiteral("0|Release Versions (Stable)") + QChar(13)
                                + QStringLiteral("1|Pre-Release Versions (Beta)"));
    mUpdatesTypeMenu->setMinimumWidth(224);
    row->addWidget(mUpdatesCheckbox);
    row->addWidget(mUpdatesTypeMenu, 0, Qt::AlignLeft);
    row->addStretch();
    pageLayout->addWidget(fitting);
    // A gap that gives way before the text does on a short screen.
    pageLayout->addSpacerItem(new QSpacerItem(0, 40, QSizePolicy::Minimum, QSizePolicy::Preferred));
    mCheckNowButton = new SuperPushButton(QStringLiteral("Check Now"), page);
    mCheckNowButton->setObjectName(QStringLiteral("CheckNowButton"));
    mCheckNowButton->setAccessibleName(QStringLiteral("Check Now"));
    mCheckNowButton->setAutoDefault(false);
    mCheckNowButton->setMinimumWidth(120);
    pageLayout->addWidget(mCheckNowButton, 0, Qt::AlignHCenter);
    pageLayout->addStretch();
    mPanel->addWidget(page);
    layout->addWidget(mPanel);
    setTabOrder(mUpdatesCheckbox, mUpdatesTypeMenu);
    setTabOrder(mUpdatesTypeMenu, mCheckNowButton);

    connect(mUpdatesCheckbox, &SuperCheckbox::UserChanged, this, &PreferencesWindow::UpdatesCheckbox_UserChanged);
    connect(mUpdatesTypeMenu, &SuperPopupMenu::UserChanged, this, &PreferencesWindow::UpdatesTypeMenu_UserChanged);
    connect(mCheckNowButton, &SuperPushButton::Pressed, this, &PreferencesWindow::CheckNowButton_Pressed);
    // Adding the shared action to this window lets its shortcut work while the window is active.
    // The window does not take ownership, so the action outlives it.
    if (QAction *close = ActionRegistry::Action(QStringLiteral("FileClose")))
        addAction(close);

    // The toolbar's size hint depends on its action, icon size and text style, so this comes after
    // they are set. The centring below in turn needs the final size.
    setFixedSize(500, 280 + mToolbar->sizeHint().height());
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    Opening();
}

// Loads the stored values into the controls; it needs them all built, hence its place at the end
// of the constructor.
void PreferencesWindow::Opening()
{
    const qint64 automatic = PreferencesModule::IntegerValue(QStringLiteral("UpdateAuto"), 1);
    const qint64 track = PreferencesModule::IntegerValue(QStringLiteral("UpdateType"), 0);
    mUpdatesCheckbox->setSelected(automatic != 0);
    // The range is tested on the 64-bit value before narrowing: 4294967296 cast first would become
    // 0 and pass as the first entry. With two entries, a stored 1 selects the second, while 7 or
    // -3 gives -1.
    mUpdatesTypeMenu->setCurrentIndex(track >= 0 && track < mUpdatesTypeMenu->count() ? int(track) : -1);
    mUpdateItem->setChecked(true);
    mPanel->setCurrentIndex(0);
}

// Makes the checkable items behave as a radio group. An item's position in the toolbar is also its
// page's index in mPanel, so both must be filled in the same order.
void PreferencesWindow::ToolbarObject_Pressed(QAction *item)
{
    const QList<QAction *> items = mToolbar->actions();
    for (int position = 0; position < items.size(); ++position) {
        if (!items[position]->isCheckable())
            continue;
        const bool pressed = items[position] == item;
        // A click on the item already checked has just unchecked it, and this checks it again.
        // setChecked does not emit triggered, so the slot is not re-entered.
        items[position]->setChecked(pressed);
        if (pressed)
            mPanel->setCurrentIndex(position);
    }
}

void PreferencesWindow::UpdatesCheckbox_UserChanged()
{
    PreferencesModule::SetIntegerValue(QStringLiteral("UpdateAuto"), mUpdatesCheckbox->selected() ? 1 : 0);
}

void PreferencesWindow::UpdatesTypeMenu_UserChanged()
{
    PreferencesModule::SetIntegerValue(QStringLiteral("UpdateType"), mUpdatesTypeMenu->itemIndex());
}

void PreferencesWindow::CheckNowButton_Pressed()
{
    AppWindows::CheckForUpdates(true);
}

void PreferencesWindow::ShowInFront()
{
    show();
    raise();
    activateWindow();
}

void PreferencesWindow::closeEvent(QCloseEvent *event)
{
    // The change handlers set values without saving, so this is where they are saved. With no
    // preferences object the window still closes.
    if (PreferencesModule::Prefs *prefs = PreferencesModule::Preferences())
        prefs->Save();
    QWidget::closeEvent(event);
}

bool PreferencesWindow::HandlesCommand(const QString &name) const
{
    // Keep this in step with RunCommand: a name accepted here needs a branch there.
    return name == QLatin1String("FileClose");
}

bool PreferencesWindow::RunCommand(const QString &name, int)
{
    if (name != QLatin1String("FileClose"))
        return false;
    // Goes through closeEvent, so the command saves just as the close button does. Qt defers the
    // deletion to the event loop, so returning from this method is still valid.
    close();
    return true;
}
