// The message-of-the-day addresses the user hid with "Don't Show Again", in
// the preference "MOTDHiddenURLs": joined by ",", the latest first. An address
// counts as hidden when the stored text holds it anywhere, ignoring case.
#pragma once

#include <QString>

namespace MOTDHiddenURLs {

bool IsHidden(const QString &url);
// Puts the address in front unless it already counts as hidden.
void Hide(const QString &url);

} // namespace MOTDHiddenURLs
