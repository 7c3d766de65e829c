// The first window of every launch and the About box. As the splash it shows
// the picture and the version line for three seconds, then starts the launch
// update check when the internet was found reachable, closes and hands over to
// the navigator. The About box stays until a click or another window becomes
// active, and starts nothing. About chosen while the splash is up opens an
// About box of its own, so the hand-over still happens.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

// What the shell hands the window.
struct SplashContext
{
    QString versionText;
    QDateTime buildDateTime;
    std::function<bool()> internetIsReachable;
    std::function<void()> startUpdateCheck;
    std::function<void()> showNavigator;
};

class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHandOverMs = 3000;
    static constexpr QSize kSize { 640, 359 };
    // The picture the window shows.
    static QString PictureName() { return QStringLiteral("Splash"); }

    SplashWindow(const SplashContext &context, bool aboutMode, QWidget *parent = nullptr);

    // The open splash (or About box), made and shown when there is none.
    static SplashWindow *Open(const SplashContext &context, bool aboutMode);

    bool aboutMode() const { return mAboutMode; }
    // "Version 6.0.0b2 (Mar 30, 2026)": the build's date, not today's.
    static QString FooterText(const QString &versionText, const QDateTime &built);
    // The hand-over, 3000 ms after the window opened.
    void TimerAction();

    QTimer *timer() const { return mTimer; }
    QLabel *footerLabel() const { return mFooterLabel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    SplashContext mContext;
    bool mAboutMode;
    QTimer *mTimer;
    QLabel *mPreReleaseBanner;
    QLabel *mDeveloperLabel;
    QLabel *mFooterLabel;
    // The picture drawn ahead for the first paint (SplashPicture), kept for
    // the later ones while it fits the appearance and the ratio.
    QImage mPicture;
    bool mPictureDark = false;
    bool mPictureAsked = false;
};
