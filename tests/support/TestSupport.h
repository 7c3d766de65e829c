// Small helpers shared by every test executable.
#pragma once

#include "ProgramWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPalette>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace TestSupport {

// Runs the event loop until condition() holds or timeoutMs passes; returns
// condition(). A wait that gives up says so on the log, with its limit.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = kProgramWaitMs);

// Waits until spy has recorded at least count signals.
bool waitForSignal(QSignalSpy &spy, int count = 1, int timeoutMs = kProgramWaitMs);
// The desktop leaves no window active, as X without a window manager does
// once a sheet over a window has gone (the focus falls to the root window).
void NoWindowActive();
// The desktop makes the window active now, as it had by the next event.
void WindowActiveNow(QWidget *window);

// A port on 127.0.0.1 that nothing binds right now (TCP nor UDP), reserved
// for this process until it ends: no other test process, of any user, is
// handed it meanwhile, so a peer started later can still bind it.
quint16 freePort();
// The threads of Qt's network managers in this process (each names its own).
int networkManagerThreads();
// True while some process (this one too) holds port's reservation.
bool portReserved(quint16 port);

// True when something accepts TCP connections on 127.0.0.1:port.
bool portAnswers(quint16 port, int timeoutMs = 200);

// The source tree (set by the build for every test) and its fixture folder.
QString sourceDir();
QString dataPath(const QString &relative);

// Debian's own interpreter: the python3 first on PATH may lack Debian's modules.
QString systemPython();

// The arguments of tests/support/http_peer.py serving on port and writing what
// it received into outFolder, with its options after them.
QStringList httpPeerArguments(quint16 port, const QString &outFolder, const QStringList &options = {});

// Runs work with the process's file-size limit at bytes (SIGXFSZ ignored), which
// stands in for a full disk; the limit and the signal are put back after.
void withFileSizeLimit(qint64 bytes, const std::function<void()> &work);

// The contrast ratio of two colours (1 to 21), as legibility is measured.
double contrastRatio(const QColor &a, const QColor &b);
// The contrast of what is drawn in area of a picture against its background:
// the background is the commonest colour there, the drawing the pixel
// farthest from it (1 where nothing is drawn).
double strongestContrast(const QImage &shot, const QRect &area);
// The strongest contrast of what widget shows against its ground, read from
// its window's picture where it stands (so on the ground it really has).
double shownContrast(QWidget *widget);
// How a focus ring along `ring` (in the widget's units) reads where it is
// weakest: at the middle of each side, its pixel in focused against the
// same pixel in plain (what it is painted over) and against the pixel
// `inside` units further in (the face it encloses).
double weakestRingContrast(const QImage &plain, const QImage &focused, const QRect &ring, int inside = 3);

// Where screenshots go: OV_SCREENSHOT_DIR when it names a folder (to look at
// them), else a temporary folder of this process.
QString screenshotFolder();
// Grabs the widget and saves it as path; a picture that cannot be made fails the test.
void saveScreenshot(QWidget &widget, const QString &path);
// Runs shoot in the light and then the dark appearance (the program's own
// palettes, the appearance pinned to match, events handled), look being
// "light" or "dark"; stops after a fatal failure, and puts back the palette
// and pin from before.
void inEachAppearance(const std::function<void(const QString &look)> &shoot);
// Saves widget as <base>-light.png and <base>-dark.png in screenshotFolder();
// arrange, when given, runs in each appearance before the grab.
void saveInEachAppearance(QWidget &widget, const QString &base, const std::function<void()> &arrange = {});

} // namespace TestSupport
