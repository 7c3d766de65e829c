// Work the user does not need before the start's windows are on screen waits
// until each window then on screen has painted once: it does not share the
// machine with the start's first paint. With no window on screen it runs at
// once. The call runs once, after the paint pass that completes it (queued),
// and not at all when the context goes first.
#pragma once

#include <functional>

class QObject;

namespace AfterFirstPaint {

void Run(QObject *context, std::function<void()> call);

} // namespace AfterFirstPaint
