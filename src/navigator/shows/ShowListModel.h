// The shows on a controller's card as the shows pane lists them: the names of
// the last complete listing of "shows/", sorted, with an "active" role for the
// badge and a notice line when the last listing failed. Each model gathers
// its own listing, so two panes never mix their entries.
#pragma once

#include "controls/lists/SuperListModel.h"

#include <QString>
#include <QStringList>

class ShowListModel : public SuperListModel
{
    Q_OBJECT

public:
    // True on the row of the active show.
    static constexpr int ActiveRole = ListRoles::Badges + 1;

    explicit ShowListModel(QObject *parent = nullptr);

    // ---- Listing
    // One entry of a listing of "shows/", as the file channel reports it; the
    // empty path ends the listing. True when this entry completed a listing
    // and the rows were replaced.
    bool ReceiveListingEntry(const QString &path);
    // The listing failed: no rows stand as current, and the notice says why.
    void ListingFailed(qint64 code);
    // "Password required" for 401, else "Error " and the code; empty once a listing completes.
    QString notice() const { return mNotice; }

    // Replaces the rows with the names, sorted ascending without regard to case.
    void UpdateShowList(QStringList names);
    QStringList ShowNames() const;
    // The row of the name (letter case ignored), or -1.
    int RowOfName(const QString &name) const;

    // ---- Active show
    QString activeShowName() const { return mActiveShowName; }
    // From the device's activeShowPath: its last component. True when it changed.
    bool setActiveShowPath(const QString &activeShowPath);

    // ---- Enabling rules over the selected row's name ("" for none)
    bool MenuActivateChecked(const QString &selected) const;
    bool MenuActivateEnabled(const QString &selected) const;
    bool MenuDeleteEnabled(const QString &selected) const { return MenuActivateEnabled(selected); }
    bool MenuRenameEnabled(const QString &selected) const { return MenuActivateEnabled(selected); }
    static bool MenuDownloadEnabled(const QString &selected) { return !selected.isEmpty(); }
    static bool MenuEditEnabled(const QString &selected) { return !selected.isEmpty(); }

    QVariant data(const QModelIndex &index, int role) const override;

signals:
    void NoticeChanged(const QString &notice);

private:
    void SetNotice(const QString &notice);

    QStringList mGathered;
    bool mGathering = false;
    QString mActiveShowName;
    QString mNotice;
};
