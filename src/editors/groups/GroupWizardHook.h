// The member wizard as the group properties panel sees it. The wizard window
// (room fixtures, below this one) proposes a range of members and a set/skip
// pattern and answers once with a ModifyGroup; app/ installs the opener that
// shows it. Until then the stand-in records each opening and answers with the
// next scripted result, or beeps when none is scripted.
#pragma once

#include "editors/fixtures/GroupPattern.h"

#include <QStringList>
#include <functional>

class QWidget;

namespace GroupWizardHook {

using Result = std::function<void(const ModifyGroup &)>;
// Shows the wizard under anchor (not modal); result runs at most once, when
// the user chose Add, Subtract or Replace, never on Cancel.
using Opener = std::function<void(QWidget *anchor, Result result)>;

void SetOpener(Opener opener);
void Open(QWidget *anchor, Result result);

// ---- The stand-in (the opener until one is set)
void Script(const ModifyGroup &result);
// "Wizard under x,y wxh" for each opening, the place GroupPattern::PlaceBeside
// gives a 360 x 150 wizard.
QStringList Recorded();
// The stand-in again, nothing scripted or recorded.
void ResetAll();

} // namespace GroupWizardHook
