// The benchmarks' web pages: the web engine's sandbox, which will not start
// as root (the benchmarks run as root in their namespace), and a script's
// value waited for on the event loop.
#pragma once

#include "BenchPeers.h"

#include <QVariant>
#include <QWebEnginePage>
#include <unistd.h>

namespace BenchWebPages {

// Before the first page, once per program.
inline const bool kSandboxOff = [] {
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

// Runs the script in the page; its value, or an invalid one after timeoutMs.
inline QVariant Evaluate(QWebEnginePage *page, const QString &script, int timeoutMs = 60000)
{
    bool done = false;
    QVariant result;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    BenchPeers::waitFor([&] { return done; }, timeoutMs);
    return result;
}

} // namespace BenchWebPages
