// The function chooser as the functions editor sees it. The chooser window
// lives in tools/ (same rank as editors/), so app/ installs the opener that
// shows it over the panel's window. Until then the stand-in records each
// opening and answers with the next scripted choice (nothing when none).
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

class EditorHost;
class QWidget;

namespace FunctionChooserHook {

// What the user picked: a function to call, an event handler to create, or an
// example text to insert unchanged.
struct Choice
{
    enum class Kind { Function, Handler, Text };
    Kind kind = Kind::Function;
    QJsonObject description;
    QString module;
    QString text;
};

using Chosen = std::function<void(const Choice &)>;
// Opens the chooser in function-call mode (eventMode false) or in
// event-handler mode over over; chosen runs for each choice while it is open.
using Opener = std::function<void(QWidget *over, EditorHost *window, bool eventMode, Chosen chosen)>;

void SetOpener(Opener opener);
void Open(QWidget *over, EditorHost *window, bool eventMode, Chosen chosen);

// ---- The stand-in (the opener until one is set)
void Script(const Choice &choice);
// "Chooser function mode" or "Chooser event mode" for each opening.
QStringList Recorded();
void ResetAll();

} // namespace FunctionChooserHook
