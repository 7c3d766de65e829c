/*
 * Builds the frame shared by small window-modal dialogs. A dialog passes itself to MakeSheet and
 * SheetLayout, then adds the row ButtonRow makes from buttons it has created.
 */
#include "editors/cueprops/CueStackSheet.h"

#include "controls/buttons/SuperPushButton.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace CueStackSheet {

QString Word(bool cueStack)
{
    return cueStack ? QStringLiteral("cue stack") : QStringLiteral("zone");
}

// A sheet of the design's size over the cues editor's window; no close box.
void MakeSheet(QDialog *dialog, const QString &title)
{
    dialog->setWindowTitle(title);
    // CustomizeWindowHint turns off the default title bar hints, so only the title asked for here
    // remains.
    dialog->setWindowFlags(Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFixedSize(400, 120);
}

QHBoxLayout *ButtonRow(SuperPushButton *cancel, SuperPushButton *action, QWidget *lead)
{
    cancel->setFixedWidth(80);
    action->setFixedWidth(80);
    action->setDefault(true);
    auto *row = new QHBoxLayout;
    // Either the lead widget or an empty stretch takes the spare width, which keeps both buttons
    // at the right.
    if (lead)
        row->addWidget(lead, 1);
    else
        row->addStretch(1);
    row->addWidget(cancel);
    row->addSpacing(12);
    row->addWidget(action);
    return row;
}

QVBoxLayout *SheetLayout(QDialog *dialog)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(8);
    return layout;
}

} // namespace CueStackSheet
