// The commands a list editor of numbered records ("Group 12", "Timer 3") shares
// with every other: deleting the selected record after the question (Option
// skips it), the duplicate dialog and storing the copy, and telling the user
// of the failures of these, its own requests, when the file results come in.
// It also lays out the form they share and answers its keys. The panel owns
// it and keeps what differs: the record class, its fields and the reload.
#pragma once

#include "editor/lists/MVResourceListRowData.h"
#include "editors/RecordNumberRange.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class HelpRegionControl;
class ListControlFillerBar;
class MVEditorPanel;
class MVResourceListBox;
class MVWebDAVListener;
class QKeyEvent;
class QLabel;
class QPainter;
class QPushButton;
class QWidget;
class ScrollContainer;
class SmartSplitter;
class StatusWheel;
class SuperPushButton;
class SuperSpriteButton;

// A selection's request for a fresh copy of its row's record: the row's
// working copy and saved copy when it was asked for.
struct NumberedRecordFreshCopy
{
    ResourcePtr res;
    ResourcePtr resCopy;
};
Q_DECLARE_METATYPE(NumberedRecordFreshCopy)

class NumberedRecordActions : public QObject
{
    Q_OBJECT

public:
    // The form's parts: the title row, the list with its button row above the
    // splitter's bar, `lower` (holding the scroll view) below it, and Revert
    // and Apply, both disabled until there is an edit.
    struct Form
    {
        QLabel *icon;
        // The picture by its name, and the help page the title opens.
        QString picture;
        QString helpUri;
        QLabel *title;
        HelpRegionControl *helpRegion;
        ScrollContainer *scrollView;
        StatusWheel *loadIndicator;
        MVResourceListBox *list;
        SuperSpriteButton *newButton;
        SuperSpriteButton *deleteButton;
        SuperSpriteButton *settingsButton;
        ListControlFillerBar *caption;
        SmartSplitter *splitter;
        QWidget *lower;
        SuperPushButton *revert;
        SuperPushButton *apply;
        // The preference that keeps the splitter's place.
        const char *splitterKey;
    };
    static void LayOut(MVEditorPanel *panel, const Form &form);
    // Moves the splitter to its remembered place, if any.
    static void ApplySplitterPreference(SmartSplitter *splitter, const char *key);
    // Return presses Apply while it is the default button and enabled, Escape
    // an enabled Revert: true when the key was one of these.
    static bool PressFormKey(QKeyEvent *event, QPushButton *apply, QPushButton *revert);

    // `word` names one record to the user ("Group"); `listener` hears the
    // panel's file results and is the panel itself.
    NumberedRecordActions(MVEditorPanel *panel, MVWebDAVListener *listener, MVResourceListBox *list,
                          const QString &word);

    // How the user reads and types a record's number ("12"; a timecode
    // "01:02:03:04"): its text, and the number of a typed text (none: the
    // text is read as a plain number). Empty: the plain number both ways.
    std::function<QString(qint64)> numberText;
    std::function<std::optional<qint64>(const QString &)> numberOfText;

    // "Group 12", "Timecode Event 01:02:03:04".
    QString Label(qint64 id) const;
    // The same as a function of its own, for what may outlive the panel.
    std::function<QString(qint64)> Labeller() const;
    // The numbers a record takes (the panel's kind's): New proposes one of
    // them and a copy onto another one is refused with its refusal, as Apply
    // refuses it.
    RecordNumberRange numbers;
    // The number New and Duplicate propose (`RecordNumberRange::Proposal` over
    // the list's numbers); none when every number is taken.
    std::optional<qint64> NextNumber() const;
    // Tells that every number of the range is taken.
    void TellFull() const;

    // Asks whether the record named `name` at `path` goes (unless Option is
    // down), then asks the window to delete it.
    void AskDelete(const QString &path, const QString &name);
    // Opens the duplicate dialog for the record numbered `source`; a copy the
    // list lets through is stored and selected after the next listing.
    void ShowDuplicateDialog(qint64 source);

    // Tells the user of a failure of one of the requests above and answers
    // true; false for a result that is not one of them.
    // Reads the row's record again into a copy of its own, tagged with a
    // NumberedRecordFreshCopy.
    // False when the read could not be asked for.
    bool RequestFreshCopy(const MVResourceListRowDataRef &data) const;

    bool ReceiveOwnError(qint64 code, const QString &path, const QVariant &userData) const;
    // On a store's answer: the copy's number when it is this panel's copy
    // (the row the listing that answer begins is to choose), else -1.
    qint64 StoredCopy(const QVariant &userData);
    void TellFailure(const QString &text, qint64 code) const;

    // Tells the device to reload its records with `command` ("LOAD GROUPS")
    // and lists the folder again; it holds the list and the device weakly, so
    // it also runs after the panel has gone.
    std::function<void()> ReloadAction(const QString &command) const;
    // Apply and Revert as the edit state gives them: "Save" and "Cancel" for a
    // record never stored, enabled while touched; Revert only with something
    // to go back to.
    void ShowFormButtons(SuperPushButton *apply, SuperPushButton *revert, bool touched, bool isNew) const;

    // ---- The live column (column 0): its dark background, the play button
    // under the pointer and a dot in every other row; hidden while the device
    // is not live, keeping its width for when it is shown again.
    bool PaintLiveBackground(QPainter *g, int row, int column) const;
    // False for a column other than the live column.
    bool PaintLiveCell(QPainter *g, int row, int column) const;
    bool LiveColumnVisible() const;
    void ShowLiveColumn(bool show);

private:
    void VerifyCopy(qint64 source, qint64 destination);
    void StoreCopy(qint64 source, qint64 destination);

    QPointer<MVEditorPanel> mPanel;
    MVWebDAVListener *mListener;
    QPointer<MVResourceListBox> mList;
    QString mWord;
    QString mLiveColumnWidth;
    // The copy whose store is under way: chosen once it is stored, since a
    // listing begun before holds no row of it.
    qint64 mCopyUnderWay = -1;
};
