/*
 * Shows a fixed-size frameless picture window in two modes, splash and About box, with at most one
 * of each held by Open. A single-shot timer started in the constructor drives the splash's
 * hand-over to the callbacks in its context. Painting first asks for the image drawn ahead and
 * falls back to drawing the picture directly. Closing deletes the window, which empties its slot,
 * so the next Open builds a new one.
 */
#include "tools/splash/SplashWindow.h"

#include "common/colors/Appearance.h"
#include "controls/drawing/Pictures.h"
#include "tools/splash/SplashPicture.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

QPointer<SplashWindow> gSplash;
QPointer<SplashWindow> gAbout;

} // namespace

SplashWindow::SplashWindow(const SplashContext &context, bool aboutMode, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , mContext(context)
    , mAboutMode(aboutMode)
    , mTimer(new QTimer(this))
{
    // Open relies on this: deletion clears the guarded pointer, so a closed window is not shown
    // again.
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(aboutMode ? QStringLiteral("About Ostrand Vavazi") : QStringLiteral("Ostrand Vavazi"));
    setFixedSize(kSize);
    mPreReleaseBanner = new QLabel(this);
    mPreReleaseBanner->setObjectName(QStringLiteral("PreReleaseBanner"));
    mPreReleaseBanner->setGeometry(533, 0, 107, 107);
    mPreReleaseBanner->hide();
    // Its picture is drawn when it first shows: the launch does not wait for a hidden one.
    mPreReleaseBanner->installEventFilter(this);
    mDeveloperLabel = new QLabel(QStringLiteral("DEBUG BUILD"), this);
    mDeveloperLabel->setGeometry(50, 239, 540, 59);
    mDeveloperLabel->hide();
    mFooterLabel = new QLabel(FooterText(context.versionText, context.buildDateTime), this);
    mFooterLabel->setGeometry(0, 311, 640, 48);
    mFooterLabel->setAlignment(Qt::AlignCenter);
    mFooterLabel->setWordWrap(true);
    // Light text on the picture's own dark ground, in either appearance.
    QPalette footer = mFooterLabel->palette();
    footer.setColor(QPalette::WindowText, QColor(0xE1, 0xE1, 0xE1));
    mFooterLabel->setPalette(footer);
    QFont small = mFooterLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    mFooterLabel->setFont(small);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, &SplashWindow::TimerAction);
    mTimer->start(kHandOverMs);
}

SplashWindow *SplashWindow::Open(const SplashContext &context, bool aboutMode)
{
    // Separate slots let an About box open beside a running splash without touching its timer.
    QPointer<SplashWindow> &slot = aboutMode ? gAbout : gSplash;
    if (!slot)
        slot = new SplashWindow(context, aboutMode);
    slot->show();
    slot->raise();
    return slot;
}

QString SplashWindow::FooterText(const QString &versionText, const QDateTime &built)
{
    QString text = QStringLiteral("Version [version] ([date])");
    text.replace(QStringLiteral("[version]"), versionText);
    // The C locale keeps the month name English whatever the user's language.
    text.replace(QStringLiteral("[date]"), QLocale::c().toString(built.date(), QStringLiteral("MMM d, yyyy")));
    return text;
}

void SplashWindow::TimerAction()
{
    // The timer runs in About mode too, and ends here without effect.
    if (mAboutMode)
        return;
    if (mContext.internetIsReachable && mContext.internetIsReachable() && mContext.startUpdateCheck)
        mContext.startUpdateCheck();
    // Deletion on close is deferred to the event loop, so mContext can still be used for the call
    // after it.
    close();
    if (mContext.showNavigator)
        mContext.showNavigator();
}

bool SplashWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mPreReleaseBanner && event->type() == QEvent::Show) {
        // One showing is enough: with the filter gone, later shows do not load the picture again.
        mPreReleaseBanner->removeEventFilter(this);
        Pictures::SetPixmap(mPreReleaseBanner, QStringLiteral("PreRelease"));
    }
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool dark = Appearance::IsDark();
    const qreal ratio = devicePixelRatioF();
    // The image can be taken only once, so it is asked for only at the first paint, even if that
    // yields nothing.
    if (!mPictureAsked) {
        mPictureAsked = true;
        mPicture = SplashPicture::Take(PictureName(), size(), dark, ratio);
        mPictureDark = dark;
    }
    if (!mPicture.isNull() && mPictureDark == dark && qFuzzyCompare(mPicture.devicePixelRatio(), ratio)) {
        painter.drawImage(QPointF(0, 0), mPicture);
        return;
    }
    // After a change of appearance or ratio the image no longer fits; it is dropped for good and
    // later paints draw the picture directly.
    mPicture = QImage();
    Pictures::Draw(&painter, rect(), PictureName());
}

void SplashWindow::mousePressEvent(QMouseEvent *event)
{
    if (mAboutMode)
        close();
    QWidget::mousePressEvent(event);
}

void SplashWindow::changeEvent(QEvent *event)
{
    // The visibility test keeps activation changes of a hidden window from closing it again.
    if (event->type() == QEvent::ActivationChange && mAboutMode && !isActiveWindow() && isVisible())
        close();
    QWidget::changeEvent(event);
}
