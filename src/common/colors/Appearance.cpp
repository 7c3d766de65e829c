/*
 * Keeps one stored dark flag up to date from the pinned mode, the desktop's scheme and the
 * application palette. The setters and the palette change event all end in reread(), which swaps
 * the application palette if that is turned on, works out the flag again and emits changed() only
 * when it flips. While the dark palette is applied, mReplaced holds the earlier one, and its being
 * set is also the mark that the swap has been made.
 */
#include "common/colors/Appearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace {

QPointer<Appearance> sInstance;

bool HasPalette()
{
    // A core application (fuzz replays, tools) has no palette: light.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

bool PaletteIsDark()
{
    return HasPalette() && QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

Appearance &Appearance::instance()
{
    // The QPointer turns null when the application object deletes its child, so a later call makes
    // a new instance instead of using a dead one.
    if (!sInstance)
        sInstance = new Appearance(QCoreApplication::instance());
    return *sInstance;
}

QPalette Appearance::DarkPalette()
{
    const QColor window(50, 50, 50);
    const QColor text(223, 223, 223);
    const QColor button(60, 60, 60);
    QPalette palette(text, button, button.lighter(150), button.darker(150), button.darker(120), text, Qt::white,
                     QColor(30, 30, 30), window);
    palette.setColor(QPalette::AlternateBase, QColor(39, 41, 43));
    palette.setColor(QPalette::Highlight, QColor(35, 88, 201));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(89, 154, 247));
    palette.setColor(QPalette::LinkVisited, QColor(166, 128, 230));
    palette.setColor(QPalette::ToolTipBase, QColor(70, 70, 70));
    palette.setColor(QPalette::ToolTipText, text);
    // Fainter than typed text, yet readable on the fields' base (over 4.5:1).
    palette.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    // Disabled texts lose contrast against the window, the buttons and the lists.
    const QColor disabled(120, 120, 120);
    // These must follow the calls above: setColor without a group writes every group and would
    // overwrite the disabled colours.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                            QPalette::HighlightedText, QPalette::PlaceholderText })
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(55, 55, 55));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return palette;
}

Appearance::Mode Appearance::ModeFromEnvironment()
{
    const QByteArray pinned = qgetenv("OV_APPEARANCE").trimmed().toLower();
    if (pinned == "dark")
        return Mode::Dark;
    if (pinned == "light")
        return Mode::Light;
    return Mode::FollowPalette;
}

Appearance::Appearance(QObject *parent)
    : QObject(parent)
    , mMode(ModeFromEnvironment())
{
    mDark = mMode == Mode::Dark || (mMode == Mode::FollowPalette && PaletteIsDark());
    // The palette change event goes to the application object itself.
    if (parent)
        parent->installEventFilter(this);
}

Appearance::~Appearance() = default;

void Appearance::setOverride(Mode mode)
{
    mMode = mode;
    reread();
}

void Appearance::setDesktopScheme(Scheme scheme)
{
    mDesktop = scheme;
    reread();
}

void Appearance::setPaletteFollows(bool follows)
{
    mPaletteFollows = follows;
    reread();
}

bool Appearance::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange && watched == parent())
        reread();
    // False lets the application object handle the event as well.
    return false;
}

void Appearance::applyPalette(const QPalette &palette)
{
    // Setting the palette sends the application a change event, which comes back through
    // eventFilter(); the flag stops a nested reread() halfway through the swap.
    mApplying = true;
    QGuiApplication::setPalette(palette);
    mApplying = false;
}

void Appearance::reread()
{
    if (mApplying)
        return;
    const bool chosen = mMode != Mode::FollowPalette || mDesktop != Scheme::None;
    // A pin beats the desktop: with Mode::Light and Scheme::Dark, chosen is true and chosenDark
    // false, so the result is light whatever the palette holds.
    const bool chosenDark = mMode == Mode::Dark || (mMode == Mode::FollowPalette && mDesktop == Scheme::Dark);
    if (mPaletteFollows && HasPalette()) {
        if (chosenDark && !mReplaced) {
            mReplaced = std::make_unique<QPalette>(QGuiApplication::palette());
            applyPalette(DarkPalette());
        } else if (!chosenDark && mReplaced) {
            // Copied out first, since reset() destroys the stored palette.
            const QPalette before = *mReplaced;
            mReplaced.reset();
            applyPalette(before);
        }
    }
    // Read after the swap: once no choice is left, PaletteIsDark() must judge the restored
    // palette, not the dark one.
    const bool dark = chosen ? chosenDark : PaletteIsDark();
    if (dark == mDark)
        return;
    // Stored before the signal, so that slots asking IsDark() get the new value.
    mDark = dark;
    emit changed(dark);
}
