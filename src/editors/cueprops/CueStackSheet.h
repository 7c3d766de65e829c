// What the cue stack sheets share: the word for the kind, the sheet's size and
// modality, and its layout with Cancel left of the action button.
#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;
class SuperPushButton;

namespace CueStackSheet {

QString Word(bool cueStack);
void MakeSheet(QDialog *dialog, const QString &title);
QVBoxLayout *SheetLayout(QDialog *dialog);
// Cancel, then the action button (the default one); lead fills the row's start.
QHBoxLayout *ButtonRow(SuperPushButton *cancel, SuperPushButton *action, QWidget *lead = nullptr);

} // namespace CueStackSheet
